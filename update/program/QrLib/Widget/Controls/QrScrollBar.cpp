/*
 * Paints a scroll bar from skin images and turns mouse input into scroll messages for the parent,
 * while range, page and position stay in the window's own record, read through Info. GetGeometry
 * turns that record into pixel rectangles, and both HitTest and Draw rely on it, so clicks match
 * what is painted. OnWndMsg routes the input: Press starts a drag or a repeat, Move continues the
 * drag, and CancelMode ends both. During a drag the thumb comes from drag_rect_ instead of the
 * record, so a position set by the parent does not pull it from under the mouse.
 */
#include "update/qrlib/Controls/QrScrollBar.h"

#include "update/qrlib/Controls/QrBorder.h"
#include "update/qrlib/Widget/Widget.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace update::qrlib {

// ---- BufferedDC -------------------------------------------------------------------

BufferedDC::BufferedDC(HDC target, const RECT& client)
    : target_(target), client_(client), memory_(target, client.right - client.left, client.bottom - client.top) {}

void BufferedDC::CopyBack() {
  // Without a memory bitmap dc() has handed out the target itself, so the drawing is already in
  // place.
  if (!active()) return;
  RECT box{};
  const int kind = ::GetClipBox(target_, &box);
  if (kind == NULLREGION || kind == ERROR) return;
  // A clip of several rectangles falls back to the whole client area; the target's own clip still
  // limits what the copy changes.
  if (kind != SIMPLEREGION) box = client_;
  ::BitBlt(target_, box.left, box.top, box.right - box.left, box.bottom - box.top, memory_.dc(), box.left, box.top,
           SRCCOPY);
}

// ---- images -------------------------------------------------------------------------

void QrScrollBar::LoadImages() {
  // The index matches images_: 0 horizontal, 1 vertical. For v = 1 and d = 2 the first arrow's key
  // is "scrollbar.vert.arrowup2".
  for (int v = 0; v < 2; ++v) {
    const std::string base = std::string("scrollbar.") + (v ? "vert." : "horz.");
    const char* first = v ? "arrowup" : "arrowleft";
    const char* second = v ? "arrowdown" : "arrowright";
    Images& set = images_[v];
    set.back[0] = FindKitImage(base + "back0");
    set.back[1] = FindKitImage(base + "back1");
    for (int d = 0; d < 3; ++d) {
      const std::string digit = std::to_string(d);
      set.item[d] = FindKitImage(base + "item" + digit);
      set.thumb[d] = FindKitImage(base + "thumb" + digit);
      set.first[d] = FindKitImage(base + first + digit);
      set.second[d] = FindKitImage(base + second + digit);
    }
  }
}

// ---- geometry -----------------------------------------------------------------------

bool QrScrollBar::IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }

