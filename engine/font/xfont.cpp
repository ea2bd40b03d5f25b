// XFont: the glyph cache over the layer's glyph-outline call, and the text
// layout with fixed advances, line breaks at CR and LF, wrapping and the
// single-line ellipsis.
#include "engine/font/xfont.h"

#include "engine/base/utility.h"
#include "platform/kernel/codepage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {
namespace {

constexpr DWORD kGlyphError = 0xFFFFFFFFu;
// The glyph buffer room of the first (and usually only) outline call.
constexpr size_t kGlyphFirstTry = 4096;
constexpr const char* kEllipsis = "...";
constexpr uint32_t kCarriageReturn = 13;
constexpr uint32_t kLineFeed = 10;

bool IsLineBreak(uint32_t code) { return code == kCarriageReturn || code == kLineFeed; }

uint32_t GreyLevelAlpha(uint8_t level) { return level >= 64 ? 255u : 4u * level; }

}  // namespace

int ReadGlyphCode(const char* p, uint32_t* code) {
  auto lead = static_cast<uint8_t>(p[0]);
  if (IsDBCSLeadByte(lead) && p[1] != 0) {
    *code = lead * 256u + static_cast<uint8_t>(p[1]);
    return 2;
  }
  *code = lead;
  return 1;
}

LOGFONTA DefaultGlyphLogFont() {
  LOGFONTA font{};
  font.lfHeight = 12;
  font.lfWeight = 400;
  font.lfCharSet = 1;  // DEFAULT_CHARSET
  std::strncpy(font.lfFaceName, "宋体", sizeof font.lfFaceName - 1);
  return font;
}

int64_t GlyphDataRowBytes(uint32_t format, int64_t width) {
  return format == kGlyphFormatMono ? ((width - 1) / 32 + 1) * 4 : ((width - 1) & ~int64_t{3}) + 4;
}

