/*
 * Checks skin image loading and GDI drawing by comparing pixel values. The list tests write PNG
 * sheets and XML lists to a temporary folder, load them through the process-wide SkinImageManager
 * and fetch images under "List.Image" keys. The frame tests need no files: they colour a sheet in
 * memory, point a SkinFrame at its cells, draw into a second bitmap and compare that with expected
 * rectangles. Buffered contexts copy to their target when they are destroyed, so those tests close
 * a scope before reading the result. The remaining tests cover path splitting, colour blending,
 * gradients, keyed bitmaps and clipped text.
 */
#include "skin_support.h"

#include "QrLib/Painter/DrawHelpers.h"
#include "QrLib/Painter/MemoryDC.h"
#include "QrLib/Painter/SkinFrame.h"
#include "QrLib/Utility/PathUtil.h"
#include "platform/gdi/fonts.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/file.h"

#include <functional>
#include <map>

namespace {

using QrLib::DibSection;
using QrLib::SkinImage;
using QrLib::SkinImageManager;
using skin_test::TempFolder;

// extra_root goes into the root tag verbatim, so it has to be a whole attribute such as
// RelativePath="1". Nothing is escaped, so names and paths must hold no XML special characters.
std::string List(const std::string& name, const std::string& sheet, const std::string& extra_root,
                 const std::string& children) {
  return "<?xml version=\"1.0\"?>\n<ImageList Name=\"" + name + "\" Imagefile=\"" + sheet + "\" " + extra_root +
         ">" + children + "</ImageList>\n";
}
// The numbers run position first, then size: Item("One", 1, 2, 3, 4) is a cell 3 wide and 4 high
// at (1, 2).
std::string Item(const std::string& name, int x, int y, int w, int h) {
  return "<Image Name=\"" + name + "\" XPos=\"" + std::to_string(x) + "\" YPos=\"" + std::to_string(y) +
         "\" Width=\"" + std::to_string(w) + "\" Height=\"" + std::to_string(h) + "\"/>";
}

// The manager is a singleton that outlives a test, so it is emptied on both sides. Without that,
// the exact sheet and image counts below would depend on which tests ran before.
class ImageLists : public ::testing::Test {
 protected:
  void SetUp() override { SkinImageManager::Instance().Clear(); }
  void TearDown() override { SkinImageManager::Instance().Clear(); }
  SkinImageManager& manager = SkinImageManager::Instance();
  TempFolder dir{"lists"};
};

TEST_F(ImageLists, TwoListsShareOneSheetAndTheFirstImageOfAKeyStays) {
  dir.Write("Sheet.png", skin_test::SolidRgbaPng(8, 8, 10, 20, 30, 255));
  const std::string sheet = dir.System("Sheet.png");
  // The second "One" repeats a key within the list and has to lose to the first. The dot in
  // "Two.Sub" belongs to the image name, which makes its full key "A.Two.Sub".
  dir.Write("A.xml", List("A", sheet, "", Item("One", 1, 2, 3, 4) + Item("One", 5, 5, 1, 1) + Item("Two.Sub", 0, 0, 8, 8)));
  dir.Write("B.xml", List("B", sheet, "", Item("One", 2, 2, 2, 2)));
  manager.LoadXml(dir.System("A.xml"));
  manager.LoadXml(dir.System("B.xml"));

  EXPECT_EQ(manager.SheetCount(), 1u);
  // A.One, A.Two.Sub and B.One make three; the repeated "One" in list A adds nothing.
  EXPECT_EQ(manager.ImageCount(), 3u);
  SkinImage* a = manager.GetImage("A.One");
  SkinImage* b = manager.GetImage("B.One");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Sheets are found by path, and both lists give the same Imagefile, so the two images point at
  // one bitmap.
  EXPECT_EQ(a->sheet, b->sheet);
  EXPECT_EQ(a->sheet, manager.FindSheet(sheet));
  EXPECT_EQ(a->name, "A.One");
  EXPECT_EQ((std::vector<int>{a->x, a->y, a->width, a->height}), (std::vector<int>{1, 2, 3, 4}));
  ASSERT_NE(manager.GetImage("A.Two.Sub"), nullptr);
  EXPECT_EQ(manager.GetImage("A.Two.Sub")->width, 8);
}

TEST_F(ImageLists, OpaqueWhiteIsStoredAs254WithFullAlpha) {
  // Three RGBA pixels: opaque white, red at alpha 128, and fully transparent black.
  std::vector<uint8_t> px = {255, 255, 255, 255, 255, 0, 0, 128, 0, 0, 0, 0};
  dir.Write("S.png", skin_test::MakePng(3, 1, 8, 6, px));
  // LoadPng returns a bitmap that the caller has to delete, hence the unique_ptr here.
  std::unique_ptr<DibSection> sheet(SkinImageManager::LoadPng(dir.System("S.png")));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Width(), 3);
  EXPECT_EQ(sheet->Height(), 1);
  // Three pixels of four bytes each, with no padding between rows.
  EXPECT_EQ(sheet->Stride(), 12);
  // A negative height marks a top-down DIB, so Row(0) is the top line of the picture.
  EXPECT_EQ(sheet->Header().biHeight, -1);
  // Colours are premultiplied as value * alpha >> 8, so 255 * 255 >> 8 gives 254, while the alpha
  // byte itself stays 255.
  EXPECT_EQ(sheet->Row(0)[0], 0xFFFEFEFEu);
  EXPECT_EQ(sheet->Row(0)[1], 0x807F0000u);  // 255 * 128 >> 8 = 127
  EXPECT_EQ(sheet->Row(0)[2], 0u);
}

