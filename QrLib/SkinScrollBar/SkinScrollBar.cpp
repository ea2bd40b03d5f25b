#include "QrLib/Controls/SkinScrollBar.h"

#include "platform/gdi/owned.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/error.h"
#include "platform/user/window_dc.h"

#include <algorithm>
#include <new>

namespace QrLib {
namespace {

constexpr int kCell = 16;
constexpr UINT_PTR kDelayTimer = 60000;
constexpr UINT_PTR kRepeatTimer = 60001;
constexpr int kMinThumb = 10;
constexpr int kGripMin = 25;

SkinScrollState* StateOf(HWND hwnd) { return GetSkinScrollState(hwnd); }

bool IsVertical(int part) { return (part & kPartVertical) != 0; }
int PartCode(int part) { return part & 0x0F; }

// The window's current information of one bar (zeros when it has none).
SCROLLINFO ReadInfo(SkinScrollState& s, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  if (!GetScrollInfo(s.hwnd, bar, &info)) {
    info = SCROLLINFO{};
    info.cbSize = sizeof(info);
  }
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  (bar == SB_VERT ? s.vert : s.horz) = info;
  return info;
}

struct Bars {
  RECT horz{};  // screen coordinates; empty when the bar is absent
  RECT vert{};
  RECT size_box{};
};

Bars BarRectsOf(const SkinScrollState& s) {
  Bars b;
  RECT c;
  GetClientRect(s.hwnd, &c);
  POINT tl{c.left, c.top}, br{c.right, c.bottom};
  ClientToScreen(s.hwnd, &tl);
  ClientToScreen(s.hwnd, &br);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(s.hwnd, GWL_STYLE));
  if (style & WS_HSCROLL) b.horz = RECT{tl.x, br.y, br.x, br.y + kCell};
  if (style & WS_VSCROLL) {
    b.vert = s.leftScrollBar ? RECT{tl.x - kCell, tl.y, tl.x, br.y} : RECT{br.x, tl.y, br.x + kCell, br.y};
  }
  if ((style & WS_HSCROLL) && (style & WS_VSCROLL)) {
    b.size_box = s.leftScrollBar ? RECT{tl.x - kCell, br.y, tl.x, br.y + kCell} : RECT{br.x, br.y, br.x + kCell, br.y + kCell};
  }
  return b;
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

struct BarView {
  int bar;         // SB_HORZ or SB_VERT
  RECT rect;       // screen
  SCROLLINFO info;
  SkinBarLayout layout;
  int Along(POINT p) const { return bar == SB_VERT ? p.y - rect.top : p.x - rect.left; }
  int Start() const { return bar == SB_VERT ? rect.top : rect.left; }
};

BarView ViewOf(SkinScrollState& s, int bar) {
  Bars b = BarRectsOf(s);
  BarView v{bar, bar == SB_VERT ? b.vert : b.horz, ReadInfo(s, bar), {}};
  const int length = bar == SB_VERT ? v.rect.bottom - v.rect.top : v.rect.right - v.rect.left;
  v.layout = LayoutSkinBar(length, v.info);
  return v;
}

int HitView(const BarView& v, POINT p) {
  if (!Inside(v.rect, p)) return kPartNone;
  int part = HitSkinBar(v.layout, v.Along(p));
  return part == kPartNone ? kPartNone : part | (v.bar == SB_VERT ? kPartVertical : 0);
}

// ---- painting ------------------------------------------------------------------

int LookOf(const SkinScrollState& s, int part) {
  if (part == kPartNone || part != s.hotPart) return kLookNormal;
  return s.pressed ? kLookPressed : kLookHot;
}

// Disabled arrows take the fourth look of their cells.
int ArrowLook(const SkinScrollState& s, int part) {
  const int shift = IsVertical(part) ? 2 : 0;
  const uint32_t bit = PartCode(part) == kPartFirstArrow ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN;
  if ((s.arrowsDisabled >> shift) & bit) return kLookDisabled;
  return LookOf(s, part);
}

// Where one bar lies in the window DC, and its layout.
struct BarPaint {
  BarView view;
  bool vertical;
  int x0, y0;  // the bar's first pixel in the window DC
  int row;     // the bar's row of the skin
  void At(int along, int* x, int* y) const {
    *x = vertical ? x0 : x0 + along;
    *y = vertical ? y0 + along : y0;
  }
};

bool PaintOf(SkinScrollState& s, int bar, BarPaint* out) {
  BarView v = ViewOf(s, bar);
  if (v.rect.right <= v.rect.left || v.rect.bottom <= v.rect.top) return false;
  RECT win;
  GetWindowRect(s.hwnd, &win);
  const bool vertical = bar == SB_VERT;
  *out = BarPaint{v, vertical, static_cast<int>(v.rect.left - win.left), static_cast<int>(v.rect.top - win.top),
                  vertical ? 0 : kCell};
  return true;
}

// The track and, unless disabled, the thumb in `look`.
void PaintTrackAndThumb(const BarPaint& p, HDC window_dc, HDC skin_dc, int look) {
  const SkinBarLayout& L = p.view.layout;
  const bool vertical = p.vertical;
  const int saved_dc = SaveDC(window_dc);
  if (look != kLookDisabled && L.active && L.thumb_length > 0) {
    const int len = L.thumb_length;
    const int w = vertical ? kCell : len, h = vertical ? len : kCell;
    platform::gdi::MemoryBitmapDC thumb(window_dc, w, h);
    const HDC thumb_dc = thumb.dc();
    PatBlt(thumb_dc, 0, 0, w, h, WHITENESS);
    const int body = 128 + look * kCell;
    auto copy = [&](int to, int from, int count, int cell_x) {
      if (vertical) {
        BitBlt(thumb_dc, 0, to, kCell, count, skin_dc, cell_x, p.row + from, SRCCOPY);
      } else {
        BitBlt(thumb_dc, to, 0, count, kCell, skin_dc, cell_x + from, p.row, SRCCOPY);
      }
    };
    for (int o = 4; o < len - 4; o += 8) copy(o, 4, 8, body);
    copy(0, 0, 4, body);
    copy(len - 4, 12, 4, body);
    if (len >= kGripMin) copy((len - kCell) / 2, 0, kCell, 176 + look * kCell);
    int tx, ty;
    p.At(L.thumb_start, &tx, &ty);
    BitBlt(window_dc, tx, ty, w, h, thumb_dc, 0, 0, SRCCOPY);
    ExcludeClipRect(window_dc, tx, ty, tx + w, ty + h);
  }
  const int track = L.track_end - L.track_start;
  if (track > 0) {
    int tx, ty;
    p.At(L.track_start, &tx, &ty);
    int old_mode = SetStretchBltMode(window_dc, HALFTONE);
    StretchBlt(window_dc, tx, ty, vertical ? kCell : track, vertical ? track : kCell, skin_dc, 224, p.row, kCell, kCell,
               SRCCOPY);
    SetStretchBltMode(window_dc, old_mode);
  }
  RestoreDC(window_dc, saved_dc);
}

// Paints one bar (and nothing else) on the window DC.
void PaintBar(SkinScrollState& s, HDC window_dc, int bar) {
  BarPaint p;
  if (!PaintOf(s, bar, &p)) return;
  const int tag = p.vertical ? kPartVertical : 0;
  platform::gdi::OwnedDC skin(CreateCompatibleDC(window_dc));
  platform::gdi::ScopedSelect with_skin(skin.get(), s.skin);
  PaintTrackAndThumb(p, window_dc, skin.get(), LookOf(s, kPartThumb | tag));
  int ax, ay;
  p.At(0, &ax, &ay);
  BitBlt(window_dc, ax, ay, kCell, kCell, skin.get(), ArrowLook(s, kPartFirstArrow | tag) * kCell, p.row, SRCCOPY);
  p.At(std::max(p.view.layout.length - kCell, 0), &ax, &ay);
  BitBlt(window_dc, ax, ay, kCell, kCell, skin.get(), 64 + ArrowLook(s, kPartSecondArrow | tag) * kCell, p.row, SRCCOPY);
}

void PaintSizeBox(SkinScrollState& s, HDC window_dc) {
  Bars b = BarRectsOf(s);
  if (b.size_box.right <= b.size_box.left) return;
  RECT win;
  GetWindowRect(s.hwnd, &win);
  platform::gdi::OwnedDC skin_dc(CreateCompatibleDC(window_dc));
  platform::gdi::ScopedSelect with_skin(skin_dc.get(), s.skin);
  BitBlt(window_dc, b.size_box.left - win.left, b.size_box.top - win.top, kCell, kCell, skin_dc.get(),
         s.leftScrollBar ? kCell : 0, 2 * kCell, SRCCOPY);
}

void RedrawBar(SkinScrollState& s, int bar) {
  const auto dc = platform::user::WindowDC::WholeWindow(s.hwnd);
  PaintBar(s, dc.get(), bar);
}
void RedrawPartBar(SkinScrollState& s, int part) {
  if (part != kPartNone) RedrawBar(s, IsVertical(part) ? SB_VERT : SB_HORZ);
}

// ---- messages --------------------------------------------------------------------

void SetStyleGuarded(SkinScrollState& s, DWORD style) {
  s.styleGuard = true;
  SetWindowLongA(s.hwnd, GWL_STYLE, static_cast<LONG>(style));
  s.styleGuard = false;
}

// Runs the old procedure with the scroll styles taken away.
LRESULT CallWithoutScrollStyles(SkinScrollState& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  const DWORD style = static_cast<DWORD>(GetWindowLongA(s.hwnd, GWL_STYLE));
  const DWORD bars = style & (WS_HSCROLL | WS_VSCROLL);
  if (bars) SetStyleGuarded(s, style & ~bars);
  LRESULT r = CallWindowProcA(s.saved, s.hwnd, msg, wparam, lparam);
  if (bars) SetStyleGuarded(s, static_cast<DWORD>(GetWindowLongA(s.hwnd, GWL_STYLE)) | bars);
  return r;
}

void SendScroll(SkinScrollState& s, int bar, UINT code, int pos) {
  SendMessageA(s.hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)), 0);
}

