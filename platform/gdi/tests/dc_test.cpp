// Objects, selection, save/restore, origins and clipping of device contexts.
#include "gdi_test_support.h"

namespace {

using gdi_test::Canvas;

TEST(Objects, StockObjectsAreSharedAndSurviveDeletion) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  EXPECT_NE(white, 0u);
  EXPECT_EQ(white, GetStockObject(WHITE_BRUSH));
  // Deleting a stock object reports success but does nothing, so code that deletes whatever it was
  // handed cannot break the shared brush.
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetObjectType(white), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), OBJ_PEN);
  EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), OBJ_FONT);
  EXPECT_EQ(GetStockObject(99), 0u);
  LOGFONTA gui{};
  // GetObjectA returns the number of bytes written. ASSERT stops the test here, so the fields
  // below are not read from a structure that was not filled.
  ASSERT_EQ(GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(gui), &gui), static_cast<int>(sizeof(gui)));
  EXPECT_STREQ(gui.lfFaceName, "宋体");
  // A negative height is the character height without internal leading: 12 pixels, or 9 points at
  // 96 dpi (9 * 96 / 72).
  EXPECT_EQ(gui.lfHeight, -12);
}

TEST(Objects, HandlesAreSmallIdsAndDeadAfterDeletion) {
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_GT(b, 0u);
  // Below 0x80000000 a handle stays positive even when it passes through a signed 32-bit integer.
  EXPECT_LT(b, 0x80000000u);
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectA(b, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
  EXPECT_TRUE(DeleteObject(b));
  EXPECT_EQ(GetObjectType(b), 0u);
  // The first delete retired the handle, so a second one must fail and set the error instead of
  // touching another object.
  EXPECT_FALSE(DeleteObject(b));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(Objects, DibSectionReportsItsLayout) {
  Canvas bottom_up(5, 3, 24, false);
  DIBSECTION ds{};
  ASSERT_EQ(GetObjectA(bottom_up.bitmap(), sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
  EXPECT_EQ(ds.dsBm.bmWidth, 5);
  EXPECT_EQ(ds.dsBm.bmHeight, 3);
  EXPECT_EQ(ds.dsBm.bmWidthBytes, 16);  // 15 bytes padded to 4
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);
  EXPECT_EQ(ds.dsBm.bmBits, bottom_up.bits());
  EXPECT_EQ(ds.dsBmih.biHeight, 3);
  BITMAP bm{};
  // The size passed in selects the answer: the same handle fills a full DIBSECTION or just the
  // BITMAP at its start. A null buffer, below, asks for the size and gets that of BITMAP.
  EXPECT_EQ(GetObjectA(bottom_up.bitmap(), sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
  EXPECT_EQ(GetObjectA(bottom_up.bitmap(), 0, nullptr), static_cast<int>(sizeof(BITMAP)));

  // Bottom-up memory: the last row in memory is the top of the picture.
  RECT top_row{0, 0, 5, 1};
  FillRect(bottom_up.dc(), &top_row, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  auto* bytes = static_cast<uint8_t*>(bottom_up.bits());
  // With three rows of 16 bytes, the picture's top row starts at byte 32, while byte 0 belongs to
  // the bottom row, which was not filled.
  EXPECT_EQ(bytes[2 * 16], 0xFF);
  EXPECT_EQ(bytes[0], 0x00);
}

TEST(Objects, BitmapSelectionRules) {
  HDC a = CreateCompatibleDC(0);
  HDC b = CreateCompatibleDC(0);
  HBITMAP bm = CreateCompatibleBitmap(a, 4, 4);
  // A fresh memory DC holds a monochrome bitmap, so its compatible bitmap is monochrome.
  BITMAP info{};
  GetObjectA(bm, sizeof(info), &info);
  EXPECT_EQ(info.bmBitsPixel, 1);
  DeleteObject(bm);

  BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), 4, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
  HBITMAP dib = CreateDIBSection(0, &bi, DIB_RGB_COLORS, nullptr, 0, 0);
  HGDIOBJ old = SelectObject(a, dib);
  EXPECT_EQ(GetObjectType(old), OBJ_BITMAP);
  EXPECT_EQ(SelectObject(b, dib), 0u) << "a bitmap lives in one DC at a time";
  EXPECT_FALSE(DeleteObject(dib)) << "a selected bitmap cannot be deleted";
  // DC a now holds the 32-bit section, so a compatible bitmap takes that depth: 2 pixels * 4 bytes
  // = 8 per row.
  HBITMAP compatible = CreateCompatibleBitmap(a, 2, 2);
  GetObjectA(compatible, sizeof(info), &info);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(info.bmWidthBytes, 8);
  EXPECT_EQ(GetCurrentObject(a, OBJ_BITMAP), dib);
  DeleteDC(a);  // frees the bitmap's selection
  EXPECT_NE(SelectObject(b, dib), 0u);
  // DC b holds the section by now, so it has to go before the bitmap can be deleted.
  DeleteDC(b);
  EXPECT_TRUE(DeleteObject(dib));
  DeleteObject(compatible);
}

TEST(Objects, DeletedPenStaysUsableWhereSelected) {
  Canvas c(4, 4);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(c.dc(), red);
  // Unlike a selected bitmap, a selected pen can be deleted. The call succeeds and the DC goes on
  // drawing with it.
  EXPECT_TRUE(DeleteObject(red));
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 4, 1);
  EXPECT_EQ(c.Rgb(2, 1), 0xFF0000u);
  SelectObject(c.dc(), old);
}

TEST(Dc, SaveAndRestoreBringBackAttributesAndObjects) {
  Canvas c(4, 4);
  SetTextColor(c.dc(), RGB(1, 1, 1));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  int level = SaveDC(c.dc());
  EXPECT_EQ(level, 1);
  SetTextColor(c.dc(), RGB(9, 9, 9));
  SelectObject(c.dc(), blue);
  SetWindowOrgEx(c.dc(), 5, 5, nullptr);
  IntersectClipRect(c.dc(), 0, 0, 1, 1);
  // The second save captures the changed state, so the two levels differ in text colour, brush,
  // origin and clip.
  EXPECT_EQ(SaveDC(c.dc()), 2);
  // A negative level counts back from the newest save: -1 returns to level 2, where the text
  // colour is still RGB(9, 9, 9).
  EXPECT_TRUE(RestoreDC(c.dc(), -1));
  EXPECT_EQ(GetTextColor(c.dc()), RGB(9, 9, 9));
  // A positive level names the save itself. Level 1 was taken before blue was selected, so the
  // white stock brush comes back. Restoring uses that level up, which is why the same call fails
  // further down.
  EXPECT_TRUE(RestoreDC(c.dc(), 1));
  EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 1, 1));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  POINT org;
  GetWindowOrgEx(c.dc(), &org);
  EXPECT_EQ(org.x, 0);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 4);
  EXPECT_FALSE(RestoreDC(c.dc(), 1)) << "nothing left to restore";
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BITMAP), c.bitmap());
  DeleteObject(blue);
}

