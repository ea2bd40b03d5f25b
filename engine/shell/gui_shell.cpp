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

#include <cstring>

namespace engine {
namespace {

constexpr const char* kDefaultClassName = "VeskGuiWindow";
constexpr int kDefaultIconId = 32512;
constexpr float kMaxFrameDelta = 0.2f;
// Frames of a window that changes nothing: ten a second.
constexpr DWORD kIdleFrameIntervalMs = 100;

DWORD StyleFromFlags(uint32_t flags) {
  DWORD style = WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (flags & kShellPopup) style |= WS_POPUP;
  if (flags & kShellChild) style |= WS_CHILD;
  if (flags & kShellBorder) style |= WS_BORDER;
  if (flags & kShellMinimize) style |= WS_MINIMIZE;
  if (flags & kShellCaption) style |= WS_CAPTION;
  if (flags & kShellSysMenu) style |= WS_SYSMENU;
  if (flags & kShellMinimizeBox) style |= WS_MINIMIZEBOX;
  if (flags & kShellMaximizeBox) style |= WS_MAXIMIZEBOX;
  return style;
}

const char* ClassNameOf(BaseWnd* owner) {
  const char* name = owner != nullptr ? owner->GetClassName() : nullptr;
  return name != nullptr && name[0] != 0 ? name : kDefaultClassName;
}

}  // namespace

const EngineTypeInfo GuiShell::kTypeInfo = {"GuiShell", sizeof(GuiShell), &GUI::kTypeInfo};

GuiShell::GuiShell(BaseWnd* owner, uint32_t user_data) : owner_(owner), userData_(user_data) {
  ticksPerMs_ = static_cast<float>(sys::PerformanceFrequency()) * 0.001f;
}

GuiShell::~GuiShell() {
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

  ShellCreateParams params{};
  CopyText(params.title, sizeof params.title, title);
  if (parent == 0) {
    SIZE screen = sys::ScreenSize();
    params.x = (screen.cx - width) / 2;
    params.y = (screen.cy - height) / 2;
  }
  if (owner_ != nullptr) owner_->PreCreateWindow(&params);
  HINSTANCE instance = GetEngineInstance();
  if (params.largeIcon == 0) params.largeIcon = sys::LoadIcon(instance, kDefaultIconId);
  if (params.smallIcon == 0) params.smallIcon = sys::LoadIcon(instance, kDefaultIconId);
  if (params.cursor == 0) params.cursor = sys::LoadArrowCursor();

  const char* class_name = ClassNameOf(owner_);
  if (!sys::ClassExists(instance, ClassNameOf(owner_))) {
    sys::WindowClass wc;
    wc.style = (flags & kShellDoubleClicks) ? CS_DBLCLKS : 0;
    wc.procedure = GuiShellWindowProc;
    wc.instance = instance;
    wc.icon = params.largeIcon;
    wc.smallIcon = params.smallIcon;
    wc.cursor = params.cursor;
    wc.name = ClassNameOf(owner_);
    sys::RegisterWindowClass(wc);
  }

  const DWORD style = StyleFromFlags(flags);
  RECT rect = sys::AdjustWindowRect(RECT{params.x, params.y, params.x + width, params.y + height}, style, 0);
  HWND window = sys::CreateWindow(0, class_name, title, style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent, instance, this);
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

BOOL GuiShell::Start(uint32_t, uint32_t background, uint32_t frame_rate, uint32_t, uint32_t) {
  if (!sys::IsWindow(window_)) return FALSE;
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
  frameRate_ = frame_rate == 0 ? 30 : (frame_rate > 100 ? 100 : frame_rate);
  return sys::PostMessage(window_, kStartFrameMessage, 0, 0) ? TRUE : FALSE;
}

BOOL GuiShell::Destroy() {
  if (!sys::IsWindow(window_)) return FALSE;
  if (sys::DestroyWindow(window_)) return TRUE;
  return PostThreadMessageChecked(window_, WM_DESTROY, 0, static_cast<LPARAM>(window_));
}

BOOL GuiShell::SetWindowRect(int32_t x, int32_t y, int32_t width, int32_t height, BOOL redraw, BOOL client_size) {
  if (!sys::IsWindow(window_)) return FALSE;
  RECT rect{x, y, x + width, y + height};
  if (client_size) rect = sys::AdjustWindowRect(rect, sys::WindowStyle(window_), sys::WindowExStyle(window_));
  return sys::MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, redraw != 0)
             ? TRUE
             : FALSE;
}

LRESULT GuiShell::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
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
  if (slowed_) SetFrameRateIdle(false);
  if (GUI* callback = roles_[kRoleCallback]) return callback->WindowProc(message, wparam, lparam);
  return WindowProc(message, wparam, lparam);
}

