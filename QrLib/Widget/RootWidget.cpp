#include "QrLib/Widget/RootWidget.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Widget/HostWnd.h"
#include "platform/gdi/owned.h"

namespace QrLib {

namespace {

bool IsSelfOrBelow(const Widget* widget, const Widget* ancestor) {
  for (const Widget* w = widget; w; w = w->GetParent()) {
    if (w == ancestor) return true;
  }
  return false;
}

}  // namespace

RootWidget::RootWidget(HostWnd* host) : Widget("RootWidget"), host_(host) {}

RootWidget::~RootWidget() = default;

WidgetEvent RootWidget::ToWidget(const WidgetEvent& event, const Widget* widget) const {
  WidgetEvent converted = event;
  const POINT p = ConvertPoint(this, widget, POINT{event.x, event.y}, 0);
  converted.x = p.x;
  converted.y = p.y;
  return converted;
}

void RootWidget::Forget(Widget* widget) {
  for (Widget** role : {&capture_target_, &hover_widget_, &last_pressed_, &focus_widget_}) {
    if (*role && IsSelfOrBelow(*role, widget)) *role = nullptr;
  }
}

// ---- routing ------------------------------------------------------------------

BOOL RootWidget::OnButtonDown(const WidgetEvent& event) {
  if ((event.flags & kWidgetFromDoubleClick) && !(event.flags & kWidgetDoubleClick)) {
    last_pressed_ = nullptr;
    return 0;
  }
  last_flags_ = event.flags;
  last_x_ = event.x;
  last_y_ = event.y;
  if (capture_target_) {
    // A press while another is held goes to the held widget.
    capture_target_->OnButtonDown(ToWidget(event, capture_target_));
    return 1;
  }
  capture_target_ = HitTest(POINT{event.x, event.y});
  while (capture_target_ && capture_target_ != this) {
    if (!capture_target_->IsEnabled()) {
      capture_target_ = nullptr;  // swallowed
      return 1;
    }
    WidgetEvent converted = ToWidget(event, capture_target_);
    if (capture_target_ != last_pressed_) converted.flags &= ~kWidgetDoubleClick;
    if (capture_target_->OnButtonDown(converted)) {
      last_pressed_ = capture_target_;
      return 1;
    }
    capture_target_ = capture_target_->GetParent();
  }
  capture_target_ = nullptr;
  return last_pressed_ && (event.flags & kWidgetDoubleClick) ? 1 : 0;
}

BOOL RootWidget::OnDragMove(const WidgetEvent& event) {
  if (!capture_target_) return 0;
  last_flags_ = event.flags;
  last_x_ = event.x;
  last_y_ = event.y;
  return capture_target_->OnDragMove(ToWidget(event, capture_target_));
}

void RootWidget::OnButtonUp(const WidgetEvent& event, int reserved) {
  if (!capture_target_) return;
  Widget* target = capture_target_;
  const WidgetEvent converted = ToWidget(event, target);
  capture_target_ = nullptr;
  target->OnButtonUp(converted, reserved);
}

void RootWidget::LeaveHover() {
  Widget* old = hover_widget_;
  hover_widget_ = nullptr;
  if (old) old->OnMouseLeave(MakeWidgetEvent(kWidgetMouseLeave, 0, 0, 0));
}

void RootWidget::RestoreCursor() {
  if (!has_saved_cursor_) return;
  has_saved_cursor_ = false;
  ::SetCursor(saved_cursor_);
  saved_cursor_ = 0;
}

void RootWidget::OnMouseMove(const WidgetEvent& event) {
  Widget* widget = HitTest(POINT{event.x, event.y});
  while (widget && widget != this && !widget->IsEnabled()) widget = widget->GetParent();
  if (!widget || widget == this) {
    if (hover_widget_) {
      LeaveHover();
      RestoreCursor();
    }
    return;
  }
  if (widget != hover_widget_) {
    LeaveHover();
    hover_widget_ = widget;
    const WidgetEvent enter = ToWidget(MakeWidgetEvent(kWidgetMouseEnter, 0, event.x, event.y), widget);
    widget->OnMouseEnter(enter);
    if (hover_widget_ != widget) return;  // the enter handler changed the tree
  }
  const WidgetEvent move = ToWidget(MakeWidgetEvent(kWidgetMouseMove, 0, event.x, event.y), widget);
  widget->OnMouseMove(move);
  if (hover_widget_ != widget) return;
  if (HCURSOR cursor = widget->GetCursorAt(kWidgetMouseMove, move.x, move.y)) {
    HCURSOR replaced = ::SetCursor(cursor);
    // The cursor from before the first widget cursor is the one restored.
    if (!has_saved_cursor_) {
      saved_cursor_ = replaced;
      has_saved_cursor_ = true;
    }
  } else {
    RestoreCursor();
  }
}

void RootWidget::OnHostMouseLeave() { LeaveHover(); }

BOOL RootWidget::OnHostMouseWheel(const WidgetEvent& event) {
  return focus_widget_ ? focus_widget_->OnMouseWheel(event) : 0;
}

void RootWidget::DispatchKey(const WidgetEvent& event) {
  if (!focus_widget_) return;
  if (event.kind == kWidgetKeyDown) {
    focus_widget_->OnKeyDown(event);
  } else {
    focus_widget_->OnKeyUp(event);
  }
}

// ---- invalidation -------------------------------------------------------------

void RootWidget::InvalidateArea(int, int, int, int) { Invalidate(); }

void RootWidget::InvalidateRect(const RECT& rect, BOOL defer_flush) {
  if (::IsRectEmpty(&dirty_rect_)) {
    dirty_rect_ = rect;
  } else {
    ::UnionRect(&dirty_rect_, &dirty_rect_, &rect);
  }
  if (defer_flush) {
    defer_ = true;
    return;
  }
  if (defer_) return;
  if (!posted_ && host_ && host_->m_hWnd) {
    posted_ = ::PostMessageA(host_->m_hWnd, kWidgetFlushMessage, 0, 0) != 0;
  }
  dirty_ = true;
}

void RootWidget::FlushInvalidation() {
  if (dirty_ && host_) host_->RedrawRect(dirty_rect_);
}

void RootWidget::ClearDirty() {
  dirty_rect_ = RECT{0, 0, 0, 0};
  defer_ = false;
  dirty_ = false;
}

// ---- painting -----------------------------------------------------------------

void RootWidget::Paint(SkinDC& dc) {
  dc.FillSolidRect(&dirty_rect_, RGB(255, 255, 255));
  PaintChildren(dc);
  ClearDirty();
}

void RootWidget::PaintWindow(HWND window) {
  const RECT client = GetClientRect();
  RECT damage{};
  if (::IntersectRect(&damage, &dirty_rect_, &client)) ::InvalidateRect(window, &damage, TRUE);

  PAINTSTRUCT ps{};
  HDC paint_dc = ::BeginPaint(window, &ps);
  InvalidateRect(ps.rcPaint, 0);

  // One off-screen bitmap of the root's size, drawn inside the paint
  // rectangle, then copied to the window in one transfer.
  const RECT& area = GetRect();
  const int width = Width(), height = Height();
  if (paint_dc) {
    platform::gdi::MemoryBitmapDC memory(paint_dc, width, height);
    if (memory) {
      ::SetWindowOrgEx(memory.dc(), area.left, area.top, nullptr);
      {
        SkinDC dc(memory.dc(), FALSE);
        ::IntersectClipRect(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
        if (!::IsRectEmpty(&dirty_rect_)) Paint(dc);
      }
      ::BitBlt(paint_dc, area.left, area.top, width, height, memory.dc(), area.left, area.top, SRCCOPY);
    }
  }
  ::EndPaint(window, &ps);
}

}  // namespace QrLib
