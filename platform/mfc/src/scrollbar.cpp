// Window scroll bars (WS_HSCROLL / WS_VSCROLL), the scroll functions with
// their override table, and the "ScrollBar" control.
#include "internal.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace platform::mfc::detail {
namespace {

// Stores, draws and mouse-tracks scroll bars, both those in a window's frame and those that are
// controls of their own. Frame bars keep their values in g_bars under g_lock, while a control
// keeps them in its own state; both apply changes with UpdateInfo, take pixel positions from
// ComputeBar, paint with DrawBar and run presses through TrackBar. The public functions at the end
// pick an installed override or the built-in function from kSystem for each call. During a thumb
// drag the record holds a separate track position, which painting shows in place of the real one.
constexpr int kBar = 16;           // bar thickness and arrow length
constexpr int kMinThumb = 8;
// Timer id used on the owner window during a press. The loop takes these ticks itself, so the
// owner's WM_TIMER handler does not see them while it runs.
constexpr UINT_PTR kRepeatTimer = 0xFFF0;
// Milliseconds before the first repeat of a held arrow or track, then between repeats.
constexpr UINT kFirstDelay = 400, kRepeatDelay = 50;

// A bar nobody has configured has range 0 to 100 and page 0. info.nTrackPos matters just while
// tracking is set.
struct BarRecord {
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  UINT disabled = 0;
  bool tracking = false;
};
// Indexed by SB_HORZ and SB_VERT. known marks bars whose values were set through SysSetScrollInfo;
// enabling or dragging a bar can also create the record but leaves known false.
struct WindowBars {
  BarRecord bar[2];
  bool known[2] = {false, false};
};

// Held just around access to the records. It is released before style changes and redraws, because
// those send messages that can run window code.
std::recursive_mutex g_lock;
std::map<HWND, WindowBars> g_bars;

// Records are not dropped when a window is destroyed, so once 512 have gathered the dead ones are
// swept out. It must run under g_lock and before a reference into the map is taken.
void Purge() {
  if (g_bars.size() < 512) return;
  for (auto it = g_bars.begin(); it != g_bars.end();) it = IsWindow(it->first) ? std::next(it) : g_bars.erase(it);
}

DWORD BarStyle(int bar) { return bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : 0; }

// Makes the window recompute its client area, which is needed when a bar appears or disappears.
// RedrawFrame merely repaints and is enough when the layout stays the same.
void FrameChanged(HWND hwnd) {
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void RedrawFrame(HWND hwnd) { RedrawWindow(hwnd, nullptr, 0, RDW_FRAME | RDW_INVALIDATE); }

// Applies a caller's values to one record the way the standard bars do;
// true when the record changed.
bool UpdateInfo(SCROLLINFO& rec, const SCROLLINFO& in) {
  bool changed = false;
  UINT mask = in.fMask;
  if (mask & SIF_RANGE) {
    // A maximum below the minimum collapses the range to the single value nMin.
    int max_pos = std::max(in.nMax, in.nMin);
    if (max_pos != rec.nMax || in.nMin != rec.nMin) {
      rec.nMin = in.nMin;
      rec.nMax = max_pos;
      changed = true;
      // Widens the local mask so the stored page and position are checked against the new range.
      // in.fMask still tells which values the caller really supplied.
      mask |= SIF_PAGE | SIF_POS;
    }
  }
  if (mask & SIF_PAGE) {
    UINT page = (in.fMask & SIF_PAGE) ? in.nPage : rec.nPage;
    // Both ends count, so 0 to 100 has 101 positions and the page can be at most 101.
    UINT span = static_cast<UINT>(rec.nMax - rec.nMin) + 1;
    page = std::min(page, span);
    if (page != rec.nPage) {
      rec.nPage = page;
      changed = true;
    }
    mask |= SIF_POS;
  }
  if (mask & SIF_POS) {
    int pos = (in.fMask & SIF_POS) ? in.nPos : rec.nPos;
    // The last position is where the page's end meets nMax. Pages 0 and 1 both allow nMax itself.
    int highest = rec.nPage ? rec.nMax - static_cast<int>(rec.nPage - 1) : rec.nMax;
    pos = std::clamp(pos, rec.nMin, std::max(rec.nMin, highest));
    if (pos != rec.nPos) {
      rec.nPos = pos;
      changed = true;
    }
  }
  if ((in.fMask & SIF_TRACKPOS) && in.nTrackPos != rec.nTrackPos) {
    rec.nTrackPos = in.nTrackPos;
    changed = true;
  }
  return changed;
}

// A bar is needed while the page does not cover the whole range: for 0 to 100, page 100 still
// needs one and page 101 does not.
bool NeedsBar(const SCROLLINFO& rec) {
  return rec.nMin != rec.nMax && rec.nPage <= static_cast<UINT>(rec.nMax - rec.nMin);
}

int SysSetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  // The size 4 bytes shorter is the older structure without nTrackPos.
  if (!info || (info->cbSize != sizeof(SCROLLINFO) && info->cbSize != sizeof(SCROLLINFO) - 4)) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
  if (bar != SB_HORZ && bar != SB_VERT) return 0;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  int pos;
  bool had, need;
  {
    std::lock_guard lock(g_lock);
    Purge();
    WindowBars& wb = g_bars[hwnd];
    wb.known[bar] = true;
    SCROLLINFO& rec = wb.bar[bar].info;
    UpdateInfo(rec, *info);
    pos = rec.nPos;
    need = NeedsBar(rec);
    // With SIF_DISABLENOSCROLL a bar that is not needed stays visible and is grayed instead of
    // removed.
    if (info->fMask & SIF_DISABLENOSCROLL) wb.bar[bar].disabled = need ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH;
  }
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  had = (style & BarStyle(bar)) != 0;
  bool show = need || (info->fMask & SIF_DISABLENOSCROLL);
  // Only a range or page update may show or hide the bar; setting just the position leaves
  // visibility alone. A visibility change is applied even when redraw is false.
  if ((info->fMask & (SIF_RANGE | SIF_PAGE)) && show != had) {
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(show ? (style | BarStyle(bar)) : (style & ~BarStyle(bar))));
    FrameChanged(hwnd);
  } else if (redraw && had) {
    RedrawFrame(hwnd);
  }
  // This is the position after clamping, which may differ from the one requested.
  return pos;
}

