// Engine start and shutdown and the application base of this generation.
#include "tilematch/engine/app/base_app.h"

#include "base/system.h"
#include "engine/base/text.h"
#include "engine/base/utility.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/pack/resource_packs.h"
#include "tilematch/engine/path/engine_paths.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/shell/ui_root.h"
#include "tilematch/engine/sound/sound.h"
#include "tilematch/engine/surface/surface.h"

#include <new>
#include <string>

namespace tilematch::engine {

namespace sys = ::engine::sys;

namespace {

// Starts the engine, creates the root window, loads its resources and takes everything down again.
// Initialize runs EngineStart and then the application's global resources; CreateRootWindow makes
// the window that StartFrame needs, and StartFrame works off the pending resources before it hands
// over to the root. Release undoes this and ends in ShutdownEngine. The module paths and the flash
// state live in one shared EngineGlobals.
struct EngineGlobals {
  HMODULE module = 0;
  std::string moduleFile;
  std::string moduleDirectory;
  BOOL flashOn = FALSE;
  HMODULE flashModule = 0;
};

// The object is built on first use, so it exists for any caller, whatever the order of static
// initialisation.
EngineGlobals& Globals() {
  static EngineGlobals globals;
  return globals;
}

}  // namespace

BOOL InitModuleGlobals(HMODULE module) {
  EngineGlobals& g = Globals();
  g.module = module != 0 ? module : sys::ProgramModule();
  g.moduleFile = sys::ModuleFileName(g.module);
  size_t cut = ::engine::FindLastSeparator(g.moduleFile, false);
  // The cut keeps the closing separator, so a file name can be appended directly:
  // "C:\app\game.exe" gives "C:\app\". A name without a separator gives an empty directory.
  g.moduleDirectory = cut == std::string::npos ? std::string() : g.moduleFile.substr(0, cut + 1);
  SetEngineBaseDirectory(g.moduleDirectory.c_str());
  return TRUE;
}

HMODULE GetEngineInstance() { return Globals().module; }
// The pointer refers to the shared string and may become invalid when InitModuleGlobals runs
// again.
const char* GetEngineModuleDirectory() { return Globals().moduleDirectory.c_str(); }
BOOL EngineFlashEnabled() { return Globals().flashOn; }

BOOL EngineStart(uint32_t version, HMODULE module, EngineStartInfo* info, const char* title) {
  // A version mismatch is refused before any global is touched.
  if (version != kEngineVersionWord) return FALSE;
  if (!InitModuleGlobals(module)) return FALSE;
  EngineStartInfo none;
  // The local default stands in for a null info, so the checks below can read it freely.
  if (info == nullptr) info = &none;
  if (info->logOff == 0) {
    info->reserved = 0;
    // The log is opened ahead of the first WriteLog, and failing to open it stops the start.
    if (!OpenEngineLog(info->logName, FALSE, FALSE)) return FALSE;
  }
  if (title != nullptr) WriteLog(0, "%s", title);
  WriteLog(0, "Version: %d.%d.%d", 2, 5, 729);
  // Sound that was asked for but cannot be loaded ends the start; a flash module that cannot be
  // loaded does not.
  if (info->soundOn != 0 && !LoadSoundModule(info->soundModule, 44100)) return FALSE;
  if (info->flashOn != 0) {
    EngineGlobals& g = Globals();
    g.flashOn = TRUE;
    if (info->flashModule != nullptr) g.flashModule = sys::LoadLibrary(info->flashModule);
    // Reached both when no module was named and when the named one did not load. The flag set
    // above records the request, not the outcome.
    if (g.flashModule == 0) g.flashModule = sys::LoadLibrary("flash.ocx");
  }
  ::engine::SeedRandomRange(sys::TickCount());
  return TRUE;
}

BOOL ShutdownEngine(const char* text) {
  if (text != nullptr) WriteLog(0, "%s", text);
  DetachAllPacks();
  EngineGlobals& g = Globals();
  if (g.flashModule != 0) sys::FreeLibrary(g.flashModule);
  // Clearing the handle keeps a second shutdown from freeing the library twice.
  g.flashModule = 0;
  g.flashOn = FALSE;
  UnloadSoundModule();
  // The log closes last, so the steps above can still write to it.
  CloseEngineLog();
  return TRUE;
}

const TypeInfo BaseApp::kTypeInfo = {"BaseApp", sizeof(BaseApp), nullptr};

const TypeInfo* BaseApp::GetTypeInfo() { return &kTypeInfo; }
BaseApp::~BaseApp() = default;
// The default hooks do nothing and report success, so an application overrides just the stages it
// needs. FALSE from this one ends Initialize, and FALSE from OnLoadFrameResources ends StartFrame.
BOOL BaseApp::InitGlobalResources() { return TRUE; }
void BaseApp::OnWindowClass(const char*, WindowClassInfo*) {}
void BaseApp::OnLoadProgress(uiRoot*, int32_t, int32_t) {}
BOOL BaseApp::OnLoadFrameResources(uiRoot*) { return TRUE; }
BOOL BaseApp::OnInitFrame(uiRoot*) { return TRUE; }
BOOL BaseApp::OnShowFrame(uiRoot*) { return TRUE; }
BOOL BaseApp::OnCloseFrame(uiRoot*) { return TRUE; }

BOOL BaseApp::Initialize(HMODULE module, EngineStartInfo* info) {
  if (!EngineStart(kEngineVersionWord, module, info, kEngineBanner)) return FALSE;
  if (GetResourceManager() == nullptr) {
    WriteLog(0, "Can't create resource manager!");
    return FALSE;
  }
  if (!InitGlobalResources()) {
    WriteLog(0, "Can't load resource!");
    return FALSE;
  }
  // A missing input method module is logged and the start still succeeds.
  if (!::engine::LoadImeModule()) WriteLog(0, "Can't load input method module!");
  return TRUE;
}

HWND BaseApp::CreateRootWindow(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent) {
  if (parent != 0 && !sys::IsWindow(parent)) {
    WriteLog(0, "Invalid \"Parent\" window handle!");
    // A bad parent handle is not fatal: the window is created without a parent.
    parent = 0;
  }
  uiRoot* root = new (std::nothrow) uiRoot(this);
  HWND window = root != nullptr ? root->Create(title, width, height, flags, parent) : 0;
  if (window == 0) {
    if (root != nullptr) {
      HWND made = root->window();
      // Create can fail after its window exists. The window goes first because DestroyWindow sends
      // its messages before it returns, while the root must still be alive to take them.
      if (made != 0) DestroyWindow(made);
      delete root;
    }
    WriteLog(0, "Can't root interfaces!");
    return 0;
  }
  return window;
}

BOOL BaseApp::StartFrame(HWND window, uint32_t mode, uint32_t clearColour, uint32_t fps, uint32_t sleepMs) {
  if (window == 0 || !sys::IsWindow(window)) return FALSE;
  uiRoot* root = WindowMap::Find(window);
  if (root == nullptr) return FALSE;
  if (!OnLoadFrameResources(root)) {
    WriteLog(0, "Can't load root resource!");
    return FALSE;
  }
  ResourceManager* manager = GetResourceManager();
  ISurface* surface = root->surface();
  if (surface == nullptr || manager == nullptr) return FALSE;
  // Counted after OnLoadFrameResources, so that resources queued by that hook are included in the
  // total.
  int32_t total = manager->GetPendingCount();
  if (total > 0) {
    SetWindowPos(window, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    OnLoadProgress(root, 0, 0);
    for (;;) {
      MSG msg;
      // Waiting messages are handled first, and one loading step is made when the queue is empty,
      // so the window keeps responding while it loads.
      if (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        // Quitting during the load counts as success, but the root is never started.
        if (msg.message == WM_QUIT) return TRUE;
        DispatchMessageA(&msg);
        continue;
      }
      int32_t left = manager->LoadNextPending();
      if (left < 0) {
        WriteLog(0, "Can't make resources!");
        return FALSE;
      }
      // The second argument tells the stage: 0 at the beginning, 2 with a percentage, 1 at the
      // end. With 8 pending and 6 left, (8 - 6) * 100 / 8 reports 25. The total is above zero
      // here, so the division is defined.
      OnLoadProgress(root, 2, static_cast<int32_t>((total - left) * 100 / total));
      // The root has not been started yet, so the loop draws each progress picture itself.
      surface->BeginScene(nullptr);
      surface->RequestClear(0xFF000000);
      root->OnPaint(0, 0, root->GetWidth(), root->GetHeight());
      root->PaintTree();
      surface->EndScene(TRUE);
      if (left == 0) {
        OnLoadProgress(root, 1, 0);
        break;
      }
    }
  }
  return root->Start(mode, clearColour, fps, sleepMs);
}

// The windows are released before the resource manager, and ShutdownEngine comes last because it
// closes the log.
BOOL BaseApp::Release() {
  ::engine::FreeImeModule();
  WindowMap::ReleaseAll();
  GetResourceManager();
  ReleaseResourceManager();
  return ShutdownEngine("Successful release.");
}

}  // namespace tilematch::engine
