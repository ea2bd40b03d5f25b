/*
 * Draws on bitmaps a few pixels in size and compares single 32-bit pixels with values worked out
 * by hand or by a formula repeated in the test. The blending tests start from one-pixel solid
 * bitmaps, so a wrong weight or a lost carry shows up in one number. The tiling, copying and
 * clipping tests fill their sources with coordinates or distinct values, so a result pixel tells
 * which source pixel it came from. Later tests cover drawing to a device context and the free
 * functions that take a bitmap pointer and tolerate null.
 */
#include "tilematch/engine/bitmap/bitmap.h"

#include "platform/gdi/owned.h"
#include "platform/gdi/wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tilematch::engine {
namespace {

// Pixels are laid out as ARGB, so shift 0 yields blue, 8 green, 16 red and 24 alpha.
uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// A source of one pixel value over `w` x `h`.
Bitmap Solid(int32_t w, int32_t h, uint32_t colour) { return Bitmap(w, h, colour); }

TEST(TileBitmap, StrideRuleAndRefusedSizes) {
  struct Case {
    int32_t width, stride;
  };
  // The stride counts pixels, not bytes: the width is rounded up to a multiple of 4 and 4 more are
  // added. Width 4 gives 4 + 4 = 8 and width 5 gives 8 + 4 = 12, so even an aligned width has
  // padding, and code that walks rows must step by the stride.
  for (const Case c : {Case{1, 8}, Case{4, 8}, Case{5, 12}, Case{8, 12}}) {
    Bitmap b(c.width, 1, 0x11223344);
    EXPECT_EQ(b.GetStride(), c.stride) << c.width;
    EXPECT_EQ(b.GetStrideBytes(), c.stride * 4);
    // The padding is filled too.
    EXPECT_EQ(b.GetPixels()[c.stride - 1], 0x11223344u);
  }
  // An empty size makes the constructor throw a plain int, which a handler for std::exception does
  // not catch. CreateBitmap reports the same refusal as a null pointer instead.
  EXPECT_THROW(Bitmap(0, 1, 0), int);
  EXPECT_THROW(Bitmap(1, 0, 0), int);
  Bitmap b(2, 2, 0);
  uint32_t outside[4] = {};
  EXPECT_THROW(b.Attach(0, 2, outside, 2), int);
  // Attaching makes the bitmap draw on the caller's array without copying it, so the array has to
  // outlive that use. The given stride of 2 is taken as it is, without the usual padding: 2 x 4 =
  // 8 bytes.
  b.Attach(2, 2, outside, 2);
  EXPECT_EQ(b.GetPixels(), outside);
  EXPECT_EQ(b.GetStrideBytes(), 8);
  EXPECT_EQ(CreateBitmap(0, 3, 0), nullptr);
}

TEST(TileBitmap, AlphaKernelWithOpacity) {
  const uint32_t d = 0x40102030, s = 0xFF80C0F0;
  {
    Bitmap dst = Solid(1, 1, d), src = Solid(1, 1, s);
    ASSERT_TRUE(dst.AlphaBlit(0, 0, src, 0, 0, 1, 1, 255));
    // The blend formula would turn blue 0xF0 into (240 x 255) >> 8 = 239, so equality here shows
    // that full strength bypasses the arithmetic.
    EXPECT_EQ(dst.GetPixels()[0], s) << "e = 255 copies the whole pixel";
  }
  {
    Bitmap dst = Solid(1, 1, d), src = Solid(1, 1, s);
    ASSERT_TRUE(dst.AlphaBlit(0, 0, src, 0, 0, 1, 1, 128));
    // e = (255 x 128 + 128) >> 8 = 128.
    uint32_t out = dst.GetPixels()[0];
    // The weights 128 and 127 add up to 255 while the shift divides by 256, so results round down.
    // For blue: (240 x 128 + 48 x 127) >> 8 = 143.
    for (int shift : {0, 8, 16})
      EXPECT_EQ(Channel(out, shift), (Channel(s, shift) * 128 + Channel(d, shift) * 127) >> 8) << shift;
    // Blending changes the three colour channels and leaves the destination's alpha alone.
    EXPECT_EQ(out >> 24, d >> 24);
  }
  {
    Bitmap dst = Solid(1, 1, d), src = Solid(1, 1, 0x00FFFFFF);
    dst.AlphaBlit(0, 0, src, 0, 0, 1, 1, 255);
    EXPECT_EQ(dst.GetPixels()[0], d) << "source alpha 0 is skipped";
  }
}

TEST(TileBitmap, AdditiveAndSubtractiveSaturateAndKeepAlpha) {
  // The levels sit at both ends and around the middle, so that sums and differences fall on either
  // side of the limits 0 and 255.
  const uint8_t levels[] = {0, 1, 100, 128, 200, 254, 255};
  for (uint8_t dv : levels) {
    for (uint8_t sv : levels) {
      for (uint32_t opacity : {1u, 128u, 255u}) {
        // One channel runs against the others in both pixels, so a single pair tests rising and
        // falling values at once and a mix-up between channels is noticed.
        uint32_t d = 0x5A000000u | dv << 16 | (255 - dv) << 8 | dv;
        uint32_t s = 0xFF000000u | sv << 16 | sv << 8 | (255 - sv);
        Bitmap add_dst = Solid(1, 1, d), sub_dst = Solid(1, 1, d), src = Solid(1, 1, s);
        add_dst.AddBlit(0, 0, src, 0, 0, 1, 1, opacity);
        sub_dst.SubBlit(0, 0, src, 0, 0, 1, 1, opacity);
        // With source alpha 255 this comes back to the opacity itself: (255 x 128 + 128) >> 8 =
        // 128. At opacity 1 the scaled source is (255 x 1) >> 8 = 0, so even white changes
        // nothing.
        uint32_t e = (255 * opacity + opacity) >> 8;
        for (int shift : {0, 8, 16}) {
          // Scaling comes before the clamp. For levels 200 and 200 at opacity 255, sc = (200 x
          // 255) >> 8 = 199, so adding stops at 255 and subtracting leaves 1.
          uint32_t dc = Channel(d, shift), sc = (Channel(s, shift) * e) >> 8;
          EXPECT_EQ(Channel(add_dst.GetPixels()[0], shift), std::min<uint32_t>(255, dc + sc));
          EXPECT_EQ(Channel(sub_dst.GetPixels()[0], shift), dc > sc ? dc - sc : 0);
        }
        EXPECT_EQ(add_dst.GetPixels()[0] >> 24, 0x5Au);
        EXPECT_EQ(sub_dst.GetPixels()[0] >> 24, 0x5Au);
      }
    }
  }
}

TEST(TileBitmap, TintsAndOpacityZeroDrawNothing) {
  const uint32_t d = 0x80402010;
  Bitmap src = Solid(2, 2, 0xFFFFFFFF);
  using Tint = bool (Bitmap::*)(int32_t, int32_t, const ::engine::Bitmap&, int32_t, int32_t, int32_t, int32_t,
                                uint32_t);
  // The casts select the member function with this signature. The last argument is a tint colour
  // for the first three and an opacity for the others; 0x00FFFF00 has colour bits but a zero top
  // byte and a zero low byte.
  for (Tint tint : {static_cast<Tint>(&Bitmap::TintBlit), static_cast<Tint>(&Bitmap::AddTintBlit),
                    static_cast<Tint>(&Bitmap::SubTintBlit), static_cast<Tint>(&Bitmap::AlphaBlit),
                    static_cast<Tint>(&Bitmap::AddBlit), static_cast<Tint>(&Bitmap::SubBlit)}) {
    Bitmap dst = Solid(2, 2, d);
    (dst.*tint)(0, 0, src, 0, 0, 2, 2, 0x00FFFF00);
    EXPECT_EQ(dst.GetPixels()[0], d);
    // Stride + 1 is column 1 of row 1, the last visible pixel, so both ends of the area are
    // checked.
    EXPECT_EQ(dst.GetPixels()[dst.GetStride() + 1], d);
  }
  // A full tint writes the colour with the source's alpha.
  Bitmap dst = Solid(1, 1, d);
  // The source is opaque black, so none of its own colour shows in the result.
  dst.TintBlit(0, 0, Solid(1, 1, 0xFF000000), 0, 0, 1, 1, 0xFF123456);
  EXPECT_EQ(dst.GetPixels()[0], 0xFF123456u);
}

TEST(TileBitmap, TilesAreLaidFromTheOriginAndCut) {
  Bitmap tile(10, 10, 0);
  // Each tile pixel stores its row in green and its column in blue; 0xFF000304 therefore means row
  // 3, column 4.
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) tile.Row(y)[x] = 0xFF000000u | uint32_t(y) << 8 | uint32_t(x);
  Bitmap dst(30, 12, 0x01010101);
  // The width of 25 takes two whole tiles and the first 5 columns of a third. The return value
  // says nothing about success, so the pixels have to be checked.
  EXPECT_FALSE(dst.TileBlit(0, 0, 25, 10, tile, 255, 0, 0, 10, 10, nullptr)) << "always false";
  for (int32_t x = 0; x < 30; ++x) {
    uint32_t expected = x < 25 ? (0xFF000000u | uint32_t(x % 10)) : 0x01010101u;
    // The mask drops green, which holds the row number 3 that the expected value leaves out.
    EXPECT_EQ(dst.Row(3)[x] & 0xFFFF00FFu, expected & 0xFFFF00FFu) << x;
  }
  EXPECT_EQ(dst.Row(10)[0], 0x01010101u);