// Takes MakePng through the PNG colour types and bit depths the loader must refuse. The byte
// counts follow the format: a 2 x 2 picture needs 12 bytes as RGB, 4 as grey, 8 as grey with alpha
// and 32 as 16-bit RGBA.
TEST_F(ImageLists, OnlyEightBitRgbaSheetsAreAccepted) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"24-bit RGB", skin_test::MakePng(2, 2, 8, 2, std::vector<uint8_t>(12, 200))},
      {"8-bit grey", skin_test::MakePng(2, 2, 8, 0, std::vector<uint8_t>(4, 200))},
      {"grey and alpha", skin_test::MakePng(2, 2, 8, 4, std::vector<uint8_t>(8, 200))},
      {"palette", skin_test::MakePng(2, 2, 8, 3, std::vector<uint8_t>(4, 0), {1, 2, 3})},
      {"16-bit RGBA", skin_test::MakePng(2, 2, 16, 6, std::vector<uint8_t>(32, 200))},
      {"not a PNG", "this is no picture"},
      {"cut short", skin_test::SolidRgbaPng(4, 4, 1, 2, 3, 255).substr(0, 60)},
  };
  // One file name is reused, so each round overwrites the picture of the round before; the case's
  // label tells which one failed.
  for (auto& c : cases) {
    dir.Write("bad.png", c.bytes);
    std::unique_ptr<DibSection> sheet(SkinImageManager::LoadPng(dir.System("bad.png")));
    EXPECT_EQ(sheet, nullptr) << c.what;
  }
  EXPECT_EQ(SkinImageManager::LoadPng(dir.System("missing.png")), nullptr);

  // The same refusal seen through a list: when its sheet cannot be loaded, neither the sheet nor
  // the image that uses it is registered.
  dir.Write("rgb.png", cases[0].bytes);
  dir.Write("Rgb.xml", List("Rgb", dir.System("rgb.png"), "", Item("X", 0, 0, 1, 1)));
  manager.LoadXml(dir.System("Rgb.xml"));
  EXPECT_EQ(manager.GetImage("Rgb.X"), nullptr);
  EXPECT_EQ(manager.SheetCount(), 0u);
}

