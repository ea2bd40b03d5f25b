// Glyph fonts with the CJK font file pinned: metrics-driven layout, the
// ellipsis, caret helpers, and glyphs equal to the layer's outline data.
#include "engine/base/utility.h"
#include "engine/font/xfont.h"
#include "platform/gdi/fonts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace engine {
namespace {

constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Copies row by row and only the visible width, so bitmaps compare by their pixels alone.
std::vector<uint32_t> Pixels(const Bitmap& b) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < b.GetHeight(); ++y) out.insert(out.end(), b.Row(y), b.Row(y) + b.GetWidth());
  return out;
}

// Joins lead and trail byte into one code: the GBK bytes D3 CE give 0xD3CE. The casts matter where
// char is signed, since a byte above 0x7F would otherwise come in negative.
uint32_t GbkCode(const char* text) { return static_cast<uint8_t>(text[0]) * 256u + static_cast<uint8_t>(text[1]); }

class XFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat info;
    // The expected layout depends on this font, so a machine without it skips the tests rather
    // than failing them.
    if (stat(kMicroHei, &info) != 0) GTEST_SKIP() << "no WenQuanYi Micro Hei";
    platform::gdi::PinFontFile(kMicroHei, 1);
    ASSERT_TRUE(font_.Create(0, nullptr, 0));
    // The two advances used throughout: single-byte characters move the pen by the average width,
    // double-byte ones by the maximum width.
    ave_ = font_.GetTextMetrics().tmAveCharWidth;
    max_ = font_.GetTextMetrics().tmMaxCharWidth;
    height_ = font_.GetTextHeight();
    ASSERT_GT(ave_, 0);
    // If the two widths were equal, the tests could not tell which of them a character had used.
    ASSERT_GT(max_, ave_);
  }
  void TearDown() override { platform::gdi::PinFontFile(""); }

  // The text drawn black on white into a fresh canvas.
  std::vector<uint32_t> Drawn(XFont& font, DWORD flags, const char* text, const RECT* clip = nullptr) {
    // A new white canvas each time and the same pen position, so two results are equal only if the
    // glyphs and their places are.
    Bitmap canvas(kCanvasW, kCanvasH, 0xFFFFFFFF);
    RECT all{0, 0, kCanvasW, kCanvasH};
    font.DrawText(&canvas, 2, 1, flags, text, clip ? *clip : all);
    return Pixels(canvas);
  }

  static constexpr int32_t kCanvasW = 200, kCanvasH = 60;
  XFont font_;
  int32_t ave_ = 0, max_ = 0, height_ = 0;
};

