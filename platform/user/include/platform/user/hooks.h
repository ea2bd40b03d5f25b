// Device contexts come from the drawing layer, which installs its provider
// once at start-up. Without a provider GetDC, GetWindowDC and BeginPaint give
// 0 (painting still validates) and background erasing does nothing.
#pragma once

#include "platform/wintypes.h"

namespace platform::user {

struct DcProvider {
  // A device context for `hwnd`: its client area, or the whole window when
  // `whole_window`; drawing is limited to `clip` (in the same coordinates)
  // when it is not null. hwnd 0 is the screen. 0 on failure.
  HDC (*get_dc)(HWND hwnd, bool whole_window, const RECT* clip);
  // Gives a context of get_dc back; 1 when released.
  int (*release_dc)(HWND hwnd, HDC dc);
  // Fills `rect` of `dc` with `brush` (a brush handle or a system colour
  // index + 1, as class backgrounds give them). Null: no erasing.
  BOOL (*fill_rect)(HDC dc, const RECT* rect, HBRUSH brush);
  // The window a context was made for; null: WindowFromDC answers 0.
  HWND (*window_from_dc)(HDC dc);
  // Whether the window's region (SetWindowRgn) holds a point given in
  // window coordinates; null, or TRUE, when the window has no region.
  BOOL (*region_contains)(HWND hwnd, int x, int y);
  // Draws the default non-client look of `hwnd` (frame, caption, edges),
  // the caption as active or not; null: the frame stays undrawn.
  void (*paint_frame)(HWND hwnd, bool active);
};

// Installs (or, with nullptr, removes) the provider. The record must stay
// alive while installed.
void SetDcProvider(const DcProvider* provider);

}  // namespace platform::user
