// Brushes, pens, rectangles, rounded rectangles, lines, edges and regions
// painted on a DC.
#include "gdi_test_support.h"

#include <string>

namespace {

using gdi_test::Canvas;

// Rows as text: '#' for pixels of `ink`, '.' for others.
std::string Picture(const Canvas& c, uint32_t ink) {
  // `ink` is 0x00RRGGBB and should differ from the canvas's background, or untouched pixels would
  // show as '#'.
  std::string s;
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) s += c.Rgb(x, y) == ink ? '#' : '.';
    s += '\n';
  }
  return s;
}

TEST(Fill, FillRectCoversLeftTopUpToRightBottomAndWritesZeroAlpha) {
  Canvas c(4, 3);
  // The background starts with alpha 0xFF, so an alpha of 0 after the fill must have been written
  // by FillRect.
  c.Fill(0xFF000000);
  RECT r{1, 1, 3, 3};
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  EXPECT_NE(FillRect(c.dc(), &r, white), 0);
  EXPECT_EQ(Picture(c, 0xFFFFFF), "....\n.##.\n.##.\n");
  EXPECT_EQ(c.At(1, 1), 0x00FFFFFFu);
  // A system colour index + 1 stands for its brush.
  RECT all{0, 0, 4, 3};
  FillRect(c.dc(), &all, static_cast<HBRUSH>(COLOR_WINDOW + 1));
  EXPECT_EQ(c.Rgb(0, 0), 0xFFFFFFu);
  // The number is neither a live brush nor a colour index + 1, so the call reports failure.
  EXPECT_EQ(FillRect(c.dc(), &r, 777777), 0);
}

TEST(Fill, FrameRectHatchAndPatternBrushes) {
  Canvas c(4, 4);
  RECT r{0, 0, 4, 4};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FrameRect(c.dc(), &r, red);
  EXPECT_EQ(Picture(c, 0xFF0000), "####\n#..#\n#..#\n####\n");
  DeleteObject(red);

  Canvas h(8, 8);
  HBRUSH cross = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  // In opaque mode the gaps of the hatch would be filled with the background colour.
  SetBkMode(h.dc(), TRANSPARENT);
  RECT all{0, 0, 8, 8};
  FillRect(h.dc(), &all, cross);
  // (7, 3) lies on a vertical line of the cross pattern; (3, 3) in the same row is a gap, so no
  // horizontal line runs there.
  EXPECT_EQ(h.Rgb(7, 3), 0x0000FFu);
  EXPECT_EQ(h.Rgb(3, 3), 0u) << "transparent gaps";
  DeleteObject(cross);

  const uint32_t tile[] = {0x00FF0000, 0x0000FF00};
  HBITMAP pattern = CreateBitmap(2, 1, 1, 32, tile);
  HBRUSH brush = CreatePatternBrush(pattern);
  DeleteObject(pattern);  // the brush keeps its own copy
  Canvas p(4, 1);
  RECT row{0, 0, 4, 1};
  FillRect(p.dc(), &row, brush);
  // The 2-pixel tile repeats from the left edge: x = 2 is tile column 0, red, and x = 3 is column
  // 1, green.
  EXPECT_EQ(p.Rgb(2, 0), 0xFF0000u);
  EXPECT_EQ(p.Rgb(3, 0), 0x00FF00u);
  DeleteObject(brush);
}

TEST(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Canvas c(5, 4);
  // A colour that neither the pen nor the brush uses tells untouched pixels from painted ones.
  c.Fill(0x123456);
  // Default objects: black pen, white brush.
  Rectangle(c.dc(), 0, 0, 5, 4);
  EXPECT_EQ(Picture(c, 0), "#####\n#...#\n#...#\n#####\n");
  EXPECT_EQ(c.Rgb(1, 1), 0xFFFFFFu);
  // Without a pen the filled area is one pixel smaller on the right and bottom.
  c.Fill(0x123456);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 0, 0, 5, 4);
  EXPECT_EQ(Picture(c, 0xFFFFFF), "####.\n####.\n####.\n.....\n");
  // A hollow brush leaves the inside.
  c.Fill(0x123456);
  SelectObject(c.dc(), GetStockObject(BLACK_PEN));
  SelectObject(c.dc(), GetStockObject(HOLLOW_BRUSH));
  Rectangle(c.dc(), 0, 0, 5, 4);
  EXPECT_EQ(c.Rgb(2, 2), 0x123456u);
}

TEST(Shapes, RoundRectCutsCorners) {
  Canvas c(7, 5);
  c.Fill(0x123456);
  // With the default black pen, outline and inside share one colour, so the picture shows the
  // whole shape.
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  RoundRect(c.dc(), 0, 0, 7, 5, 3, 3);
  // The shape reaches the last row and column, whereas CreateRoundRectRgn with the same numbers
  // leaves them out.
  EXPECT_EQ(Picture(c, 0),
            ".#####.\n"
            "#######\n"
            "#######\n"
            "#######\n"
            ".#####.\n");
}

