/*
 * Checks regions as Region values and through the handle calls of the Windows API. Picture asks
 * Contains about each pixel and writes the answers as text, so a whole shape is compared as one
 * string; RegionOf leads from a handle to the Region behind it. Right and bottom edges are
 * exclusive: a rectangle from 0 to 3 covers pixels 0, 1 and 2. Handles have no owner here, so the
 * tests delete them explicitly.
 */
#include "platform/gdi/region.h"
#include "platform/gdi/wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::gdi::Region;

// Rows of a region as text, '#' inside, '.' outside, over a w x h area.
std::string Picture(const Region& r, int w, int h) {
  std::string s;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s += r.Contains(x, y) ? '#' : '.';
    s += '\n';
  }
  return s;
}

// `complexity` is the result expected from CombineRgn, and `picture` holds four rows of four
// pixels, each ending in a newline.
struct CombineCase {
  int mode;
  int complexity;
  const char* picture;
};

TEST(Region, CombineModesOfTwoOverlappingRectangles) {
  // The first rectangle covers pixels 0 to 2 and the second 1 to 3 both ways, so they share the 2
  // x 2 block at (1, 1). RGN_COPY takes the first and ignores the second.
  const CombineCase cases[] = {
      {RGN_AND, SIMPLEREGION, "....\n.##.\n.##.\n....\n"},
      {RGN_OR, COMPLEXREGION, "###.\n####\n####\n.###\n"},
      {RGN_XOR, COMPLEXREGION, "###.\n#..#\n#..#\n.###\n"},
      {RGN_DIFF, COMPLEXREGION, "###.\n#...\n#...\n....\n"},
      {RGN_COPY, SIMPLEREGION, "###.\n###.\n###.\n....\n"},
  };
  for (const auto& c : cases) {
    HRGN a = CreateRectRgn(0, 0, 3, 3);
    HRGN b = CreateRectRgn(1, 1, 4, 4);
    // CombineRgn replaces the contents of an existing region, so the target must be created first,
    // even if empty.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, a, b, c.mode), c.complexity) << c.mode;
    EXPECT_EQ(Picture(*platform::gdi::RegionOf(out), 4, 4), c.picture) << c.mode;
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(out);
  }
}

TEST(Region, UnionOfTouchingRectanglesCoalescesIntoOne) {
  // The first union stacks two bands of width 5 into 5 x 4, and the second adds columns 5 to 7 at
  // the same height. Unless bands are merged both ways, more than one rectangle remains.
  Region r = Region(0, 0, 5, 2).Union(Region(0, 2, 5, 4)).Union(Region(5, 0, 8, 4));
  ASSERT_EQ(r.rects().size(), 1u);
  EXPECT_EQ(r.complexity(), SIMPLEREGION);
  EXPECT_EQ(r.bounds().right, 8);
  EXPECT_EQ(r.bounds().bottom, 4);
  EXPECT_TRUE(Region(0, 0, 3, 3).Subtract(Region(0, 0, 3, 3)).empty());
}

TEST(Region, RoundedRegionsCutTheirCornersAndLeaveOutTheFarEdges) {
  // The window-shaping idiom: width + 1 and height + 1 cover the window.
  HRGN r3 = CreateRoundRectRgn(0, 0, 7, 5, 3, 3);
  EXPECT_EQ(Picture(*platform::gdi::RegionOf(r3), 7, 5),
            ".####..\n"
            "######.\n"
            "######.\n"
            ".####..\n"
            ".......\n");
  DeleteObject(r3);
}

TEST(Region, CornerShapesBySize) {
  struct Case {
    int ellipse;
    const char* top_rows;  // first rows of an 8 x 8 region
  } cases[] = {
      {0, "########\n########\n"},
      {3, ".######.\n########\n"},
      {5, "..####..\n.######.\n########\n"},
      {6, "...##...\n.######.\n.######.\n"},
  };
  for (const auto& c : cases) {
    // Unlike CreateRoundRectRgn above, this covers the full 8 x 8 pixels, last row and column
    // included.
    Region r = Region::RoundRect(0, 0, 8, 8, c.ellipse, c.ellipse);
    std::string top = c.top_rows;
    // Each row ends in a newline, so counting them tells how many rows to draw.
    int rows = static_cast<int>(std::count(top.begin(), top.end(), '\n'));
    EXPECT_EQ(Picture(r, 8, rows), top) << c.ellipse;
    // Symmetric: the bottom rows mirror the top ones.
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < 8; ++x) EXPECT_EQ(r.Contains(x, y), r.Contains(x, 7 - y)) << c.ellipse << " " << x << "," << y;
    }
  }
}

TEST(Region, PolygonFillsPixelCentresInside) {
  POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
  Region r = Region::Polygon(triangle, 3, ALTERNATE);
  // A pixel belongs to the polygon when its centre does. The slanted side is x + y = 8: (6, 0) has
  // its centre at 6.5 + 0.5 = 7, inside, while (7, 7) gives 15.
  EXPECT_TRUE(r.Contains(0, 0));
  EXPECT_TRUE(r.Contains(6, 0));
  EXPECT_TRUE(r.Contains(0, 6));
  EXPECT_FALSE(r.Contains(0, 8));
  EXPECT_FALSE(r.Contains(7, 7));
  EXPECT_FALSE(r.Contains(4, 4));  // centre (4.5, 4.5) lies beyond the diagonal
  EXPECT_TRUE(r.Contains(3, 3));
}

TEST(Region, RegionDataRoundTripsThroughExtCreateRegion) {
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN hole = CreateRectRgn(3, 3, 6, 6);
  // The target is also a source, so the result must not depend on a half-written target.
  CombineRgn(a, a, hole, RGN_DIFF);
  // A null buffer asks for the size needed.
  DWORD size = GetRegionData(a, 0, nullptr);
  ASSERT_GT(size, sizeof(RGNDATAHEADER));
  std::vector<char> data(size);
  ASSERT_EQ(GetRegionData(a, size, reinterpret_cast<RGNDATA*>(data.data())), size);
  // One byte too few is refused, and the data from the call before must stay intact, since it is
  // read next.
  EXPECT_EQ(GetRegionData(a, size - 1, reinterpret_cast<RGNDATA*>(data.data())), 0u);
  HRGN b = ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(data.data()));
  ASSERT_NE(b, 0u);
  EXPECT_TRUE(EqualRgn(a, b));
  // A header claiming more rectangles than the buffer holds is refused.
  reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount += 1;
  EXPECT_EQ(ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(data.data())), 0u);
  RECT box;
  EXPECT_EQ(GetRgnBox(b, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_FALSE(PtInRegion(b, 4, 4));
  EXPECT_TRUE(PtInRegion(b, 1, 4));
  RECT inside_hole{3, 3, 6, 6};
  // The rectangle fills the hole exactly; its exclusive edge at 6 keeps it from touching the
  // region.
  EXPECT_FALSE(RectInRegion(b, &inside_hole));
  OffsetRgn(b, 100, 0);
  EXPECT_TRUE(PtInRegion(b, 101, 4));
  for (HRGN h : {a, hole, b}) DeleteObject(h);
}

TEST(Region, CallsOnBadHandlesFail) {
  HRGN out = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(CombineRgn(out, 12345, out, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(out, out, out, 9), ERROR);
  RECT r;
  EXPECT_EQ(GetRgnBox(4242, &r), ERROR);
  DeleteObject(out);
  // A deleted handle counts as a bad one.
  EXPECT_FALSE(PtInRegion(out, 0, 0));
}

}  // namespace
