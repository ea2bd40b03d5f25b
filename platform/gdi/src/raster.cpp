// Pixel kernels shared by the drawing calls: 32-bit access, brush fills,
// raster operations, alpha blending and resampling.
#include "gdi_internal.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace platform::gdi {

// Loads the rectangle into a packed 32-bit copy for drawing code to change; WriteCopy puts it
// back. An empty rectangle clears write_, so nothing is written back later.
void Access32::ReadCopy() {
  int w = rect_.right - rect_.left, h = rect_.bottom - rect_.top;
  if (w <= 0 || h <= 0) {
    write_ = false;
    return;
  }
  // Counted in pixels; the copy has no gaps between rows.
  pitch_ = w;
  copy_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  pixels_.Read32(rect_.left, rect_.top, w, h, copy_.data(), w);
}

void Access32::WriteCopy() {
  pixels_.Write32(rect_.left, rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, copy_.data(), pitch_);
}

// Combines pen p with destination d bit by bit. Inverting operations would set the top byte, so it
// is cleared at the end; R2_NOP returns early and keeps d whole. R2_XORPEN of 0xFF00FF on 0x00FFFF
// gives 0xFFFF00, and applying it again restores 0x00FFFF. An unlisted code acts as R2_COPYPEN.
uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d) {
  uint32_t r;
  switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(p | d); break;
    case R2_MASKNOTPEN: r = ~p & d; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = p ^ d; break;
    case R2_NOTMASKPEN: r = ~(p & d); break;
    case R2_MASKPEN: r = p & d; break;
    case R2_NOTXORPEN: r = ~(p ^ d); break;
    case R2_NOP: return d;
    case R2_MERGENOTPEN: r = ~p | d; break;
    case R2_MERGEPEN: r = p | d; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: r = p; break;  // R2_COPYPEN
  }
  return r & 0xFFFFFF;
}

