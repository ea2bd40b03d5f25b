// Start-up and release of this generation, the application object and the
// owner of a shell window.
#include "chess/engine/base_app.h"

#include "chess/engine/resource_manager.h"
#include "chess/engine/sound.h"
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/log/engine_log.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "platform/kernel/clock.h"

namespace chess::engine {

using ::engine::WriteLog;

const EngineTypeInfo BaseApp::kTypeInfo = {"BaseApp", sizeof(BaseApp), nullptr};
const EngineTypeInfo BaseWnd::kTypeInfo = {"BaseWnd", sizeof(BaseWnd), nullptr};

namespace {

constexpr DWORD kSoundFrequency = 44100;
constexpr const char* kReleaseText = "Successful release.";

// Handed out by reference, so SetMainWindow and Release assign through the call. It is 0 until
// SetMainWindow accepts a window.
HWND& MainWindow() {
  static HWND window = 0;
  return window;
}

}  // namespace

HWND GetMainWindow() { return MainWindow(); }

BOOL OpenEngineLog(const char* name, int date_mode) { return ::engine::OpenEngineLog(name, date_mode, FALSE); }

// The version is compared before anything is started, so a mismatched caller leaves nothing
// behind. The log is opened next, ahead of the banner and of the messages of the later steps.
BOOL InitEngine(DWORD version, HINSTANCE instance, EngineStartInfo* info, const char* banner) {
  if (version != kEngineInterfaceVersion) return FALSE;
  ::engine::EngineGlobals::Initialize(instance);
  // Stands in for a null info, so the flag tests below need no null check.
  EngineStartInfo none;
  if (info == nullptr) info = &none;
  if (!(info->flags & EngineStartInfo::kNoLogFile)) OpenEngineLog(info->logName, 0);
  if (banner != nullptr && banner[0] != '\0') WriteLog(0, "%s", banner);
  if (!(info->flags & EngineStartInfo::kNoVersionLine)) WriteLog(0, "Version: %d.%d.%d(Build%d)", 3, 1, 0, 20110331);
  // The pools are made only while they hold no surfaces, so calling again keeps those already
  // there.
  if (::engine::Pools().surfaces.size() == 0 && !::engine::InitObjectPools()) {
    WriteLog(0, "Can't init graph system.");
    return FALSE;
  }
  // Sound is optional: a failure is logged and the start goes on, unlike that of the object pools
  // above.
  if ((info->flags & EngineStartInfo::kEnableSound) && !LoadSoundModule(info->soundModule, kSoundFrequency))
    WriteLog(0, "Can't init sound system.");
  // The flash system of this generation has nothing to start.
  ::engine::SeedRandomRange(GetTickCount());
  return TRUE;
}

// The log is closed last, so the text and whatever the earlier steps write still reach it.
void ShutdownEngine(const char* text) {
  if (text != nullptr && text[0] != '\0') WriteLog(0, "%s", text);
  ::engine::DetachAllPacks();
  UnloadSoundModule();
  ::engine::CloseEngineLog();
}

// --- BaseApp ---

BaseApp::~BaseApp() = default;
const EngineTypeInfo* BaseApp::GetTypeInfo() const { return &kTypeInfo; }
BOOL BaseApp::InitGlobalResources() { return TRUE; }
BOOL BaseApp::OnIdle(int32_t) { return FALSE; }
BOOL BaseApp::PreTranslateMessage(MSG*) { return FALSE; }

// FALSE means the message does not restart the idle work in Run. Otherwise a mere mouse movement
// would set off a new round of OnIdle calls.
BOOL BaseApp::IsIdleMessage(const MSG* msg) {
  switch (msg->message) {
    case WM_PAINT: case WM_NCMOUSEMOVE: case WM_MOUSEMOVE: case 0x0118: return FALSE;
    default: return TRUE;
  }
}

void BaseApp::OnRelease() {}

// The resource manager must exist before InitGlobalResources, the hook where an application can
// load its own resources. A missing input method module is only logged. A later failure does not
// undo the earlier steps; the matching teardown is in Release.
BOOL BaseApp::Initialize(HINSTANCE instance, EngineStartInfo* info, const char* title) {
  if (title == nullptr || title[0] == '\0') title = kEngineBanner;
  if (!InitEngine(kEngineInterfaceVersion, instance, info, title)) return FALSE;
  // The layer has no input-method library.
  if (!::engine::LoadImeModule()) WriteLog(0, "BaseApp::Initialize() => Can't load input method module.");
  if (!GetResourceManager()->Init()) {
    WriteLog(0, "BaseApp::Initialize() => Can't create resource manager.");
    return FALSE;
  }
  if (!InitGlobalResources()) {
    WriteLog(0, "BaseApp::Initialize() => Can't initialize global resources.");
    return FALSE;
  }
  return TRUE;
}

BOOL BaseApp::SetMainWindow(HWND window) {
  // Only a live window that belongs to a shell is accepted; a refusal keeps the current main
  // window.
  if (window == 0 || !IsWindow(window) || FindShellByWindow(window) == nullptr) return FALSE;
  MainWindow() = window;
  return TRUE;
}

// Window 0, or one already gone, is passed over without a message, and a main window set earlier
// is used.
int BaseApp::Run(HWND window) {
  if (window != 0 && IsWindow(window) && !SetMainWindow(window))
    WriteLog(0, "BaseApp::Run() => Non-standard BaseWnd window.");
  if (MainWindow() == 0) {
    WriteLog(0, "BaseApp::Run() => Has no main window.");
    // Posting the quit message instead of returning lets the loop below end by its normal exit,
    // with result 0.
    PostQuitMessage(0);
  }
  bool idle = true;
  int32_t count = 0;
  MSG msg{};
  for (;;) {
    // PM_NOREMOVE only looks, leaving the message for GetMessageA. OnIdle gets 0, 1, 2 and so on
    // until a message waits or it returns FALSE: one that returns FALSE at 2 runs three times, and
    // then GetMessageA blocks.
    while (idle && !PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE))
      if (!OnIdle(count++)) idle = false;
    const int got = GetMessageA(&msg, 0, 0, 0);
    // Tested apart because -1 is nonzero and would pass for a message, though none was retrieved.
    if (got == -1) {
      WriteLog(0, "BaseApp::Run() => GetMessage returned -1 (error).");
      continue;
    }
    if (got == 0) return static_cast<int>(msg.wParam);
    if (!PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Also asked for messages that PreTranslateMessage has consumed.
    if (IsIdleMessage(&msg)) {
      idle = true;
      count = 0;
    }
  }
}

void BaseApp::Release(const char* text) {
  // The shells go first, so none is left to draw once the resource manager has freed its
  // resources. OnRelease runs between the two and still finds the resources loaded.
  WindowMap::DeleteAll();
  MainWindow() = 0;
  OnRelease();
  GetResourceManager()->Release();
  ::engine::FreeImeModule();
  ShutdownEngine(text != nullptr && text[0] != '\0' ? text : kReleaseText);
}

// --- BaseWnd ---

BaseWnd::~BaseWnd() { Destroy(); }
const EngineTypeInfo* BaseWnd::GetTypeInfo() const { return &kTypeInfo; }
const char* BaseWnd::GetWindowClassName() { return nullptr; }
void BaseWnd::PreCreateWindow(ShellWindowInfo*) {}
BOOL BaseWnd::OnLoadResources(GuiShell*) { return TRUE; }
BOOL BaseWnd::OnInitialize(GuiShell*) { return TRUE; }
BOOL BaseWnd::OnShowWindow(GuiShell*) { return TRUE; }
BOOL BaseWnd::OnClose(GuiShell*) { return TRUE; }

// Needs a live window, so it gives null once the window is gone even if the shell is still in the
// map. Destroy looks the shell up without that test.
GuiShell* BaseWnd::GetShell() const {
  return window_ != 0 && IsWindow(window_) ? FindShellByWindow(window_) : nullptr;
}

HWND BaseWnd::Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent,
                     uint32_t user_data) {
  // While the window lives, a second call returns it and ignores the arguments.
  if (GetShell() != nullptr) return window_;
  auto* shell = new (std::nothrow) GuiShell(this, user_data);
  if (shell == nullptr) {
    WriteLog(0, "BaseWnd::Create() => Can't new framework interfaces.");
    return 0;
  }
  HWND window = shell->Create(title, width, height, flags, parent);
  if (window == 0) {
    // Without a window there is no handle by which Destroy could find this shell, so it is deleted
    // here.
    delete shell;
    WriteLog(0, "BaseWnd::Create() => Can't create framework interfaces.");
    return 0;
  }
  window_ = window;
  return window;
}

