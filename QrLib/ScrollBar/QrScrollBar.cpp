// The skinned stand-alone scroll bar.
#include "QrLib/Controls/QrScrollBar.h"

#include "QrLib/Painter/SkinDC.h"
#include "QrLib/Utility/KitWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace QrLib {
namespace {

// Rounds a non-negative value to the nearest pixel or position: 2.4 gives 2 and 2.5 gives 3.
int Whole(float value) { return static_cast<int>(value + 0.5f); }

// Image names are the list name plus a part and a look, so "ScrollBar" leads to
// "ScrollBar.ArrowUpHover" and "ScrollBar.ThumbDownT". The order of kLooks decides which index
// holds which look, so the index constants of ImageSet have to follow it.
void LoadSet(const std::string& list, QrScrollBar::ImageSet& set) {
  auto& images = SkinImageManager::Instance();
  static const char* const kLooks[] = {"Normal", "Hover", "Down"};
  for (int look = 0; look < 3; ++look) {
    std::string l = kLooks[look];
    set.upArrow[look] = images.GetImage(list + ".ArrowUp" + l);
    set.downArrow[look] = images.GetImage(list + ".ArrowDown" + l);
    set.thumbTop[look] = images.GetImage(list + ".Thumb" + l + "T");
    set.thumbMiddle[look] = images.GetImage(list + ".Thumb" + l + "C");
    set.thumbBottom[look] = images.GetImage(list + ".Thumb" + l + "B");
  }
  set.trackTop = images.GetImage(list + ".SpanT");
  set.trackMiddle = images.GetImage(list + ".SpanC");
  set.trackBottom = images.GetImage(list + ".SpanB");
}

// Asked again at each paint. Only the exact text "1" picks the alternate set; an unset variable or
// any other text means the normal one.
bool AlternateSkin() {
  const char* index = std::getenv("SKIN_INDEX");
  return index && std::strcmp(index, "1") == 0;
}

// Top, middle and bottom pieces in a rectangle: the end pieces at the
// heights of the geometry set, the middle between them (over the whole
// rectangle where an end piece is missing).
void DrawColumn(SkinDC& dc, const CRect& r, SkinImage* top, SkinImage* middle, SkinImage* bottom,
                const SkinImage* geometry_top, const SkinImage* geometry_bottom) {
  // For a column from 16 to 200 with end pieces 5 high, the top piece covers 16 to 21, the bottom
  // piece 195 to 200 and the middle 21 to 195.
  int middle_top = r.top, middle_bottom = r.bottom;
  if (geometry_top) {
    CRect piece(r.left, r.top, r.right, r.top + geometry_top->height);
    dc.DrawImageInRect(top, &piece, 255);
    middle_top = piece.bottom;
  }
  if (geometry_bottom) {
    CRect piece(r.left, r.bottom - geometry_bottom->height, r.right, r.bottom);
    dc.DrawImageInRect(bottom, &piece, 255);
    middle_bottom = piece.top;
  }
  CRect mid(r.left, middle_top, r.right, middle_bottom);
  // When the two end pieces fill or overfill the column, the middle rectangle is empty or inverted
  // and nothing is drawn for it.
  if (!mid.IsRectEmpty()) dc.DrawImageInRect(middle, &mid, 255);
}

}  // namespace

// The images are loaded before the window exists because Layout, which OnSize runs, takes the
// arrow heights from them. A null controlled window is accepted: Refresh then returns at once.
BOOL QrScrollBar::Create(DWORD style, const RECT& rect, CWnd* controlled, CWnd* parent, int orientation, UINT id) {
  m_controlled = controlled ? controlled->m_hWnd : 0;
  m_orientation = orientation;
  if (Vertical()) {
    LoadSet("ScrollBar", m_normal);
    LoadSet("ScrollBar_1", m_alternate);
  }
  if (!RegisterKitClass("QrScrollBar", CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, 0, 0, AfxGetInstanceHandle())) return FALSE;
  if (!CreateKitWindow(this, 0, "QrScrollBar", "QrScrollBar", style, rect.left, rect.top, rect.right - rect.left,
                       rect.bottom - rect.top, parent ? parent->m_hWnd : 0, static_cast<HMENU>(id))) {
    return FALSE;
  }
  return TRUE;
}

