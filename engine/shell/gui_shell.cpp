// The shell's window: creation, start, frames, drawing, destruction, the
// message table and the roles.
#include "engine/shell/gui_shell.h"

#include "base/system.h"
#include "engine/app/base_app.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/log/engine_log.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/shell_system.h"
#include "engine/shell/update_timer.h"
#include "engine/surface/surface.h"
#include "engine/animation/animation.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr float kMaxFrameDelta = 0.2f;
// Frames of a window that changes nothing: ten a second.
constexpr DWORD kIdleFrameIntervalMs = 100;
// How early a frame may come and still be the one an element asked for.
constexpr float kDueSlackMs = 5;

}  // namespace

const EngineTypeInfo GuiShell::kTypeInfo = {"GuiShell", sizeof(GuiShell), &GUI::kTypeInfo};

GuiShell::GuiShell(BaseWnd* owner, uint32_t user_data) : owner_(owner), userData_(user_data) {
  ticksPerMs_ = static_cast<float>(sys::PerformanceFrequency()) * 0.001f;
}

GuiShell::~GuiShell() {
  // The thread reads this shell's window and config: it ends first.
  updateThread_.Stop();
  // The tree dies with the shell: nothing in it may call back into a shell
  // that is half gone.
  SetShellOfTree(nullptr);
  for (GUI*& holder : roles_) holder = nullptr;
  tooltipTarget_ = hover_ = drag_ = lButton_ = rButton_ = mButton_ = nullptr;
  if (surface_ != 0) ReleaseSurface(surface_);
  surface_ = 0;
  // Every entry of this shell goes, also one of an earlier window it had.
  WindowMap::ForgetShell(this);
}

const EngineTypeInfo* GuiShell::GetTypeInfo() const { return &kTypeInfo; }

ISurface* GuiShell::surface() const { return surface_ != 0 ? GetSurface(surface_) : nullptr; }

void GuiShell::OnSize(int32_t width, int32_t height) {
  if (ISurface* s = surface()) s->Resize(width, height);
  GUI::OnSize(width, height);
}

HWND GuiShell::Create(const char* title, int32_t width, int32_t height, uint32_t flags, HWND parent) {
  if (sys::IsWindow(window_)) return 0;
  if (parent != 0 && !sys::IsWindow(parent)) {
    WriteLog(0, "Parent window handle is invalid!");
    parent = 0;
  }
  if (title == nullptr || title[0] == 0) title = "Unnamed Window.";

  ShellCreateParams params = NewWindowRecord(title, width, height, parent);
  if (owner_ != nullptr) owner_->PreCreateWindow(&params);
  HINSTANCE instance = GetEngineInstance();
  FillWindowRecordDefaults(&params, instance);
  const char* class_name = ShellClassName(owner_ != nullptr ? owner_->GetClassName() : nullptr);
  if (!sys::ClassExists(instance, class_name)) RegisterShellClass(instance, class_name, params, flags);
  HWND window = CreateShellWindow(instance, class_name, title, params, width, height, flags, parent, this);
  if (window == 0) {
    WriteLog(0, "Can't create window %s!", title);
    return 0;
  }
  window_ = window;
  WindowMap::Add(window, this);
  surface_ = CreateSurface(window, width, height);
  if (surface_ == 0) {
    WriteLog(0, "Can't create surface of window %s!", title);
    // The window would outlive its shell otherwise.
    WindowMap::Remove(window, this);
    sys::DestroyWindow(window);
    window_ = 0;
    return 0;
  }
  SetShellOfTree(this);
  GUI::Create(title, width, height, nullptr, 0);
  roles_[kRoleActive] = this;
  defaultCursor_ = params.cursor;
  currentCursor_ = params.cursor;
  sys::SetCursor(currentCursor_);
  return window;
}

BOOL GuiShell::Start(uint32_t, uint32_t background, uint32_t frame_rate, uint32_t, uint32_t idle_sleep) {
  if (!sys::IsWindow(window_)) return FALSE;
  if constexpr (kShellOwnUpdateThread) {
    if (running_) return FALSE;
    running_ = TRUE;
  }
  if (owner_ != nullptr && !owner_->OnLoadResources(this)) {
    WriteLog(0, "Can't load framework resources!");
    return FALSE;
  }
  if (owner_ != nullptr && !owner_->OnInitialize(this)) {
    WriteLog(0, "Can't initialize frameworks!");
    return FALSE;
  }
  if (!IsRealized()) Realize();
  RECT client = sys::ClientRect(window_);
  SetSize(client.right - client.left, client.bottom - client.top);
  Render();
  if (owner_ == nullptr || owner_->ShowOnStart(this)) sys::ShowWindowInPlace(window_, true);
  sys::UpdateWindow(window_);
  background_ = background;
  frameRate_ = FrameRateClamp{kShellFrameRateWhenZero, kShellFrameRateMax}.Apply(frame_rate);
  idleSleep_ = idle_sleep;
  return sys::PostMessage(window_, kStartFrameMessage, 0, 0) ? TRUE : FALSE;
}