TEST_F(XFontTest, DefaultFontAndCreationFlags) {
  EXPECT_STREQ(font_.GetLogFont()->lfFaceName, "宋体");
  EXPECT_EQ(font_.GetLogFont()->lfHeight, 12);
  EXPECT_EQ(font_.GetLogFont()->lfWeight, 400);
  EXPECT_EQ(font_.GetLogFont()->lfCharSet, 1);
  EXPECT_EQ(font_.GetGlyphFormat(), kGlyphFormatMono);
  struct Case {
    DWORD flags;
    LONG weight;
    BYTE italic, underline, strike;
    uint32_t format;
  } cases[] = {
      {kFontLight, 300, 0, 0, 0, kGlyphFormatMono},
      {kFontLight | kFontBold, 700, 0, 0, 0, kGlyphFormatMono},
      {kFontHeavy | kFontBold | kFontLight, 900, 0, 0, 0, kGlyphFormatMono},
      {kFontItalic | kFontStrikeOut, 555, 1, 0, 1, kGlyphFormatMono},
      {kFontUnderline | kFontGreyGlyphs, 555, 0, 1, 0, kGlyphFormatGrey},
  };
  for (const auto& c : cases) {
    // Starts with an odd weight and all three styles on, to show what the flags override. The
    // styles come from the flags alone, so an unset flag clears them, while the weight of 555
    // survives unless a weight flag is given. Among those, heavy wins over bold and bold over
    // light.
    LOGFONTA logical{};
    logical.lfHeight = 16;
    logical.lfWeight = 555;
    logical.lfItalic = logical.lfUnderline = logical.lfStrikeOut = 1;
    std::strcpy(logical.lfFaceName, "宋体");
    XFont font;
    ASSERT_TRUE(font.Create(0, &logical, c.flags)) << c.flags;
    EXPECT_EQ(font.GetLogFont()->lfWeight, c.weight) << c.flags;
    EXPECT_EQ(font.GetLogFont()->lfItalic, c.italic) << c.flags;
    EXPECT_EQ(font.GetLogFont()->lfUnderline, c.underline) << c.flags;
    EXPECT_EQ(font.GetLogFont()->lfStrikeOut, c.strike) << c.flags;
    EXPECT_EQ(font.GetGlyphFormat(), c.format) << c.flags;
  }
  // Never created, so it has neither metrics nor glyphs. Measuring and drawing must cope with
  // that: the height becomes 0 and the canvas stays as it was.
  XFont unset;
  SIZE size{7, 7};
  unset.MeasureText(&size, 0, "");
  EXPECT_EQ(size.cy, 0) << "a font without metrics measures nothing";
  Bitmap canvas(8, 8, 0xFF000000);
  unset.DrawText(&canvas, 0, 0, 0, "A游", RECT{0, 0, 8, 8});
  EXPECT_EQ(Pixels(canvas), Pixels(Bitmap(8, 8, 0xFF000000))) << "no glyphs, nothing drawn";
}

TEST_F(XFontTest, WrapWidthRules) {
  // The setter returns the width it replaces. A positive width below the widest character is
  // raised to that width, so one character fits on a line, and a negative one becomes 0.
  EXPECT_EQ(font_.SetWrapWidth(1), 0);
  EXPECT_EQ(font_.GetWrapWidth(), max_);
  EXPECT_EQ(font_.SetWrapWidth(-5), max_);
  EXPECT_EQ(font_.GetWrapWidth(), 0);
  font_.SetWrapWidth(max_ + 3);
  EXPECT_EQ(font_.GetWrapWidth(), max_ + 3);
  // These return the former value too, here the defaults: opaque black for the text and a fully
  // transparent background.
  EXPECT_EQ(font_.SetColor(0xFF112233), 0xFF000000u);
  EXPECT_EQ(font_.SetBackColor(0x80FFFFFF), 0u);
}

TEST_F(XFontTest, Measuring) {
  SIZE size{};
  // The empty line between CR and LF counts, which makes three lines, and the width is that of the
  // longest.
  font_.MeasureText(&size, 0, "AB\r\nC");
  EXPECT_EQ(size.cy, 3 * height_) << "CR and LF each start a line";
  EXPECT_EQ(size.cx, 2 * ave_);
  // The last argument limits the text to two bytes, so the measuring ends before the line break.
  font_.MeasureText(&size, 0, "AB\r\nC", 2);
  EXPECT_EQ(size.cx, 2 * ave_);
  EXPECT_EQ(size.cy, height_);
  font_.MeasureText(&size, 0, "A游");
  EXPECT_EQ(size.cx, ave_ + max_) << "double-byte characters advance by the widest width";
  // A single byte, but its code 0xD3 is 211 and so above 128, which gives it the wide advance.
  font_.MeasureText(&size, 0, "A\xD3");
  EXPECT_EQ(size.cx, ave_ + max_) << "a lead byte before the terminator is one byte (code 0xD3)";
  // Empty text is still one line high.
  font_.MeasureText(&size, 0, "");
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, height_);

  font_.SetWrapWidth(10 * ave_);
  // Twelve letters at ten to a line: ten, then two.
  font_.MeasureText(&size, 0, "abcdefghijkl");
  EXPECT_EQ(size.cx, 10 * ave_);
  EXPECT_EQ(size.cy, 2 * height_);
  // Twenty letters do not fit in ten widths. The dots take three of them, which leaves seven for
  // letters.
  font_.MeasureText(&size, kTextSingleLine, "abcdefghijklmnopqrst\r\nsecond line");
  EXPECT_EQ(size.cx, 10 * ave_) << "seven characters and three dots";
  EXPECT_EQ(size.cy, height_);
  EXPECT_EQ(font_.GetEllipsisWidth("abcdefghijklmnopqrst"), 3 * ave_);
  // The first line has five letters and fits, so no dots are needed however long the second line
  // is.
  EXPECT_EQ(font_.GetEllipsisWidth("abcde\r\nfghijklmnopqrst"), 0) << "only the first line counts";
}

