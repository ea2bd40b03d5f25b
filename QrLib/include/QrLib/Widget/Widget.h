// A windowless widget: a rectangle in its parent's coordinates inside a tree
// drawn into one host window. Widgets never paint directly: they report
// dirty rectangles up the tree, and the root asks the host to repaint.
// A widget does not own its children; whoever creates a widget destroys it.
// A widget that is destroyed leaves its parent's list and the root's
// routing state, and its children are left without a parent.
#pragma once

#include "QrLib/Painter/CallSite.h"
#include "QrLib/Widget/WidgetEvent.h"
#include "engine/signal/signal.h"
#include "platform/wintypes.h"

#include <map>
#include <string>
#include <vector>

namespace QrLib {

class HostWnd;
class SkinDC;
struct SkinImage;
class Widget;

// Told first whenever a widget lays itself out.
class WidgetLayoutListener {
 public:
  virtual ~WidgetLayoutListener() = default;
  virtual void OnLayout(Widget* widget) = 0;
};

class Widget : public engine::SlotReceiver {
 public:
  Widget() = default;
  explicit Widget(std::string name) : name_(std::move(name)) {}
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  ~Widget() override;

  // --- virtual operations ---
  // Invalidates the widget and accepts the press (1).
  virtual BOOL OnButtonDown(const WidgetEvent& event);
  virtual BOOL OnDragMove(const WidgetEvent& event);
  virtual void OnButtonUp(const WidgetEvent& event, int reserved);
  virtual void OnMouseMove(const WidgetEvent& event);
  virtual void OnMouseEnter(const WidgetEvent& event);
  virtual void OnMouseLeave(const WidgetEvent& event);
  virtual BOOL OnKeyDown(const WidgetEvent& event);
  virtual BOOL OnKeyUp(const WidgetEvent& event);
  virtual BOOL OnMouseWheel(const WidgetEvent& event);
  // Lays the widget out.
  virtual void OnSize(const RECT& old_rect, const RECT& new_rect);
  // Tells the layout listener (and then invalidates), then lays out the
  // children in list order.
  virtual void Layout();
  virtual void InvalidateArea(int x, int y, int width, int height);
  virtual void Invalidate();
  // A visible widget with a parent passes the rectangle, moved into the
  // parent's coordinates, to the parent.
  virtual void InvalidateRect(const RECT& rect, BOOL defer_flush);
  // The red outline when the outline flag is set.
  virtual void Draw(SkinDC& dc);
  // Draws the widget and its children in the widget's own coordinates,
  // clipped to its rectangle; nothing when hidden or outside the clip.
  virtual void Paint(SkinDC& dc);
  virtual void PaintChildren(SkinDC& dc);
  virtual HostWnd* GetHostWnd();
  // The cursor over a point (kind 4: a hover move); null keeps the cursor.
  virtual HCURSOR GetCursorAt(int kind, int x, int y);
  // Called by AddChild once the widget has joined a parent; nothing here.
  virtual void OnAttach() {}
  // The skin changed: reload images; nothing here.
  virtual void OnRefresh() {}
  // The skin image of a key: the skin image manager's (null when unknown,
  // reported as a missing look asked by the caller).
  virtual SkinImage* FindImage(const std::string& key, CallSite asked_by) const;

  // --- geometry ---
  // Invalidates the old place, stores, calls OnSize, invalidates the new
  // place; nothing for an unchanged rectangle.
  void SetRect(const RECT& rect);
  void SetBounds(int x, int y, int width, int height);
  void SetSize(const SIZE& size);  // keeps left and top
  const RECT& GetRect() const { return rect_; }
  RECT GetClientRect() const { return {0, 0, Width(), Height()}; }
  int Width() const { return rect_.right - rect_.left; }
  int Height() const { return rect_.bottom - rect_.top; }

  // --- flags ---
  // A visible widget invalidates itself before hiding, a hidden one after
  // showing; nothing when unchanged.
  void SetVisible(BOOL visible);
  BOOL IsVisible() const { return visible_; }
  void SetEnabled(BOOL enabled) { enabled_ = enabled ? 1 : 0; }
  BOOL IsEnabled() const { return enabled_; }
  void SetOutline(BOOL outline) { outline_ = outline ? 1 : 0; }
  BOOL HasOutline() const { return outline_; }

  // --- tree ---
  // False for a null child (or the widget itself); true and no change for a
  // child already in the list. Appends, sets the parent, invalidates it.
  bool AddChild(Widget* child);
  Widget* GetParent() const { return parent_; }
  const std::vector<Widget*>& GetChildren() const { return children_; }
  // The deepest visible widget containing a point in this widget's
  // coordinates (children from last to first), or this widget.
  Widget* HitTest(const POINT& point);
  // For a visible widget the nearest hidden ancestor; null when the widget
  // itself is hidden or no ancestor is.
  Widget* GetHidingAncestor() const;

  // --- coordinates ---
  // A point of this widget in screen coordinates; unchanged without a host.
  POINT GetScreenPosition(const POINT& point) const;
  // A point of `source` (null: the screen) in `target`'s coordinates; with
  // `allow_reverse`, also from a descendant to its ancestor.
  static POINT ConvertPoint(const Widget* source, const Widget* target, const POINT& point, BOOL allow_reverse);

  // --- names and properties ---
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // False and no change when the key exists: a property is never replaced.
  bool AddProperty(const std::string& key, const std::string& value);
  // The value, or an empty text.
  const std::string& GetProperty(const std::string& key) const;
  const std::map<std::string, std::string>& GetProperties() const { return properties_; }

  void SetLayoutListener(WidgetLayoutListener* listener) { layout_listener_ = listener; }
  WidgetLayoutListener* GetLayoutListener() const { return layout_listener_; }

 protected:
 private:
  friend class RootWidget;
  void RemoveChild(Widget* child);

  std::string name_;
  RECT rect_{0, 0, 0, 0};
  BOOL outline_ = 0;
  BOOL visible_ = 1;
  BOOL enabled_ = 1;
  std::vector<Widget*> children_;
  std::map<std::string, std::string> properties_;
  WidgetLayoutListener* layout_listener_ = nullptr;
  Widget* parent_ = nullptr;
};

}  // namespace QrLib
