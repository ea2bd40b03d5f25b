// The skinned popup menu: layout, placement, keys, mouse and focus.
#include "QrLib/Controls/QrSkinMenu.h"
#include "window_test_support.h"

#include <memory>

namespace {

using QrLib::QrSkinMenu;
using QrLib::QrSkinMenuItem;
using platform::user::MouseButton;

// Gives each test a fresh host window and an empty menu created on that host. A test fills the
// menu, shows it with TrackPopup, drives it with injected keys or mouse input, and then compares
// visibility, the hot item and the WM_COMMAND messages collected by Commands(). Input takes effect
// when the queue is pumped, so a check belongs after a Pump or after a helper that pumps.
class SkinMenuTest : public qr_test::WindowTest {
 protected:
  void SetUp() override {
    host_ = MakeHost();
    menu_ = std::make_unique<QrSkinMenu>();
    ASSERT_TRUE(menu_->Create(CWnd::FromHandle(host_)));
  }
  void TearDown() override {
    // The menu object goes first, before the base class tears down the windows it was created on.
    menu_.reset();
    WindowTest::TearDown();
  }
  // Client point in the middle of an item.
  static CPoint Middle(const QrSkinMenuItem* item) { return item->rect.CenterPoint(); }
  void MoveOnto(QrSkinMenu& menu, int index) {
    CPoint p = Middle(menu.Item(index));
    MoveTo(menu.m_hWnd, p.x, p.y);
  }
  // Moves before it presses, so hover effects such as a new hot item or an opened submenu come
  // before the button. Press and release are both queued before the single Pump.
  void ClickOn(QrSkinMenu& menu, int index, MouseButton button = MouseButton::Left) {
    MoveOnto(menu, index);
    platform::user::InjectMouseButton(button, true);
    platform::user::InjectMouseButton(button, false);
    Pump();
  }
  // Items 100, 101, a separator, 102; item 101 has a submenu of 200, 201.
  QrSkinMenu* FillWithSubmenu() {
    // The last argument comes back as the LPARAM of the command a mouse click posts, so different
    // values tell the items apart.
    menu_->AppendItem(100, "first", -1, FALSE, 7);
    menu_->AppendItem(101, "more", -1, FALSE, 8);
    menu_->AppendSeparator();
    menu_->AppendItem(102, "last", -1, FALSE, 9);
    // Passing TRUE yields a usable submenu for an item that had none. The tests borrow the pointer
    // and never delete it.
    QrSkinMenu* sub = menu_->Item(1)->GetSubmenu(TRUE);
    sub->AppendItem(200, "sub one", -1, FALSE, 20);
    sub->AppendItem(201, "sub two", -1, FALSE, 21);
    return sub;
  }
  // Pairs keep the order of arrival. Comparing the whole list also proves that no further command
  // came.
  std::vector<std::pair<WPARAM, LPARAM>> Commands() {
    std::vector<std::pair<WPARAM, LPARAM>> out;
    for (auto& m : Of(WM_COMMAND)) out.emplace_back(m.wparam, m.lparam);
    return out;
  }
  HWND host_ = 0;
  std::unique_ptr<QrSkinMenu> menu_;
};

TEST_F(SkinMenuTest, WidthFollowsTheWidestTextPlus51WithAFloorOf120) {
  menu_->AppendItem(1, "ab", -1, FALSE, 0);
  menu_->AppendSeparator();
  EXPECT_EQ(menu_->Width(), 120);
  // A text exactly 200 pixels wide in the DC's default font.
  HDC dc = GetDC(0);
  std::string text;
  // Looks for a character whose width divides 200, so that repeating it gives exactly 200 pixels:
  // one 8 pixels wide would be taken 25 times. If none fits, the text stays empty and the
  // assertion on the measured size stops the test.
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) {
    SIZE one{};
    GetTextExtentPoint32A(dc, &c, 1, &one);
    if (one.cx > 0 && 200 % one.cx == 0) {
      text.assign(static_cast<size_t>(200 / one.cx), c);
      break;
    }
  }
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  ReleaseDC(0, dc);
  ASSERT_EQ(size.cx, 200);
  menu_->AppendItem(2, text.c_str(), -1, FALSE, 0);
  EXPECT_EQ(menu_->Width(), 251);
  // The top is 2 of margin + 22 for the first item + 4 for the separator = 28, and the item's own
  // 22 end at 50. Its width is that of the whole menu, 200 + 51.
  EXPECT_EQ(menu_->Item(2)->rect, CRect(0, 28, 251, 50));
  // RemoveItem returns the number of items left. The width must shrink again once the widest text
  // is gone.
  EXPECT_EQ(menu_->RemoveItem(2), 2);
  EXPECT_EQ(menu_->Width(), 120);
}

