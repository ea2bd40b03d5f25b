// The base of the kit's delayed tooltips: a popup that shows near the mouse
// (or at a given anchor) after the mouse rested on an item of its owner for
// a delay, and hides when the mouse leaves the owner. Derived classes supply
// the content through the virtual operations; the base draws only the
// background, so a plain QrCoolTip never shows.
#pragma once

#include "QrLib/Painter/SkinFrame.h"
#include "platform/mfc/afxwin.h"

namespace QrLib {

class QrCoolTip : public CWnd {
 public:
  static constexpr UINT_PTR kTimer = 1;
  static constexpr UINT kTick = 100;

  QrCoolTip();
  ~QrCoolTip() override;

  // A WS_POPUP tip owned by the parent; while *enable is 0 the tip never
  // activates. 1 on success.
  virtual BOOL Create(CWnd* parent, BYTE* enable);
  // Starts the delay for the item (null does nothing).
  virtual void Activate(void* item, HWND companion);
  // The same with the anchor at the point.
  virtual void ShowAt(POINT point, void* item, HWND companion);
  virtual void Hide();
  // Shows the tip now when allowed.
  virtual void Popup();
  // Called before every popup with the content size 0 x 0; non-zero lets the
  // tip show.
  virtual BOOL Prepare();
  // Sets the content size (given a DC with the bold font selected).
  virtual void CalcSize(CDC* dc);
  virtual void OnShow();
  virtual void OnHide();
  // Draws the content; the DC's origin is the content's corner.
  virtual void DrawContent(CDC* dc);

  // Content size 0 x 0, then CalcSize with the bold font in a client DC.
  void RecalcSize();

  void* Item() const { return item_; }
  bool IsVisible() const { return visible_; }
  bool TimerRunning() const { return timer_running_; }
  POINT Anchor() const { return anchor_; }
  DWORD Deadline() const { return deadline_; }

  // Timing, placement and look; derived classes set these to their needs.
  int content_width = 0;
  int content_height = 0;
  int x_offset = 0;
  int y_offset = 24;
  BYTE alpha = 255;
  BOOL auto_hide = TRUE;
  BOOL follow_cursor = TRUE;
  DWORD delay = 300;
  CFont normal_font;
  CFont bold_font;
  CFont underline_font;
  CFont small_font;
  SkinFrame* background_frame = nullptr;
  COLORREF background_colour = RGB(255, 255, 255);
  COLORREF text_colour;
  COLORREF grey_colour;
  COLORREF dark_colour = RGB(64, 64, 64);

 protected:
  int OnCreate(LPCREATESTRUCTA cs) override;
  void OnDestroy() override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
  void OnKillFocus(CWnd* next) override;

 private:
  bool CursorOverOwner(POINT cursor) const;
  static bool MainWindowInFront();
  void StartTimer();

  BYTE* enable_ = nullptr;
  void* item_ = nullptr;
  HWND companion_ = 0;
  HWND owner_ = 0;
  bool timer_running_ = false;
  bool visible_ = false;
  POINT anchor_{0, 0};
  DWORD deadline_ = 0;
};

}  // namespace QrLib
