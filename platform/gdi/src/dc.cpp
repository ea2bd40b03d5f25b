// Device contexts: creation, attributes, origins, save and restore,
// selection and clipping.
#include "gdi_internal.h"

#include <cmath>

namespace platform::gdi {

namespace {

// Starts at 1280 by 800 and is read and written under Lock(). SetScreenSize keeps both sides above
// zero.
SIZE screen_size{1280, 800};

// Gives the state a new or reset DC starts from. The bitmap is left unset, so callers that need
// one must put it in themselves, as CreateCompatibleDC and ResetDC do.
DcState DefaultState() {
  DcState s;
  s.pen_handle = GetStockObject(BLACK_PEN);
  // Handle and object are kept as a pair: SelectObject returns the handle as the old selection,
  // while the shared pointer keeps the object alive. Change both together.
  s.pen = Find<PenObject>(s.pen_handle, Kind::Pen);
  s.brush_handle = GetStockObject(WHITE_BRUSH);
  s.brush = Find<BrushObject>(s.brush_handle, Kind::Brush);
  s.font_handle = GetStockObject(SYSTEM_FONT);
  s.font = Find<FontObject>(s.font_handle, Kind::Font);
  s.palette_handle = GetStockObject(DEFAULT_PALETTE);
  return s;
}

// The handle exists only once AddObject has run, so it is written back into the object here.
// SelectBitmap and RestoreDC compare bitmap owners with dc.handle and would go wrong without it.
HDC AddDc(std::shared_ptr<DcObject> dc) {
  HDC h = AddObject(dc);
  dc->handle = h;
  return h;
}

// The area a DC can reach, in device coordinates.
Region DeviceArea(DcObject& dc) {
  // A memory DC reaches its whole bitmap, which must be present, with device (0,0) at the top left
  // pixel.
  if (dc.memory) {
    const auto& px = dc.state.bitmap->pixels;
    return Region(0, 0, px->width(), px->height());
  }
  if (!dc.target) return Region();
  Region visible = dc.target->Visible();
  POINT o = dc.target->Origin();
  // Visible() is in the target's pixel coordinates. Taking off the origin gives device
  // coordinates: with the origin at (100,50), a visible left edge of 100 becomes 0. Resolve adds
  // the same origin back to a stored clip.
  visible.Offset(-o.x, -o.y);
  return visible;
}

// Both corners are mapped before Normalized sees them, so their order is settled in device
// coordinates, the ones stored clips use.
RECT LogicalRectToDevice(const DcState& s, int l, int t, int r, int b) {
  POINT a = LogicalToDevice(s, l, t);
  POINT c = LogicalToDevice(s, r, b);
  return Normalized(a.x, a.y, c.x, c.y);
}

// The clip functions report the shape of what can really be painted, the stored clip cut to the
// visible area, and not the stored clip itself. ERROR here means the DC has no surface; a clip
// stored just before the call stays stored.
int EffectiveComplexity(DcObject& dc) {
  Paint p;
  if (!Resolve(dc, &p)) return ERROR;
  return p.clip.complexity();
}

// Runs f on the DC with the lock held for the whole call. On a bad handle f is not run, the last
// error is set and fail is returned. The type of fail comes from what f returns, so a plain 0
// converts to it. The lock is recursive, so f may call other functions here that lock again.
template <class F>
auto WithDc(HDC hdc, F&& f, decltype(f(std::declval<DcObject&>())) fail) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return fail;
  }
  return f(*dc);
}

// selected_in names the one DC that holds a bitmap. The old bitmap is released before the new one
// is marked, so selecting the same bitmap again clears the mark and then sets it. The new bitmap
// must not be null.
void SelectBitmap(DcObject& dc, HGDIOBJ handle, std::shared_ptr<BitmapObject> bitmap) {
  if (dc.state.bitmap && dc.state.bitmap->selected_in == dc.handle) dc.state.bitmap->selected_in = 0;
  dc.state.bitmap = std::move(bitmap);
  dc.state.bitmap_handle = handle;
  // Stock bitmaps are not marked, so several memory DCs can hold the same one at once.
  if (!dc.state.bitmap->stock) dc.state.bitmap->selected_in = dc.handle;
}

}  // namespace

