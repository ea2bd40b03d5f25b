// The root of a host window's widget tree: routes the host's mouse and key
// events down the tree (hit testing, capture, hover, double clicks) and
// gathers invalidations into one dirty rectangle, repainted through one
// posted WM_USER+8888 per burst.
#pragma once

#include "QrLib/Widget/Widget.h"
#include "platform/user/winuser.h"

namespace QrLib {

// Posted to the host to flush the gathered invalidations.
inline constexpr UINT kWidgetFlushMessage = WM_USER + 8888;  // 0x26B8

class RootWidget : public Widget {
 public:
  explicit RootWidget(HostWnd* host);
  ~RootWidget() override;

  // --- routing ---
  BOOL OnButtonDown(const WidgetEvent& event) override;
  BOOL OnDragMove(const WidgetEvent& event) override;
  void OnButtonUp(const WidgetEvent& event, int reserved) override;
  void OnMouseMove(const WidgetEvent& event) override;
  // --- invalidation and painting ---
  void InvalidateArea(int x, int y, int width, int height) override;  // the whole root
  void InvalidateRect(const RECT& rect, BOOL defer_flush) override;
  // Fills the dirty rectangle with white, paints the children, clears the
  // dirty rectangle and the defer and dirty flags.
  void Paint(SkinDC& dc) override;
  HostWnd* GetHostWnd() override { return host_; }

  // The host's RedrawRect of the dirty rectangle, when something is dirty.
  virtual void FlushInvalidation();
  // The mouse left the host window: the hover widget gets its leave.
  virtual void OnHostMouseLeave();
  // The focus widget's OnMouseWheel; 0 without a focus widget.
  virtual BOOL OnHostMouseWheel(const WidgetEvent& event);

  // The focus widget's OnKeyDown (kind 7) or OnKeyUp.
  void DispatchKey(const WidgetEvent& event);
  // WM_PAINT of the host: the tree drawn double-buffered into the damage.
  void PaintWindow(HWND window);
  const RECT& GetDirtyRect() const { return dirty_rect_; }
  void ClearDirty();

  // --- routing state ---
  Widget* GetCaptureTarget() const { return capture_target_; }
  Widget* GetHoverWidget() const { return hover_widget_; }
  Widget* GetLastPressed() const { return last_pressed_; }
  Widget* GetFocusWidget() const { return focus_widget_; }
  // The toolkit never sets it; subclasses and owners do.
  void SetFocusWidget(Widget* widget) { focus_widget_ = widget; }
  bool IsFlushPosted() const { return posted_; }
  void ClearFlushPosted() { posted_ = false; }
  bool IsDeferred() const { return defer_; }
  bool IsDirty() const { return dirty_; }

 private:
  friend class Widget;
  // A widget (and what lies below it) leaving the tree is forgotten as
  // capture target, hover, last pressed and focus widget.
  void Forget(Widget* widget);
  // The event with its point moved into the widget's coordinates.
  WidgetEvent ToWidget(const WidgetEvent& event, const Widget* widget) const;
  void LeaveHover();
  void RestoreCursor();

  Widget* capture_target_ = nullptr;
  Widget* hover_widget_ = nullptr;
  Widget* last_pressed_ = nullptr;
  Widget* focus_widget_ = nullptr;
  HostWnd* host_ = nullptr;
  HCURSOR saved_cursor_ = 0;
  bool has_saved_cursor_ = false;
  uint32_t last_flags_ = 0;
  int32_t last_x_ = 0;
  int32_t last_y_ = 0;
  RECT dirty_rect_{0, 0, 0, 0};
  bool defer_ = false;
  bool posted_ = false;
  bool dirty_ = false;
};

}  // namespace QrLib
