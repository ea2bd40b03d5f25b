// The engine's text: each character rendered once by the drawing layer into
// an alpha-only glyph surface, kept in a flat per-font table of 65535
// entries, and drawn tinted in the font's colour. Texts are GBK; a
// double-byte character is one entry. Every character advances the pen by
// tmAveCharWidth (codes up to 128) or tmMaxCharWidth, plus the character
// spacing; CR and LF each start a new line.
#pragma once

#include "doudizhu/engine/surface/surface.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <cstdint>
#include <memory>

namespace doudizhu::engine {

struct GlyphSurface {
  std::unique_ptr<Surface> surface;  // null for an empty entry of zero size
  int32_t box_width = 0;
  int32_t box_height = 0;
  int32_t offset_x = 0;  // from the pen to the black box
  int32_t offset_y = 0;  // from the line's top to the black box
  int32_t advance_x = 0;
  int32_t advance_y = 0;
};

// Creation flags.
inline constexpr uint32_t kGlyphLight = 0x1;
inline constexpr uint32_t kGlyphBold = 0x2;
inline constexpr uint32_t kGlyphHeavy = 0x4;
inline constexpr uint32_t kGlyphItalic = 0x8;
inline constexpr uint32_t kGlyphUnderline = 0x10;
inline constexpr uint32_t kGlyphGrey = 0x10000000;

// 0 for null or the terminator; lead x 256 + trail for a double-byte
// character, else the byte.
uint32_t ReadCharCode(const char* text);

class GlyphFont {
 public:
  static constexpr uint32_t kTableSize = 65535;

  GlyphFont();
  ~GlyphFont();
  GlyphFont(const GlyphFont&) = delete;
  GlyphFont& operator=(const GlyphFont&) = delete;

  // A memory DC compatible with `reference_dc` and the font: `logfont` or
  // "宋体" 12; flags 4, 2 or 1 set the weight 900, 700 or 300, 8 italic, 16
  // underline, 0x10000000 grey glyphs. 0 when the DC or the font cannot be
  // made.
  int Create(HDC reference_dc, const LOGFONTA* logfont, uint32_t flags);

  uint32_t colour() const { return colour_; }
  void SetColour(uint32_t colour) { colour_ = colour; }
  int32_t char_spacing() const { return char_spacing_; }
  void SetCharSpacing(int32_t pixels) { char_spacing_ = pixels; }
  int32_t line_spacing() const { return line_spacing_; }
  void SetLineSpacing(int32_t pixels) { line_spacing_ = pixels; }
  int32_t LineHeight() const { return metrics_.tmHeight; }
  const TEXTMETRICA& metrics() const { return metrics_; }
  const LOGFONTA& logfont() const { return logfont_; }
  int32_t glyph_format() const { return glyph_format_; }

  // Renders and caches a character once; an uncacheable one stays empty.
  void CacheGlyph(uint32_t code);
  // The code when the character has an entry afterwards, else 0.
  uint32_t GetGlyph(uint32_t code);
  const GlyphSurface* CachedGlyph(uint32_t code) const {
    return code < kTableSize ? glyphs_[code].get() : nullptr;
  }
  int32_t CharWidth(uint32_t code, bool use_glyph) const;
  SIZE MeasureText(const char* text);
  void DrawText(Surface* surface, int32_t x, int32_t y, const char* text);
  void DrawTextClipped(Surface* surface, int32_t x, int32_t y, const char* text, const RECT& clip);
  // The code of the character whose cell holds the point (relative to the
  // text's top-left corner), 0 when none does.
  uint32_t CharAtPoint(const char* text, int32_t px, int32_t py);

 private:
  int32_t Advance(uint32_t code) const;

  std::unique_ptr<std::unique_ptr<GlyphSurface>[]> glyphs_;
  TEXTMETRICA metrics_{};
  LOGFONTA logfont_{};
  int32_t glyph_format_ = 1;
  uint32_t colour_ = 0;
  int32_t char_spacing_ = 0;
  int32_t line_spacing_ = 0;
  platform::gdi::OwnedDC dc_;
  platform::gdi::OwnedObject font_;
  HGDIOBJ replaced_font_ = 0;
};

}  // namespace doudizhu::engine