// Turns a DC into what painting needs: the pixels, the clip in pixel coordinates, and the offset
// dx, dy from logical coordinates to pixels. False means there is no surface; out may then be
// partly filled and must not be used.
bool Resolve(DcObject& dc, Paint* out) {
  out->dc = &dc;
  POINT origin{0, 0};
  Region visible;
  if (dc.memory) {
    if (!dc.state.bitmap || !dc.state.bitmap->pixels) return false;
    out->pixels = dc.state.bitmap->pixels;
    visible = Region(0, 0, out->pixels->width(), out->pixels->height());
  } else {
    if (!dc.target) return false;
    out->pixels = dc.target->Pixels();
    if (!out->pixels) return false;
    origin = dc.target->Origin();
    // Cutting the visible region to the surface's size keeps the clip inside the pixel buffer,
    // whatever area the target reports.
    visible = dc.target->Visible().Intersect(RECT{0, 0, out->pixels->width(), out->pixels->height()});
  }
  if (dc.state.clip) {
    // The stored clip is in device coordinates. A copy is shifted, since moving the stored one
    // would shift it again on the next call. With the origin at x 100, a clip edge at 10 lands on
    // pixel 110.
    Region clip = *dc.state.clip;
    clip.Offset(origin.x, origin.y);
    out->clip = visible.Intersect(clip);
  } else {
    out->clip = std::move(visible);
  }
  // With target origin 100, window origin 5 and viewport origin 20, dx is 115, so logical x 10 is
  // pixel 125. The window and viewport origins do not move the clip.
  out->dx = origin.x - dc.state.window_org.x + dc.state.viewport_org.x;
  out->dy = origin.y - dc.state.window_org.y + dc.state.viewport_org.y;
  return true;
}

// A null target gives 0 and sets no last error here. The DC's state has no bitmap; its pixels come
// from the target each time Resolve runs.
HDC CreateTargetDC(std::shared_ptr<DrawingTarget> target) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  if (!target) return 0;
  auto dc = std::make_shared<DcObject>();
  dc->memory = false;
  dc->target = std::move(target);
  dc->state = DefaultState();
  return AddDc(dc);
}

std::shared_ptr<DrawingTarget> TargetOf(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  // Null stands both for an unknown handle and for a memory DC, which has no target.
  return dc ? dc->target : nullptr;
}

void ResetDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) return;
  // The selected bitmap survives the reset. Its selected_in mark still names this DC, so the pair
  // is carried over directly and SelectBitmap is not needed.
  auto bitmap = dc->state.bitmap;
  HGDIOBJ bitmap_handle = dc->state.bitmap_handle;
  dc->state = DefaultState();
  dc->state.bitmap = bitmap;
  dc->state.bitmap_handle = bitmap_handle;
  // Saved levels are dropped too, so RestoreDC returns FALSE until SaveDC is called again.
  dc->saved.clear();
}

void SetScreenSize(int width, int height) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // A size with a zero or negative side is ignored and the previous one stays.
  if (width > 0 && height > 0) screen_size = SIZE{width, height};
}

SIZE ScreenSize() {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  return screen_size;
}

}  // namespace platform::gdi

using namespace platform::gdi;

// hdc is only checked, and 0 is accepted: no attribute is taken over from it.
HDC CreateCompatibleDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  if (hdc != 0 && !FindDc(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  auto dc = std::make_shared<DcObject>();
  dc->memory = true;
  dc->state = DefaultState();
  // The stock bitmap gives the new DC a surface at once, and gives the first SelectObject of a
  // bitmap an old handle to return.
  dc->state.bitmap_handle = StockBitmapHandle();
  dc->state.bitmap = StockBitmap();
  return AddDc(dc);
}

BOOL DeleteDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Without this the bitmap would stay marked with a dead handle, and SelectObject would refuse it
  // in other DCs.
  if (dc->state.bitmap && dc->state.bitmap->selected_in == hdc) dc->state.bitmap->selected_in = 0;
  RemoveObject(hdc);
  return TRUE;
}