// With RelativePath="1" only the file name of Imagefile counts and is joined to the list's own
// folder; with "0" the path is used as written and resolves against the current folder. The two
// sheets differ in colour, so the first pixel tells which one was opened.
TEST_F(ImageLists, RelativePathTakesTheSheetBesideTheList) {
  dir.Write("w/Theme/Mics/Sheet.png", skin_test::SolidRgbaPng(2, 2, 0, 0, 255, 255));
  dir.Write("w/x/Sheet.png", skin_test::SolidRgbaPng(2, 2, 255, 0, 0, 255));
  dir.Write("w/Theme/Mics/A.xml", List("A", "..\\x\\Sheet.png", "RelativePath=\"1\"", Item("P", 0, 0, 2, 2)));
  dir.Write("w/Theme/Mics/B.xml", List("B", "..\\x\\Sheet.png", "RelativePath=\"0\"", Item("P", 0, 0, 2, 2)));
  // The current folder belongs to the whole process, so it is saved here and put back as soon as
  // both lists are loaded.
  char saved[1024];
  GetCurrentDirectoryA(sizeof(saved), saved);
  // From w\Theme the path ..\x\Sheet.png leads to w\x\Sheet.png, the red sheet.
  ASSERT_TRUE(SetCurrentDirectoryA(dir.System("w\\Theme").c_str()));
  manager.LoadXml(dir.System("w/Theme/Mics/A.xml"));
  manager.LoadXml(dir.System("w/Theme/Mics/B.xml"));
  SetCurrentDirectoryA(saved);

  SkinImage* beside = manager.GetImage("A.P");
  SkinImage* current = manager.GetImage("B.P");
  ASSERT_NE(beside, nullptr);
  ASSERT_NE(current, nullptr);
  // Opaque blue 255 becomes 254 when premultiplied, hence FE rather than FF.
  EXPECT_EQ(beside->sheet->Row(0)[0], 0xFF0000FEu) << "blue sheet beside the list";
  EXPECT_EQ(current->sheet->Row(0)[0], 0xFFFE0000u) << "red sheet relative to the current folder";
  // The key of a sheet is the path it was opened by: the list's folder plus the file name for A,
  // the untouched attribute text for B.
  EXPECT_NE(manager.FindSheet(dir.System("w/Theme/Mics/") + "Sheet.png"), nullptr);
  EXPECT_NE(manager.FindSheet("..\\x\\Sheet.png"), nullptr);
}

// The sheet is registered before the children are walked, so a list without images still counts as
// one sheet. Both lists name the same PNG, which keeps the count at 1.
TEST_F(ImageLists, ListWithoutChildrenRegistersOnlyItsSheet) {
  dir.Write("S.png", skin_test::SolidRgbaPng(2, 2, 1, 1, 1, 255));
  dir.Write("Empty.xml", List("Empty", dir.System("S.png"), "", ""));
  dir.Write("Comment.xml", List("Comment", dir.System("S.png"), "", "<!-- first -->" + Item("X", 0, 0, 1, 1)));
  manager.LoadXml(dir.System("Empty.xml"));
  manager.LoadXml(dir.System("Comment.xml"));
  EXPECT_EQ(manager.SheetCount(), 1u);
  EXPECT_EQ(manager.ImageCount(), 0u) << "a comment placed first ends the walk";
}

TEST_F(ImageLists, UnknownKeysAndBrokenListsRegisterNothing) {
  dir.Write("S.png", skin_test::SolidRgbaPng(2, 2, 1, 1, 1, 255));
  // The text stops inside the Image tag. Although the root with its Imagefile is complete, the
  // failed parse must leave even the sheet unregistered.
  dir.Write("Broken.xml", "<ImageList Name=\"Broken\" Imagefile=\"" + dir.System("S.png") + "\"><Image");
  manager.LoadXml(dir.System("Broken.xml"));
  manager.LoadXml(dir.System("Missing.xml"));
  EXPECT_EQ(manager.GetImage("Broken.Image"), nullptr);
  EXPECT_EQ(manager.GetImage("No.Such"), nullptr);
  EXPECT_EQ(manager.SheetCount(), 0u);
  EXPECT_EQ(manager.ImageCount(), 0u);
}

