// Blits, stretches, blends, colour keys, gradients and DIB transfers.
#include "gdi_test_support.h"

#include <algorithm>
#include <vector>

namespace {

using gdi_test::Canvas;

// These constants are pixel values, 0x00RRGGBB, whereas the RGB() macro yields a COLORREF with red
// in the low byte. RGB(255, 0, 0) is 0x0000FF as a number, yet what it draws must read back as
// kRed.
constexpr uint32_t kRed = 0x00FF0000, kGreen = 0x0000FF00, kBlue = 0x000000FF;

// Writes straight into the bitmap's pixels, so the DC's origins and clip play no part, and the top
// byte is stored as well as the colour.
void Put(Canvas& c, int x, int y, uint32_t argb) { platform::gdi::BitmapPixels(c.bitmap())->SetPixel(x, y, argb); }

TEST(BitBlt, CopiesAllFourBytesAndHonoursOriginsAndClip) {
  Canvas src(4, 4), dst(8, 8);
  Put(src, 1, 1, 0x80112233);
  SetViewportOrgEx(src.dc(), 1, 1, nullptr);  // source logical (0, 0) is pixel (1, 1)
  HRGN clip = CreateRectRgn(0, 0, 3, 8);
  // The clip ends at x = 3, so of the columns 2 to 4 that the first blit aims at, just column 2
  // may change.
  SelectClipRgn(dst.dc(), clip);
  EXPECT_TRUE(BitBlt(dst.dc(), 2, 2, 3, 3, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(2, 2), 0x80112233u);
  // The whole target lies right of the clip. The call still reports success; having nothing to
  // draw is not a failure. The 0 below also relies on a new canvas starting out zeroed.
  EXPECT_TRUE(BitBlt(dst.dc(), 3, 3, 3, 3, src.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(3, 3), 0u) << "outside the clip";
  DeleteObject(clip);
}

TEST(BitBlt, SourceOutsideItsBitmapLeavesTheDestination) {
  Canvas src(2, 2), dst(4, 4);
  src.Fill(0xFFFFFF);
  dst.Fill(0x123456);
  // Destination (0, 0) maps to source (-1, -1) and (3, 3) maps to (2, 2), both outside the 2x2
  // bitmap, so those pixels keep their fill. (1, 1) maps to source (0, 0) and is copied.
  EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), -1, -1, SRCCOPY));
  EXPECT_EQ(dst.Rgb(0, 0), 0x123456u);
  EXPECT_EQ(dst.Rgb(1, 1), 0xFFFFFFu);
  EXPECT_EQ(dst.Rgb(3, 3), 0x123456u);
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
  Canvas c(6, 1);
  for (int x = 0; x < 6; ++x) Put(c, x, 0, static_cast<uint32_t>(x + 1));
  // The pixels start as 1 to 6, and the first five move one place right. A plain left-to-right
  // loop would read pixels it had just overwritten and spread the 1 along the row; a correct copy
  // leaves the value x at each x from 1 on.
  BitBlt(c.dc(), 1, 0, 5, 1, c.dc(), 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(c.Rgb(x, 0), static_cast<uint32_t>(x)) << x;
}

// Copies of whole rows between bitmaps of one width, small (one block) and
// large (row by row), with and without a row offset and a clip band.
TEST(BitBlt, WholeRowsCopyEveryPixel) {
  struct Case {
    int width, height, src_y, dst_y;
    bool bottom_up, clip;
  } cases[] = {
      {4, 3, 0, 0, false, false},   {64, 48, 1, 0, false, false}, {64, 48, 0, 2, false, true},
      {256, 80, 0, 0, false, false}, {256, 80, 3, 1, false, true}, {16, 6, 1, 0, true, false},
      {301, 70, 2, 1, false, true},  // vector moves and the row's tail
  };
  for (const Case& c : cases) {
    // Source and destination share one orientation in each case, so a row offset means the same
    // direction in both.
    Canvas src(c.width, c.height, 32, !c.bottom_up), dst(c.width, c.height, 32, !c.bottom_up);
    // Each pixel gets a value of its own, which exposes a shifted row or column. The 0x01 in the
    // top byte keeps even pixel (0, 0) distinct from the zero fill, and the largest index, 301 *
    // 70 - 1, stays well below that byte.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) Put(src, x, y, 0x01000000u + static_cast<uint32_t>(y * c.width + x));
    dst.Fill(0);
    // The band leaves out the first and last rows, so a clipped copy has to stop short at both
    // ends.
    const int top = 1, bottom = c.height - 1;  // the clip band's rows
    HRGN band = CreateRectRgn(0, top, c.width, bottom);
    if (c.clip) SelectClipRgn(dst.dc(), band);
    // The larger offset limits the count, which keeps both row ranges inside their bitmaps. With
    // height 80, src_y 3 and dst_y 1, 77 rows go from 3..79 to 1..77.
    const int rows = c.height - std::max(c.src_y, c.dst_y);
    EXPECT_TRUE(BitBlt(dst.dc(), 0, c.dst_y, c.width, rows, src.dc(), 0, c.src_y, SRCCOPY));
    // Mismatches are counted and reported once per case, since a check for each pixel could print
    // thousands of failures.
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      const bool copied = y >= c.dst_y && y < c.dst_y + rows && (!c.clip || (y >= top && y < bottom));
      for (int x = 0; x < c.width; ++x) {
        // Undoes the row offset to find the source pixel. In the 16x6 case with src_y 1,
        // destination (0, 0) expects index (0 - 0 + 1) * 16 + 0 = 16, which is 0x01000010. Rows
        // that were not copied must still hold the zero fill.
        const uint32_t expected = copied ? 0x01000000u + static_cast<uint32_t>((y - c.dst_y + c.src_y) * c.width + x) : 0;
        if (dst.At(x, y) != expected) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << c.width << " x " << c.height << " from row " << c.src_y << " to row " << c.dst_y;
    DeleteObject(band);
  }
}

// Source, destination and brush have overlapping but different bits, so an operation that mixes up
// its operands shows. For SRCERASE, 0xF000F0 & ~0xFF0F00 gives 0x0000F0, while swapping the two
// would give 0x0F0F00.
TEST(BitBlt, RasterOperationsCombineSourceDestinationAndBrush) {
  struct Case {
    DWORD rop;
    uint32_t expected;
  } cases[] = {
      {SRCAND, 0x00F000F0 & 0x00FF0F00},     {SRCPAINT, 0x00F000F0 | 0x00FF0F00},
      {SRCINVERT, 0x00F000F0 ^ 0x00FF0F00},  {NOTSRCCOPY, ~0x00F000F0u & 0xFFFFFF},
      {DSTINVERT, ~0x00FF0F00u & 0xFFFFFF},  {PATCOPY, 0x000000FF},
      {PATINVERT, 0x000000FF ^ 0x00FF0F00},  {BLACKNESS, 0},
      {WHITENESS, 0xFFFFFF},                 {MERGECOPY, 0x00F000F0 & 0x000000FF},
      {SRCERASE, 0x00F000F0 & ~0x00FF0F00u}, {NOTSRCERASE, ~(0x00F000F0u | 0x00FF0F00u) & 0xFFFFFF},
  };
  Canvas src(1, 1), dst(1, 1);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(dst.dc(), blue);
  for (const auto& c : cases) {
    // Both pixels are set again for each operation, because the previous blit overwrote the
    // destination.
    Put(src, 0, 0, 0x00F000F0);
    Put(dst, 0, 0, 0x00FF0F00);
    EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, c.rop));
    // Rgb masks off the top byte, so what an inverting operation does to it is not tested here.
    EXPECT_EQ(dst.Rgb(0, 0), c.expected) << std::hex << c.rop;
  }
  // A stock brush replaces the blue one first, so that the DC does not hold it when it is deleted.
  SelectObject(dst.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(blue);
}

TEST(BitBlt, MonochromeTakesTextAndBackgroundColours) {
  HDC mono_dc = CreateCompatibleDC(0);
  const BYTE bits[] = {0x80, 0x00};  // one row, 16-bit aligned: pixel 0 white, pixel 1 black
  HBITMAP mono = CreateBitmap(2, 1, 1, 1, bits);
  SelectObject(mono_dc, mono);
  Canvas dst(2, 1);
  SetTextColor(dst.dc(), RGB(255, 0, 0));
  SetBkColor(dst.dc(), RGB(0, 0, 255));
  BitBlt(dst.dc(), 0, 0, 2, 1, mono_dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Rgb(0, 0), kBlue) << "white bits take the background colour";
  EXPECT_EQ(dst.Rgb(1, 0), kRed) << "black bits take the text colour";

  // Colour to monochrome: the source background colour becomes white.
  Put(dst, 0, 0, 0x00FF00FF);
  // This pixel differs from the background colour set next, so it has to turn into a black, 0,
  // bit.
  Put(dst, 1, 0, 0x00123456);
  SetBkColor(dst.dc(), RGB(255, 0, 255));
  BitBlt(mono_dc, 0, 0, 2, 1, dst.dc(), 0, 0, SRCCOPY);
  BYTE out[2] = {};
  GetBitmapBits(mono, 2, out);
  // The leftmost pixel is the highest bit. 0xC0 keeps the two real pixels and ignores the row's
  // padding; 0x80 means white, then black.
  EXPECT_EQ(out[0] & 0xC0, 0x80);
  // The DC goes first, which releases the bitmap from its selection so that it can be deleted.
  DeleteDC(mono_dc);
  DeleteObject(mono);
}

TEST(StretchBlt, NearestAndHalftone) {
  Canvas src(2, 2), dst(4, 4);
  Put(src, 0, 0, 0xFFFFFF);
  Put(src, 1, 1, 0xFFFFFF);
  // Each source pixel covers a 2x2 block. Destination (1, 1) comes from source (0, 0), (2, 1) from
  // the black (1, 0), and (3, 3) from (1, 1).
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.Rgb(1, 1), 0xFFFFFFu);
  EXPECT_EQ(dst.Rgb(2, 1), 0u);
  EXPECT_EQ(dst.Rgb(3, 3), 0xFFFFFFu);

