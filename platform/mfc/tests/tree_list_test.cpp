#include "support.h"

#include "platform/user/automation.h"

#include <cstring>

namespace {

using mfc_test::Desktop;
class Trees : public Desktop {};
class Lists : public Desktop {};

TEST_F(Trees, ExpandCollapseStateRectanglesAndNotifications) {
  HWND host = MakeHost();
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(0x50001027 & ~WS_CHILD, CRect(0, 0, 200, 100), CWnd::FromHandle(host), 900));
  tree.SetItemHeight(20);
  HTREEITEM games = tree.InsertItem("游戏");
  HTREEITEM cards = tree.InsertItem("牌类", games);
  tree.InsertItem("斗地主", cards);
  tree.InsertItem("掼蛋", cards);
  HTREEITEM chess = tree.InsertItem("棋类", games);
  tree.SetItemData(chess, 42);
  EXPECT_EQ(tree.GetCount(), 5u);
  EXPECT_EQ(tree.GetItemData(chess), 42u);
  EXPECT_EQ(tree.GetItemText(cards), "牌类");
  EXPECT_EQ(tree.GetChildItem(games), cards);
  EXPECT_EQ(tree.GetNextSiblingItem(cards), chess);
  EXPECT_EQ(tree.GetNextVisibleItem(games), nullptr);  // collapsed

  // Expanding by message notifies only the first time, as TVIS_EXPANDEDONCE says.
  struct Step {
    HTREEITEM item;
    UINT code;
    BOOL result;
    bool expanded;
    size_t notifications;
  } steps[] = {
      {games, TVE_EXPAND, TRUE, true, 2},   {games, TVE_EXPAND, FALSE, true, 0},
      {games, TVE_COLLAPSE, TRUE, false, 0}, {games, TVE_TOGGLE, TRUE, true, 0},
      {cards, TVE_TOGGLE, TRUE, true, 2},    {chess, TVE_EXPAND, FALSE, false, 0},
  };
  for (auto& s : steps) {
    Log().clear();
    EXPECT_EQ(tree.Expand(s.item, s.code), s.result);
    EXPECT_EQ((tree.GetItemState(s.item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0, s.expanded);
    EXPECT_EQ(NotifyCodes().size(), s.notifications);
  }
  // Rows: 游戏, 牌类, 斗地主, 掼蛋, 棋类 at 20 pixels each.
  std::vector<HTREEITEM> visible;
  for (HTREEITEM i = tree.GetFirstVisibleItem(); i; i = tree.GetNextVisibleItem(i)) visible.push_back(i);
  ASSERT_EQ(visible.size(), 5u);
  EXPECT_EQ(visible[4], chess);
  CRect full, text;
  ASSERT_TRUE(tree.GetItemRect(chess, &full, FALSE));
  ASSERT_TRUE(tree.GetItemRect(chess, &text, TRUE));
  EXPECT_EQ(full, CRect(0, 80, 200, 100));
  EXPECT_EQ(text.top, 80);
  EXPECT_EQ(text.left, 2 * 19);  // level 1 under lines at the root
  EXPECT_LT(text.right, 200);
  UINT flags = 0;
  EXPECT_EQ(tree.HitTest(CPoint(text.left + 3, 85), &flags), chess);
  EXPECT_TRUE(flags & TVHT_ONITEMLABEL);

  // A click on the button of 牌类 collapses it and reports TVN_ITEMEXPANDED.
  ASSERT_TRUE(tree.GetItemRect(cards, &text, TRUE));
  Log().clear();
  Click(tree, text.left - 19 / 2 - 3 - 4 + 4, text.top + 10);
  Pump();
  EXPECT_FALSE(tree.GetItemState(cards, TVIS_EXPANDED) & TVIS_EXPANDED);
  auto codes = NotifyCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), TVN_ITEMEXPANDEDA), codes.end());
  EXPECT_FALSE(tree.GetItemRect(visible[2], &full, FALSE));  // 斗地主 is hidden now
}

