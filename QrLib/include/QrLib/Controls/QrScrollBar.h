// A stand-alone vertical scroll bar drawn from skin images that drives the
// standard vertical scrolling of another window (the controlled window).
// Two skin sets: "ScrollBar." and, with SKIN_INDEX "1", "ScrollBar_1.";
// the geometry always comes from the first. A horizontal bar has no look.
#pragma once

#include "platform/mfc/afxwin.h"

namespace QrLib {

struct SkinImage;

class QrScrollBar : public CWnd {
 public:
  static constexpr UINT_PTR kRepeatTimer = 4096;
  static constexpr int kArrow = 17;  // arrow height in the thumb arithmetic

  // One skin set; each arrow and thumb piece in normal, hover and pressed looks.
  struct ImageSet {
    enum Look { kNormal, kHover, kDown };
    SkinImage* upArrow[3] = {};
    SkinImage* downArrow[3] = {};
    SkinImage* thumbTop[3] = {};
    SkinImage* thumbMiddle[3] = {};
    SkinImage* thumbBottom[3] = {};
    SkinImage* trackTop = nullptr;
    SkinImage* trackMiddle = nullptr;
    SkinImage* trackBottom = nullptr;
  };

  // Orientation 0 is vertical; any other value horizontal.
  BOOL Create(DWORD style, const RECT& rect, CWnd* controlled, CWnd* parent, int orientation, UINT id);
  // Recomputes the thumb from the controlled window; repaints when asked.
  void Refresh(BOOL repaint);
  // Recomputes the arrow and track rectangles.
  void Layout();
  void LineUp();
  void LineDown();
  void PageUp();
  void PageDown();

  const CRect& ThumbRect() const { return m_thumb; }
  const CRect& UpArrowRect() const { return m_up; }
  const CRect& DownArrowRect() const { return m_down; }
  const CRect& TrackRect() const { return m_track; }
  float Ratio() const { return m_ratio; }

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnTimer(UINT_PTR id) override;

 private:
  bool Vertical() const { return m_orientation == 0; }
  void Send(UINT code, BOOL erase);

  HWND m_controlled = 0;
  int m_orientation = 0;
  ImageSet m_normal;
  ImageSet m_alternate;
  CRect m_up, m_down, m_track, m_thumb;
  float m_ratio = 0.0f;
  CPoint m_drag;
  bool m_upHeld = false;
  bool m_downHeld = false;
  bool m_pageUp = false;
  bool m_pageDown = false;
  bool m_dragging = false;
};

}  // namespace QrLib
