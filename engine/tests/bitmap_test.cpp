// Bitmap geometry: construction and its block, clipping, fills, lines, the
// blit clipping rule, tiling, line clipping and the buffer conversions.
#include "engine/bitmap/bitmap.h"
#include "platform/gdi/wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

// Opaque pixel whose colour names its source position.
uint32_t Marker(int32_t x, int32_t y) { return 0xFF000000u | (static_cast<uint32_t>(y) << 8) | static_cast<uint32_t>(x); }

struct MarkedBitmap : Bitmap {
  MarkedBitmap(int32_t w, int32_t h) : Bitmap(w, h, 0) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) Row(y)[x] = Marker(x, y);
  }
};

TEST(Bitmap, StrideRuleAndBlockHeader) {
  struct Case {
    int32_t width, stride;
  } cases[] = {{1, 8}, {4, 8}, {5, 12}, {8, 12}, {9, 16}};
  for (const auto& c : cases) {
    Bitmap b(c.width, 3, 0x11223344);
    EXPECT_EQ(b.GetStride(), c.stride) << c.width;
    EXPECT_EQ(b.GetStrideBytes(), c.stride * 4);
    const uint32_t* words = b.GetBlock()->words;
    const uint32_t expected[8] = {0x584D5189, 0x020004B8, 32, 0, static_cast<uint32_t>(c.width), 3,
                                  static_cast<uint32_t>(c.stride), static_cast<uint32_t>(c.stride * 4)};
    EXPECT_EQ(std::memcmp(words, expected, sizeof expected), 0);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(b.GetPixels()), reinterpret_cast<const uint8_t*>(words) + 32);
    EXPECT_EQ(std::memcmp(words, "\x89QMX", 4), 0);
    for (int32_t i = 0; i < c.stride * 3; ++i) ASSERT_EQ(b.GetPixels()[i], 0x11223344u);
  }
}

TEST(Bitmap, ConstructorsRefuseBadSizes) {
  struct Case {
    int32_t w, h;
    const char* message;
  } cases[] = {
      {0, 5, "Invalid bitmap size."},
      {5, 0, "Invalid bitmap size."},
      {-1, 5, "Invalid bitmap size."},
      {0x7FFFFFF0, 1, "Can't new Alphas or new Pixels!"},
      {60000, 60000, "Can't new Alphas or new Pixels!"},
  };
  for (const auto& c : cases) {
    try {
      Bitmap b(c.w, c.h, 0);
      ADD_FAILURE() << c.w << " x " << c.h << " accepted";
    } catch (const VXR::BitmapException& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_NE(e.bitmap(), nullptr);
    }
  }
  uint32_t memory[16] = {};
  Bitmap attached;
  EXPECT_THROW(attached.Attach(0, 2, memory, 8), VXR::BitmapException);
  attached.Attach(2, 2, memory, 8);
  EXPECT_TRUE(attached.IsAttached());
  EXPECT_EQ(attached.GetStrideBytes(), 32);
  EXPECT_TRUE(attached.FillRect(1, 1, 1, 1, 7));
  EXPECT_EQ(memory[9], 7u);
  attached.Release();  // frees nothing
  EXPECT_EQ(attached.GetPixels(), nullptr);
}

