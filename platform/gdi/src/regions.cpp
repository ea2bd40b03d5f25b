// Region handles and the drawing calls on regions.
#include "gdi_internal.h"

#include <cstring>

namespace platform::gdi {

namespace {

// Wraps the region in a shared object and registers it for a handle. The callers here already hold
// Lock().
HRGN NewRegion(Region r) {
  auto o = std::make_shared<RegionObject>();
  o->region = std::move(r);
  return AddObject(o);
}

// Records the error for a bad handle, so callers only need to return their own failure value.
// RegionOf and SetRegionOf use Find directly and report failure through their results instead.
std::shared_ptr<RegionObject> FindRegion(HRGN h) {
  auto r = Find<RegionObject>(h, Kind::Region);
  if (!r) SetLastError(ERROR_INVALID_HANDLE);
  return r;
}

// Painting a region given in logical coordinates.
template <class F>
BOOL WithRegionPaint(HDC hdc, HRGN region, F&& f) {
  // Callers such as FillRgn already hold this lock, which works because the mutex is recursive.
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  auto r = FindRegion(region);
  if (!dc || !r) return FALSE;
  Paint paint;
  // When Resolve returns false, f does not run and the call still counts as successful.
  if (!Resolve(*dc, &paint)) return TRUE;
  // Shifts a copy. Offsetting the stored region would move it further with every paint call.
  Region moved = r->region;
  moved.Offset(paint.dx, paint.dy);
  f(*dc, paint, moved);
  return TRUE;
}

}  // namespace

// Hands out a copy, so the caller can keep using it after the lock is released. nullopt means a
// bad handle, which is different from an empty region.
std::optional<Region> RegionOf(HRGN region) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = Find<RegionObject>(region, Kind::Region);
  if (!r) return std::nullopt;
  return r->region;
}

HRGN CreateRegionHandle(const Region& region) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  return NewRegion(region);
}

