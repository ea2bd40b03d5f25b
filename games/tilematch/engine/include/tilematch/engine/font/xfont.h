// This generation's glyph font: the core's glyph cache (memory DC, mono and
// grey glyphs, the placeholder cell, codes below 65535) with this
// generation's creation flags and its plain layout: no wrapping, every CR
// and every LF a line, other control codes skipped without an advance.
#pragma once

#include "engine/font/xfont.h"
#include "engine/image/grow_buffer.h"
#include "tilematch/engine/bitmap/bitmap.h"

#include <cstdint>

namespace tilematch::engine {

using ::engine::GlyphBitmap;
using ::engine::GrowBuffer8K;

// Creation flags of this generation.
inline constexpr DWORD kFontLight = 0x1;
inline constexpr DWORD kFontBold = 0x2;
inline constexpr DWORD kFontHeavy = 0x4;
inline constexpr DWORD kFontItalic = 0x8;
inline constexpr DWORD kFontUnderline = 0x10;
inline constexpr DWORD kFontGreyGlyphs = 0x10000000;

class XFont : public ::engine::XFont {
 public:
  // `reference` may be 0 (the desktop's kind); a null font is "宋体" of
  // height 12. Returns 1 on success.
  BOOL Create(HDC reference, const LOGFONTA* font, DWORD flags);

  int32_t GetHeight() const { return GetTextMetrics().tmHeight; }
  // Pixels added to every advance; returns the old value.
  int32_t SetCharSpacing(int32_t pixels);
  int32_t SetLineSpacing(int32_t pixels);

  // As DrawText lays the text out; caches nothing.
  void MeasureText(SIZE* size, const char* text) const;
  // Tint, additive tint and subtractive tint of the cached glyphs in the
  // font's colour, clipped to `clip`.
  void DrawText(Bitmap* target, int32_t x, int32_t y, const char* text, const RECT& clip);
  void DrawTextAdd(Bitmap* target, int32_t x, int32_t y, const char* text, const RECT& clip);
  void DrawTextSub(Bitmap* target, int32_t x, int32_t y, const char* text, const RECT& clip);

  uint32_t GetColor() const { return colour_; }
  uint32_t SetColor(uint32_t colour);

 private:
  using Blend = ::engine::blend::CoverageKernel ::engine::blend::CoverageKernelSet::*;
  void Draw(Bitmap* target, int32_t x, int32_t y, const char* text, const RECT& clip, Blend kernel);
  // A character's advance with the spacing, from the metrics read once a
  // text: wide above code 128, the average width up to it.
  struct Steps {
    int64_t narrow, wide;
    int64_t Of(uint32_t code) const { return code > 128 ? wide : narrow; }
  };
  Steps GetSteps() const;

  uint32_t colour_ = 0xFF000000u;
  int32_t charSpacing_ = 0;
  int32_t lineSpacing_ = 0;
};

// The font wrappers the scene commands use. Fonts are made on the
// desktop's DC; null (nothing kept) on failure.
XFont* CreateXFontIndirect(const LOGFONTA* font, DWORD flags, DWORD extra);
void ReleaseXFont(XFont* font);
const LOGFONTA* GetXFontLogFont(const XFont* font);
int32_t GetXFontHeight(const XFont* font);
// Width in the low 32 bits, height in the high; 0 for no font.
uint64_t MeasureXFontText(const XFont* font, const char* text);

}  // namespace tilematch::engine