TEST(Bitmap, ClipToBoundsRows) {
  struct Case {
    int32_t x, y, w, h;
    bool ok;
    int32_t cx, cy, cw, ch;
  } cases[] = {
      {0, 0, 0, 0, true, 0, 0, 10, 8},      // 0 reaches to the edge
      {2, 3, 0, 2, true, 2, 3, 8, 2},
      {-3, 0, 5, 1, true, 0, 0, 2, 1},      // left edge shortens
      {-3, 0, 3, 1, false, 0, 0, 0, 0},     // nothing left
      {-3, 0, 0, 1, false, 0, 0, 0, 0},     // w 0 plus a negative start
      {8, 6, 5, 5, true, 8, 6, 2, 2},       // cut at right and bottom
      {10, 0, 1, 1, false, 0, 0, 0, 0},
      {0, 8, 1, 1, false, 0, 0, 0, 0},
      {0, 0, -1, 1, false, 0, 0, 0, 0},     // negative size
      {0x7FFFFFF0, 0, 0x7FFFFFF0, 1, false, 0, 0, 0, 0},
      {-0x7FFFFFF0, 0, 0x7FFFFFFF, 1, true, 0, 0, 10, 1},
  };
  for (const auto& c : cases) {
    int32_t x = c.x, y = c.y, w = c.w, h = c.h;
    EXPECT_EQ(ClipToBounds(10, 8, &x, &y, &w, &h), c.ok) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    if (c.ok) {
      EXPECT_EQ((std::vector<int32_t>{x, y, w, h}), (std::vector<int32_t>{c.cx, c.cy, c.cw, c.ch}));
    }
  }
}

TEST(Bitmap, ClearWritesStrideColumnsFillRectDoesNot) {
  Bitmap b(5, 2, 0);
  EXPECT_EQ(b.GetStride(), 12);
  EXPECT_EQ(b.Clear(0xAABBCCDD), 0xAABBCCDDu);
  for (int32_t i = 0; i < 12 * 2; ++i) EXPECT_EQ(b.GetPixels()[i], 0xAABBCCDDu);
  b.Clear(0);
  EXPECT_TRUE(b.FillRect(0, 0, 0, 0, 0x01020304));
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 12; ++x) EXPECT_EQ(b.Row(y)[x], x < 5 ? 0x01020304u : 0u) << x;
  EXPECT_FALSE(b.FillRect(5, 0, 1, 1, 9));
  EXPECT_FALSE(b.FillRect(0, 0, -2, 1, 9));
}

TEST(Bitmap, BlendRectAndLines) {
  Bitmap b(6, 4, 0xFF000000);
  EXPECT_TRUE(b.BlendRect(-2, 1, 4, 1, 0x80FFFFFF));
  EXPECT_EQ(b.Row(1)[0], 0xFF7F7F7Fu);
  EXPECT_EQ(b.Row(1)[1], 0xFF7F7F7Fu);
  EXPECT_EQ(b.Row(1)[2], 0xFF000000u);

  // Bresenham, both ends included; points outside are skipped.
  struct Case {
    int32_t x0, y0, x1, y1;
    std::vector<std::pair<int32_t, int32_t>> points;
  } cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {2, 2, 2, 2, {{2, 2}}},
      {-2, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
  };
  for (const auto& c : cases) {
    Bitmap line(6, 4, 0);
    EXPECT_TRUE(line.DrawLine(c.x0, c.y0, c.x1, c.y1, 0xFF00FF00));
    std::vector<std::pair<int32_t, int32_t>> drawn;
    for (const auto& p : c.points) drawn.push_back(p);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 6; ++x) {
        bool expected = false;
        for (const auto& p : c.points) expected |= p.first == x && p.second == y;
        EXPECT_EQ(line.Row(y)[x], expected ? 0xFF00FF00u : 0u) << c.x0 << "," << c.y0 << " at " << x << "," << y;
      }
  }
}

