// Fonts and text: creation, drawing, measuring, formatted text and glyph
// outlines. GBK text becomes Unicode here and nowhere else in the layer.
#include "fonts.h"
#include "gdi_internal.h"
#include "platform/gdi/coverage_steps.h"

#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gdi {

namespace {

// A run of characters ready to place. The three vectors run in parallel: entry i of each belongs
// to character i, so code that adds or drops a character must touch all of them. Text is decoded,
// measured once, then sliced, cut or re-spaced here before DrawGlyphs and LineBars read it.
struct Layout {
  std::vector<TextChar> chars;
  // Pixels the pen moves per character, with the DC's extra spacing already included.
  std::vector<int> advances;
  std::vector<bool> underline;  // prefix-marked characters
  // The sum of `advances`. Code that changes an advance has to correct this too, since alignment,
  // background fill and underlines all go by it.
  int width = 0;
};

// Advances, width and no underlines for the characters `l` holds; the
// layout's storage is kept.
void MeasureInto(RealFont& font, const DcState& s, Layout* l) {
  l->advances.clear();
  l->advances.reserve(l->chars.size());
  l->width = 0;
  const TEXTMETRICA& tm = font.metrics();
  for (const TextChar& c : l->chars) {
    // A fixed-cell font ignores the glyph's own advance: characters of one code unit take the
    // average width, the others the maximum. With cells of 8 and 16 and an extra of 1, a Latin
    // letter advances 9 and a two-byte character 17.
    int a = (font.fixed_cells() ? (c.len == 1 ? tm.tmAveCharWidth : tm.tmMaxCharWidth) : font.RecentAdvance(c.cp)) +
            s.char_extra;
    l->advances.push_back(a);
    l->width += a;
  }
  l->underline.assign(l->chars.size(), false);
}

// Takes the characters by value and moves them in, so a caller that is finished with its vector
// pays for no copy.
Layout Measure(RealFont& font, const DcState& s, std::vector<TextChar> chars) {
  Layout l;
  l.chars = std::move(chars);
  MeasureInto(font, s, &l);
  return l;
}

// Mixes one pixel channel by channel with weights a and 255 - a. Coverage 128 of a channel at 255
// over 0 gives 128. The two ends are handled apart: 0 leaves the pixel untouched, its top byte
// included, and 255 stores the colour whole. In between, the top byte comes out 0.
inline void BlendCoverage(uint32_t& d, uint32_t color, uint32_t a) {
  if (a == 0) return;
  if (a == 255) {
    d = color;
    return;
  }
  uint32_t ia = 255 - a;
  d = Div255((color & 0xFF) * a + (d & 0xFF) * ia) | (Div255(((color >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * ia) << 8) |
      (Div255(((color >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * ia) << 16);
}

// BlendCoverage over a row of n pixels. With a colour of alpha 0 (every text
// colour) four pixels at a time: the channels widened to 16 bits, where
// c x a + d x (255 - a) + 128 and the rest of Div255 stay below 65536, so
// the result is BlendCoverage's to the bit (alpha 0 wherever it draws).
void BlendCoverageRow(uint32_t* d, const uint8_t* cov, int n, uint32_t color) {
  int k = 0;
#if defined(__SSE2__)
  // The vector path clears the top byte of what it draws, while BlendCoverage stores the colour's
  // own top byte at full coverage. The two agree only when that byte is 0, so other colours go to
  // the scalar loop.
  if ((color >> 24) == 0) {
    const __m128i zero = _mm_setzero_si128(), c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), zero);
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; k + 4 <= n; k += 4) {
      uint32_t four;
      std::memcpy(&four, cov + k, 4);
      // Much of a glyph's box is empty, so four blank pixels are passed over without reading or
      // writing the destination.
      if (four == 0) continue;
      __m128i a8 = _mm_cvtsi32_si128(static_cast<int>(four));
      // Each pixel's coverage in its four 16-bit lanes.
      __m128i a16 = _mm_unpacklo_epi8(a8, zero);
      // Coverage 10, 20, 30, 40 becomes 10, 10, 20, 20, 30, 30, 40, 40 here. The next line doubles
      // it again, so `a_lo` holds four 10s and four 20s, one value per channel of the first two
      // pixels.
      a16 = _mm_unpacklo_epi16(a16, a16);
      __m128i a_lo = _mm_unpacklo_epi32(a16, a16), a_hi = _mm_unpackhi_epi32(a16, a16);
      __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
      auto mix = [&](__m128i d16, __m128i a) {
        // The largest value is 255 x 255 + 128 = 65153, and adding its own high byte, 254, gives
        // 65407. That fits a lane only as an unsigned number, so the shifts must be the logical
        // ones.
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(c16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(full, a))),
                                  half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
      };
      __m128i out = _mm_packus_epi16(mix(_mm_unpacklo_epi8(dst, zero), a_lo), mix(_mm_unpackhi_epi8(dst, zero), a_hi));
      out = _mm_and_si128(out, rgb);
      // Pixels without coverage keep their value.
      __m128i none = _mm_cmpeq_epi32(_mm_unpacklo_epi16(_mm_unpacklo_epi8(a8, zero), zero), zero);
      // `none` is all ones for a pixel of coverage 0. Selecting `dst` there keeps its top byte as
      // well, which the `rgb` mask has just cleared in `out`.
      out = _mm_or_si128(_mm_and_si128(none, dst), _mm_andnot_si128(none, out));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), out);
    }
  }
#endif
  // Finishes the last one to three pixels, or does the whole row when the vector path was not
  // taken.
  for (; k < n; ++k) BlendCoverage(d[k], color, cov[k]);
}