void GuiShell::OnFrame() {
  frameCounter_.fetch_add(1);
  int64_t now = sys::PerformanceCounter();
  float delta = static_cast<float>(now - lastFrameTime_) / ticksPerMs_ * 0.001f;
  if (delta > kMaxFrameDelta) delta = nominalFrameTime_;
  frameDelta_ = delta;
  lastFrameTime_ = now;
  CheckMouseOutside();
  UpdateTree(delta);
  // A window whose frames change nothing for a second is updated at the
  // idle rate until something happens, so an idle program sleeps.
  RECT changed{};
  if (ISurface* s = surface()) s->GetInvalidRect(&changed);
  const bool idle = changed.right <= changed.left || changed.bottom <= changed.top;
  idleFrames_ = idle ? idleFrames_ + 1 : 0;
  if (!idle && slowed_) SetFrameRateIdle(false);
  if (idle && !slowed_ && idleFrames_ >= frameRate_) SetFrameRateIdle(true);
  Render();
  lastFrameCost_ = static_cast<float>(sys::PerformanceCounter() - lastFrameTime_) / ticksPerMs_;
}

void GuiShell::SetFrameRateIdle(BOOL idle) {
  slowed_ = idle;
  if (!idle) idleFrames_ = 0;
  const DWORD interval = idle ? kIdleFrameIntervalMs : 1000 / frameRate_;
  UpdateTimer::Instance().AddWindow(window_, kFrameMessage, interval);
}

void GuiShell::Render() {
  ISurface* s = surface();
  if (s == nullptr) return;
  if (!s->BeginScene(0)) return;
  if (background_ != 0) s->SetClearColor(background_);
  Repaint();
  s->EndScene();
  s->Present(0, FALSE);
}

void GuiShell::PresentWhole() {
  if (ISurface* s = surface()) {
    s->InvalidateAll();
    s->Present(0, FALSE);
  }
}

LRESULT GuiShell::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      OnWindowSize(static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam));
      return 0;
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
    case WM_ERASEBKGND:
      return 1;
    case WM_SETCURSOR:
      if (OnSetCursor(LOWORD(lparam))) return 1;
      return sys::DefWindowProc(window_, message, wparam, lparam);
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
      UINT flags = pos != nullptr ? pos->flags : 0;
      ISurface* s = surface();
      if (flags & SWP_SHOWWINDOW) {
        if (s != nullptr) s->SetActive(TRUE);
      } else if (flags & SWP_HIDEWINDOW) {
        if (s != nullptr) s->SetActive(FALSE);
      } else {
        sys::DefWindowProc(window_, message, wparam, lparam);
      }
      return 0;
    }
    case WM_NCLBUTTONDOWN:
      OnNcLButtonDown();
      return sys::DefWindowProc(window_, message, wparam, lparam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      RouteKeyMessage(message, wparam, lparam);
      return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_IME_CONTROL:
    case WM_IME_COMPOSITIONFULL:
    case WM_IME_SELECT:
    case WM_IME_REQUEST:
    case WM_IME_KEYDOWN:
    case WM_IME_KEYUP:
      RouteImeMessage(message, wparam, lparam);
      return sys::DefWindowProc(window_, message, wparam, lparam);
    case WM_IME_CHAR:
      RouteImeMessage(message, wparam, lparam);
      return 0;
    case WM_PARENTNOTIFY:
      OnParentNotify(LOWORD(wparam), lparam);
      return 0;
    default:
      if (message >= WM_MOUSEMOVE && message <= WM_MOUSEWHEEL) {
        RouteMouseMessage(message, wparam, lparam);
        return 0;
      }
      return sys::DefWindowProc(window_, message, wparam, lparam);
  }
}

void GuiShell::OnWindowSize(UINT type, int32_t width, int32_t height) {
  ISurface* s = surface();
  if (type == SIZE_RESTORED || type == SIZE_MAXIMIZED) {
    if (s != nullptr && sys::IsWindowVisible(window_)) s->SetActive(TRUE);
    SetSize(width, height);
  } else if (type == SIZE_MINIMIZED) {
    if (s != nullptr) s->SetActive(FALSE);
  }
}

void GuiShell::OnClose() {
  if (owner_ == nullptr || owner_->OnClose(this)) Destroy();
}

void GuiShell::OnNcLButtonDown() {
  SetLButtonElement(this, TRUE);
  SetRButtonElement(nullptr, TRUE);
  SetMButtonElement(nullptr, TRUE);
  sys::UpdateWindow(window_);
}

