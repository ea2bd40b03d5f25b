#include "QrLib/Widget/Widget.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Painter/SkinImage.h"
#include "QrLib/Widget/HostWnd.h"
#include "QrLib/Widget/RootWidget.h"
#include "platform/gdi/owned.h"

#include <algorithm>

namespace QrLib {

namespace {

const std::string kEmptyText;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

Widget::~Widget() {
  // Leave the tree: the root forgets this widget, the parent drops it and
  // repaints its area, the children are left without a parent.
  Widget* top = this;
  while (top->parent_) top = top->parent_;
  if (top != this) {
    if (auto* root = dynamic_cast<RootWidget*>(top)) root->Forget(this);
  }
  if (parent_) {
    Widget::Invalidate();
    parent_->RemoveChild(this);
  }
  for (Widget* child : children_) child->parent_ = nullptr;
}

// ---- virtual operations -----------------------------------------------------

BOOL Widget::OnButtonDown(const WidgetEvent&) {
  Invalidate();
  return 1;
}
BOOL Widget::OnDragMove(const WidgetEvent&) { return 0; }
void Widget::OnButtonUp(const WidgetEvent&, int) {}
void Widget::OnMouseMove(const WidgetEvent&) {}
void Widget::OnMouseEnter(const WidgetEvent&) {}
void Widget::OnMouseLeave(const WidgetEvent&) {}
BOOL Widget::OnKeyDown(const WidgetEvent&) { return 0; }
BOOL Widget::OnKeyUp(const WidgetEvent&) { return 0; }
BOOL Widget::OnMouseWheel(const WidgetEvent&) { return 0; }

void Widget::OnSize(const RECT&, const RECT&) { Layout(); }

void Widget::Layout() {
  if (layout_listener_) {
    layout_listener_->OnLayout(this);
    Invalidate();
  }
  for (Widget* child : children_) child->Layout();
}

void Widget::InvalidateArea(int x, int y, int width, int height) {
  InvalidateRect(RECT{x, y, x + width, y + height}, 0);
}

void Widget::Invalidate() { InvalidateRect(GetClientRect(), 0); }

void Widget::InvalidateRect(const RECT& rect, BOOL defer_flush) {
  if (!visible_ || !parent_) return;
  RECT moved = rect;
  OffsetRect(&moved, rect_.left, rect_.top);
  parent_->InvalidateRect(moved, defer_flush);
}

void Widget::Draw(SkinDC& dc) {
  if (!outline_) return;
  platform::gdi::OwnedObject pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
  platform::gdi::ScopedSelect with_pen(dc, pen.get());
  platform::gdi::ScopedSelect with_brush(dc, ::GetStockObject(HOLLOW_BRUSH));
  ::Rectangle(dc, 0, 0, Width(), Height());
}

void Widget::Paint(SkinDC& dc) {
  if (!visible_ || !::RectVisible(dc, &rect_)) return;
  const int saved = ::SaveDC(dc);
  // The widget draws in its own coordinates; origins add up through the
  // parents, and so do the clips.
  ::OffsetViewportOrgEx(dc, rect_.left, rect_.top, nullptr);
  ::IntersectClipRect(dc, 0, 0, Width(), Height());
  Draw(dc);
  PaintChildren(dc);
  ::RestoreDC(dc, saved);
}

void Widget::PaintChildren(SkinDC& dc) {
  for (Widget* child : children_) {
    if (child) child->Paint(dc);
  }
}

HostWnd* Widget::GetHostWnd() { return parent_ ? parent_->GetHostWnd() : nullptr; }

HCURSOR Widget::GetCursorAt(int, int, int) { return 0; }

// ---- geometry and flags -----------------------------------------------------

void Widget::SetRect(const RECT& rect) {
  if (SameRect(rect, rect_)) return;
  Invalidate();
  const RECT old = rect_;
  rect_ = rect;
  OnSize(old, rect_);
  Invalidate();
}

void Widget::SetBounds(int x, int y, int width, int height) { SetRect(RECT{x, y, x + width, y + height}); }

void Widget::SetSize(const SIZE& size) { SetRect(RECT{rect_.left, rect_.top, rect_.left + size.cx, rect_.top + size.cy}); }

void Widget::SetVisible(BOOL visible) {
  const BOOL next = visible ? 1 : 0;
  if (next == visible_) return;
  if (visible_) {
    Invalidate();
    visible_ = 0;
  } else {
    visible_ = 1;
    Invalidate();
  }
}

// ---- tree ---------------------------------------------------------------------

bool Widget::AddChild(Widget* child) {
  if (!child) return false;
  if (child->parent_ == this) return true;
  // A widget cannot hold itself or one of its ancestors.
  for (const Widget* w = this; w; w = w->parent_) {
    if (w == child) return false;
  }
  if (child->parent_) child->parent_->RemoveChild(child);
  children_.push_back(child);
  child->parent_ = this;
  child->OnAttach();
  child->Invalidate();
  return true;
}

SkinImage* Widget::FindImage(const std::string& key, CallSite asked_by) const {
  return SkinImageManager::Instance().GetImage(key, asked_by);
}

void Widget::RemoveChild(Widget* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  child->parent_ = nullptr;
}

Widget* Widget::HitTest(const POINT& point) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Widget* child = *it;
    if (!child || !child->visible_) continue;
    const POINT local{point.x - child->rect_.left, point.y - child->rect_.top};
    if (local.x >= 0 && local.x < child->Width() && local.y >= 0 && local.y < child->Height()) {
      return child->HitTest(local);
    }
  }
  return this;
}

