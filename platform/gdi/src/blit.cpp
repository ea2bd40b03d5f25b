// Blits, stretches, alpha blends, colour-keyed copies, gradients and DIB
// transfers to devices.
#include "gdi_internal.h"

#include <cstring>

namespace platform::gdi {

namespace {

// A raster operation carries its truth table in bits 16 to 23; this is that byte of SRCCOPY.
constexpr BYTE kCodeSrcCopy = 0xCC;
// The limit is inclusive: a block of 128 x 128 pixels at 4 bytes is 65536 bytes and still goes in
// one copy.
constexpr size_t kOneCopyBytes = 64 * 1024;

// The code is a table of eight result bits, indexed by pattern * 4 + source * 2 + destination.
// Shifting by 2 lines up entries that differ in the source alone, and any difference means the
// source matters. For 0xCC the masked result is 0x33, so yes; for 0xF0 it is 0, so no.
bool UsesSource(BYTE code) { return (((code >> 2) ^ code) & 0x33) != 0; }
// The same test with a shift of 4, which pairs the entries for pattern 0 and 1: 0xF0 gives 0x0F,
// while 0xCC gives 0.
bool UsesPattern(BYTE code) { return (((code >> 4) ^ code) & 0x0F) != 0; }

// Converts a row of source pixels for the destination's colour depth:
// monochrome bitmaps onto colour take the destination's text and background
// colours, colour onto monochrome compares with the source background.
void ConvertDepth(uint32_t* row, int n, const PixelBuffer& src, const PixelBuffer& dst, const DcState& dst_state,
                  COLORREF src_bk) {
  // A 1-bit DIB without `device_mono` has its own colours and so counts as a colour source.
  bool src_mono = src.bits_per_pixel() == 1 && src.device_mono;
  bool dst_mono = dst.bits_per_pixel() == 1;
  if (src_mono && !dst_mono) {
    uint32_t fg = ColorToPixel(dst_state.text_color), bg = ColorToPixel(dst_state.bk_color);
    // White, or any channel of 128 and up, becomes the background colour; darker pixels become the
    // text colour.
    for (int i = 0; i < n; ++i) row[i] = (row[i] & 0x808080) ? bg : fg;
  } else if (dst_mono && !src_mono) {
    uint32_t key = ColorToPixel(src_bk);
    // Needs an exact match, with the top byte ignored. Pixels equal to the source's background
    // turn white and the others black.
    for (int i = 0; i < n; ++i) row[i] = (row[i] & 0xFFFFFF) == key ? 0xFFFFFF : 0;
  }
}

// True in exactly the cases ConvertDepth acts on, so callers can skip the pass over the block.
bool NeedsDepthConversion(const PixelBuffer& src, const PixelBuffer& dst) {
  bool src_mono = src.bits_per_pixel() == 1 && src.device_mono;
  bool dst_mono = dst.bits_per_pixel() == 1;
  return src_mono != dst_mono;
}

// Applies a block of already converted source pixels (w x h, pitch w) to the
// destination at pixel position (x, y).
void ApplyBlock(Paint& dst, int x, int y, int w, int h, const uint32_t* block, BYTE code) {
  RECT area{x, y, x + w, y + h};
  bool pattern = UsesPattern(code);
  const BrushObject* brush = dst.dc->state.brush.get();
  // Brush patterns are anchored at the target's origin, not at the corner of the area painted, so
  // that neighbouring fills line up.
  POINT origin = dst.dc->target ? dst.dc->target->Origin() : POINT{0, 0};
  for (const RECT& c : dst.clip.rects()) {
    RECT r = IntersectRects(c, area);
    if (IsEmpty(r)) continue;
    Access32 a(*dst.pixels, r);
    int n = r.right - r.left;
    for (int row = r.top; row < r.bottom; ++row) {
      uint32_t* d = a.At(r.left, row);
      // The block starts at (x, y), not at the clip rectangle. With w = 20, a clip edge 5 pixels
      // in and the third row, the index is 2 * 20 + 5 = 45.
      const uint32_t* s = block + static_cast<ptrdiff_t>(row - y) * w + (r.left - x);
      // A plain copy needs neither brush nor old destination pixels, so it skips the loop per
      // pixel.
      if (code == kCodeSrcCopy) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
        continue;
      }
      for (int i = 0; i < n; ++i) {
        uint32_t p = 0;
        // With no brush, or a null one, the pattern operand stays 0.
        if (pattern && brush && brush->style != BS_NULL) {
          p = BrushPixel(*brush, *dst.dc, r.left + i - origin.x, row - origin.y);
        }
        d[i] = ApplyRop3(code, p, s[i], d[i]);
      }
    }
  }
}

// A span with its size made positive; `flip` remembers that it ran backwards.
struct Normal {
  int pos, size;
  bool flip;
};

// A negative size runs leftwards (upwards) from the pixel at `pos`.
Normal NormalizeSpan(int pos, int size) {
  // The pixel at `pos` belongs to the span, hence the + 1: position 10 with size -4 covers 10, 9,
  // 8 and 7, which becomes position 7, size 4.
  if (size < 0) return Normal{pos + size + 1, -size, true};
  return Normal{pos, size, false};
}

void FlipBlock(std::vector<uint32_t>& block, int w, int h, bool flip_x, bool flip_y) {
  if (flip_x) {
    for (int j = 0; j < h; ++j) std::reverse(block.begin() + static_cast<ptrdiff_t>(j) * w, block.begin() + static_cast<ptrdiff_t>(j + 1) * w);
  }
  if (flip_y) {
    // Swaps rows from the outside in; with an odd height the middle row stays where it is.
    for (int j = 0; j < h / 2; ++j) {
      std::swap_ranges(block.begin() + static_cast<ptrdiff_t>(j) * w, block.begin() + static_cast<ptrdiff_t>(j + 1) * w,
                       block.begin() + static_cast<ptrdiff_t>(h - 1 - j) * w);
    }
  }
}

// Resamples a source rectangle (source pixel coordinates, positive sizes)
// into a w x h block according to the stretch mode.
std::vector<uint32_t> Resample(const PixelBuffer& src, int sx, int sy, int sw, int sh, int w, int h, int mode) {
  std::vector<uint32_t> block(static_cast<size_t>(w) * static_cast<size_t>(h));
  // HALFTONE alone takes the area method. The other stretch modes share nearest sampling, which
  // invents no new colours.
  if (mode == HALFTONE) {
    ResampleArea(src, sx, sy, sw, sh, block.data(), w, h);
  } else {
    ResampleNearest(src, sx, sy, sw, sh, block.data(), w, h);
  }
  return block;
}

// Holds both DCs for the length of a call, next to the paints resolved from them.
struct Pair {
  std::shared_ptr<DcObject> dst, src;
  Paint dst_paint, src_paint;
};

// Looks up both DCs; false (with the last error set) when either is missing.
bool ResolvePair(HDC dst, HDC src, bool need_source, Pair* out, bool* drawable) {
  // Two outcomes are kept apart: an unknown handle is an error, while a DC that Resolve finds
  // nothing to paint on just clears `*drawable`, and callers report success.
  out->dst = FindDc(dst);
  if (!out->dst) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  *drawable = Resolve(*out->dst, &out->dst_paint);
  // For operations without a source, `src` and `src_paint` stay empty and the source handle is not
  // looked at.
  if (!need_source) return true;
  out->src = FindDc(src);
  if (!out->src) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  if (!Resolve(*out->src, &out->src_paint)) *drawable = false;
  return true;
}

}  // namespace