// Pushes a copy of the state and returns the new depth, which is also the level number RestoreDC
// takes. The first save returns 1, so 0 is free to mean failure.
int SaveDC(HDC hdc) {
  return WithDc(hdc, [](DcObject& dc) {
    dc.saved.push_back(dc.state);
    return static_cast<int>(dc.saved.size());
  }, 0);
}

BOOL RestoreDC(HDC hdc, int saved) {
  return WithDc(hdc, [saved](DcObject& dc) -> BOOL {
    // A negative value counts back from the newest level. With three saved, -1 gives 3 and -3
    // gives 1; a positive value is a number that SaveDC returned.
    int level = saved < 0 ? static_cast<int>(dc.saved.size()) + saved + 1 : saved;
    if (level <= 0 || level > static_cast<int>(dc.saved.size())) return FALSE;
    // Copied out first, because the resize below destroys this entry. The restored level goes
    // along with those above it: restoring level 2 of 3 leaves one.
    DcState state = dc.saved[static_cast<size_t>(level - 1)];
    dc.saved.resize(static_cast<size_t>(level - 1));
    auto bitmap = state.bitmap;
    HGDIOBJ bitmap_handle = state.bitmap_handle;
    if (dc.memory && bitmap && bitmap != dc.state.bitmap) {
      // A saved bitmap carries no mark while another is selected here, so a different DC may have
      // taken it since.
      if (bitmap->selected_in != 0 && bitmap->selected_in != dc.handle) {
        // Selected elsewhere meanwhile: keep the current one.
        bitmap = dc.state.bitmap;
        bitmap_handle = dc.state.bitmap_handle;
      }
    }
    // The current bitmap is put back into the restored state first, so that SelectBitmap sees it
    // as the old one and clears its mark. Otherwise it would stay marked for a DC that no longer
    // holds it.
    std::shared_ptr<BitmapObject> current = dc.state.bitmap;
    HGDIOBJ current_handle = dc.state.bitmap_handle;
    dc.state = std::move(state);
    dc.state.bitmap = current;
    dc.state.bitmap_handle = current_handle;
    if (dc.memory && bitmap) SelectBitmap(dc, bitmap_handle, bitmap);
    return TRUE;
  }, FALSE);
}

int GetDeviceCaps(HDC hdc, int index) {
  return WithDc(hdc, [index](DcObject& dc) {
    // Memory DCs report the screen's size too, not that of their bitmap.
    SIZE s = screen_size;
    switch (index) {
      case DRIVERVERSION: return 0x4000;
      case TECHNOLOGY: return DT_RASDISPLAY;
      // Millimetres at 96 pixels to the inch: 1280 * 25.4 / 96 is 338.67, reported as 339.
      case HORZSIZE: return static_cast<int>(std::lround(s.cx * 25.4 / 96));
      case VERTSIZE: return static_cast<int>(std::lround(s.cy * 25.4 / 96));
      case HORZRES:
      case DESKTOPHORZRES: return static_cast<int>(s.cx);
      case VERTRES:
      case DESKTOPVERTRES: return static_cast<int>(s.cy);
      case BITSPIXEL:
        // Only a one-bit bitmap selected into a memory DC reports 1. The stock bitmap counts as 32
        // whatever its own depth.
        return dc.memory && dc.state.bitmap->pixels->bits_per_pixel() == 1 && !dc.state.bitmap->stock
                   ? 1
                   : 32;
      case PLANES: return 1;
      case NUMCOLORS: return -1;
      case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV;
      case LOGPIXELSX:
      case LOGPIXELSY: return 96;
      case SIZEPALETTE: return 0;
      case VREFRESH: return 60;
      case SHADEBLENDCAPS: return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
      default: return 0;
    }
  }, 0);
}