  // A clip rectangle cuts the area; a cut cell draws from further in.
  Bitmap clipped(30, 12, 0x01010101);
  // Right and bottom are exclusive, so rows 0 to 3 are drawn. Column 13 lies 3 into the second
  // tile, hence blue 3; clipping does not move the tile grid.
  RECT clip{13, 0, 30, 4};
  clipped.TileBlit(0, 0, 25, 10, tile, 255, 0, 0, 10, 10, &clip);
  EXPECT_EQ(clipped.Row(0)[12], 0x01010101u);
  EXPECT_EQ(clipped.Row(0)[13], 0xFF000003u);
  EXPECT_EQ(clipped.Row(3)[24], 0xFF000304u);
  EXPECT_EQ(clipped.Row(4)[15], 0x01010101u);

  // Tiles start at the given origin, also left of the bitmap: the second
  // tile begins at column 5.
  Bitmap left(30, 12, 0x01010101);
  // The area covers columns -5 to 19. Column 14 is 19 from the origin, which is tile column 9, and
  // column 20 is the first one outside.
  left.TileBlit(-5, 0, 25, 10, tile, 255, 0, 0, 10, 10, nullptr);
  EXPECT_EQ(left.Row(0)[5], 0xFF000000u);
  EXPECT_EQ(left.Row(0)[14], 0xFF000009u);
  EXPECT_EQ(left.Row(0)[20], 0x01010101u);

