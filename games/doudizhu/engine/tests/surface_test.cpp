/*
 * Checks the pixel surface against worked numbers: row padding, clipping, the blend arithmetic of
 * the blits, lines, rectangles, tiling and the import of raw pixels. The tests build small
 * surfaces through Filled, draw on them and read pixels back as 32-bit values with alpha in the
 * top byte. Drawing calls return a bool that tells whether the area met the surface, which is a
 * separate matter from whether a pixel changed, so results and pixels are checked apart. The tests
 * share no state, and each can run alone.
 */
#include "doudizhu/engine/surface/surface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace doudizhu::engine {
namespace {

// Uses EXPECT because gtest's ASSERT macros return without a value and so can't be used in a
// function that returns one.
std::unique_ptr<Surface> Filled(int32_t w, int32_t h, uint32_t colour) {
  auto surface = Surface::Create(w, h, colour);
  EXPECT_NE(surface, nullptr);
  return surface;
}

TEST(Surface, StrideAndClearIncludeThePadding) {
  auto surface = Filled(8, 3, 0);
  // The padding is more than rounding up to a multiple of four: 8 is already one and still becomes
  // 12, and 10 becomes 16, not 12. Code that steps through rows has to use the stride, never the
  // width.
  EXPECT_EQ(surface->stride_pixels(), 12);
  EXPECT_EQ(surface->stride_bytes(), 48);
  surface->Clear(0x12345678);
  // The inner loop runs to the stride of 12, past the 8 visible pixels, because Clear fills the
  // padding as well.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(surface->Row(y)[x], 0x12345678u);
  EXPECT_EQ(Filled(10, 1, 0)->stride_pixels(), 16);
  // Creation reports bad input by a null pointer: here a width of zero, and below it a null pixel
  // buffer.
  EXPECT_EQ(Surface::Create(0, 5, 0), nullptr);
  EXPECT_EQ(Surface::Wrap(4, 4, nullptr, 4), nullptr);
}

// ClipToSurface changes the rectangle in place and returns whether anything is left. A size of 0
// means "up to the edge": with y 5 and h 0 on a height of 100, h becomes 95. A start left of the
// surface shortens the width, so x -10 with w 30 becomes x 0 with w 20. Rectangles that only touch
// an edge, such as x 100 or x -30 with w 30, are refused, and so is a negative size.
TEST(Surface, ClipToSurfaceTable) {
  struct Case {
    int32_t x, y, w, h;
    bool kept;
    int32_t cx = 0, cy = 0, cw = 0, ch = 0;
  };
  const Case cases[] = {
      {-10, 5, 30, 0, true, 0, 5, 20, 95},
      {100, 0, 5, 5, false},
      {-30, 0, 30, 10, false},
      {90, 90, 20, 20, true, 90, 90, 10, 10},
      {0, 0, 0, 0, true, 0, 0, 100, 100},
      {10, 10, -5, 5, false},
  };
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y, w = c.w, h = c.h;
    ASSERT_EQ(ClipToSurface(100, 100, &x, &y, &w, &h), c.kept) << c.x << "," << c.y;
    // The coordinates are compared only for kept rectangles; what a refused call leaves in them is
    // not fixed by this test.
    if (c.kept) { EXPECT_EQ(std::make_tuple(x, y, w, h), std::make_tuple(c.cx, c.cy, c.cw, c.ch)); }
  }
}