// The code is a truth table: bit i is the result when pattern, source and destination bits form
// the number i, as 4, 2 and 1. For SRCCOPY, 0xCC, the set bits are 2, 3, 6 and 7, exactly those
// with the source bit set, so the result equals s.
uint32_t ApplyRop3(BYTE code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if ((code >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  // Compares the table entries that differ just in the source bit. For 0xCC they differ, so the
  // top byte is kept and a copy carries source alpha along. For PATCOPY, 0xF0, they agree, and the
  // top byte is cleared as in ApplyRop2.
  bool uses_source = (((code >> 2) ^ code) & 0x33) != 0;
  return uses_source ? r : (r & 0xFFFFFF);
}

namespace {

// The pattern repeats in tiles of 8 by 8. Masking with 7 also works left of and above the origin,
// as -1 becomes 7.
bool HatchBit(int hatch, int x, int y) {
  x &= 7;
  y &= 7;
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

// The % operator gives a negative remainder for a negative a; this wraps it into 0..m-1, so
// Mod(-1, 8) is 7. m must be positive.
inline int Mod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

// Coordinates are relative to the device origin, and the brush origin is subtracted here. With
// origin 3 and a pattern 8 wide, x = 1 reads column Mod(-2, 8) = 6. Null brushes are not treated
// here, so callers must sort them out first, as FillWithBrush does.
uint32_t BrushPixel(const BrushObject& brush, const DcObject& dc, int x, int y) {
  switch (brush.style) {
    case BS_PATTERN:
    case BS_DIBPATTERN: {
      const PixelBuffer& p = *brush.pattern;
      uint32_t v = p.Row32(Mod(y - dc.state.brush_org.y, p.height()))[Mod(x - dc.state.brush_org.x, p.width())];
      if (brush.hatch == 1) {
        // By GDI's rule, set bits of a monochrome pattern take the background colour and clear
        // bits the text colour.
        return (v & 0xFFFFFF) ? ColorToPixel(dc.state.bk_color) : ColorToPixel(dc.state.text_color);
      }
      return v & 0xFFFFFF;
    }
    case BS_HATCHED:
      return HatchBit(brush.hatch, x - dc.state.brush_org.x, y - dc.state.brush_org.y) ? ColorToPixel(brush.color)
                                                                                       : ColorToPixel(dc.state.bk_color);
    default:
      return ColorToPixel(brush.dc_brush ? dc.state.dc_brush_color : brush.color);
  }
}

// Paints the rectangle once per clip rectangle it meets. The clip rectangles must not overlap, or
// a mode such as R2_XORPEN would hit shared pixels twice and undo itself.
void FillSolid(Paint& paint, const RECT& rect, uint32_t pixel, int rop2) {
  if (IsEmpty(rect) || rop2 == R2_NOP) return;
  for (const RECT& c : paint.clip.rects()) {
    RECT r = IntersectRects(c, rect);
    if (IsEmpty(r)) continue;
    Access32 a(*paint.pixels, r);
    int w = r.right - r.left;
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = a.At(r.left, y);
      if (rop2 == R2_COPYPEN) {
        // The common case skips the per-pixel switch. The value is stored as given, without the
        // clearing of the top byte that ApplyRop2 does.
        std::fill_n(row, w, pixel);
      } else {
        for (int i = 0; i < w; ++i) row[i] = ApplyRop2(rop2, pixel, row[i]);
      }
    }
  }
}

void FillWithBrush(Paint& paint, const RECT& rect, const BrushObject& brush, int rop2) {
  if (brush.style == BS_NULL) return;
  if (brush.style == BS_SOLID) {
    // A solid brush has one colour everywhere, so a single lookup at 0, 0 serves the whole
    // rectangle.
    FillSolid(paint, rect, BrushPixel(brush, *paint.dc, 0, 0), rop2);
    return;
  }
  if (IsEmpty(rect) || rop2 == R2_NOP) return;
  const DcObject& dc = *paint.dc;
  bool hatch_transparent = brush.style == BS_HATCHED && dc.state.bk_mode == TRANSPARENT;
  POINT origin = dc.target ? dc.target->Origin() : POINT{0, 0};
  for (const RECT& c : paint.clip.rects()) {
    RECT r = IntersectRects(c, rect);
    if (IsEmpty(r)) continue;
    Access32 a(*paint.pixels, r);
    for (int y = r.top; y < r.bottom; ++y) {
      uint32_t* row = a.At(r.left, y);
      for (int x = r.left; x < r.right; ++x) {
        int bx = x - origin.x, by = y - origin.y;  // brushes align to the device
        // With a transparent background the gaps between hatch lines stay untouched, whatever the
        // raster operation. BrushPixel cannot express that, as it returns the background colour
        // for them.
        if (hatch_transparent && !HatchBit(brush.hatch, bx - dc.state.brush_org.x, by - dc.state.brush_org.y)) continue;
        uint32_t& d = row[x - r.left];
        d = ApplyRop2(rop2, BrushPixel(brush, dc, bx, by), d);
      }
    }
  }
}

// Narrows the clip to the region for one fill and then puts the old one back, so the caller's
// paint is unchanged. The region must use the same coordinates as the clip.
void FillRegion(Paint& paint, const Region& region, const BrushObject& brush, int rop2) {
  Region saved = paint.clip;
  paint.clip = paint.clip.Intersect(region);
  FillWithBrush(paint, region.bounds(), brush, rop2);
  paint.clip = std::move(saved);
}

// ---- alpha blending -------------------------------------------------------------

namespace {

// Scales the four channels, alpha included, so a premultiplied pixel stays premultiplied.
inline uint32_t ScalePixel(uint32_t s, uint32_t a) {
  return Div255((s & 0xFF) * a) | (Div255(((s >> 8) & 0xFF) * a) << 8) | (Div255(((s >> 16) & 0xFF) * a) << 16) |
         (Div255((s >> 24) * a) << 24);
}

// Caps each channel at 255, so an overflow cannot carry into the next channel: 200 + 100 gives
// 255, not 44 with a carry.
inline uint32_t AddSaturate(uint32_t a, uint32_t b) {
  uint32_t r = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t v = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF);
    r |= (v > 255 ? 255 : v) << shift;
  }
  return r;
}

// Puts a premultiplied source over d: s + d * (255 - alpha) / 255. The shortcut tests the whole
// pixel for 0 rather than just its alpha, because a pixel with alpha 0 and some colour still adds
// light to the destination.
inline uint32_t Over(uint32_t s, uint32_t d) {
  uint32_t sa = s >> 24;
  if (sa == 255) return s;
  if (s == 0) return d;
  return AddSaturate(s, ScalePixel(d, 255 - sa));
}

#if defined(__SSE2__)
// Spreads the alpha lane of both unpacked pixels over their four lanes, so one multiply can treat
// the channels alike.
inline __m128i AlphaLanes(__m128i x16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Rounded x / 255 of 16-bit lanes holding at most 255 * 255.
inline __m128i Div255x8(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

// Vector form of Over for four pixels. XOR with 255 gives 255 - alpha for lanes of 0..255, and the
// saturating add plays the part of AddSaturate. It has no shortcuts of its own; the caller handles
// groups that are fully opaque or zero.
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i ff = _mm_set1_epi16(255);
  __m128i s_lo = _mm_unpacklo_epi8(s, zero), s_hi = _mm_unpackhi_epi8(s, zero);
  __m128i ia_lo = _mm_xor_si128(AlphaLanes(s_lo), ff), ia_hi = _mm_xor_si128(AlphaLanes(s_hi), ff);
  __m128i d_lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia_lo));
  __m128i d_hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia_hi));
  return _mm_adds_epu8(_mm_packus_epi16(d_lo, d_hi), s);
}