  // Narrower than a tile: one tile of the given width.
  Bitmap narrow(30, 12, 0x01010101);
  narrow.TileBlit(2, 0, 4, 3, tile, 255, 0, 0, 10, 10, nullptr);
  EXPECT_EQ(narrow.Row(0)[5], 0xFF000003u);
  EXPECT_EQ(narrow.Row(0)[6], 0x01010101u);

  Bitmap none(30, 12, 0x01010101);
  none.TileBlit(0, 0, 25, 10, tile, 0, 0, 0, 10, 10, nullptr);
  EXPECT_EQ(none.Row(0)[0], 0x01010101u);
}

TEST(TileBitmap, ColorKeyOfOutsideBuffers) {
  Bitmap b(2, 1, 0);
  const uint32_t key = 0x00FF00FF;
  // A 24-bit source has no alpha: a pixel equal to the key is stored with alpha 0 and any other
  // gets 0xFF.
  const uint8_t rgb[] = {0xFF, 0x00, 0xFF, 0x10, 0x20, 0x30};  // B, G, R
  EXPECT_TRUE(b.ColorKey(rgb, 8, 2, 1, 24, key));
  EXPECT_EQ(b.Row(0)[0], 0x00FF00FFu);
  EXPECT_EQ(b.Row(0)[1], 0xFF302010u);
  // The key is compared without alpha, so 0x80FF00FF matches and its alpha becomes 0. A pixel that
  // does not match keeps its own alpha, here 0x40.
  const uint32_t argb[] = {0x80FF00FF, 0x40112233};
  EXPECT_TRUE(b.ColorKey(argb, 8, 2, 1, 32, key));
  EXPECT_EQ(b.Row(0)[0], 0x00FF00FFu);
  EXPECT_EQ(b.Row(0)[1], 0x40112233u);
  // The source must have exactly the bitmap's size; a narrower one is refused as well as a taller
  // one.
  EXPECT_FALSE(b.ColorKey(argb, 8, 1, 1, 32, key));
  EXPECT_FALSE(b.ColorKey(argb, 8, 2, 2, 32, key));
  EXPECT_FALSE(b.ColorKey(argb, 8, 2, 1, 16, key));
  EXPECT_FALSE(b.ColorKey(nullptr, 8, 2, 1, 32, key));
  EXPECT_FALSE(BitmapColorKey(nullptr, argb, 8, 2, 1, 32, key));
  EXPECT_TRUE(BitmapColorKey(&b, argb, 8, 2, 1, 32, key));
}