  // Shrinking with HALFTONE averages the covered area.
  Canvas wide(4, 4), small(2, 2);
  wide.Fill(0);
  Put(wide, 0, 0, 0xFFFFFF);
  Put(wide, 1, 1, 0xFFFFFF);
  SetStretchBltMode(small.dc(), HALFTONE);
  StretchBlt(small.dc(), 0, 0, 2, 2, wide.dc(), 0, 0, 4, 4, SRCCOPY);
  // The block under this pixel holds two white and two black pixels: 2 * 255 / 4 = 127.5, which
  // has to round up to 128, or 0x80.
  EXPECT_EQ(small.Rgb(0, 0), 0x808080u);
  EXPECT_EQ(small.Rgb(1, 1), 0u);
  // Without it, one sample per pixel.
  SetStretchBltMode(small.dc(), COLORONCOLOR);
  StretchBlt(small.dc(), 0, 0, 2, 2, wide.dc(), 0, 0, 4, 4, SRCCOPY);
  // Either colour is accepted because the choice of sample is left open; what must not appear is a
  // blended grey.
  EXPECT_TRUE(small.Rgb(0, 0) == 0xFFFFFFu || small.Rgb(0, 0) == 0u);
}

TEST(StretchBlt, OppositeSignsMirror) {
  Canvas src(3, 1), dst(3, 1);
  Put(src, 0, 0, kRed);
  Put(src, 2, 0, kBlue);
  // A width of -3 starting at x = 2 runs leftwards over pixels 2, 1 and 0, so the source's right
  // end, blue, lands at x = 0.
  StretchBlt(dst.dc(), 2, 0, -3, 1, src.dc(), 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(dst.Rgb(0, 0), kBlue);
  EXPECT_EQ(dst.Rgb(2, 0), kRed);
}

// In the second case blue becomes 255 * 128 / 255 = 128 (0x80) and red keeps 255 * 127 / 255 = 127
// (0x7F). With AC_SRC_ALPHA the source colour already carries its alpha, so 0x80 blue is added as
// it is, and just the destination is scaled by 255 - 128.
TEST(AlphaBlend, ConstantAndPerPixelPremultiplied) {
  struct Case {
    uint32_t src, dst;
    BYTE constant, format;
    uint32_t expected;
  } cases[] = {
      {0xFF0000FF, 0xFFFF0000, 255, 0, 0xFF0000FF},             // constant 255 copies
      {0xFF0000FF, 0xFFFF0000, 128, 0, 0xFF7F0080},             // half and half
      {0x80000080, 0xFFFF0000, 255, AC_SRC_ALPHA, 0xFF7F0080},  // premultiplied half blue over red
      {0x00000000, 0xFF123456, 255, AC_SRC_ALPHA, 0xFF123456},  // transparent leaves the destination
      {0xFF00FF00, 0xFF0000FF, 128, AC_SRC_ALPHA, 0xFF00807F},  // opaque source at constant 128
  };
  for (const auto& c : cases) {
    // Width 19 splits into 8 + 8 + 3 and width 7 into 4 + 3. Each path has to give the same bytes,
    // so a rounding difference between them fails here.
    for (int width : {1, 7, 19}) {  // the tail, four at a time, eight at a time where the processor can
      Canvas src(width, 1), dst(width, 1);
      for (int x = 0; x < width; ++x) {
        Put(src, x, 0, c.src);
        Put(dst, x, 0, c.dst);
      }
      BLENDFUNCTION bf{AC_SRC_OVER, 0, c.constant, c.format};
      EXPECT_TRUE(AlphaBlend(dst.dc(), 0, 0, width, 1, src.dc(), 0, 0, width, 1, bf));
      for (int x = 0; x < width; ++x) {
        EXPECT_EQ(dst.At(x, 0), c.expected) << std::hex << c.src << " over " << c.dst << " width " << std::dec << width;
      }
    }
  }
}

TEST(AlphaBlend, StretchesAndRefusesSourcesOutsideTheBitmap) {
  Canvas src(2, 2), dst(4, 4);
  src.Fill(0xFF00FF00);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  EXPECT_TRUE(AlphaBlend(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, bf));
  EXPECT_EQ(dst.At(3, 3), 0xFF00FF00u);
  // Source columns 1 and 2 are asked for, but the bitmap ends at column 1. Unlike BitBlt, which
  // skips such pixels and succeeds, AlphaBlend has to refuse the call.
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 4, 4, src.dc(), 1, 0, 2, 2, bf));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // A negative width mirrors in StretchBlt but is an error here.
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, -1, 4, src.dc(), 0, 0, 2, 2, bf));
  // AC_SRC_OVER, which is 0, is the accepted operation; another value must fail.
  bf.BlendOp = 1;
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, bf));
}