namespace {

// The coverage of pixel x of a row of glyph data.
uint8_t CoverageAt(const uint8_t* row, uint32_t format, int32_t x) {
  if (format == kGlyphFormatMono) return (row[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
  return static_cast<uint8_t>(GreyLevelAlpha(row[x]));
}

}  // namespace

void GlyphDataToCoverage(const uint8_t* data, uint32_t format, int32_t width, int32_t height, uint8_t* out,
                         int32_t stride) {
  const int64_t row_bytes = GlyphDataRowBytes(format, width);
  for (int32_t y = 0; y < height; ++y, out += stride) {
    const uint8_t* row = data + y * row_bytes;
    for (int32_t x = 0; x < width; ++x) out[x] = CoverageAt(row, format, x);
  }
}

void GlyphDataToAlpha(const uint8_t* data, uint32_t format, int32_t width, int32_t height, uint32_t* out,
                      int32_t stride) {
  const int64_t row_bytes = GlyphDataRowBytes(format, width);
  for (int32_t y = 0; y < height; ++y, out += stride) {
    const uint8_t* row = data + y * row_bytes;
    for (int32_t x = 0; x < width; ++x) out[x] = uint32_t{CoverageAt(row, format, x)} << 24;
  }
}

GlyphPainter::GlyphPainter(Bitmap* target, const RECT& clip, blend::CoverageKernel kernel, uint32_t color)
    : kernel_(kernel), color_(color), clip_(clip) {
  if (target == nullptr || target->GetPixels() == nullptr || (color >> 24) == 0 || RectIsEmpty(&clip)) {
    kernel_ = nullptr;
    return;
  }
  pixels_ = target->GetPixels();
  stride_ = target->GetStride();
  width_ = target->GetWidth();
  height_ = target->GetHeight();
}

XFont::XFont() { InitializeCriticalSection(&lock_); }

XFont::~XFont() {
  DeleteCriticalSection(&lock_);
  for (std::unique_ptr<GlyphPage>& page : glyphPages_) page.reset();
  if (dc_ != 0 && oldFont_ != 0) SelectObject(dc_, oldFont_);
  font_.Reset();  // selected out above, deleted before its DC
  if (dc_ != 0) DeleteDC(dc_);
  glyphBuffer_.Free();
}

bool XFont::Create(HDC reference, const LOGFONTA* font, DWORD flags) {
  dc_ = CreateCompatibleDC(reference);
  if (dc_ == 0) return false;
  SetMapMode(dc_, MM_TEXT);
  SetTextColor(dc_, RGB(255, 255, 255));
  SetBkColor(dc_, RGB(0, 0, 0));
  logFont_ = font != nullptr ? *font : DefaultGlyphLogFont();
  if (flags != 0) {
    if (flags & kFontHeavy)
      logFont_.lfWeight = 900;
    else if (flags & kFontBold)
      logFont_.lfWeight = 700;
    else if (flags & kFontLight)
      logFont_.lfWeight = 300;
    logFont_.lfItalic = (flags & kFontItalic) ? 1 : 0;
    logFont_.lfUnderline = (flags & kFontUnderline) ? 1 : 0;
    logFont_.lfStrikeOut = (flags & kFontStrikeOut) ? 1 : 0;
  }
  glyphFormat_ = (flags & kFontGreyGlyphs) ? kGlyphFormatGrey : kGlyphFormatMono;
  font_.Reset(CreateFontIndirectA(&logFont_));
  if (!font_) return false;
  oldFont_ = SelectObject(dc_, font_.get());
  return GetTextMetricsA(dc_, &metrics_) != 0;
}

int32_t XFont::SetWrapWidth(int32_t width) {
  int32_t old = wrapWidth_;
  if (width < 0)
    width = 0;
  else if (width > 0 && width < metrics_.tmMaxCharWidth)
    width = metrics_.tmMaxCharWidth;
  wrapWidth_ = width;
  return old;
}

uint32_t XFont::SetColor(uint32_t color) { return std::exchange(textColor_, color); }

uint32_t XFont::SetBackColor(uint32_t color) { return std::exchange(backColor_, color); }

int32_t XFont::Advance(uint32_t code) const {
  return code <= 128 ? metrics_.tmAveCharWidth : metrics_.tmMaxCharWidth;
}

static_assert(std::is_trivially_destructible_v<GlyphBitmap>, "glyph records are dropped with their store");
static_assert(sizeof(GlyphBitmap) % alignof(GlyphBitmap) == 0 && alignof(GlyphBitmap) <= 8);

GlyphBitmap* XFont::NewGlyph(int32_t width, int32_t height, int32_t stride) {
  uint8_t* memory = glyphPixels_.Take(sizeof(GlyphBitmap) + static_cast<size_t>(stride) * static_cast<size_t>(height));
  if (memory == nullptr) return nullptr;
  return new (memory) GlyphBitmap(width, height, memory + sizeof(GlyphBitmap), stride);
}

GlyphBitmap* XFont::FetchGlyph(uint32_t code) {
  if (dc_ == 0) return nullptr;
  static const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  // One call into the room the buffer has (4 KiB or more: any glyph of an
  // ordinary size); only a larger glyph is asked for its size first.
  uint8_t* data = nullptr;
  try {
    data = glyphBuffer_.Reserve(kGlyphFirstTry);
  } catch (const utilx::memory::memory_exception&) {
    return nullptr;
  }
  if (data == nullptr) return nullptr;
  const size_t room = glyphBuffer_.capacity() - glyphBuffer_.used();
  DWORD size = GetGlyphOutlineA(dc_, code, glyphFormat_, &gm, static_cast<DWORD>(room), data, &kIdentity);
  if (size == kGlyphError) {
    size = GetGlyphOutlineA(dc_, code, glyphFormat_, &gm, 0, nullptr, &kIdentity);
    if (size == kGlyphError || size == 0) return nullptr;
    try {
      data = glyphBuffer_.Reserve(size);
    } catch (const utilx::memory::memory_exception&) {
      return nullptr;
    }
    if (data == nullptr || GetGlyphOutlineA(dc_, code, glyphFormat_, &gm, size, data, &kIdentity) != size)
      return nullptr;
  }
  if (size == 0) return nullptr;
  int64_t width = gm.gmBlackBoxX, height = gm.gmBlackBoxY;
  if (width <= 0 || height <= 0) return nullptr;
  int64_t row_bytes = GlyphDataRowBytes(glyphFormat_, width);
  // The data must hold every row the black box claims.
  if (row_bytes * height > size) return nullptr;
  // Rows of whole groups of four bytes, in all below 2 GiB.
  const int64_t stride = (width + 3) / 4 * 4;
  if (stride * height > INT32_MAX) return nullptr;
  GlyphBitmap* glyph =
      NewGlyph(static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int32_t>(stride));
  if (glyph == nullptr) return nullptr;
  uint8_t* coverage = glyph->Row(0);
  GlyphDataToCoverage(data, glyphFormat_, static_cast<int32_t>(width), static_cast<int32_t>(height), coverage,
                      static_cast<int32_t>(stride));
  glyph->inked = std::any_of(coverage, coverage + stride * height, [](uint8_t c) { return c != 0; });
  glyph->blackBoxWidth = static_cast<int32_t>(width);
  glyph->blackBoxHeight = static_cast<int32_t>(height);
  glyph->originX = gm.gmptGlyphOrigin.x;
  glyph->topOffset = metrics_.tmAscent - gm.gmptGlyphOrigin.y;
  glyph->cellIncX = gm.gmCellIncX;
  glyph->cellIncY = gm.gmCellIncY;
  return glyph;
}

void XFont::CacheGlyph(uint32_t code) {
  if (code >= kGlyphTableSize) return;
  EnterCriticalSection(&lock_);
  std::unique_ptr<GlyphPage>& page = glyphPages_[code / kGlyphPageSize];
  if (!page) page = std::make_unique<GlyphPage>();
  GlyphBitmap*& slot = (*page)[code % kGlyphPageSize];
  if (slot == nullptr) {
    GlyphBitmap* glyph = FetchGlyph(code);
    if (glyph == nullptr) {
      // No data: a transparent cell of average width.
      const int32_t width = metrics_.tmAveCharWidth, height = metrics_.tmHeight;
      const int64_t stride = (int64_t{width} + 3) / 4 * 4;
      glyph = width > 0 && height > 0 ? NewGlyph(width, height, static_cast<int32_t>(stride)) : nullptr;
      if (glyph != nullptr) {
        glyph->blackBoxWidth = width;
        glyph->blackBoxHeight = height;
      }
    }
    slot = glyph;
  }
  LeaveCriticalSection(&lock_);
}

int32_t XFont::GetEllipsisWidth(const char* text) {
  if (text == nullptr) return 0;
  int32_t sum = 0;
  for (const char* p = text; *p != 0;) {
    uint32_t code;
    p += ReadGlyphCode(p, &code);
    if (IsLineBreak(code)) break;
    if (GetGlyph(code) == nullptr) CacheGlyph(code);
    int32_t a = Advance(code);
    if (wrapWidth_ > 0 && wrapWidth_ < sum + a) return 3 * metrics_.tmAveCharWidth;
    sum += a + charSpacing_;
  }
  return 0;
}

void XFont::MeasureText(SIZE* size, DWORD flags, const char* text, int32_t count) {
  if (size == nullptr) return;
  bool single = IsSingleLine(flags);
  int32_t reserve = single ? GetEllipsisWidth(text) : 0;
  int64_t w = 0, widest = 0, h = 0;
  int32_t taken = 0;
  const char* p = text != nullptr ? text : "";
  while (*p != 0 && (count == 0 || taken < count)) {
    uint32_t code;
    int length = ReadGlyphCode(p, &code);
    if (IsLineBreak(code)) {
      if (single) break;
      widest = std::max(widest, w);
      w = 0;
      h += lineSpacing_ + metrics_.tmHeight;
      p += length;
      ++taken;
      continue;
    }
    if (GetGlyph(code) == nullptr) CacheGlyph(code);
    int32_t a = Advance(code);
    if (wrapWidth_ > 0 && wrapWidth_ < a + reserve + w) {
      if (reserve != 0) {
        p = kEllipsis;
        reserve = 0;
        continue;
      }
      if (!single) {
        widest = std::max(widest, w);
        w = 0;
        h += lineSpacing_ + metrics_.tmHeight;
      }
    }
    w += a + charSpacing_;
    p += length;
    ++taken;
  }
  int64_t height = h + metrics_.tmHeight;
  size->cx = static_cast<LONG>(std::max(widest, w));
  size->cy = static_cast<LONG>(height < 1 ? 0 : height);
}

void XFont::Draw(Bitmap* target, int32_t x0, int32_t y0, DWORD flags, const char* text, const RECT& clip,
                 Blend kernel) {
  if (target == nullptr || text == nullptr) return;
  GlyphPainter painter(target, clip, blend::ActiveCoverageKernels().*kernel, textColor_);
  bool single = IsSingleLine(flags);
  int32_t reserve = single ? GetEllipsisWidth(text) : 0;
  int64_t x = x0, y = y0;
  for (const char* p = text; *p != 0;) {
    uint32_t code;
    int length = ReadGlyphCode(p, &code);
    if (IsLineBreak(code)) {
      if (single) break;
      x = x0;
      y += lineSpacing_ + metrics_.tmHeight;
      p += length;
      continue;
    }
    const GlyphBitmap* glyph = GetGlyph(code);
    if (glyph == nullptr) {  // the lock only for a glyph not cached yet
      CacheGlyph(code);
      glyph = GetGlyph(code);
    }
    int32_t a = Advance(code);
    if (wrapWidth_ > 0 && wrapWidth_ < a + reserve + (x - x0)) {
      if (reserve != 0) {
        // The rest becomes "..." from the pen position.
        p = kEllipsis;
        reserve = 0;
        continue;
      }
      if (!single) {
        x = x0;
        y += lineSpacing_ + metrics_.tmHeight;
      }
    }
    p += length;
    if ((backColor_ >> 24) != 0) {
      RECT cell{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + a),
                static_cast<LONG>(y + metrics_.tmHeight)};
      RECT area;
      painter.Flush();  // the cell's background goes over the glyphs before it
      if (RectIntersect(&area, &cell, &clip))
        target->BlendRect(area.left, area.top, area.right - area.left, area.bottom - area.top, backColor_);
    }
    if (glyph != nullptr) painter.Paint(*glyph, x, y);
    x += a + charSpacing_;
  }
}

void XFont::DrawText(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip) {
  Draw(target, x, y, flags, text, clip, &blend::CoverageKernelSet::tintBlend);
}

void XFont::DrawTextAdd(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip) {
  Draw(target, x, y, flags, text, clip, &blend::CoverageKernelSet::addTint);
}

void XFont::DrawTextSub(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip) {
  Draw(target, x, y, flags, text, clip, &blend::CoverageKernelSet::subTint);
}

void XFont::DrawTextGrey(Bitmap* target, int32_t x, int32_t y, DWORD flags, const char* text, const RECT& clip) {
  Draw(target, x, y, flags, text, clip, &blend::CoverageKernelSet::greyTint);
}

BOOL XFont::GetCharX(const char* text, int32_t index, BOOL at_end, int32_t* out) const {
  if (index < 0 || out == nullptr || text == nullptr) return 0;
  int32_t x = 0, i = 0;
  for (const char* p = text; *p != 0; ++i) {
    uint32_t code;
    p += ReadGlyphCode(p, &code);
    if (IsLineBreak(code)) return 0;
    int32_t advance = Advance(code) + charSpacing_;
    if (i == index) {
      *out = at_end ? x + advance : x;
      return 1;
    }
    x += advance;
  }
  if (index == i) *out = x;
  return 1;
}

BOOL XFont::CharFromX(const char* text, int32_t px, int32_t* index, int32_t* after_middle) const {
  if (index == nullptr || after_middle == nullptr) return 0;
  if (px < 0) {
    *index = -1;
    *after_middle = 1;
    return 1;
  }
  int32_t x = 0, i = 0;
  for (const char* p = text != nullptr ? text : ""; *p != 0; ++i) {
    uint32_t code;
    p += ReadGlyphCode(p, &code);
    if (IsLineBreak(code)) return 0;
    int32_t advance = Advance(code) + charSpacing_;
    if (px < x + advance) {
      *index = i;
      *after_middle = px - x > advance / 2 ? 1 : 0;
      return 1;
    }
    x += advance;
  }
  *index = i;
  *after_middle = 1;
  return 1;
}

}  // namespace engine
