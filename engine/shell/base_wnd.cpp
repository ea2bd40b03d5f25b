/*
 * Connects an application's window object to the GuiShell that runs its window. Create makes the
 * shell and keeps only the window handle; later calls find the shell again through that handle.
 * Start needs a created window and a resource manager, and Destroy ends both window and shell. The
 * virtual hooks here are defaults that let the shell go on.
 */
#include "engine/shell/base_wnd.h"

#include "engine/log/engine_log.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/shell_system.h"

#include <new>

namespace engine {

const EngineTypeInfo BaseWnd::kTypeInfo = {"BaseWnd", sizeof(BaseWnd), nullptr};

const EngineTypeInfo* BaseWnd::GetTypeInfo() const { return &kTypeInfo; }
const char* BaseWnd::GetClassName() { return nullptr; }
void BaseWnd::PreCreateWindow(ShellCreateParams*) {}
BOOL BaseWnd::OnLoadResources(GuiShell*) { return TRUE; }
BOOL BaseWnd::OnInitialize(GuiShell*) { return TRUE; }
BOOL BaseWnd::ShowOnStart(GuiShell*) { return TRUE; }
BOOL BaseWnd::OnClose(GuiShell*) { return TRUE; }

// Derived overrides no longer apply at this point, so hooks called during this Destroy are the
// ones of BaseWnd.
BaseWnd::~BaseWnd() { Destroy(); }

GuiShell* BaseWnd::GetShell() const { return GetShellOfWindow(window_); }

HWND BaseWnd::Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent,
                     uint32_t user_data) {
  // A second call returns the live window and ignores its arguments; a handle whose shell is gone
  // is replaced.
  if (window_ != 0 && GetShellOfWindow(window_) != nullptr) return window_;
  GuiShell* shell = new (std::nothrow) GuiShell(this, user_data);
  if (shell == nullptr) {
    WriteLog(0, "Can't new framework interfaces!");
    return 0;
  }
  HWND window = shell->Create(title, width, height, flags, parent);
  if (window == 0) {
    delete shell;
    WriteLog(0, "Can't create framework interfaces!");
    return 0;
  }
  window_ = window;
  return window;
}

BOOL BaseWnd::Start(uint32_t first, uint32_t background, uint32_t frame_rate, uint32_t fourth, uint32_t fifth) {
  GuiShell* shell = GetShell();
  if (shell == nullptr) return FALSE;
  // This also creates the manager on first use, before the shell calls OnLoadResources.
  if (GetResourceManager() == nullptr) {
    WriteLog(0, "Can't access resource manager!");
    return FALSE;
  }
  return shell->Start(first, background, frame_rate, fourth, fifth);
}

BOOL BaseWnd::Destroy() {
  if (window_ == 0) return FALSE;
  HWND window = window_;
  // Cleared first, so a Destroy call made while the window is being torn down returns FALSE
  // instead of deleting the shell twice.
  window_ = 0;
  if (GuiShell* shell = FindShellByWindow(window)) {
    shell->Destroy();
    delete shell;
  }
  return TRUE;
}

BOOL BaseWnd::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL redraw, BOOL client_size) {
  GuiShell* shell = GetShell();
  return shell != nullptr ? shell->SetWindowRect(x, y, width, height, redraw, client_size) : FALSE;
}

}  // namespace engine
