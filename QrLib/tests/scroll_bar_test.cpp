// The stand-alone skinned scroll bar against a tree control with many items.
#include "QrLib/Controls/QrScrollBar.h"
#include "QrLib/Painter/SkinImage.h"
#include "platform/kernel/clock.h"
#include "skin_support.h"
#include "window_test_support.h"

#include <cstdlib>
#include <vector>

namespace {

using QrLib::QrScrollBar;

// Records the scroll codes it receives, then scrolls as usual.
class RecordingTree : public CTreeCtrl {
 public:
  // Default() hands the message on to the tree control, so its position really changes and the
  // tests can check both the code sent and the result.
  void OnVScroll(UINT code, UINT pos, CWnd*) override {
    codes.push_back(code);
    positions.push_back(static_cast<int>(pos));
    Default();
  }
  std::vector<UINT> codes;
  std::vector<int> positions;
};

// One strip of the sheet: its image name, its height in pixels and its solid colour. The width is
// fixed at 17.
struct Piece {
  const char* name;
  int height;
  uint8_t r, g, b;
};

// One image list: a 17-pixel wide sheet with the pieces stacked.
void WriteList(const skin_test::TempFolder& folder, const std::string& list, const std::vector<Piece>& pieces) {
  // The PNG height has to be known before encoding, so the heights are summed first; the same
  // running sum then gives each image its YPos.
  int total = 0;
  for (const Piece& p : pieces) total += p.height;
  std::vector<uint8_t> px;
  std::string xml = "<ImageList Name=\"" + list + "\" Imagefile=\"" + list + ".png\" RelativePath=\"1\">\n";
  int y = 0;
  for (const Piece& p : pieces) {
    for (int i = 0; i < 17 * p.height; ++i) px.insert(px.end(), {p.r, p.g, p.b, 255});
    xml += "  <Image Name=\"" + std::string(p.name) + "\" XPos=\"0\" YPos=\"" + std::to_string(y) +
           "\" Width=\"17\" Height=\"" + std::to_string(p.height) + "\"/>\n";
    y += p.height;
  }
  xml += "</ImageList>\n";
  folder.Write(list + ".png", skin_test::MakePng(17, total, 8, 6, px));
  folder.Write(list + ".xml", xml);
  // Loads into the process-wide manager, so the images stay available to the bar after this
  // function returns.
  QrLib::SkinImageManager::Instance().LoadXml(folder.System(list + ".xml"));
}

// Sets a parent window with a tree on the left and the bar in the 17 pixels beside it. The bar is
// a child of the parent, not of the tree it controls, so its pixels are read from the parent's
// surface.
class ScrollBarTest : public qr_test::WindowTest {
 protected:
  static void SetUpTestSuite() {
    WindowTest::SetUpTestSuite();
    // Static, so the folder remains until the process ends instead of vanishing when the suite
    // setup returns.
    static skin_test::TempFolder folder("scrollbar");
    WriteList(folder, "ScrollBar",
              {{"ArrowUpNormal", 17, 255, 0, 0}, {"ArrowDownNormal", 17, 0, 255, 0}, {"ThumbNormalT", 4, 0, 0, 255},
               {"ThumbNormalC", 4, 255, 255, 0}, {"ThumbNormalB", 4, 0, 255, 255}, {"SpanT", 2, 255, 0, 255},
               {"SpanC", 2, 128, 128, 128}, {"SpanB", 2, 64, 64, 64}});
    // The alternate set's up arrow is smaller: the geometry stays the first set's.
    WriteList(folder, "ScrollBar_1",
              {{"ArrowUpNormal", 9, 250, 120, 0}, {"ArrowDownNormal", 17, 120, 0, 250}, {"ThumbNormalT", 4, 10, 10, 10},
               {"ThumbNormalC", 4, 20, 200, 20}, {"ThumbNormalB", 4, 30, 30, 30}, {"SpanT", 2, 40, 40, 40},
               {"SpanC", 2, 200, 100, 50}, {"SpanB", 2, 60, 60, 60}});
  }
  void SetUp() override {
    // With the test clock, time moves only when a test calls Advance, which makes the repeat timer
    // exact.
    platform::clock::SetTestClock(9'000'000, 0);
    ASSERT_TRUE(parent_.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 40, 40, 300, 260, 0, 0));
    windows_.push_back(parent_.m_hWnd);
  }
  void TearDown() override {
    // The bar goes first because it refers to the tree; the real clock returns only after the
    // windows are gone.
    bar_.DestroyWindow();
    tree_.DestroyWindow();
    WindowTest::TearDown();
    platform::clock::UseRealClock();
  }
  void MakeTree(int items) {
    ASSERT_TRUE(tree_.Create(WS_VISIBLE, CRect(0, 0, 200, 200), &parent_, 3));
    // Rows of 20 pixels in a 200 pixel high tree give ten rows a page, the figure behind the thumb
    // sizes below.
    tree_.SetItemHeight(20);
    for (int i = 0; i < items; ++i) tree_.InsertItem(("item " + std::to_string(i)).c_str());
  }
  void MakeBar(int orientation = 0) {
    ASSERT_TRUE(bar_.Create(WS_CHILD | WS_VISIBLE, CRect(200, 0, 217, 194), &tree_, &parent_, orientation, 0xFFFF));
    bar_.Refresh(TRUE);
  }
  int Pos() { return tree_.GetScrollPos(SB_VERT); }
  // Takes coordinates relative to the bar. The redraw runs synchronously, so the surface is up to
  // date when read; 200 is the bar's left edge in the parent.
  uint32_t BarPixel(int x, int y) {
    parent_.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return platform::display::WindowSurface(parent_.m_hWnd)->GetPixel(200 + x, y) & 0xFFFFFF;
  }
  CWnd parent_;
  RecordingTree tree_;
  QrScrollBar bar_;
};