TEST(Bitmap, BlitClipsSourceAndDestinationIndependently) {
  MarkedBitmap src(10, 4);
  struct Case {
    int32_t dx, dy, sx, sy, w, h;
    int32_t x, y;            // a destination pixel
    uint32_t expected;       // what lands there
  } cases[] = {
      {-3, 0, 0, 0, 10, 1, 0, 0, Marker(0, 0)},   // drawn from sx, not sx + 3
      {-3, 0, 0, 0, 10, 1, 6, 0, Marker(6, 0)},
      {-3, 0, 0, 0, 10, 1, 7, 0, 0},              // 3 pixels narrower
      {0, -2, 0, 0, 10, 4, 0, 1, Marker(0, 1)},
      {0, -2, 0, 0, 10, 4, 0, 2, 0},
      {2, 1, -4, 0, 6, 1, 2, 1, Marker(0, 0)},    // source clipped first: 2 wide from 0
      {2, 1, -4, 0, 6, 1, 3, 1, Marker(1, 0)},
      {2, 1, -4, 0, 6, 1, 4, 1, 0},
      {5, 0, 8, 3, 0, 0, 6, 0, Marker(9, 3)},     // size 0 reaches the source's edge
  };
  for (const auto& c : cases) {
    Bitmap dst(10, 4, 0);
    EXPECT_TRUE(dst.Blit(c.dx, c.dy, src, c.sx, c.sy, c.w, c.h));
    EXPECT_EQ(dst.Row(c.y)[c.x], c.expected) << c.dx << "," << c.dy << " at " << c.x << "," << c.y;
  }
  Bitmap dst(10, 4, 0);
  EXPECT_FALSE(dst.Blit(10, 0, src, 0, 0, 1, 1));
  EXPECT_FALSE(dst.Blit(0, 0, src, 10, 0, 1, 1));
  EXPECT_TRUE(dst.ClipBlit(0, 0, src, 0, 0, 1, 1));
  EXPECT_EQ(dst.Row(0)[0], 0u) << "ClipBlit draws nothing";
}

TEST(Bitmap, TiledBlits) {
  MarkedBitmap tile(10, 10);
  {
    Bitmap dst(25, 10, 0);
    EXPECT_TRUE(dst.TileAlphaBlit(0, 0, 25, 10, tile, 0, 0, 10, 10, 255));
    for (int32_t x = 0; x < 25; ++x) EXPECT_EQ(dst.Row(3)[x], Marker(x % 10, 3)) << x;
  }
  {
    Bitmap dst(25, 10, 0);
    EXPECT_TRUE(dst.TileAlphaBlit(0, 0, 25, 10, tile, 0, 0, 10, 10, 0)) << "opacity 0 reports true";
    for (int32_t x = 0; x < 25; ++x) EXPECT_EQ(dst.Row(3)[x], 0u);
    EXPECT_FALSE(dst.TileAlphaBlit(30, 0, 5, 5, tile, 0, 0, 10, 10, 0)) << "clipped away";
  }
  {
    // A clip record cuts the tiles; the source follows the cut.
    Bitmap dst(25, 10, 0);
    RECT clip{13, 2, 22, 4};
    EXPECT_TRUE(dst.TileAlphaBlit(0, 0, 25, 10, tile, 0, 0, 10, 10, 255, &clip));
    EXPECT_EQ(dst.Row(2)[13], Marker(3, 2));
    EXPECT_EQ(dst.Row(3)[21], Marker(1, 3));
    EXPECT_EQ(dst.Row(3)[12], 0u);
    EXPECT_EQ(dst.Row(4)[13], 0u);
    RECT outside{30, 0, 40, 10};
    EXPECT_FALSE(dst.TileAlphaBlit(0, 0, 25, 10, tile, 0, 0, 10, 10, 255, &outside));
  }
  {
    // A destination smaller than the tile draws one cut tile.
    Bitmap dst(25, 10, 0);
    EXPECT_TRUE(dst.TileAddBlit(4, 0, 3, 2, tile, 2, 2, 10, 8, 255));
    EXPECT_EQ(dst.Row(0)[4], 0x00000101u) << "source (2, 2) added: (2 x 255) >> 8 = 1";
    EXPECT_EQ(dst.Row(0)[7], 0u);
    EXPECT_EQ(dst.Row(2)[4], 0u);
  }
  {
    // Mode 5 does not clip first and overwrites with transparent black.
    Bitmap holes(2, 1, 0);
    holes.Row(0)[1] = 0xFF00FF00;
    Bitmap dst(5, 1, 0xFF123456);
    EXPECT_TRUE(dst.TilePremultipliedCopy(-1, 0, 6, 1, holes, 0, 0, 2, 1, 255));
    // Tiles start at -1; the first tile's own blit clips its destination
    // without moving the source, so pixel 0 gets source pixel 0.
    std::vector<uint32_t> expected = {0, 0, 0xFF00FF00, 0, 0xFF00FF00};
    EXPECT_EQ(std::vector<uint32_t>(dst.Row(0), dst.Row(0) + 5), expected);
    EXPECT_FALSE(dst.TilePremultipliedCopy(0, 0, 5, 1, holes, 0, 0, 0, 1, 255)) << "empty source tile";
  }
  {
    // A one-pixel tile over a vast area draws only where the area meets the bitmap.
    Bitmap dot(1, 1, 0xFFFFFFFF), dst(4, 4, 0);
    EXPECT_TRUE(dst.TilePremultipliedCopy(-0x70000000, -0x70000000, 0x7FFFFFFF, 0x7FFFFFFF, dot, 0, 0, 1, 1, 255));
    EXPECT_EQ(dst.Row(3)[3], 0xFFFFFFFFu);
  }
}