// Swaps the object into the slot for its kind and returns the handle that was there, so the caller
// can select it back. The switch on kind is what makes the static casts below valid.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  auto o = FindObject(object);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  DcState& s = dc->state;
  HGDIOBJ old = 0;
  switch (o->kind) {
    case Kind::Pen:
      old = s.pen_handle;
      s.pen_handle = object;
      s.pen = std::static_pointer_cast<PenObject>(o);
      return old;
    case Kind::Brush:
      old = s.brush_handle;
      s.brush_handle = object;
      s.brush = std::static_pointer_cast<BrushObject>(o);
      return old;
    case Kind::Font:
      old = s.font_handle;
      s.font_handle = object;
      s.font = std::static_pointer_cast<FontObject>(o);
      return old;
    case Kind::Bitmap: {
      auto bitmap = std::static_pointer_cast<BitmapObject>(o);
      // Bitmaps go into memory DCs only, and into one DC at a time. Selecting a bitmap again into
      // the DC that already holds it is allowed.
      if (!dc->memory || (bitmap->selected_in != 0 && bitmap->selected_in != hdc)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      old = s.bitmap_handle;
      SelectBitmap(*dc, object, bitmap);
      return old;
    }
    case Kind::Region:
      // A region has no slot with an old handle: it becomes the clip, and the result is the clip's
      // complexity, or ERROR.
      return static_cast<HGDIOBJ>(SelectClipRgn(hdc, object));
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  return WithDc(hdc, [type](DcObject& dc) -> HGDIOBJ {
    switch (type) {
      case OBJ_PEN: return dc.state.pen_handle;
      case OBJ_BRUSH: return dc.state.brush_handle;
      case OBJ_FONT: return dc.state.font_handle;
      // A target DC has no bitmap object, so it answers 0.
      case OBJ_BITMAP: return dc.memory ? dc.state.bitmap_handle : 0;
      case OBJ_PAL: return dc.state.palette_handle;
      default: return 0;
    }
  }, HGDIOBJ{0});
}

// ---- attributes ---------------------------------------------------------------

#define DC_ATTRIBUTE(Type, SetName, GetName, field, fail, check)            \
  Type SetName(HDC hdc, Type value) {                                       \
    return WithDc(hdc, [value](DcObject& dc) -> Type {                      \
      if (!(check)) {                                                       \
        SetLastError(ERROR_INVALID_PARAMETER);                              \
        return fail;                                                        \
      }                                                                     \
      Type old = dc.state.field;                                            \
      dc.state.field = value;                                               \
      return old;                                                           \
    }, fail);                                                               \
  }                                                                         \
  Type GetName(HDC hdc) {                                                   \
    return WithDc(hdc, [](DcObject& dc) -> Type { return dc.state.field; }, fail); \
  }

// Each line makes a setter and a getter. The setter returns the old value, or fail for a bad
// handle or a value that does not pass check, and then changes nothing. For example, SetBkMode
// returns 0 unless given TRANSPARENT or OPAQUE.
DC_ATTRIBUTE(COLORREF, SetTextColor, GetTextColor, text_color, CLR_INVALID, true)
DC_ATTRIBUTE(COLORREF, SetBkColor, GetBkColor, bk_color, CLR_INVALID, true)
DC_ATTRIBUTE(int, SetBkMode, GetBkMode, bk_mode, 0, value == TRANSPARENT || value == OPAQUE)
DC_ATTRIBUTE(UINT, SetTextAlign, GetTextAlign, text_align, static_cast<UINT>(GDI_ERROR), true)
DC_ATTRIBUTE(int, SetTextCharacterExtra, GetTextCharacterExtra, char_extra, static_cast<int>(0x80000000), true)
DC_ATTRIBUTE(int, SetROP2, GetROP2, rop2, 0, value >= R2_BLACK && value <= R2_WHITE)
DC_ATTRIBUTE(int, SetStretchBltMode, GetStretchBltMode, stretch_mode, 0, value >= BLACKONWHITE && value <= HALFTONE)
DC_ATTRIBUTE(int, SetPolyFillMode, GetPolyFillMode, poly_fill_mode, 0, value == ALTERNATE || value == WINDING)
DC_ATTRIBUTE(int, SetMapMode, GetMapMode, map_mode, 0, value >= MM_TEXT && value <= MM_ANISOTROPIC)
DC_ATTRIBUTE(COLORREF, SetDCBrushColor, GetDCBrushColor, dc_brush_color, CLR_INVALID, true)
DC_ATTRIBUTE(COLORREF, SetDCPenColor, GetDCPenColor, dc_pen_color, CLR_INVALID, true)

#undef DC_ATTRIBUTE

#define DC_POINT(SetName, OffsetName, GetName, field)                              \
  BOOL SetName(HDC hdc, int x, int y, LPPOINT old) {                               \
    return WithDc(hdc, [&](DcObject& dc) -> BOOL {                                 \
      if (old) *old = dc.state.field;                                              \
      dc.state.field = POINT{x, y};                                                \
      return TRUE;                                                                 \
    }, FALSE);                                                                     \
  }                                                                                \
  BOOL GetName(HDC hdc, LPPOINT out) {                                             \
    return WithDc(hdc, [&](DcObject& dc) -> BOOL {                                 \
      if (!out) return FALSE;                                                      \
      *out = dc.state.field;                                                       \
      return TRUE;                                                                 \
    }, FALSE);                                                                     \
  }                                                                                \
  BOOL OffsetName(HDC hdc, int dx, int dy, LPPOINT old) {                          \
    return WithDc(hdc, [&](DcObject& dc) -> BOOL {                                 \
      if (old) *old = dc.state.field;                                              \
      dc.state.field.x += dx;                                                      \
      dc.state.field.y += dy;                                                      \
      return TRUE;                                                                 \
    }, FALSE);                                                                     \
  }

DC_POINT(SetWindowOrgEx, OffsetWindowOrgEx, GetWindowOrgEx, window_org)
DC_POINT(SetViewportOrgEx, OffsetViewportOrgEx, GetViewportOrgEx, viewport_org)

#undef DC_POINT

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  // The old origin is optional here, while GetBrushOrgEx below fails on a null pointer.
  return WithDc(hdc, [&](DcObject& dc) -> BOOL {
    if (old) *old = dc.state.brush_org;
    dc.state.brush_org = POINT{x, y};
    return TRUE;
  }, FALSE);
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT out) {
  return WithDc(hdc, [&](DcObject& dc) -> BOOL {
    if (!out) return FALSE;
    *out = dc.state.brush_org;
    return TRUE;
  }, FALSE);
}

