/*
 * Lets skinned windows answer the scroll bar calls that MFC makes, while other windows keep the
 * system behaviour. InstallScrollBarHooks puts a table of hooks in place, and each hook sends its
 * call to a SkinSB_ function or to the system one, depending on whether the window has a
 * SkinScrollState. That state holds a SCROLLINFO record for each bar and the bits for disabled
 * arrows. SkinSB_SetScrollInfo is the fullest path: it updates the record through
 * SkinSB_UpdateInfo, brings the window style into line and then redraws.
 */
#include "lobby/ScrollBarHooks.h"

#include <cstdlib>

#include "platform/user/window_dc.h"
#include "platform/user/winuser.h"

namespace {

using QrLib::SkinScrollState;

// The hooks forward to the system functions directly, since the overridden entry points would lead
// back into the hooks.
const platform::mfc::ScrollBarFunctions& Real() { return platform::mfc::SystemScrollBarFunctions(); }

// Windows recalculates the frame after a change of the scroll bar styles only when told to by
// SWP_FRAMECHANGED. The other flags make it ignore the zero position and size passed along.
constexpr UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;

// Any value other than SB_VERT yields the horizontal record, so callers must refuse SB_CTL and
// SB_BOTH, or map them, beforehand.
SCROLLINFO* RecordOf(SkinScrollState* state, int bar) { return bar == SB_VERT ? &state->vert : &state->horz; }

void RedrawWholeBar(HWND hwnd, SkinScrollState* state, int bar) {
  const auto dc = platform::user::WindowDC::WholeWindow(hwnd);
  if (!dc) return;
  QrLib::DrawSkinScrollBar(state, dc.get(), bar == SB_VERT);
}

// The thumb's look as the kit's whole-bar redraw gives it.
int ThumbLook(const SkinScrollState& state, int bar) {
  // Bits 0 and 1 of arrowsDisabled belong to the horizontal bar, bits 2 and 3 to the vertical one.
  // The value 12 therefore disables the vertical thumb and leaves the horizontal one alone. One
  // disabled arrow is not enough for the disabled look.
  const int shift = bar == SB_VERT ? 2 : 0;
  if (((state.arrowsDisabled >> shift) & 3) == 3) return QrLib::kLookDisabled;
  // The part code includes the direction, so hovering over one bar's thumb does not light up the
  // other.
  const int thumb = QrLib::kPartThumb | (bar == SB_VERT ? QrLib::kPartVertical : 0);
  if (state.hotPart != thumb) return QrLib::kLookNormal;
  return state.pressed || state.thumbDrag ? QrLib::kLookPressed : QrLib::kLookHot;
}

// The test runs on every call, so a window that gains or loses its skin state is routed
// differently from the next call on. The other hooks follow the same pattern.
int Hook_SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_SetScrollInfo(hwnd, bar, info, redraw)
                                  : Real().set_scroll_info(hwnd, bar, info, redraw);
}
BOOL Hook_GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_GetScrollInfo(hwnd, bar, info) : Real().get_scroll_info(hwnd, bar, info);
}
int Hook_SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_SetScrollPos(hwnd, bar, position, redraw)
                                  : Real().set_scroll_pos(hwnd, bar, position, redraw);
}
int Hook_GetScrollPos(HWND hwnd, int bar) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_GetScrollPos(hwnd, bar) : Real().get_scroll_pos(hwnd, bar);
}
BOOL Hook_SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_SetScrollRange(hwnd, bar, minimum, maximum, redraw)
                                  : Real().set_scroll_range(hwnd, bar, minimum, maximum, redraw);
}
BOOL Hook_GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_GetScrollRange(hwnd, bar, minimum, maximum)
                                  : Real().get_scroll_range(hwnd, bar, minimum, maximum);
}
BOOL Hook_ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_ShowScrollBar(hwnd, bar, show) : Real().show_scroll_bar(hwnd, bar, show);
}
BOOL Hook_EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  return IsSkinScrollWindow(hwnd) ? SkinSB_EnableScrollBar(hwnd, bar, arrows)
                                  : Real().enable_scroll_bar(hwnd, bar, arrows);
}

}  // namespace