Widget* Widget::GetHidingAncestor() const {
  if (!visible_) return nullptr;
  for (Widget* w = parent_; w; w = w->parent_) {
    if (!w->visible_) return w;
  }
  return nullptr;
}

// ---- coordinates --------------------------------------------------------------

namespace {

// Top-left corner of the host window of a widget's tree, if it has one.
bool HostOrigin(const Widget* widget, POINT* origin) {
  HostWnd* host = widget ? const_cast<Widget*>(widget)->GetHostWnd() : nullptr;
  if (!host || !host->m_hWnd) return false;
  RECT window{};
  if (!::GetWindowRect(host->m_hWnd, &window)) return false;
  *origin = POINT{window.left, window.top};
  return true;
}

}  // namespace

POINT Widget::GetScreenPosition(const POINT& point) const {
  POINT origin{};
  if (!HostOrigin(this, &origin)) return point;
  POINT result = point;
  for (const Widget* w = this; w; w = w->parent_) {
    result.x += w->rect_.left;
    result.y += w->rect_.top;
  }
  return POINT{result.x + origin.x, result.y + origin.y};
}

POINT Widget::ConvertPoint(const Widget* source, const Widget* target, const POINT& point, BOOL allow_reverse) {
  int dx = 0, dy = 0;
  bool met = false;
  for (const Widget* w = target; w; w = w->parent_) {
    if (w == source) {
      met = true;
      break;
    }
    dx += w->rect_.left;
    dy += w->rect_.top;
  }
  if (!met && source && allow_reverse) {
    // The target is an ancestor of the source: add the source's offsets.
    POINT result = point;
    for (const Widget* w = source; w && w != target; w = w->parent_) {
      result.x += w->rect_.left;
      result.y += w->rect_.top;
    }
    return result;
  }
  POINT result{point.x - dx, point.y - dy};
  if (!source) {
    POINT origin{};
    if (HostOrigin(target, &origin)) {
      result.x -= origin.x;
      result.y -= origin.y;
    }
  }
  return result;
}

// ---- properties ---------------------------------------------------------------

bool Widget::AddProperty(const std::string& key, const std::string& value) {
  return properties_.emplace(key, value).second;
}

const std::string& Widget::GetProperty(const std::string& key) const {
  auto it = properties_.find(key);
  return it == properties_.end() ? kEmptyText : it->second;
}

}  // namespace QrLib