TEST(Dc, AttributesRejectValuesOutsideTheirRange) {
  Canvas c(1, 1);
  // The setters return the previous value, here the default OPAQUE, and 0 when they refuse the new
  // one. A refused value must leave the old mode in place, as GetBkMode shows.
  EXPECT_EQ(SetBkMode(c.dc(), TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(c.dc(), 7), 0);
  EXPECT_EQ(GetBkMode(c.dc()), TRANSPARENT);
  EXPECT_EQ(SetStretchBltMode(c.dc(), HALFTONE), BLACKONWHITE);
  EXPECT_EQ(SetROP2(c.dc(), 0), 0);
  EXPECT_EQ(SetMapMode(c.dc(), MM_TEXT), MM_TEXT);
  EXPECT_EQ(GetTextColor(4711), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(c.dc(), LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(c.dc(), BITSPIXEL), 32);
}

// Device = logical - window origin + viewport origin. For x that is 0 - (-3) + 0 = 3, and for y 0
// - 0 + 4 = 4. DPtoLP has to undo it exactly.
TEST(Dc, OriginsMoveLogicalCoordinates) {
  Canvas c(10, 10);
  RECT r{0, 0, 2, 2};
  SetWindowOrgEx(c.dc(), -3, 0, nullptr);   // logical 0 is device 3
  SetViewportOrgEx(c.dc(), 0, 4, nullptr);  // and device 4 down
  FillRect(c.dc(), &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(c.InkBox(0).left, 3);
  EXPECT_EQ(c.InkBox(0).top, 4);
  POINT p{0, 0};
  LPtoDP(c.dc(), &p, 1);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  DPtoLP(c.dc(), &p, 1);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST(Dc, ClipRegionsLimitDrawing) {
  Canvas c(10, 10);
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RECT all{0, 0, 10, 10};
  HRGN region = CreateRectRgn(2, 2, 6, 6);
  EXPECT_EQ(SelectClipRgn(c.dc(), region), SIMPLEREGION);
  OffsetRgn(region, 50, 50);  // the DC keeps its own copy
  // Cutting 3..5 out of 2..6 leaves a ring, which one rectangle cannot describe, hence
  // COMPLEXREGION. The clip box still reports the ring's outer bounds, 2 to 6.
  EXPECT_EQ(ExcludeClipRect(c.dc(), 3, 3, 5, 5), COMPLEXREGION);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.right, 6);
  RECT inside_hole{3, 3, 5, 5};
  EXPECT_FALSE(RectVisible(c.dc(), &inside_hole));
  EXPECT_TRUE(PtVisible(c.dc(), 2, 2));
  FillRect(c.dc(), &all, white);
  EXPECT_EQ(c.Rgb(2, 2), 0xFFFFFFu);
  EXPECT_EQ(c.Rgb(3, 3), 0u);
  // Right and bottom edges are exclusive, so a region ending at 6 does not include pixel 6.
  EXPECT_EQ(c.Rgb(6, 6), 0u);
  // GetClipRgn fills a region that already exists, so an empty one is made first. It returns 1
  // when a clip is set and 0 when there is none.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(c.dc(), copy), 1);
  EXPECT_FALSE(PtInRegion(copy, 3, 3));
  SelectClipRgn(c.dc(), 0);
  EXPECT_EQ(GetClipRgn(c.dc(), copy), 0);
  // The clip was removed just above, so this empty result comes from the 10x10 surface, which ends
  // before x = 20.
  EXPECT_EQ(IntersectClipRect(c.dc(), 20, 20, 30, 30), NULLREGION);
  DeleteObject(region);
  DeleteObject(copy);
}

TEST(Dc, DrawingOnBadDcsFails) {
  RECT r{0, 0, 1, 1};
  // The test counts on 998 and 999 not being live handles. Each call has to report failure in its
  // own way: 0, FALSE or a null handle.
  EXPECT_EQ(FillRect(999, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
  EXPECT_FALSE(BitBlt(999, 0, 0, 1, 1, 998, 0, 0, SRCCOPY));
  EXPECT_EQ(CreateCompatibleDC(999), 0u);
  EXPECT_FALSE(DeleteDC(999));
}

}  // namespace