SCROLLINFO QrScrollBar::Info() const {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  // Calling the default procedure directly bypasses OnWndMsg, so the result is the plain record
  // without the tracking position that the SBM_GETSCROLLINFO case puts in during a drag.
  const_cast<QrScrollBar*>(this)->CWnd::DefWindowProc(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

bool QrScrollBar::IsInactive(const SCROLLINFO& info) const {
  // The value 3 is both arrow bits together; with a single bit set the bar stays active and just
  // that arrow is drawn disabled.
  return !IsWindowEnabled() || (arrows_disabled_ & 3) == 3 || info.nMin >= info.nMax || info.nPage == 0;
}

QrScrollBar::Geometry QrScrollBar::GetGeometry() const {
  Geometry g;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  g.vertical = IsVertical();
  g.length = g.vertical ? client.bottom : client.right;
  const int width = g.vertical ? client.right : client.bottom;
  // Half the length is the limit, so on a short bar the arrows meet but do not overlap: a length
  // of 20 with a system size of 17 gives two arrows of 10.
  g.arrow = std::min(::GetSystemMetrics(g.vertical ? SM_CYVSCROLL : SM_CXHSCROLL), g.length / 2);
  auto span = [&](int from, int to) {
    return g.vertical ? RECT{0, from, width, to} : RECT{from, 0, to, width};
  };
  g.first = span(0, g.arrow);
  g.second = span(g.length - g.arrow, g.length);
  if (!IsWindowEnabled() || (arrows_disabled_ & 3) == 3) return g;
  const int track = g.length - 2 * g.arrow;
  if (track <= 4) return g;
  const SCROLLINFO info = Info();
  // The thumb takes the page's share of the track, at least 8 pixels. A bar of 200 with arrows of
  // 17 has a track of 166; range 0 to 99 and page 10 give a thumb of 17.
  int size = info.nPage == 0 ? g.arrow
                             : ::MulDiv(track, static_cast<int>(info.nPage), info.nMax - info.nMin + 1);
  size = std::max(size, 8);
  if (track < size) return g;
  if (dragging_) {
    g.has_thumb = true;
    g.thumb = drag_rect_;
    return g;
  }
  // The highest reachable position is a page short of the end: 99 - 10 + 1 = 90. With 166 - 17 =
  // 149 free pixels, position 45 puts the thumb 75 pixels into the track, as MulDiv rounds to the
  // nearest value.
  const int last = info.nMax - static_cast<int>(info.nPage) + 1;
  const int offset = info.nMin < last ? ::MulDiv(track - size, info.nPos - info.nMin, last - info.nMin) : 0;
  g.has_thumb = true;
  g.thumb = span(g.arrow + offset, g.arrow + offset + size);
  return g;
}

int QrScrollBar::HitTest(POINT screen) const {
  // The point arrives in screen coordinates, so mouse handlers that hold client coordinates must
  // convert before the call.
  POINT p = screen;
  ::ScreenToClient(m_hWnd, &p);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  if (!::PtInRect(&client, p)) return kNoPart;
  const Geometry g = GetGeometry();
  if (::PtInRect(&g.first, p)) return kFirstArrow;
  if (::PtInRect(&g.second, p)) return kSecondArrow;
  if (!g.has_thumb) return kNoThumb;
  const int along = g.vertical ? p.y : p.x;
  const int start = g.vertical ? g.thumb.top : g.thumb.left;
  const int end = g.vertical ? g.thumb.bottom : g.thumb.right;
  // A dragged thumb keeps its stored rectangle, which may no longer fit between the arrows if the
  // bar changes size meanwhile.
  if (start < g.arrow || end > g.length - g.arrow) return kNoThumb;
  // The end is exclusive, so each pixel belongs to one part: for a thumb from 40 to 57, pixel 56
  // hits the thumb and 57 the track after it.
  if (along >= start && along < end) return kThumb;
  return along < start ? kTrackBefore : kTrackAfter;
}

// ---- drawing ------------------------------------------------------------------------

void QrScrollBar::DrawArrow(SkinDC& dc, const RECT& rect, bool horizontal, bool hot, bool pressed, bool first,
                            bool disabled) {
  const Images& set = images_[horizontal ? 0 : 1];
  // The track background goes down first because the arrow is drawn over it; a disabled arrow
  // leaves just the background.
  dc.DrawImageInRect(set.back[0], &rect, 255);
  if (disabled) return;
  const int state = pressed ? 2 : hot ? 1 : 0;
  dc.DrawImageInRect(first ? set.first[state] : set.second[state], &rect, 255);
}

void QrScrollBar::DrawTrack(SkinDC& dc, const RECT& rect, bool horizontal, bool, bool pressed, bool, bool) {
  const Images& set = images_[horizontal ? 0 : 1];
  dc.DrawImageInRect(set.back[pressed ? 1 : 0], &rect, 255);
}

void QrScrollBar::DrawThumb(SkinDC& dc, const RECT& rect, bool horizontal, bool hot, bool pressed) {
  const Images& set = images_[horizontal ? 0 : 1];
  dc.DrawImageInRect(set.back[0], &rect, 255);
  const int state = pressed ? 2 : hot ? 1 : 0;
  // Margins of 3 pixels keep the thumb's ends unstretched at any length.
  DrawImageNine(dc, set.thumb[state], rect, 3, 3, 3, 3);
  const int length = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
  const SkinImage* grip = set.item[state];
  // The grip is left out on thumbs shorter than 16 pixels. Otherwise it is centred along the bar:
  // length 40 and grip width 8 leave 16 pixels before it.
  if (length >= 16 && grip) {
    if (horizontal) {
      dc.DrawImageAt(grip, rect.left + (length - grip->width) / 2, rect.top, 255);
    } else {
      dc.DrawImageAt(grip, rect.left, rect.top + (length - grip->height) / 2, 255);
    }
  }
}

void QrScrollBar::Draw(HDC target) {
  SkinDC dc(target, FALSE);
  const Geometry g = GetGeometry();
  const bool horizontal = !g.vertical;
  const SCROLLINFO info = Info();
  const bool inactive = IsInactive(info);
  DrawArrow(dc, g.first, horizontal, hot_ == kFirstArrow, pressed_ == kFirstArrow, true,
            inactive || (arrows_disabled_ & ESB_DISABLE_LTUP));
  DrawArrow(dc, g.second, horizontal, hot_ == kSecondArrow, pressed_ == kSecondArrow, false,
            inactive || (arrows_disabled_ & ESB_DISABLE_RTDN));
  auto span = [&](int from, int to) {
    return g.vertical ? RECT{g.first.left, from, g.first.right, to} : RECT{from, g.first.top, to, g.first.bottom};
  };
  if (inactive || !g.has_thumb) {
    DrawTrack(dc, span(g.arrow, g.length - g.arrow), horizontal, false, false, true, inactive);
    return;
  }
  // A pressed thumb keeps its pressed look even when the mouse has slid off it during a drag.
  DrawThumb(dc, g.thumb, horizontal, hot_ == kThumb || pressed_ == kThumb, pressed_ == kThumb);
  const int start = g.vertical ? g.thumb.top : g.thumb.left;
  const int end = g.vertical ? g.thumb.bottom : g.thumb.right;
  if (start > g.arrow) {
    DrawTrack(dc, span(g.arrow, start), horizontal, hot_ == kTrackBefore, pressed_ == kTrackBefore, true, false);
  }
  if (end < g.length - g.arrow) {
    DrawTrack(dc, span(end, g.length - g.arrow), horizontal, hot_ == kTrackAfter, pressed_ == kTrackAfter, false,
              false);
  }
}

// UpdateWindow paints before returning, so a new state is visible before a following notification
// runs the parent's handler.
void QrScrollBar::RedrawNow() {
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  ::UpdateWindow(m_hWnd);
}

// ---- mouse --------------------------------------------------------------------------

void QrScrollBar::Notify(UINT code, int pos) {
  // The position has just the upper 16 bits of wParam, so 70000 would arrive as 4464. During a
  // drag the parent can get the full value through SBM_GETSCROLLINFO with SIF_TRACKPOS.
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  ::SendMessageA(parent, IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), static_cast<LPARAM>(m_hWnd));
}

void QrScrollBar::SendRepeatScroll() {
  // The timer keeps running while the mouse is off the pressed part; scrolling pauses there and
  // resumes when the mouse returns.
  if (pressed_ != hot_) return;
  switch (pressed_) {
    case kFirstArrow: Notify(SB_LINEUP); break;
    case kSecondArrow: Notify(SB_LINEDOWN); break;
    case kTrackBefore: Notify(SB_PAGEUP); break;
    case kTrackAfter: Notify(SB_PAGEDOWN); break;
    default: break;
  }
}

void QrScrollBar::Press(POINT client) {
  // Capture brings the moves and the release here even outside the bar. The former owner is
  // remembered for CancelMode to restore.
  previous_capture_ = ::SetCapture(m_hWnd);
  pressed_once_ = true;
  POINT screen = client;
  ::ClientToScreen(m_hWnd, &screen);
  pressed_ = HitTest(screen);
  hot_ = pressed_;  // the part under the press is the hot one
  RedrawNow();
  if (pressed_ == kNoPart || pressed_ == kNoThumb) return;
  if (pressed_ == kThumb) {
    // The thumb must be read before dragging_ is set, because from then on GetGeometry returns
    // drag_rect_ itself.
    const Geometry g = GetGeometry();
    drag_point_ = client;
    drag_start_ = drag_rect_ = g.thumb;
    dragging_ = true;
    tracking_pos_ = Info().nPos;
    Notify(SB_THUMBTRACK, tracking_pos_);
    RedrawNow();
    return;
  }
  // The first step goes out at once; the repeat begins after the delay timer has fired and started
  // the faster one.
  SendRepeatScroll();
  SetTimer(kDelayTimer, 500);
  delay_running_ = true;
}

void QrScrollBar::Move(WPARAM keys, POINT client) {
  // Without a button down there is no capture to report the mouse leaving, so a timer polls for
  // it. mouse_tracked_ keeps further moves from restarting that timer.
  if (!(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && !mouse_tracked_) {
    mouse_tracked_ = true;
    SetTimer(kLeaveTimer, 100);
  }
  POINT screen = client;
  ::ClientToScreen(m_hWnd, &screen);
  const int hot = HitTest(screen);
  bool redraw = hot != hot_;
  hot_ = hot;
  if (dragging_) {
    const Geometry g = GetGeometry();
    RECT client_rect{};
    ::GetClientRect(m_hWnd, &client_rect);
    const int across = g.vertical ? client.x : client.y;
    const int width = g.vertical ? client_rect.right : client_rect.bottom;
    // This is how far the mouse is beside the bar: for a width of 17, x = -20 gives 20, x = 17
    // gives 1 and x = 5 gives 0.
    const int distance = across < 0 ? -across : across >= width ? across - width + 1 : 0;
    // From 150 pixels sideways on, the thumb returns to where the drag began; coming closer again
    // resumes the drag, since each move is measured from the starting point.
    RECT rect = drag_start_;
    if (distance < 150) {
      const int size = g.vertical ? drag_start_.bottom - drag_start_.top : drag_start_.right - drag_start_.left;
      const int start0 = g.vertical ? drag_start_.top : drag_start_.left;
      const int moved = g.vertical ? client.y - drag_point_.y : client.x - drag_point_.x;
      // The inner max keeps the upper bound from falling below the lower one, which std::clamp
      // requires.
      const int start = std::clamp(start0 + moved, g.arrow, std::max(g.arrow, g.length - g.arrow - size));
      if (g.vertical) {
        rect.top = start, rect.bottom = start + size;
      } else {
        rect.left = start, rect.right = start + size;
      }
    }
    if (!::EqualRect(&rect, &drag_rect_)) {
      drag_rect_ = rect;
      const SCROLLINFO info = Info();
      const int size = g.vertical ? rect.bottom - rect.top : rect.right - rect.left;
      const int span = g.length - 2 * g.arrow - size;
      const int last = info.nMax - static_cast<int>(info.nPage) + 1;
      const int offset = (g.vertical ? rect.top : rect.left) - g.arrow;
      int pos = info.nMin;
      // This reverses the calculation in GetGeometry: offset 75 of 149 free pixels in a range of 0
      // to 90 gives 45.3, rounded to 45. The double keeps the product from overflowing an int on
      // large ranges.
      if (span > 0) pos = info.nMin + static_cast<int>(std::floor(double(last - info.nMin) * offset / span + 0.5));
      pos = std::clamp(pos, info.nMin, std::max(info.nMin, last));
      // Several pixels can map to one position, so the parent hears of real changes only. The
      // record is not written here: unless the parent sets the position, the thumb goes back when
      // the drag ends.
      if (pos != tracking_pos_) {
        tracking_pos_ = pos;
        Notify(SB_THUMBTRACK, pos);
      }
      redraw = true;
    }
  }
  if (redraw) RedrawNow();
}

void QrScrollBar::CancelMode() {
  KillTimer(kDelayTimer);
  KillTimer(kRepeatTimer);
  delay_running_ = repeat_running_ = false;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // The drag must be over before the HitTest below, so that the thumb is again computed from the
  // record.
  dragging_ = false;
  drag_point_ = POINT{};
  if (previous_capture_) ::SetCapture(previous_capture_);
  previous_capture_ = 0;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  const int hot = HitTest(cursor);
  if (pressed_ != kNoPart || hot != hot_) {
    pressed_ = kNoPart;
    hot_ = hot;
    RedrawNow();
  }
}

// ---- state messages -----------------------------------------------------------------

LRESULT QrScrollBar::SetState(UINT message, WPARAM wparam, LPARAM lparam) {
  // The old record is compared with the one stored after the call, not with the requested values,
  // since the default procedure may adjust them.
  const SCROLLINFO before = Info();
  LRESULT result = 0;
  bool visible = false;
  switch (message) {
    case SBM_SETPOS:
      // The redraw flag is passed on as 0, here and for SBM_SETSCROLLINFO, so that the default
      // procedure does not paint its own look over the skin.
      result = CWnd::DefWindowProc(SBM_SETPOS, wparam, 0);
      visible = lparam != 0 && Info().nPos != before.nPos;
      break;
    case SBM_SETRANGE:
      result = CWnd::DefWindowProc(SBM_SETRANGE, wparam, lparam);
      break;
    case SBM_SETRANGEREDRAW: {
      // The message without redraw is sent instead, and the repaint is left to this class.
      result = CWnd::DefWindowProc(SBM_SETRANGE, wparam, lparam);
      const SCROLLINFO after = Info();
      visible = after.nMin != before.nMin || after.nMax != before.nMax;
      break;
    }
    case SBM_SETSCROLLINFO: {
      if (!lparam) return 0;
      const UINT mask = reinterpret_cast<const SCROLLINFO*>(lparam)->fMask;
      result = CWnd::DefWindowProc(SBM_SETSCROLLINFO, 0, lparam);
      const SCROLLINFO after = Info();
      visible = wparam != 0 &&
                (((mask & SIF_PAGE) && after.nPage != before.nPage) || ((mask & SIF_POS) && after.nPos != before.nPos) ||
                 ((mask & SIF_RANGE) && (after.nMin != before.nMin || after.nMax != before.nMax)) ||
                 ((mask & SIF_TRACKPOS) && after.nTrackPos != before.nTrackPos));
      break;
    }
    default:
      break;
  }
  // During a drag the painted thumb comes from drag_rect_, so a changed record needs no repaint
  // yet.
  if (visible && !dragging_) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  return result;
}

BOOL QrScrollBar::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // The signed macros matter under capture, where coordinates left of or above the bar are
  // negative.
  const POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  *result = 0;
  switch (message) {
    case WM_CREATE:
      *result = Default();
      LoadImages();
      return TRUE;
    case WM_ERASEBKGND:
      *result = 1;
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC paint_dc = ::BeginPaint(m_hWnd, &ps);
      if (paint_dc) {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        BufferedDC buffer(paint_dc, client);
        Draw(buffer.dc());
        buffer.CopyBack();
      }
      ::EndPaint(m_hWnd, &ps);
      return TRUE;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(point);
      return TRUE;
    case WM_MOUSEMOVE:
      Move(wparam, point);
      return TRUE;
    case WM_LBUTTONUP:
      // Timers, capture and drag are cleared before SB_ENDSCROLL, so the parent's handler finds
      // the bar at rest.
      CancelMode();
      if (pressed_once_) Notify(SB_ENDSCROLL);
      pressed_once_ = false;
      return TRUE;
    case WM_CANCELMODE:
      CancelMode();
      return TRUE;
    case WM_RBUTTONUP:
      return TRUE;
    case WM_TIMER:
      // The delay timer serves once and then hands over to the 50 ms repeat.
      if (wparam == kDelayTimer) {
        KillTimer(kDelayTimer);
        delay_running_ = false;
        SetTimer(kRepeatTimer, 50);
        repeat_running_ = true;
        return TRUE;
      }
      if (wparam == kRepeatTimer) {
        SendRepeatScroll();
        return TRUE;
      }
      if (wparam == kLeaveTimer) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        POINT local = cursor;
        ::ScreenToClient(m_hWnd, &local);
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        // The second test catches another window covering the bar while the cursor is still inside
        // its rectangle.
        if (!::PtInRect(&client, local) || ::WindowFromPoint(cursor) != m_hWnd) {
          KillTimer(kLeaveTimer);
          ::PostMessageA(m_hWnd, WM_MOUSELEAVE, 0, 0);
        }
        return TRUE;
      }
      return FALSE;
    case WM_MOUSELEAVE:
      mouse_tracked_ = false;
      hot_ = kNoPart;
      RedrawNow();
      return TRUE;
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO:
      *result = SetState(message, wparam, lparam);
      return TRUE;
    case SBM_ENABLE_ARROWS: {
      *result = Default();
      const UINT flags = static_cast<UINT>(wparam) & 3;
      // The bits are stored only if the default handling succeeded, which keeps arrows_disabled_
      // in step with the control.
      if (*result && flags != arrows_disabled_) {
        arrows_disabled_ = flags;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
      }
      return TRUE;
    }
    case SBM_GETSCROLLINFO: {
      *result = Default();
      auto* info = reinterpret_cast<SCROLLINFO*>(lparam);
      // The default handling fills the structure first; then the tracking position replaces its
      // value, without the 16-bit limit of the scroll message.
      if (dragging_ && info && (info->fMask & SIF_TRACKPOS)) info->nTrackPos = tracking_pos_;
      return TRUE;
    }
    default:
      return CScrollBar::OnWndMsg(message, wparam, lparam, result);
  }
}

void QrScrollBar::PostNcDestroy() {
  // With the flag set the object must come from new, and nothing may use it after this call.
  if (delete_on_destroy_) delete this;
}

}  // namespace update::qrlib