BOOL BaseWnd::Start(uint32_t reserved, uint32_t background, uint32_t frame_rate, uint32_t wait_sleep,
                    uint32_t idle_sleep) {
  GuiShell* shell = GetShell();
  if (shell == nullptr || shell->IsStarted()) return FALSE;
  // Only asks whether the manager is ready and does not create it; BaseApp::Initialize has to run
  // first.
  if (!GetResourceManager()->initialised()) {
    WriteLog(0, "BaseWnd::Start() => Can't access resource manager.");
    return FALSE;
  }
  return shell->Start(reserved, background, frame_rate, wait_sleep, idle_sleep);
}

BOOL BaseWnd::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL show, BOOL client_size) {
  GuiShell* shell = GetShell();
  return shell != nullptr ? shell->SetWindowRect(x, y, width, height, show, client_size) : FALSE;
}

void BaseWnd::Destroy() {
  // The shell stays in the window map after its window is gone (closed by
  // the user, say) until it is deleted: it is found by the handle alone.
  GuiShell* shell = window_ != 0 ? FindShellByWindow(window_) : nullptr;
  // Cleared before the delete, so a call back into this object while the shell is being destroyed
  // finds no shell and a nested Destroy does nothing.
  window_ = 0;
  delete shell;
}

}  // namespace chess::engine