// Tiles over many columns, every mode, against the pixel each one must get:
// the source pixel at the tiles' phase (from the area's corner once cut to
// the bitmap), blended by the mode's own blit one pixel at a time, and
// nothing outside the area, the clip and the bitmap.
TEST(Bitmap, ManyTilesAcrossGiveEachPixelItsTilePixel) {
  using Tiled = bool (Bitmap::*)(int32_t, int32_t, int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t,
                                 int32_t, uint32_t, const RECT*);
  using Single = bool (Bitmap::*)(int32_t, int32_t, const Bitmap&, int32_t, int32_t, int32_t, int32_t, uint32_t);
  struct Mode {
    const char* name;
    Tiled tiled;
    Single single;
  } modes[] = {
      {"alpha", &Bitmap::TileAlphaBlit, &Bitmap::AlphaBlit},
      {"add", &Bitmap::TileAddBlit, &Bitmap::AddBlit},
      {"sub", &Bitmap::TileSubBlit, &Bitmap::SubBlit},
      {"grey", &Bitmap::TileGreyBlit, &Bitmap::GreyBlit},
  };
  struct Case {
    const char* what;
    int32_t dx, dy, dw, dh, sx, sy, sw, sh;
    uint32_t opacity;
    bool clipped;
    RECT clip;
  } cases[] = {
      {"narrow tiles over the whole bitmap", 0, 0, 61, 23, 0, 0, 4, 3, 255, false, {}},
      {"area from off the left and top edges", -7, -5, 60, 40, 1, 1, 5, 4, 200, false, {}},
      {"area past the right and bottom edges", 9, 4, 80, 40, 2, 0, 3, 5, 128, false, {}},
      {"a clip cutting tiles mid-way", 0, 0, 61, 23, 0, 0, 4, 3, 255, true, {6, 3, 49, 17}},
      {"tile phase kept under a clip", 3, 2, 50, 19, 1, 2, 6, 4, 77, true, {11, 5, 40, 21}},
  };
  Bitmap tile(8, 8, 0);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 8; ++x) tile.Row(y)[x] = ((x * 37 + y * 11) % 256) << 24 | (x * 29) << 16 | (y * 31) << 8 | 0x40;
  for (const Mode& mode : modes)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(mode.name) + ": " + c.what);
      Bitmap tiled(61, 23, 0xFF336699), expected(61, 23, 0xFF336699);
      (tiled.*mode.tiled)(c.dx, c.dy, c.dw, c.dh, tile, c.sx, c.sy, c.sw, c.sh, c.opacity,
                          c.clipped ? &c.clip : nullptr);
      for (int32_t y = 0; y < 23; ++y)
        for (int32_t x = 0; x < 61; ++x) {
          bool inside = x >= c.dx && x < c.dx + c.dw && y >= c.dy && y < c.dy + c.dh;
          if (c.clipped) inside = inside && x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
          if (!inside) continue;
          // The area is cut to the bitmap first: the tiles start at its cut corner.
          int32_t from_x = c.sx + (x - std::max(c.dx, 0)) % c.sw, from_y = c.sy + (y - std::max(c.dy, 0)) % c.sh;
          (expected.*mode.single)(x, y, tile, from_x, from_y, 1, 1, c.opacity);
        }
      for (int32_t y = 0; y < 23; ++y)
        ASSERT_EQ(std::vector<uint32_t>(tiled.Row(y), tiled.Row(y) + 61),
                  std::vector<uint32_t>(expected.Row(y), expected.Row(y) + 61))
            << "row " << y;
    }
}