inline __m128i Scale4(__m128i s, __m128i a16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), a16));
  __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), a16));
  return _mm_packus_epi16(lo, hi);
}

// Over4 on eight pixels, where the processor has AVX2: the same lanes in both
// 128-bit halves. Returns the pixels done, a multiple of eight.
__attribute__((target("avx2"))) int OverRowAvx2(uint32_t* dst, const uint32_t* src, int n) {
  const __m256i zero = _mm256_setzero_si256(), ff = _mm256_set1_epi16(255);
  const __m256i half = _mm256_set1_epi16(128), m257 = _mm256_set1_epi16(257);
  const __m256i alpha_mask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i alphas = _mm256_and_si256(s, alpha_mask);
    // Eight opaque pixels replace the destination without reading it.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alpha_mask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(s, zero)) == -1) continue;
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    // Unpacking and packing both work within each 128-bit half, so the pixels come back in their
    // original order with no extra permutation.
    __m256i s_lo = _mm256_unpacklo_epi8(s, zero), s_hi = _mm256_unpackhi_epi8(s, zero);
    __m256i ia_lo = _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s_lo, 0xFF), 0xFF), ff);
    __m256i ia_hi = _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s_hi, 0xFF), 0xFF), ff);
    __m256i d_lo = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia_lo), half), m257);
    __m256i d_hi = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia_hi), half), m257);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(_mm256_packus_epi16(d_lo, d_hi), s));
  }
  return i;
}

// Tested once at run time, because the AVX2 function is compiled for more than the build may
// otherwise assume. Calling it where this is false would raise an illegal instruction.
const bool kHasAvx2 = [] {
  __builtin_cpu_init();  // this may run among the constructors
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

}  // namespace

// The ranges must not overlap, since the remainder goes through memcpy. A row of 260 pixels moves
// 256 in the vector loop and 4 at the end; a row of 200 goes to memcpy whole.
void CopyPixels(uint32_t* dst, const uint32_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Rows of a window or a screen: plain vector moves beat the C library's
  // string copy, which it takes from a few kilobytes on.
  constexpr int kVectorFrom = 256;
  if (n >= kVectorFrom) {
    for (; i + 16 <= n; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 8));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 12));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), b);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), c);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 12), d);
    }
  }
#endif
  if (i < n) std::memcpy(dst + i, src + i, static_cast<size_t>(n - i) * 4);
}

// Expects premultiplied source pixels and works in steps of shrinking width. With AVX2 and full
// constant alpha, 15 pixels split into 8, then 4, then 3 single ones. Other constant alphas begin
// with the four-pixel loop, since the AVX2 routine does no scaling.
void BlendPremultiplied(uint32_t* dst, const uint32_t* src, int n, BYTE constant_alpha) {
  int i = 0;
#if defined(__SSE2__)
  if (constant_alpha == 255 && kHasAvx2) i = OverRowAvx2(dst, src, n);
  const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i ca16 = _mm_set1_epi16(constant_alpha);
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Scaling comes before the tests below, so they judge the pixels as they will be blended. A
    // constant alpha of 0 turns the source to zero and leaves the destination as it was.
    if (constant_alpha != 255) s = Scale4(s, ca16);
    __m128i alphas = _mm_and_si128(s, alpha_mask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alpha_mask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) continue;
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Over4(s, d));
  }
