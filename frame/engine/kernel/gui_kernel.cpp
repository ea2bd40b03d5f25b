// The window kernel: its window, the frame loop in its two modes, drawing
// under the render lock, and the teardown.
#include "engine/kernel/gui_kernel.h"

#include "base/system.h"
#include "engine/app/base_app.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/client_profile.h"
#include "engine/log/engine_log.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/shell_system.h"
#include "engine/surface/surface.h"
#include "platform/user/winuser.h"

#include <new>

namespace engine {
namespace {

constexpr uint32_t kLoopMode = 1;  // FrameLoopConfig::mode of a loop thread

}  // namespace

// The caller gets either a started surface or null, never a half-started one: `nothrow` turns a
// failed allocation into null, and a surface whose Startup fails is deleted here.
ISurface* CreateWindowSurface(HWND window, int32_t width, int32_t height) {
  auto* surface = new (std::nothrow) ISurface;
  if (surface == nullptr) return nullptr;
  if (!surface->Startup(window, width, height)) {
    delete surface;
    return nullptr;
  }
  return surface;
}

void ReleaseWindowSurface(ISurface* surface) { delete surface; }

const EngineTypeInfo GuiKernel::kTypeInfo = {"GuiKernel", sizeof(GuiKernel), &GUI::kTypeInfo};

GuiKernel::GuiKernel(BaseWnd* owner, uint32_t user_data) : owner_(owner), userData_(user_data) {}

// Destroy may have run before this. Both it and this destructor leave `surface_` null after the
// release, so the surface is not deleted twice.
GuiKernel::~GuiKernel() {
  // The update thread ends before anything of the kernel goes.
  updateThread_.Stop();
  // The tree dies with the kernel: nothing in it may call back into a
  // kernel that is half gone.
  SetShellOfTree(nullptr);
  for (GUI*& holder : roles_) holder = nullptr;
  // These pointers refer to elements of the tree and are not owned here, so they are cleared
  // without deleting anything.
  tooltipTarget_ = hover_ = drag_ = lButton_ = rButton_ = mButton_ = nullptr;
  ReleaseWindowSurface(surface_);
  surface_ = nullptr;
  WindowMap::ForgetShell(this);
}

const EngineTypeInfo* GuiKernel::GetTypeInfo() const { return &kTypeInfo; }

HWND GuiKernel::Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent) {
  if (sys::IsWindow(window_)) return 0;
  if (parent != 0 && !sys::IsWindow(parent)) {
    WriteLog(0, "Parent window handle is invalid!");
    // A bad parent does not fail the creation; the window is made without one.
    parent = 0;
  }
  if (title == nullptr || title[0] == 0) title = "Unnamed Window.";

  WindowRecord record = NewWindowRecord(title, width, height, parent);
  // The owner edits the record before it is used to register the class and create the window, so
  // its changes must be made by the end of this call.
  if (owner_ != nullptr) owner_->OnCreateWindow(&record);
  HINSTANCE instance = GetEngineInstance();
  FillWindowRecordDefaults(&record, instance);
  // Registered on every creation; a class that exists already stays.
  const char* class_name = ShellClassName(owner_ != nullptr ? owner_->GetClassName() : nullptr);
  RegisterShellClass(instance, class_name, record, flags);
  HWND window = CreateShellWindow(instance, class_name, title, record, width, height, flags, parent, this);
  if (window == 0) {
    WriteLog(0, "Can't create window %s!", title);
    return 0;
  }
  sys::SetCursor(record.cursor);
  surface_ = CreateWindowSurface(window, width, height);
  if (surface_ == nullptr) {
    WriteLog(0, "Can't create painter of window %s!", title);
    // The window would outlive its kernel otherwise.
    sys::DestroyWindow(window);
    return 0;
  }
  // Stored only once window and surface both exist. After a failed creation `window_` keeps its
  // former value, so Run and Start do not take up the window that failed.
  window_ = window;
  SetShellOfTree(this);
  GUI::Create(title, width, height, nullptr, 0);
  roles_[kRoleActive] = this;
  defaultCursor_ = record.cursor;
  currentCursor_ = record.cursor;
  WindowMap::Add(window, this);
  return window;
}

BOOL GuiKernel::Run(FrameLoopConfig config) {
  if (!sys::IsWindow(window_) || running_ != 0) return FALSE;
  // Set before the loop starts, because RunFrameLoop tests the flag before its first frame and
  // would return at once on 0.
  running_ = 1;
  SetSize(0, 0);
  sys::UpdateWindow(window_);
  // Colour, rate and sleep are stored before the thread is created, since FrameLoop and RunFrame
  // read them from the members.
  clearColor_ = config.clearColor;
  framesPerSecond_ = FrameLoopConfig::ClampRate(config.framesPerSecond);
  sleepMs_ = config.sleepMs;
  if (config.mode == kLoopMode) {
    renderThread_.reset(sys::CreateThread(&GuiKernel::LoopThread, this));
    if (renderThread_.get() != 0) return TRUE;
    // Without a thread no loop runs, so the flag goes back to 0 and a later Run is accepted.
    running_ = 0;
    return FALSE;
  }
  FrameLoop();
  return TRUE;
}