TEST(Bitmap, ClipLineRows) {
  const RECT clip{0, 0, 10, 10};
  struct Case {
    int32_t x0, y0, x1, y1;
    bool ok;
    int32_t cx0, cy0, cx1, cy1;
  } cases[] = {
      {-5, 0, -5, 10, false, 0, 0, 0, 0},   // vertical, left of the clip
      {-5, 5, 20, 5, true, 0, 5, 9, 5},     // horizontal through: L .. R - 1
      {20, 5, -5, 5, true, 0, 5, 9, 5},     // end points ordered
      {3, -4, 3, 14, true, 3, 0, 3, 9},
      {2, 2, 7, 7, true, 2, 2, 7, 7},
      {-10, -10, 20, 20, true, 0, 0, 9, 9},
      {0, 12, 9, 12, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    EXPECT_EQ(ClipLine(&x0, &y0, &x1, &y1, clip), c.ok) << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
    if (c.ok) {
      EXPECT_EQ((std::vector<int32_t>{x0, y0, x1, y1}), (std::vector<int32_t>{c.cx0, c.cy0, c.cx1, c.cy1}));
    }
  }
}

TEST(Bitmap, DrawRectClippedBlendsCornersTwice) {
  Bitmap b(10, 10, 0xFFFFFFFF);
  EXPECT_TRUE(DrawRectClipped(&b, 1, 1, 8, 8, 0x80000000, RECT{0, 0, 10, 10}));
  const uint32_t edge = 0xFF7E7E7E;    // (255 x 127) >> 8
  const uint32_t corner = 0xFF3E3E3E;  // (126 x 127) >> 8
  for (auto [x, y] : {std::pair{1, 1}, {8, 1}, {8, 8}, {1, 8}}) EXPECT_EQ(b.Row(y)[x], corner) << x << "," << y;
  for (auto [x, y] : {std::pair{4, 1}, {8, 4}, {4, 8}, {1, 4}}) EXPECT_EQ(b.Row(y)[x], edge) << x << "," << y;
  EXPECT_EQ(b.Row(4)[4], 0xFFFFFFFFu);
  EXPECT_EQ(b.Row(0)[0], 0xFFFFFFFFu);
  // Clipped: the part inside is drawn.
  Bitmap c(10, 10, 0);
  EXPECT_TRUE(DrawLineClipped(&c, -5, 5, 20, 5, 0xFFFFFFFF, RECT{2, 0, 6, 10}));
  EXPECT_EQ(c.Row(5)[1], 0u);
  EXPECT_EQ(c.Row(5)[2], 0xFFFFFFFFu);
  EXPECT_EQ(c.Row(5)[5], 0xFFFFFFFFu);
  EXPECT_EQ(c.Row(5)[6], 0u);
}

TEST(Bitmap, CopyFromBuffer) {
  // 24-bit rows of 2 pixels, stride 8 bytes.
  uint8_t rows[3][8] = {{1, 2, 3, 4, 5, 6, 0, 0}, {7, 8, 9, 10, 11, 12, 0, 0}, {13, 14, 15, 16, 17, 18, 0, 0}};
  uint8_t original[3][8];
  std::memcpy(original, rows, sizeof rows);
  {
    Bitmap b(2, 3, 0x55555555);
    EXPECT_FALSE(b.CopyFromBuffer(0, 0, 2, 3, 0, 16, rows, 8, true));
    EXPECT_EQ(std::memcmp(rows, original, sizeof rows), 0) << "16 bits change nothing";
    EXPECT_EQ(b.Row(0)[0], 0x55555555u);
  }
  {
    Bitmap b(2, 3, 0);
    EXPECT_TRUE(b.CopyFromBuffer(0, 0, 2, 3, 0, 24, rows, 8, false));
    EXPECT_EQ(b.Row(0)[0], 0xFF030201u);
    EXPECT_EQ(b.Row(2)[1], 0xFF121110u);
  }
  {
    Bitmap b(2, 3, 0);
    EXPECT_TRUE(b.CopyFromBuffer(0, 0, 2, 3, 0, 24, rows, 8, true));
    EXPECT_EQ(b.Row(0)[0], 0xFF0F0E0Du) << "last buffer row on top";
    EXPECT_EQ(b.Row(2)[1], 0xFF060504u);
    EXPECT_EQ(std::memcmp(rows[0], original[2], 8), 0) << "the caller's buffer is left flipped";
    EXPECT_EQ(std::memcmp(rows[2], original[0], 8), 0);
  }
  uint32_t words[2] = {0x00ABCDEF, 0x80123456};
  Bitmap b(2, 1, 0);
  EXPECT_TRUE(b.CopyFromBuffer(0, 0, 0, 0, 0, 32, words, 8, false));
  EXPECT_EQ(b.Row(0)[0], 0x00ABCDEFu) << "32 bits keep their alpha";
  EXPECT_EQ(b.Row(0)[1], 0x80123456u);
}

TEST(Bitmap, ColorKey) {
  const uint32_t key = 0x12FF00FF;
  struct Case {
    const char* what;
    int bits;
    bool with_source;
    bool ok;
    uint32_t keyed, other;  // results at a key pixel and at another pixel
  } cases[] = {
      {"in place, 32", 32, false, true, 0x00FF00FF, 0xFF102030},
      {"in place, 24 changes nothing", 24, false, true, 0x40FF00FF, 0x40102030},
      {"32-bit source", 32, true, true, 0x00FF00FF, 0x40102030},
      {"24-bit source", 24, true, true, 0x00FF00FF, 0xFF102030},
      {"16 bits refused", 16, true, false, 0x40FF00FF, 0x40102030},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap b(2, 1, 0);
    b.Row(0)[0] = 0x40FF00FF;
    b.Row(0)[1] = 0x40102030;
    uint32_t source32[2] = {0x40FF00FF, 0x40102030};
    uint8_t source24[6] = {0xFF, 0x00, 0xFF, 0x30, 0x20, 0x10};
    const void* source = !c.with_source ? nullptr : c.bits == 24 ? static_cast<const void*>(source24) : source32;
    if (c.with_source) b.Clear(0x99999999);
    EXPECT_EQ(b.ColorKey(0, 0, 0, 0, key, source, c.bits, c.bits == 24 ? 6 : 8), c.ok);
    if (c.with_source && !c.ok) continue;
    EXPECT_EQ(b.Row(0)[0], c.keyed);
    EXPECT_EQ(b.Row(0)[1], c.other);
  }
}

TEST(Bitmap, DrawToDcCopiesTheClippedSourceRectangle) {
  HDC dc = CreateCompatibleDC(0);
  ASSERT_NE(dc, 0u);
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{40, 8, -6, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  ASSERT_NE(dib, 0u);
  HGDIOBJ old = SelectObject(dc, dib);
  auto* target = static_cast<uint32_t*>(bits);
  std::fill_n(target, 8 * 6, 0u);
  MarkedBitmap src(6, 4);
  EXPECT_TRUE(src.DrawToDC(dc, 1, 2, 3, 2, 2, 1, 3, 2));
  auto at = [&](int x, int y) { return target[y * 8 + x] & 0x00FFFFFF; };
  EXPECT_EQ(at(1, 2), Marker(2, 1) & 0x00FFFFFF);
  EXPECT_EQ(at(3, 3), Marker(4, 2) & 0x00FFFFFF);
  EXPECT_EQ(at(4, 2), 0u);
  EXPECT_EQ(at(1, 4), 0u);
  EXPECT_FALSE(src.DrawToDC(dc, 0, 0, 2, 2, 6, 0, 2, 2)) << "source outside the bitmap";
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
}

}  // namespace
}  // namespace engine