BOOL GetDCOrgEx(HDC hdc, LPPOINT out) {
  return WithDc(hdc, [&](DcObject& dc) -> BOOL {
    if (!out) return FALSE;
    *out = dc.target ? dc.target->Origin() : POINT{0, 0};
    return TRUE;
  }, FALSE);
}

BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  return WithDc(hdc, [&](DcObject& dc) -> BOOL {
    // A null array passes when count is 0 or less, since the loop then touches nothing.
    if (!points && count > 0) return FALSE;
    for (int i = 0; i < count; ++i) points[i] = LogicalToDevice(dc.state, points[i].x, points[i].y);
    return TRUE;
  }, FALSE);
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  return WithDc(hdc, [&](DcObject& dc) -> BOOL {
    if (!points && count > 0) return FALSE;
    for (int i = 0; i < count; ++i) {
      // Undoes the window and viewport shift in place. With window origin 5 and viewport origin
      // 20, device x 25 becomes 10. The target's origin plays no part, as device coordinates start
      // there.
      points[i].x += dc.state.window_org.x - dc.state.viewport_org.x;
      points[i].y += dc.state.window_org.y - dc.state.viewport_org.y;
    }
    return TRUE;
  }, FALSE);
}

// ---- clipping ------------------------------------------------------------------

int ExtSelectClipRgn(HDC hdc, HRGN region, int mode) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return ERROR;
  }
  if (region == 0) {
    // A null region means "remove the clip", which only RGN_COPY can express; the other modes need
    // a region to combine with.
    if (mode != RGN_COPY) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return ERROR;
    }
    // No clip differs from an empty one: without a clip the whole visible area can be painted,
    // with an empty clip nothing can.
    dc->state.clip.reset();
    return EffectiveComplexity(*dc);
  }
  auto r = Find<RegionObject>(region, Kind::Region);
  if (!r || mode < RGN_AND || mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  if (mode == RGN_COPY) {
    // The region is copied, so later changes to the caller's region object do not reach the DC.
    dc->state.clip = r->region;
  } else {
    // With no clip set, the visible area of this moment is the starting point. The result is
    // stored, so it does not grow if more of the target shows later.
    Region current = dc->state.clip ? *dc->state.clip : DeviceArea(*dc);
    dc->state.clip = Region::Combine(current, r->region, mode);
  }
  return EffectiveComplexity(*dc);
}

