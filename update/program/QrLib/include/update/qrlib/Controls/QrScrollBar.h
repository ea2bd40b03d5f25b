// A scroll-bar control drawn from skin images ("scrollbar.<horz|vert>.*"
// of the build's image source). The window library's scroll-bar control
// keeps range, page, position and arrow state (SBM_* messages); this class
// paints it, tracks the mouse (repeating arrows and track, dragging the
// thumb) and sends WM_VSCROLL / WM_HSCROLL to the parent.
#pragma once

#include "QrLib/Painter/SkinDC.h"
#include "platform/gdi/owned.h"
#include "platform/mfc/afxwin.h"

namespace update::qrlib {

using QrLib::SkinDC;
using QrLib::SkinImage;

// An off-screen copy of a client rectangle that is drawn into and then
// copied to the target: nothing when the target's clip is empty, the clip
// box when it is one rectangle, else the whole client area.
class BufferedDC {
 public:
  BufferedDC(HDC target, const RECT& client);
  BufferedDC(const BufferedDC&) = delete;
  BufferedDC& operator=(const BufferedDC&) = delete;
  HDC dc() const { return active() ? memory_.dc() : target_; }
  bool active() const { return static_cast<bool>(memory_); }
  void CopyBack();

 private:
  HDC target_;
  RECT client_;
  platform::gdi::MemoryBitmapDC memory_;
};

class QrScrollBar : public CScrollBar {
 public:
  enum Part { kNoPart = 0, kFirstArrow = 1, kSecondArrow = 2, kThumb = 3, kTrackBefore = 4, kTrackAfter = 5, kNoThumb = 6 };
  static constexpr UINT_PTR kDelayTimer = 1213;   // 500 ms before repeating
  static constexpr UINT_PTR kRepeatTimer = 1214;  // then every 50 ms
  static constexpr UINT_PTR kLeaveTimer = 2;      // 100 ms while the mouse is tracked

  // With `delete_on_destroy` the object deletes itself at WM_NCDESTROY.
  explicit QrScrollBar(bool delete_on_destroy = false) : delete_on_destroy_(delete_on_destroy) {}

  // Geometry in client coordinates.
  struct Geometry {
    bool vertical = true;
    int length = 0;  // along the bar
    int arrow = 0;
    RECT first{}, second{};
    bool has_thumb = false;
    RECT thumb{};
  };
  Geometry GetGeometry() const;

  virtual int HitTest(POINT screen) const;
  virtual void Draw(HDC dc);
  virtual void DrawThumb(SkinDC& dc, const RECT& rect, bool horizontal, bool hot, bool pressed);
  virtual void DrawArrow(SkinDC& dc, const RECT& rect, bool horizontal, bool hot, bool pressed, bool first, bool disabled);
  virtual void DrawTrack(SkinDC& dc, const RECT& rect, bool horizontal, bool hot, bool pressed, bool first, bool disabled);
  virtual void SendRepeatScroll();

  // Looks every image up again (after a skin change).
  void LoadImages();
  int GetHotPart() const { return hot_; }
  int GetPressedPart() const { return pressed_; }
  bool IsDragging() const { return dragging_; }
  int GetTrackingPos() const { return tracking_pos_; }

  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  void PostNcDestroy() override;

 private:
  struct Images {
    const SkinImage* back[2]{};
    const SkinImage* item[3]{};
    const SkinImage* thumb[3]{};
    const SkinImage* first[3]{};
    const SkinImage* second[3]{};
  };
  bool IsVertical() const;
  SCROLLINFO Info() const;  // the control's own record
  bool IsInactive(const SCROLLINFO& info) const;
  void Notify(UINT code, int pos = 0);
  void RedrawNow();
  void Press(POINT client);
  void Move(WPARAM keys, POINT client);
  void CancelMode();
  LRESULT SetState(UINT message, WPARAM wparam, LPARAM lparam);

  Images images_[2];  // 0 horizontal, 1 vertical
  int hot_ = kNoPart;
  int pressed_ = kNoPart;
  bool mouse_tracked_ = false;
  UINT arrows_disabled_ = 0;
  HWND previous_capture_ = 0;
  bool pressed_once_ = false;
  bool delay_running_ = false;
  bool repeat_running_ = false;
  bool dragging_ = false;
  POINT drag_point_{};
  RECT drag_start_{};
  RECT drag_rect_{};
  int tracking_pos_ = 0;
  bool delete_on_destroy_ = false;
};

}  // namespace update::qrlib