// Each missing image, list or sheet once per process, with its asker: the
// calling code's file and line, or the list that names the sheet.
TEST_F(ImageLists, MissingLooksAreReportedOnceWithWhoAskedForThem) {
  dir.Write("Found.png", skin_test::SolidRgbaPng(2, 2, 1, 1, 1, 255));
  dir.Write("Found.xml", List("Found", dir.System("Found.png"), "", Item("Image", 0, 0, 1, 1)));
  dir.Write("NoSheet.xml", List("NoSheet", dir.System("Gone.png"), "", Item("Image", 0, 0, 1, 1)));
  // Builds the exact log line, including its CR LF ending, so a change in wording or line end
  // fails the comparison.
  const auto line = [](const std::string& look, const std::string& asker) {
    return "missing look: " + look + " (asked by " + asker + ")\r\n";
  };
  // The asker is written as a path and a line number; the number comes from a CallSite taken
  // beside the call under test.
  const auto here = [](const QrLib::CallSite& at) { return "tests/painter_test.cpp:" + std::to_string(at.line()); };
  // Each asks, and gives the text it must log.
  const std::pair<const char*, std::function<std::string()>> cases[] = {
      {"an unknown image",
       [&] {
         // Both statements must stay on one source line: the expected text uses the line of
         // CallSite::Current(), the log uses the line of the GetImage call.
         const auto at = QrLib::CallSite::Current(); manager.GetImage("Painter.NoImage");
         return line("Painter.NoImage", here(at));
       }},
      {"the same image again", [&] { manager.GetImage("Painter.NoImage"); return std::string(); }},
      {"a list that is not there",
       [&] {
         const auto at = QrLib::CallSite::Current(); manager.LoadXml(dir.System("NoList.xml"));
         return line(dir.System("NoList.xml"), here(at));
       }},
      {"a list whose sheet is not there",
       [&] {
         // The list file exists and its sheet does not, so the asker is the path of the list
         // rather than a line of code.
         manager.LoadXml(dir.System("NoSheet.xml"));
         return line(dir.System("Gone.png"), dir.System("NoSheet.xml"));
       }},
      {"a list and an image that are there",
       [&] {
         manager.LoadXml(dir.System("Found.xml"));
         manager.GetImage("Found.Image");
         return std::string();
       }},
  };
  platform::CaptureDebugOutput(true);
  // Discards whatever was logged earlier, so the first case sees only its own output.
  platform::TakeDebugOutput();
  for (const auto& [what, ask] : cases) {
    // ask() has to run before TakeDebugOutput, because it is the call that produces the log text
    // being compared.
    const std::string expected = ask();
    EXPECT_EQ(platform::TakeDebugOutput(), expected) << what;
  }
  platform::CaptureDebugOutput(false);
}