BOOL SysGetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  if (!info || (info->cbSize != sizeof(SCROLLINFO) && info->cbSize != sizeof(SCROLLINFO) - 4)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
  if (bar != SB_HORZ && bar != SB_VERT) return FALSE;
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::lock_guard lock(g_lock);
  auto it = g_bars.find(hwnd);
  bool known = it != g_bars.end() && it->second.known[bar];
  // A window that has the style bit but no stored values still counts as having a bar and reports
  // the defaults. With neither, the call fails.
  if (!known && !(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & BarStyle(bar))) {
    SetLastError(ERROR_NO_SCROLLBARS);
    return FALSE;
  }
  BarRecord rec = known ? it->second.bar[bar] : BarRecord{};
  if (info->fMask & SIF_RANGE) {
    info->nMin = rec.info.nMin;
    info->nMax = rec.info.nMax;
  }
  if (info->fMask & SIF_PAGE) info->nPage = rec.info.nPage;
  if (info->fMask & SIF_POS) info->nPos = rec.info.nPos;
  // Outside a drag the track position is simply the current position.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = rec.tracking ? rec.info.nTrackPos : rec.info.nPos;
  return (info->fMask & SIF_ALL) ? TRUE : FALSE;
}

int SysSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  // The old value has to be read before the update because it is the result. A frame bar that does
  // not exist ends the call here, while for a control the update is sent regardless.
  if (!SysGetScrollInfo(hwnd, bar, &old) && bar != SB_CTL) return 0;
  SCROLLINFO in{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SysSetScrollInfo(hwnd, bar, &in, redraw);
  return old.nPos;
}

int SysGetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return SysGetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SysSetScrollRange(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw) {
  if (bar == SB_CTL) {
    SendMessageA(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(min_pos), max_pos);
    return TRUE;
  }
  SCROLLINFO in{sizeof(SCROLLINFO), SIF_RANGE, min_pos, max_pos, 0, 0, 0};
  // Goes through the general setter, so the new range also re-clamps page and position and may
  // show or hide the bar.
  SysSetScrollInfo(hwnd, bar, &in, redraw);
  return IsWindow(hwnd);
}

