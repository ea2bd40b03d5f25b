/*
 * Draws text with a GDI font, fetching each character's bitmap once and keeping it as an alpha
 * surface in a table indexed by character code. Create has to succeed first, because it makes the
 * device context and reads the metrics that the other methods use. Measuring, drawing and point
 * lookup walk the text with the same NextChar loop and the same Advance step, so their positions
 * agree. The advance stored with a glyph does not move the pen.
 */
#include "doudizhu/engine/glyph/glyph_font.h"

#include "doudizhu/engine/glyph/scratch_buffer.h"
#include "engine/font/xfont.h"
#include "platform/kernel/codepage.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace doudizhu::engine {
namespace {

constexpr DWORD kGlyphError = 0xFFFFFFFFu;
constexpr uint32_t kCarriageReturn = 13;
constexpr uint32_t kLineFeed = 10;

bool IsLineBreak(uint32_t code) { return code == kCarriageReturn || code == kLineFeed; }

// The next character of a text: its code and the text after it.
const char* NextChar(const char* text, uint32_t* code) {
  *code = ReadCharCode(text);
  // At the end the pointer stays on the terminator, so a caller that loops until the code is 0
  // does not step past the text.
  if (*code == 0) return text;
  // A pair has a non-zero lead byte, so its code is at least 256. The bytes 0xB0 0xA1 give 176 *
  // 256 + 161 = 45217 and move the text on by two.
  return *code > 0xFF ? text + 2 : text + 1;
}

}  // namespace

uint32_t ReadCharCode(const char* text) {
  if (text == nullptr || text[0] == 0) return 0;
  auto lead = static_cast<uint8_t>(text[0]);
  // A lead byte directly before the terminator counts as a single character; pairing it would make
  // NextChar skip the terminator.
  if (IsDBCSLeadByte(lead) && text[1] != 0) return lead * 256u + static_cast<uint8_t>(text[1]);
  return lead;
}

GlyphFont::GlyphFont() : glyphs_(new std::unique_ptr<GlyphSurface>[kTableSize]), logfont_(::engine::DefaultGlyphLogFont()) {}

GlyphFont::~GlyphFont() {
  // The original font goes back into the device context here, before the members are destroyed,
  // since GDI does not delete a font properly while it is selected.
  glyphs_.reset();
  if (dc_ && replaced_font_ != 0) SelectObject(dc_.get(), replaced_font_);
}

// Returns 0 when the device context or the font can't be made. A null logfont keeps the
// description already held, which is the default one on a first call.
int GlyphFont::Create(HDC reference_dc, const LOGFONTA* logfont, uint32_t flags) {
  dc_.Reset(CreateCompatibleDC(reference_dc));
  if (!dc_) return 0;
  SetMapMode(dc_.get(), MM_TEXT);
  SetTextColor(dc_.get(), RGB(255, 255, 255));
  SetBkColor(dc_.get(), 0);
  if (logfont != nullptr) logfont_ = *logfont;
  // With no flags the logfont's own weight and style stay. With any flag set, italic and underline
  // are both overwritten, so kGlyphGrey alone also turns them off; of several weight flags the
  // heaviest wins.
  if (flags != 0) {
    if (flags & kGlyphHeavy)
      logfont_.lfWeight = 900;
    else if (flags & kGlyphBold)
      logfont_.lfWeight = 700;
    else if (flags & kGlyphLight)
      logfont_.lfWeight = 300;
    logfont_.lfItalic = (flags & kGlyphItalic) ? 1 : 0;
    logfont_.lfUnderline = (flags & kGlyphUnderline) ? 1 : 0;
  }
  font_.Reset(CreateFontIndirectA(&logfont_));
  if (!font_) return 0;
  replaced_font_ = SelectObject(dc_.get(), font_.get());
  // Glyphs cached from an earlier font would be drawn with the new font's metrics, so the table is
  // emptied.
  for (uint32_t i = 0; i < kTableSize; ++i) glyphs_[i].reset();
  GetTextMetricsA(dc_.get(), &metrics_);
  glyph_format_ = (flags & kGlyphGrey) ? ::engine::kGlyphFormatGrey : ::engine::kGlyphFormatMono;
  colour_ = 0xFF000000u;
  char_spacing_ = line_spacing_ = 0;
  return 1;
}

