// The font of this generation over the core's glyph cache: creation flags,
// the plain layout and the thin handle wrappers.
#include "tilematch/engine/font/xfont.h"

#include "engine/base/utility.h"

#include <algorithm>
#include <new>
#include <utility>

namespace tilematch::engine {
namespace {

constexpr uint32_t kCarriageReturn = 13;
constexpr uint32_t kLineFeed = 10;
// A core flag no generation uses: keeps a non-zero flag word non-zero, so
// the core still applies the weight and style rules.
constexpr DWORD kCoreKeepStyles = 0x80;

bool IsLineBreak(uint32_t code) { return code == kCarriageReturn || code == kLineFeed; }

}  // namespace

BOOL XFont::Create(HDC reference, const LOGFONTA* font, DWORD flags) {
  // Zero flags go to the core as zero; any other value is translated and gets kCoreKeepStyles.
  DWORD core = 0;
  if (flags != 0) {
    // The core's words for italic and underline, and the strike-out this
    // generation leaves as the font has it.
    core = (flags & (kFontLight | kFontBold | kFontHeavy | kFontGreyGlyphs)) | kCoreKeepStyles;
    if (flags & kFontItalic) core |= ::engine::kFontItalic;
    if (flags & kFontUnderline) core |= ::engine::kFontUnderline;
    if (font != nullptr && font->lfStrikeOut != 0) core |= ::engine::kFontStrikeOut;
  }
  // Creating the font again also resets spacing and colour, so callers set these after Create.
  charSpacing_ = 0;
  lineSpacing_ = 0;
  colour_ = 0xFF000000u;
  return ::engine::XFont::Create(reference, font, core) ? 1 : 0;
}

// Returns the old value, as do the two setters below, so a caller can put it back later.
int32_t XFont::SetCharSpacing(int32_t pixels) { return std::exchange(charSpacing_, pixels); }

int32_t XFont::SetLineSpacing(int32_t pixels) { return std::exchange(lineSpacing_, pixels); }

uint32_t XFont::SetColor(uint32_t colour) { return std::exchange(colour_, colour); }

// The steps come from the font's metrics, not from single glyphs, so text can be measured without
// caching any glyph. Widening to 64 bits before adding keeps the sum from overflowing.
XFont::Steps XFont::GetSteps() const {
  const TEXTMETRICA& m = GetTextMetrics();
  return {int64_t{m.tmAveCharWidth} + charSpacing_, int64_t{m.tmMaxCharWidth} + charSpacing_};
}

// Must advance exactly as Draw does, or measured and painted text would differ. If each letter
// steps 8 pixels, with height 16 and line spacing 2, "ab", a line feed and "cde" measure 24 x 34.
// Null or empty text is 0 wide and one line high.
void XFont::MeasureText(SIZE* size, const char* text) const {
  if (size == nullptr) return;
  const int32_t height = GetTextMetrics().tmHeight;
  const Steps steps = GetSteps();
  int64_t w = 0, widest = 0, h = height;
  for (const char* p = text != nullptr ? text : ""; *p != 0;) {
    uint32_t code;
    p += ::engine::ReadGlyphCode(p, &code);
    if (IsLineBreak(code)) {
      widest = std::max(widest, w);
      w = 0;
      h += height + lineSpacing_;
    } else if (code >= 32) {
      w += steps.Of(code);
    }
  }
  // The last line has no break after it, so its width is compared here.
  size->cx = static_cast<LONG>(std::max(widest, w));
  size->cy = static_cast<LONG>(h);
}

// The shared body of the three drawing calls, which differ only in the kernel; the member pointer
// is looked up in the currently active kernel set.
void XFont::Draw(Bitmap* target, int32_t x0, int32_t y0, const char* text, const RECT& clip, Blend kernel) {
  if (target == nullptr || text == nullptr) return;
  ::engine::GlyphPainter painter(target, clip, ::engine::blend::ActiveCoverageKernels().*kernel, colour_);
  const int32_t height = GetTextMetrics().tmHeight;
  const Steps steps = GetSteps();
  int64_t x = x0, y = y0;
  for (const char* p = text; *p != 0;) {
    uint32_t code;
    p += ::engine::ReadGlyphCode(p, &code);
    if (IsLineBreak(code)) {
      x = x0;
      y += height + lineSpacing_;
      continue;
    }
    // Other control codes take no space, just as in MeasureText.
    if (code < 32) continue;
    // The core's lock only for a glyph not cached yet.
    const GlyphBitmap* glyph = GetGlyph(code);
    if (glyph == nullptr) {
      CacheGlyph(code);
      glyph = GetGlyph(code);
    }
    if (glyph != nullptr) painter.Paint(*glyph, x, y);
    // Advances even when no glyph could be made, so the following characters stay where
    // MeasureText counts them.
    x += steps.Of(code);
  }
}

void XFont::DrawText(Bitmap* target, int32_t x, int32_t y, const char* text, const RECT& clip) {
  Draw(target, x, y, text, clip, &::engine::blend::CoverageKernelSet::tintBlend);
}

void XFont::DrawTextAdd(Bitmap* target, int32_t x, int32_t y, const char* text, const RECT& clip) {
  Draw(target, x, y, text, clip, &::engine::blend::CoverageKernelSet::addTint);
}

void XFont::DrawTextSub(Bitmap* target, int32_t x, int32_t y, const char* text, const RECT& clip) {
  Draw(target, x, y, text, clip, &::engine::blend::CoverageKernelSet::subTint);
}

// Gives either a fully created font or null; the caller owns it and ends it with ReleaseXFont.
XFont* CreateXFontIndirect(const LOGFONTA* font, DWORD flags, DWORD /*extra*/) {
  auto* xfont = new (std::nothrow) XFont;
  if (xfont == nullptr) return nullptr;
  if (!xfont->Create(0, font, flags)) {
    delete xfont;
    return nullptr;
  }
  return xfont;
}

void ReleaseXFont(XFont* font) { delete font; }

const LOGFONTA* GetXFontLogFont(const XFont* font) { return font != nullptr ? font->GetLogFont() : nullptr; }

int32_t GetXFontHeight(const XFont* font) { return font != nullptr ? font->GetHeight() : 0; }

uint64_t MeasureXFontText(const XFont* font, const char* text) {
  if (font == nullptr) return 0;
  SIZE size{};
  font->MeasureText(&size, text);
  // The casts to unsigned come first, because a negative width, possible with negative spacing,
  // would otherwise sign-extend into the height. A size of 24 x 34 becomes 34 in the high half and
  // 24 in the low.
  return static_cast<uint32_t>(size.cx) | static_cast<uint64_t>(static_cast<uint32_t>(size.cy)) << 32;
}

}  // namespace tilematch::engine