// The path is split after its last separator, slash or backslash, and the directory keeps that
// separator. Joining both parts gives the path back; a path ending in a separator has an empty
// file name, and one without any has an empty directory.
TEST(PathHelpers, DirectoryAndFileName) {
  struct Case {
    const char* path;
    const char* directory;
    const char* file;
  } cases[] = {
      {"a/b\\c.xml", "a/b\\", "c.xml"},
      {"c.xml", "", "c.xml"},
      {"a/b/c.xml", "a/b/", "c.xml"},
      {"C:\\w\\Theme\\", "C:\\w\\Theme\\", ""},
      {"\xD3\x5C\\x.png", "\xD3\x5C\\", "x.png"},  // the trail byte 0x5C is no separator
      {"\xD3\x5C", "", "\xD3\x5C"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(QrLib::GetPathDirectory(c.path), c.directory) << c.path;
    EXPECT_EQ(QrLib::GetPathFileName(c.path), c.file) << c.path;
  }
  TempFolder dir("exists");
  dir.Write("F.txt", "x");
  EXPECT_TRUE(QrLib::FileExists(dir.System("F.txt")));
  EXPECT_TRUE(QrLib::FileExists(dir.System("f.TXT"))) << "letter case resolves";
  EXPECT_FALSE(QrLib::FileExists(dir.System("G.txt")));
}

// ---- drawing -------------------------------------------------------------------

// Nine 8 x 8 opaque cells of distinct colours in one sheet, cut to the
// sizes below; a 40 x 30 target with the frame at (2, 3, 38, 27).
class FrameDrawing : public ::testing::Test {
 protected:
  // The order is also the cell order in the sheet and the index into images, so None has to stay
  // last, outside the nine cells.
  enum Piece { TL, T, TR, L, C, R, BL, B, BR, None };
  void SetUp() override {
    // Nine cells of 8 pixels side by side make the width of 72.
    ASSERT_TRUE(sheet.Create(72, 8));
    for (int i = 0; i < 9; ++i) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) sheet.Row(y)[i * 8 + x] = Colour(static_cast<Piece>(i));
      }
    }
    // Width and height of the pieces in enum order. The right column is 7 wide but the top-right
    // corner only 6, and the top is 4 high against 6 for the bottom, so a piece measured by the
    // wrong neighbour lands visibly off.
    const int sizes[9][2] = {{5, 4}, {8, 4}, {6, 4}, {5, 8}, {8, 8}, {7, 8}, {5, 6}, {8, 6}, {7, 6}};
    // The images hold a pointer to sheet and the frame holds pointers to the images, so all three
    // are members and live equally long.
    for (int i = 0; i < 9; ++i) images[i] = SkinImage{"p", i * 8, 0, sizes[i][0], sizes[i][1], &sheet};
    frame.topLeft = &images[TL], frame.top = &images[T], frame.topRight = &images[TR];
    frame.left = &images[L], frame.center = &images[C], frame.right = &images[R];
    frame.bottomLeft = &images[BL], frame.bottom = &images[B], frame.bottomRight = &images[BR];
    ASSERT_TRUE(target.Create(40, 30));
  }
  // The red byte is 0x10 * (p + 1), which tells the nine pieces apart. Alpha is 255, so an opaque
  // draw must reproduce the value exactly, and None is 0, the value of the cleared target.
  static uint32_t Colour(Piece p) { return p == None ? 0 : 0xFF000000u | (0x101010u * (p + 1)) | (p << 4); }
  struct Area {
    Piece piece;
    RECT r;
  };
  // Every pixel of the target holds the colour of the area containing it,
  // or nothing.
  void ExpectAreas(const std::vector<Area>& areas, const char* what) {
    // Mismatches are all counted, but only the first four are printed, so one misplaced piece does
    // not flood the log.
    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        Piece want = None;
        for (auto& a : areas) {
          if (x >= a.r.left && x < a.r.right && y >= a.r.top && y < a.r.bottom) want = a.piece;
        }
        if (target.Row(y)[x] != Colour(want) && ++wrong < 5) {
          ADD_FAILURE() << what << " at (" << x << ", " << y << "): piece " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << what;
  }
  // Clears the target and draws the frame once in the given mode. Passing FALSE makes SkinDC draw
  // straight on the target, so the pixels can be read on return.
  void DrawFrame(int mode) {
    std::fill(target.Row(0), target.Row(0) + 40 * 30, 0u);
    QrLib::SkinDC dc(target.MemoryDC(), FALSE);
    frame.mode = mode;
    frame.DrawByMode(&dc, RECT{2, 3, 38, 27});
  }
  DibSection sheet, target;
  SkinImage images[9];
  QrLib::SkinFrame frame;
};