TEST(Shapes, LinesLeaveOutTheirLastPixel) {
  Canvas c(5, 5);
  HPEN white = static_cast<HPEN>(GetStockObject(WHITE_PEN));
  SelectObject(c.dc(), white);
  MoveToEx(c.dc(), 0, 0, nullptr);
  // Each line starts at the current position, where the one before ended, and so draws the pixel
  // that one left out: (4, 0) belongs to the second line and (4, 4) to the third.
  LineTo(c.dc(), 4, 0);
  LineTo(c.dc(), 4, 4);
  LineTo(c.dc(), 0, 0);
  EXPECT_EQ(Picture(c, 0xFFFFFF),
            "#####\n"
            ".#..#\n"
            "..#.#\n"
            "...##\n"
            "....#\n");
  POINT p;
  GetCurrentPositionEx(c.dc(), &p);
  // The position moves to the given end point, although that pixel is not part of the line.
  EXPECT_EQ(p.x, 0);
  // Backwards lines cover the same cells as forwards ones.
  Canvas d(5, 1);
  SelectObject(d.dc(), white);
  MoveToEx(d.dc(), 4, 0, nullptr);
  LineTo(d.dc(), 0, 0);
  // Drawn from 4 to 0, the line still leaves out its end point, which is now the leftmost pixel.
  EXPECT_EQ(Picture(d, 0xFFFFFF), ".####\n");
}

TEST(Shapes, DottedPensAndXorMode) {
  Canvas c(12, 1);
  HPEN dot = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
  SelectObject(c.dc(), dot);
  SetBkMode(c.dc(), TRANSPARENT);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 12, 0);
  // The dots are 3 pixels on and 3 off, so 12 pixels hold the pattern twice.
  EXPECT_EQ(Picture(c, 0xFFFFFF), "###...###...\n");
  // Another pen goes in first, so that the dotted one is no longer in use by the DC when it is
  // deleted.
  SelectObject(c.dc(), GetStockObject(WHITE_PEN));
  DeleteObject(dot);
  // White XORed onto white gives black and onto black gives white, so the solid line turns the
  // dots into gaps and the gaps into dots.
  SetROP2(c.dc(), R2_XORPEN);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 12, 0);
  EXPECT_EQ(Picture(c, 0xFFFFFF), "...###...###\n");
}

TEST(Shapes, PolygonFillsAndOutlines) {
  Canvas c(9, 9);
  SelectObject(c.dc(), GetStockObject(WHITE_PEN));
  SelectObject(c.dc(), GetStockObject(GRAY_BRUSH));
  POINT triangle[] = {{0, 0}, {8, 0}, {0, 8}};
  Polygon(c.dc(), triangle, 3);
  // (0, 0) is a corner of the outline, (2, 2) lies inside, and (7, 7) is beyond the slanted side x
  // + y = 8 and keeps the canvas's initial 0.
  EXPECT_EQ(c.Rgb(0, 0), 0xFFFFFFu);
  EXPECT_EQ(c.Rgb(2, 2), 0x808080u);
  EXPECT_EQ(c.Rgb(7, 7), 0u);
}

TEST(Shapes, DrawEdgeUsesTheThreeDimensionalColours) {
  Canvas c(4, 4);
  RECT r{0, 0, 4, 4};
  EXPECT_TRUE(DrawEdge(c.dc(), &r, EDGE_RAISED, BF_TOP | BF_BOTTOM));
  // COLORREF keeps red in its low byte, the canvas in its high one: RGB(255, 0, 0) is 0x0000FF and
  // becomes 0xFF0000.
  auto as_pixel = [](int index) {
    COLORREF v = GetSysColor(index);
    return static_cast<uint32_t>((GetRValue(v) << 16) | (GetGValue(v) << 8) | GetBValue(v));
  };
  // Each edge is two pixels thick, so the top takes rows 0 and 1 and the bottom rows 2 and 3,
  // which together fill the canvas.
  EXPECT_EQ(c.Rgb(1, 0), as_pixel(COLOR_3DLIGHT));
  EXPECT_EQ(c.Rgb(1, 1), as_pixel(COLOR_3DHILIGHT));
  EXPECT_EQ(c.Rgb(1, 2), as_pixel(COLOR_3DSHADOW));
  EXPECT_EQ(c.Rgb(1, 3), as_pixel(COLOR_3DDKSHADOW));
  Canvas d(6, 6);
  RECT adjusted{0, 0, 6, 6};
  DrawEdge(d.dc(), &adjusted, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
  // BF_ADJUST shrinks the rectangle by the two edge pixels on each side, from 0..6 to 2..4.
  // BF_MIDDLE paints that inner area in the face colour, as checked at (2, 3).
  EXPECT_EQ(adjusted.left, 2);
  EXPECT_EQ(adjusted.bottom, 4);
  EXPECT_EQ(d.Rgb(0, 0), as_pixel(COLOR_3DSHADOW));
  EXPECT_EQ(d.Rgb(5, 5), as_pixel(COLOR_3DHILIGHT));
  EXPECT_EQ(d.Rgb(4, 4), as_pixel(COLOR_3DLIGHT));
  EXPECT_EQ(d.Rgb(2, 3), as_pixel(COLOR_3DFACE));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_INFOTEXT), RGB(0, 0, 0));
  // An unknown index gives 0, the same value as black, so the result alone cannot tell the two
  // apart.
  EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(Shapes, RegionsPaintThroughTheirOwnCalls) {
  Canvas c(6, 6);
  HRGN r = CreateRectRgn(1, 1, 5, 5);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FrameRgn(c.dc(), r, red, 1, 1);
  // The region covers pixels 1 to 4, and the frame is drawn inside its edge, leaving a 2 x 2
  // middle.
  EXPECT_EQ(Picture(c, 0xFF0000), "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n");
  FillRgn(c.dc(), r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The fill has just made the region white, so inverting it gives 0.
  InvertRgn(c.dc(), r);
  EXPECT_EQ(c.Rgb(2, 2), 0u);
  EXPECT_FALSE(FillRgn(c.dc(), 4242, red));
  // The painting calls leave the region and brush with the caller, who deletes them.
  DeleteObject(r);
  DeleteObject(red);
}

}  // namespace
