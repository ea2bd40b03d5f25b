// Glyph fonts: a platform font in a private memory DC whose character
// images are fetched once and cached as coverage bytes, and the text
// layout that draws them with fixed advances.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "engine/bitmap/blend_kernels.h"
#include "engine/font/glyph_pixel_store.h"
#include "engine/image/grow_buffer.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/critsec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

// A cached glyph: its black box as coverage bytes (0 transparent to 255
// opaque), rows of GetStride() bytes, and its metrics.
class GlyphBitmap {
 public:
  // Over coverage kept elsewhere (the font's glyph store), never freed here.
  GlyphBitmap(int32_t width, int32_t height, uint8_t* coverage, int32_t stride)
      : coverage_(coverage), width_(width), height_(height), stride_(stride) {}

  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetStride() const { return stride_; }
  const uint8_t* Row(int32_t y) const { return coverage_ + static_cast<ptrdiff_t>(y) * stride_; }
  uint8_t* Row(int32_t y) { return coverage_ + static_cast<ptrdiff_t>(y) * stride_; }

  int32_t blackBoxWidth = 0;
  int32_t blackBoxHeight = 0;
  int32_t originX = 0;     // left of the black box from the pen position
  int32_t topOffset = 0;   // from the line's top to the black box
  int32_t cellIncX = 0;
  int32_t cellIncY = 0;
  bool inked = false;      // some coverage is above 0

 private:
  uint8_t* coverage_;
  int32_t width_, height_, stride_;
};

// One text draw's target, clip, coverage kernel and colour: glyphs placed
// at their pen positions are cut to the clip and blended as the tint blits
// would blend their coverage as alpha (a cut at the target's left or top
// edge moves the destination, not the glyph's first column, as in every
// Bitmap blit). Glyphs are held and drawn in batches, in their order:
// Flush before anything else draws on the target.
class GlyphPainter {
 public:
  // A colour of alpha 0, an empty clip or a target without pixels draws
  // nothing.
  GlyphPainter(Bitmap* target, const RECT& clip, blend::CoverageKernel kernel, uint32_t color);
  ~GlyphPainter() { Flush(); }
  GlyphPainter(const GlyphPainter&) = delete;
  GlyphPainter& operator=(const GlyphPainter&) = delete;

  void Paint(const GlyphBitmap& glyph, int64_t pen_x, int64_t line_top) {
    if (kernel_ == nullptr || !glyph.inked) return;
    const int64_t left = pen_x + glyph.originX, top = line_top + glyph.topOffset;
    int64_t dx = std::max<int64_t>(left, clip_.left), dy = std::max<int64_t>(top, clip_.top);
    int64_t w = std::min<int64_t>(left + glyph.GetWidth(), clip_.right) - dx;
    int64_t h = std::min<int64_t>(top + glyph.GetHeight(), clip_.bottom) - dy;
    if (w <= 0 || h <= 0) return;
    const int64_t sx = dx - left, sy = dy - top;
    if (dx < 0) {
      w += dx;
      dx = 0;
    }
    if (dy < 0) {
      h += dy;
      dy = 0;
    }
    if (w <= 0 || h <= 0 || dx >= width_ || dy >= height_) return;
    areas_[held_++] = {pixels_ + dy * stride_ + dx, glyph.Row(static_cast<int32_t>(sy)) + sx, glyph.GetStride(),
                       static_cast<int32_t>(std::min<int64_t>(w, width_ - dx)),
                       static_cast<int32_t>(std::min<int64_t>(h, height_ - dy))};
    if (held_ == kBatch) Flush();
  }

  // Draws the glyphs held.
  void Flush() {
    if (held_ != 0) kernel_(areas_.data(), held_, stride_, color_);
    held_ = 0;
  }

 private:
  static constexpr int32_t kBatch = 32;

  blend::CoverageKernel kernel_;
  uint32_t color_;
  RECT clip_;
  uint32_t* pixels_ = nullptr;
  ptrdiff_t stride_ = 0;
  int64_t width_ = 0, height_ = 0;
  int32_t held_ = 0;
  std::array<blend::CoverageArea, kBatch> areas_;
};

// Text flag: one line, cut with "..." at the wrap width (only while a wrap
// width is set).
inline constexpr DWORD kTextSingleLine = 0x10;

// Creation flags of XFont::Create.
inline constexpr DWORD kFontLight = 0x1;
inline constexpr DWORD kFontBold = 0x2;
inline constexpr DWORD kFontHeavy = 0x4;
inline constexpr DWORD kFontItalic = 0x10;
inline constexpr DWORD kFontUnderline = 0x20;
inline constexpr DWORD kFontStrikeOut = 0x40;
inline constexpr DWORD kFontGreyGlyphs = 0x10000000;

inline constexpr uint32_t kGlyphFormatMono = 1;   // GGO_BITMAP
inline constexpr uint32_t kGlyphFormatGrey = 6;   // GGO_GRAY8_BITMAP, 65 levels
inline constexpr uint32_t kGlyphTableSize = 65535;

// The character at p: a lead byte followed by a non-zero byte is one
// double-byte code (lead x 256 + trail). Returns its length in bytes.
int ReadGlyphCode(const char* p, uint32_t* code);

// "宋体" of height 12, weight 400, the default character set.
LOGFONTA DefaultGlyphLogFont();