void GuiShell::SetCursor(HCURSOR cursor) {
  currentCursor_ = cursor != 0 ? cursor : defaultCursor_;
  sys::SetCursor(currentCursor_);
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

// --- roles ---

GUI* GuiShell::GetRole(int32_t role) const {
  if (role < 0 || role >= kRoleCount) return nullptr;
  return roles_[role];
}

GUI* GuiShell::SetRole(int32_t role, GUI* element) {
  switch (role) {
    case kRoleActive: return SetActiveElement(element);
    case kRoleCallback: return SetCallbackElement(element);
    case kRoleTooltipHolder: return SetTooltipHolder(element);
    case kRoleFocus:
    case kRoleModal:
    case kRolePopup:
    case kRoleTopPopup: return SetActivatingRole(role, element);
    default: return nullptr;
  }
}

namespace {

GUI* SwapRole(GUI** slot, int32_t role, GUI* element) {
  GUI* old = *slot;
  *slot = element;
  if (old != element) {
    if (old != nullptr) old->OnShellRole(role, FALSE);
    if (element != nullptr) element->OnShellRole(role, TRUE);
  }
  return old;
}

}  // namespace

GUI* GuiShell::SetActiveElement(GUI* element) {
  return SwapRole(&roles_[kRoleActive], kRoleActive, element != nullptr ? element : this);
}

GUI* GuiShell::SetCallbackElement(GUI* element) {
  GUI* old = roles_[kRoleCallback];
  roles_[kRoleCallback] = element;
  return old;
}

GUI* GuiShell::SetActivatingRole(int32_t role, GUI* element) {
  GUI* old = SwapRole(&roles_[role], role, element);
  SetActiveElement(element);
  return old;
}

GUI* GuiShell::SetKeyboardFocus(GUI* element) { return SetActivatingRole(kRoleFocus, element); }
GUI* GuiShell::SetTooltipHolder(GUI* element) { return SwapRole(&roles_[kRoleTooltipHolder], kRoleTooltipHolder, element); }
GUI* GuiShell::SetModalElement(GUI* element) { return SetActivatingRole(kRoleModal, element); }
GUI* GuiShell::SetPopup(GUI* element) { return SetActivatingRole(kRolePopup, element); }
GUI* GuiShell::SetTopPopup(GUI* element) { return SetActivatingRole(kRoleTopPopup, element); }

GUI* GuiShell::SetHoverElement(GUI* element) {
  GUI* old = hover_;
  if (old == element) return old;
  hover_ = element;
  if (old != nullptr) old->OnMouseLeave();
  if (element != nullptr) element->OnMouseEnter();
  if (tooltipTarget_ != nullptr && tooltipTarget_ != element &&
      !(element != nullptr && element->IsDescendantOf(tooltipTarget_))) {
    tooltipTarget_ = nullptr;
    if (GUI* holder = roles_[kRoleTooltipHolder]) holder->OnTooltipTarget(nullptr);
  }
  return old;
}

GUI* GuiShell::SetTooltipTarget(GUI* element) {
  GUI* old = tooltipTarget_;
  GUI* holder = roles_[kRoleTooltipHolder];
  if (element != nullptr && element == old) {
    if (holder != nullptr) holder->OnTooltipHover(element);
    return old;
  }
  tooltipTarget_ = element;
  if (holder != nullptr) holder->OnTooltipTarget(element);
  return old;
}

GUI* GuiShell::SetButtonHolder(int button, GUI* element, BOOL also_active) {
  GUI** slot = button == 0 ? &lButton_ : (button == 1 ? &rButton_ : &mButton_);
  GUI* old = *slot;
  if (old != nullptr && old != element) {
    if (element != nullptr || old != hover_) {
      int32_t x = lastMouse_.x - old->GetScreenX();
      int32_t y = lastMouse_.y - old->GetScreenY();
      if (button == 0)
        old->OnLButton(x, y, kButtonReleasedElsewhere);
      else if (button == 1)
        old->OnRButton(x, y, kButtonReleasedElsewhere);
      else
        old->OnMButton(x, y, kButtonReleasedElsewhere);
    }
    if (button == 0 && old == drag_) old->OnDragEnd();
  }
  *slot = element;
  if (button == 0 && element != nullptr) {
    SetHoverElement(element);
    grabOffset_ = POINT{lastMouse_.x - element->GetScreenX(), lastMouse_.y - element->GetScreenY()};
  }
  drag_ = nullptr;
  if (also_active) SetActiveElement(element);
  return old;
}

GUI* GuiShell::SetLButtonElement(GUI* element, BOOL also_active) { return SetButtonHolder(0, element, also_active); }
GUI* GuiShell::SetRButtonElement(GUI* element, BOOL also_active) { return SetButtonHolder(1, element, also_active); }
GUI* GuiShell::SetMButtonElement(GUI* element, BOOL also_active) { return SetButtonHolder(2, element, also_active); }

void GuiShell::ForgetElement(GUI* element) {
  if (element == nullptr) return;
  auto inside = [element](GUI* held) { return held != nullptr && (held == element || held->IsDescendantOf(element)); };
  for (int32_t role = 0; role < kRoleCount; ++role) {
    GUI* held = roles_[role];
    if (role == kRoleActive && held == this) continue;
    if (inside(held)) SetRole(role, nullptr);
  }
  if (inside(tooltipTarget_)) {
    tooltipTarget_ = nullptr;
    if (GUI* holder = roles_[kRoleTooltipHolder]) holder->OnTooltipTarget(nullptr);
  }
  if (inside(hover_)) SetHoverElement(nullptr);
  if (inside(lButton_)) SetLButtonElement(nullptr, FALSE);
  if (inside(rButton_)) SetRButtonElement(nullptr, FALSE);
  if (inside(mButton_)) SetMButtonElement(nullptr, FALSE);
  if (inside(drag_)) drag_ = nullptr;
}

}  // namespace engine