BOOL SysGetScrollRange(HWND hwnd, int bar, int* min_pos, int* max_pos) {
  if (!min_pos || !max_pos) return FALSE;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  if (!SysGetScrollInfo(hwnd, bar, &info)) {
    *min_pos = *max_pos = 0;
    return FALSE;
  }
  *min_pos = info.nMin;
  *max_pos = info.nMax;
  return TRUE;
}

// Changes just the style bits and leaves the stored range, page and position alone. A later range
// or page update can therefore show or hide the bar again.
BOOL SysShowScrollBar(HWND hwnd, int bar, BOOL show) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (bar == SB_CTL) {
    ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  DWORD bits = BarStyle(bar);
  if (!bits) return FALSE;
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  DWORD next = show ? (style | bits) : (style & ~bits);
  if (next != style) {
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(next));
    FrameChanged(hwnd);
  }
  return TRUE;
}

BOOL SysEnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  if (bar == static_cast<UINT>(SB_CTL)) return static_cast<BOOL>(SendMessageA(hwnd, SBM_ENABLE_ARROWS, arrows, 0));
  if (!IsWindow(hwnd)) return FALSE;
  bool changed = false;
  {
    std::lock_guard lock(g_lock);
    WindowBars& wb = g_bars[hwnd];
    for (int b : {SB_HORZ, SB_VERT}) {
      // SB_BOTH updates both records, any other value just the matching one. The two low bits of
      // arrows stand for the two arrows, so 3 disables the whole bar.
      if (bar != static_cast<UINT>(b) && bar != static_cast<UINT>(SB_BOTH)) continue;
      if (wb.bar[b].disabled != (arrows & 3)) changed = true;
      wb.bar[b].disabled = arrows & 3;
    }
  }
  if (changed) RedrawFrame(hwnd);
  return changed ? TRUE : FALSE;
}

// Filled by position, so the order must follow the members of ScrollBarFunctions.
const ScrollBarFunctions kSystem = {SysSetScrollInfo, SysGetScrollInfo, SysSetScrollPos, SysGetScrollPos,
                                    SysSetScrollRange, SysGetScrollRange, SysShowScrollBar, SysEnableScrollBar};
// Null means no overrides. The release store and acquire load make sure that a thread seeing the
// pointer also sees the finished table.
std::atomic<const ScrollBarFunctions*> g_overrides{nullptr};

const ScrollBarFunctions* Overrides() { return g_overrides.load(std::memory_order_acquire); }

// ---- Geometry and painting -------------------------------------------------

void DrawArrow(HDC dc, const RECT& r, bool vertical, bool second, bool disabled, bool pressed) {
  DrawRaisedBox(dc, r, pressed);
  COLORREF colour = disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
  int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
  // Four lines of 1, 3, 5 and 7 pixels form the triangle. With cy = 8 the first vertical arrow
  // uses rows 6 to 9 from its tip down, while the second starts its tip at row 9 and widens
  // upwards.
  for (int i = 0; i < 4; ++i) {
    RECT line;
    if (vertical) {
      int y = second ? cy + 1 - i : cy - 2 + i;
      line = {cx - i, y, cx + i + 1, y + 1};
    } else {
      int x = second ? cx + 1 - i : cx - 2 + i;
      line = {x, cy - i, x + 1, cy + i + 1};
    }
    FillSolid(dc, line, colour);
  }
}

struct BarRects {
  RECT vert{}, horz{}, corner{};
  bool has_vert = false, has_horz = false;
};

