// Layered windows and window regions.
#include "platform/display/layered.h"

#include "platform/gdi/owned.h"
#include "platform/kernel/module.h"
#include "surfaces.h"

using namespace platform::display::detail;

namespace {

// Sets the picture, transparency and shape of windows by writing to the per-window state held by
// Windows. The two ways to drive a layered window replace each other through `updated`:
// UpdateLayeredWindow sets it, SetLayeredWindowAttributes clears it, and readers of the state
// choose their fields by it. Window regions are stored beside that and do not need the layered
// style. RegisterLayerFunctions makes the three layered calls available by name.
bool IsLayeredTop(HWND hwnd) {
  return Windows::Get().IsTopLevel(hwnd) && (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

}  // namespace

BOOL UpdateLayeredWindow(HWND hwnd, HDC dst, POINT* dst_point, SIZE* size, HDC src, POINT* src_point, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
  (void)dst;
  // The size gives the extent of the blit, so a source without one is refused; a call without a
  // source changes only placement and blending.
  if (!IsLayeredTop(hwnd) || (size && (size->cx <= 0 || size->cy <= 0)) || (src && !size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dst_point || size) {
    // A missing position or size gets its SWP_NO flag, so the zeros passed for it below are
    // ignored.
    UINT swp = SWP_NOZORDER | SWP_NOACTIVATE | (dst_point ? 0 : SWP_NOMOVE) | (size ? 0 : SWP_NOSIZE);
    SetWindowPos(hwnd, 0, dst_point ? dst_point->x : 0, dst_point ? dst_point->y : 0, size ? size->cx : 0,
                 size ? size->cy : 0, swp);
  }
  if (src) {
    platform::gdi::OwnedDC surface(CreateSurfaceDc(hwnd));
    POINT from = src_point ? *src_point : POINT{0, 0};
    if (!BitBlt(surface.get(), 0, 0, size->cx, size->cy, src, from.x, from.y, SRCCOPY)) return FALSE;
  }
  Windows::Get().UpdateState(hwnd, [&](TopLevel& t) {
    t.updated = true;
    t.update_flags = flags;
    t.update_key = key;
    // Without ULW_ALPHA or a blend the window counts as fully opaque.
    t.update_alpha = (flags & ULW_ALPHA) && blend ? blend->SourceConstantAlpha : 255;
    t.per_pixel = (flags & ULW_ALPHA) && blend && (blend->AlphaFormat & AC_SRC_ALPHA);
  });
  return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  if (!IsLayeredTop(hwnd)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Windows::Get().UpdateState(hwnd, [&](TopLevel& t) {
    t.updated = false;
    t.attribute_flags = flags & (LWA_COLORKEY | LWA_ALPHA);
    // Drops the top byte and keeps the three colour channels: 0x01FF8040 becomes 0xFF8040.
    t.key = key & 0xFFFFFF;
    t.alpha = alpha;
  });
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  TopLevel state;
  // Fails while UpdateLayeredWindow drives the window, since the stored attributes are not in
  // force then.
  if (!IsLayeredTop(hwnd) || !Windows::Get().UpdateState(hwnd, [&](TopLevel& t) { state = t; }) || state.updated) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (key) *key = state.key;
  if (alpha) *alpha = state.alpha;
  if (flags) *flags = state.attribute_flags;
  return TRUE;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (region) {
    auto shape = platform::gdi::RegionOf(region);
    if (!shape) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    Windows::Get().SetRegion(hwnd, *shape);
    // Reached only on success; after the failures above the caller still owns the handle.
    DeleteObject(region);  // the window owns it now
  } else {
    Windows::Get().SetRegion(hwnd, std::nullopt);
  }
  if (redraw) RedrawWindow(hwnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN out) {
  auto shape = Windows::Get().RegionOf(hwnd);
  if (!shape || !platform::gdi::SetRegionOf(out, *shape)) return ERROR;
  return shape->complexity();
}

namespace platform::display::detail {

void RegisterLayerFunctions() {
  RegisterSystemFunction("UpdateLayeredWindow", reinterpret_cast<FARPROC>(&UpdateLayeredWindow));
  RegisterSystemFunction("SetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&SetLayeredWindowAttributes));
  RegisterSystemFunction("GetLayeredWindowAttributes", reinterpret_cast<FARPROC>(&GetLayeredWindowAttributes));
}

}  // namespace platform::display::detail