TEST(TransparentBlt, SkipsTheKeyColour) {
  Canvas src(2, 1), dst(4, 2);
  dst.Fill(kGreen);
  Put(src, 0, 0, 0x00FF00FF);
  Put(src, 1, 0, kRed);
  // The one source row doubles in both directions: the key colour covers columns 0 and 1, red
  // covers 2 and 3. Green must survive under the key in both rows.
  EXPECT_TRUE(TransparentBlt(dst.dc(), 0, 0, 4, 2, src.dc(), 0, 0, 2, 1, RGB(255, 0, 255)));
  EXPECT_EQ(dst.Rgb(0, 0), kGreen);
  EXPECT_EQ(dst.Rgb(1, 1), kGreen);
  EXPECT_EQ(dst.Rgb(2, 0), kRed);
  EXPECT_EQ(dst.Rgb(3, 1), kRed);
  EXPECT_FALSE(TransparentBlt(dst.dc(), 0, 0, 0, 2, src.dc(), 0, 0, 2, 1, 0));
}

TEST(GradientFill, VerticalRectangleRunsTopToBottom) {
  Canvas c(3, 5);
  // The gradient of the skinned scroll bars: 0x9C9C9C down to 0x808080.
  TRIVERTEX v[2] = {{0, 0, 0x9C00, 0x9C00, 0x9C00, 0}, {3, 5, 0x8000, 0x8000, 0x8000, 0}};
  // The two numbers are indexes into v, naming opposite corners. Vertex colours have 16 bits per
  // channel, so 0x9C00 stands for the byte 0x9C.
  GRADIENT_RECT r{0, 1};
  EXPECT_TRUE(GradientFill(c.dc(), v, 2, &r, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(c.At(0, 0), 0x009C9C9Cu);
  // 156 - 28 * 4 / 5 = 133.6, cut to 133, or 0x85. The last row is four fifths of the way down, so
  // the end colour 0x80 itself is not reached.
  EXPECT_EQ(c.At(2, 4), 0x00858585u);  // 0x9C + (0x80 - 0x9C) * 4 / 5
  for (int y = 1; y < 5; ++y) EXPECT_LT(c.Rgb(1, y), c.Rgb(1, y - 1));
  EXPECT_EQ(c.Rgb(0, 2), c.Rgb(2, 2));
  // Index 7 lies beyond the two vertices passed, so the call has to fail instead of reading past
  // the array.
  GRADIENT_RECT bad{0, 7};
  EXPECT_FALSE(GradientFill(c.dc(), v, 2, &bad, 1, GRADIENT_FILL_RECT_V));
  EXPECT_FALSE(GradientFill(c.dc(), v, 2, &r, 1, GRADIENT_FILL_TRIANGLE));
}

TEST(SetDIBitsToDevice, TopDownRowsWiderThanTheImage) {
  // An engine canvas: rows of `stride` pixels, header width = stride, height = -h.
  const int w = 3, h = 4, stride = ((w + 3) / 4) * 4 + 4;
  std::vector<uint32_t> pixels(static_cast<size_t>(stride * h), 0);
  // The stride works out at 8 pixels for an image 3 wide. Column 1 of each row holds 0x10, 0x20,
  // 0x30 or 0x40, so reading with the wrong row length or starting row shows at once.
  for (int y = 0; y < h; ++y) pixels[static_cast<size_t>(y * stride + 1)] = 0x000010u * static_cast<uint32_t>(y + 1);
  BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), stride, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  Canvas c(4, 4);
  // Rows 1 and 2 only, handed over as a band starting at scan line 1.
  int lines = SetDIBitsToDevice(c.dc(), 0, 1, 2, 2, 0, 1, 1, 2, pixels.data() + stride, &bi, DIB_RGB_COLORS);
  // The buffer pointer is already at row 1, so a start scan of 1 must not skip that row again.
  // Rows 1 and 2 arrive as 0x20 and 0x30, and canvas rows 0 and 3 stay black.
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(c.Rgb(1, 0), 0u);
  EXPECT_EQ(c.Rgb(1, 1), 0x20u);
  EXPECT_EQ(c.Rgb(1, 2), 0x30u);
  EXPECT_EQ(c.Rgb(1, 3), 0u);
  // The whole picture in one call.
  SetDIBitsToDevice(c.dc(), 0, 0, w, h, 0, 0, 0, h, pixels.data(), &bi, DIB_RGB_COLORS);
  EXPECT_EQ(c.Rgb(1, 3), 0x40u);
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 1, 1, 0, 0, 0, 1, nullptr, &bi, DIB_RGB_COLORS), 0);
  // A compressed format is refused with 0 lines, like the null buffer above.
  bi.bmiHeader.biCompression = BI_RLE8;
  EXPECT_EQ(SetDIBitsToDevice(c.dc(), 0, 0, 1, 1, 0, 0, 0, 1, pixels.data(), &bi, DIB_RGB_COLORS), 0);
}