// Coordinates are buffer pixels, with the DC offsets already added. Destination pixels whose
// source falls outside `src` are left untouched.
void BlitPixels(Paint& dst, int x, int y, int w, int h, const PixelBuffer& src, int sx, int sy, BYTE code,
                COLORREF src_bk) {
  if (w <= 0 || h <= 0) return;
  // Keep to the part whose source lies inside the source pixels.
  int cut_left = std::max(0, -sx), cut_top = std::max(0, -sy);
  // With a source 100 wide, sx = -5 and w = 120, the cuts are 5 on the left and 15 on the right.
  // That leaves 100 pixels from source column 0, drawn 5 further right.
  int cut_right = std::max(0, sx + w - src.width()), cut_bottom = std::max(0, sy + h - src.height());
  x += cut_left;
  sx += cut_left;
  y += cut_top;
  sy += cut_top;
  w -= cut_left + cut_right;
  h -= cut_top + cut_bottom;
  if (w <= 0 || h <= 0) return;
  RECT area{x, y, x + w, y + h};
  // Copying inside one buffer may overlap. Such blits take the general path, which reads the whole
  // source block before it writes.
  bool same = &src == dst.pixels.get();
  bool direct = code == kCodeSrcCopy && !same && src.bits_per_pixel() == 32 && dst.pixels->bits_per_pixel() == 32;
  if (direct) {
    for (const RECT& c : dst.clip.rects()) {
      RECT r = IntersectRects(c, area);
      if (IsEmpty(r)) continue;
      const int n = r.right - r.left;
      uint32_t* to = dst.pixels->Row32(r.top) + r.left;
      // Destination pixel (px, py) comes from source pixel (px - x + sx, py - y + sy); the same
      // mapping is used for the block read further down.
      const uint32_t* from = src.Row32(r.top - y + sy) + (r.left - x + sx);
      const ptrdiff_t to_pitch = dst.pixels->pitch32(), from_pitch = src.pitch32();
      const size_t bytes = static_cast<size_t>(n) * 4;
      // Whole rows on both sides: a small block in one copy. A large one stays
      // row by row: copied whole it was slower (the C library copies large
      // blocks past the cache).
      const size_t block = bytes * static_cast<size_t>(r.bottom - r.top);
      // Both pitches must equal the width exactly, or the single copy would also overwrite pixels
      // beside the rectangle. A negative pitch fails the test as well.
      if (to_pitch == n && from_pitch == n && block <= kOneCopyBytes) {
        std::memcpy(to, from, block);
        continue;
      }
      for (int row = r.top; row < r.bottom; ++row, to += to_pitch, from += from_pitch) CopyPixels(to, from, n);
    }
    return;
  }
  // General path: read the (clip-bounded) source block, convert, apply.
  RECT bounds = dst.clip.Intersect(area).bounds();
  if (IsEmpty(bounds)) return;
  int bw = bounds.right - bounds.left, bh = bounds.bottom - bounds.top;
  std::vector<uint32_t> block(static_cast<size_t>(bw) * static_cast<size_t>(bh));
  src.Read32(bounds.left - x + sx, bounds.top - y + sy, bw, bh, block.data(), bw);
  if (NeedsDepthConversion(src, *dst.pixels)) {
    // The block has no gaps between its rows, so it can be converted as one long row.
    ConvertDepth(block.data(), bw * bh, src, *dst.pixels, dst.dc->state, src_bk);
  }
  ApplyBlock(dst, bounds.left, bounds.top, bw, bh, block.data(), code);
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  BYTE code = static_cast<BYTE>(rop >> 16);
  Pair p;
  bool drawable = false;
  if (!ResolvePair(dst, src, UsesSource(code), &p, &drawable)) return FALSE;
  // Nothing to draw still counts as success.
  if (!drawable || width <= 0 || height <= 0) return TRUE;
  Paint& d = p.dst_paint;
  // Must come before the use of `p.src`, which is null for operations without a source. PatBlt
  // takes the lock again, which the recursive mutex allows.
  if (!UsesSource(code)) return PatBlt(dst, x, y, width, height, rop);
  BlitPixels(d, x + d.dx, y + d.dy, width, height, *p.src_paint.pixels, src_x + p.src_paint.dx,
             src_y + p.src_paint.dy, code, p.src->state.bk_color);
  return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  BYTE code = static_cast<BYTE>(rop >> 16);
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // There is no source DC here, so an operation that depends on one cannot be carried out.
  if (UsesSource(code)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Paint paint;
  if (!Resolve(*dc, &paint)) return TRUE;
  // Negative sizes are accepted and turned round, so the rectangle handed to ToPixels has its
  // edges in order.
  Normal nx = NormalizeSpan(x, width), ny = NormalizeSpan(y, height);
  RECT r = paint.ToPixels(nx.pos, ny.pos, nx.pos + nx.size, ny.pos + ny.size);
  if (IsEmpty(r)) return TRUE;
  const BrushObject& brush = *dc->state.brush;
  switch (code) {
    case 0xF0:  // PATCOPY
      FillWithBrush(paint, r, brush, R2_COPYPEN);
      return TRUE;
    case 0x5A:  // PATINVERT
      FillWithBrush(paint, r, brush, R2_XORPEN);
      return TRUE;
    case 0x55:  // DSTINVERT
      // R2_NOT inverts what is there; the colour passed has no effect.
      FillSolid(paint, r, 0, R2_NOT);
      return TRUE;
    case 0x00:  // BLACKNESS
      FillSolid(paint, r, 0, R2_COPYPEN);
      return TRUE;
    case 0xFF:  // WHITENESS
      FillSolid(paint, r, 0xFFFFFF, R2_COPYPEN);
      return TRUE;
    default: {
      int w = r.right - r.left, h = r.bottom - r.top;
      std::vector<uint32_t> zeros(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
      ApplyBlock(paint, r.left, r.top, w, h, zeros.data(), code);
      return TRUE;
    }
  }
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  BYTE code = static_cast<BYTE>(rop >> 16);
  if (!UsesSource(code)) return PatBlt(dst, x, y, width, height, rop);
  // Equal sizes need no resampling. Equal but negative sizes go the long way and come out
  // unmirrored, since both flips cancel.
  if (width == src_width && height == src_height && width > 0 && height > 0) {
    return BitBlt(dst, x, y, width, height, src, src_x, src_y, rop);
  }
  Pair p;
  bool drawable = false;
  if (!ResolvePair(dst, src, true, &p, &drawable)) return FALSE;
  if (!drawable || width == 0 || height == 0 || src_width == 0 || src_height == 0) return TRUE;
  Normal dx = NormalizeSpan(x, width), dy = NormalizeSpan(y, height);
  Normal sx = NormalizeSpan(src_x, src_width), sy = NormalizeSpan(src_y, src_height);
  Paint& d = p.dst_paint;
  const PixelBuffer& s = *p.src_paint.pixels;
  // The destination's stretch mode decides, not the source's. The block has the full destination
  // size, whatever the clip.
  std::vector<uint32_t> block = Resample(s, sx.pos + p.src_paint.dx, sy.pos + p.src_paint.dy, sx.size, sy.size,
                                         dx.size, dy.size, p.dst->state.stretch_mode);
  // Mirrors when just one side runs backwards: width -40 with source width 20 flips, -40 with -20
  // does not.
  FlipBlock(block, dx.size, dy.size, dx.flip != sx.flip, dy.flip != sy.flip);
  if (NeedsDepthConversion(s, *d.pixels)) {
    // Runs after the resampling, so it judges the resampled colours and not the original source
    // pixels.
    ConvertDepth(block.data(), static_cast<int>(block.size()), s, *d.pixels, p.dst->state, p.src->state.bk_color);
  }
  ApplyBlock(d, dx.pos + d.dx, dy.pos + d.dy, dx.size, dy.size, block.data(), code);
  return TRUE;
}

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, BLENDFUNCTION blend) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  Pair p;
  bool drawable = false;
  if (!ResolvePair(dst, src, true, &p, &drawable)) return FALSE;
  // Unlike StretchBlt, this call does not mirror: negative sizes are errors.
  if (width < 0 || height < 0 || src_width < 0 || src_height < 0 || blend.BlendOp != AC_SRC_OVER) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!drawable) return TRUE;
  const PixelBuffer& s = *p.src_paint.pixels;
  int sx = src_x + p.src_paint.dx, sy = src_y + p.src_paint.dy;
  // The source rectangle must lie inside the source pixels.
  if (sx < 0 || sy < 0 || sx + src_width > s.width() || sy + src_height > s.height()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Comes after the range check, so an empty blend with a source position outside the pixels still
  // fails.
  if (width == 0 || height == 0 || src_width == 0 || src_height == 0) return TRUE;
  Paint& d = p.dst_paint;
  // Other depths carry no alpha channel; for them the constant alpha alone is used.
  bool per_pixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0 && s.bits_per_pixel() == 32;
  BYTE ca = blend.SourceConstantAlpha;
  // With constant alpha alone, 0 leaves the destination as it is.
  if (!per_pixel && ca == 0) return TRUE;
  RECT area{x + d.dx, y + d.dy, x + d.dx + width, y + d.dy + height};
  std::vector<uint32_t> block;
  bool same_size = width == src_width && height == src_height;
  // Reads the source rows in place when no scaling or conversion is needed. Within one buffer the
  // rows could be overwritten before they are read, so a copy is made first.
  bool direct = same_size && s.bits_per_pixel() == 32 && &s != d.pixels.get();
  if (!direct) {
    if (same_size) {
      block.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
      s.Read32(sx, sy, width, height, block.data(), width);
    } else {
      block = Resample(s, sx, sy, src_width, src_height, width, height, p.dst->state.stretch_mode);
    }
  }
  for (const RECT& c : d.clip.rects()) {
    RECT r = IntersectRects(c, area);
    if (IsEmpty(r)) continue;
    Access32 a(*d.pixels, r);
    int n = r.right - r.left;
    for (int row = r.top; row < r.bottom; ++row) {
      // Both forms find the source of pixel (r.left, row) by its distance from the corner of the
      // unclipped `area`, so a clipped blend keeps its alignment.
      const uint32_t* from =
          direct ? s.Row32(row - area.top + sy) + (r.left - area.left + sx)
                 : block.data() + static_cast<ptrdiff_t>(row - area.top) * width + (r.left - area.left);
      if (per_pixel) {
        BlendPremultiplied(a.At(r.left, row), from, n, ca);
      } else {
        BlendConstant(a.At(r.left, row), from, n, ca);
      }
    }
  }
  return TRUE;
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                    int src_height, UINT key_color) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  Pair p;
  bool drawable = false;
  if (!ResolvePair(dst, src, true, &p, &drawable)) return FALSE;
  if (width <= 0 || height <= 0 || src_width <= 0 || src_height <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!drawable) return TRUE;
  const PixelBuffer& s = *p.src_paint.pixels;
  Paint& d = p.dst_paint;
  // Always nearest sampling, whatever the DC's stretch mode: averaging would mix the key colour
  // into its neighbours, and those pixels would no longer match it.
  std::vector<uint32_t> block = Resample(s, src_x + p.src_paint.dx, src_y + p.src_paint.dy, src_width, src_height,
                                         width, height, COLORONCOLOR);
  // Must precede the key test, which therefore compares with the converted colours. For a
  // monochrome device source these are the destination's text and background colours.
  if (NeedsDepthConversion(s, *d.pixels)) {
    ConvertDepth(block.data(), static_cast<int>(block.size()), s, *d.pixels, p.dst->state, p.src->state.bk_color);
  }
  uint32_t key = ColorToPixel(key_color);
  RECT area{x + d.dx, y + d.dy, x + d.dx + width, y + d.dy + height};
  for (const RECT& c : d.clip.rects()) {
    RECT r = IntersectRects(c, area);
    if (IsEmpty(r)) continue;
    Access32 a(*d.pixels, r);
    for (int row = r.top; row < r.bottom; ++row) {
      uint32_t* to = a.At(r.left, row);
      const uint32_t* from = block.data() + static_cast<ptrdiff_t>(row - area.top) * width + (r.left - area.left);
      for (int i = 0; i < r.right - r.left; ++i) {
        // The top byte is left out of the comparison but is copied with the pixel.
        if ((from[i] & 0xFFFFFF) != key) to[i] = from[i];
      }
    }
  }
  return TRUE;
}

