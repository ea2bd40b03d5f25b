// Glyph fonts: a platform font in a private memory DC whose character
// images are fetched once and cached as alpha-only Bitmaps, and the text
// layout that draws them with fixed advances.
#pragma once

#include "engine/bitmap/bitmap.h"
#include "engine/font/glyph_pixel_store.h"
#include "engine/image/grow_buffer.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"
#include "platform/kernel/critsec.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

// The glyph's black box as black pixels with the coverage in alpha, and its
// metrics.
class GlyphBitmap : public Bitmap {
 public:
  GlyphBitmap(int32_t width, int32_t height, uint32_t color) : Bitmap(width, height, color) {}
  // Over pixels kept elsewhere (the font's glyph store), never freed here.
  GlyphBitmap(int32_t width, int32_t height, uint32_t* pixels, int32_t stride) : Bitmap(width, height, pixels, stride) {}

  int32_t blackBoxWidth = 0;
  int32_t blackBoxHeight = 0;
  int32_t originX = 0;     // left of the black box from the pen position
  int32_t topOffset = 0;   // from the line's top to the black box
  int32_t cellIncX = 0;
  int32_t cellIncY = 0;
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
// The glyph data's rows as alpha-only pixels (0 or 0xFF000000 for mono,
// the grey level 0..64 as 4 x level, 255 from 64 up) into `height` rows of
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
    return page ? (*page)[code % kGlyphPageSize].get() : nullptr;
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
  using TintBlit = bool (Bitmap::*)(int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t, int32_t, uint32_t);
  void Draw(Bitmap* target, int32_t x0, int32_t y0, DWORD flags, const char* text, const RECT& clip, TintBlit blit);
  int32_t Advance(uint32_t code) const;  // without spacing
  bool IsSingleLine(DWORD flags) const { return (flags & kTextSingleLine) != 0 && wrapWidth_ != 0; }
  std::unique_ptr<GlyphBitmap> FetchGlyph(uint32_t code);

  // Glyphs by code in pages made on first use: a font that draws a few
  // texts touches a few pages, not a table of every code.
  static constexpr uint32_t kGlyphPageSize = 256;
  using GlyphPage = std::array<std::unique_ptr<GlyphBitmap>, kGlyphPageSize>;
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