TEST_F(Trees, ScrollInformationAndKeyboardCaret) {
  HWND host = MakeHost();
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, CRect(0, 0, 150, 100),
                          CWnd::FromHandle(host), 901));
  tree.SetItemHeight(20);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  EXPECT_FALSE(tree.GetScrollInfo(SB_VERT, &si));  // no bar while everything fits
  std::vector<HTREEITEM> items;
  for (int i = 0; i < 12; ++i) items.push_back(tree.InsertItem(("item" + std::to_string(i)).c_str()));
  ASSERT_TRUE(tree.GetScrollInfo(SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 11);
  EXPECT_GT(si.nPage, 0u);
  tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), 0);
  EXPECT_EQ(tree.GetScrollPos(SB_VERT), 3);
  EXPECT_EQ(tree.GetFirstVisibleItem(), items[3]);
  tree.SetFocus();
  tree.SelectItem(items[3]);
  Log().clear();
  platform::user::InjectKey(VK_DOWN, true);
  platform::user::InjectKey(VK_DOWN, false);
  Pump();
  EXPECT_EQ(tree.GetSelectedItem(), items[4]);
  auto codes = NotifyCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), TVN_SELCHANGINGA), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), TVN_SELCHANGEDA), codes.end());
  tree.DeleteItem(items[4]);
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  EXPECT_EQ(tree.GetCount(), 11u);
  EXPECT_FALSE(tree.DeleteItem(items[4]));  // a dead handle is refused, not followed
}

// A list that answers its row height and colours its rows through reflection.
class PlayerList : public CListCtrl {
 public:
  BOOL OnChildNotify(UINT message, WPARAM w, LPARAM l, LRESULT* result) override {
    if (message == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 18;
      ++measured;
      *result = TRUE;
      return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == NM_CUSTOMDRAW) {
      auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(l);
      stages.push_back(cd->nmcd.dwDrawStage);
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
      } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        cd->clrText = RGB(255, 2, 2);
        cd->clrTextBk = RGB(0, 255, 0);
        *result = CDRF_DODEFAULT;
      } else {
        *result = 0;
      }
      return TRUE;
    }
    return CListCtrl::OnChildNotify(message, w, l, result);
  }
  int measured = 0;
  std::vector<DWORD> stages;
};

int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM) { return a > b ? -1 : a < b ? 1 : 0; }

TEST_F(Lists, ReportRowsColumnClickAndCustomDrawStages) {
  HWND host = MakeHost();
  struct Parent : CWnd {} parent;
  ASSERT_TRUE(parent.SubclassWindow(host));
  PlayerList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &parent, 902));
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.InsertColumn(0, "名字", LVCFMT_LEFT, 100), 0);
  EXPECT_EQ(list.InsertColumn(1, "积分", LVCFMT_RIGHT, 80), 1);
  const char* names[] = {"甲", "乙", "丙"};
  for (int i = 0; i < 3; ++i) {
    list.InsertItem(i, names[i]);
    list.SetItemText(i, 1, std::to_string(100 * i).c_str());
    list.SetItemData(i, static_cast<DWORD_PTR>(i + 1));
  }
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(2, 1), "200");
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 2);
  CRect col;
  ASSERT_TRUE(header->GetItemRect(1, &col));
  EXPECT_EQ(col.left, 100);
  EXPECT_EQ(col.right, 180);
  // Rows start right below the header.
  CRect header_rect, row;
  header->GetWindowRect(&header_rect);
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.top, header_rect.Height() + row.Height());
  EXPECT_EQ(row.Width(), 180);
  EXPECT_EQ(list.HitTest(CPoint(120, row.top + 2)), 1);

  // Column click on the header reaches the parent as LVN_COLUMNCLICK.
  Log().clear();
  Click(header->m_hWnd, col.left + 10, 5);
  Pump();
  auto notes = Of(WM_NOTIFY);
  auto codes = NotifyCodes();
  ASSERT_NE(std::find(codes.begin(), codes.end(), LVN_COLUMNCLICK), codes.end());
  list.SortItems(ByParamDescending, 0);
  EXPECT_EQ(list.GetItemText(0, 0), "丙");
  EXPECT_EQ(list.GetItemData(2), 1u);

  // Clicking a row selects it and notifies.
  Log().clear();
  Click(list, 50, row.top + 3);
  Pump();
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
  codes = NotifyCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), LVN_ITEMCHANGED), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), NM_CLICK), codes.end());

  // Painting asks PREPAINT then ITEMPREPAINT per row, and uses the colours given.
  list.stages.clear();
  COLORREF bk = PixelOf(host, 150, row.top + 1 + row.Height() * 1);  // row 2 (not selected)
  ASSERT_GE(list.stages.size(), 4u);
  EXPECT_EQ(list.stages[0], CDDS_PREPAINT);
  EXPECT_EQ(std::count(list.stages.begin(), list.stages.end(), CDDS_ITEMPREPAINT), 3);
  EXPECT_EQ(bk, RGB(0, 255, 0));
  list.DestroyWindow();
  parent.UnsubclassWindow();
}