bool InstallScrollBarHooks() {
  // The entries are matched by position, so they must stay in the order of the table's members.
  const platform::mfc::ScrollBarFunctions table = {Hook_SetScrollInfo,   Hook_GetScrollInfo, Hook_SetScrollPos,
                                                   Hook_GetScrollPos,    Hook_SetScrollRange, Hook_GetScrollRange,
                                                   Hook_ShowScrollBar,   Hook_EnableScrollBar};
  platform::mfc::SetScrollBarOverrides(&table);
  return true;
}

bool RemoveScrollBarHooks() {
  platform::mfc::SetScrollBarOverrides(nullptr);
  return true;
}

bool IsSkinScrollWindow(HWND hwnd) { return QrLib::GetSkinScrollState(hwnd) != nullptr; }

BOOL SkinSB_GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info) {
  // The size must match exactly; a caller that passes the shorter form without nTrackPos gets 0.
  if (!info || info->cbSize != sizeof(SCROLLINFO)) return 0;
  SkinScrollState* state = QrLib::GetSkinScrollState(hwnd);
  if (!state || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  const SCROLLINFO& record = *RecordOf(state, bar);
  // Only the fields asked for are written, the rest keep the caller's values. A mask that asks for
  // none of them returns 0.
  BOOL copied = 0;
  if (info->fMask & SIF_PAGE) info->nPage = record.nPage, copied = 1;
  if (info->fMask & SIF_POS) info->nPos = record.nPos, copied = 1;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = record.nTrackPos, copied = 1;
  if (info->fMask & SIF_RANGE) info->nMin = record.nMin, info->nMax = record.nMax, copied = 1;
  return copied;
}

// Zero is also the answer for an unskinned window or a bad bar, so it cannot be told apart from
// position 0.
int SkinSB_GetScrollPos(HWND hwnd, int bar) {
  SkinScrollState* state = QrLib::GetSkinScrollState(hwnd);
  if (!state || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  return RecordOf(state, bar)->nPos;
}

BOOL SkinSB_GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum) {
  // On failure neither output is touched.
  if (!minimum || !maximum) return 0;
  SkinScrollState* state = QrLib::GetSkinScrollState(hwnd);
  if (!state || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  *minimum = RecordOf(state, bar)->nMin;
  *maximum = RecordOf(state, bar)->nMax;
  return 1;
}

// Returns the position held before the call.
int SkinSB_SetScrollPos(HWND hwnd, int bar, int position, BOOL redraw) {
  SkinScrollState* state = QrLib::GetSkinScrollState(hwnd);
  if (!state || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  SCROLLINFO* record = RecordOf(state, bar);
  const int previous = record->nPos;
  record->nPos = position;  // stored as given, not clamped
  if (redraw) RedrawWholeBar(hwnd, state, bar);
  return previous;
}

BOOL SkinSB_SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw) {
  SkinScrollState* state = QrLib::GetSkinScrollState(hwnd);
  if (!state || (bar != SB_HORZ && bar != SB_VERT)) return 0;
  SCROLLINFO* record = RecordOf(state, bar);
  // Page and position are left as they are here; SkinSB_UpdateInfo is the route that fits them to
  // a new range.
  record->nMin = minimum;
  record->nMax = maximum;
  // An empty range at zero hides the bar. Setting a larger range later does not show it again by
  // itself.
  if (minimum == 0 && maximum == 0) SkinSB_ShowScrollBar(hwnd, bar, FALSE);
  if (redraw) RedrawWholeBar(hwnd, state, bar);
  return 1;
}

BOOL SkinSB_ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  DWORD bits = 0;
  if (bar == SB_HORZ) bits = WS_HSCROLL;
  if (bar == SB_VERT) bits = WS_VSCROLL;
  if (bar == SB_BOTH) bits = WS_HSCROLL | WS_VSCROLL;
  // A scroll bar control is its own window, so it is shown or hidden directly. bits stays 0, and
  // the test below then returns 1 without touching the style.
  if (bar == SB_CTL) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  // Showing is finished only when all wanted bits are set, hiding only when none is. With SB_BOTH
  // and just WS_HSCROLL present, both requests still have work to do.
  if (show ? (style & bits) == bits : (style & bits) == 0) return 1;
  SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(show ? style | bits : style & ~bits));
  SetWindowPos(hwnd, 0, 0, 0, 0, 0, kFrameChanged);
  return 1;
}