LRESULT OnNcCalcSize(SkinScrollState& s, WPARAM wparam, LPARAM lparam) {
  LRESULT r = CallWithoutScrollStyles(s, WM_NCCALCSIZE, wparam, lparam);
  if (!lparam) return r;
  RECT* c = wparam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0] : reinterpret_cast<RECT*>(lparam);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(s.hwnd, GWL_STYLE));
  if ((style & WS_HSCROLL) && c->bottom - c->top > kCell) c->bottom -= kCell;
  if ((style & WS_VSCROLL) && c->right - c->left >= kCell + 1) {
    if (s.leftScrollBar) {
      c->left += kCell;
    } else {
      c->right -= kCell;
    }
  }
  return r;
}

LRESULT OnNcPaint(SkinScrollState& s, WPARAM wparam, LPARAM lparam) {
  if (!IsWindowVisible(s.hwnd)) return 0;
  LRESULT r = CallWithoutScrollStyles(s, WM_NCPAINT, wparam, lparam);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(s.hwnd, GWL_STYLE));
  const auto dc = platform::user::WindowDC::WholeWindow(s.hwnd);
  if (style & WS_VSCROLL) PaintBar(s, dc.get(), SB_VERT);
  if (style & WS_HSCROLL) PaintBar(s, dc.get(), SB_HORZ);
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) PaintSizeBox(s, dc.get());
  return r;
}