TEST(TileBitmap, CopyFromBufferFlipsAndRefusesLargerSources) {
  Bitmap b(2, 2, 0);
  uint32_t rows[] = {1, 2, 3, 4};
  // Flipping swaps rows {1, 2} and {3, 4}, and the caller's buffer stays swapped afterwards, so it
  // must be writable.
  EXPECT_TRUE(b.CopyFromBuffer(rows, 8, 2, 2, 32, TRUE));
  EXPECT_EQ(b.Row(0)[0], 3u);
  EXPECT_EQ(b.Row(1)[1], 2u);
  EXPECT_EQ(rows[0], 3u) << "the source's rows are turned in place";
  uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 0, 0};
  // A height of -1 counts as one row, and a source smaller than the bitmap is accepted here. The
  // last two bytes only pad the row to its 8-byte pitch.
  EXPECT_TRUE(b.CopyFromBuffer(rgb, 8, 2, -1, 24, FALSE));
  EXPECT_EQ(b.Row(0)[1], 0xFF060504u);
  EXPECT_FALSE(b.CopyFromBuffer(rows, 12, 3, 1, 32, FALSE));
  EXPECT_FALSE(b.CopyFromBuffer(rows, 8, 2, 3, 32, FALSE));
  EXPECT_FALSE(b.CopyFromBuffer(rows, 8, 2, 2, 8, FALSE));
  EXPECT_FALSE(b.CopyFromBuffer(nullptr, 8, 2, 2, 32, FALSE));
}

TEST(TileBitmap, BlitBlendsAndCopyRectCopies) {
  Bitmap src(2, 1, 0x80FF0000);
  Bitmap blended(2, 1, 0xFF0000FF), copied(2, 1, 0xFF0000FF);
  EXPECT_TRUE(blended.Blit(0, 0, src, 0, 0, 2, 1));
  // (255 x 128) >> 8 red, (255 x 127) >> 8 blue, the destination's alpha.
  EXPECT_EQ(blended.Row(0)[0], 0xFF7F007Eu);
  // Copying moves the raw pixel, alpha 0x80 included, where Blit uses that alpha as a weight.
  EXPECT_TRUE(copied.CopyRect(0, 0, src, 0, 0, 2, 1));
  EXPECT_EQ(copied.Row(0)[0], 0x80FF0000u);
  EXPECT_FALSE(copied.CopyRect(5, 0, src, 0, 0, 2, 1));
  EXPECT_FALSE(BitmapCopyRect(nullptr, 0, 0, &src, 0, 0, 1, 1));
  EXPECT_TRUE(BitmapCopyRect(&copied, 1, 0, &src, 0, 0, 1, 1));
}