BOOL SkinSB_EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  SkinScrollState* state = QrLib::GetSkinScrollState(hwnd);
  if (!state || bar == static_cast<UINT>(SB_CTL)) return 0;
  return SkinSB_EnableArrows(state, static_cast<int>(bar), arrows);
}

// Returns 1 only if some bit changed. Without a window DC nothing is changed, not even the bits.
BOOL SkinSB_EnableArrows(SkinScrollState* state, int bar, UINT arrows) {
  const auto dc = platform::user::WindowDC::WholeWindow(state->hwnd);
  if (!dc) return 0;
  const DWORD style = static_cast<DWORD>(GetWindowLongA(state->hwnd, GWL_STYLE));
  BOOL changed = 0;
  for (int which : {SB_HORZ, SB_VERT}) {
    if (bar != which && bar != SB_BOTH) continue;
    const int shift = which == SB_VERT ? 2 : 0;
    const uint32_t before = state->arrowsDisabled;
    // ESB_ENABLE_BOTH is 0, so OR-ing it in would clear nothing and it needs its own branch. The
    // other values only add: disabling the vertical up arrow gives 4, then the down arrow gives
    // 12.
    if (arrows == ESB_ENABLE_BOTH) {
      state->arrowsDisabled &= ~(3u << shift);
    } else {
      state->arrowsDisabled |= (arrows & 3u) << shift;  // only this bar's two bits
    }
    if (state->arrowsDisabled != before) {
      changed = 1;
      // A bar that is not in the window style has its bits stored but is not drawn.
      if (style & (which == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) {
        QrLib::DrawSkinScrollBar(state, dc.get(), which == SB_VERT);
      }
    }
  }
  return changed;
}

// Merges new values into a record, keeping page and position within the range. The previous flag
// selects whether position_out gets the position from before or after the update. show is written
// only when a range or page was given, so the caller must fill it first.
BOOL SkinSB_UpdateInfo(SCROLLINFO* record, UINT mask, int minimum, int maximum, UINT page, int position,
                       int track_position, BOOL* show, int* position_out, BOOL previous) {
  if (previous) *position_out = record->nPos;
  // mask grows below as one change forces the next check; given keeps what the caller really asked
  // for, which decides how show is worked out.
  const UINT given = mask;
  BOOL changed = 0;
  if (mask & SIF_RANGE) {
    // A maximum below the minimum collapses the range: 5 to 3 becomes 5 to 5.
    const int new_maximum = maximum > minimum ? maximum : minimum;
    if (new_maximum != record->nMax || minimum != record->nMin) {
      record->nMin = minimum;
      record->nMax = new_maximum;
      // A new range may make the old page or position invalid, so both are checked again. With
      // page 20 and position 80 in 0 to 99, a new maximum of 49 moves the position to 30.
      if (!(mask & SIF_PAGE)) page = record->nPage, mask |= SIF_PAGE;
      if (!(mask & SIF_POS)) position = record->nPos, mask |= SIF_POS;
      changed = 1;
    }
  }
  if (mask & SIF_PAGE) {
    // Both ends count, so 0 to 99 spans 100 units and a page can be at most 100.
    const UINT span = static_cast<UINT>(std::abs(static_cast<long long>(record->nMax) - record->nMin) + 1);
    if (page > span) page = span;
    if (page != record->nPage) {
      record->nPage = page;
      if (!(mask & SIF_POS)) position = record->nPos, mask |= SIF_POS;
      changed = 1;
    }
  }
  if (mask & SIF_POS) {
    // The last position is the one where the page ends at the maximum: page 20 in 0 to 99 gives
    // 80. Page 0 means no page size, so the maximum itself can be reached.
    const int highest = record->nPage ? record->nMax - static_cast<int>(record->nPage - 1) : record->nMax;
    if (position > highest) position = highest;
    // Tested after the upper limit, so the minimum wins if the two conflict.
    if (position < record->nMin) position = record->nMin;
    if (position != record->nPos) {
      record->nPos = position;
      changed = 1;
    }
  }
  if ((mask & SIF_TRACKPOS) && track_position != record->nTrackPos) {
    record->nTrackPos = track_position;
    changed = 1;
  }
  if (!previous) *position_out = record->nPos;
  // This is one less than the number of units. For 0 to 99, page 99 still needs a bar and page 100
  // does not.
  const long long range = static_cast<long long>(record->nMax) - record->nMin;
  if (given & SIF_RANGE) {
    *show = record->nMin == record->nMax ? 0 : (record->nPage <= range ? 1 : 0);
  } else if (mask & SIF_PAGE) {
    *show = record->nPage <= range ? 1 : 0;
  }
  return changed;
}

int SkinSB_SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (bar == SB_CTL || !info) return 0;
  SkinScrollState* state = QrLib::GetSkinScrollState(hwnd);
  if (!state) return 0;
  // A hidden window gets its record and style updated but is not drawn.
  if (redraw) redraw = IsWindowVisible(hwnd);
  const int which = bar == SB_VERT ? SB_VERT : SB_HORZ;
  const DWORD bit = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  const bool had_bar = (style & bit) != 0;
  // A window without this bar can gain one only through a range; a page or position alone is
  // ignored.
  if (!(info->fMask & SIF_RANGE) && !had_bar) return 0;
  SCROLLINFO* record = RecordOf(state, which);
  BOOL show = had_bar ? 1 : 0;
  int position = 0;
  // The update stands left of the OR so that it always runs. SIF_DISABLENOSCROLL takes the changed
  // path even when no number moved, because the arrows may still need switching.
  const bool changed = SkinSB_UpdateInfo(record, info->fMask, info->nMin, info->nMax, info->nPage, info->nPos,
                                         info->nTrackPos, &show, &position, (info->fMask & SIF_POS) != 0) ||
                       (info->fMask & SIF_DISABLENOSCROLL);
  if (!changed) {
    // With SIF_POS in the mask this is the position from before the call. Otherwise only the thumb
    // is redrawn further down.
    if (!had_bar || !redraw) return position;
  } else {
    const bool fits = static_cast<long long>(record->nPage) > static_cast<long long>(record->nMax) - record->nMin;
    // The stored bar style and the window style must change together.
    if (show) {
      state->barStyle |= bit, style |= bit;
    } else {
      state->barStyle &= ~bit, style &= ~bit;
    }
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
    bool visible = show != 0;
    if (info->fMask & SIF_DISABLENOSCROLL) {
      // A bar that is already there stays and is greyed out instead of vanishing, so the bit that
      // may just have been cleared is set again.
      if (had_bar) {
        state->barStyle |= bit, style |= bit;
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
        SkinSB_EnableArrows(state, which, fits ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
        visible = !fits;
      }
    } else if (had_bar != (show != 0)) {
      // The bar appeared or went away, which changes the client area. The frame is recalculated
      // and no thumb is drawn here.
      SetWindowPos(hwnd, 0, 0, 0, 0, 0, kFrameChanged);
      return position;
    }
    if (!visible || !redraw) return record->nPos;
  }
  if (const auto dc = platform::user::WindowDC::WholeWindow(hwnd)) {
    // Runs after the arrows were switched, so the thumb's look reflects the new bits.
    QrLib::DrawSkinScrollThumb(state, dc.get(), which == SB_VERT, ThumbLook(*state, which));
  }
  return record->nPos;
}