BOOL GradientFill(HDC hdc, TRIVERTEX* vertices, ULONG vertex_count, void* meshes, ULONG mesh_count, ULONG mode) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Just the two rectangle modes are handled; triangle meshes are refused.
  if (vertices == nullptr || meshes == nullptr || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto* rects = static_cast<const GRADIENT_RECT*>(meshes);
  // Checks the whole mesh before painting, so that a bad index leaves nothing half drawn.
  for (ULONG i = 0; i < mesh_count; ++i) {
    if (rects[i].UpperLeft >= vertex_count || rects[i].LowerRight >= vertex_count) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  Paint paint;
  if (!Resolve(*dc, &paint)) return TRUE;
  bool vertical = mode == GRADIENT_FILL_RECT_V;
  for (ULONG i = 0; i < mesh_count; ++i) {
    const TRIVERTEX* a = &vertices[rects[i].UpperLeft];
    const TRIVERTEX* b = &vertices[rects[i].LowerRight];
    RECT logical = Normalized(a->x, a->y, b->x, b->y);
    // The colour runs from the vertex at the start edge to the other one.
    bool a_first = vertical ? a->y <= b->y : a->x <= b->x;
    const TRIVERTEX* first = a_first ? a : b;
    const TRIVERTEX* last = a_first ? b : a;
    RECT area = paint.ToPixels(logical.left, logical.top, logical.right, logical.bottom);
    int span = vertical ? area.bottom - area.top : area.right - area.left;
    // Also keeps the division by `span` in the colour formula from dividing by zero.
    if (span <= 0) continue;
    auto color_at = [&](int k) {
      auto mix = [&](COLOR16 c0, COLOR16 c1) {
        // Interpolates the 16-bit channels and then keeps the high byte. From 0 to 0xFF00 over 4
        // pixels, k = 2 gives 32640, or 0x7F80, and so 0x7F. The last pixel has k = span - 1, so
        // the end colour itself is not quite reached. The signed 64-bit type lets a channel fall
        // as well as rise.
        int64_t v = c0 + (static_cast<int64_t>(c1) - c0) * k / span;
        return static_cast<uint32_t>(v >> 8) & 0xFF;
      };
      return mix(first->Blue, last->Blue) | (mix(first->Green, last->Green) << 8) |
             (mix(first->Red, last->Red) << 16) | (mix(first->Alpha, last->Alpha) << 24);
    };
    for (const RECT& c : paint.clip.rects()) {
      RECT r = IntersectRects(c, area);
      if (IsEmpty(r)) continue;
      Access32 access(*paint.pixels, r);
      for (int row = r.top; row < r.bottom; ++row) {
        uint32_t* to = access.At(r.left, row);
        if (vertical) {
          // Measured from `area`, not from the clipped rectangle, so that the pieces of a split
          // clip show one continuous gradient.
          std::fill_n(to, r.right - r.left, color_at(row - area.top));
        } else {
          for (int col = r.left; col < r.right; ++col) to[col - r.left] = color_at(col - area.left);
        }
      }
    }
  }
  return TRUE;
}

int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int src_x, int src_y, UINT start_scan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  DibFormat format;
  if (bits == nullptr || !ParseDibInfo(info, usage, &format) || lines == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The caller may hand over a part of the image, so the wrapper is as high as that band, and
  // never higher than the image.
  int band_rows = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(format.height)));
  auto band = WrapDib(format, bits, band_rows);
  if (!band) return 0;
  Paint paint;
  // Reports the lines as handled although nothing can be drawn.
  if (!Resolve(*dc, &paint)) return static_cast<int>(lines);
  int w = static_cast<int>(width), h = static_cast<int>(height);
  // Top row of the source rectangle within the band of scan lines handed over.
  int band_top = format.top_down ? src_y - static_cast<int>(start_scan)
                                 : static_cast<int>(start_scan) + band_rows - src_y - h;
  // BlitPixels trims to the rows present, which makes drawing in bands work. Take a bottom-up
  // image 100 high, drawn whole in bands of 50: the first has band_top 0 + 50 - 0 - 100 = -50 and
  // fills the lower half, the second has 50 + 50 - 0 - 100 = 0 and fills the upper half.
  BlitPixels(paint, x + paint.dx, y + paint.dy, w, h, *band, src_x, band_top, kCodeSrcCopy, 0);
  return static_cast<int>(lines);
}