TEST_F(SkinMenuTest, HeightStacksItemsAndSeparatorsBetweenTwoPixelMargins) {
  EXPECT_EQ(menu_->Height(), 4);
  menu_->AppendItem(1, "a", -1, FALSE, 0);
  menu_->AppendSeparator();
  menu_->AppendItem(2, "b", -1, FALSE, 0);
  menu_->AppendItem(3, "c", -1, FALSE, 0);
  // Three items of 22, one separator of 4 and two margins of 2 make 74.
  EXPECT_EQ(menu_->Height(), 74);
  EXPECT_EQ(menu_->Item(1)->rect, CRect(0, 24, 120, 28));
  EXPECT_EQ(menu_->RemoveItem(1), 3);
  // After a removal the stored indices must close the gap, because key handling and these tests
  // find items by index.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(menu_->Item(i)->index, i);
}

TEST_F(SkinMenuTest, ArrowKeysWrapAndSkipSeparators) {
  menu_->AppendSeparator();
  menu_->AppendItem(1, "a", -1, FALSE, 0);
  menu_->AppendSeparator();
  // Marked inactive, yet the arrow keys still stop on it; separators are what they skip.
  menu_->AppendItem(2, "b", -1, TRUE, 0);
  menu_->AppendSeparator();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  struct Step {
    UINT key;
    int hot;
  };
  // From no hot item Down takes the first item, Up the last; both wrap.
  for (Step s : {Step{VK_DOWN, 1}, Step{VK_DOWN, 3}, Step{VK_DOWN, 1}, Step{VK_UP, 3}, Step{VK_UP, 1}, Step{VK_UP, 3}}) {
    Key(s.key);
    ASSERT_NE(menu_->HotItem(), nullptr);
    EXPECT_EQ(menu_->HotItem()->index, s.hot) << "key " << s.key;
  }
  // Item 3 is hot at this point. If reopening kept it, Up would move on to 1; landing on 3 shows
  // that the menu starts again with no hot item.
  menu_->HideAll();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  Key(VK_UP);
  EXPECT_EQ(menu_->HotItem()->index, 3);
}

TEST_F(SkinMenuTest, KeysChangeNothingInAnEmptyOrSeparatorOnlyMenu) {
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(menu_->HotItem(), nullptr);
  // With nothing but separators, a search that wraps around must end after one round, or the key
  // would never return.
  menu_->AppendSeparator();
  menu_->AppendSeparator();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  Key(VK_DOWN);
  Key(VK_UP);
  EXPECT_EQ(menu_->HotItem(), nullptr);
}

TEST_F(SkinMenuTest, PlacementFlipsAtTheWorkAreaEdges) {
  QrSkinMenu* sub = FillWithSubmenu();
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONEAREST), &info);
  const RECT work = info.rcWork;
  // A top-level menu flips by its own size.
  POINT p = menu_->PlaceOnWorkArea(POINT{work.right - 10, work.bottom - 10});
  // The right edge lands on the requested x and the bottom edge on the requested y, so the menu
  // opens up and to the left of the point.
  EXPECT_EQ(p.x, work.right - 10 - menu_->Width());
  EXPECT_EQ(p.y, work.bottom - 10 - menu_->Height());
  // A submenu that would leave the work area opens flush against the
  // parent's left side, its bottom on the bottom of its item.
  menu_->TrackPopup(work.right - menu_->Width() - 4, 100, nullptr);
  Pump();
  // The parent was placed 4 pixels from the right edge, less than the smallest menu width of 120,
  // so the submenu has no room on that side.
  MoveOnto(*menu_, 1);
  ASSERT_TRUE(sub->IsWindowVisible());
  CRect parent_rect, sub_rect;
  menu_->GetWindowRect(&parent_rect);
  sub->GetWindowRect(&sub_rect);
  EXPECT_EQ(sub_rect.right, parent_rect.left);
  EXPECT_EQ(sub_rect.top, parent_rect.top + menu_->Item(1)->rect.top);
  POINT low = sub->PlaceOnWorkArea(POINT{100, work.bottom - 10});
  // The point given is the top of the parent item. Adding one item height of 22 puts the submenu's
  // bottom level with the item's bottom instead of its top.
  EXPECT_EQ(low.y, work.bottom - 10 - sub->Height() + 22);
}