LRESULT OnNcHitTest(SkinScrollState& s, LPARAM lparam) {
  POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  Bars b = BarRectsOf(s);
  if (Inside(b.vert, p)) return HTVSCROLL;
  if (Inside(b.horz, p)) return HTHSCROLL;
  if (Inside(b.size_box, p)) return HTGROWBOX;
  return CallWindowProcA(s.saved, s.hwnd, WM_NCHITTEST, 0, lparam);
}

void SetHot(SkinScrollState& s, int part) {
  if (part == s.hotPart) return;
  const int old = s.hotPart;
  s.hotPart = part;
  RedrawPartBar(s, old);
  if (part != kPartNone && (!IsVertical(old) != !IsVertical(part) || old == kPartNone)) RedrawPartBar(s, part);
}

// Track parts are not highlighted.
int Highlighted(int part) {
  const int code = PartCode(part);
  return code == kPartTrackBefore || code == kPartTrackAfter ? kPartNone : part;
}

LRESULT OnNcMouseMove(SkinScrollState& s, WPARAM wparam, LPARAM lparam) {
  if (!s.leaveRequested && !s.pressed) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE | TME_NONCLIENT;
    track.hwndTrack = s.hwnd;
    s.leaveRequested = TrackMouseEvent(&track) != FALSE;
  }
  if (wparam == HTHSCROLL || wparam == HTVSCROLL) {
    BarView v = ViewOf(s, wparam == HTVSCROLL ? SB_VERT : SB_HORZ);
    const int part = HitView(v, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
    if (!v.layout.active || part == kPartNone) return 0;
    if (!s.pressed) SetHot(s, Highlighted(part));
  } else if (wparam == HTGROWBOX && !s.pressed) {
    SetHot(s, kPartNone);
  }
  return CallWindowProcA(s.saved, s.hwnd, WM_NCMOUSEMOVE, wparam, lparam);
}