#endif
  for (; i < n; ++i) {
    uint32_t s = constant_alpha == 255 ? src[i] : ScalePixel(src[i], constant_alpha);
    dst[i] = Over(s, dst[i]);
  }
}

// Mixes the two rows by one weight and treats the top byte like a colour, so source alpha does not
// affect coverage. With alpha 128, 200 over 100 gives (200 * 128 + 100 * 127) / 255 = 150.
void BlendConstant(uint32_t* dst, const uint32_t* src, int n, BYTE constant_alpha) {
  uint32_t a = constant_alpha, ia = 255 - a;
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i a16 = _mm_set1_epi16(static_cast<short>(a)), ia16 = _mm_set1_epi16(static_cast<short>(ia));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    // The weights add up to 255, so a sum is at most 255 * 255 = 65025 and fits an unsigned 16-bit
    // lane. Adding before the division means the result is rounded once.
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), a16),
                               _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia16));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), a16),
                               _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(Div255x8(lo), Div255x8(hi)));
  }
#endif
  for (; i < n; ++i) {
    uint32_t s = src[i], d = dst[i], r = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      r |= Div255(((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * ia) << shift;
    }
    dst[i] = r;
  }
}

// ---- resampling --------------------------------------------------------------------

namespace {

// Source rows of a rectangle as 32-bit words, direct for 32-bit buffers.
class RowReader {
 public:
  // The range must cover the columns later read. Scratch space is needed just for sources that
  // have to be converted.
  RowReader(const PixelBuffer& src, int x0, int x1) : src_(src), x0_(x0), x1_(x1) {
    if (src.bits_per_pixel() != 32) row_.resize(static_cast<size_t>(x1 - x0));
  }
  // Pointer such that p[x] is pixel x of row y, valid for x0 <= x < x1.
  const uint32_t* Row(int y) {
    if (src_.bits_per_pixel() == 32) return src_.Row32(y);
    // Converts into the one shared row, so a pointer from an earlier call then shows the new row's
    // pixels.
    src_.Read32(x0_, y, x1_ - x0_, 1, row_.data(), 0);
    return row_.data() - x0_;
  }

 private:
  const PixelBuffer& src_;
  int x0_, x1_;
  std::vector<uint32_t> row_;
};

// Repeats the edge pixel for positions outside the source. n must be at least 1.
int ClampIndex(int v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : v); }

// Weights for consecutive source cells beginning at first. That index may lie outside the source;
// ResampleArea clamps it when reading.
struct Taps {
  int first = 0;
  std::vector<uint16_t> weights;  // sum to 256
};

// Area weights of source cells [start, start + count) for each of n outputs.
std::vector<Taps> AreaTaps(int start, int count, int n) {
  std::vector<Taps> taps(static_cast<size_t>(n));
  double scale = static_cast<double>(count) / n;
  for (int i = 0; i < n; ++i) {
    // Output i covers source positions a to b, and a cell is weighted by its share of that span.
    // Shrinking 3 cells to 2 gives spans 0..1.5 and 1.5..3, with weights 171, 85 and 85, 171. When
    // enlarging, a span inside one cell yields the single weight 256.
    double a = i * scale, b = (i + 1) * scale;
    int first = static_cast<int>(a);
    int last = std::max(first, static_cast<int>(std::ceil(b)) - 1);
    Taps& t = taps[static_cast<size_t>(i)];
    t.first = start + first;
    int total = 0, biggest = 0;
    for (int j = first; j <= last; ++j) {
      double overlap = std::min(b, j + 1.0) - std::max(a, static_cast<double>(j));
      int w = static_cast<int>(overlap / (b - a) * 256.0 + 0.5);
      t.weights.push_back(static_cast<uint16_t>(std::max(w, 0)));
      total += t.weights.back();
      if (t.weights.back() > t.weights[static_cast<size_t>(biggest)]) biggest = static_cast<int>(t.weights.size()) - 1;
    }
    // Rounding can miss 256 by a little, which would darken or brighten the picture. The largest
    // weight absorbs the difference, where it shows least: three cells of 85 add up to 255, so the
    // first becomes 86.
    t.weights[static_cast<size_t>(biggest)] = static_cast<uint16_t>(t.weights[static_cast<size_t>(biggest)] + 256 - total);
  }
  return taps;
}

}  // namespace