TEST(TileBitmap, RectOutlineIsClippedFirst) {
  Bitmap b(6, 5, 0);
  EXPECT_TRUE(b.DrawRectOutline(1, 1, 4, 3, 0xFFFFFFFF));
  std::vector<std::string> rows;
  // The picture is turned into text so that a failure prints the shape that was drawn.
  for (int32_t y = 0; y < 5; ++y) {
    std::string row;
    for (int32_t x = 0; x < 6; ++x) row += b.Row(y)[x] ? '#' : '.';
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"......", ".####.", ".#..#.", ".####.", "......"}));
  Bitmap c(4, 4, 0);
  // Clipping leaves columns and rows 0 to 1, so (1, 1) is the bottom right corner and row 2 is
  // untouched.
  EXPECT_TRUE(c.DrawRectOutline(-2, -2, 4, 4, 0xFFFFFFFF));
  EXPECT_EQ(c.Row(1)[1], 0xFFFFFFFFu);
  EXPECT_EQ(c.Row(2)[0], 0u);
  EXPECT_FALSE(c.DrawRectOutline(4, 0, 2, 2, 0xFFFFFFFF));
}

TEST(TileBitmap, DrawToDcClipsSourceAndDestinationAgainstTheBitmap) {
  platform::gdi::OwnedDC dc(CreateCompatibleDC(0));
  ASSERT_TRUE(dc);
  BITMAPINFO info{};
  // The negative height makes the DIB top-down, so row y starts at y x 8 in its memory.
  info.bmiHeader = BITMAPINFOHEADER{40, 8, -6, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  platform::gdi::OwnedObject dib(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, 0, 0));
  ASSERT_TRUE(dib);
  platform::gdi::ScopedSelect select(dc.get(), dib.get());
  auto* target = static_cast<uint32_t*>(bits);
  std::fill_n(target, 8 * 6, 0u);
  Bitmap src(4, 3, 0);
  // Numbering starts at 1 so that no source pixel looks like the zeroed target.
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 4; ++x) src.Row(y)[x] = 0xFF000000u | uint32_t(y + 1) << 8 | uint32_t(x + 1);
  // Source (1, 1) 3 x 2; at (2, 2) the destination, measured against the
  // 4 x 3 bitmap, keeps 2 x 1.
  EXPECT_TRUE(src.DrawToDC(dc.get(), 2, 2, 1, 1, 3, 2));
  auto at = [&](int x, int y) { return target[y * 8 + x] & 0x00FFFFFF; };
  EXPECT_EQ(at(2, 2), 0x0202u);
  EXPECT_EQ(at(3, 2), 0x0203u);
  EXPECT_EQ(at(4, 2), 0u);
  EXPECT_EQ(at(2, 3), 0u);
  EXPECT_FALSE(src.DrawToDC(dc.get(), 4, 0, 0, 0, 2, 2)) << "destination beyond the bitmap's width";
  EXPECT_FALSE(src.DrawToDC(dc.get(), 0, 0, 4, 0, 2, 2)) << "source outside the bitmap";
}

TEST(TileBitmap, HandleFunctions) {
  Bitmap* b = CreateBitmap(5, 3, 0xFF000000);
  ASSERT_NE(b, nullptr);
  // With FALSE the function returns the stride, 8 + 4 = 12 for a width of 5, and with TRUE the
  // visible width.
  EXPECT_EQ(BitmapGetWidth(b, FALSE), 12);
  EXPECT_EQ(BitmapGetWidth(b, TRUE), 5);
  EXPECT_EQ(BitmapGetHeight(b), 3);
  EXPECT_TRUE(FreeBitmap(b));
  EXPECT_EQ(BitmapGetWidth(nullptr, TRUE), 0);
  EXPECT_EQ(BitmapGetHeight(nullptr), 0);
  EXPECT_FALSE(FreeBitmap(nullptr));
}

}  // namespace
}  // namespace tilematch::engine