LRESULT OnNcMouseLeave(SkinScrollState& s) {
  s.leaveRequested = false;
  if (!s.pressed) SetHot(s, kPartNone);
  return 0;
}

LRESULT OnNcLButtonDown(SkinScrollState& s, WPARAM wparam, LPARAM lparam) {
  if (wparam != HTHSCROLL && wparam != HTVSCROLL) {
    return CallWindowProcA(s.saved, s.hwnd, WM_NCLBUTTONDOWN, wparam, lparam);
  }
  const int bar = wparam == HTVSCROLL ? SB_VERT : SB_HORZ;
  BarView v = ViewOf(s, bar);
  const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  const int part = HitView(v, p);
  if (!v.layout.active || part == kPartNone) return 0;
  s.hotPart = part;
  s.pressedPart = part;
  s.pressed = true;
  RedrawBar(s, bar);
  SetCapture(s.hwnd);
  const UINT msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
  UINT code = 0;
  switch (PartCode(part)) {
    case kPartFirstArrow: code = SB_LINEUP; break;
    case kPartSecondArrow: code = SB_LINEDOWN; break;
    case kPartTrackBefore: code = SB_PAGEUP; break;
    case kPartTrackAfter: code = SB_PAGEDOWN; break;
    default: {
      s.thumbDrag = 1;
      s.trackPos = v.info.nPos;
      s.dragOffset = v.Along(p) - v.layout.thumb_start;
      return 0;
    }
  }
  s.repeatMsg = msg;
  s.repeatCode = code;
  SendScroll(s, bar, code, 0);
  SetTimer(s.hwnd, kDelayTimer, 400, nullptr);
  return 0;
}

bool OnTimer(SkinScrollState& s, UINT_PTR id) {
  if (id == kDelayTimer) {
    KillTimer(s.hwnd, kDelayTimer);
    SetTimer(s.hwnd, kRepeatTimer, 50, nullptr);
    return true;
  }
  if (id != kRepeatTimer) return false;
  if (s.pressedPart == kPartNone) {
    KillTimer(s.hwnd, kRepeatTimer);
    return true;
  }
  if (s.hotPart != s.pressedPart) return true;
  const int bar = s.repeatMsg == WM_VSCROLL ? SB_VERT : SB_HORZ;
  if (s.repeatCode == SB_PAGEUP || s.repeatCode == SB_PAGEDOWN) {
    BarView v = ViewOf(s, bar);
    POINT cursor;
    GetCursorPos(&cursor);
    const int mouse = v.Along(cursor);
    const bool reached = s.repeatCode == SB_PAGEUP ? v.layout.thumb_start <= mouse
                                                    : v.layout.thumb_start + v.layout.thumb_length >= mouse;
    if (reached) {
      KillTimer(s.hwnd, kRepeatTimer);
      return true;
    }
  }
  SendScroll(s, bar, s.repeatCode, 0);
  return true;
}

