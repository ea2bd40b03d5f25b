// The program: its application object and the entry's order of start and
// release.
#include "tilematch/client/tile_match_app.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/com/objbase.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "tilematch/client/main_wnd.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/pack/resource_packs.h"
#include "tilematch/engine/path/engine_paths.h"
#include "tilematch/engine/resource/resource_manager.h"
#include "tilematch/engine/shell/ui_root.h"

namespace tilematch::client {

namespace {

constexpr char kPack[] = "Duonexa.Dat";
constexpr char kIndex[] = "Index.xml";
// Resource number in the program's own module. OnWindowClass loads the window icon by it, so it
// must match the resource script.
constexpr WORD kProgramIcon = 105;
constexpr WORD kProgramPicture = 101;
constexpr uint32_t kRootFlags = 353;

// MakeEnginePath gets a buffer of MAX_PATH here. The text is returned as a string because that
// buffer ends with the call.
std::string InFolder(const char* name) {
  char path[MAX_PATH] = {};
  return engine::MakeEnginePath(name, path);
}

// The folder of the program's own file, with its trailing separator.
std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(0, path, MAX_PATH);
  // The string is built from the returned length, so a failed call (0) gives an empty text and
  // then an empty folder. Otherwise the cut keeps the separator: "C:\Games\Link.exe" becomes
  // "C:\Games\", and a file name can be appended directly.
  std::string text(path, n);
  const size_t cut = text.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
}

// The transport library of the program's folder with its three exports;
// nothing stays loaded when one is missing.
struct TransportLibrary {
  HMODULE module = 0;
  BOOL (*startup)() = nullptr;
  BOOL (*cleanup)() = nullptr;
  QTPInterfaceFn factory = nullptr;

  bool Load(const std::string& folder) {
    module = LoadLibraryA((folder + "PacketKit.dll").c_str());
    if (!module) return false;
    startup = reinterpret_cast<BOOL (*)()>(GetProcAddress(module, "QTPStartup"));
    cleanup = reinterpret_cast<BOOL (*)()>(GetProcAddress(module, "QTPCleanup"));
    factory = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(module, "QTPInterface"));
    if (startup && cleanup && factory) return true;
    // The assignment that follows clears module, which keeps the destructor from freeing the same
    // library a second time. The temporary it copies from holds no module, so its own destructor
    // frees nothing.
    FreeLibrary(module);
    *this = TransportLibrary{};
    return false;
  }
  ~TransportLibrary() {
    if (module) FreeLibrary(module);
  }
};

}  // namespace

// Loads the built-in default picture, then the resource index, and builds the resources last,
// since the build works from what the index named. The index comes from the data pack when that
// can be attached, otherwise from a loose file in the engine folder. An attached pack with a
// missing or unreadable index is a failure and does not fall back to the loose file.
BOOL LoadTileMatchResources(HMODULE module) {
  engine::LoadModuleResource(engine::kResourceTexture, "DEFAULT", module, "PNG", kProgramPicture);
  const std::string pack = InFolder(kPack);
  if (engine::AttachPack(pack.c_str(), engine::DataPackPassword())) {
    DWORD size = 0;
    void* index = engine::LoadPackedFile(kIndex, &size);
    const BOOL parsed =
        index && engine::LoadResourceIndex(static_cast<const char*>(index), size, engine::DataPackPassword(), 1);
    // Freed after parsing and before the result is tested, so both outcomes release it. A null
    // index skips the parse, and free accepts null.
    std::free(index);
    if (!parsed) {
      engine::WriteLog(0, "Loading resources %s failure!", pack.c_str());
      return FALSE;
    }
  } else {
    const std::string index = InFolder(kIndex);
    // Here the first argument is a file path with length 0 and no password, while the pack branch
    // passes the index bytes with their size.
    if (!engine::LoadResourceIndex(index.c_str(), 0, nullptr, 1)) {
      engine::WriteLog(0, "Loading resources configuration %s failure!", index.c_str());
      return FALSE;
    }
  }
  if (!engine::BuildResources(0, 1124)) {
    engine::WriteLog(0, "%s", "Loading resources data failure!");
    return FALSE;
  }
  return TRUE;
}

BOOL TileMatchApp::InitGlobalResources() { return LoadTileMatchResources(engine::GetEngineInstance()); }

void TileMatchApp::OnWindowClass(const char*, engine::WindowClassInfo* info) {
  info->icon = LoadIconA(engine::GetEngineInstance(), MAKEINTRESOURCEA(kProgramIcon));
  info->cursor = LoadCursorA(engine::GetEngineInstance(), MAKEINTRESOURCEA(kNormalCursor));
}

// The main window takes the root's size and receives the transport factory that the constructor
// was given. Returning FALSE reports that the frame has no main window.
BOOL TileMatchApp::OnInitFrame(engine::uiRoot* root) {
  mainWnd_ = engine::AdoptChild(
      root, std::make_unique<MainWnd>(transport_),
      [root](MainWnd& w) { return w.GUI::Create("主游戏框架", root->GetWidth(), root->GetHeight(), nullptr, 0) != FALSE; }, 0,
      0);
  if (mainWnd_ == nullptr) {
    engine::WriteLog(0, "%s", "Can't create MainWnd!");
    return FALSE;
  }
  return TRUE;
}

// The main window decides whether closing may go on. Without one there is nothing to ask, so the
// close is allowed.
BOOL TileMatchApp::OnCloseFrame(engine::uiRoot*) { return mainWnd_ ? mainWnd_->QueryClose() : TRUE; }

// Start and release are nested. The transport library is loaded first and, as the outermost local,
// unloaded last, after its cleanup export has run. Each way out returns 0, so the exit code does
// not tell a failed start from a normal end.
int RunPairLink(HINSTANCE instance) {
  TransportLibrary transport;
  if (!transport.Load(ProgramFolder())) return 0;
  const bool ole = SUCCEEDED(OleInitialize(nullptr));
  transport.startup();
  {
    char sound[MAX_PATH] = {};
    engine::EngineStartInfo info;
    info.soundOn = 1;
    info.soundModule = engine::MakeEnginePath("Sound.dll", sound);
    TileMatchApp app(transport.factory);
    if (app.Initialize(instance, &info)) {
      HWND window = app.CreateRootWindow("连连看", 800, 570, kRootFlags, 0);
      if (window) app.StartFrame(window, 0, 0, 30, 1);
      // The window may already be gone when the frame loop returns. If it still exists, its root
      // is released here, ahead of the app.
      if (window && IsWindow(window)) {
        if (engine::uiRoot* root = engine::WindowMap::Find(window)) root->Release();
      }
    }
    app.Release();
  }
  transport.cleanup();
  // OleUninitialize has to pair with a successful OleInitialize, hence the flag.
  if (ole) OleUninitialize();
  return 0;
}

}  // namespace tilematch::client