TEST_F(ScrollBarTest, GeometryAndThumbFollowTheControlledWindow) {
  MakeTree(40);  // 10 rows a page: range 0..39, page 10
  MakeBar();
  EXPECT_EQ(bar_.UpArrowRect(), CRect(0, 0, 17, 17));
  EXPECT_EQ(bar_.DownArrowRect(), CRect(0, 177, 17, 194));
  EXPECT_EQ(bar_.TrackRect(), CRect(0, 17, 17, 177));
  // Track 194 - 34 = 160 pixels for 40 units; the page is 10 units.
  EXPECT_FLOAT_EQ(bar_.Ratio(), 4.0f);
  // A page of 10 units at 4 pixels each makes a 40 pixel thumb, from 17 to 57. At position 30 it
  // moves 30 * 4 = 120 pixels, to 137.
  EXPECT_EQ(bar_.ThumbRect(), CRect(0, 17, 17, 57));
  tree_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), 0);
  bar_.Refresh(FALSE);
  EXPECT_EQ(bar_.ThumbRect(), CRect(0, 137, 17, 177));
}

TEST_F(ScrollBarTest, ContentThatFitsHasNoThumbButTheTrackStillPages) {
  MakeTree(3);
  // Range 0 to 9 with a page of 10 means that everything is visible, so there is nothing to
  // scroll. It is set before the bar is created, so the bar's first refresh reads it.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 9, 10, 0, 0};
  tree_.SetScrollInfo(SB_VERT, &info);
  MakeBar();
  EXPECT_TRUE(bar_.ThumbRect().IsRectEmpty());
  // Without a thumb every track press is at or below "thumb top + 17".
  Press(bar_.m_hWnd, 8, 120);
  Release();
  // A press at 18, just under the up arrow, still counts as below the limit of 17 and pages down
  // like the one at 120.
  Press(bar_.m_hWnd, 8, 18);
  Release();
  EXPECT_EQ(tree_.codes, (std::vector<UINT>{SB_PAGEDOWN, SB_PAGEDOWN}));
  EXPECT_TRUE(bar_.ThumbRect().IsRectEmpty());
}

TEST_F(ScrollBarTest, AThumbPressAndReleaseWithoutMovementDoesNotScroll) {
  MakeTree(40);
  MakeBar();
  tree_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 0);
  bar_.Refresh(FALSE);
  // The message that set position 7 was recorded as well, so the list is emptied before the press
  // being tested.
  tree_.codes.clear();
  CPoint in_thumb = bar_.ThumbRect().CenterPoint();
  Press(bar_.m_hWnd, in_thumb.x, in_thumb.y);
  // A mouse move to the same point is a drag of zero distance and must not send a position.
  MoveTo(bar_.m_hWnd, in_thumb.x, in_thumb.y);
  Release();
  EXPECT_TRUE(tree_.codes.empty());
  EXPECT_EQ(Pos(), 7);
}

TEST_F(ScrollBarTest, HoldingTheDownArrowRepeatsEvery50MsUntilRelease) {
  MakeTree(40);
  MakeBar();
  Press(bar_.m_hWnd, 8, 185);
  // The press itself scrolls one line at once; the timer adds one more for each 50 ms, three in
  // the loop, which makes four.
  EXPECT_EQ(tree_.codes.size(), 1u);
  for (size_t expected = 2; expected <= 4; ++expected) {
    platform::clock::Advance(50);
    Pump();
    EXPECT_EQ(tree_.codes.size(), expected);
  }
  Release();
  // Ten more periods pass after the release. The count stays at four, which shows that the timer
  // has stopped.
  platform::clock::Advance(500);
  Pump();
  EXPECT_EQ(tree_.codes, std::vector<UINT>(4, SB_LINEDOWN));
  EXPECT_EQ(Pos(), 4);
  EXPECT_EQ(GetCapture(), static_cast<HWND>(0));
}