TEST_F(XFontTest, SingleLineEllipsis) {
  font_.SetWrapWidth(10 * ave_);
  // Has the same face but no wrap width, so it draws the text exactly as written. Each expectation
  // cuts or breaks the text by hand and compares whole canvases.
  XFont plain;
  ASSERT_TRUE(plain.Create(0, nullptr, 0));
  EXPECT_EQ(Drawn(font_, kTextSingleLine, "abcdefghijklmnopqrst"), Drawn(plain, 0, "abcdefg..."))
      << "what fits in 7 widths, then the dots";
  EXPECT_EQ(Drawn(font_, kTextSingleLine, "abcde"), Drawn(plain, 0, "abcde")) << "a fitting text is drawn whole";
  EXPECT_EQ(Drawn(font_, kTextSingleLine, "abc\r\ndef"), Drawn(plain, 0, "abc")) << "no second line";
  // Guards the other comparisons: they would also pass if neither font drew anything.
  EXPECT_NE(Drawn(font_, kTextSingleLine, "abcde"), Drawn(plain, 0, "abcd")) << "the comparison sees glyphs";
}

TEST_F(XFontTest, WrappingStartsTheNextLine) {
  font_.SetWrapWidth(10 * ave_);
  XFont plain;
  ASSERT_TRUE(plain.Create(0, nullptr, 0));
  EXPECT_EQ(Drawn(font_, 0, "abcdefghijkl"), Drawn(plain, 0, "abcdefghij\nkl"));
  // Nine letters leave one average width free, and the double-byte character is wider than that.
  EXPECT_EQ(Drawn(font_, 0, "abcdefghi游"), Drawn(plain, 0, "abcdefghi\n游"))
      << "a double-byte character crossing the wrap moves down whole";
}

TEST_F(XFontTest, CaretHelpers) {
  // A value no position can have, so an output that was not written is recognised.
  int32_t x = -99;
  // The index may equal the length, which gives the position behind the last character.
  EXPECT_EQ(font_.GetCharX("abc", 3, 0, &x), 1);
  EXPECT_EQ(x, 3 * ave_);
  x = -99;
  // One further still succeeds but writes nothing, so a caller cannot rely on the return value to
  // know that x was set.
  EXPECT_EQ(font_.GetCharX("abc", 4, 0, &x), 1);
  EXPECT_EQ(x, -99) << "beyond the end leaves the output";
  // The third argument asks for the far edge of the character, so its own width is added: one
  // narrow and one wide advance.
  EXPECT_EQ(font_.GetCharX("a游c", 1, 1, &x), 1);
  EXPECT_EQ(x, ave_ + max_);
  EXPECT_EQ(font_.GetCharX("a\rc", 2, 0, &x), 0) << "a line break";
  EXPECT_EQ(font_.GetCharX("abc", -1, 0, &x), 0);
  EXPECT_EQ(font_.GetCharX("abc", 1, 0, nullptr), 0);

  // The index names the character hit, and the second number is 1 when the point lies past its
  // middle. A point left of the text gives -1 and 1, and one far to the right gives the length and
  // 1.
  struct Case {
    int32_t px;
    int32_t index, after;
  } cases[] = {
      {-1, -1, 1}, {0, 0, 0}, {ave_ / 2, 0, 0}, {ave_ / 2 + 1, 0, 1}, {ave_, 1, 0}, {3 * ave_, 3, 1}, {999, 3, 1},
  };
  for (const auto& c : cases) {
    int32_t index = -7, after = -7;
    EXPECT_EQ(font_.CharFromX("abc", c.px, &index, &after), 1) << c.px;
    EXPECT_EQ(index, c.index) << c.px;
    EXPECT_EQ(after, c.after) << c.px;
  }
  // Left unset because the call fails at the line break and neither is read.
  int32_t index, after;
  EXPECT_EQ(font_.CharFromX("a\nb", 2 * ave_, &index, &after), 0);
}