// Picks the source pixel under the centre of each output pixel and writes w words per row without
// gaps. Shrinking 4 columns to 2 takes columns 1 and 3; enlarging 2 to 4 takes 0, 0, 1, 1. Column
// choices are the same for each row, so they are worked out once.
void ResampleNearest(const PixelBuffer& src, int sx, int sy, int sw, int sh, uint32_t* out, int w, int h) {
  std::vector<int> columns(static_cast<size_t>(w));
  int lo = src.width(), hi = 0;
  for (int i = 0; i < w; ++i) {
    // The 64-bit product keeps large sizes from overflowing int.
    int c = ClampIndex(sx + static_cast<int>((2LL * i + 1) * sw / (2LL * w)), src.width());
    columns[static_cast<size_t>(i)] = c;
    // Tracks the span of columns really used, so the reader converts no more than that.
    lo = std::min(lo, c);
    hi = std::max(hi, c + 1);
  }
  RowReader reader(src, lo, hi);
  for (int j = 0; j < h; ++j) {
    int r = ClampIndex(sy + static_cast<int>((2LL * j + 1) * sh / (2LL * h)), src.height());
    const uint32_t* row = reader.Row(r);
    uint32_t* o = out + static_cast<ptrdiff_t>(j) * w;
    for (int i = 0; i < w; ++i) o[i] = row[columns[static_cast<size_t>(i)]];
  }
}

// Averages the source area under each output pixel, first across and then down. Channels are
// averaged separately, with no weighting of colour by alpha, so premultiplied input stays
// consistent.
void ResampleArea(const PixelBuffer& src, int sx, int sy, int sw, int sh, uint32_t* out, int w, int h) {
  std::vector<Taps> xt = AreaTaps(sx, sw, w);
  std::vector<Taps> yt = AreaTaps(sy, sh, h);
  // Clamped in the same way as the column reads below, so these stay inside the range the reader
  // provides.
  int lo = ClampIndex(sx, src.width()), hi = ClampIndex(sx + sw - 1, src.width()) + 1;
  RowReader reader(src, lo, hi);
  // Four running sums per output pixel, in the order blue, green, red, alpha, cleared for each
  // output row.
  std::vector<uint32_t> acc(static_cast<size_t>(w) * 4);
  for (int j = 0; j < h; ++j) {
    std::fill(acc.begin(), acc.end(), 0u);
    const Taps& ty = yt[static_cast<size_t>(j)];
    for (size_t ky = 0; ky < ty.weights.size(); ++ky) {
      uint32_t wy = ty.weights[ky];
      // A row without weight would add nothing, so its conversion is skipped.
      if (wy == 0) continue;
      const uint32_t* row = reader.Row(ClampIndex(ty.first + static_cast<int>(ky), src.height()));
      for (int i = 0; i < w; ++i) {
        const Taps& tx = xt[static_cast<size_t>(i)];
        uint32_t b = 0, g = 0, r = 0, a = 0;
        for (size_t kx = 0; kx < tx.weights.size(); ++kx) {
          uint32_t p = row[ClampIndex(tx.first + static_cast<int>(kx), src.width())];
          uint32_t wx = tx.weights[kx];
          b += (p & 0xFF) * wx;
          g += ((p >> 8) & 0xFF) * wx;
          r += ((p >> 16) & 0xFF) * wx;
          a += (p >> 24) * wx;
        }
        uint32_t* s = &acc[static_cast<size_t>(i) * 4];
        s[0] += b * wy;
        s[1] += g * wy;
        s[2] += r * wy;
        s[3] += a * wy;
      }
    }
    uint32_t* o = out + static_cast<ptrdiff_t>(j) * w;
    for (int i = 0; i < w; ++i) {
      const uint32_t* s = &acc[static_cast<size_t>(i) * 4];
      // Both sets of weights sum to 256, so the totals are scaled by 65536; adding half of that
      // rounds to nearest. The largest sum, 255 * 65536, fits in 32 bits with room for the
      // rounding.
      auto ch = [](uint32_t v) { return std::min<uint32_t>((v + 32768) >> 16, 255); };
      o[i] = ch(s[0]) | (ch(s[1]) << 8) | (ch(s[2]) << 16) | (ch(s[3]) << 24);
    }
  }
}

}  // namespace platform::gdi