TEST_F(Lists, OwnerDrawnRowsAreMeasuredAgainAfterBeingPlaced) {
  HWND host = MakeHost();
  struct Parent : CWnd {} parent;
  ASSERT_TRUE(parent.SubclassWindow(host));
  PlayerList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 300, 200), &parent, 903));
  list.InsertColumn(0, "a", LVCFMT_LEFT, 100);
  list.InsertItem(0, "x");
  list.InsertItem(1, "y");
  int before = list.measured;
  EXPECT_GE(before, 1);
  CRect r;
  list.GetWindowRect(&r);
  WINDOWPOS pos{list.m_hWnd, 0, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER};
  list.SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  EXPECT_EQ(list.measured, before + 1);
  CRect row;
  ASSERT_TRUE(list.GetItemRect(1, &row, LVIR_BOUNDS));
  EXPECT_EQ(row.Height(), 18);
  // Rows are drawn by the parent.
  Log().clear();
  PixelOf(host, 5, 5);
  list.DestroyWindow();
  parent.UnsubclassWindow();
}

// Desktop automation reads the rows a person sees: from the top row on,
// each with its column texts and cells, none past the bottom.
TEST_F(Lists, DescribeGivesTheShownRowsWithTheirColumnTexts) {
  HWND host = MakeHost();
  struct Parent : CWnd {} parent;
  ASSERT_TRUE(parent.SubclassWindow(host));
  PlayerList list;  // rows of 18 pixels
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 300, 100), &parent, 904));
  list.InsertColumn(0, "名字", LVCFMT_LEFT, 100);
  list.InsertColumn(1, "积分", LVCFMT_RIGHT, 80);
  for (int i = 0; i < 12; ++i) {
    list.InsertItem(i, ("玩家" + std::to_string(i)).c_str());
    list.SetItemText(i, 1, std::to_string(10 * i).c_str());
  }
  list.EnsureVisible(11, FALSE);
  const int top = list.GetTopIndex();
  ASSERT_GT(top, 0);
  CRect first, cell;
  ASSERT_TRUE(list.GetItemRect(top, &first, LVIR_BOUNDS));
  ASSERT_TRUE(list.GetSubItemRect(top, 1, LVIR_BOUNDS, cell));
  std::string json;
  ASSERT_TRUE(platform::user::DescribeWindow(list.m_hWnd, &json));
  const auto row = [](const CRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  };
  const std::string utf8_player = "\xe7\x8e\xa9\xe5\xae\xb6";  // 玩家
  const std::string expected = R"({"kind":"ListItem","name":"","rect":[)" + row(first) +
                               R"(],"visible":true,"enabled":true,"hovered":false,"pressed":false,"text":")" +
                               utf8_player + std::to_string(top) + R"(","children":[{"kind":"ListSubItem")";
  EXPECT_NE(json.find(expected), std::string::npos) << json;
  EXPECT_NE(json.find(R"({"kind":"ListSubItem","name":"","rect":[)" + row(cell) +
                      R"(],"visible":true,"enabled":true,"hovered":false,"pressed":false,"text":")" +
                      std::to_string(10 * top) + "\""),
            std::string::npos)
      << json;
  // Rows above the top one are not on screen; the last is.
  EXPECT_EQ(json.find("\"" + utf8_player + std::to_string(top - 1) + "\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"" + utf8_player + "11\""), std::string::npos) << json;
  list.DestroyWindow();
  parent.UnsubclassWindow();
}

}  // namespace