BOOL GuiShell::Destroy() {
  if (!sys::IsWindow(window_)) return FALSE;
  if (sys::DestroyWindow(window_)) return TRUE;
  return PostThreadMessageChecked(window_, WM_DESTROY, 0, static_cast<LPARAM>(window_));
}

BOOL GuiShell::StartUpdateThread() {
  if (!updateThread_.Started()) {
    UpdateThreadConfig config;
    config.window = window_;
    config.tickMessage = kFrameMessage;
    config.framesPerSecond = frameRate_;
    config.clamp = FrameRateClamp{kShellFrameRateWhenZero, kShellFrameRateMax};
    config.sleepMs = idleSleep_;
    config.postFailedLine = "Can't send update and render message to main window.^o^";
    nominalFrameTime_ = 1.0f / static_cast<float>(frameRate_);
    updateThread_.Start(config);
  }
  return updateThread_.Started();
}

LRESULT GuiShell::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if constexpr (kShellOwnUpdateThread) {
    if (message == kStartFrameMessage) {
      StartUpdateThread();
      return 0;
    }
    if (message == kFrameMessage) {
      OnFrame();
      updateThread_.FrameDone();
      return 0;
    }
    if (message == WM_DESTROY) {
      running_ = FALSE;
      updateThread_.Stop();
    }
  }
  if (message == kStartFrameMessage) {
    DWORD interval = 1000 / frameRate_;
    nominalFrameTime_ = static_cast<float>(interval) * 0.001f;
    lastFrameTime_ = sys::PerformanceCounter();
    UpdateTimer::Instance().AddWindow(window_, kFrameMessage, interval);
    return 0;
  }
  if (message == kFrameMessage) {
    OnFrame();
    return 0;
  }
  // Anything else that comes may start changes: frames at the full rate.
  // After input the shell waits a whole idle second before it rests.
  idle_.NoteMessage(message);
  if (slowed_) SetFrameRateIdle(false);
  if (GUI* callback = roles_[kRoleCallback]) return callback->WindowProc(message, wparam, lparam);
  return WindowProc(message, wparam, lparam);
}

void GuiShell::OnFrame() {
  frameCounter_.fetch_add(1);
  int64_t now = sys::PerformanceCounter();
  if constexpr (kShellOwnUpdateThread) {
    // The thread timed the frame; it runs at the rate, without rests.
    frameDelta_ = updateThread_.delta();
    lastFrameTime_ = now;
    UpdateAndDraw(frameDelta_);
    lastFrameCost_ = static_cast<float>(sys::PerformanceCounter() - now) / ticksPerMs_;
    return;
  }
  float delta = static_cast<float>(now - lastFrameTime_) / ticksPerMs_ * 0.001f;
  if (delta > kMaxFrameDelta) delta = nominalFrameTime_;
  frameDelta_ = delta;
  lastFrameTime_ = now;
  // The frame an element asked for at a later time (a caret's blink): what
  // it draws was foreseen and keeps the window at rest.
  const bool foreseen = frameDueAt_ != 0 && now + static_cast<int64_t>(kDueSlackMs * ticksPerMs_) >= frameDueAt_;
  // Requests for later frames come in this frame's update and drawing.
  frameRequest_ = kNoFrameRequest;
  UpdateAndDraw(delta);
  const bool timed = frameRequest_ != kNoFrameRequest && frameRequest_ >= kIdleFrameIntervalMs;
  frameDueAt_ = timed ? now + static_cast<int64_t>(static_cast<float>(frameRequest_) * ticksPerMs_) : 0;
  // A window whose frames draw nothing for a second after input, or for a
  // fifth of one after anything else (a timer's tick, a notification, a
  // change), rests until something happens (RestFrames).
  const bool idle = !lastRenderDrew_ || foreseen;
  if (!idle && slowed_) SetFrameRateIdle(false);
  if (idle_.Count(idle, frameRate_)) RestFrames();
  lastFrameCost_ = static_cast<float>(sys::PerformanceCounter() - lastFrameTime_) / ticksPerMs_;
}

