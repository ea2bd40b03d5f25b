/*
 * Ties a window object to a GuiKernel: Create makes the kernel and its window, Start brings it
 * into the frame loop, and Stop, which the destructor also calls, destroys it. The object keeps
 * the window handle and looks the kernel up from it, so Start needs a successful Create before it.
 * With an update thread Start hands over to the kernel; without one it loads, initialises and
 * shows here, in that order, and a failing step ends the start.
 */
#include "engine/shell/base_wnd.h"

#include "base/system.h"
#include "engine/client_profile.h"
#include "engine/log/engine_log.h"
#include "engine/resource/resource_manager.h"
#include "engine/shell/shell_system.h"
#include "engine/surface/surface.h"
#include "platform/user/winuser.h"

#include <new>

namespace engine {
namespace {

constexpr uint32_t kLoadingClear = 0xFF000000u;

}  // namespace

const EngineTypeInfo BaseWnd::kTypeInfo = {"BaseWnd", sizeof(BaseWnd), nullptr};

const EngineTypeInfo* BaseWnd::GetTypeInfo() const { return &kTypeInfo; }
const char* BaseWnd::GetClassName() { return nullptr; }
void BaseWnd::OnCreateWindow(WindowRecord*) {}
void BaseWnd::OnLoadProgress(GuiKernel*, int32_t, int32_t) {}
// This and the hooks below answer TRUE by default, so a class that overrides none of them gets
// through Start.
BOOL BaseWnd::OnLoadResources(GuiKernel*) { return TRUE; }
BOOL BaseWnd::OnInitialize(GuiKernel*) { return TRUE; }
BOOL BaseWnd::OnShowWindow(GuiKernel*) { return TRUE; }
BOOL BaseWnd::OnClose(GuiKernel*) { return TRUE; }

BaseWnd::~BaseWnd() { Stop(); }

GuiKernel* BaseWnd::GetKernel() const { return GetShellOfWindow(window_); }

HWND BaseWnd::Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent) {
  // A window whose kernel still exists is returned as it is and the arguments are ignored; a
  // handle without a kernel is replaced by a new window.
  if (window_ != 0 && GetKernel() != nullptr) return window_;
  GuiKernel* kernel = new (std::nothrow) GuiKernel(this, 0);
  if (kernel == nullptr) {
    WriteLog(0, "Can't new framework interfaces!");
    return 0;
  }
  HWND window = kernel->Create(title, width, height, flags, parent);
  if (window == 0) {
    delete kernel;
    WriteLog(0, "Can't create framework interfaces!");
    return 0;
  }
  window_ = window;
  return window;
}

// Gives 1 when everything is built or nothing was pending, 0 when a resource failed, and -1 when
// WM_QUIT arrived.
int BaseWnd::LoadPending(GuiKernel* kernel) {
  ResourceManager* manager = GetResourceManager();
  const int32_t total = manager->CountPending();
  if (total <= 0) return 1;
  HWND window = kernel->window();
  sys::ShowWindowInPlace(window, true);
  OnLoadProgress(kernel, kLoadStarts, 0);
  for (int32_t remaining = total; remaining > 0;) {
    MSG msg{};
    // Messages are handled between two resources, so the window keeps responding during a long
    // load. PM_REMOVE takes WM_QUIT off the queue, so the -1 has to carry the news to Start.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return -1;
      DispatchMessageA(&msg);
    }
    remaining = manager->BuildNext();
    if (remaining < 0) {
      WriteLog(0, "Can't build framework resources!");
      return 0;
    }
    // With 8 pending at the start and 6 left this is 2 * 100 / 8 = 25; the product is 64-bit so
    // that it can't overflow.
    const int32_t percent = static_cast<int32_t>(static_cast<int64_t>(total - remaining) * 100 / total);
    OnLoadProgress(kernel, kLoadProgress, percent);
    kernel->DrawFrame(kLoadingClear);
  }
  OnLoadProgress(kernel, kLoadFinished, 0);
  return 1;
}

BOOL BaseWnd::Start(FrameLoopConfig config) {
  GuiKernel* kernel = GetKernel();
  if (kernel == nullptr || kernel->IsRunning()) return FALSE;
  if constexpr (ClientProfile::kUpdateThread) {
    if (GetResourceManager() == nullptr) {
      WriteLog(0, "Can't access resource manager!");
      return FALSE;
    }
    return kernel->Start(config);
  }
  if (!OnLoadResources(kernel)) {
    WriteLog(0, "Can't load framework resources!");
    return FALSE;
  }
  if (GetResourceManager() == nullptr) {
    WriteLog(0, "Can't access resource manager!");
    return FALSE;
  }
  const int loaded = LoadPending(kernel);
  if (loaded < 0) return TRUE;  // WM_QUIT while loading
  if (loaded == 0) return FALSE;
  if (!OnInitialize(kernel)) {
    WriteLog(0, "Can't initialize framework!");
    return FALSE;
  }
  // A hook answering FALSE leaves the window's visibility alone; the loop runs either way.
  if (OnShowWindow(kernel)) sys::ShowWindowInPlace(kernel->window(), true);
  return kernel->Run(config);
}

BOOL BaseWnd::Stop() {
  HWND window = window_;
  // Cleared before Destroy, so that code called back during the teardown doesn't find the dying
  // window through this object.
  window_ = 0;
  GuiKernel* kernel = GetShellOfWindow(window);
  if (kernel == nullptr) return FALSE;
  BOOL result = kernel->Destroy();
  delete kernel;
  return result;
}

}  // namespace engine