// The layer gives no data for a space in grey form (its one-bit form is a
// blank 1 x 1 box), so the grey font caches the placeholder.
TEST_F(XFontTest, SpaceIsATransparentPlaceholderWithItsCell) {
  XFont grey;
  ASSERT_TRUE(grey.Create(0, nullptr, kFontGreyGlyphs));
  for (XFont* font : {&grey, &font_}) {
    font->CacheGlyph(' ');
    const GlyphBitmap* space = font->GetGlyph(' ');
    ASSERT_NE(space, nullptr);
    // Runs over the whole stride, so padding bytes behind the visible width have to be zero as
    // well.
    for (int32_t y = 0; y < space->GetHeight(); ++y)
      for (int32_t i = 0; i < space->GetStride(); ++i) ASSERT_EQ(space->Row(y)[i], 0u);
    Bitmap canvas(20, 20, 0xFF000000);
    // An opaque red background makes the cell visible although the glyph itself has no ink.
    font->SetBackColor(0xFFFF0000);
    font->DrawText(&canvas, 3, 2, 0, " ", RECT{0, 0, 20, 20});
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 20; ++x) {
        // The cell begins at the pen, 3,2, and is one average width wide and one text height high,
        // with the right and bottom edges excluded.
        bool in_cell = x >= 3 && x < 3 + ave_ && y >= 2 && y < 2 + height_;
        ASSERT_EQ(canvas.Row(y)[x], in_cell ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
      }
  }
  const GlyphBitmap* placeholder = grey.GetGlyph(' ');
  EXPECT_EQ(placeholder->GetWidth(), ave_);
  EXPECT_EQ(placeholder->GetHeight(), height_);
  EXPECT_EQ(placeholder->blackBoxWidth, ave_);
  EXPECT_EQ(placeholder->blackBoxHeight, height_);
  EXPECT_EQ(placeholder->originX, 0);
  EXPECT_EQ(placeholder->topOffset, 0);
  // The placeholder carries no increment, yet the cell drawn above is a full average width, so the
  // drawing takes its advance from the font metrics and not from this field.
  EXPECT_EQ(placeholder->cellIncX, 0);
}

