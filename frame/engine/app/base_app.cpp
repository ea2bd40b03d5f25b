// The application object of this line: the start, the message loop (with
// idle processing, or the plain loop of profiles with an update thread) and
// the teardown.
#include "engine/app/base_app.h"

#include "base/system.h"
#include "engine/base/utility.h"
#include "engine/client_profile.h"
#include "engine/log/engine_log.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/shell_system.h"

namespace engine {
namespace {

constexpr const char* kDefaultTitle = "VESK'S GAME ENGINE.";
constexpr const char* kDefaultReleaseText = "Successful release.";
constexpr UINT kCaretBlinkTimer = 0x0118;

// One handle for the whole process, shared by SetMainWindow, GetMainWindow, Run and Release. It is
// 0 until a window is accepted and again after Release.
HWND& MainWindow() {
  static HWND window = 0;
  return window;
}

void LoadInputMethod() {
  if (!LoadImeModule()) WriteLog(0, "Can't load input method module!");
}

}  // namespace

const EngineTypeInfo BaseApp::kTypeInfo = {"BaseApp", sizeof(BaseApp), nullptr};

const EngineTypeInfo* BaseApp::GetTypeInfo() const { return &kTypeInfo; }
BaseApp::~BaseApp() = default;
BOOL BaseApp::InitGlobalResources() { return TRUE; }
BOOL BaseApp::OnIdle(int32_t) { return FALSE; }
void BaseApp::OnRelease() {}

// Handles a WM_DESTROY that belongs to no window and carries the handle to destroy in lParam. TRUE
// means it is used up, so Run does not dispatch it.
BOOL BaseApp::PreTranslateMessage(MSG* msg) {
  if constexpr (ClientProfile::kPlainMessageLoop) return FALSE;
  if (msg == nullptr || msg->hwnd != 0 || msg->message != WM_DESTROY) return FALSE;
  HWND window = static_cast<HWND>(msg->lParam);
  if (!sys::IsWindow(window)) return FALSE;
  return sys::DestroyWindow(window) ? TRUE : FALSE;
}

// Says whether a message lets idle processing start again. Painting, mouse moves and the timer do
// not, or a moving mouse alone would keep idle work going.
BOOL BaseApp::IsIdleMessage(const MSG* msg) {
  if (msg == nullptr) return TRUE;
  switch (msg->message) {
    case WM_PAINT:
    case WM_NCMOUSEMOVE:
    case WM_MOUSEMOVE:
    case kCaretBlinkTimer:
      return FALSE;
    default:
      return TRUE;
  }
}

// The first failing step ends the start with FALSE; a missing input method is only logged.
BOOL BaseApp::Initialize(HINSTANCE instance, EngineStartInfo* info, const char* title) {
  if (!InitEngine(kEngineInterfaceVersion, instance, info, title != nullptr && title[0] != 0 ? title : kDefaultTitle))
    return FALSE;
  // The input method comes before the resource manager in the plain-loop
  // builds, after the shell system in the others.
  if constexpr (ClientProfile::kPlainMessageLoop) LoadInputMethod();
  if (GetResourceManager() == nullptr) {
    WriteLog(0, "Can't create resource manager!");
    return FALSE;
  }
  // The window map lives in the shell system.
  if (!StartShellSystem()) {
    WriteLog(0, "BaseApp::Initialize() => Can't create shell manager.");
    return FALSE;
  }
  if constexpr (!ClientProfile::kPlainMessageLoop) LoadInputMethod();
  if (!InitGlobalResources()) {
    WriteLog(0, "Can't initialize global resources!");
    return FALSE;
  }
  return TRUE;
}

// Windows go first, while the resources are still there. ShutdownEngine comes last because it
// writes the closing text and then closes the log.
void BaseApp::Release(const char* text) {
  DestroyAllShells();
  MainWindow() = 0;
  OnRelease();
  GetResourceManager();  // made when absent, as every step runs
  ReleaseResourceManager();
  FreeImeModule();
  ShutdownEngine(text != nullptr && text[0] != 0 ? text : kDefaultReleaseText);
}

BOOL DestroyAllShells() {
  ShutdownShellSystem();
  return TRUE;
}

BOOL BaseApp::SetMainWindow(HWND window) {
  // A refused window leaves the current main window unchanged.
  if (window == 0 || !sys::IsWindow(window) || GetShellOfWindow(window) == nullptr) return FALSE;
  MainWindow() = window;
  return TRUE;
}

HWND BaseApp::GetMainWindow() { return MainWindow(); }

int BaseApp::Run(HWND window) {
  if (window != 0 && sys::IsWindow(window)) {
    if (!SetMainWindow(window)) WriteLog(0, "%s", ClientProfile::kRunNonStandardWindow);
  }
  if (MainWindow() == 0) {
    WriteLog(0, "%s", ClientProfile::kRunNoMainWindow);
    // The loop below still runs; it meets the quit message and returns 0.
    sys::PostQuitMessage(0);
  }
  MSG msg{};
  int32_t idle_count = 0;
  bool idle = !ClientProfile::kPlainMessageLoop;
  for (;;) {
    // Idle steps run while no message waits, numbered from 0, until OnIdle returns FALSE. The base
    // OnIdle does so at once, so it gets one call per idle period, and then GetMessage waits.
    while (idle && !sys::PeekMessage(&msg, false)) {
      if (!OnIdle(idle_count++)) idle = false;
    }
    int got = sys::GetMessage(&msg);
    // After an error msg holds nothing new, so it must not reach the dispatch below.
    if (got == -1) {
      WriteLog(0, "%s", ClientProfile::kRunGetMessageError);
      continue;
    }
    if (got == 0) return static_cast<int>(msg.wParam);
    if (!PreTranslateMessage(&msg)) sys::TranslateAndDispatch(&msg);
    if (!ClientProfile::kPlainMessageLoop && IsIdleMessage(&msg)) {
      idle_count = 0;
      idle = true;
    }
  }
}

}  // namespace engine
