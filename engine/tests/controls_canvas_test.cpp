// The paint control's canvas (GDI drawing mirrored into a texture) and the
// piece layout of frame looks.
#include "engine/controls/paint_canvas.h"
#include "engine/controls/style_layout.h"
#include "engine/pool/object_pools.h"
#include "controls_fixture.h"
#include "platform/gdi/wingdi.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class Canvas : public ::testing::Test {
 protected:
  // The pools are needed once for the whole suite, not for each test.
  static void SetUpTestSuite() {
    ASSERT_TRUE(test::EnsurePools());
  }
  // One 32-bit value per pixel, with alpha in the top byte. Rows are stepped by the texture's own
  // width, not by the size passed to Resize.
  static uint32_t Pixel(DWORD texture, int32_t x, int32_t y) {
    return GetTexturePixels(texture)[y * GetTextureWidth(texture, FALSE) + x];
  }
};

// A new canvas has a device context but neither bitmap nor texture, and calls made in that state
// must do no harm. The context already carries the text settings: white on a transparent
// background.
TEST_F(Canvas, NothingBeforeTheFirstResize) {
  PaintCanvas canvas;
  ASSERT_NE(canvas.dc(), 0u);
  EXPECT_EQ(canvas.texture(), 0u);
  EXPECT_EQ(canvas.bitmap(), 0u);
  EXPECT_EQ(canvas.alpha(), 0);
  canvas.Update(0, 200);
  EXPECT_EQ(canvas.alpha(), 200) << "only alpha is stored";
  canvas.Clear(0xFFFF0000, 0);
  EXPECT_EQ(canvas.alpha(), 0);
  EXPECT_EQ(GetTextColor(canvas.dc()), 0x00FFFFFFu);
  EXPECT_EQ(GetBkColor(canvas.dc()), 0u);
  EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT);
}