TEST_F(FrameDrawing, EachModePutsEveryPieceAtItsRectangle) {
  // Worked from the frame (2, 3, 38, 27): the top piece ends at 38 - 6 = 32 because of the
  // top-right corner, the bottom one at 38 - 7 = 31 because of the bottom-right. The sides run
  // from 3 + 4 = 7 to 27 - 6 = 21.
  const std::vector<Area> border = {
      {TL, {2, 3, 7, 7}},    {T, {7, 3, 32, 7}},    {TR, {32, 3, 38, 7}}, {L, {2, 7, 7, 21}},
      {R, {31, 7, 38, 21}},  {BL, {2, 21, 7, 27}},  {B, {7, 21, 31, 27}}, {BR, {31, 21, 38, 27}},
  };
  std::vector<Area> full = border;
  full.push_back({C, {7, 7, 31, 21}});
  DrawFrame(3);
  ExpectAreas(full, "mode 3");
  DrawFrame(4);
  ExpectAreas(border, "mode 4");
  // Modes 0 and 1 use three pieces only: left, centre and right at full height, or top, centre and
  // bottom at full width. Modes 2 and 7 must leave the target untouched.
  DrawFrame(0);
  ExpectAreas({{L, {2, 3, 7, 27}}, {C, {7, 3, 31, 27}}, {R, {31, 3, 38, 27}}}, "mode 0");
  DrawFrame(1);
  ExpectAreas({{T, {2, 3, 38, 7}}, {C, {2, 7, 38, 21}}, {B, {2, 21, 38, 27}}}, "mode 1");
  DrawFrame(2);
  ExpectAreas({}, "mode 2");
  DrawFrame(7);
  ExpectAreas({}, "mode 7");
}

TEST_F(FrameDrawing, MissingCornerDropsThePiecesThatNeedIt) {
  // The top piece ends where this corner would start and the right piece starts below it, so both
  // vanish along with the corner; the other six stay in place.
  frame.topRight = nullptr;
  DrawFrame(3);
  ExpectAreas({{TL, {2, 3, 7, 7}}, {L, {2, 7, 7, 21}}, {C, {7, 7, 31, 21}}, {BL, {2, 21, 7, 27}},
               {B, {7, 21, 31, 27}}, {BR, {31, 21, 38, 27}}},
              "mode 3 without top-right");
  SkinImage* before = frame.topLeft;
  QrLib::SkinFrame copy;
  // Assignment copies the image pointers, not the images, so clearing the copy leaves the
  // fixture's images alone.
  copy = frame;
  EXPECT_EQ(copy.topLeft, before);
  EXPECT_EQ(copy.mode, 3);
  copy.mode = 0;
  copy.Clear();
  EXPECT_EQ(copy.topLeft, nullptr);
  EXPECT_EQ(copy.center, nullptr);
  EXPECT_EQ(copy.mode, 0);
}

TEST_F(FrameDrawing, ImageCallsWithoutImagesDrawNothing) {
  QrLib::SkinDC dc(target.MemoryDC(), FALSE);
  RECT r{0, 0, 10, 10};
  // An image description whose sheet pointer is null: it has a size but no pixels to draw.
  SkinImage orphan{"o", 0, 0, 4, 4, nullptr};
  EXPECT_FALSE(dc.AlphaBlendImage(nullptr, 0, 0, 4, 4, 255));
  EXPECT_FALSE(dc.AlphaBlendImage(&orphan, 0, 0, 4, 4, 255));
  EXPECT_FALSE(dc.DrawImageAt(nullptr, 0, 0, 255));
  EXPECT_FALSE(dc.DrawImageInRect(&images[C], nullptr, 255));
  // DrawImageInRect is the exception: without an image or a sheet it reports success and draws
  // nothing, while a null rectangle is a failure. The other calls return FALSE for a missing image
  // or sheet.
  EXPECT_TRUE(dc.DrawImageInRect(nullptr, &r, 255));
  EXPECT_TRUE(dc.DrawImageInRect(&orphan, &r, 255));
  EXPECT_FALSE(dc.StretchImage(&orphan, 0, 0, 4, 4));
  EXPECT_EQ(target.Row(0)[0], 0u);
  EXPECT_TRUE(dc.StretchImage(&images[TL], 0, 0, 10, 8));
  // The 5 x 4 cell is doubled to 10 x 8, so its colour must reach the far corner at column 9, row
  // 7.
  EXPECT_EQ(target.Row(7)[9], Colour(TL));
  EXPECT_TRUE(dc.DrawImageAt(&images[C], 20, 20, 128));
  uint32_t half = target.Row(20)[20];
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1) << "constant alpha applies";
}

