// The road with TributeCards as the guandan room's client: the road's
// peers (the room peer's game seat opening the table of
// peers/road/guandan_opening.json), the real Lobby signed in, the guandan
// room opened and a chair taken; the room starts TributeCards, which links
// through the room's socket server; the table comes up with no hand
// running, and the title bar's close with the OK of its question ends the
// client while the room goes on.
#include "peers/mahjong_script.h"
#include "road_game_fixture.h"
#include "whole_hand_driver.h"

namespace room_test {
namespace {

using automation::Description;
using automation::Element;

TEST_F(RoadTest, TheGuandanRoomsChairStartsTributeCardsWhoseTableComesUpAndItsTitleBarCloses) {
  pictures_ += "/guandan";
  fs::remove_all(pictures_);
  fs::create_directories(pictures_);
  const fs::path run = folder_ / "run";
  Road road(run, "--game-script guandan_opening");
  OpenTheRoom(road, "掼蛋", "掼蛋房");
  if (HasFatalFailure()) return;
  const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});

  TakeASeat(road, panel, 0, 1);
  if (HasFatalFailure()) return;
  const auto game = WaitForTheRoadsGame(run, GetProcessId(lobby_), "掼蛋");
  ASSERT_TRUE(game);
  Picture(lobby_window_, "seated.png");
  // The peer's opening steps all ran on the room's link.
  peers::MahjongRecord record;
  ASSERT_DONE(automation::WaitUntil([&] { return record.ReadFile((run / "guandan.jsonl").string()) && record.Finished(); },
                                    "the opening steps run", 20000));
  EXPECT_EQ(record.StepsRun(), 4u);
  EXPECT_TRUE(record.Failures().empty()) << ::testing::PrintToString(record.Failures());

  // The table: its view shown with the level pictures, the information
  // line's background and the buttons.
  std::optional<Description> shown;
  const auto table_up = automation::WaitUntil([&] {
    auto now = automation::Describe(game->hwnd);
    if (!now) return false;
    shown = *now;
    for (const char* name : {"GameUI", "我方级别", "对方级别", "当前级别", "游戏信息背景", "理牌帮助按钮", "托管按钮"}) {
      const Element* e = shown->Find(automation::ElementNamed(name));
      if (!e || !e->visible) return false;
    }
    return true;
  }, "the table shown", 20000, game->hwnd);
  ASSERT_DONE(table_up) << (shown ? shown->Tree() : std::string());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the view's first frame
  Picture(game->hwnd, "game.png");

  // No hand running: the title bar's close asks "你是否真的要退出？", whose
  // OK ends the client.
  const Element* close = mahjong::test::WholeHandDriver::Inside(shown->Find(automation::ElementNamed("标题栏")), "关闭");
  ASSERT_NE(close, nullptr) << shown->Tree();
  ASSERT_DONE(automation::Click(*close));
  // The question's OK, once it shows, until the window has gone.
  const auto answerToGone = [](HWND window) {
    return automation::WaitUntil([window] {
      if (!IsWindow(window)) return true;
      auto d = automation::Describe(window);
      const Element* view = d ? d->Find(automation::ElementNamed("GameUI")) : nullptr;
      if (!view) return false;
      for (const Element& child : view->children)
        if (child.name == "退出对话框" && child.visible)
          if (const Element* ok = mahjong::test::WholeHandDriver::Inside(&child, "确认")) automation::Click(*ok);
      return false;
    }, "the leave question answered and the window gone", 20000);
  };
  ASSERT_DONE(answerToGone(game->hwnd));
  // The room goes on: the next sit-down reaches the peer.
  TakeASeat(road, panel, 0, 3);
  if (HasFatalFailure()) return;
  auto again = automation::WaitForWindow(automation::WindowTitled("掼蛋"), 30000);
  ASSERT_DONE(again);
  PostMessageA(again->hwnd, WM_CLOSE, 0, 0);
  EXPECT_DONE(answerToGone(again->hwnd));
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