void GuiShell::UpdateAndDraw(float delta) {
  inFrame_ = TRUE;
  CheckMouseOutside();
  UpdateTree(delta);
  Render();
  inFrame_ = FALSE;
}

void GuiShell::RestFrames() {
  // The idle rate where frames change the picture later by themselves (an
  // animation, queued moves), where the mouse rests on an element (its
  // leaving shows in a frame) or where the tree may not sleep.
  // The mouse resting on an element: its leaving comes as WM_MOUSELEAVE.
  const bool hovering = !mouseOutside_ && hover_ != nullptr && hover_ != this && !sys::TrackMouseLeave(window_);
  const bool animates = sys::IsWindowVisible(window_) && TreeAnimates();
  if (!sleepWhenIdle_ || hovering || animates || frameRequest_ < kIdleFrameIntervalMs) {
    if (!slowed_ || framesAsleep_ || restInterval_ != kIdleFrameIntervalMs) SetFrameRateIdle(true);
    return;
  }
  // Else no frame until a message, a change or the earliest request.
  slowed_ = TRUE;
  framesAsleep_ = TRUE;
  if (frameRequest_ == restInterval_) return;
  restInterval_ = frameRequest_;
  if (frameRequest_ == kNoFrameRequest) {
    UpdateTimer::Instance().RemoveWindow(window_);
  } else {
    UpdateTimer::Instance().AddWindow(window_, kFrameMessage, frameRequest_);
  }
}

void GuiShell::SetFrameRateIdle(BOOL idle) {
  slowed_ = idle;
  framesAsleep_ = FALSE;
  if (!idle) idle_.Reset();
  const DWORD interval = idle ? kIdleFrameIntervalMs : 1000 / frameRate_;
  restInterval_ = idle ? interval : 0;
  UpdateTimer::Instance().AddWindow(window_, kFrameMessage, interval);
}

DWORD GuiShell::frameInterval() const {
  if (!slowed_) return 1000 / frameRate_;
  return restInterval_ == kNoFrameRequest ? 0 : restInterval_;
}

void GuiShell::Render() {
  lastRenderDrew_ = false;
  ISurface* s = surface();
  if (s == nullptr) return;
  if (!s->BeginScene(0)) return;
  if (background_ != 0) s->SetClearColor(background_);
  Repaint();
  s->EndScene();
  // What the scene drew is still the invalid area until it is presented.
  RECT drawn{};
  s->GetInvalidRect(&drawn);
  lastRenderDrew_ = drawn.right > drawn.left && drawn.bottom > drawn.top;
  s->Present(0, FALSE);
}

void GuiShell::PresentWhole() {
  if (ISurface* s = surface()) {
    s->InvalidateAll();
    s->Present(0, FALSE);
  }
}

LRESULT GuiShell::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (HandleSharedMessage(message, wparam, lparam, &result)) return result;
  switch (message) {
    case WM_SETFOCUS:
      PresentWhole();
      return 0;
    case WM_ACTIVATE:
      return 0;
    case WM_KILLFOCUS:
      OnKillFocusOrDisable(true);
      return 0;
    case WM_ENABLE:
      if (wparam)
        PresentWhole();
      else
        OnKillFocusOrDisable(false);
      return 0;
    case WM_PAINT:
      PresentWhole();
      sys::ValidatePaint(window_);
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(LOWORD(lparam))) return 1;
      return sys::DefWindowProc(window_, message, wparam, lparam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      RouteKeyMessage(message, wparam, lparam);
      return 0;
    default:
      return sys::DefWindowProc(window_, message, wparam, lparam);
  }
}

void GuiShell::OnClose() {
  if (owner_ == nullptr || owner_->OnClose(this)) Destroy();
}

BOOL GuiShell::OnSetCursor(UINT hit_test) {
  if (hit_test != HTCLIENT) return FALSE;
  HCURSOR cursor = hover_ != nullptr && hover_->IsVisible() ? hover_->GetCursor() : 0;
  SetCursor(cursor);
  return TRUE;
}

void GuiShell::OnKillFocusOrDisable(bool focus_lost) {
  if (focus_lost && roles_[kRoleTopPopup] != nullptr) roles_[kRoleTopPopup]->Show(FALSE);
  SetLButtonElement(nullptr, FALSE);
  SetRButtonElement(nullptr, FALSE);
  SetMButtonElement(nullptr, FALSE);
  GUI* focus = roles_[kRoleFocus];
  if (focus != nullptr && focus->IsVisible()) SetKeyboardFocus(nullptr);
  PresentWhole();
}

}  // namespace engine