TEST_F(FrameDrawing, MemoryDrawingCopiesTheClipBoxBack) {
  std::fill(target.Row(0), target.Row(0) + 40 * 30, 0u);
  // The clip box is columns 10 to 29 and rows 10 to 19; right and bottom edges are exclusive.
  IntersectClipRect(target.MemoryDC(), 10, 10, 30, 20);
  {
    // TRUE asks for a buffer the size of the clip box. The buffer is copied to the target when dc
    // goes out of scope, which is why the block ends before the results are read.
    QrLib::SkinDC dc(target.MemoryDC(), TRUE);
    ASSERT_TRUE(dc.IsMemory());
    EXPECT_NE(dc.m_hDC, target.MemoryDC());
    EXPECT_EQ(dc.ClipBox().left, 10);
    dc.FillSolidRect(0, 0, 40, 30, RGB(255, 0, 0));
    dc.DrawImageAt(&images[TL], 10, 10, 255);
    EXPECT_EQ(target.Row(15)[15], 0u) << "nothing reaches the target before the end";
  }
  SelectClipRgn(target.MemoryDC(), 0);
  EXPECT_EQ(target.Row(10)[10], Colour(TL));
  // The alpha byte is masked off because plain GDI fills do not maintain it. (29, 19) is the last
  // pixel inside the clip; the next two checks lie just above and just right of it.
  EXPECT_EQ(target.Row(19)[29] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(target.Row(9)[15], 0u);
  EXPECT_EQ(target.Row(15)[30], 0u);
}

TEST_F(FrameDrawing, MemoryDCDrawsOffScreenInTheTargetsCoordinates) {
  std::fill(target.Row(0), target.Row(0) + 40 * 30, 0u);
  {
    // Unlike SkinDC with TRUE, the area to buffer is passed in rather than taken from the clip
    // box. Coordinates stay those of the target, so (10, 5) is the buffer's first pixel.
    QrLib::MemoryDC dc(target.MemoryDC(), RECT{10, 5, 30, 20});
    ASSERT_TRUE(dc.IsMemory());
    EXPECT_NE(dc.m_hDC, target.MemoryDC());
    dc.FillSolidRect(0, 0, 40, 30, RGB(0, 0, 255));
    // Wraps the buffer's own handle without a second buffer. Being declared later, it is destroyed
    // before dc copies the result out.
    QrLib::SkinDC skin(dc.m_hDC, FALSE);
    skin.DrawImageAt(&images[TL], 10, 5, 255);
    EXPECT_EQ(target.Row(10)[15], 0u) << "nothing reaches the target before the end";
  }
  EXPECT_EQ(target.Row(5)[10], Colour(TL)) << "the rectangle's corner is its origin";
  EXPECT_EQ(target.Row(19)[29] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(target.Row(4)[15], 0u) << "only the rectangle is copied";
  EXPECT_EQ(target.Row(12)[30], 0u);
  EXPECT_EQ(target.Row(12)[9], 0u);

  // An empty rectangle draws on the target itself.
  QrLib::MemoryDC direct(target.MemoryDC(), RECT{5, 5, 5, 9});
  EXPECT_FALSE(direct.IsMemory());
  EXPECT_EQ(direct.m_hDC, target.MemoryDC());
}

// The weight runs from 0, all of the first colour, to 255, all of the second. With 100, white over
// black gives 255 * 155 / 255 = 155.
TEST(DrawHelpers, ColorBlendMixesEachChannel) {
  struct Case {
    COLORREF a, b;
    int w;
    COLORREF want;
  } cases[] = {
      {RGB(255, 255, 255), RGB(0, 0, 0), 100, RGB(155, 155, 155)},
      {RGB(10, 20, 30), RGB(200, 100, 0), 0, RGB(10, 20, 30)},
      {RGB(10, 20, 30), RGB(200, 100, 0), 255, RGB(200, 100, 0)},
      {RGB(1, 1, 1), RGB(2, 2, 2), 128, RGB(0 + 1, 0 + 1, 0 + 1)},  // 127/255 + 256/255, each truncated
  };
  for (auto& c : cases) EXPECT_EQ(QrLib::ColorBlend(c.a, c.b, c.w), c.want) << c.w;
}

TEST(DrawHelpers, GradientTransparentAndClippedText) {
  DibSection target;
  ASSERT_TRUE(target.Create(60, 20));
  DibSection tall;
  ASSERT_TRUE(tall.Create(4, 512));
  {
    // Over 512 rows a channel moves by at most half a step per row, so the
    // last row shows the bottom colour.
    QrLib::SkinDC gradient(tall.MemoryDC(), FALSE);
    ASSERT_TRUE(gradient.GradientFill(RECT{0, 0, 4, 512}, RGB(200, 0, 0), RGB(0, 0, 100)));
  }
  // Allows a difference of one in each channel for rounding; pixels are read as 0xAARRGGBB.
  auto near = [](uint32_t px, int r, int g, int b) {
    return std::abs(static_cast<int>(px >> 16 & 0xFF) - r) <= 1 && std::abs(static_cast<int>(px >> 8 & 0xFF) - g) <= 1 &&
           std::abs(static_cast<int>(px & 0xFF) - b) <= 1;
  };
  EXPECT_EQ(tall.Row(0)[0] & 0xFFFFFF, 0xC80000u);
  EXPECT_TRUE(near(tall.Row(511)[3], 0, 0, 100)) << std::hex << tall.Row(511)[3];
  EXPECT_TRUE(near(tall.Row(256)[1], 100, 0, 50)) << std::hex << tall.Row(256)[1];

  QrLib::SkinDC dc(target.MemoryDC(), FALSE);

  // A 3 x 2 bitmap whose key colour stays out.
  HBITMAP bitmap = CreateCompatibleBitmap(target.MemoryDC(), 3, 2);
  HDC mem = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(mem, bitmap);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) SetPixel(mem, x, y, x == 1 ? RGB(255, 0, 255) : RGB(0, 255, 0));
  }
  // A bitmap can be selected into only one DC at a time, so it is released here before
  // DrawTransparent has to use it.
  SelectObject(mem, old);
  DeleteDC(mem);
  // A marker under the bitmap's middle column, 20 + 1, which holds the key colour. It must survive
  // unchanged, alpha included.
  target.Row(5)[21] = 0xFF123456u;
  EXPECT_TRUE(dc.DrawTransparent(bitmap, 20, 5, RGB(255, 0, 255)));
  EXPECT_EQ(target.Row(5)[20] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(target.Row(5)[21], 0xFF123456u);
  EXPECT_EQ(target.Row(6)[22] & 0xFFFFFF, 0x00FF00u);
  DeleteObject(bitmap);

  // Box glyphs: every character is a filled cell, so ink shows the box used.
  platform::gdi::UseBoxGlyphs(true);
  std::fill(target.Row(0), target.Row(0) + 60 * 20, 0u);
  // The width limit of 20 from a start at column 30 allows ink up to column 49.
  SIZE limit{20, 0};
  dc.SetTextColor(RGB(255, 255, 255));
  QrLib::DrawTextClipped(&dc, POINT{30, 4}, "WWWWWWWWWW", &limit);
  platform::gdi::UseBoxGlyphs(false);
  // Collects the bounds of the inked pixels; the alpha byte is ignored, so only visible colour
  // counts.
  int min_x = 99, max_x = -1, min_y = 99;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (target.Row(y)[x] & 0xFFFFFF) min_x = std::min(min_x, x), max_x = std::max(max_x, x), min_y = std::min(min_y, y);
    }
  }
  EXPECT_GE(min_x, 30);
  EXPECT_LT(max_x, 50) << "cut to the maximum width";
  EXPECT_GE(min_y, 4);
}

}  // namespace
