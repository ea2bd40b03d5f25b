// The glyph cache and text layout with the CJK font file pinned as "宋体".
#include "doudizhu/engine/glyph/glyph_font.h"
#include "doudizhu/engine/glyph/scratch_buffer.h"
#include "engine/font/xfont.h"
#include "platform/gdi/fonts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace doudizhu::engine {
namespace {

// Each test of the fixture is skipped, not failed, when this file is missing, because the metrics
// and glyph shapes it compares come from a real font.
constexpr const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class GlyphFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct stat info;
    if (stat(kMicroHei, &info) != 0) GTEST_SKIP() << "no CJK font file";
    // The pin has to be in place before Create so that the font is made from this file. The tests
    // then take their expected sizes from metrics() instead of fixing pixel numbers.
    platform::gdi::PinFontFile(kMicroHei, 1);
    ASSERT_EQ(font_.Create(0, nullptr, 0), 1);
    m_ = font_.metrics();
    ASSERT_GT(m_.tmAveCharWidth, 0);
    // Narrow and wide cells must differ in width, or the measurements of "A" and "中" could not
    // show which metric was used for them.
    ASSERT_GT(m_.tmMaxCharWidth, m_.tmAveCharWidth);
  }
  // gtest calls TearDown after a skipped or failed SetUp as well, so the pin does not reach later
  // tests of the process.
  void TearDown() override { platform::gdi::PinFontFile(""); }

  GlyphFont font_;
  TEXTMETRICA m_{};
};

TEST_F(GlyphFontTest, DefaultsOfCreation) {
  EXPECT_STREQ(font_.logfont().lfFaceName, "宋体");
  EXPECT_EQ(font_.logfont().lfHeight, 12);
  EXPECT_EQ(font_.logfont().lfWeight, 400);
  EXPECT_EQ(font_.colour(), 0xFF000000u);
  EXPECT_EQ(font_.glyph_format(), 1);
  // Where weight flags are combined the heavier one wins: bold with light gives 700, heavy with
  // bold gives 900. Without a weight flag the weight stays 400.
  struct Case {
    uint32_t flags;
    LONG weight;
    BYTE italic, underline;
    int format;
  } cases[] = {{kGlyphLight, 300, 0, 0, 1},
               {kGlyphBold | kGlyphLight, 700, 0, 0, 1},
               {kGlyphHeavy | kGlyphBold, 900, 0, 0, 1},
               {kGlyphItalic | kGlyphUnderline | kGlyphGrey, 400, 1, 1, 6}};
  for (const Case& c : cases) {
    GlyphFont font;
    ASSERT_EQ(font.Create(0, nullptr, c.flags), 1);
    EXPECT_EQ(font.logfont().lfWeight, c.weight) << c.flags;
    EXPECT_EQ(font.logfont().lfItalic, c.italic) << c.flags;
    EXPECT_EQ(font.logfont().lfUnderline, c.underline) << c.flags;
    EXPECT_EQ(font.glyph_format(), c.format) << c.flags;
  }
}

// The grey form of a space has no data; the layer's one-bit form is a blank
// 1 x 1 box, which is cached as a glyph and draws nothing either.
TEST_F(GlyphFontTest, SpaceIsAnEmptyCellThatDrawsNothing) {
  for (uint32_t flags : {kGlyphGrey}) {
    GlyphFont font;
    ASSERT_EQ(font.Create(0, nullptr, flags), 1);
    ASSERT_EQ(font.GetGlyph(' '), uint32_t{' '});
    const GlyphSurface* space = font.CachedGlyph(' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->box_width, m_.tmAveCharWidth) << flags;
    EXPECT_EQ(space->box_height, m_.tmHeight) << flags;
    // The OR is zero only if all four fields are zero, so one comparison covers them.
    EXPECT_EQ(space->offset_x | space->offset_y | space->advance_x | space->advance_y, 0) << flags;
    auto canvas = Surface::Create(40, 20, 0xFFFFFFFF);
    font.DrawText(canvas.get(), 0, 0, " ");
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(canvas->Pixel(x, y), 0xFFFFFFFFu) << flags;
  }
}

TEST_F(GlyphFontTest, MeasuringAndAdvances) {
  font_.SetCharSpacing(1);
  font_.SetLineSpacing(3);
  SIZE size = font_.MeasureText("AB\r\nC");
  // The widest line counts, and the spacing of 1 is added after each character, the last one
  // included.
  EXPECT_EQ(size.cx, 2 * (m_.tmAveCharWidth + 1));
  // Three lines ("AB", an empty one, "C") have two gaps, so the line spacing of 3 enters twice and
  // not after the last line.
  EXPECT_EQ(size.cy, m_.tmHeight * 3 + 2 * 3) << "CR and LF each start a line";
  EXPECT_EQ(font_.MeasureText("中").cx, m_.tmMaxCharWidth + 1);
  EXPECT_EQ(font_.MeasureText("A").cx, m_.tmAveCharWidth + 1);
  EXPECT_EQ(font_.MeasureText("").cx, 0);
  // Empty text has no width but is still one line high.
  EXPECT_EQ(font_.MeasureText("").cy, m_.tmHeight);
  EXPECT_EQ(font_.MeasureText("AB\n").cx, 2 * (m_.tmAveCharWidth + 1));

  // Cells: the second character of the first line, the first of the next.
  int32_t a = m_.tmAveCharWidth + 1;
  // x = a + 1 lies one pixel inside the second cell. Below, y = height + 3 + 1 passes the first
  // line and its gap, and x = 3 * a is beyond the two cells, which gives 0.
  EXPECT_EQ(font_.CharAtPoint("AB\nC", a + 1, 1), uint32_t{'B'});
  EXPECT_EQ(font_.CharAtPoint("AB\nC", 1, m_.tmHeight + 3 + 1), uint32_t{'C'});
  EXPECT_EQ(font_.CharAtPoint("AB\nC", 3 * a, 1), 0u);
  // A two-byte character is returned as its GBK code with the lead byte in the high half: D6 D0
  // becomes 0xD6D0.
  EXPECT_EQ(font_.CharAtPoint("中", 1, 1), 0xD6D0u);
  EXPECT_EQ(ReadCharCode("中"), 0xD6D0u);
  EXPECT_EQ(ReadCharCode(nullptr), 0u);
  // With false as the second argument the width leaves out the character spacing, which is still 1
  // here.
  EXPECT_EQ(font_.CharWidth('A', false), m_.tmAveCharWidth);
  EXPECT_EQ(font_.CharWidth(0xD6D0, false), m_.tmMaxCharWidth);
}

TEST_F(GlyphFontTest, GlyphCutByTheClipsLeftEdgeDrawsFromTheMatchingColumn) {
  // GetGlyph fills the cache and CachedGlyph looks in it, so this call must succeed before the
  // result below is dereferenced.
  ASSERT_EQ(font_.GetGlyph('W'), uint32_t{'W'});
  const GlyphSurface& w = *font_.CachedGlyph('W');
  ASSERT_GT(w.box_width, 3);
  auto whole = Surface::Create(40, 30, 0xFFFFFFFF);
  auto cut = Surface::Create(40, 30, 0xFFFFFFFF);
  font_.DrawText(whole.get(), 5, 5, "W");
  int32_t left = 5 + w.offset_x;
  // The clip starts two columns inside the glyph's box; the box is wider than 3, so columns remain
  // to be drawn.
  RECT clip{left + 2, 0, 40, 30};
  font_.DrawTextClipped(cut.get(), 5, 5, "W", clip);
  int drawn = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // Left of the clip the canvas stays white; from there on each pixel must equal the uncut
      // drawing. Starting at the glyph's first column instead would shift the shape two pixels
      // right.
      uint32_t expected = x < clip.left ? 0xFFFFFFFFu : whole->Pixel(x, y);
      ASSERT_EQ(cut->Pixel(x, y), expected) << x << "," << y;
      drawn += whole->Pixel(x, y) != 0xFFFFFFFFu;
    }
  // Without any drawn pixel the comparison above would hold for two blank canvases.
  EXPECT_GT(drawn, 0);
}

