#include "QrLib/Widget/HostWnd.h"

#include "QrLib/Widget/Controls/BarWidget.h"
#include "QrLib/Widget/Controls/LabelWidget.h"
#include "platform/kernel/process.h"
#include "platform/user/automation.h"

#include <cxxabi.h>

#include <cstdlib>
#include <new>
#include <string>
#include <typeinfo>

namespace QrLib {

namespace {

// The host being created on this thread. The window library attaches its
// objects to windows of its own classes only; the host's class procedure
// attaches the host at the window's first message, so that it sees
// WM_CREATE and the first WM_SIZE. Afterwards it is the default procedure.
thread_local HostWnd* t_creating = nullptr;

LRESULT CALLBACK HostClassProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  HostWnd* host = t_creating;
  if (host && !CWnd::FromHandlePermanent(hwnd)) {
    t_creating = nullptr;
    if (host->SubclassWindow(hwnd)) {
      auto routed = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
      return ::CallWindowProcA(routed, hwnd, message, wparam, lparam);
    }
  }
  return ::DefWindowProcA(hwnd, message, wparam, lparam);
}

// The widget's class without its namespace ("LabelWidget").
std::string KindOf(const Widget& widget) {
  const char* mangled = typeid(widget).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string kind = status == 0 && plain ? plain : mangled;
  std::free(plain);
  const size_t colon = kind.rfind("::");
  return colon == std::string::npos ? kind : kind.substr(colon + 2);
}

platform::user::DescribedElement DescribeWidget(const Widget& widget, POINT origin, const RootWidget& root,
                                                bool pressed) {
  platform::user::DescribedElement out;
  out.kind = KindOf(widget);
  out.name = widget.GetName();
  const RECT& r = widget.GetRect();
  out.rect = {origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom};
  out.visible = widget.IsVisible() != 0;
  out.enabled = widget.IsEnabled() != 0;
  out.hovered = root.GetHoverWidget() == &widget;
  out.pressed = pressed && root.GetLastPressed() == &widget;
  if (const auto* label = dynamic_cast<const LabelWidget*>(&widget)) {
    out.has_text = true;
    out.text = label->GetText();
  } else if (const auto* bar = dynamic_cast<const BarWidget*>(&widget)) {
    // A bar reads as its position out of its range: "done/total".
    out.has_text = true;
    out.text = std::to_string(bar->GetPos() - bar->GetMinimum()) + "/" +
               std::to_string(bar->GetMaximum() - bar->GetMinimum());
  }
  for (const Widget* child : widget.GetChildren()) {
    if (child) out.children.push_back(DescribeWidget(*child, {out.rect.left, out.rect.top}, root, pressed));
  }
  return out;
}

// Desktop automation sees the widget tree of every host of this module.
bool DescribeHost(HWND hwnd, std::vector<platform::user::DescribedElement>* out) {
  auto* host = dynamic_cast<HostWnd*>(CWnd::FromHandlePermanent(hwnd));
  if (!host || !host->GetRoot()) return false;
  const RootWidget& root = *host->GetRoot();
  // The root fills the client area; its children are placed in it.
  platform::user::DescribedElement top = DescribeWidget(root, {0, 0}, root, host->IsPressed());
  top.rect = {0, 0, root.Width(), root.Height()};
  // Nothing of a hidden host is seen: its root reads as hidden with it.
  top.visible = top.visible && ::IsWindowVisible(hwnd);
  out->push_back(std::move(top));
  return true;
}

bool RegisterHostClass(HINSTANCE instance) {
  static platform::user::ScopedDescribeHook describe(kHostWndClassName, DescribeHost);
  WNDCLASSA wc{};
  if (::GetClassInfoA(instance, kHostWndClassName, &wc)) return true;
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = HostClassProc;
  wc.hInstance = instance;
  wc.lpszClassName = kHostWndClassName;
  return ::RegisterClassA(&wc) != 0;
}

struct ChildRedraw {
  RECT screen;
  DWORD process;
};

BOOL CALLBACK RedrawChild(HWND child, LPARAM lparam) {
  const auto* job = reinterpret_cast<const ChildRedraw*>(lparam);
  RECT window{};
  if (!::GetWindowRect(child, &window)) return TRUE;
  RECT local = job->screen;
  ::OffsetRect(&local, -window.left, -window.top);
  DWORD process = 0;
  ::GetWindowThreadProcessId(child, &process);
  UINT flags = RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN;
  // A child of another process is only marked: the repaint never waits.
  if (process == job->process) flags |= RDW_UPDATENOW;
  ::RedrawWindow(child, &local, 0, flags);
  return TRUE;
}

}  // namespace

