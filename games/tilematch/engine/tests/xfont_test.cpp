// This generation's glyph font with the CJK font file pinned as "宋体".
#include "tilematch/engine/font/xfont.h"
#include "platform/gdi/fonts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

namespace tilematch::engine {
namespace {

// The tests draw text in black on a white bitmap and find where the ink landed, then compare those
// positions with the font's own metrics. Expected values are built from tmHeight, tmAveCharWidth
// and tmMaxCharWidth instead of fixed pixel numbers. The fixture pins one font file before
// creating the font and reads the metrics once. Further tests check creation flags, the glyph
// cache, the conversion of grey levels and the free functions that take a font handle.
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int32_t kW = 200, kH = 80;

// The bounding box of the pixels that are no longer white, or empty.
RECT InkBox(const Bitmap& b) {
  // The box starts inside out, so the first inked pixel sets all four sides. Right and bottom are
  // exclusive: a single pixel at (12, 7) gives {12, 7, 13, 8}.
  RECT box{kW, kH, 0, 0};
  for (int32_t y = 0; y < b.GetHeight(); ++y)
    for (int32_t x = 0; x < b.GetWidth(); ++x)
      if (b.Row(y)[x] != 0xFFFFFFFFu) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  // Any ink makes right at least 1, so 0 means that nothing was drawn.
  if (box.right == 0) box = RECT{0, 0, 0, 0};
  return box;
}

class TilematchFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat info;
    if (stat(kMicroHei, &info) != 0) GTEST_SKIP() << "no CJK font file";
    platform::gdi::PinFontFile(kMicroHei, 1);
    LOGFONTA lf = ::engine::DefaultGlyphLogFont();
    lf.lfHeight = 24;
    ASSERT_EQ(font_.Create(0, &lf, kFontBold | kFontGreyGlyphs), 1);
    m_ = font_.GetTextMetrics();
    // If both widths were equal, the tests of wide and narrow advances could not tell them apart.
    ASSERT_GT(m_.tmMaxCharWidth, m_.tmAveCharWidth);
  }
  // The pinned file is shared by the whole process and not held by the font, so it is undone after
  // each test, skipped ones included.
  void TearDown() override { platform::gdi::PinFontFile(""); }

  // Each call starts from a fresh white canvas, so two results differ only by text, clip and pen
  // position.
  Bitmap Drawn(const char* text, RECT clip = RECT{0, 0, kW, kH}, int32_t x = 10, int32_t y = 5) {
    Bitmap canvas(kW, kH, 0xFFFFFFFF);
    font_.DrawText(&canvas, x, y, text, clip);
    return canvas;
  }

  XFont font_;
  TEXTMETRICA m_{};
};

TEST_F(TilematchFontTest, CreationFlagsOfThisGeneration) {
  EXPECT_EQ(font_.GetLogFont()->lfWeight, 700);
  EXPECT_EQ(font_.GetGlyphFormat(), ::engine::kGlyphFormatGrey);
  EXPECT_EQ(font_.GetColor(), 0xFF000000u);
  struct Case {
    DWORD flags;
    LONG weight;
    BYTE italic, underline, strike;
  } cases[] = {{0, 400, 0, 0, 1},
               {kFontLight, 300, 0, 0, 1},
               {kFontHeavy | kFontBold, 900, 0, 0, 1},
               {kFontItalic, 400, 1, 0, 1},
               {kFontUnderline, 400, 0, 1, 1},
               {0x20, 400, 0, 0, 1}};
  // The font description asks for italic, underline and strikeout in every case. A nonzero flag
  // word replaces weight, italic and underline, so even 0x20 gives weight 400 with both styles
  // off, while strikeout stays as given. Heavy wins over bold: 900, not 700.
  for (const Case& c : cases) {
    LOGFONTA lf = ::engine::DefaultGlyphLogFont();
    lf.lfStrikeOut = 1;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    XFont font;
    ASSERT_EQ(font.Create(0, &lf, c.flags), 1);
    // Flag word 0 keeps the font as given.
    BYTE italic = c.flags == 0 ? 1 : c.italic, underline = c.flags == 0 ? 1 : c.underline;
    EXPECT_EQ(font.GetLogFont()->lfWeight, c.weight) << c.flags;
    EXPECT_EQ(font.GetLogFont()->lfItalic, italic) << c.flags;
    EXPECT_EQ(font.GetLogFont()->lfUnderline, underline) << c.flags;
    EXPECT_EQ(font.GetLogFont()->lfStrikeOut, c.strike) << c.flags;
  }
}