bool OnMouseMove(SkinScrollState& s, WPARAM wparam, LPARAM lparam) {
  if (!s.pressed || !(wparam & MK_LBUTTON)) return false;
  POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  ClientToScreen(s.hwnd, &p);
  const int bar = IsVertical(s.pressedPart) ? SB_VERT : SB_HORZ;
  BarView v = ViewOf(s, bar);
  if (PartCode(s.pressedPart) != kPartThumb) {
    const int over = HitView(v, p) == s.pressedPart ? s.pressedPart : kPartNone;
    if (over != s.hotPart) {
      s.hotPart = over;
      RedrawBar(s, bar);
    }
    return true;
  }
  if (v.layout.free_length <= 0) return true;  // the thumb fills the track: nothing to drag
  const int moved = std::clamp(v.Along(p) - s.dragOffset - v.layout.track_start, 0, v.layout.free_length);
  const int range = v.info.nMax - v.info.nMin + 1;
  const int pos = v.info.nMin + MulDiv(moved, range - static_cast<int>(v.info.nPage), v.layout.free_length);
  if (pos != v.info.nPos) {
    s.trackPos = pos;
    SendScroll(s, bar, s.richEdit ? SB_THUMBPOSITION : SB_THUMBTRACK, pos);
  }
  return true;
}

bool OnLButtonUp(SkinScrollState& s, LPARAM lparam) {
  if (!s.pressed) return false;
  ReleaseCapture();
  const int part = s.pressedPart;
  const int bar = IsVertical(part) ? SB_VERT : SB_HORZ;
  if (PartCode(part) == kPartThumb) {
    SendScroll(s, bar, SB_THUMBPOSITION, s.trackPos);
    SendScroll(s, bar, SB_ENDSCROLL, 0);
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ClientToScreen(s.hwnd, &p);
    s.hotPart = Highlighted(HitView(ViewOf(s, bar), p));
  } else {
    KillTimer(s.hwnd, kRepeatTimer);
    SendScroll(s, bar, SB_ENDSCROLL, 0);
  }
  s.dragOffset = 0;
  s.repeatMsg = s.repeatCode = 0;
  s.pressedPart = kPartNone;
  s.pressed = false;
  s.thumbDrag = 0;
  s.trackPos = 0;
  RedrawBar(s, bar);
  return true;
}