// Window coordinates of the bars of a window with scroll styles.
BarRects WindowBarRects(HWND hwnd) {
  BarRects out;
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // Moves the client rectangle into coordinates relative to the window's corner, which is what a
  // window DC uses. A window at 100 whose client area starts at 104 gives a left edge of 4.
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  DWORD ex = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
  if (style & WS_VSCROLL) {
    out.has_vert = true;
    // The bars lie just outside the client area, in the space the frame layout has left for them.
    out.vert = (ex & WS_EX_LEFTSCROLLBAR) ? RECT{client.left - kBar, client.top, client.left, client.bottom}
                                          : RECT{client.right, client.top, client.right + kBar, client.bottom};
  }
  if (style & WS_HSCROLL) {
    out.has_horz = true;
    out.horz = {client.left, client.bottom, client.right, client.bottom + kBar};
  }
  if (out.has_vert && out.has_horz) out.corner = {out.vert.left, out.horz.top, out.vert.right, out.horz.bottom};
  return out;
}

// Returns a copy to paint or measure from. While dragging, the track position replaces nPos, so
// the thumb follows the mouse even if the owner does not update its position.
SCROLLINFO RecordOf(HWND hwnd, int bar, UINT* disabled) {
  std::lock_guard lock(g_lock);
  auto it = g_bars.find(hwnd);
  BarRecord rec = it != g_bars.end() ? it->second.bar[bar] : BarRecord{};
  if (disabled) *disabled = rec.disabled;
  SCROLLINFO info = rec.info;
  if (rec.tracking) info.nPos = rec.info.nTrackPos;
  return info;
}

void SetTracking(HWND hwnd, int bar, bool tracking, int track_pos) {
  std::lock_guard lock(g_lock);
  BarRecord& rec = g_bars[hwnd].bar[bar];
  rec.tracking = tracking;
  rec.info.nTrackPos = track_pos;
}

void PaintWindowBars(HWND hwnd) {
  BarRects rects = WindowBarRects(hwnd);
  if (!rects.has_vert && !rects.has_horz) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  UINT disabled = 0;
  if (rects.has_vert) {
    SCROLLINFO info = RecordOf(hwnd, SB_VERT, &disabled);
    DrawBar(dc, rects.vert, true, info, disabled);
  }
  if (rects.has_horz) {
    SCROLLINFO info = RecordOf(hwnd, SB_HORZ, &disabled);
    DrawBar(dc, rects.horz, false, info, disabled);
  }
  if (rects.has_vert && rects.has_horz) FillSolid(dc, rects.corner, GetSysColor(COLOR_BTNFACE));
  ReleaseDC(hwnd, dc);
}

enum Part { kNone, kFirstArrow, kSecondArrow, kThumb, kTrackBefore, kTrackAfter };

// Ranges include their start and exclude their end. An inactive bar has no thumb or track to hit,
// but its arrows still respond.
Part HitPart(const BarGeometry& g, int p, int length) {
  if (p < 0 || p >= length) return kNone;
  if (p < g.start) return kFirstArrow;
  if (p >= g.end) return kSecondArrow;
  if (!g.active) return kNone;
  if (p < g.thumb_start) return kTrackBefore;
  if (p < g.thumb_end) return kThumb;
  return kTrackAfter;
}

}  // namespace

void DrawBar(HDC dc, const RECT& r, bool vertical, const SCROLLINFO& info, UINT disabled) {
  int length = vertical ? r.bottom - r.top : r.right - r.left;
  // Capped at half the length so that both arrows fit into a very short bar. TrackBar computes the
  // same value, and the two must agree or clicks would miss what is drawn.
  int arrow = std::min(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), length / 2);
  BarGeometry g = ComputeBar(length, arrow, info);
  auto along = [&](int a, int b) {
    return vertical ? RECT{r.left, r.top + a, r.right, r.top + b} : RECT{r.left + a, r.top, r.left + b, r.bottom};
  };
  FillSolid(dc, along(g.start, g.end), RGB(0xE0, 0xE0, 0xE0));
  // A bar with nothing to scroll shows both arrows grayed, whatever its enable bits say.
  bool all_off = (disabled & 3) == 3 || !g.active;
  DrawArrow(dc, along(0, g.start), vertical, false, all_off || (disabled & ESB_DISABLE_LTUP), false);
  DrawArrow(dc, along(g.end, length), vertical, true, all_off || (disabled & ESB_DISABLE_RTDN), false);
  if (g.active && (disabled & 3) != 3) DrawRaisedBox(dc, along(g.thumb_start, g.thumb_end), false);
}