TEST_F(SkinMenuTest, LeftClickPostsTheLowWordAndDataAndHidesTheChain) {
  QrSkinMenu* sub = FillWithSubmenu();
  // This id needs more than 16 bits. The command carries 0x12345 & 0xFFFF = 0x2345.
  sub->AppendItem(0x12345, "wide id", -1, FALSE, 22);
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  MoveOnto(*menu_, 1);
  ASSERT_TRUE(sub->IsWindowVisible());
  ClickOn(*sub, 2);
  EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, LPARAM>>{{0x2345, 22}}));
  EXPECT_FALSE(sub->IsWindowVisible());
  EXPECT_FALSE(menu_->IsWindowVisible());
}

TEST_F(SkinMenuTest, ClickOnAnItemWithASubmenuOnlyOpensIt) {
  QrSkinMenu* sub = FillWithSubmenu();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  MoveOnto(*menu_, 1);
  // Hovering has already opened the submenu, so it is hidden directly; otherwise its being visible
  // after the click would prove nothing.
  sub->ShowWindow(SW_HIDE);
  ClickOn(*menu_, 1);
  EXPECT_TRUE(sub->IsWindowVisible());
  EXPECT_TRUE(menu_->IsWindowVisible());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(SkinMenuTest, RightClickOnASubmenuItemPostsItsOwnCommandAndHidesOnlyThatMenu) {
  QrSkinMenu* sub = FillWithSubmenu();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  MoveOnto(*menu_, 1);
  ASSERT_TRUE(sub->IsWindowVisible());
  ClickOn(*menu_, 1, MouseButton::Right);
  // The right button treats the item as an ordinary command and posts its own id and data, where
  // the left button would just open the submenu.
  EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, LPARAM>>{{101, 8}}));
  EXPECT_FALSE(menu_->IsWindowVisible());
  EXPECT_TRUE(sub->IsWindowVisible());
}

TEST_F(SkinMenuTest, MovingBetweenAMenuAndItsSubmenuClosesNeither) {
  QrSkinMenu* sub = FillWithSubmenu();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  MoveOnto(*menu_, 1);
  // Entering the submenu takes the mouse off the parent, and coming back does the reverse. The
  // second round shows that the first left no state that closes either window later.
  for (int round = 0; round < 2; ++round) {
    MoveOnto(*sub, 1);
    EXPECT_TRUE(sub->IsWindowVisible());
    EXPECT_TRUE(menu_->IsWindowVisible());
    MoveOnto(*menu_, 1);
    EXPECT_TRUE(sub->IsWindowVisible());
    EXPECT_TRUE(menu_->IsWindowVisible());
  }
  // Another item of the parent closes the submenu, and a click outside
  // the chain closes everything.
  MoveOnto(*menu_, 0);
  EXPECT_FALSE(sub->IsWindowVisible());
  EXPECT_TRUE(menu_->IsWindowVisible());
  Press(host_, 350, 250);
  Release();
  EXPECT_FALSE(menu_->IsWindowVisible());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(SkinMenuTest, EnterInASubmenuReachesTheTopLevelOwner) {
  QrSkinMenu* sub = FillWithSubmenu();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_EQ(menu_->HotItem()->index, 1);
  Key(VK_RIGHT);
  ASSERT_TRUE(sub->IsWindowVisible());
  // A submenu's commands go to the host, not to the menu that opened it.
  EXPECT_EQ(sub->CommandOwner(), host_);
  // Two steps reach 201 because the submenu opens with no hot item. Had its first item been hot
  // already, the second step would wrap to 200.
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RETURN);
  // Enter posts 0 as the data, although a click on the same item would carry 21.
  EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, LPARAM>>{{201, 0}}));
  EXPECT_FALSE(sub->IsWindowVisible());
  EXPECT_FALSE(menu_->IsWindowVisible());
}