TEST_F(Canvas, KeyedTextOverBlack) {
  PaintCanvas canvas;
  canvas.Resize(40, 16);
  ASSERT_NE(canvas.texture(), 0u);
  ASSERT_NE(canvas.bitmap(), 0u);
  EXPECT_EQ(canvas.rowBytes(), GetTextureWidth(canvas.texture(), FALSE) * 4);
  // A white bar drawn with GDI stands for text: only it survives the key.
  HBRUSH white = CreateSolidBrush(0x00FFFFFF);
  // Covers columns 4 to 9 and rows 4 to 7, so of the pixels read below only (5, 5) is inside.
  RECT bar{4, 4, 10, 8};
  FillRect(canvas.dc(), &bar, white);
  DeleteObject(white);
  canvas.Update(0xFF000000, 255);
  EXPECT_EQ(canvas.alpha(), 255);
  // The brush colour has no alpha, yet the texture pixel is opaque: the update sets alpha on
  // pixels that differ from the key and clears it on those that match.
  EXPECT_EQ(Pixel(canvas.texture(), 5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(canvas.texture(), 0, 0) >> 24, 0u) << "black keyed out";
  EXPECT_EQ(Pixel(canvas.texture(), 20, 10) >> 24, 0u);

  // The alpha of 128 belongs to the canvas as a whole and is not mixed into the pixels, which keep
  // the 0xFF of the fill colour.
  canvas.Clear(0xFF00FF00, 128);
  EXPECT_EQ(Pixel(canvas.texture(), 5, 5), 0xFF00FF00u);
  // The bitmap holds the fill too: an update without drawing keeps it.
  canvas.Update(0xFF000000, 128);
  EXPECT_EQ(Pixel(canvas.texture(), 20, 10), 0xFF00FF00u);
}

TEST_F(Canvas, ResizeKeepsTheDrawingAndOneOldTexture) {
  PaintCanvas canvas;
  canvas.Resize(8, 8);
  DWORD first = canvas.texture();
  canvas.Clear(0xFF112233, 255);
  // Wider but lower: columns 0 to 7 of rows 0 to 3 survive, so (7, 3) is the last kept pixel and
  // (8, 0) the first padded one.
  canvas.Resize(12, 4);
  DWORD second = canvas.texture();
  ASSERT_NE(second, first);
  EXPECT_EQ(Pixel(second, 7, 3), 0xFF112233u) << "earlier drawing at the top left";
  EXPECT_EQ(Pixel(second, 8, 0), 0u) << "padded with colour 0";
  EXPECT_NE(GetTextureBitmap(first), nullptr) << "kept until the next resize";
  EXPECT_EQ(canvas.OldTextures(), std::list<DWORD>{first});
  canvas.Resize(12, 4);
  EXPECT_EQ(canvas.texture(), second) << "same size: nothing";
  canvas.Resize(6, 6);
  EXPECT_EQ(GetTextureBitmap(first), nullptr) << "released by the second resize";
  EXPECT_NE(GetTextureBitmap(second), nullptr);
  EXPECT_EQ(canvas.OldTextures(), std::list<DWORD>{second});
  // Row 3 was still inside the 12 x 4 canvas and is carried over once more. Row 5 was cut off by
  // that resize and does not come back, as the check after the update shows.
  EXPECT_EQ(Pixel(canvas.texture(), 5, 3), 0xFF112233u);
  // The new bitmap mirrors the new texture.
  canvas.Update(0xFF000000, 255);
  EXPECT_EQ(Pixel(canvas.texture(), 5, 3), 0xFF112233u);
  EXPECT_EQ(Pixel(canvas.texture(), 5, 5) >> 24, 0u);
}

TEST_F(Canvas, DestructionReleasesTheTextures) {
  // The handles are kept outside the block so that they can be looked up after the canvas is gone.
  // Two resizes give it both a current and an old texture to release.
  DWORD current, old;
  {
    PaintCanvas canvas;
    canvas.Resize(4, 4);
    old = canvas.texture();
    canvas.Resize(5, 5);
    current = canvas.texture();
  }
  EXPECT_EQ(GetTextureBitmap(old), nullptr);
  EXPECT_EQ(GetTextureBitmap(current), nullptr);
}

// One layout to try; expected holds one rectangle for each piece, in piece order.
struct LayoutCase {
  const char* name;
  int32_t count;
  int32_t style;
  std::vector<RECT> expected;
};

// Element (10, 20)-(110, 80); piece i is (i + 2) x (i + 3) pixels.
TEST(StyleLayout, PiecesFillTheFrame) {
  const RECT e{10, 20, 110, 80};
  SIZE sizes[kMaxStylePieces];
  // Every piece has a different size, and width differs from height, so a swapped piece or axis
  // changes the result.
  for (int i = 0; i < kMaxStylePieces; ++i) sizes[i] = SIZE{i + 2, i + 3};
  // In "3 across" piece 0 is 2 wide and piece 2 is 4 wide, so the middle runs from 12 to 106; each
  // piece keeps its own height. Style 5 lays out down just as 1 does. Eight pieces have no centre:
  // 3 and 4 are the left and right edges. The left edge starts below corner 0 at 20 + 3 = 23 and
  // ends above corner 5 at 80 - 8 = 72.
  const LayoutCase cases[] = {
      {"2 across", 2, 0, {{10, 20, 12, 23}, {107, 20, 110, 24}}},
      {"2 down", 2, 1, {{10, 20, 12, 23}, {10, 76, 13, 80}}},
      {"3 across", 3, 0, {{10, 20, 12, 23}, {12, 20, 106, 24}, {106, 20, 110, 25}}},
      {"3 down", 3, 5, {{10, 20, 12, 23}, {10, 23, 13, 75}, {10, 75, 14, 80}}},
      {"4 corners", 4, 0, {{10, 20, 12, 23}, {107, 20, 110, 24}, {10, 75, 14, 80}, {105, 74, 110, 80}}},
      {"8 pieces",
       8,
       0,
       {{10, 20, 12, 23},
        {12, 20, 106, 24},
        {106, 20, 110, 25},
        {10, 23, 15, 72},
        {104, 25, 110, 70},
        {10, 72, 17, 80},
        {17, 71, 101, 80},
        {101, 70, 110, 80}}},
      {"9 pieces",
       9,
       0,
       {{10, 20, 12, 23},
        {12, 20, 106, 24},
        {106, 20, 110, 25},
        {10, 23, 15, 71},
        {15, 24, 103, 70},
        {103, 25, 110, 69},
        {10, 71, 18, 80},
        {18, 70, 100, 80},
        {100, 69, 110, 80}}},
  };
  for (const LayoutCase& c : cases) {
    RECT out[kMaxStylePieces]{};
    ASSERT_TRUE(LayoutStylePieces(c.count, c.style, e, sizes, out)) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const RECT& want = c.expected[i];
      EXPECT_TRUE(out[i].left == want.left && out[i].top == want.top && out[i].right == want.right &&
                  out[i].bottom == want.bottom)
          << c.name << " piece " << i << ": " << out[i].left << "," << out[i].top << "," << out[i].right << ","
          << out[i].bottom;
    }
  }
  RECT out[kMaxStylePieces];
  // Counts without a layout are refused with false, which lets the caller draw in another way.
  for (int count : {0, 1, 5, 6, 7, 10}) EXPECT_FALSE(LayoutStylePieces(count, 0, e, sizes, out)) << count;
}

TEST(StyleLayout, NoRoomGivesEmptyEdges) {
  const RECT e{0, 0, 6, 6};
  // The caps need 8 of the 6 pixels, so the middle would run from 4 back to 2; its width must come
  // out as 0, not -2.
  SIZE sizes[3] = {{4, 6}, {1, 6}, {4, 6}};
  RECT out[3];
  ASSERT_TRUE(LayoutStylePieces(3, 0, e, sizes, out));
  EXPECT_EQ(out[1].right - out[1].left, 0) << "caps wider than the element";
}

}  // namespace
}  // namespace engine