// Runs the mouse loop of a press on a bar. `rect` is the bar in screen
// coordinates; messages go to `target` with `lparam`.
void TrackBar(HWND owner, int bar, const RECT& rect, bool vertical, POINT press, HWND target, LPARAM lparam,
              SCROLLINFO (*read)(HWND, int), void (*track)(HWND, int, bool, int)) {
  UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  int arrow = std::min(vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL), length / 2);
  auto coord = [&](POINT p) { return vertical ? p.y - rect.top : p.x - rect.left; };
  // Values come and go through the two callbacks because frame bars and controls store them in
  // different places.
  SCROLLINFO info = read(owner, bar);
  BarGeometry g = ComputeBar(length, arrow, info);
  Part part = HitPart(g, coord(press), length);
  // Nothing has been captured or sent yet, so a press on dead space leaves without SB_ENDSCROLL.
  if (part == kNone) return;
  auto send = [&](int code, int pos) {
    SendMessageA(target, msg, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), lparam);
  };
  // The left and right codes have the same values as up and down, so one choice serves both
  // directions. For the thumb the value is not used.
  int code = part == kFirstArrow ? SB_LINEUP : part == kSecondArrow ? SB_LINEDOWN : part == kTrackBefore ? SB_PAGEUP : SB_PAGEDOWN;
  // Where in the thumb it was grabbed. Subtracting it later keeps the thumb from jumping to the
  // pointer.
  int drag_offset = coord(press) - g.thumb_start;
  int track_pos = info.nPos;
  SetCapture(owner);
  if (part == kThumb) {
    track(owner, bar, true, track_pos);
  } else {
    // The first step happens at once; the timer then waits longer than it does between later
    // repeats.
    send(code, 0);
    SetTimer(owner, kRepeatTimer, kFirstDelay, nullptr);
  }
  POINT mouse = press;
  for (;;) {
    MSG m;
    if (GetMessageA(&m, 0, 0, 0) <= 0) {
      // WM_QUIT is passed on to the outer message loop.
      if (m.message == WM_QUIT) PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_TIMER && m.hwnd == owner && m.wParam == kRepeatTimer) {
      // Setting the same timer id again replaces the long first delay with the short one.
      SetTimer(owner, kRepeatTimer, kRepeatDelay, nullptr);
      // The owner has usually moved the position since the last step, so the geometry is measured
      // again. For a held track this ends the paging once the thumb reaches the mouse, because the
      // part under it is no longer the one pressed.
      info = read(owner, bar);
      g = ComputeBar(length, arrow, info);
      Part now = HitPart(g, coord(mouse), length);
      if (now == part) send(code, 0);  // paused while the mouse is off the part
      continue;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      mouse = m.pt;
      if (part == kThumb) {
        info = read(owner, bar);
        g = ComputeBar(length, arrow, info);
        // Reverses the thumb placement of ComputeBar. With a 100 pixel track, range 0 to 199 and
        // page 20, the thumb is 10 pixels, room is 90 and span is 180, so an offset of 45 pixels
        // gives position 90.
        int room = (g.end - g.start) - (g.thumb_end - g.thumb_start);
        int at = std::clamp(coord(mouse) - drag_offset - g.start, 0, std::max(room, 0));
        int span = info.nMax - info.nMin + 1 - static_cast<int>(std::max<UINT>(info.nPage, 1));
        int pos = info.nMin + (room > 0 ? MulDiv(at, span, room) : 0);
        if (pos != track_pos) {
          track_pos = pos;
          // Stored before the message goes out, because the message holds just 16 bits of the
          // position. The receiver can fetch the full value with SIF_TRACKPOS.
          track(owner, bar, true, track_pos);
          send(SB_THUMBTRACK, track_pos);
        }
      }
      if (m.message == WM_LBUTTONUP) break;
      continue;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) break;
    // Other mouse and key input is swallowed for the length of the press.
    if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) || m.message == WM_KEYDOWN || m.message == WM_CHAR) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
    // A handler may have taken or released the capture, for example by opening a dialog. The press
    // then counts as finished.
    if (GetCapture() != owner) break;
  }
  KillTimer(owner, kRepeatTimer);
  if (GetCapture() == owner) ReleaseCapture();
  if (part == kThumb) {
    // Sent while tracking is still on, so the handler can read the full track position. Clearing
    // it afterwards makes the thumb show nPos again, and it jumps back if the owner did not accept
    // the new position.
    send(SB_THUMBPOSITION, track_pos);
    track(owner, bar, false, track_pos);
  }
  send(SB_ENDSCROLL, 0);
}