// BlendCoverageRow's results over eight pixels a step (a colour of alpha 0).
class TextStep {
 public:
  // Widens the colour once for all steps. Constructor and steps use AVX2 instructions, so an
  // object may be made only after the processor check in WideBlend.
  __attribute__((target("avx2"))) explicit TextStep(uint32_t color)
      : color16_(_mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(color)), _mm256_setzero_si256())),
        full_(_mm256_set1_epi16(255)),
        half_(_mm256_set1_epi16(128)),
        rgb_(_mm256_set1_epi32(0x00FFFFFF)) {
    // Opaque to the compiler: kept in registers or read from the stack,
    // never rebuilt from immediates in a step.
    asm("" : "+x"(full_), "+x"(half_), "+x"(rgb_));
  }

  __attribute__((always_inline, target("avx2"))) __m256i operator()(__m128i bytes, __m256i d) const {
    const coverage::Spread a = coverage::SpreadBytes(bytes);
    const __m256i zero = _mm256_setzero_si256();
    // Unpacking and packing both work within 128-bit halves, so the pack undoes the unpack and the
    // pixels return to their order without a permute. The spread coverage must follow the same
    // split: `a.lo` belongs to pixels 0, 1, 4, 5 and `a.hi` to 2, 3, 6, 7.
    __m256i out =
        _mm256_packus_epi16(Mix(_mm256_unpacklo_epi8(d, zero), a.lo), Mix(_mm256_unpackhi_epi8(d, zero), a.hi));
    out = _mm256_and_si256(out, rgb_);
    return _mm256_blendv_epi8(out, d, coverage::BytesEqual(bytes, 0));  // pixels without coverage kept
  }

 private:
  // Div255(c x a + d x (255 - a)) per 16-bit lane.
  __attribute__((always_inline, target("avx2"))) __m256i Mix(__m256i d16, __m256i a) const {
    __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(color16_, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(full_, a)));
    x = _mm256_add_epi16(x, half_);
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
  }

  __m256i color16_, full_, half_, rgb_;
};

// A glyph's visible part: `rows` rows of `count` pixels from `dst` through
// coverage rows `coverage_pitch` bytes apart.
struct GlyphArea {
  // Both pointers are borrowed. The pixels and the glyph's coverage must stay where they are until
  // the area has been blended.
  uint32_t* dst;
  const uint8_t* coverage;
  ptrdiff_t coverage_pitch;
  int count, rows;
};

// Compiled for AVX2 whatever the rest of the file targets, so it is reached only through the
// pointer WideBlend returns. `pitch` counts pixels, not bytes, and holds for all the areas of one
// call.
__attribute__((target("avx2"))) void BlendAreasAvx2(const GlyphArea* areas, size_t n, ptrdiff_t pitch,
                                                    uint32_t color) {
  const TextStep step(color);
  for (const GlyphArea* a = areas; a != areas + n; ++a)
    coverage::StepArea(step, a->dst, pitch, a->coverage, a->coverage_pitch, a->count, a->rows);
}

// The glyph blend of a colour of alpha 0 (every text colour) eight pixels a
// step where the processor has AVX2, or null; the areas share one pitch.
using AreasBlend = void (*)(const GlyphArea*, size_t, ptrdiff_t, uint32_t);
AreasBlend WideBlend() {
  // A function-local static, so the processor is asked once and later calls read the stored
  // answer.
  static const AreasBlend blend = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? BlendAreasAvx2 : nullptr;
  }();
  return blend;
}

// Coverage of a horizontal line run, a rectangle of full coverage.
struct Bar {
  RECT r;
};

// Draws glyphs (and bars) with full coverage colour `color` at pixel
// positions, within the paint clip and `limit`.
void DrawGlyphs(Paint& paint, RealFont& font, const Layout& l, int x, int baseline, uint32_t color,
                const RECT& limit, const std::vector<Bar>& bars) {
  GlyphMode mode = font.antialiased() ? GlyphMode::Grey : GlyphMode::Mono;
  // A clip of one rectangle stays a rectangle; other clips become a region.
  const bool simple = paint.clip.rects().size() == 1;
  std::optional<Region> clip;
  RECT one{};
  const RECT* clip_rects = &one;
  size_t clip_count = 1;
  if (simple) {
    // One rectangle needs no Region, which spares building one for each drawn line in the common
    // case. `clip` then stays empty until bars need it.
    one = IntersectRects(paint.clip.rects()[0], limit);
    if (IsEmpty(one)) return;
  } else {
    clip = paint.clip.Intersect(limit);
    if (clip->empty()) return;
    clip_rects = clip->rects().data();
    clip_count = clip->rects().size();
  }
  RECT cb = simple ? one : clip->bounds();
  const AreasBlend wide = (color >> 24) == 0 ? WideBlend() : nullptr;
  // 32-bit pixels take the wide blend in place, without an Access32, the
  // glyphs' areas gathered and blended in batches.
  PixelBuffer& pixels = *paint.pixels;
  // Non-null only when the wide blend exists, the colour's top byte is 0 and the target has 32-bit
  // pixels. Other targets go through an Access32 for each visible piece.
  uint32_t* const in_place = wide != nullptr && pixels.bits_per_pixel() == 32 ? pixels.Row32(0) : nullptr;
  const ptrdiff_t pitch = pixels.pitch32();
  constexpr size_t kBatch = 32;
  GlyphArea batch[kBatch];
  size_t batched = 0;
  // A glyph may reach past its advance, so the test for skipping on the left allows twice the
  // larger of advance and widest character. With pen 10, advance 8 and reach 16, the glyph is
  // skipped only if the clip starts beyond 42. A skipped character must still move the pen.
  const int reach = font.metrics().tmMaxCharWidth;
  int pen = x;
  for (size_t i = 0; i < l.chars.size(); ++i) {
    int advance = l.advances[i];
    if (pen >= cb.right) break;
    if (pen + std::max(advance, reach) * 2 < cb.left) {
      pen += advance;
      continue;
    }
    const GlyphImage& g = font.RecentGlyph(l.chars[i].cp, mode);
    if (g.width > 0 && g.height > 0) {
      // `g.top` counts upwards from the baseline while pixel rows count downwards, hence the
      // subtraction.
      RECT gr{pen + g.left, baseline - g.top, pen + g.left + g.width, baseline - g.top + g.height};
      // The rectangles of a clip region do not overlap, so a glyph cut by several of them is drawn
      // in pieces and no pixel is blended twice.
      for (size_t k = 0; k < clip_count; ++k) {
        RECT r = IntersectRects(clip_rects[k], gr);
        if (IsEmpty(r)) continue;
        // Coverage rows are `g.width` bytes apart without padding. If the clip hides 2 rows and 3
        // columns of a glyph 10 wide, the first visible byte is at 2 x 10 + 3 = 23.
        const uint8_t* first = g.coverage.data() + static_cast<size_t>(r.top - gr.top) * static_cast<size_t>(g.width) +
                               (r.left - gr.left);
        if (in_place != nullptr) {
          // The batch keeps a pointer into the glyph's coverage while later characters are looked
          // up, so cached glyph images have to outlive the batch.
          batch[batched++] = GlyphArea{in_place + r.top * pitch + r.left, first, g.width, r.right - r.left,
                                       r.bottom - r.top};
          if (batched == kBatch) {
            wide(batch, batched, pitch, color);
            batched = 0;
          }
          continue;
        }
        Access32 a(pixels, r);
        if (wide != nullptr) {
          const GlyphArea one_area{a.At(r.left, r.top), first, g.width, r.right - r.left, r.bottom - r.top};
          wide(&one_area, 1, a.pitch(), color);
          continue;
        }
        for (int y = r.top; y < r.bottom; ++y)
          BlendCoverageRow(a.At(r.left, y), first + static_cast<size_t>(y - r.top) * static_cast<size_t>(g.width),
                           r.right - r.left, color);
      }
    }
    pen += advance;
  }
  // Up to 31 areas can still be waiting after the loop, and without this they would never reach
  // the pixels.
  if (batched > 0) wide(batch, batched, pitch, color);
  // Bars are filled through the paint's clip, which needs a Region. In the simple case it is made
  // only now; otherwise `clip` was set above, so the dereference in the loop holds in both cases.
  if (simple && !bars.empty()) clip = Region(one);
  for (const Bar& b : bars) {
    Region saved = paint.clip;
    paint.clip = *clip;
    FillSolid(paint, b.r, color, R2_COPYPEN);
    paint.clip = std::move(saved);
  }
}

// Underline, strike-out and prefix bars of a line whose pen starts at x.
std::vector<Bar> LineBars(RealFont& font, const LOGFONTA* lf, const Layout& l, int x, int baseline) {
  std::vector<Bar> bars;
  // Bars are half-open rectangles: with baseline 12, offset 2 and thickness 1, an underline covers
  // row 14 alone.
  int t = font.line_thickness();
  // Underline and strike-out span `l.width`, so they follow caller-given spacing and expanded
  // tabs. `lf` is null when no font is selected into the DC, and then only prefix marks make bars.
  if (lf && lf->lfUnderline) {
    int y = baseline + font.underline_offset();
    bars.push_back(Bar{RECT{x, y, x + l.width, y + t}});
  }
  if (lf && lf->lfStrikeOut) {
    int y = baseline - font.strikeout_offset();
    bars.push_back(Bar{RECT{x, y, x + l.width, y + t}});
  }
  int pen = x;
  for (size_t i = 0; i < l.chars.size(); ++i) {
    if (l.underline[i]) {
      int y = baseline + font.underline_offset();
      bars.push_back(Bar{RECT{pen, y, pen + l.advances[i], y + t}});
    }
    pen += l.advances[i];
  }
  return bars;
}

// Points into the font object the DC holds, so it is good only while that font stays selected.
const LOGFONTA* DcLogFont(const DcObject& dc) { return dc.state.font ? &dc.state.font->logfont : nullptr; }

// Upright text with its cell box at pixel (left, top).
void PaintLine(Paint& paint, DcObject& dc, RealFont& font, const Layout& l, int left, int top, const RECT& limit,
               bool opaque) {
  const TEXTMETRICA& tm = font.metrics();
  if (opaque) {
    Region saved = paint.clip;
    paint.clip = paint.clip.Intersect(limit);
    // The background fills the measured box, not the glyphs' own extent, and goes down first so
    // that the glyphs blend over it. The paint's clip is narrowed for this fill alone, because
    // DrawGlyphs applies `limit` itself.
    FillSolid(paint, RECT{left, top, left + l.width, top + tm.tmHeight}, ColorToPixel(dc.state.bk_color), R2_COPYPEN);
    paint.clip = std::move(saved);
  }
  int baseline = top + tm.tmAscent;
  DrawGlyphs(paint, font, l, left, baseline, ColorToPixel(dc.state.text_color), limit,
             LineBars(font, DcLogFont(dc), l, left, baseline));
}

// Text turned by a multiple of 90 degrees about the pixel point (rx, ry);
// (ox, oy) is the upright box's offset from that point.
void PaintTurned(Paint& paint, DcObject& dc, RealFont& font, const Layout& l, int rx, int ry, int ox, int oy,
                 int quarter, const RECT& limit, bool opaque) {
  const TEXTMETRICA& tm = font.metrics();
  int w = l.width, h = tm.tmHeight;
  // Caller-given spacing can make the width zero or negative, and no mask can be made for that.
  if (w <= 0 || h <= 0) return;
  // Upright coverage first.
  auto mask = PixelBuffer::Create(w, h, 32, true);
  if (!mask) return;
  Paint upright;
  upright.pixels = mask;
  upright.clip = Region(0, 0, w, h);
  upright.dc = &dc;
  int baseline = tm.tmAscent;
  DrawGlyphs(upright, font, l, 0, baseline, 0xFFFFFF, RECT{0, 0, w, h}, LineBars(font, DcLogFont(dc), l, 0, baseline));
  // Takes pixel (u, v) of the upright box to its turned place. The -1 is there because pixels are
  // cells, not points: with quarter 1 and no offset, column 0 lands on row ry - 1 and the text
  // runs upwards. Quarter 0 is painted by PaintLine, so the default case stands for 3.
  auto map = [&](int u, int v) -> POINT {
    int a = u + ox, b = v + oy;
    switch (quarter) {
      case 1: return POINT{rx + b, ry - a - 1};
      case 2: return POINT{rx - a - 1, ry - b - 1};
      default: return POINT{rx - b - 1, ry + a};
    }
  };
  POINT c0 = map(0, 0), c1 = map(w - 1, h - 1);
  // Two opposite corners bound the turned box, but they are pixels inside it, so right and bottom
  // move out by one. For a 10 x 4 box and quarter 1, the corners (rx, ry - 1) and (rx + 3, ry -
  // 10) give columns rx to rx + 4 and rows ry - 10 to ry, ends excluded.
  RECT box = Normalized(c0.x, c0.y, c1.x, c1.y);
  box.right += 1;
  box.bottom += 1;
  Region clip = paint.clip.Intersect(limit).Intersect(box);
  uint32_t color = ColorToPixel(dc.state.text_color);
  uint32_t bk = ColorToPixel(dc.state.bk_color);
  for (int v = 0; v < h; ++v) {
    const uint32_t* row = mask->Row32(v);
    for (int u = 0; u < w; ++u) {
      uint32_t a = row[u] & 0xFF;  // white drawn on black: coverage in every channel
      if (a == 0 && !opaque) continue;
      POINT p = map(u, v);
      if (!clip.Contains(p.x, p.y)) continue;
      // Opaque text starts from the background colour at every pixel of the box; transparent text
      // reads what is already there.
      uint32_t d = opaque ? bk : paint.pixels->GetPixel(p.x, p.y);
      BlendCoverage(d, color, a);
      paint.pixels->SetPixel(p.x, p.y, d & 0xFFFFFF);
    }
  }
}

int Quarter(LONG escapement) {
  // The remainder of a negative angle is negative, so a full turn is added before reducing again:
  // -900 becomes 2700, quarter 3. Angles are tenths of a degree, and those that are not a multiple
  // of 90 degrees count as upright.
  int e = static_cast<int>(((escapement % 3600) + 3600) % 3600);
  switch (e) {
    case 900: return 1;
    case 1800: return 2;
    case 2700: return 3;
    default: return 0;
  }
}

// TextOut and ExtTextOut: the DC's alignment, current position and turning.
BOOL OutputChars(HDC hdc, int x, int y, UINT options, const RECT* rect, std::vector<TextChar> chars,
                 const INT* dx) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto font = DcFont(*dc);
  Layout l = Measure(*font, dc->state, std::move(chars));
  // The caller's spacing replaces the measured advances, extra spacing included. `dx` has one
  // entry per byte of text, so a two-byte character at position 3 advances by dx[3] + dx[4].
  if (dx) {
    l.width = 0;
    for (size_t i = 0; i < l.chars.size(); ++i) {
      int a = 0;
      for (int k = 0; k < l.chars[i].len; ++k) a += dx[l.chars[i].pos + k];
      l.advances[i] = a;
      l.width += a;
    }
  }
  const DcState& s = dc->state;
  bool update_cp = (s.text_align & TA_UPDATECP) != 0;
  if (update_cp) {
    x = s.position.x;
    y = s.position.y;
  }
  Paint paint;
  bool drawable = Resolve(*dc, &paint);
  const TEXTMETRICA& tm = font->metrics();
  int ox = 0, oy = 0;
  // TA_CENTER contains the TA_RIGHT bit, so the masked value is compared whole; testing single
  // bits would take centred text for right-aligned. TA_BASELINE contains TA_BOTTOM in the same
  // way.
  UINT halign = s.text_align & (TA_CENTER | TA_RIGHT);
  if (halign == TA_CENTER) {
    ox = -l.width / 2;
  } else if (halign == TA_RIGHT) {
    ox = -l.width;
  }
  UINT valign = s.text_align & TA_BASELINE;
  if (valign == TA_BASELINE) {
    oy = -tm.tmAscent;
  } else if (valign == TA_BOTTOM) {
    oy = -tm.tmHeight;
  }
  if (drawable) {
    // The halved limits stand for no limit, yet right minus left is 1073741823 + 1073741824 =
    // 2147483647, which still fits an int.
    RECT limit{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    if (rect) {
      RECT r = paint.ToPixels(rect->left, rect->top, rect->right, rect->bottom);
      // The rectangle is filled even when the text is empty, so a call with ETO_OPAQUE and no
      // characters paints a plain box.
      if (options & ETO_OPAQUE) FillSolid(paint, r, ColorToPixel(s.bk_color), R2_COPYPEN);
      if (options & ETO_CLIPPED) limit = r;
    }
    bool opaque = s.bk_mode == OPAQUE && !(options & ETO_OPAQUE);
    // For turned text the alignment offsets are passed on separately, since they have to be turned
    // along with the box about the reference point.
    int quarter = Quarter(s.font ? s.font->logfont.lfEscapement : 0);
    if (!l.chars.empty()) {
      if (quarter == 0) {
        PaintLine(paint, *dc, *font, l, x + paint.dx + ox, y + paint.dy + oy, limit, opaque);
      } else {
        PaintTurned(paint, *dc, *font, l, x + paint.dx, y + paint.dy, ox, oy, quarter, limit, opaque);
      }
    }
  }
  // The position moves even when nothing could be drawn. From x = 100 with a width of 30,
  // left-aligned text ends at 130, right-aligned at 70, and centred text leaves x at 100.
  if (update_cp) dc->state.position.x = x + (halign == TA_RIGHT ? -l.width : (halign == TA_CENTER ? 0 : l.width));
  return TRUE;
}

BOOL OutputText(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, int length, const INT* dx) {
  // Checked before decoding, so a bad length or pointer is reported ahead of a bad handle. A null
  // text of length 0 is accepted.
  if (length < 0 || (length > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return OutputChars(hdc, x, y, options, rect, DecodeGbk(text, length), dx);
}

// ---- formatted text ---------------------------------------------------------------

struct Line {
  Layout layout;
  // Set once Ellipsize has cut the line, so that FormatText does not cut it a second time.
  bool ellipsis = false;
};

// Copies characters begin up to, not including, end. The width is summed from the copied advances
// rather than measured again, which keeps changed ones such as tabs and line ends.
Layout Slice(const Layout& l, size_t begin, size_t end) {
  Layout s;
  s.chars.assign(l.chars.begin() + static_cast<ptrdiff_t>(begin), l.chars.begin() + static_cast<ptrdiff_t>(end));
  s.advances.assign(l.advances.begin() + static_cast<ptrdiff_t>(begin), l.advances.begin() + static_cast<ptrdiff_t>(end));
  s.underline.assign(l.underline.begin() + static_cast<ptrdiff_t>(begin), l.underline.begin() + static_cast<ptrdiff_t>(end));
  for (int a : s.advances) s.width += a;
  return s;
}

bool IsSpace(const TextChar& c) { return c.cp == ' '; }

// Needs i >= 1, as it looks at the character before. A line may break beside a space or beside a
// two-byte character, so Chinese text wraps between any two characters while a Latin word stays
// together.
bool BreakBefore(const Layout& l, size_t i) {
  const TextChar& a = l.chars[i - 1];
  const TextChar& b = l.chars[i];
  return IsSpace(a) || IsSpace(b) || a.len == 2 || b.len == 2;
}

// Lines of one paragraph wrapped at `limit` pixels.
void Wrap(const Layout& p, int limit, std::vector<Line>* out) {
  size_t n = p.chars.size();
  size_t start = 0;
  if (n == 0) {
    out->push_back(Line{});
    return;
  }
  while (start < n) {
    int width = 0;
    size_t i = start, brk = 0, end = n;
    bool broke = false;
    for (; i < n; ++i) {
      // Recorded before the width test, so a break right in front of the character that overflows
      // counts. With advances of 10 and a limit of 35, "ab cd" overflows at "c", where `brk` is 3.
      // The line is cut there, its trailing space trimmed, and the next begins at "c".
      if (i > start && BreakBefore(p, i)) brk = i;
      // The first character of a line is taken whatever its width, so each pass consumes something
      // and the loop ends even for a limit of 0 or less.
      if (i > start && width + p.advances[i] > limit) {
        if (brk > start) {
          end = brk;
        } else {
          // One word wider than the line stays whole.
          size_t j = i;
          while (j < n && !BreakBefore(p, j)) ++j;
          end = j;
        }
        broke = true;
        break;
      }
      width += p.advances[i];
    }
    if (!broke) end = n;
    size_t trimmed = end;
    while (trimmed > start && IsSpace(p.chars[trimmed - 1])) --trimmed;
    out->push_back(Line{Slice(p, start, trimmed), false});
    start = end;
    while (start < n && IsSpace(p.chars[start])) ++start;
  }
}

// Cuts a line so that it and "..." fit in `limit`; whole characters only.
void Ellipsize(RealFont& font, const DcState& s, Line* line, int limit) {
  Layout dots = Measure(font, s, DecodeGbk("...", 3));
  size_t keep = 0;
  int width = 0;
  // Room for the dots is reserved at each step. With advances of 10, dots of 30 and a limit of 50,
  // two characters are kept. In a box narrower than the dots none are, and the dots stand alone,
  // wider than the limit.
  while (keep < line->layout.chars.size() && width + line->layout.advances[keep] + dots.width <= limit) {
    width += line->layout.advances[keep];
    ++keep;
  }
  Layout cut = Slice(line->layout, 0, keep);
  for (size_t i = 0; i < dots.chars.size(); ++i) {
    cut.chars.push_back(dots.chars[i]);
    cut.advances.push_back(dots.advances[i]);
    cut.underline.push_back(false);
    cut.width += dots.advances[i];
  }
  line->layout = std::move(cut);
  line->ellipsis = true;
}

// Places `count` lines in the box by the format, and draws them unless the
// format only measures; DrawText's result.
int PlaceLines(DcObject& dc, RealFont& font, const Line* lines, size_t count, LPRECT rect, UINT format,
               int line_height) {
  const DcState& s = dc.state;
  const bool single = (format & DT_SINGLELINE) != 0;
  const bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
  const int limit = rect->right - rect->left;
  int widest = 0;
  for (size_t k = 0; k < count; ++k) widest = std::max(widest, lines[k].layout.width);
  int height = static_cast<int>(count) * line_height;
  int top = rect->top;
  if (single) {
    if (format & DT_VCENTER) {
      top = rect->top + (rect->bottom - rect->top - height) / 2;
    } else if (format & DT_BOTTOM) {
      top = rect->bottom - height;
    }
  }
  // Measuring writes the box and returns before anything is resolved or drawn. Left and top stay
  // as they are, so vertical placement does not show in the result.
  if (format & DT_CALCRECT) {
    int width = widest;
    if (ellipsis && limit > 0) width = std::min(width, limit);
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
    return height;
  }
  Paint paint;
  if (Resolve(dc, &paint)) {
    // The box clips the text unless DT_NOCLIP is given; PaintLine applies it to background and
    // glyphs alike.
    RECT limit_px = (format & DT_NOCLIP) ? RECT{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2}
                                         : paint.ToPixels(rect->left, rect->top, rect->right, rect->bottom);
    bool opaque = s.bk_mode == OPAQUE;
    for (size_t k = 0; k < count; ++k) {
      const Layout& l = lines[k].layout;
      int x = rect->left;
      if (format & DT_CENTER) {
        x = rect->left + (limit - l.width) / 2;
      } else if (format & DT_RIGHT) {
        x = rect->right - l.width;
      }
      int y = top + static_cast<int>(k) * line_height;
      PaintLine(paint, dc, font, l, x + paint.dx, y + paint.dy, limit_px, opaque);
    }
  }
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return top - rect->top + height;
  return height;
}

int FormatText(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format, int tab_length, UINT* drawn) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc || !rect || (!text && length != 0)) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  if (length < 0) length = static_cast<int>(std::strlen(text));
  if (drawn) *drawn = static_cast<UINT>(length);
  int tab_chars = 8;
  // With DT_TABSTOP, bits 8 to 15 carry the tab length. Those bits otherwise mean flags such as
  // DT_NOCLIP and DT_CALCRECT, so they are cleared before any later test of `format` can misread
  // them.
  if (format & DT_TABSTOP) {
    tab_chars = static_cast<int>((format >> 8) & 0xFF);
    format &= ~0xFF00u;
  }
  // A positive tab length from DRAWTEXTPARAMS wins over the one packed in the format.
  if (tab_length > 0) tab_chars = tab_length;
  auto font = DcFont(*dc);
  const DcState& s = dc->state;
  const TEXTMETRICA& tm = font->metrics();
  int line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  bool single = (format & DT_SINGLELINE) != 0;
  bool ellipsis = (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
  int limit = rect->right - rect->left;

  bool prefixes = !(format & DT_NOPREFIX);

  // One line without prefixes, tabs, line ends or ellipses is laid out in
  // storage kept between calls (under the layer's lock).
  if (single && !ellipsis) {
    // Allocated once and never freed, so its vectors keep their capacity and no destructor runs at
    // exit. The contents are valid only during one call, under the lock.
    static auto* plain = new Line();
    Layout& l = plain->layout;
    DecodeGbkInto(text, length, &l.chars);
    bool simple = true;
    for (const TextChar& c : l.chars) {
      // Any of these characters needs the general path below, which decodes the text afresh and
      // ignores what was left in `plain`.
      if (c.cp == '\t' || c.cp == '\r' || c.cp == '\n' || (prefixes && c.cp == '&')) {
        simple = false;
        break;
      }
    }
    if (simple) {
      MeasureInto(*font, s, &l);
      return PlaceLines(*dc, *font, plain, l.chars.empty() ? 0 : 1, rect, format, line_height);
    }
  }

  // Characters, prefixes and tabs.
  std::vector<TextChar> raw = DecodeGbk(text, length);
  std::vector<TextChar> chars;
  std::vector<bool> marks;
  for (size_t i = 0; i < raw.size(); ++i) {
    // "&&" yields one plain "&", "&x" yields x with a mark, and a lone "&" at the end vanishes.
    // "A&&B &File" thus becomes "A&B File" with the F underlined. DT_HIDEPREFIX still removes the
    // "&" but sets no mark.
    if (prefixes && raw[i].cp == '&') {
      if (i + 1 < raw.size() && raw[i + 1].cp == '&') {
        chars.push_back(raw[++i]);
        marks.push_back(false);
        continue;
      }
      if (i + 1 < raw.size()) {
        chars.push_back(raw[++i]);
        marks.push_back(!(format & DT_HIDEPREFIX));
      }
      continue;
    }
    chars.push_back(raw[i]);
    marks.push_back(false);
  }
  Layout all = Measure(*font, s, chars);
  // Measure has just reset the underlines, so the marks can be put in only after it.
  all.underline = marks;
  int tab_width = std::max(1, tab_chars) * tm.tmAveCharWidth;
  for (size_t i = 0; i < all.chars.size(); ++i) {
    if (all.chars[i].cp == '\t') {
      all.width -= all.advances[i];
      // Replaces the measured advance by a fixed one and corrects the total with it. Eight
      // characters of average width 7 make a tab of 56 pixels; without DT_EXPANDTABS a tab is as
      // wide as a space.
      all.advances[i] = (format & DT_EXPANDTABS) ? tab_width : font->Advance(' ') + s.char_extra;
      all.width += all.advances[i];
    } else if (all.chars[i].cp == '\r' || all.chars[i].cp == '\n') {
      all.width -= all.advances[i];
      all.advances[i] = 0;
    }
  }

  // Paragraphs, then lines.
  std::vector<Line> lines;
  if (single) {
    Layout one;
    for (size_t i = 0; i < all.chars.size(); ++i) {
      if (all.chars[i].cp == '\r' || all.chars[i].cp == '\n') continue;
      one.chars.push_back(all.chars[i]);
      one.advances.push_back(all.advances[i]);
      one.underline.push_back(all.underline[i]);
      one.width += all.advances[i];
    }
    lines.push_back(Line{std::move(one), false});
  } else {
    size_t start = 0;
    // Runs one step past the last character so that the final paragraph is closed by the same
    // code.
    for (size_t i = 0; i <= all.chars.size(); ++i) {
      bool end = i == all.chars.size();
      if (!end && all.chars[i].cp != '\r' && all.chars[i].cp != '\n') continue;
      Layout p = Slice(all, start, i);
      if (format & DT_WORDBREAK) {
        Wrap(p, limit, &lines);
      } else {
        lines.push_back(Line{std::move(p), false});
      }
      if (end) break;
      // "\r\n" is one line end, so its second half is skipped. "a\r\n\r\nb" gives three lines, the
      // middle one empty, while a line end closing the text adds no empty line after it.
      if (all.chars[i].cp == '\r' && i + 1 < all.chars.size() && all.chars[i + 1].cp == '\n') ++i;
      start = i + 1;
      if (start == all.chars.size()) break;
    }
  }
  // Empty text produced one empty line above; dropping it makes the height 0, as on the short
  // path.
  if (all.chars.empty()) lines.clear();

  // Ellipses: lines wider than the box; with word breaks, the last line
  // that fits when the text is taller than the box.
  if (ellipsis && limit > 0) {
    int box_height = rect->bottom - rect->top;
    if ((format & DT_WORDBREAK) && !single && line_height > 0) {
      // Counts whole lines only, and at least one: a box 50 high with lines of 16 shows 3. When
      // lines are dropped, the last one kept gets dots even if it fits, to show that text follows.
      size_t visible = static_cast<size_t>(std::max(1, box_height / line_height));
      if (lines.size() > visible) {
        lines.resize(visible);
        Ellipsize(*font, s, &lines.back(), limit);
      }
    }
    for (Line& line : lines) {
      if (!line.ellipsis && line.layout.width > limit) Ellipsize(*font, s, &line, limit);
    }
  }

  return PlaceLines(*dc, *font, lines.data(), lines.size(), rect, format, line_height);
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto f = std::make_shared<FontObject>();
  f->logfont = *font;
  // The caller's name may fill the array without a terminator; ending it here lets later readers
  // treat it as a string.
  f->logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  return AddObject(f);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                  DWORD pitch_and_family, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Compared with 0 before narrowing, as a plain cast would turn a true value such as 0x100 into
  // 0.
  lf.lfItalic = static_cast<BYTE>(italic != 0);
  lf.lfUnderline = static_cast<BYTE>(underline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(strike_out != 0);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  // strncpy adds no terminator to a name that fills its count. The last byte is still 0 because
  // `lf` starts out zeroed.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  return OutputText(hdc, x, y, 0, nullptr, text, length, nullptr);
}

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length, const INT* dx) {
  // A length above the int range turns negative here and is refused by OutputText.
  return OutputText(hdc, x, y, options, rect, text, static_cast<int>(length), dx);
}

int DrawTextA(HDC hdc, LPCSTR text, int length, LPRECT rect, UINT format) {
  return FormatText(hdc, text, length, rect, format, 0, nullptr);
}

int DrawTextExA(HDC hdc, LPSTR text, int length, LPRECT rect, UINT format, DRAWTEXTPARAMS* params) {
  // The rectangle is read below to apply the margins, before FormatText could check it.
  if (!rect) return 0;
  if (!params) return FormatText(hdc, text, length, rect, format, 0, nullptr);
  RECT inner{rect->left + params->iLeftMargin, rect->top, rect->right - params->iRightMargin, rect->bottom};
  int result = FormatText(hdc, text, length, &inner, format, params->iTabLength, &params->uiLengthDrawn);
  if (format & DT_CALCRECT) {
    // Only the right margin is added back, since `inner.left` already includes the left one. With
    // left 10, margins of 5 and text 40 wide, inner runs from 15 to 55 and the result is 60.
    rect->right = inner.right + params->iRightMargin;
    rect->bottom = inner.bottom;
  }
  return result;
}

namespace {

// GetTextExtentPoint32 of text in either form, decoded by `decode`.
template <typename Char, typename Decode>
BOOL TextExtent(HDC hdc, const Char* text, int length, LPSIZE out, Decode decode) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc || !out || length < 0 || (length > 0 && !text)) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto font = DcFont(*dc);
  Layout l = Measure(*font, dc->state, decode(text, length));
  out->cx = l.width;
  out->cy = font->metrics().tmHeight;
  return TRUE;
}

}  // namespace

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, LPSIZE out) {
  return TextExtent(hdc, text, length, out, DecodeGbk);
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
  if (length < 0 || (length > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return OutputChars(hdc, x, y, 0, nullptr, DecodeUtf16(text, length), nullptr);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE out) {
  return TextExtent(hdc, text, length, out, DecodeUtf16);
}

BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int length, LPSIZE out) {
  return GetTextExtentPoint32A(hdc, text, length, out);
}

BOOL GetTextExtentExPointA(HDC hdc, LPCSTR text, int length, int max_extent, LPINT fit, LPINT dx, LPSIZE out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc || !out || length < 0 || (length > 0 && !text)) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto font = DcFont(*dc);
  Layout l = Measure(*font, dc->state, DecodeGbk(text, length));
  int x = 0, fitted = 0;
  for (size_t i = 0; i < l.chars.size(); ++i) {
    x += l.advances[i];
    // Both bytes of a two-byte character get the position of its end, and `fitted` counts bytes,
    // never half a character. For advances 8 and 16 and a maximum of 20, `dx` is 8, 24, 24 and one
    // byte fits. `dx` is filled past the maximum too, so it needs `length` entries.
    for (int k = 0; k < l.chars[i].len; ++k) {
      if (dx) dx[l.chars[i].pos + k] = x;
    }
    if (x <= max_extent) fitted = l.chars[i].pos + l.chars[i].len;
  }
  if (fit) *fit = fitted;
  out->cx = l.width;
  out->cy = font->metrics().tmHeight;
  return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc || !out) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *out = DcFont(*dc)->metrics();
  return TRUE;
}

int GetTextFaceA(HDC hdc, int size, LPSTR out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const char* face = dc->state.font ? dc->state.font->logfont.lfFaceName : "";
  if (!*face) face = "宋体";
  int n = static_cast<int>(strnlen(face, LF_FACESIZE));
  // Without a buffer the result counts the terminator; after a copy it does not. A buffer of 4
  // receives at most 3 bytes and the terminator.
  if (!out) return n + 1;
  if (size <= 0) return 0;
  int copy = std::min(n, size - 1);
  std::memcpy(out, face, static_cast<size_t>(copy));
  out[copy] = 0;
  return copy;
}

BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT out) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  if (!dc || !out || last < first) {
    SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto font = DcFont(*dc);
  // `out` receives last - first + 1 widths, the first of them at index 0.
  for (UINT c = first; c <= last; ++c) out[c - first] = font->Advance(GbkCodeToUnicode(c));
  return TRUE;
}

DWORD GetGlyphOutlineA(HDC hdc, UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix) {
  std::lock_guard<std::recursive_mutex> lock(Lock());
  auto dc = FindDc(hdc);
  // The unhinted flag is dropped, so such requests get the same image as the others.
  UINT kind = format & ~GGO_UNHINTED;
  if (!dc || !metrics || !matrix || (kind != GGO_METRICS && kind != GGO_BITMAP && kind != GGO_GRAY2_BITMAP &&
                                     kind != GGO_GRAY4_BITMAP && kind != GGO_GRAY8_BITMAP)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<DWORD>(GDI_ERROR);
  }
  auto font = DcFont(*dc);
  char32_t cp = GbkCodeToUnicode(ch);
  const GlyphImage& g = font->Glyph(cp, kind == GGO_BITMAP ? GlyphMode::Mono : GlyphMode::Grey);
  // A glyph without pixels, such as a space, reports a 1 x 1 box at the origin and needs no bitmap
  // bytes, but its advance is still given.
  bool blank = g.width == 0 || g.height == 0;
  metrics->gmBlackBoxX = blank ? 1 : static_cast<UINT>(g.width);
  metrics->gmBlackBoxY = blank ? 1 : static_cast<UINT>(g.height);
  metrics->gmptGlyphOrigin = blank ? POINT{0, 0} : POINT{g.left, g.top};
  metrics->gmCellIncX = static_cast<SHORT>(font->Advance(cp));
  metrics->gmCellIncY = 0;
  if (kind == GGO_METRICS) return 0;
  if (blank) return 0;
  int levels = kind == GGO_GRAY2_BITMAP ? 4 : kind == GGO_GRAY4_BITMAP ? 16 : 64;
  // Rows are padded to 4 bytes. A glyph 10 wide takes 4 bytes a row at one bit per pixel and 12 at
  // one byte per pixel.
  size_t pitch = kind == GGO_BITMAP ? static_cast<size_t>((g.width + 31) / 32) * 4 : static_cast<size_t>((g.width + 3) & ~3);
  size_t need = pitch * static_cast<size_t>(g.height);
  // Size query: the metrics are already filled in, and the caller learns how many bytes to
  // provide.
  if (size == 0 || !buffer) return static_cast<DWORD>(need);
  if (size < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return static_cast<DWORD>(GDI_ERROR);
  }
  auto* out = static_cast<uint8_t*>(buffer);
  // The bitmap case only sets bits, and neither case writes the row padding, so the buffer has to
  // start at zero.
  std::memset(out, 0, need);
  for (int y = 0; y < g.height; ++y) {
    const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
    uint8_t* row = out + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < g.width; ++x) {
      if (kind == GGO_BITMAP) {
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        if (cov[x] >= 128) row[x / 8] = static_cast<uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
      } else {
        // Scales coverage to 0 through `levels`, both included, so GGO_GRAY8_BITMAP has 65 values.
        // Coverage 255 gives (16320 + 127) / 255 = 64 and coverage 128 gives 32.
        row[x] = static_cast<uint8_t>((cov[x] * levels + 127) / 255);
      }
    }
  }
  return static_cast<DWORD>(need);
}
