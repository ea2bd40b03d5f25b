// The baseline of the cached text benchmarks: a line's glyphs rendered by
// FreeType before the timed loop, then blended into 32-bit pixels in one
// colour four pixels at a time with SSE2 (four empty pixels skipped), the
// least work drawing the text needs.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <emmintrin.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

class PrerenderedText {
 public:
  // The characters (Unicode) rendered at `pixels` from face `index` of the
  // font file; ok() is false when the file does not open.
  PrerenderedText(const char* font_file, long index, int pixels, const std::vector<uint32_t>& characters) {
    if (FT_Init_FreeType(&library_) != 0) return;
    if (FT_New_Face(library_, font_file, index, &face_) != 0) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
    for (uint32_t c : characters) {
      FT_Load_Char(face_, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_NORMAL);
      const FT_Bitmap& bm = face_->glyph->bitmap;
      Glyph g;
      g.width = static_cast<int>(bm.width);
      g.rows = static_cast<int>(bm.rows);
      g.left = face_->glyph->bitmap_left;
      g.top = face_->glyph->bitmap_top;
      g.advance = static_cast<int>(face_->glyph->advance.x >> 6);
      // Rows padded with empty coverage to whole groups of four.
      g.padded = (g.width + 3) & ~3;
      g.coverage.assign(static_cast<size_t>(g.padded) * static_cast<size_t>(g.rows), 0);
      for (int y = 0; y < g.rows; ++y)
        std::memcpy(g.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(g.padded),
                    bm.buffer + y * bm.pitch, static_cast<size_t>(g.width));
      glyphs_.push_back(std::move(g));
    }
  }
  ~PrerenderedText() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  PrerenderedText(const PrerenderedText&) = delete;
  PrerenderedText& operator=(const PrerenderedText&) = delete;

  bool ok() const { return face_ != nullptr; }

  // Blends the line with its pen at x and its baseline at y into rows of
  // `stride` pixels, `height` rows tall; colour is 0xRRGGBB. Each channel
  // but alpha becomes (colour * a + pixel * (255 - a)) / 255, rounded; a
  // group of four pixels past a glyph's width (empty coverage) is written
  // back unchanged.
  void Blend(uint32_t* pixels, int stride, int height, int x, int baseline, uint32_t colour) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ink = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
    const __m128i all = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i no_alpha = _mm_set1_epi32(0x00FFFFFF);
    auto blend = [&](__m128i d, __m128i a) {
      __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(ink, a), _mm_mullo_epi16(d, _mm_sub_epi16(all, a)));
      mixed = _mm_add_epi16(mixed, half);
      return _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_epi16(mixed, 8)), 8);
    };
    int pen = x;
    for (const Glyph& g : glyphs_) {
      const int left = pen + g.left;
      if (left >= 0 && left + g.padded <= stride) {
        for (int y = 0; y < g.rows; ++y) {
          const int row = baseline - g.top + y;
          if (row < 0 || row >= height) continue;
          const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(g.padded);
          uint32_t* d = pixels + static_cast<ptrdiff_t>(row) * stride + left;
          for (int i = 0; i < g.padded; i += 4) {
            int four;
            std::memcpy(&four, cov + i, 4);
            if (four == 0) continue;
            __m128i a = _mm_cvtsi32_si128(four);
            a = _mm_unpacklo_epi8(a, a);
            a = _mm_and_si128(_mm_unpacklo_epi16(a, a), no_alpha);
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i lo = blend(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(a, zero));
            const __m128i hi = blend(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(a, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
          }
        }
      }
      pen += g.advance;
    }
  }

 private:
  struct Glyph {
    std::vector<uint8_t> coverage;
    int width = 0, padded = 0, rows = 0, left = 0, top = 0, advance = 0;
  };
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::vector<Glyph> glyphs_;
};

}  // namespace bench