TEST_F(ScrollBarTest, DraggingTheThumbStaysBetweenTheArrowsAndReachesTheEnds) {
  MakeTree(40);
  MakeBar();
  tree_.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 12), 0);
  bar_.Refresh(FALSE);
  CPoint grab = bar_.ThumbRect().CenterPoint();
  Press(bar_.m_hWnd, grab.x, grab.y);
  // At position 12 the thumb spans 65 to 105, so the grab point is at 85 and this move goes to
  // -315, far above the bar. The thumb has to stop at the arrow, 17.
  MoveTo(bar_.m_hWnd, grab.x, grab.y - 400);
  EXPECT_EQ(bar_.ThumbRect().top, 17);
  EXPECT_EQ(Pos(), 0);
  ASSERT_FALSE(tree_.codes.empty());
  EXPECT_EQ(tree_.codes.back(), static_cast<UINT>(SB_THUMBPOSITION));
  MoveTo(bar_.m_hWnd, grab.x, grab.y + 400);
  EXPECT_EQ(bar_.ThumbRect().bottom, 177);
  EXPECT_EQ(tree_.positions.back(), 30);  // (137 - 17) / ratio 4
  Release();
  EXPECT_EQ(Pos(), 30);
  EXPECT_EQ(bar_.ThumbRect(), CRect(0, 137, 17, 177));
}

// The skin set is chosen by the SKIN_INDEX environment variable at drawing time, so changing it
// and invalidating is enough; the bar is not created again.
TEST_F(ScrollBarTest, TheAlternateSkinIsDrawnWithTheNormalGeometry) {
  MakeTree(40);
  MakeBar();
  struct Spot {
    int y;
    uint32_t normal, alternate;
  };
  // Up arrow 0..16 (the alternate image is 9 high but stretched to 17),
  // thumb top 17..20, thumb middle, track middle, down arrow.
  const Spot spots[] = {{2, 0xFF0000, 0xFA7800}, {15, 0xFF0000, 0xFA7800}, {18, 0x0000FF, 0x0A0A0A},
                        {40, 0xFFFF00, 0x14C814}, {120, 0x808080, 0xC86432}, {185, 0x00FF00, 0x7800FA}};
  for (const char* index : {"0", "1"}) {
    setenv("SKIN_INDEX", index, 1);
    bar_.Invalidate(FALSE);
    for (const Spot& s : spots) {
      uint32_t want = index[0] == '1' ? s.alternate : s.normal;
      // Premultiplied by alpha / 256: 255 becomes 254.
      uint32_t got = BarPixel(8, s.y);
      // Compares channel by channel with a tolerance of 2, because premultiplying lowers values
      // slightly.
      for (int shift : {0, 8, 16}) {
        int a = (want >> shift) & 0xFF, b = (got >> shift) & 0xFF;
        EXPECT_LE(std::abs(a - b), 2) << "SKIN_INDEX " << index << " y " << s.y << std::hex << " got " << got;
      }
    }
  }
  // The variable belongs to the process, so it is removed to keep later tests on the default skin.
  unsetenv("SKIN_INDEX");
}

TEST_F(ScrollBarTest, AHorizontalBarDrawsNothingAndOnlyHoldsTheCapture) {
  MakeTree(40);
  // Orientation 1 leaves the arrow and thumb rectangles empty, so a press hits no part and cannot
  // start scrolling.
  MakeBar(1);
  EXPECT_TRUE(bar_.UpArrowRect().IsRectEmpty());
  EXPECT_TRUE(bar_.ThumbRect().IsRectEmpty());
  for (int y : {2, 40, 185}) {
    uint32_t p = BarPixel(8, y);
    // These are the normal arrow colours after premultiplying, 255 * 255 >> 8 = 254, so neither
    // arrow may show up.
    EXPECT_NE(p, 0xFE0000u);
    EXPECT_NE(p, 0x00FE00u);
  }
  Press(bar_.m_hWnd, 8, 185);
  EXPECT_EQ(GetCapture(), bar_.m_hWnd);
  Release();
  EXPECT_EQ(GetCapture(), static_cast<HWND>(0));
  // Four repeat periods go by, enough for a timer started by the press to have shown itself.
  platform::clock::Advance(200);
  Pump();
  EXPECT_TRUE(tree_.codes.empty());
}

}  // namespace