int StretchDIBits(HDC hdc, int x, int y, int width, int height, int src_x, int src_y, int src_width, int src_height,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  DibFormat format;
  if (bits == nullptr || !ParseDibInfo(info, usage, &format)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto dib = WrapDib(format, bits, format.height);
  if (!dib) return 0;
  Paint paint;
  if (!Resolve(*dc, &paint) || width == 0 || height == 0 || src_width == 0 || src_height == 0) return src_height;
  // The starting row is worked out from the normalised source span. In a bottom-up DIB 100 high,
  // position 10 with size 20 starts at row 100 - 10 - 20 = 70.
  Normal dx = NormalizeSpan(x, width), dy = NormalizeSpan(y, height);
  Normal sx = NormalizeSpan(src_x, src_width), sy = NormalizeSpan(src_y, src_height);
  // Bottom-up DIB coordinates start at the lower left corner.
  int top = format.top_down ? sy.pos : format.height - sy.pos - sy.size;
  BYTE code = static_cast<BYTE>(rop >> 16);
  // An unscaled, unmirrored draw goes to BlitPixels, which can copy straight from the DIB without
  // a block in between.
  if (dx.size == sx.size && dy.size == sy.size && !dx.flip && !sx.flip && !dy.flip && !sy.flip) {
    BlitPixels(paint, dx.pos + paint.dx, dy.pos + paint.dy, dx.size, dy.size, *dib, sx.pos, top, code, 0);
    return src_height;
  }
  std::vector<uint32_t> block = Resample(*dib, sx.pos, top, sx.size, sy.size, dx.size, dy.size, dc->state.stretch_mode);
  // As in StretchBlt, two flips along one axis cancel out.
  FlipBlock(block, dx.size, dy.size, dx.flip != sx.flip, (dy.flip != sy.flip));
  ApplyBlock(paint, dx.pos + paint.dx, dy.pos + paint.dy, dx.size, dy.size, block.data(), code);
  return src_height;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  Paint paint;
  if (!dc || !Resolve(*dc, &paint)) return CLR_INVALID;
  int px = x + paint.dx, py = y + paint.dy;
  // A point outside the clip counts as invalid even when the buffer has a pixel there.
  if (!paint.clip.Contains(px, py)) return CLR_INVALID;
  return PixelToColor(paint.pixels->GetPixel(px, py));
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  Paint paint;
  if (!dc || !Resolve(*dc, &paint)) return CLR_INVALID;
  int px = x + paint.dx, py = y + paint.dy;
  if (!paint.clip.Contains(px, py)) return CLR_INVALID;
  paint.pixels->SetPixel(px, py, ColorToPixel(color));
  // Reads the pixel back, so the caller learns the colour really stored, which can differ from the
  // one asked for at low depths.
  return PixelToColor(paint.pixels->GetPixel(px, py));
}

// Works because a COLORREF colour has a zero top byte and so cannot equal CLR_INVALID.
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }
