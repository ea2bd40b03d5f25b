// The road: the road's peers and the real Lobby with its modules in the
// road's work tree, on this test's desktop, driven through the desktop
// automation. The demo account is typed into the lobby's login window, the
// catalogue shows the pushed game list, and the mahjong room is opened; the
// room peer holds each answer of the entry, so every state of the loading
// panel is seen.
#include <algorithm>

#include "platform/kernel/slowdown.h"
#include "road_fixture.h"
#include "room_strings.h"

namespace room_test {
namespace {

TEST_F(RoadTest, TheTypedDemoAccountSignsInTheCatalogueListsTheMahjongRoomAndTheRoomLoadsAndEnters) {
  Road road(folder_ / "run", "--step-delay " + std::to_string(platform::testing::Scaled(500)));
  OpenTheRoom(road);
  if (HasFatalFailure()) return;
  const HWND window = lobby_window_;
  // The loading panel's texts in the order of the entry, then the table
  // and player batches with bars of received out of expected records, the
  // panel hidden after each.
  EXPECT_EQ(loading_states_,
            (std::vector<std::string>{"正在连接服务器", "服务器连接成功", "正在校验客户端版本", "正在连接房间",
                                      "正在获取房间信息", "正在进入房间", "hidden", "正在获取房间信息 0/3",
                                      "正在获取房间信息 1/3", "正在获取房间信息 2/3", "正在获取房间信息 3/3", "hidden",
                                      "正在获取玩家信息 0/3", "正在获取玩家信息 1/3", "正在获取玩家信息 2/3",
                                      "正在获取玩家信息 3/3", "hidden"}));
  // The chat page shows its welcome line with the game's and the room's
  // titles.
  auto page_shows = [&](const std::string& wanted, bool hidden_too) {
    for (HWND page : WindowsOfClass(window, "BrowserControlView"))
      for (const std::string& text : TextsOfKind(page, "TextBlock", hidden_too))
        if (text.find(wanted) != std::string::npos) return true;
    return false;
  };
  EXPECT_DONE(automation::WaitUntil([&] { return page_shows("欢迎光临 麻将 新手房", false); }, "the welcome line",
                                    10000, window));
  // The demo area's local pages, served by the road's web peer: the lobby's
  // start page (behind the room now) and the room's notice page.
  EXPECT_TRUE(page_shows("大区公告", true));
  EXPECT_DONE(automation::WaitUntil([&] { return page_shows("新手房公告", false); }, "the room's notice page",
                                    10000, window));
  // The player list shows the room's players.
  std::vector<std::string> nicknames;
  EXPECT_DONE(automation::WaitUntil([&] {
    nicknames.clear();
    for (const std::string& row : TextsOfKind(PlayerList(), "ListSubItem"))
      for (const char* nickname : {"Demo", "东风", "南风"})
        if (row == nickname) nicknames.push_back(row);
    std::sort(nicknames.begin(), nicknames.end());
    return nicknames.size() == 3;
  }, "the players listed", 10000, window));
  EXPECT_EQ(nicknames, (std::vector<std::string>{"Demo", "东风", "南风"}));

  // The room fills its panel: the toolbar's title reads the location from
  // the game down to the room, and the toolbar holds the area file's buttons
  // (the road's file has the entry of "找人" without "Tips": not shown; the
  // commands the toolbar has no room for are in the "更多功能" menu), and
  // no button covers the title.
  const HWND panel = FindWindowOfClass(window, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});
  const auto gbk = [](const std::u16string& text) { return TableRoomOne::Utf16ToAnsi(text); };
  const auto title = automation::WaitForElement(panel, automation::ElementWithText(gbk(u"您的位置:麻将 > 新手房")), 20000);
  EXPECT_TRUE(title) << title.error();
  auto described = automation::Describe(panel);
  ASSERT_TRUE(described) << described.error();
  const automation::Element* toolbar = described->Find(automation::ElementQuery{"", "ToolBar", "RoomToolBar", true});
  ASSERT_NE(toolbar, nullptr) << described->Tree();
  EXPECT_GT(toolbar->rect.right - toolbar->rect.left, 400);  // laid out, not its first size
  const struct {
    const char16_t* name;
    bool shown;
  } buttons[] = {{u"重连房间", false}, {u"找人", false},  {u"本桌", false},      {u"桌子设置", false},
                 {u"游戏帮助", true}, {u"更多功能", true}, {u"退出", true},      {u"商城", false},
                 {u"积分清零", false}, {u"快速支付", false}};
  for (const auto& b : buttons) {
    const std::string name = gbk(b.name);
    SCOPED_TRACE(name);
    const automation::Element* button = nullptr;
    for (const automation::Element& child : toolbar->children)
      if (child.name == name) button = &child;
    ASSERT_NE(button, nullptr) << described->Tree();
    EXPECT_EQ(button->visible, b.shown);
  }
  const automation::Element* title_box = nullptr;
  for (const automation::Element& child : toolbar->children)
    if (child.name == gbk(u"房间标题")) title_box = &child;
  ASSERT_NE(title_box, nullptr) << described->Tree();
  EXPECT_GE(title_box->rect.right - title_box->rect.left, 140) << described->Tree();  // the location's width
  for (const automation::Element& child : toolbar->children) {
    if (&child == title_box || !child.visible) continue;
    SCOPED_TRACE(child.name);
    EXPECT_GE(child.rect.left, title_box->rect.right);
  }
  PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