HostWnd::~HostWnd() {
  delete root_;
  root_ = nullptr;
}

BOOL HostWnd::CreateHostWindow(const RECT& rect, LPCSTR window_name, DWORD ex_style, DWORD style, HWND parent) {
  if (m_hWnd) return FALSE;
  HINSTANCE instance = AfxGetInstanceHandle();
  if (!RegisterHostClass(instance)) return FALSE;
  HostWnd* outer = t_creating;
  t_creating = this;
  HWND hwnd = ::CreateWindowExA(ex_style, kHostWndClassName, window_name, style, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, parent, 0, instance, nullptr);
  t_creating = outer;
  if (!hwnd) return FALSE;
  if (!m_hWnd && SubclassWindow(hwnd)) {
    // A class of that name with another procedure: the creation messages
    // went past; make the root and lay it out now.
    OnCreate(nullptr);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    OnSize(SIZE_RESTORED, client.right, client.bottom);
  }
  return m_hWnd == hwnd ? TRUE : FALSE;
}

BOOL HostWnd::Create(const RECT& rect, DWORD style, HWND parent) {
  return CreateHostWindow(rect, kHostWndClassName, 0, style, parent);
}

void HostWnd::RedrawRect(const RECT& rect) {
  if (m_hWnd) {
    ::RedrawWindow(m_hWnd, &rect, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
    ChildRedraw job{rect, ::GetCurrentProcessId()};
    ClientToScreen(&job.screen);
    ::EnumChildWindows(m_hWnd, RedrawChild, reinterpret_cast<LPARAM>(&job));
  }
  if (root_) root_->ClearDirty();
}

BOOL HostWnd::OnCreateWidgets() { return 1; }

BOOL HostWnd::CanReleaseCapture() { return 1; }

// ---- messages -----------------------------------------------------------------

BOOL HostWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  const UINT key_state = static_cast<UINT>(wparam);
  switch (message) {
    case WM_MBUTTONDOWN:
      HandlePress(key_state | MK_MBUTTON, point, 0);
      *result = 0;
      return TRUE;
    case WM_MBUTTONDBLCLK:
      HandlePress(key_state | MK_MBUTTON, point, kWidgetDoubleClick | kWidgetFromDoubleClick);
      *result = 0;
      return TRUE;
    case WM_MBUTTONUP:
      HandleRelease(key_state | MK_MBUTTON, point);
      *result = 0;
      return TRUE;
    case WM_RBUTTONDBLCLK:
      return FALSE;  // default processing: not a widget event
    case kWidgetFlushMessage:
      HandleFlush();
      *result = 0;
      return TRUE;
    default:
      return CWnd::OnWndMsg(message, wparam, lparam, result);
  }
}

int HostWnd::OnCreate(LPCREATESTRUCTA cs) {
  cursor_ = ::LoadCursorA(0, IDC_ARROW);
  delete root_;
  root_ = new (std::nothrow) RootWidget(this);
  OnCreateWidgets();
  return cs ? CWnd::OnCreate(cs) : 0;
}

void HostWnd::OnSize(UINT, int cx, int cy) {
  if (!root_) return;
  root_->SetBounds(0, 0, cx, cy);
  root_->Layout();
  root_->Invalidate();
}

void HostWnd::OnPaint() {
  if (root_) {
    root_->PaintWindow(m_hWnd);
  } else {
    Default();
  }
}

BOOL HostWnd::OnEraseBkgnd(CDC*) { return TRUE; }

BOOL HostWnd::OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
  if (hit == HTCLIENT) {
    ::SetCursor(cursor_);
    return TRUE;
  }
  return CWnd::OnSetCursor(wnd, hit, message);
}