// Replaces the contents behind the handle; the handle itself stays valid and unchanged.
bool SetRegionOf(HRGN handle, const Region& region) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = Find<RegionObject>(handle, Kind::Region);
  if (!r) return false;
  r->region = region;
  return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // An empty rectangle still gets a handle, to a region without rectangles.
  return NewRegion(Region(Normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

// Rounded and elliptic regions leave out the right and bottom coordinate,
// which is why callers pass width + 1 and height + 1 to cover a window.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  RECT n = Normalized(left, top, right, bottom);
  // The corners here are exclusive even after the subtraction: 0, 0, 11, 11 becomes 0, 0, 10, 10,
  // whose last column and row are 9.
  return NewRegion(Region::RoundRect(n.left, n.top, n.right - 1, n.bottom - 1, ellipse_width, ellipse_height));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  RECT n = Normalized(left, top, right, bottom);
  // Corner sizes equal to the reduced width and height leave no straight edges, so the rounded
  // rectangle is an ellipse.
  int w = n.right - 1 - n.left, h = n.bottom - 1 - n.top;
  return NewRegion(Region::RoundRect(n.left, n.top, n.right - 1, n.bottom - 1, w, h));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fill_mode) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // Region::Polygon would quietly return an empty region for this input; checking first makes it
  // an error for the caller.
  if (!points || count < 3) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return NewRegion(Region::Polygon(points, count, fill_mode));
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // The order matters: size must cover the header before its fields are read. The 64-bit product
  // keeps a huge nCount from wrapping; 0x10000000 rectangles of 16 bytes would come to 0 in 32
  // bits.
  if (!data || size < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES ||
      data->rdh.dwSize < sizeof(RGNDATAHEADER) ||
      size < data->rdh.dwSize + static_cast<uint64_t>(data->rdh.nCount) * sizeof(RECT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only translation is supported, so scaling, rotation and shear are refused below.
  bool identity = !transform || (transform->eM11 == 1.0f && transform->eM22 == 1.0f && transform->eM12 == 0.0f &&
                                  transform->eM21 == 0.0f);
  if (!identity) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  // The casts cut towards zero: an offset of 2.7 moves by 2 and -2.7 by -2.
  int dx = transform ? static_cast<int>(transform->eDx) : 0;
  int dy = transform ? static_cast<int>(transform->eDy) : 0;
  std::vector<RECT> rects(data->rdh.nCount);
  // The rectangles start after dwSize bytes, which may be more than the header structure takes up.
  std::memcpy(rects.data(), reinterpret_cast<const uint8_t*>(data) + data->rdh.dwSize, rects.size() * sizeof(RECT));
  for (RECT& r : rects) r = RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  // The caller's rectangles may overlap or be unsorted, so they are merged into band order rather
  // than stored as they come.
  return NewRegion(Region::FromRects(rects));
}

// The destination must be an existing region, since its contents are replaced. The result is its
// complexity, or ERROR.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto d = FindRegion(dst);
  auto a = FindRegion(src1);
  if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  // Copy mode ignores src2, so it is looked up only in the other branch and may be an invalid
  // handle here.
  if (mode == RGN_COPY) {
    d->region = a->region;
  } else {
    auto b = FindRegion(src2);
    if (!b) return ERROR;
    // Combine builds a new region before the assignment, so dst may be the same handle as src1 or
    // src2.
    d->region = Region::Combine(a->region, b->region, mode);
  }
  return d->region.complexity();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = FindRegion(region);
  if (!r) return ERROR;
  r->region.Offset(dx, dy);
  return r->region.complexity();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = FindRegion(region);
  if (!r) return FALSE;
  // Assigning to the existing object means that every holder of the handle sees the new rectangle.
  r->region = Region(Normalized(left, top, right, bottom));
  return TRUE;
}

int GetRgnBox(HRGN region, LPRECT out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = FindRegion(region);
  if (!r || !out) return ERROR;
  *out = r->region.bounds();
  // For an empty region the box is all zeros and the result is 1, so callers can tell it from a
  // failure.
  return r->region.complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = FindRegion(region);
  // A bad handle also gives FALSE; only the last error set by FindRegion tells the two cases
  // apart.
  return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = FindRegion(region);
  if (!r || !rect) return FALSE;
  // Sharing just an edge is not an intersection, because right and bottom are exclusive.
  return r->region.Intersects(Normalized(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto ra = FindRegion(a);
  auto rb = FindRegion(b);
  if (!ra || !rb) return ERROR;
  // Compares the areas, not the handles, so two separate regions of the same shape are equal.
  return ra->region == rb->region ? TRUE : FALSE;
}

// Meant to be called twice: a null buffer returns the size needed, whatever size says, and the
// second call fills it. With a 32-byte header and 16 bytes per rectangle, 3 rectangles need 80
// bytes and an empty region 32.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto r = FindRegion(region);
  if (!r) return 0;
  const auto& rects = r->region.rects();
  DWORD need = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  if (!out) return need;
  if (size < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The header fields match the checks in ExtCreateRegion, which can read this block back.
  out->rdh.dwSize = sizeof(RGNDATAHEADER);
  out->rdh.iType = RDH_RECTANGLES;
  out->rdh.nCount = static_cast<DWORD>(rects.size());
  out->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
  out->rdh.rcBound = r->region.bounds();
  std::memcpy(reinterpret_cast<uint8_t*>(out) + sizeof(RGNDATAHEADER), rects.data(), rects.size() * sizeof(RECT));
  return need;
}

BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  // Looked up under the lock that also covers the painting; b shares ownership of the brush until
  // the call ends.
  auto b = BrushArgument(brush);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return WithRegionPaint(hdc, region, [&](DcObject&, Paint& paint, const Region& r) {
    FillRegion(paint, r, *b, R2_COPYPEN);
  });
}

BOOL PaintRgn(HDC hdc, HRGN region) {
  return WithRegionPaint(hdc, region, [&](DcObject& dc, Paint& paint, const Region& r) {
    // Takes brush and raster operation from the DC, whereas FillRgn uses the brush passed in and
    // always overwrites.
    FillRegion(paint, r, *dc.state.brush, dc.state.rop2);
  });
}

BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto b = BrushArgument(brush);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return WithRegionPaint(hdc, region, [&](DcObject&, Paint& paint, const Region& r) {
    // A width and height of 0 would make Border return an empty ring, so at least one pixel is
    // drawn.
    FillRegion(paint, Border(r, std::max(width, 1), std::max(height, 1)), *b, R2_COPYPEN);
  });
}

BOOL InvertRgn(HDC hdc, HRGN region) {
  return WithRegionPaint(hdc, region, [&](DcObject&, Paint& paint, const Region& r) {
    Region saved = paint.clip;
    // FillSolid takes a rectangle, so the region's shape is applied through the clip. With the
    // bounds alone, pixels between the region's parts would be inverted too.
    paint.clip = paint.clip.Intersect(r);
    // R2_NOT depends only on the destination, so the colour 0 has no effect.
    FillSolid(paint, r.bounds(), 0, R2_NOT);
    paint.clip = std::move(saved);
  });
}