TEST(DibBits, OtherDepthsConvertThroughEveryCall) {
  // 24-bit and 16-bit DIB sections take the same drawing calls.
  for (int bpp : {24, 16}) {
    Canvas c(4, 2, bpp);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{1, 0, 3, 2};
    FillRect(c.dc(), &r, red);
    // At 16 bits, BI_RGB keeps five bits per channel. Full red is stored as 31 and must widen back
    // to 0xFF, not 0xF8, to equal kRed.
    EXPECT_EQ(c.Rgb(1, 1), kRed) << bpp;
    EXPECT_EQ(c.Rgb(0, 1), 0u) << bpp;
    Canvas copy(4, 2);
    BitBlt(copy.dc(), 0, 0, 4, 2, c.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(copy.Rgb(2, 0), kRed) << bpp;
    DeleteObject(red);
  }
  Canvas c(2, 2);
  Put(c, 0, 0, 0x00102030);
  BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}, {}};
  // Two 24-bit pixels take 6 bytes, padded to 8, so two rows fill the 16 bytes exactly. The 0xEE
  // filler makes bytes that were not written stand out.
  std::vector<uint8_t> rows(16, 0xEE);
  EXPECT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 2, rows.data(), &bi, DIB_RGB_COLORS), 2);
  // Bottom-up: the picture's top row is the second row in memory.
  EXPECT_EQ(rows[8], 0x30);
  EXPECT_EQ(rows[9], 0x20);
  EXPECT_EQ(rows[10], 0x10);
  // A zero bit count together with a null buffer asks for the bitmap's own format: 32 bits, 2 * 2
  // * 4 = 16 bytes.
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  EXPECT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 0, nullptr, &query, DIB_RGB_COLORS), 2);
  EXPECT_EQ(query.bmiHeader.biBitCount, 32);
  EXPECT_EQ(query.bmiHeader.biSizeImage, 16u);
}