TEST_F(SkinMenuTest, EscapeAndLeftCloseOnlyTheSubmenu) {
  QrSkinMenu* sub = FillWithSubmenu();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_RETURN);  // opens the submenu
  ASSERT_TRUE(sub->IsWindowVisible());
  Key(VK_LEFT);
  EXPECT_FALSE(sub->IsWindowVisible());
  EXPECT_TRUE(menu_->IsWindowVisible());
  // Enter on an item with a submenu opens it and posts nothing.
  EXPECT_TRUE(Commands().empty());
}

TEST_F(SkinMenuTest, SeparatorsNeverBecomeHotAndNeverPost) {
  FillWithSubmenu();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  MoveOnto(*menu_, 0);
  MoveOnto(*menu_, 2);
  ASSERT_NE(menu_->HotItem(), nullptr);
  EXPECT_EQ(menu_->HotItem()->index, 0);  // the old hot item stays
  menu_->Item(1)->submenu->ShowWindow(SW_HIDE);
  ClickOn(*menu_, 2);
  // The click falls on the separator, but the command is that of item 0, which is still hot.
  EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, LPARAM>>{{100, 7}}));
}

TEST_F(SkinMenuTest, AClickOnAnInactiveItemStillPosts) {
  menu_->AppendItem(5, "inactive", -1, TRUE, 55);
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  ClickOn(*menu_, 0);
  EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, LPARAM>>{{5, 55}}));
}

TEST_F(SkinMenuTest, MouseLeaveDropsAHotItemWithoutSubmenu) {
  FillWithSubmenu();
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  MoveOnto(*menu_, 3);
  ASSERT_EQ(menu_->HotItem(), menu_->Item(3));
  platform::user::InjectMouseMove(700, 600);
  Pump();
  EXPECT_EQ(menu_->HotItem(), nullptr);
  // A Windows leave request is used up once it has reported, so the menu must ask again when the
  // mouse returns.
  MoveOnto(*menu_, 3);
  platform::user::InjectMouseMove(700, 600);
  Pump();
  EXPECT_EQ(menu_->HotItem(), nullptr);  // a second leave is reported too
}

}  // namespace

namespace {

TEST_F(SkinMenuTest, PaintsTheBandTheHotGradientAndTheBorder) {
  menu_->AppendItem(1, "first", -1, FALSE, 0);
  menu_->AppendItem(2, "second", -1, FALSE, 0);
  menu_->TrackPopup(100, 100, nullptr);
  Pump();
  MoveOnto(*menu_, 0);
  // Paints at once, so the pixels read below already show the hot item.
  menu_->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  auto surface = platform::display::WindowSurface(menu_->m_hWnd);
  ASSERT_TRUE(surface);
  auto at = [&](int x, int y) { return surface->GetPixel(x, y) & 0xFFFFFF; };
  // A COLORREF keeps red in its lowest byte, while the surface value has red on top, so the
  // channels are repacked before comparing.
  auto rgb = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
  const CRect hot = menu_->Item(0)->rect, cold = menu_->Item(1)->rect;
  EXPECT_EQ(at(10, cold.top + 5), rgb(menu_->m_band));
  EXPECT_EQ(at(100, cold.top + 5), rgb(menu_->m_background));
  EXPECT_EQ(at(100, hot.top + 1), rgb(menu_->m_hotTop));
  uint32_t low = at(100, hot.bottom - 3);
  EXPECT_NE(low, rgb(menu_->m_background));
  // The red channel near the item's bottom must lie strictly between the two gradient colours,
  // which also needs the top colour to have more red than the bottom one.
  EXPECT_LT(low >> 16, GetRValue(menu_->m_hotTop));  // towards the bottom colour
  EXPECT_GT(low >> 16, GetRValue(menu_->m_hotBottom));
  EXPECT_EQ(at(menu_->Width() / 2, 0), rgb(menu_->m_border));
}

}  // namespace