// The result is the table entry. An existing entry is kept, including the empty one made for a
// failed or blank glyph, so GDI is not asked again for it.
void GlyphFont::CacheGlyph(uint32_t code) {
  if (code >= kTableSize || glyphs_[code] || !dc_) return;
  // A FIXED holds the fraction first and then the whole part, so {0, 1} is 1.0 and this is the
  // identity matrix.
  static const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  const auto format = static_cast<UINT>(glyph_format_);
  // Without a buffer the call returns only the size needed; the second call must return that same
  // size for the data to be used.
  DWORD size = GetGlyphOutlineA(dc_.get(), code, format, &gm, 0, nullptr, &kIdentity);
  if (size != kGlyphError && size != 0) {
    ScratchLease lease(GlyphScratch(), size);
    if (lease.data() != nullptr &&
        GetGlyphOutlineA(dc_.get(), code, format, &gm, size, lease.data(), &kIdentity) == size) {
      // 64-bit values keep the row bytes times height product below from overflowing.
      int64_t width = gm.gmBlackBoxX, height = gm.gmBlackBoxY;
      // The data must hold every row the black box claims.
      bool fits = width > 0 && height > 0 && ::engine::GlyphDataRowBytes(format, width) * height <= int64_t{size};
      auto glyph = std::make_unique<GlyphSurface>();
      glyph->surface = fits ? Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height), 0) : nullptr;
      if (glyph->surface) {
        ::engine::GlyphDataToAlpha(lease.data(), format, glyph->surface->width(), glyph->surface->height(),
                                   glyph->surface->pixels(), glyph->surface->stride_pixels());
        glyph->box_width = static_cast<int32_t>(width);
        glyph->box_height = static_cast<int32_t>(height);
        glyph->offset_x = gm.gmptGlyphOrigin.x;
        // GDI measures the origin upwards from the baseline, while drawing goes down from the top
        // of the line. With an ascent of 16 and an origin of 12 the glyph starts 4 rows below the
        // line's top.
        glyph->offset_y = metrics_.tmAscent - gm.gmptGlyphOrigin.y;
        glyph->advance_x = gm.gmCellIncX;
        glyph->advance_y = gm.gmCellIncY;
        glyphs_[code] = std::move(glyph);
      }
    } else if (lease.data() == nullptr) {
      // No scratch block now: the character stays uncached until next time.
      return;
    }
  }
  // Also reached when GDI failed, the data was too short or no surface could be made.
  if (!glyphs_[code]) {
    // No outline (a space): an empty entry of one average cell.
    auto glyph = std::make_unique<GlyphSurface>();
    glyph->surface = Surface::Create(static_cast<int32_t>(gm.gmBlackBoxX), static_cast<int32_t>(gm.gmBlackBoxY), 0);
    glyph->box_width = metrics_.tmAveCharWidth;
    glyph->box_height = metrics_.tmHeight;
    glyphs_[code] = std::move(glyph);
  }
}

// A non-zero result means glyphs_[code] exists and may be read. 0 means nothing to draw: a code
// outside the table, or a glyph that could not be cached this time.
uint32_t GlyphFont::GetGlyph(uint32_t code) {
  CacheGlyph(code);
  return code < kTableSize && glyphs_[code] ? code : 0;
}

int32_t GlyphFont::Advance(uint32_t code) const {
  return code <= 128 ? metrics_.tmAveCharWidth : metrics_.tmMaxCharWidth;
}

// Uses the black box width only for a glyph that is already cached; it does not load one.
int32_t GlyphFont::CharWidth(uint32_t code, bool use_glyph) const {
  if (use_glyph && code > 0 && code < 0xFFFF && glyphs_[code]) return glyphs_[code]->box_width;
  return code < 129 ? metrics_.tmAveCharWidth : metrics_.tmMaxCharWidth;
}

// The height starts at one line, so empty text measures 0 by tmHeight. With a height of 16 and a
// line spacing of 2, "ab\ncd" is 16 + 18 = 34 high. CR and LF each start a line, so the pair adds
// two.
SIZE GlyphFont::MeasureText(const char* text) {
  SIZE size{0, metrics_.tmHeight};
  int32_t line = 0;
  uint32_t code = 0;
  for (const char* p = NextChar(text, &code); code != 0; p = NextChar(p, &code)) {
    if (IsLineBreak(code)) {
      size.cy += metrics_.tmHeight + line_spacing_;
      size.cx = std::max<LONG>(size.cx, line);
      line = 0;
    } else {
      line += Advance(code) + char_spacing_;
    }
  }
  size.cx = std::max<LONG>(size.cx, line);
  return size;
}

void GlyphFont::DrawText(Surface* surface, int32_t x, int32_t y, const char* text) {
  // Half of the integer range stands for no clipping; the full limits would overflow when the
  // rectangle's edges are subtracted.
  DrawTextClipped(surface, x, y, text, RECT{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
}

void GlyphFont::DrawTextClipped(Surface* surface, int32_t x, int32_t y, const char* text, const RECT& clip) {
  if (surface == nullptr) return;
  int32_t pen_x = x, pen_y = y;
  uint32_t code = 0;
  for (const char* p = NextChar(text, &code); code != 0; p = NextChar(p, &code)) {
    if (IsLineBreak(code)) {
      pen_x = x;
      pen_y += metrics_.tmHeight + line_spacing_;
      continue;
    }
    if (GetGlyph(code) != 0) {
      const GlyphSurface& glyph = *glyphs_[code];
      RECT box{pen_x + glyph.offset_x, pen_y + glyph.offset_y, pen_x + glyph.offset_x + glyph.box_width,
               pen_y + glyph.offset_y + glyph.box_height};
      RECT r{std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
             std::min(box.bottom, clip.bottom)};
      // The part cut off at the left and top is skipped in the glyph as well. A box starting at 10
      // with the clip at 14 is read from its column 4.
      if (glyph.surface && r.left < r.right && r.top < r.bottom)
        surface->TintBlit(r.left, r.top, *glyph.surface, std::max<LONG>(0, clip.left - box.left),
                          std::max<LONG>(0, clip.top - box.top), r.right - r.left, r.bottom - r.top, colour_);
    }
    // The pen moves on even when the glyph was missing or clipped away, so later characters keep
    // their places.
    pen_x += Advance(code) + char_spacing_;
  }
}

// The point is relative to the text's start, and the result is the character's code, not its
// index. Cells exclude their left and top edge and include the right and bottom: with an advance
// of 8, px 8 is the first character, 9 the second and 0 none.
uint32_t GlyphFont::CharAtPoint(const char* text, int32_t px, int32_t py) {
  int32_t sum = 0, total = 0;
  uint32_t code = 0;
  for (const char* p = NextChar(text, &code); code != 0; p = NextChar(p, &code)) {
    if (IsLineBreak(code)) {
      sum = 0;
      total += metrics_.tmHeight + line_spacing_;
      continue;
    }
    int32_t advance = Advance(code) + char_spacing_;
    if (sum < px && px <= sum + advance && total < py && py <= total + metrics_.tmHeight) return code;
    sum += advance;
  }
  return 0;
}

}  // namespace doudizhu::engine