LRESULT OnStyleChanged(SkinScrollState& s, WPARAM wparam, LPARAM lparam) {
  if (s.styleGuard) return 0;
  if (static_cast<int>(wparam) == GWL_EXSTYLE && lparam) {
    const bool left = (reinterpret_cast<const STYLESTRUCT*>(lparam)->styleNew & WS_EX_LEFTSCROLLBAR) != 0;
    if (left != (s.leftScrollBar != 0)) {
      s.leftScrollBar = left ? 1 : 0;
      SetWindowPos(s.hwnd, 0, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return CallWindowProcA(s.saved, s.hwnd, WM_STYLECHANGED, wparam, lparam);
}

}  // namespace

SkinScrollState* GetSkinScrollState(HWND hwnd) {
  return static_cast<SkinScrollState*>(GetPropPtrA(hwnd, kSkinScrollProperty));
}

void DrawSkinScrollBar(SkinScrollState* state, HDC window_dc, BOOL vertical) {
  if (state && window_dc) PaintBar(*state, window_dc, vertical ? SB_VERT : SB_HORZ);
}

void DrawSkinScrollThumb(SkinScrollState* state, HDC window_dc, BOOL vertical, int look) {
  BarPaint p;
  if (!state || !window_dc || !PaintOf(*state, vertical ? SB_VERT : SB_HORZ, &p)) return;
  platform::gdi::OwnedDC skin(CreateCompatibleDC(window_dc));
  platform::gdi::ScopedSelect with_skin(skin.get(), state->skin);
  PaintTrackAndThumb(p, window_dc, skin.get(), look);
}

SkinBarLayout LayoutSkinBar(int length, const SCROLLINFO& info) {
  SkinBarLayout L;
  L.length = length;
  L.track_start = kCell;
  L.track_end = std::max(length - kCell, kCell);
  const int track = L.track_end - L.track_start;
  const int range = info.nMax - info.nMin + 1;
  if (info.nPage == 0 || info.nMax <= info.nMin) return L;
  L.active = true;
  // The thumb never outgrows the track; a thumb filling it cannot move.
  L.thumb_length = std::min(std::max(MulDiv(static_cast<int>(info.nPage), track, range), kMinThumb), track);
  L.free_length = std::max(track - L.thumb_length, 0);
  const int spare = range - static_cast<int>(info.nPage);
  int offset = 0;
  if (L.free_length > 0 && spare > 0) {
    offset = std::clamp(MulDiv(info.nPos - info.nMin, L.free_length, spare), 0, L.free_length);
  }
  L.thumb_start = L.track_start + offset;
  return L;
}

int HitSkinBar(const SkinBarLayout& L, int p) {
  if (p < 0 || p >= L.length) return kPartNone;
  if (p < L.track_start) return kPartFirstArrow;
  if (p >= L.track_end) return kPartSecondArrow;
  if (!L.active) return kPartNone;
  const int thumb_end = L.thumb_start + L.thumb_length;
  if (p > L.track_start && p < L.thumb_start) return kPartTrackBefore;
  if (p >= L.thumb_start && p <= thumb_end) return kPartThumb;
  if (p > thumb_end) return kPartTrackAfter;
  return kPartNone;
}

void AttachSkinScrollBar(HWND hwnd, HBITMAP skin) {
  if (!IsWindow(hwnd) || !skin) {
    SetLastError(ERROR_INVALID_HANDLE);
    return;
  }
  if (StateOf(hwnd)) return;
  auto* s = new (std::nothrow) SkinScrollState();
  if (!s) return;
  s->hwnd = hwnd;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (style & WS_HSCROLL) ReadInfo(*s, SB_HORZ);
  if (style & WS_VSCROLL) ReadInfo(*s, SB_VERT);
  s->barStyle = style & (WS_HSCROLL | WS_VSCROLL);
  s->leftScrollBar = (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0 ? 1 : 0;
  s->skin = skin;
  s->saved = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinScrollBarWndProc)));
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof(cls));
  s->richEdit = platform::EqualsNoCase(cls, "RichEdit20A") || platform::EqualsNoCase(cls, "RichEdit20W") ? 1 : 0;
  if (!SetPropPtrA(hwnd, kSkinScrollProperty, s)) {
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->saved));
    delete s;
    return;
  }
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL DetachSkinScrollBar(HWND hwnd) {
  SkinScrollState* s = StateOf(hwnd);
  if (!s) return FALSE;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (style & WS_VSCROLL) ReadInfo(*s, SB_VERT);
  if (style & WS_HSCROLL) ReadInfo(*s, SB_HORZ);
  SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->saved));
  RemovePropPtrA(hwnd, kSkinScrollProperty);
  const SCROLLINFO vert = s->vert, horz = s->horz;
  const bool had_vert = vert.cbSize != 0 && (style & WS_VSCROLL), had_horz = horz.cbSize != 0 && (style & WS_HSCROLL);
  delete s;
  if (had_vert) {
    SetScrollInfo(hwnd, SB_VERT, &vert, TRUE);
    EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH);
  }
  if (had_horz) {
    SetScrollInfo(hwnd, SB_HORZ, &horz, TRUE);
    EnableScrollBar(hwnd, SB_HORZ, ESB_ENABLE_BOTH);
  }
  return TRUE;
}

LRESULT CALLBACK SkinScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  SkinScrollState* s = StateOf(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_NCCALCSIZE: return OnNcCalcSize(*s, wparam, lparam);
    case WM_NCHITTEST: return OnNcHitTest(*s, lparam);
    case WM_NCPAINT: return OnNcPaint(*s, wparam, lparam);
    case WM_NCMOUSEMOVE: return OnNcMouseMove(*s, wparam, lparam);
    case WM_NCMOUSELEAVE: return OnNcMouseLeave(*s);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(*s, wparam, lparam);
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK: return 0;
    case WM_STYLECHANGED: return OnStyleChanged(*s, wparam, lparam);
    case WM_TIMER:
      if (OnTimer(*s, wparam)) return 0;
      break;
    case WM_MOUSEMOVE:
      if (OnMouseMove(*s, wparam, lparam)) return 0;
      break;
    case WM_LBUTTONUP:
      if (OnLButtonUp(*s, lparam)) return 0;
      break;
    case WM_NCDESTROY: {
      LRESULT r = CallWindowProcA(s->saved, hwnd, msg, wparam, lparam);
      DetachSkinScrollBar(hwnd);
      return r;
    }
    default: break;
  }
  return CallWindowProcA(s->saved, hwnd, msg, wparam, lparam);
}

}  // namespace QrLib