TEST_F(TilematchFontTest, SpaceIsAnEmptyCellAndHighCodesAreNeverCached) {
  EXPECT_EQ(InkBox(Drawn("   ")).right, 0);
  const GlyphBitmap* space = font_.GetGlyph(' ');
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->blackBoxWidth, m_.tmAveCharWidth);
  EXPECT_EQ(space->blackBoxHeight, m_.tmHeight);
  // The OR is 0 only if all four values are 0.
  EXPECT_EQ(space->originX | space->topOffset | space->cellIncX | space->cellIncY, 0);
  // Asking for these codes to be cached has no effect: GetGlyph still answers null for them.
  font_.CacheGlyph(65535);
  font_.CacheGlyph(70000);
  EXPECT_EQ(font_.GetGlyph(65535), nullptr);
  EXPECT_EQ(font_.GetGlyph(70000), nullptr);
}

TEST_F(TilematchFontTest, LineBreaksAndFixedAdvances) {
  RECT a = InkBox(Drawn("A"));
  RECT c_alone = InkBox(Drawn("C"));
  RECT c = InkBox(Drawn("AB\r\nC"));
  // Each of CR and LF is a line; C starts again at the pen's x.
  Bitmap two_lines = Drawn("AB\r\nC", RECT{0, a.bottom + 1, kW, kH});
  RECT c_only = InkBox(two_lines);
  EXPECT_EQ(c_only.top, c_alone.top + 2 * m_.tmHeight);
  EXPECT_EQ(c_only.left, c_alone.left);
  EXPECT_EQ(c.left, a.left);
  // Control codes other than CR and LF neither draw nor advance.
  RECT b_after = InkBox(Drawn("\x01\x02X"));
  RECT b_plain = InkBox(Drawn("X"));
  EXPECT_EQ(b_after.left, b_plain.left);
  // A double-byte character advances the maximum width, a single-byte one
  // the average width: the X after them moves by exactly that.
  RECT after_wide = InkBox(Drawn("\xb0\xa1X", RECT{10 + m_.tmMaxCharWidth, 0, kW, kH}));
  EXPECT_EQ(after_wide.left, b_plain.left + m_.tmMaxCharWidth);
  RECT after_narrow = InkBox(Drawn("iX", RECT{10 + m_.tmAveCharWidth, 0, kW, kH}));
  EXPECT_EQ(after_narrow.left, b_plain.left + m_.tmAveCharWidth);

  SIZE size{};
  font_.SetCharSpacing(1);
  font_.SetLineSpacing(3);
  font_.MeasureText(&size, "\xb0\xa1X\x01\r\nAB");
  // The first line is the widest: one wide and one narrow advance, each with a spacing of 1. The
  // control code \x01 adds neither width nor spacing.
  EXPECT_EQ(size.cx, m_.tmMaxCharWidth + m_.tmAveCharWidth + 2);
  // CR and LF give three lines, the middle one empty. The line spacing of 3 is added per break, so
  // twice and not three times.
  EXPECT_EQ(size.cy, m_.tmHeight + 2 * (m_.tmHeight + 3));
  EXPECT_EQ(MeasureXFontText(&font_, "\xb0\xa1X\x01\r\nAB"),
            static_cast<uint64_t>(size.cx) | static_cast<uint64_t>(size.cy) << 32);
  EXPECT_EQ(MeasureXFontText(nullptr, "A"), 0u);
  EXPECT_EQ(GetXFontHeight(&font_), m_.tmHeight);
}

TEST_F(TilematchFontTest, ClippedGlyphDrawsOnlyItsMatchingPart) {
  Bitmap whole = Drawn("W");
  RECT box = InkBox(whole);
  // Makes sure that the cut at mid falls inside the glyph, with ink on both sides.
  ASSERT_GT(box.right - box.left, 4);
  const LONG mid = (box.left + box.right) / 2;
  Bitmap cut = Drawn("W", RECT{mid, 0, kW, kH});
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      ASSERT_EQ(cut.Row(y)[x], x < mid ? 0xFFFFFFFFu : whole.Row(y)[x]) << x << "," << y;
}

TEST_F(TilematchFontTest, GreyLevelsBecomeAlpha) {
  struct Case {
    uint8_t level;
    uint32_t alpha;
  } cases[] = {{64, 255}, {32, 128}, {1, 4}, {0, 0}};
  for (const Case& c : cases) {
    uint8_t row[4] = {c.level, 0, 0, 0};
    uint32_t out = 1;
    ::engine::GlyphDataToAlpha(row, ::engine::kGlyphFormatGrey, 1, 1, &out, 1);
    EXPECT_EQ(out >> 24, c.alpha) << int{c.level};
  }
}

TEST_F(TilematchFontTest, HandleWrappers) {
  XFont* font = CreateXFontIndirect(nullptr, kFontGreyGlyphs, 0);
  ASSERT_NE(font, nullptr);
  // Without a font description the default one is used, with height 12.
  EXPECT_EQ(GetXFontLogFont(font)->lfHeight, 12);
  EXPECT_EQ(GetXFontLogFont(nullptr), nullptr);
  ReleaseXFont(font);
  // Releasing a null handle is allowed and does nothing.
  ReleaseXFont(nullptr);
}

}  // namespace
}  // namespace tilematch::engine