// Returns true when the message is fully handled and *result is set; on false the caller carries
// on with it and *result is untouched.
bool HandleWindowScrollBars(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  switch (msg) {
    case WM_NCPAINT:
      PaintWindowBars(hwnd);
      return false;  // the frame is still the default's
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: {
      if (wparam != HTVSCROLL && wparam != HTHSCROLL) return false;
      bool vertical = wparam == HTVSCROLL;
      BarRects rects = WindowBarRects(hwnd);
      RECT bar = vertical ? rects.vert : rects.horz;
      RECT window;
      GetWindowRect(hwnd, &window);
      // From window to screen coordinates, since TrackBar compares with screen positions. The
      // press in lparam of a non-client message is already in screen coordinates.
      OffsetRect(&bar, window.left, window.top);
      TrackBar(hwnd, vertical ? SB_VERT : SB_HORZ, bar, vertical, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)},
               hwnd, 0, [](HWND h, int b) { return RecordOf(h, b, nullptr); },
               [](HWND h, int b, bool on, int pos) {
                 SetTracking(h, b, on, pos);
                 // Repainting the frame leads back to PaintWindowBars, which reads the track
                 // position just stored.
                 RedrawFrame(h);
               });
      *result = 0;
      return true;
    }
    default:
      return false;
  }
}

// ---- The scroll-bar control ------------------------------------------------