void QrScrollBar::Layout() {
  if (!Vertical()) return;
  CRect client;
  GetClientRect(&client);
  const SkinImage* up = m_normal.upArrow[ImageSet::kNormal];
  const SkinImage* down = m_normal.downArrow[ImageSet::kNormal];
  // A missing arrow image leaves an empty rectangle, which no click can hit, and the track then
  // reaches that end of the client area.
  m_up = up ? CRect(0, 0, client.right, up->height) : CRect();
  m_down = down ? CRect(0, client.bottom - down->height, client.right, client.bottom) : CRect();
  m_track = CRect(0, m_up.bottom, client.right, down ? m_down.top : client.bottom);
}

// Recomputes the thumb from the scroll information of the controlled window, which owns the
// position. With FALSE the rectangle changes but no repaint is requested.
void QrScrollBar::Refresh(BOOL repaint) {
  if (!m_controlled) return;
  if (Vertical()) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    CRect client;
    GetClientRect(&client);
    if (!::GetScrollInfo(m_controlled, SB_VERT, &info)) {
      m_thumb = CRect();
    } else {
      int track = std::max(client.Height() - 2 * kArrow, 1);
      int units = std::max(info.nMax - info.nMin + 1, 1);
      // Pixels per scroll unit, kept for OnMouseMove to convert back. A track of 200 pixels and a
      // range of 0 to 399 give 0.5, so position 100 puts the thumb 50 pixels below the arrow and a
      // page of 80 makes it 40 pixels high. The lower limits of 1 above keep the division valid
      // and the ratio positive.
      m_ratio = static_cast<float>(track) / static_cast<float>(units);
      m_thumb.left = 0;
      m_thumb.right = client.right;
      m_thumb.top = Whole(static_cast<float>(info.nPos) * m_ratio) + kArrow;
      m_thumb.bottom = m_thumb.top + Whole(static_cast<float>(info.nPage) * m_ratio);
      if (m_thumb.bottom >= client.bottom - kArrow || m_thumb.bottom == kArrow) m_thumb.bottom = client.bottom - kArrow;
      if (m_thumb.top <= kArrow) m_thumb.top = kArrow;
      // There is a thumb only when the range exceeds the page: 0 to 99 with a page of 98 has one,
      // with a page of 99 it has none. OnPaint skips the empty rectangle.
      if (!(info.nMax - info.nMin > static_cast<int>(info.nPage) && info.nPage != 0)) m_thumb = CRect();
    }
  }
  if (repaint) Invalidate(FALSE);
}

void QrScrollBar::Send(UINT code, BOOL erase) {
  ::SendMessageA(m_controlled, WM_VSCROLL, code, 0);
  ::InvalidateRect(m_controlled, nullptr, erase);
}

// In this and the next three methods Send comes first. It returns only after the controlled window
// has handled the message, so Refresh reads the new position, and a window that did not scroll
// leaves the thumb in place.
void QrScrollBar::LineUp() {
  Send(SB_LINEUP, TRUE);
  Refresh(TRUE);
}
void QrScrollBar::LineDown() {
  Send(SB_LINEDOWN, TRUE);
  Refresh(TRUE);
}
void QrScrollBar::PageUp() {
  Send(SB_PAGEUP, TRUE);
  Refresh(TRUE);
}
void QrScrollBar::PageDown() {
  Send(SB_PAGEDOWN, TRUE);
  Refresh(TRUE);
}

// Layout places the arrows and the track, while Refresh rescales the thumb, whose ratio depends on
// the client height. A new size needs both.
void QrScrollBar::OnSize(UINT, int, int) {
  Layout();
  Refresh(TRUE);
}

