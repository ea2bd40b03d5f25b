// The baseline of the cached text benchmarks: a line's glyphs rendered by
// FreeType before the timed loop, then blended into 32-bit pixels in one
// colour (empty coverage skipped, full coverage copied), the least work
// drawing the text needs.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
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
      for (int y = 0; y < g.rows; ++y)
        g.coverage.insert(g.coverage.end(), bm.buffer + y * bm.pitch, bm.buffer + y * bm.pitch + g.width);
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
  // `stride` pixels, `height` rows tall; colour is 0xRRGGBB.
  void Blend(uint32_t* pixels, int stride, int height, int x, int baseline, uint32_t colour) const {
    int pen = x;
    for (const Glyph& g : glyphs_) {
      for (int y = 0; y < g.rows; ++y) {
        int row = baseline - g.top + y;
        if (row < 0 || row >= height || pen + g.left < 0 || pen + g.left + g.width > stride) continue;
        const uint8_t* cov = g.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(g.width);
        uint32_t* d = pixels + static_cast<ptrdiff_t>(row) * stride + pen + g.left;
        for (int i = 0; i < g.width; ++i) {
          uint32_t a = cov[i], ia = 255 - a, p = d[i], out = p & 0xFF000000u;
          if (a == 0) continue;
          if (a == 255) {
            d[i] = out | colour;
            continue;
          }
          for (int shift = 0; shift < 24; shift += 8)
            out |= ((((colour >> shift) & 0xFF) * a + ((p >> shift) & 0xFF) * ia) / 255) << shift;
          d[i] = out;
        }
      }
      pen += g.advance;
    }
  }

 private:
  struct Glyph {
    std::vector<uint8_t> coverage;
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
  };
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::vector<Glyph> glyphs_;
};

}  // namespace bench
