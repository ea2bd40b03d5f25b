// Skinned scroll bars for standard windows with WS_HSCROLL / WS_VSCROLL:
// the window is subclassed, its non-client bars are drawn from one 256 x 48
// skin bitmap, and clicks and drags become the window's own WM_HSCROLL and
// WM_VSCROLL messages. The bars always follow the window's current scroll
// information.
#pragma once

#include "platform/mfc/afxwin.h"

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
