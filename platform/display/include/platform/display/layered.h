// Layered windows and window regions.
#pragma once

#include "platform/gdi/wingdi.h"

constexpr DWORD ULW_COLORKEY = 0x00000001;
constexpr DWORD ULW_ALPHA = 0x00000002;
constexpr DWORD ULW_OPAQUE = 0x00000004;
constexpr DWORD LWA_COLORKEY = 0x00000001;
constexpr DWORD LWA_ALPHA = 0x00000002;

// The window's picture comes from `src` (premultiplied alpha with
// ULW_ALPHA); the window moves to `dst_point` and takes `size` when given.
// Needs WS_EX_LAYERED. Also found as "UpdateLayeredWindow" in "USER32.DLL".
BOOL UpdateLayeredWindow(HWND hwnd, HDC dst, POINT* dst_point, SIZE* size, HDC src, POINT* src_point, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags);
BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);

// The window owns the region from now on (the caller must not delete it);
// 0 removes the region. Painting and hit testing follow it.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the window's region (window coordinates) into `out`; ERROR when the
// window has none.
int GetWindowRgn(HWND hwnd, HRGN out);