void QrScrollBar::OnPaint() {
  CPaintDC paint(this);
  SkinDC dc(&paint, TRUE);
  const ImageSet& set = AlternateSkin() ? m_alternate : m_normal;
  dc.DrawImageInRect(set.upArrow[ImageSet::kNormal], &m_up, 255);
  dc.DrawImageInRect(set.downArrow[ImageSet::kNormal], &m_down, 255);
  if (!Vertical()) return;
  // The piece heights come from the normal set even when the alternate one is drawn, as do the
  // arrow rectangles from Layout, so both skins share one geometry.
  DrawColumn(dc, m_track, set.trackTop, set.trackMiddle, set.trackBottom, m_normal.trackTop, m_normal.trackBottom);
  if (!m_thumb.IsRectEmpty()) {
    DrawColumn(dc, m_thumb, set.thumbTop[ImageSet::kNormal], set.thumbMiddle[ImageSet::kNormal],
               set.thumbBottom[ImageSet::kNormal], m_normal.thumbTop[ImageSet::kNormal],
               m_normal.thumbBottom[ImageSet::kNormal]);
  }
}

void QrScrollBar::OnLButtonDown(UINT, CPoint point) {
  // The capture brings the button release here even when the pointer has left the bar; OnLButtonUp
  // needs it to stop the timer and end a drag.
  SetCapture();
  if (Vertical()) {
    if (m_up.PtInRect(point)) {
      SetTimer(kRepeatTimer, 50);
      m_upHeld = true;
      // The first line scrolls at once, and the timer repeats it every 50 milliseconds while the
      // button is held.
      LineUp();
    } else if (m_down.PtInRect(point)) {
      SetTimer(kRepeatTimer, 50);
      m_downHeld = true;
      LineDown();
    } else if (m_thumb.PtInRect(point)) {
      m_drag = point;
      m_dragging = true;
    } else if (point.y >= m_thumb.top + kArrow) {
      m_pageDown = true;
      PageDown();
    } else {
      m_pageUp = true;
      PageUp();
    }
    Refresh(FALSE);
  }
  Default();
}

void QrScrollBar::OnTimer(UINT_PTR id) {
  if (id != kRepeatTimer) {
    Default();
    return;
  }
  if (m_downHeld) LineDown();
  if (m_upHeld) LineUp();
}

void QrScrollBar::OnMouseMove(UINT, CPoint point) {
  if (!m_dragging || !Vertical()) {
    Default();
    return;
  }
  CRect client;
  GetClientRect(&client);
  int dy = point.y - m_drag.y;
  m_drag = point;
  if (dy < 1) {
    // Limits an upward move so that the thumb stops at the arrow: with its top 10 pixels below the
    // arrow, a move of -25 becomes -10. The other branch does the same at the lower end.
    dy = std::max(dy, kArrow - static_cast<int>(m_thumb.top));
  } else {
    dy = std::min(dy, static_cast<int>(client.bottom - m_thumb.bottom) - kArrow);
  }
  // A move that leaves the thumb where it is scrolls nothing (no rounding drift).
  if (dy == 0) return;
  m_thumb.OffsetRect(0, dy);
  if (m_controlled && m_ratio > 0.0f) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_controlled, SB_VERT, &info);
    // The inverse of the sum in Refresh: at a ratio of 0.5, a thumb 50 pixels below the arrow
    // means position 100.
    int pos = Whole(static_cast<float>(m_thumb.top - kArrow) / m_ratio);
    pos = std::min(pos, info.nMax);
    pos = std::max(pos, info.nMin);
    ::SendMessageA(m_controlled, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos & 0xFFFF), 0);
    ::InvalidateRect(m_controlled, nullptr, FALSE);
  }
  // Paints immediately, so the thumb keeps up with the pointer during the drag.
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void QrScrollBar::OnLButtonUp(UINT, CPoint) {
  ReleaseCapture();
  m_dragging = false;
  if (m_upHeld || m_downHeld) {
    KillTimer(kRepeatTimer);
    m_upHeld = m_downHeld = false;
  }
  m_pageUp = m_pageDown = false;
  // Replaces the dragged rectangle with one computed from the position the controlled window
  // really took.
  Refresh(TRUE);
}

}  // namespace QrLib