// Bytes per row of the layer's glyph data in a format (mono rows are whole
// 32-bit words, grey rows whole groups of four bytes).
int64_t GlyphDataRowBytes(uint32_t format, int64_t width);
// The glyph data's rows as coverage bytes (0 or 255 for mono, the grey
// level 0..64 as 4 x level, 255 from 64 up) into `height` rows of `stride`
// bytes; only the first `width` bytes of a row are written.
void GlyphDataToCoverage(const uint8_t* data, uint32_t format, int32_t width, int32_t height, uint8_t* out,
                         int32_t stride);
// The same coverage as alpha-only pixels (coverage << 24) into rows of
// `stride` words; only the first `width` words of a row are written.
void GlyphDataToAlpha(const uint8_t* data, uint32_t format, int32_t width, int32_t height, uint32_t* out,
                      int32_t stride);

class XFont {
 public:
  XFont();
  ~XFont();
  XFont(const XFont&) = delete;
  XFont& operator=(const XFont&) = delete;

  // Sets the font up on a memory DC compatible with `reference`; a null
  // font is "宋体" of height 12. False when the DC, the font or the metrics
  // cannot be had (what was made is left for the destructor).
  bool Create(HDC reference, const LOGFONTA* font, DWORD flags);

  // A width above 0 and below tmMaxCharWidth becomes tmMaxCharWidth, a
  // negative one 0. Returns the old width.
  int32_t SetWrapWidth(int32_t width);
  uint32_t SetColor(uint32_t color);
  // Pixels added to the height at every line break; returns the old value.
  int32_t SetLineSpacing(int32_t pixels) {
    int32_t old = lineSpacing_;
    lineSpacing_ = pixels;
    return old;
  }
  uint32_t SetBackColor(uint32_t color);
  const LOGFONTA* GetLogFont() const { return &logFont_; }
  int32_t GetTextHeight() const { return metrics_.tmHeight; }
  const TEXTMETRICA& GetTextMetrics() const { return metrics_; }
  int32_t GetWrapWidth() const { return wrapWidth_; }
  uint32_t GetGlyphFormat() const { return glyphFormat_; }

  void CacheGlyph(uint32_t code);
  // The cached glyph of a code, or null.
  const GlyphBitmap* GetGlyph(uint32_t code) const {
    if (code >= kGlyphTableSize) return nullptr;
    const std::unique_ptr<GlyphPage>& page = glyphPages_[code / kGlyphPageSize];
    return page ? (*page)[code % kGlyphPageSize] : nullptr;
  }

  // count 0 measures the whole text.
  void MeasureText(SIZE* size, DWORD flags, const char* text, int32_t count = 0);
  // Draw with blend modes 1 to 4: tint, additive, subtractive, grey tint.
  void DrawText(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip);
  void DrawTextAdd(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip);
  void DrawTextSub(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip);
  void DrawTextGrey(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip);

  // 3 x tmAveCharWidth when the first line is wider than the wrap width.
  int32_t GetEllipsisWidth(const char* text);
  // x of a character of a one-line text (its right edge with `at_end`);
  // 0 at a line break, for a negative index or a null output.
  BOOL GetCharX(const char* text, int32_t index, BOOL at_end, int32_t* x) const;
  // The character under px and whether px lies past its middle.
  BOOL CharFromX(const char* text, int32_t px, int32_t* index, int32_t* after_middle) const;

 private:
  using Blend = blend::CoverageKernel blend::CoverageKernelSet::*;
  void Draw(Bitmap* target, int32_t x0, int32_t y0, DWORD flags, const char* text, const RECT& clip, Blend kernel);
  int32_t Advance(uint32_t code) const;  // without spacing
  bool IsSingleLine(DWORD flags) const { return (flags & kTextSingleLine) != 0 && wrapWidth_ != 0; }
  GlyphBitmap* FetchGlyph(uint32_t code);
  // A glyph record with its coverage right after it, both in the glyph
  // store; null without memory.
  GlyphBitmap* NewGlyph(int32_t width, int32_t height, int32_t stride);

  // Glyphs by code in pages made on first use: a font that draws a few
  // texts touches a few pages, not a table of every code. The records live
  // in glyphPixels_ beside their coverage, one font's together wherever
  // the heap put other allocations made while caching.
  static constexpr uint32_t kGlyphPageSize = 256;
  using GlyphPage = std::array<GlyphBitmap*, kGlyphPageSize>;
  std::unique_ptr<GlyphPage> glyphPages_[(kGlyphTableSize + kGlyphPageSize - 1) / kGlyphPageSize];
  TEXTMETRICA metrics_{};
  LOGFONTA logFont_{};
  uint32_t glyphFormat_ = kGlyphFormatMono;
  int32_t wrapWidth_ = 0;
  int32_t charSpacing_ = 0;
  int32_t lineSpacing_ = 0;
  uint32_t textColor_ = 0xFF000000u;
  uint32_t backColor_ = 0;
  HDC dc_ = 0;
  platform::gdi::OwnedObject font_;
  HGDIOBJ oldFont_ = 0;
  CRITICAL_SECTION lock_;
  GrowBuffer8K glyphBuffer_;
  GlyphPixelStore glyphPixels_;
};

}  // namespace engine