int SelectClipRgn(HDC hdc, HRGN region) { return ExtSelectClipRgn(hdc, region, RGN_COPY); }

// Returns 1 after overwriting the caller's region with a copy of the clip, 0 when there is none
// and the region is left as it was, and -1 for a bad handle.
int GetClipRgn(HDC hdc, HRGN out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  auto r = Find<RegionObject>(out, Kind::Region);
  if (!dc || !r) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  if (!dc->state.clip) return 0;
  r->region = *dc->state.clip;
  return 1;
}

int GetClipBox(HDC hdc, LPRECT out) {
  return WithDc(hdc, [&](DcObject& dc) -> int {
    if (!out) return ERROR;
    Paint p;
    if (!Resolve(dc, &p)) {
      *out = RECT{0, 0, 0, 0};
      // A DC without a surface gives an empty box and NULLREGION, not ERROR.
      return NULLREGION;
    }
    // The bounds are in pixels, and taking off dx and dy makes them logical: with dx 115, pixel
    // 125 is 10. An empty clip is answered with zeros, as the shift would give it a false
    // position.
    RECT b = p.clip.bounds();
    *out = p.clip.empty() ? RECT{0, 0, 0, 0} : RECT{b.left - p.dx, b.top - p.dy, b.right - p.dx, b.bottom - p.dy};
    return p.clip.complexity();
  }, ERROR);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, [&](DcObject& dc) -> int {
    // Without a clip the device area stands in, so the rectangle is cut to what is visible now.
    Region current = dc.state.clip ? *dc.state.clip : DeviceArea(dc);
    dc.state.clip = current.Intersect(LogicalRectToDevice(dc.state, left, top, right, bottom));
    return EffectiveComplexity(dc);
  }, ERROR);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  return WithDc(hdc, [&](DcObject& dc) -> int {
    // Subtracting needs a region to start from, so with no clip the whole device area is used.
    Region current = dc.state.clip ? *dc.state.clip : DeviceArea(dc);
    dc.state.clip = current.Subtract(Region(LogicalRectToDevice(dc.state, left, top, right, bottom)));
    return EffectiveComplexity(dc);
  }, ERROR);
}

int OffsetClipRgn(HDC hdc, int dx, int dy) {
  return WithDc(hdc, [&](DcObject& dc) -> int {
    // The shift is in device units. Without a clip there is nothing to move, and the DC stays
    // unclipped.
    if (dc.state.clip) dc.state.clip->Offset(dx, dy);
    return EffectiveComplexity(dc);
  }, ERROR);
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  return WithDc(hdc, [&](DcObject& dc) -> BOOL {
    if (!rect) return FALSE;
    Paint p;
    if (!Resolve(dc, &p)) return FALSE;
    // The corners may come in either order, so they are put through Normalized before being turned
    // into pixels.
    RECT n = Normalized(rect->left, rect->top, rect->right, rect->bottom);
    return p.clip.Intersects(p.ToPixels(n.left, n.top, n.right, n.bottom)) ? TRUE : FALSE;
  }, FALSE);
}

BOOL PtVisible(HDC hdc, int x, int y) {
  return WithDc(hdc, [&](DcObject& dc) -> BOOL {
    Paint p;
    if (!Resolve(dc, &p)) return FALSE;
    // Adding dx and dy takes the logical point to pixel coordinates, where the clip lies.
    return p.clip.Contains(x + p.dx, y + p.dy) ? TRUE : FALSE;
  }, FALSE);
}
