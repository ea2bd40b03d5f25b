// The real window of a widget tree ("QrUI HostWnd"): it owns one RootWidget,
// turns its window messages into WidgetEvent records for the root, holds
// the mouse capture while a press is accepted, tracks the mouse leaving and
// repaints the gathered damage.
#pragma once

#include "QrLib/Widget/RootWidget.h"
#include "engine/signal/signal.h"
#include "platform/mfc/afxwin.h"

namespace QrLib {

inline constexpr const char* kHostWndClassName = "QrUI HostWnd";

class HostWnd : public CWnd, public engine::SlotReceiver {
 public:
  HostWnd() = default;
  ~HostWnd() override;

  // Registers the class (once) and creates the window with control id 0;
  // false when either fails. The root is made during WM_CREATE.
  virtual BOOL CreateHostWindow(const RECT& rect, LPCSTR window_name, DWORD ex_style, DWORD style, HWND parent);
  // CreateHostWindow with the class name as the window name.
  virtual BOOL Create(const RECT& rect, DWORD style, HWND parent);
  // Repaints a client rectangle now; the child windows it covers are
  // repainted too (those of other processes only invalidated).
  virtual void RedrawRect(const RECT& rect);
  // Subclasses add their widgets to GetRoot() here; 1.
  virtual BOOL OnCreateWidgets();
  // 0 keeps the capture after a release.
  virtual BOOL CanReleaseCapture();

  RootWidget* GetRoot() const { return root_; }
  bool IsTracking() const { return tracking_; }
  bool IsPressed() const { return pressed_; }
  bool IsCaptured() const { return captured_; }
  DWORD GetTrackedEvents() const { return tracked_events_; }
  HCURSOR GetHostCursor() const { return cursor_; }

  // --- window messages ---
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  void OnMouseLeave() override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT key, UINT repeat, UINT flags) override;

 protected:
  // Press, release and move of the mouse, in client coordinates, with the
  // key state of the message (the button's MK flag added for presses and
  // releases) and the extra flags of a double click.
  void HandlePress(UINT key_state, POINT point, uint32_t extra_flags);
  void HandleRelease(UINT key_state, POINT point);
  void HandleMove(UINT key_state, POINT point);
  void HandleKey(int32_t kind, UINT key, UINT repeat, UINT flags);
  void HandleFlush();
  // TrackMouseEvent for the flags, cancelling other ones first; nothing when
  // the same flags are tracked already.
  void TrackMouse(DWORD flags);

 private:
  RootWidget* root_ = nullptr;
  bool tracking_ = false;
  bool pressed_ = false;
  bool captured_ = false;
  POINT last_point_{0, 0};
  DWORD tracked_events_ = 0;
  HCURSOR cursor_ = 0;
};

}  // namespace QrLib
