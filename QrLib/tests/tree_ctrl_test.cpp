// The owner-painted tree: content geometry, hot item and cursor, painting.
#include "QrLib/Controls/QrTreeCtrl.h"
#include "window_test_support.h"

#include <vector>

namespace {

using QrLib::QrTreeCtrl;

// Records the items the tree asks to have drawn and draws nothing itself, so a test can compare
// the calls and their order without looking at pixels.
class RecordingTree : public QrTreeCtrl {
 public:
  void DrawItem(QrLib::SkinDC&, HTREEITEM item) override { drawn.push_back(item); }
  std::vector<HTREEITEM> drawn;
};

class TreeCtrlTest : public qr_test::WindowTest {
 protected:
  void SetUp() override { host_ = MakeHost(); }
  // Leaves the tree with a client area of exactly 200 by height and rows of 20 pixels. The
  // ASSERT_TRUE returns from this helper only, so the calling test goes on after a failed
  // creation.
  void MakeTree(QrTreeCtrl& tree, int height, int items) {
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(10, 10, 210, 10 + height),
                            CWnd::FromHandle(host_), 5));
    tree.SetItemHeight(20);
    for (int i = 0; i < items; ++i) items_.push_back(tree.InsertItem(("item " + std::to_string(i)).c_str()));
    // Setting the size the window already has would send no WM_SIZE, so the height goes one pixel
    // up and back. That gives real size changes after the item height and the items are in.
    tree.SetWindowPos(nullptr, 0, 0, 200, height + 1, SWP_NOMOVE | SWP_NOZORDER);
    tree.SetWindowPos(nullptr, 0, 0, 200, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  HWND host_ = 0;
  std::vector<HTREEITEM> items_;
};

TEST_F(TreeCtrlTest, WithoutScrollRangeTheContentIsTheClientArea) {
  QrTreeCtrl tree;
  MakeTree(tree, 100, 3);
  CRect client;
  tree.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 200, 100));  // no border, no bar
  EXPECT_EQ(tree.ContentRect(), client);
}

TEST_F(TreeCtrlTest, ScrolledContentMovesUpByTheItemsScrolled) {
  QrTreeCtrl tree;
  MakeTree(tree, 100, 12);
  tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
  tree.SetWindowPos(nullptr, 0, 0, 200, 101, SWP_NOMOVE | SWP_NOZORDER);
  tree.SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
  CRect client;
  tree.GetClientRect(&client);
  EXPECT_EQ(client.Width(), 200);  // the tree's own bar takes no room
  CRect content = tree.ContentRect();
  // Three rows of 20 pixels are scrolled off the top: 0 - 3 * 20 = -60.
  EXPECT_EQ(content.top, -60);
  SCROLLINFO info{};
  ASSERT_TRUE(tree.GetScrollInfo(SB_VERT, &info));
  // The height counts 21 pixels a row, one more than the item height, and two rows more than nMax.
  // With an nMax of 11 it would be 21 * 13 = 273.
  EXPECT_EQ(content.Height(), 21 * (info.nMax + 2));
  EXPECT_EQ(content.left, 0);
  EXPECT_EQ(content.Width(), 200);
}

TEST_F(TreeCtrlTest, TheHandAppearsOnTheSecondMoveInsideAnotherItemsText) {
  QrTreeCtrl tree;
  MakeTree(tree, 100, 3);
  HCURSOR hand = LoadCursorA(0, IDC_HAND), arrow = LoadCursorA(0, IDC_ARROW);
  CRect a, b;
  tree.GetItemRect(items_[0], &a, TRUE);
  tree.GetItemRect(items_[1], &b, TRUE);
  struct Move {
    CPoint at;
    HTREEITEM hot;
    HCURSOR cursor;
  };
  // The first move into an item makes it hot but leaves the arrow; a second move in the same text
  // brings the hand. Going to the next item starts this over. The last point, 20 pixels right of
  // the text, keeps the item hot but has the arrow: the hot item follows the row, the cursor the
  // text.
  const Move moves[] = {{{a.left + 2, a.top + 5}, items_[0], arrow}, {{a.left + 4, a.top + 6}, items_[0], hand},
                        {{b.left + 2, b.top + 5}, items_[1], arrow}, {{b.left + 4, b.top + 6}, items_[1], hand},
                        {{b.right + 20, b.top + 6}, items_[1], arrow}};
  for (const Move& m : moves) {
    MoveTo(tree.m_hWnd, m.at.x, m.at.y);
    EXPECT_EQ(tree.HotItem(), m.hot) << m.at.x << "," << m.at.y;
    EXPECT_EQ(GetCursor(), m.cursor) << m.at.x << "," << m.at.y;
  }
}

}  // namespace

namespace {

TEST_F(TreeCtrlTest, PaintingStopsAtTheFirstItemBelowTheClientArea) {
  RecordingTree tree;
  MakeTree(tree, 50, 6);  // rows at 0, 20, 40 (partly visible), 60, ...
  tree.drawn.clear();
  tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Row 2 spans 40 to 60 and is cut by the client height of 50, yet it is drawn. Row 3 starts at
  // 60, so the painting ends before it.
  EXPECT_EQ(tree.drawn, (std::vector<HTREEITEM>{items_[0], items_[1], items_[2]}));
  tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 2), 0);
  tree.drawn.clear();
  tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Scrolled by two rows, item 2 sits at 0 and item 4 at 40, so the same three rows are filled by
  // later items.
  EXPECT_EQ(tree.drawn, (std::vector<HTREEITEM>{items_[2], items_[3], items_[4]}));
}

TEST_F(TreeCtrlTest, APlainTreePaintsWhiteAndNoItems) {
  QrTreeCtrl tree;
  MakeTree(tree, 100, 4);
  // Even a selected item must leave no highlight behind.
  tree.SelectItem(items_[1]);
  RedrawWindow(host_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  auto surface = platform::display::WindowSurface(host_);
  int other = 0;
  for (int y = 10; y < 110; ++y) {
    // The mask drops the top byte, so only the colour counts. The loops cover the tree's own 200 x
    // 100 area, which starts at 10,10 in the host.
    for (int x = 10; x < 210; ++x) other += (surface->GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  EXPECT_EQ(other, 0);
}

}  // namespace