TEST(Bitmaps, CreateBitmapAndBitmapBits) {
  const uint32_t pixels[] = {0x11, 0x22, 0x33, 0x44};
  HBITMAP b = CreateBitmap(2, 2, 1, 32, pixels);
  BITMAP bm{};
  GetObjectA(b, sizeof(bm), &bm);
  EXPECT_EQ(bm.bmWidthBytes, 8);
  // An ordinary bitmap gives out no pixel pointer; a DIB section does. Its contents are read
  // through GetBitmapBits.
  EXPECT_EQ(bm.bmBits, nullptr);
  uint32_t out[4] = {};
  EXPECT_EQ(GetBitmapBits(b, sizeof(out), out), 16);
  EXPECT_EQ(out[3], 0x44u);
  // A buffer smaller than the bitmap is filled as far as it goes, and the return value is the
  // number of bytes copied.
  EXPECT_EQ(GetBitmapBits(b, 6, out), 6);
  EXPECT_EQ(CreateBitmap(2, 2, 2, 32, nullptr), 0u);
  EXPECT_EQ(GetObjectType(CreateBitmap(0, 5, 1, 32, nullptr)), OBJ_BITMAP) << "empty sizes give the 1x1 stock bitmap";
  DeleteObject(b);
}

}  // namespace
