// Realised fonts: a logical font bound to a FreeType face at a pixel size,
// with its text metrics, advances and cached glyph images.
#pragma once

#include "platform/gdi/wingdi.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::gdi {

// A glyph's coverage image, positioned against the pen: `left` from the pen
// position, `top` rows above the baseline.
struct GlyphImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width x height, 0..255
};

enum class GlyphMode { Grey, Mono };

class RealFont {
 public:
  virtual ~RealFont() = default;
  const TEXTMETRICA& metrics() const { return metrics_; }
  // Pixel advance of a character (character extra not included).
  virtual int Advance(char32_t cp) = 0;
  // The glyph, rendered once and kept.
  virtual const GlyphImage& Glyph(char32_t cp, GlyphMode mode) = 0;
  // Whether the font's own face has the character.
  virtual bool HasGlyph(char32_t) { return true; }
  // Advance and Glyph through a small table of recent characters (a font's
  // glyphs and advances never change once made, and stay where they are).
  int RecentAdvance(char32_t cp) {
    RecentChar& r = recent_[cp % kRecent];
    if (r.advance_cp != cp) {
      r.advance = Advance(cp);
      r.advance_cp = cp;
    }
    return r.advance;
  }
  const GlyphImage& RecentGlyph(char32_t cp, GlyphMode mode) {
    RecentChar& r = recent_[cp % kRecent];
    const int m = mode == GlyphMode::Mono ? 1 : 0;
    if (r.glyph_cp[m] != cp) {
      r.glyph[m] = &Glyph(cp, mode);
      r.glyph_cp[m] = cp;
    }
    return *r.glyph[m];
  }
  // Whether drawing smooths edges (grey glyphs) or not.
  bool antialiased() const { return antialiased_; }
  // Fixed double-byte cells: a character's advance follows its byte count.
  bool fixed_cells() const { return fixed_cells_; }
  // Underline and strike-out: rows below (underline) / above (strike-out)
  // the baseline, and thickness.
  int underline_offset() const { return underline_offset_; }
  int strikeout_offset() const { return strikeout_offset_; }
  int line_thickness() const { return line_thickness_; }

 protected:
  TEXTMETRICA metrics_{};
  bool antialiased_ = true;
  bool fixed_cells_ = false;
  int underline_offset_ = 1;
  int strikeout_offset_ = 3;
  int line_thickness_ = 1;

 private:
  static constexpr char32_t kNone = 0xFFFFFFFF;
  static constexpr size_t kRecent = 64;
  struct RecentChar {
    char32_t advance_cp = kNone;
    int advance = 0;
    char32_t glyph_cp[2] = {kNone, kNone};  // grey, mono
    const GlyphImage* glyph[2] = {nullptr, nullptr};
  };
  RecentChar recent_[kRecent];
};

// The realised font for a logical font (cached).
std::shared_ptr<RealFont> Realize(const LOGFONTA& font);

// GBK text decoded into characters with their byte positions.
struct TextChar {
  char32_t cp;
  int pos;  // first byte
  int len;  // 1 or 2
};
std::vector<TextChar> DecodeGbk(const char* text, int length);
// DecodeGbk into `out`, whose storage is kept.
void DecodeGbkInto(const char* text, int length, std::vector<TextChar>* out);
// UTF-16 text decoded the same way; `len` is the width class in the
// double-byte cells (1 below 0x80, else 2), not a count of units.
std::vector<TextChar> DecodeUtf16(const char16_t* text, int length);
// Unicode of one GBK character code (a byte, or lead << 8 | trail).
char32_t GbkCodeToUnicode(unsigned code);

}  // namespace platform::gdi