// One source pixel onto one destination pixel, per mode.
TEST(Surface, BlendArithmeticTable) {
  enum Mode { kAlpha, kOpacity, kTint, kAdd, kSubtract, kCopy };
  struct Case {
    const char* what;
    Mode mode;
    uint32_t source, target, argument, expected;
  };
  // The expected values depend on truncating shifts. For an opaque source the factor m fits 255 x
  // opacity >> 8, so opacity 128 gives 127 and even 255 gives only 254. White at opacity 128 over
  // black is therefore 0x7E, while the plain alpha blit of 0x80 white gives 0x7F. A change to
  // rounding would shift many of these rows by one.
  const Case cases[] = {
      {"half white over black", kAlpha, 0x80FFFFFF, 0xFF000000, 0, 0xFF7F7F7F},
      {"transparent source", kAlpha, 0x00FFFFFF, 0xFF102030, 0, 0xFF102030},
      {"opaque source replaces", kAlpha, 0xFF112233, 0x00000000, 0, 0xFF112233},
      {"opacity 255 is the alpha blit", kOpacity, 0x80FFFFFF, 0xFF000000, 255, 0xFF7F7F7F},
      {"opacity 0 draws nothing", kOpacity, 0xFFFFFFFF, 0xFF000000, 0, 0xFF000000},
      {"opacity 128 of opaque white", kOpacity, 0xFFFFFFFF, 0xFF000000, 128, 0xFF7E7E7E},  // m = 127, 255 x 127 >> 8
      {"opacity keeps the target's alpha", kOpacity, 0xFFFFFFFF, 0x40000000, 128, 0x407E7E7E},
      {"tint replaces the colour", kTint, 0xFF123456, 0xFF000000, 0xFF00FF00, 0xFF00FF00},
      {"tint scaled by its alpha", kTint, 0xFF123456, 0xFF000000, 0x8000FF00, 0xFF007E00},
      {"tint of alpha 0", kTint, 0xFFFFFFFF, 0xFF000000, 0x00FFFFFF, 0xFF000000},
      {"additive white onto grey", kAdd, 0xFFFFFFFF, 0xFF808080, 255, 0xFFFFFFFF},
      {"additive at half", kAdd, 0xFF404040, 0xFF101010, 128, 0xFF2F2F2F},  // m = 127, 64*127>>8 = 31
      {"additive opacity 0", kAdd, 0xFFFFFFFF, 0xFF101010, 0, 0xFF101010},
      {"subtractive floors at 0", kSubtract, 0xFFFFFFFF, 0xFF808080, 255, 0xFF000000},
      {"subtractive part", kSubtract, 0xFF404040, 0xFF808080, 255, 0xFF414141},  // 64*254>>8 = 63
      {"copy keeps alpha", kCopy, 0x12345678, 0xFFFFFFFF, 0, 0x12345678},
  };
  for (const Case& c : cases) {
    auto source = Filled(1, 1, c.source);
    auto target = Filled(1, 1, c.target);
    bool drawn = false;
    // The opacity modes take the argument as a byte; the tint takes all 32 bits, since its
    // argument is a colour with its own alpha.
    auto a = static_cast<uint8_t>(c.argument);
    switch (c.mode) {
      case kAlpha: drawn = target->AlphaBlit(0, 0, *source, 0, 0, 1, 1); break;
      case kOpacity: drawn = target->OpacityBlit(0, 0, *source, 0, 0, 1, 1, a); break;
      case kTint: drawn = target->TintBlit(0, 0, *source, 0, 0, 1, 1, c.argument); break;
      case kAdd: drawn = target->AddBlit(0, 0, *source, 0, 0, 1, 1, a); break;
      case kSubtract: drawn = target->SubtractBlit(0, 0, *source, 0, 0, 1, 1, a); break;
      case kCopy: drawn = target->CopyBlit(0, 0, *source, 0, 0, 1, 1); break;
    }
    // True is expected even for opacity 0 and a transparent source: the result reports that the
    // rectangles met, not that a pixel changed.
    EXPECT_TRUE(drawn) << c.what;
    EXPECT_EQ(target->Pixel(0, 0), c.expected) << c.what << std::hex << " got " << target->Pixel(0, 0);
  }
}

TEST(Surface, ClippedBlitsKeepPixelsInPlace) {
  auto source = Filled(4, 4, 0);
  // Each pixel holds its own index, y x 4 + x, so a wrong value on the target tells which source
  // pixel landed there.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source->Row(y)[x] = 0xFF000000u | uint32_t(y * 4 + x);
  auto target = Filled(4, 4, 0);
  // Cutting one column on the left must move the source start too: target x 0 shows source column
  // 1. Rows 2 and 3 of the target take source rows 0 and 1, and column 3 gets nothing because the
  // source ends at target x 2.
  EXPECT_TRUE(target->CopyBlit(-1, 2, *source, 0, 0, 4, 4));
  EXPECT_EQ(target->Pixel(0, 2), 0xFF000001u);  // source (1, 0)
  EXPECT_EQ(target->Pixel(2, 3), 0xFF000007u);  // source (3, 1)
  EXPECT_EQ(target->Pixel(3, 3), 0u);
  // A source start of -2 cuts two columns and shifts the target by the same two, from x 1 to x 3.
  EXPECT_TRUE(target->CopyBlit(1, 0, *source, -2, 0, 3, 1));  // source cut: (0, 0) lands at x 3
  EXPECT_EQ(target->Pixel(3, 0), 0xFF000000u);
  // A start exactly at the width, on the target or on the source, leaves nothing to draw and
  // returns false.
  EXPECT_FALSE(target->AlphaBlit(4, 0, *source, 0, 0, 1, 1));
  EXPECT_FALSE(target->AlphaBlit(0, 0, *source, 4, 0, 1, 1));
}