TEST_F(GlyphFontTest, TextIsTintedInTheFontsColour) {
  // Colours are ARGB, so this is opaque blue. The default one-bit glyphs have full or no coverage,
  // so a covered pixel takes exactly this value.
  font_.SetColour(0xFF0000FF);
  auto canvas = Surface::Create(40, 30, 0xFFFFFFFF);
  font_.DrawText(canvas.get(), 2, 2, "I");
  bool blue = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) blue |= canvas->Pixel(x, y) == 0xFF0000FFu;
  EXPECT_TRUE(blue);
}

TEST_F(GlyphFontTest, AGlyphIsNotCachedWhileTheScratchBlockIsOut) {
  // The lease keeps the shared scratch block until the end of the test. GetGlyph cannot get it
  // meanwhile, returns 0 and leaves no half-made entry in the cache.
  ScratchLease held(GlyphScratch(), 16);
  ASSERT_NE(held.data(), nullptr);
  EXPECT_EQ(GlyphScratch().Take(16), nullptr);
  EXPECT_EQ(font_.GetGlyph('Q'), 0u);
  EXPECT_EQ(font_.CachedGlyph('Q'), nullptr);
}

TEST(GlyphRows, GreyLevelsAndMonoBits) {
  // Grey levels run from 0 to 64 and are multiplied by 4 into the alpha byte: 63 gives 252 and 1
  // gives 4. 64 would give 256, which does not fit a byte, so it becomes 255.
  const uint8_t grey[4] = {64, 63, 0, 1};
  uint32_t out[4] = {};
  ::engine::GlyphDataToAlpha(grey, ::engine::kGlyphFormatGrey, 4, 1, out, 4);
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[1], 252u << 24);
  EXPECT_EQ(out[2], 0u);
  EXPECT_EQ(out[3], 4u << 24);
  // Bits are read from the highest down: 0xA0 is 1010 0000, so the three pixels are set, clear,
  // set.
  const uint8_t mono[4] = {0xA0, 0, 0, 0};
  ::engine::GlyphDataToAlpha(mono, ::engine::kGlyphFormatMono, 3, 1, out, 4);
  EXPECT_EQ(out[0], 0xFF000000u);
  EXPECT_EQ(out[1], 0u);
  EXPECT_EQ(out[2], 0xFF000000u);
}

TEST(Scratch, OneRequestAtATimeAndZeroedOnReturn) {
  ScratchBuffer scratch(64);
  EXPECT_EQ(scratch.Take(0), nullptr);
  uint8_t* block = scratch.Take(8);
  ASSERT_NE(block, nullptr);
  block[0] = 7;
  EXPECT_EQ(scratch.Take(8), nullptr);
  scratch.GiveBack();
  // The same block comes back after GiveBack, and the 7 written into it is gone.
  EXPECT_EQ(scratch.Take(8), block);
  EXPECT_EQ(block[0], 0);
  scratch.GiveBack();
  // 100 bytes exceed the 64 given to the constructor, so this request gets a block of its own. The
  // later request for 90 fits that block and returns the same pointer.
  uint8_t* large = scratch.Take(100);
  ASSERT_NE(large, nullptr);
  EXPECT_NE(large, block);
  scratch.GiveBack();
  EXPECT_EQ(scratch.Take(90), large) << "the overflow block is reused";
}

}  // namespace
}  // namespace doudizhu::engine