BOOL GuiKernel::Start(FrameLoopConfig config) {
  if (!sys::IsWindow(window_) || running_ != 0) return FALSE;
  running_ = 1;
  if (owner_ != nullptr && !owner_->OnLoadResources(this)) {
    WriteLog(0, "Can't load framework resources!");
    return FALSE;
  }
  if (owner_ != nullptr && !owner_->OnInitialize(this)) {
    WriteLog(0, "Can't initialize framework!");
    return FALSE;
  }
  const RECT client = sys::ClientRect(window_);
  SetSize(client.right - client.left, client.bottom - client.top);
  // Drawn while the window is not yet shown by this call, so a picture is ready when it appears.
  // The colour comes from `config` because `clearColor_` is stored further down.
  DrawFrame(config.clearColor);
  if (owner_ == nullptr || owner_->OnShowWindow(this)) sys::ShowWindowInPlace(window_, true);
  sys::UpdateWindow(window_);
  clearColor_ = config.clearColor;
  // Rate and sleep must be in place before the message is posted: StartUpdateThread reads them
  // when it arrives.
  framesPerSecond_ = FrameLoopConfig::ClampRate(config.framesPerSecond);
  sleepMs_ = config.sleepMs;
  return sys::PostMessage(window_, ClientProfile::kStartUpdateMessage, 0, 0) ? TRUE : FALSE;
}

void GuiKernel::StartUpdateThread() {
  // A repeated start message changes nothing, and one handled after WM_DESTROY has cleared
  // `running_` starts no thread.
  if (updateThread_.Started() || running_ == 0) return;
  UpdateThreadConfig config;
  config.window = window_;
  config.tickMessage = ClientProfile::kFrameTickMessage;
  config.framesPerSecond = framesPerSecond_;
  config.clamp = FrameLoopConfig::kClamp;
  config.sleepMs = sleepMs_;
  updateThread_.Start(config);
}

void GuiKernel::OnFrameTick() {
  RunFrame(updateThread_.delta());
  // Comes after the frame, so the update thread is released only when update and drawing are
  // finished.
  updateThread_.FrameDone();
}

DWORD GuiKernel::LoopThread(void* kernel) {
  static_cast<GuiKernel*>(kernel)->FrameLoop();
  return 0;
}

void GuiKernel::FrameLoop() {
  if (surface_ == nullptr) return;
  endEvent_.reset(sys::CreateEvent(true, true));
  if (endEvent_.get() != 0)
    sys::ResetEvent(endEvent_.get());
  else
    WriteLog(0, "Can't create thread event handle.");
  // Only a window without a parent pumps messages. For a child window RunFrameLoop just sleeps
  // between frames and never rests for idleness.
  const BOOL pump = ::GetParent(window_) == 0 ? TRUE : FALSE;
  FrameLoopConfig config;
  config.framesPerSecond = framesPerSecond_;
  config.sleepMs = sleepMs_;
  RunFrameLoop(config, pump, &running_, [this](float seconds) { return RunFrame(seconds); });
  // Lets the wait in Destroy go on. If the event could not be created, Destroy skips that wait and
  // relies on the thread handle alone.
  if (endEvent_.get() != 0) sys::SetEvent(endEvent_.get());
}

// The result feeds the loop's idle count: false counts as an idle frame, true ends a rest. During
// a resize it is true although nothing is drawn here.
bool GuiKernel::RunFrame(float seconds) {
  frameCounter_.fetch_add(1);
  CheckMouseOutside();
  UpdateTree(seconds);
  // A resize draws the picture itself.
  return resizing_ || DrawFrame(clearColor_);
}

bool GuiKernel::DrawFrame(uint32_t clear) {
  // The lock has to be recursive, because OnSize already holds it when it calls DrawFrame.
  std::lock_guard<std::recursive_mutex> lock(renderLock_);
  if (surface_ == nullptr || !surface_->BeginScene(0)) return false;
  if (clear != 0) surface_->Clear(clear);
  Repaint();
  return surface_->EndScene(TRUE) != FALSE;
}

void GuiKernel::PresentWhole() {
  std::lock_guard<std::recursive_mutex> lock(renderLock_);
  if (surface_ != nullptr) surface_->Present(0, nullptr, nullptr);
}

BOOL GuiKernel::DestroyWindow() { return sys::IsWindow(window_) && sys::DestroyWindow(window_) ? TRUE : FALSE; }

BOOL GuiKernel::Destroy() {
  if (window_ == 0 && surface_ == nullptr) return FALSE;
  // WM_DESTROY clears `running_` through OnWindowDestroy, which is what lets the loop end; the
  // waits below depend on it.
  if (running_ != 0) DestroyWindow();
  updateThread_.Stop();
  if (endEvent_.get() != 0) {
    endEvent_.Wait(sys::kInfinite);
    endEvent_.Close();
  }
  // The loop thread may still be returning from the loop.
  if (renderThread_.get() != 0) sys::Wait(renderThread_.get(), sys::kInfinite);
  renderThread_.Close();
  HWND window = window_;
  // `window_` is still set here and is zeroed only after the window is gone. With the surface
  // released too, a second Destroy returns FALSE at the top.
  WindowMap::Remove(window, this);
  // A window whose loop had ended (WM_QUIT) would otherwise outlive its
  // kernel; without the map entry its last messages go to the default.
  if (sys::IsWindow(window)) sys::DestroyWindow(window);
  window_ = 0;
  ReleaseWindowSurface(surface_);
  surface_ = nullptr;
  return TRUE;
}

}  // namespace engine