TEST(Surface, LinesRectanglesAndPixels) {
  auto surface = Filled(5, 5, 0);
  EXPECT_TRUE(surface->DrawLine(0, 0, 3, 1, 0xFFFFFFFF));
  // The lit pixels are compared as a whole set, so a stray extra pixel fails as well as a missing
  // one. Both end points belong to the line, and y steps from 0 to 1 between x 1 and x 2, where
  // the exact slope of 1/3 passes one half.
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (surface->Pixel(x, y) != 0) lit.insert({x, y});
  EXPECT_EQ(lit, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_TRUE(surface->DrawLine(-3, 4, 10, 4, 0xFF00FF00));  // off-surface points skipped
  EXPECT_EQ(surface->Pixel(4, 4), 0xFF00FF00u);
  EXPECT_FALSE(surface->BlendPixel(5, 0, 0xFFFFFFFF));

  surface->Clear(0);
  // Only the outline is drawn: opposite corners are lit and the centre stays 0.
  EXPECT_TRUE(surface->DrawRect(1, 1, 3, 3, 0xFF0000FF));
  EXPECT_EQ(surface->Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(surface->Pixel(3, 3), 0xFF0000FFu);
  EXPECT_EQ(surface->Pixel(2, 2), 0u);
  EXPECT_FALSE(surface->DrawRect(5, 5, 2, 2, 0xFFFFFFFF));
  EXPECT_TRUE(surface->FillRect(-1, -1, 2, 2, 0x80FFFFFF));
  EXPECT_EQ(surface->Pixel(0, 0), 0x80FFFFFFu);  // written, not blended
}

TEST(Surface, TileBlitRepeatsTheSource) {
  auto source = Filled(10, 10, 0xFFFFFFFF);
  for (int y = 0; y < 10; ++y) source->Row(y)[0] = 0xFFFF0000;  // marks each tile's left column
  auto target = Filled(40, 10, 0);
  EXPECT_TRUE(target->TileBlit(0, 0, 25, 5, *source, 255, 0, 0, 10, 10, nullptr));
  // The target is 25 wide and the tile 10, so tiles start at 0, 10 and 20 and the last one is cut
  // after five columns.
  for (int x : {0, 10, 20}) EXPECT_EQ(target->Pixel(x, 0), 0xFFFF0000u) << x;
  EXPECT_EQ(target->Pixel(24, 4), 0xFFFFFFFFu);
  EXPECT_EQ(target->Pixel(25, 0), 0u);
  EXPECT_EQ(target->Pixel(0, 5), 0u);

  target->Clear(0);
  // The clip hides pixels but does not move the pattern: tiles are still counted from x 0, so x 12
  // shows tile column 2 and the next red column stays at x 20.
  RECT clip{12, 0, 40, 10};
  EXPECT_TRUE(target->TileBlit(0, 0, 25, 5, *source, 255, 0, 0, 10, 10, &clip));
  EXPECT_EQ(target->Pixel(11, 0), 0u);
  EXPECT_EQ(target->Pixel(12, 0), 0xFFFFFFFFu);  // from column 2 of the tile
  EXPECT_EQ(target->Pixel(20, 0), 0xFFFF0000u);
  // Starts at x 30, beyond the tiled area that ends at 25, so nothing is left and the call returns
  // false.
  RECT apart{30, 0, 40, 10};
  EXPECT_FALSE(target->TileBlit(0, 0, 25, 5, *source, 255, 0, 0, 10, 10, &apart));
}

TEST(Surface, ImportPixels) {
  // Two rows of three 24-bit pixels, rows padded to 12 bytes, bottom row first.
  uint8_t rows[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
  auto surface = Filled(3, 2, 0);
  // The bytes are in blue, green, red order and the alpha is filled with 0xFF. The second stored
  // row becomes the top row, so bytes 10, 11, 12 read back as 0xFF0C0B0A at (0, 0).
  ASSERT_TRUE(surface->ImportPixels(rows, 3, 2, 24, true));
  EXPECT_EQ(surface->Pixel(0, 0), 0xFF0C0B0Au);
  EXPECT_EQ(surface->Pixel(2, 1), 0xFF090807u);
  // A size that doesn't match the 3 x 2 surface is refused, as is a depth of 16 bits.
  EXPECT_FALSE(surface->ImportPixels(rows, 4, 2, 24, false));
  EXPECT_FALSE(surface->ImportPixels(rows, 3, 2, 16, false));

  // The key is compared without the alpha byte, so 0x11FF00FF matches 0xFF00FF. A match keeps its
  // colour and gets alpha 0, and the other pixel keeps its alpha of 0x7F.
  uint32_t keyed[2] = {0x11FF00FF, 0x7F102030};
  auto target = Filled(2, 1, 0);
  ASSERT_TRUE(target->ImportKeyedPixels(keyed, 2, 1, 32, 0xFF00FF));
  EXPECT_EQ(target->Pixel(0, 0), 0x00FF00FFu);
  EXPECT_EQ(target->Pixel(1, 0), 0x7F102030u);
}

}  // namespace
}  // namespace doudizhu::engine