// The cached glyph of "游" holds the layer's outline data mapped to alpha.
TEST_F(XFontTest, GlyphsFollowTheOutlineData) {
  const uint32_t code = GbkCode("游");
  for (DWORD flags : {DWORD{0}, kFontGreyGlyphs}) {
    SCOPED_TRACE(flags ? "grey" : "one bit");
    XFont font;
    ASSERT_TRUE(font.Create(0, nullptr, flags));
    font.CacheGlyph(code);
    const GlyphBitmap* glyph = font.GetGlyph(code);
    ASSERT_NE(glyph, nullptr);

    HDC dc = CreateCompatibleDC(0);
    HFONT handle = CreateFontIndirectA(font.GetLogFont());
    HGDIOBJ old = SelectObject(dc, handle);
    // Each pair is a fraction followed by a whole number, so {0, 1} is 1.0 and the outline is
    // neither scaled nor turned.
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    UINT format = flags ? GGO_GRAY8_BITMAP : GGO_BITMAP;
    GLYPHMETRICS gm{};
    // The first call, without a buffer, only asks for the size; the second one fills the data.
    DWORD size = GetGlyphOutlineA(dc, code, format, &gm, 0, nullptr, &identity);
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> data(size);
    ASSERT_EQ(GetGlyphOutlineA(dc, code, format, &gm, size, data.data(), &identity), size);
    // The font has to be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(handle);
    DeleteDC(dc);

    ASSERT_EQ(glyph->GetWidth(), static_cast<int32_t>(gm.gmBlackBoxX));
    ASSERT_EQ(glyph->GetHeight(), static_cast<int32_t>(gm.gmBlackBoxY));
    EXPECT_EQ(glyph->originX, gm.gmptGlyphOrigin.x);
    // The origin is measured upwards from the baseline and the offset downwards from the top of
    // the cell. With an ascent of 11 and an origin of 9, the glyph would start 2 rows down.
    EXPECT_EQ(glyph->topOffset, font.GetTextMetrics().tmAscent - gm.gmptGlyphOrigin.y);
    EXPECT_EQ(glyph->cellIncX, gm.gmCellIncX);
    // Rows are padded to four bytes. A glyph 11 pixels wide takes 12 bytes a row in grey and 4 in
    // one-bit form.
    size_t pitch = flags ? (gm.gmBlackBoxX + 3) / 4 * 4 : (gm.gmBlackBoxX + 31) / 32 * 4;
    // One bit set -> 255; grey level L -> 4 L, level 64 -> 255 (so 32 -> 128).
    const uint32_t grey_alpha[] = {0, 4, 128, 252, 255};
    const uint8_t grey_levels[] = {0, 1, 32, 63, 64};
    int inked = 0;
    for (uint32_t y = 0; y < gm.gmBlackBoxY; ++y)
      for (uint32_t x = 0; x < gm.gmBlackBoxX; ++x) {
        uint32_t expected;
        if (!flags) {
          // The leftmost pixel is the highest bit of its byte, so x = 0 shifts by 7.
          expected = (data[y * pitch + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
        } else {
          uint8_t level = data[y * pitch + x];
          // Level 64 is set apart because 4 * 64 = 256 would not fit in a byte.
          expected = level == 64 ? 255 : 4u * level;
          // Checks the formula itself against the five values written out by hand above.
          for (size_t i = 0; i < 5; ++i)
            if (level == grey_levels[i]) {
              EXPECT_EQ(expected, grey_alpha[i]);
            }
        }
        ASSERT_EQ(glyph->Row(y)[x], expected) << x << "," << y;
        inked += expected != 0;
      }
    // A blank glyph would satisfy the comparisons too, so a minimum of ink is required.
    EXPECT_GT(inked, 10);
  }
}

// Glyphs cached later, over several of the store's blocks, leave the
// records and coverage of those cached before as they were.
TEST_F(XFontTest, GlyphsCachedLaterLeaveEarlierOnesAsTheyWere) {
  // Keeps the address next to copies of the contents, so both a record that moved and one that was
  // overwritten can be told.
  struct Copy {
    const GlyphBitmap* glyph;
    int32_t width, height, stride, originX, topOffset;
    std::vector<uint8_t> coverage;
  };
  auto copy = [](const GlyphBitmap* g) {
    Copy c{g, g->GetWidth(), g->GetHeight(), g->GetStride(), g->originX, g->topOffset, {}};
    for (int32_t y = 0; y < g->GetHeight(); ++y) c.coverage.insert(c.coverage.end(), g->Row(y), g->Row(y) + g->GetStride());
    return c;
  };
  for (DWORD flags : {DWORD{0}, kFontGreyGlyphs}) {
    SCOPED_TRACE(flags ? "grey" : "one bit");
    XFont font;
    ASSERT_TRUE(font.Create(0, nullptr, flags));
    std::vector<Copy> cached;
    size_t bytes = 0;
    // Codes of the first GB2312 rows, spaces and letters among them.
    std::vector<uint32_t> codes{' ', 'a', 'W'};
    // Ten lead bytes with 94 trail bytes each give 940 codes, 943 with the three single-byte ones.
    for (uint32_t lead = 0xB0; lead < 0xBA; ++lead)
      for (uint32_t trail = 0xA1; trail <= 0xFE; ++trail) codes.push_back(lead * 256 + trail);
    for (uint32_t code : codes) {
      font.CacheGlyph(code);
      const GlyphBitmap* glyph = font.GetGlyph(code);
      ASSERT_NE(glyph, nullptr) << code;
      cached.push_back(copy(glyph));
      bytes += cached.back().coverage.size();
    }
    // Without this the test could pass while all glyphs sat in one block and no second one was
    // ever started.
    ASSERT_GT(bytes, GlyphPixelStore::kBlockBytes) << "the glyphs fill more than one block";
    // A second pass, because the first glyphs are only at risk once all later ones have been
    // cached.
    for (size_t i = 0; i < codes.size(); ++i) {
      const Copy& before = cached[i];
      // The address has to be the same, since callers may still hold the pointer from an earlier
      // GetGlyph.
      ASSERT_EQ(font.GetGlyph(codes[i]), before.glyph) << codes[i];
      Copy now = copy(before.glyph);
      EXPECT_EQ(std::tie(now.width, now.height, now.stride, now.originX, now.topOffset),
                std::tie(before.width, before.height, before.stride, before.originX, before.topOffset))
          << codes[i];
      EXPECT_EQ(now.coverage, before.coverage) << codes[i];
    }
  }
}

// The four drawing modes blend each glyph's coverage as the tint blits
// blend the glyph as alpha-only pixels (coverage << 24): over a target of
// varied pixels and alphas, in colours with and without alpha, in one-bit
// and grey glyphs (heavy ones overlapping the next cell, whose background
// goes over them), under clips that cut the glyphs, and across every edge
// of the target with a clip reaching past it (where, as in every blit, a
// cut at the left or top edge moves the destination, not the source).
TEST_F(XFontTest, DrawModesMatchTheTintBlitsAtEveryEdge) {
  using Draw = void (XFont::*)(Bitmap*, int32_t, int32_t, DWORD, const char*, const RECT&);
  using Blit = bool (Bitmap::*)(int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t, int32_t, uint32_t);
  // Pairs each way of drawing text with the bitmap blit it has to match pixel for pixel.
  struct Mode {
    const char* what;
    Draw draw;
    Blit blit;
  } modes[] = {
      {"tint", &XFont::DrawText, &Bitmap::TintBlit},
      {"add", &XFont::DrawTextAdd, &Bitmap::AddTintBlit},
      {"sub", &XFont::DrawTextSub, &Bitmap::SubTintBlit},
      {"grey", &XFont::DrawTextGrey, &Bitmap::GreyTintBlit},
  };
  constexpr int32_t kW = 50, kH = 30;
  struct Case {
    const char* what;
    int32_t x, y;
    RECT clip;
    uint32_t back;  // the cells' background
    bool inks;
  } cases[] = {
      {"inside", 3, 4, {0, 0, kW, kH}, 0, true},
      {"a clip cutting the glyphs", 3, 4, {9, 7, 31, 12}, 0, true},
      {"across the left and top edges", -5, -4, {-100, -100, 100, 100}, 0, true},
      {"across the right and bottom edges", 30, 22, {-100, -100, 100, 100}, 0, true},
      {"a clip past the left edge only", -3, 4, {-2, 0, kW, kH}, 0, true},
      {"outside", 60, 4, {-100, -100, 100, 100}, 0, false},
      {"cells with a background, each before its glyph", 2, 3, {0, 0, kW, kH}, 0x80FF0000, true},
  };
  const char* const text = "游戏Wg\xb4\xf3";  // the last one "大"
  XFont grey, heavy;
  ASSERT_TRUE(grey.Create(0, nullptr, kFontGreyGlyphs));
  // Its "W" reaches into the cells on both sides.
  ASSERT_TRUE(heavy.Create(0, nullptr, kFontHeavy | kFontGreyGlyphs));
  for (XFont* font : {&font_, &grey, &heavy})
    for (uint32_t color : {0xC0208040u, 0xFF20C060u, 0x05FFFFFFu, 0x00FFFFFFu})
      for (const Case& c : cases)
        for (const Mode& mode : modes) {
          SCOPED_TRACE(std::string(font == &font_ ? "one bit " : font == &grey ? "grey " : "heavy grey ") +
                       mode.what + ", " + c.what + ", colour " + std::to_string(color));
          // Both bitmaps start with the same varied pixels, so a wrong blend or a shift by one
          // pixel shows as a difference.
          Bitmap drawn(kW, kH, 0), expected(kW, kH, 0);
          for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x)
              drawn.Row(y)[x] = expected.Row(y)[x] =
                  (uint32_t(x * 41 + y * 7) % 256) << 24 | (x * 5) << 16 | (y * 9) << 8 | ((x ^ y) * 13 % 256);
          const std::vector<uint32_t> before = Pixels(drawn);
          font->SetColor(color);
          font->SetBackColor(c.back);
          (font->*mode.draw)(&drawn, c.x, c.y, 0, text, c.clip);
          // The fonts are used again in later rounds, so the background must not stay behind.
          font->SetBackColor(0);
          int32_t pen = c.x;
          for (const char* p = text; *p != 0;) {
            uint32_t code;
            // Returns how many bytes the code took, which moves the pointer on to the next
            // character.
            p += ReadGlyphCode(p, &code);
            // Dereferenced without a check because the drawing just above has already cached each
            // glyph of this text.
            const GlyphBitmap& g = *font->GetGlyph(code);
            // The coverage goes into the alpha byte and the colour stays 0, which leaves the tint
            // as the only source of colour.
            Bitmap alpha(g.GetWidth(), g.GetHeight(), 0);
            for (int32_t y = 0; y < g.GetHeight(); ++y)
              for (int32_t x = 0; x < g.GetWidth(); ++x) alpha.Row(y)[x] = uint32_t{g.Row(y)[x]} << 24;
            const int32_t advance = code <= 128 ? ave_ : max_;
            // The cell is the area the background fills and depends only on the pen and the
            // metrics. The box is where the glyph's own pixels lie, and it may reach out of the
            // cell.
            RECT cell{pen, c.y, pen + advance, c.y + font->GetTextHeight()},
                box{pen + g.originX, c.y + g.topOffset, pen + g.originX + g.GetWidth(),
                    c.y + g.topOffset + g.GetHeight()};
            RECT area;
            // Filled before this glyph but after the previous one, so a background covers whatever
            // the previous glyph let hang over into this cell.
            if (c.back != 0 && RectIntersect(&area, &cell, &c.clip))
              expected.BlendRect(area.left, area.top, area.right - area.left, area.bottom - area.top, c.back);
            // The source start moves along with the clip: with a clip from x 9 and a box from x 4,
            // the glyph is read from its column 5.
            if (RectIntersect(&area, &box, &c.clip))
              (expected.*mode.blit)(area.left, area.top, alpha, area.left - box.left, area.top - box.top,
                                    area.right - area.left, area.bottom - area.top, color);
            pen += advance;
          }
          ASSERT_EQ(Pixels(drawn), Pixels(expected));
          // A colour with alpha 0 must leave the target untouched, and so must text wholly outside
          // it. Only a background changes pixels regardless of the text colour.
          EXPECT_EQ(Pixels(drawn) != before, c.back != 0 || (c.inks && (color >> 24) != 0));
        }
}

}  // namespace
}  // namespace engine
