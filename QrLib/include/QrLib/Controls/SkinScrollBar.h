// Skinned scroll bars for standard windows with WS_HSCROLL / WS_VSCROLL:
// the window is subclassed, its non-client bars are drawn from one 256 x 48
// skin bitmap, and clicks and drags become the window's own WM_HSCROLL and
// WM_VSCROLL messages. The bars always follow the window's current scroll
// information (read through GetScrollInfo, so a process that answers the
// scroll functions from the state block keeps one record).
#pragma once

#include "platform/mfc/afxwin.h"
#include "platform/mfc/commctrl.h"

#include <cstdint>

namespace QrLib {

// Part codes; 0x10 is added for a part of the vertical bar.
enum SkinScrollPart {
  kPartNone = 0,
  kPartFirstArrow = 1,
  kPartSecondArrow = 2,
  kPartThumb = 3,
  kPartTrackBefore = 4,
  kPartTrackAfter = 5,
  kPartVertical = 0x10,
};

// Drawing states of DrawSkinScrollThumb.
enum SkinScrollLook { kLookNormal = 0, kLookHot = 1, kLookPressed = 2, kLookDisabled = 3 };

// The per-window block, the window property "PROP_SkinSB", shared by every
// module of the process: the fields of the shared layout first, in their
// order, then the kit's own. The window is the layer's 32-bit handle and the
// saved procedure a real pointer, so the block's size is not the system's.
struct SkinScrollState {
  HWND hwnd = 0;
  uint32_t arrowsDisabled = 0;  // bits 0-1 horizontal, 2-3 vertical (ESB_DISABLE_LTUP 1, _RTDN 2)
  uint32_t barStyle = 0;        // WS_HSCROLL / WS_VSCROLL as the skin shows them
  SCROLLINFO horz{};
  SCROLLINFO vert{};
  WNDPROC saved = nullptr;
  int32_t leftScrollBar = 0;
  int32_t thumbDrag = 0;  // non-zero while a thumb is dragged
  int32_t richEdit = 0;
  int32_t hotPart = kPartNone;  // part code in the low four bits, 0x10 for the vertical bar
  HBITMAP skin = 0;
  // The kit's own.
  bool styleGuard = false;
  bool leaveRequested = false;
  bool pressed = false;
  int pressedPart = kPartNone;
  int trackPos = 0;
  int dragOffset = 0;
  UINT repeatMsg = 0;
  UINT repeatCode = 0;
};
inline constexpr const char* kSkinScrollProperty = "PROP_SkinSB";
// The window's block, or null.
SkinScrollState* GetSkinScrollState(HWND hwnd);

// Draws one whole bar (arrows, track and thumb, each in the look the block
// gives: disabled arrows, hot part, drag) into the window's DC.
void DrawSkinScrollBar(SkinScrollState* state, HDC window_dc, BOOL vertical);
// Draws the track and the thumb of one bar in a drawing state
// (SkinScrollLook); a disabled thumb is not drawn.
void DrawSkinScrollThumb(SkinScrollState* state, HDC window_dc, BOOL vertical, int look);

// Where the pieces of one bar lie along it, in pixels from the bar's start.
struct SkinBarLayout {
  int length = 0;        // the whole bar
  int track_start = 16;  // after the first arrow
  int track_end = 16;    // where the second arrow starts
  bool active = false;   // a thumb exists
  int thumb_start = 0;
  int thumb_length = 0;
  int free_length = 0;   // track length - thumb length, never negative
};

// The layout of a bar of `length` pixels for the scroll information.
SkinBarLayout LayoutSkinBar(int length, const SCROLLINFO& info);
// The part under `p` (pixels from the bar's start), as the hit test names it.
int HitSkinBar(const SkinBarLayout& layout, int p);

// An invalid window or a null bitmap sets ERROR_INVALID_HANDLE; a window
// that is attached already is left alone. The bitmap is not owned.
void AttachSkinScrollBar(HWND hwnd, HBITMAP skin);
// 0 when the window is not attached, else 1 after undoing the attachment.
BOOL DetachSkinScrollBar(HWND hwnd);
LRESULT CALLBACK SkinScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

}  // namespace QrLib
