// The road: the road's peers and the real Lobby with its modules in the
// road's work tree, on this test's desktop, driven through the desktop
// automation. The lobby signs in with the demo account, the catalogue shows
// the pushed game list, and the mahjong room is opened.
#include "road_fixture.h"
#include "room_strings.h"

namespace room_test {
namespace {

TEST_F(RoadTest, TheDemoAccountSignsInTheCatalogueListsTheMahjongRoomAndTheRoomOpens) {
  Road road(folder_ / "run");
  OpenTheRoom(road);
  if (HasFatalFailure()) return;
  const HWND window = lobby_window_;
  // The room fills its panel: the toolbar's title reads the location from
  // the game down to the room, and the toolbar holds the area file's buttons.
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
  } buttons[] = {{u"重连房间", true}, {u"找人", true},   {u"本桌", true},       {u"桌子设置", true},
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
  Picture(window);

  PostMessageA(window, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