namespace {

// Values of one control, allocated in WM_NCCREATE and freed in WM_NCDESTROY. g_bars and its lock
// play no part here.
struct ScrollControl : ControlState {
  SCROLLINFO info{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
  UINT disabled = 0;
  bool tracking = false;
  bool vertical = false;
};

// The control's counterpart to RecordOf; the unused parameter is there to fit TrackBar's read
// callback. Without state it returns an empty range, which ComputeBar treats as inactive.
SCROLLINFO ControlRecord(HWND hwnd, int) {
  auto* s = StateOf<ScrollControl>(hwnd);
  if (!s) return SCROLLINFO{};
  SCROLLINFO info = s->info;
  if (s->tracking) info.nPos = s->info.nTrackPos;
  return info;
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // Null for messages that arrive before WM_NCCREATE has attached the state, hence the checks in
  // the cases below.
  auto* s = StateOf<ScrollControl>(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      auto* st = new ScrollControl;
      st->vertical = (reinterpret_cast<CREATESTRUCTA*>(lparam)->style & SBS_VERT) != 0;
      AttachState(hwnd, st);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
    case WM_NCDESTROY:
      FreeState(hwnd);
      return DefWindowProcA(hwnd, msg, wparam, lparam);
    case SBM_SETPOS:
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
    case SBM_SETSCROLLINFO: {
      if (!s) return 0;
      int old = s->info.nPos;
      // All four messages are turned into one SCROLLINFO, so they share the clamping of
      // UpdateInfo. SBM_SETSCROLLINFO returns the new position and the others the old one.
      SCROLLINFO in{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, 0};
      BOOL redraw = TRUE;
      if (msg == SBM_SETPOS) {
        in.fMask = SIF_POS;
        in.nPos = static_cast<int>(wparam);
        redraw = static_cast<BOOL>(lparam);
      } else if (msg == SBM_SETSCROLLINFO) {
        if (!lparam) return 0;
        in = *reinterpret_cast<const SCROLLINFO*>(lparam);
        redraw = static_cast<BOOL>(wparam);
      } else {
        in.fMask = SIF_RANGE;
        in.nMin = static_cast<int>(wparam);
        in.nMax = static_cast<int>(lparam);
        redraw = msg == SBM_SETRANGEREDRAW;
      }
      UpdateInfo(s->info, in);
      if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
      if (msg == SBM_SETPOS) return old;
      if (msg == SBM_SETSCROLLINFO) return s->info.nPos;
      return old;
    }
    case SBM_GETPOS:
      return s ? s->info.nPos : 0;
    case SBM_GETRANGE:
      if (!s) return 0;
      if (wparam) *reinterpret_cast<int*>(wparam) = s->info.nMin;
      if (lparam) *reinterpret_cast<int*>(lparam) = s->info.nMax;
      return 0;
    case SBM_GETSCROLLINFO: {
      auto* out = reinterpret_cast<SCROLLINFO*>(lparam);
      if (!s || !out) return FALSE;
      if (out->fMask & SIF_RANGE) {
        out->nMin = s->info.nMin;
        out->nMax = s->info.nMax;
      }
      if (out->fMask & SIF_PAGE) out->nPage = s->info.nPage;
      if (out->fMask & SIF_POS) out->nPos = s->info.nPos;
      if (out->fMask & SIF_TRACKPOS) out->nTrackPos = s->tracking ? s->info.nTrackPos : s->info.nPos;
      return TRUE;
    }
    case SBM_ENABLE_ARROWS: {
      if (!s) return FALSE;
      bool changed = s->disabled != (wparam & 3);
      s->disabled = static_cast<UINT>(wparam & 3);
      if (changed) InvalidateRect(hwnd, nullptr, TRUE);
      return changed;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PaintScope paint(hwnd, msg == WM_PRINTCLIENT ? wparam : wparam);
      if (s) {
        // A disabled window grays the whole bar without touching the stored arrow bits, so they
        // apply again once it is enabled.
        UINT disabled = IsWindowEnabled(hwnd) ? s->disabled : ESB_DISABLE_BOTH;
        DrawBar(paint.dc(), paint.client(), s->vertical, ControlRecord(hwnd, SB_CTL), disabled);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    // A double click counts as another press, so quick clicking on an arrow loses no steps.
    case WM_LBUTTONDBLCLK: {
      if (!s || (s->disabled & 3) == 3) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      POINT origin{0, 0};
      ClientToScreen(hwnd, &origin);
      // Rectangle and press both become screen coordinates, as TrackBar expects. The scroll
      // messages go to the parent with the control's handle in lParam, which tells it which bar
      // moved.
      OffsetRect(&r, origin.x, origin.y);
      POINT press{GET_X_LPARAM(lparam) + origin.x, GET_Y_LPARAM(lparam) + origin.y};
      TrackBar(hwnd, SB_CTL, r, s->vertical, press, GetParent(hwnd), static_cast<LPARAM>(hwnd), ControlRecord,
               [](HWND h, int, bool on, int pos) {
                 // Looked up again on each call, because a parent's handler may destroy the
                 // control while the loop is running.
                 if (auto* st = StateOf<ScrollControl>(h)) {
                   st->tracking = on;
                   st->info.nTrackPos = pos;
                 }
                 InvalidateRect(h, nullptr, FALSE);
               });
      return 0;
    }
    case WM_CANCELMODE:
      // When TrackBar dispatched this message, its capture test afterwards sees the loss and ends
      // the press.
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    default:
      return DefWindowProcA(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

void RegisterScrollBarClass() {
  RegisterControlClass("ScrollBar", ClassEntry<ScrollBarProc>, CS_DBLCLKS, IDC_ARROW, COLOR_BTNFACE);
}

}  // namespace platform::mfc::detail

namespace platform::mfc {

// Turns scroll values into pixel offsets along the bar. For length 132, arrow 16, range 0 to 199,
// page 20 and position 90, the track is 16 to 116, the thumb MulDiv(20, 100, 200) = 10 long and
// its offset MulDiv(90, 90, 180) = 45, so it covers 61 to 71.
BarGeometry ComputeBar(int length, int arrow, const SCROLLINFO& info) {
  BarGeometry g;
  arrow = std::min(arrow, length / 2);
  g.start = arrow;
  g.end = length - arrow;
  int track = g.end - g.start;
  int range = info.nMax - info.nMin + 1;
  // Inactive when the range is empty, the arrows leave no track or the page covers everything. The
  // thumb fields are then not computed.
  g.active = info.nMax > info.nMin && track > 0 && (info.nPage == 0 || info.nPage < static_cast<UINT>(range));
  if (!g.active) return g;
  // Without a page there is nothing to be proportional to, so the thumb is as long as the bar is
  // thick. Otherwise it has a minimum length that keeps it easy to grab, cut to the track in the
  // next step.
  int thumb = info.nPage ? std::max(MulDiv(static_cast<int>(info.nPage), track, range), detail::kMinThumb) : detail::kBar;
  thumb = std::min(thumb, track);
  int span = range - static_cast<int>(std::max<UINT>(info.nPage, 1));
  int offset = span > 0 ? MulDiv(info.nPos - info.nMin, track - thumb, span) : 0;
  // A position outside the range, such as an unclamped track position, still leaves the thumb
  // inside the track.
  offset = std::clamp(offset, 0, track - thumb);
  g.thumb_start = g.start + offset;
  g.thumb_end = g.thumb_start + thumb;
  return g;
}

void SetScrollBarOverrides(const ScrollBarFunctions* table) {
  // Every table installed stays valid for callers in flight: the copies are
  // kept for the life of the process (also while statics are destroyed).
  static std::mutex lock;
  static auto* kept = new std::deque<std::unique_ptr<const ScrollBarFunctions>>;
  const ScrollBarFunctions* copy = nullptr;
  if (table) {
    // The lock protects just the list of copies; readers use the atomic pointer without it. A null
    // table skips this and switches the overrides off.
    std::lock_guard<std::mutex> guard(lock);
    kept->push_back(std::make_unique<const ScrollBarFunctions>(*table));
    copy = kept->back().get();
  }
  detail::g_overrides.store(copy, std::memory_order_release);
}

// Lets an override call the built-in behaviour directly. Calling the public function instead would
// lead back into the override.
const ScrollBarFunctions& SystemScrollBarFunctions() { return detail::kSystem; }

}  // namespace platform::mfc

using platform::mfc::detail::Overrides;

// The table pointer is loaded once, so the test and the call use the same table even if another is
// installed meanwhile. A null entry falls back to the built-in function, so a table may override
// just some of the calls; the functions below work alike.
int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  auto* t = Overrides();
  return (t && t->set_scroll_info ? t->set_scroll_info : platform::mfc::detail::kSystem.set_scroll_info)(hwnd, bar, info, redraw);
}
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  auto* t = Overrides();
  return (t && t->get_scroll_info ? t->get_scroll_info : platform::mfc::detail::kSystem.get_scroll_info)(hwnd, bar, info);
}
// Overriding one entry does not affect the others: the built-in version of this call uses the
// built-in getter and setter directly, not the overridden ones.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  auto* t = Overrides();
  return (t && t->set_scroll_pos ? t->set_scroll_pos : platform::mfc::detail::kSystem.set_scroll_pos)(hwnd, bar, pos, redraw);
}
int GetScrollPos(HWND hwnd, int bar) {
  auto* t = Overrides();
  return (t && t->get_scroll_pos ? t->get_scroll_pos : platform::mfc::detail::kSystem.get_scroll_pos)(hwnd, bar);
}
BOOL SetScrollRange(HWND hwnd, int bar, int min_pos, int max_pos, BOOL redraw) {
  auto* t = Overrides();
  return (t && t->set_scroll_range ? t->set_scroll_range : platform::mfc::detail::kSystem.set_scroll_range)(hwnd, bar, min_pos, max_pos, redraw);
}
BOOL GetScrollRange(HWND hwnd, int bar, int* min_pos, int* max_pos) {
  auto* t = Overrides();
  return (t && t->get_scroll_range ? t->get_scroll_range : platform::mfc::detail::kSystem.get_scroll_range)(hwnd, bar, min_pos, max_pos);
}
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  auto* t = Overrides();
  return (t && t->show_scroll_bar ? t->show_scroll_bar : platform::mfc::detail::kSystem.show_scroll_bar)(hwnd, bar, show);
}
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  auto* t = Overrides();
  return (t && t->enable_scroll_bar ? t->enable_scroll_bar : platform::mfc::detail::kSystem.enable_scroll_bar)(hwnd, bar, arrows);
}