void HostWnd::OnMouseMove(UINT flags, CPoint point) { HandleMove(flags, point); }
void HostWnd::OnLButtonDown(UINT flags, CPoint point) { HandlePress(flags | MK_LBUTTON, point, 0); }
void HostWnd::OnLButtonUp(UINT flags, CPoint point) { HandleRelease(flags | MK_LBUTTON, point); }
void HostWnd::OnLButtonDblClk(UINT flags, CPoint point) {
  HandlePress(flags | MK_LBUTTON, point, kWidgetDoubleClick | kWidgetFromDoubleClick);
}
void HostWnd::OnRButtonDown(UINT flags, CPoint point) { HandlePress(flags | MK_RBUTTON, point, 0); }
void HostWnd::OnRButtonUp(UINT flags, CPoint point) { HandleRelease(flags | MK_RBUTTON, point); }

BOOL HostWnd::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (!root_) return 1;
  const WidgetEvent event = MakeWidgetEvent(kWidgetMouseWheel, WidgetKeyFlagsFromMouse(flags), point.x, point.y, delta);
  return root_->OnHostMouseWheel(event) ? 0 : 1;
}

void HostWnd::OnMouseLeave() {
  tracking_ = false;
  if (root_) root_->OnHostMouseLeave();
  tracked_events_ = 0;
}

void HostWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) { HandleKey(kWidgetKeyDown, key, repeat, flags); }
void HostWnd::OnKeyUp(UINT key, UINT repeat, UINT flags) { HandleKey(kWidgetKeyUp, key, repeat, flags); }

// ---- handling -----------------------------------------------------------------

void HostWnd::HandlePress(UINT key_state, POINT point, uint32_t extra_flags) {
  tracking_ = false;
  if (!root_) return;
  const WidgetEvent event =
      MakeWidgetEvent(kWidgetButtonDown, WidgetKeyFlagsFromMouse(key_state) | extra_flags, point.x, point.y);
  if (!root_->OnButtonDown(event)) return;
  pressed_ = true;
  if (!captured_) {
    SetCapture();
    captured_ = true;
  }
}

void HostWnd::HandleRelease(UINT key_state, POINT point) {
  tracking_ = false;
  const WidgetEvent event = MakeWidgetEvent(kWidgetButtonUp, WidgetKeyFlagsFromMouse(key_state), point.x, point.y);
  if (captured_ && CanReleaseCapture()) {
    captured_ = false;
    ::ReleaseCapture();
  }
  pressed_ = false;
  if (root_) root_->OnButtonUp(event, 0);
}

void HostWnd::HandleMove(UINT key_state, POINT point) {
  if (!captured_) TrackMouse(TME_LEAVE);
  if (!root_) return;
  if (captured_ && pressed_) {
    tracking_ = false;
    root_->OnDragMove(MakeWidgetEvent(kWidgetDragMove, WidgetKeyFlagsFromMouse(key_state), point.x, point.y));
    return;
  }
  POINT screen = point;
  ClientToScreen(&screen);
  if (tracking_ && screen.x == last_point_.x && screen.y == last_point_.y) return;
  last_point_ = screen;
  tracking_ = true;
  root_->OnMouseMove(MakeWidgetEvent(kWidgetMouseMove, WidgetKeyFlagsFromMouse(key_state), point.x, point.y));
}

void HostWnd::HandleKey(int32_t kind, UINT key, UINT repeat, UINT flags) {
  if (!root_) return;
  root_->DispatchKey(MakeWidgetEvent(kind, WidgetKeyFlagsFromKeyboard(), static_cast<int32_t>(key),
                                     static_cast<int32_t>(repeat), static_cast<int32_t>(flags)));
}

void HostWnd::HandleFlush() {
  if (!root_) return;
  root_->FlushInvalidation();
  root_->ClearFlushPosted();
}

void HostWnd::TrackMouse(DWORD flags) {
  if (tracked_events_ == flags) return;
  if (tracked_events_) {
    TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_CANCEL | tracked_events_, m_hWnd, 0};
    ::TrackMouseEvent(&cancel);
  }
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), flags, m_hWnd, HOVER_DEFAULT};
  if (::TrackMouseEvent(&track)) tracked_events_ = flags;
}

}  // namespace QrLib
