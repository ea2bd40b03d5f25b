// The road with Billiards as the billiards room's client: the road's peers
// (the room peer's game seat playing the short game of
// peers/road/billiards_game.json), the real Lobby signed in, the billiards
// room of two chairs opened and the free chair taken; the room starts
// Billiards with the session text as its key, whose own sockets link
// through the room's socket server to the game seat. The seat rolls the
// opponent's break, shows the settlement and ends the client with the
// server's close.
#include <algorithm>

#include "aiming_driver.h"
#include "peers/mahjong_script.h"
#include "road_game_fixture.h"

namespace room_test {
namespace {

TEST_F(RoadTest, TheBilliardsRoomsChairStartsBilliardsWhichRollsTheBreakAndShowsTheSettlement) {
  pictures_ += "/billiards";
  fs::remove_all(pictures_);
  fs::create_directories(pictures_);
  const fs::path run = folder_ / "run";
  Road road(run, "--game-script billiards_game");
  OpenTheRoom(road, "16球", "16球房");
  if (HasFatalFailure()) return;
  const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});
  // The desks have two chairs; the road's 东风 holds chair 0 of the first.
  EXPECT_TRUE(DeskChair(panel, 0, 1).has_value());
  EXPECT_FALSE(DeskChair(panel, 0, 2).has_value());

  TakeASeat(road, panel, 0, 1);
  if (HasFatalFailure()) return;
  const auto game = WaitForTheRoadsGame(run, GetProcessId(lobby_), "16球");
  ASSERT_TRUE(game);
  Picture(lobby_window_, "seated.png");
  // The first start shows the help over the table; its close puts it away.
  const auto help = automation::WaitForElement(game->hwnd, automation::ElementNamed("帮助窗口"), 10000);
  ASSERT_DONE(help);
  const auto close = std::find_if(help->children.begin(), help->children.end(),
                                  [](const automation::Element& e) { return e.visible && e.name == "关闭"; });
  ASSERT_NE(close, help->children.end());
  ASSERT_DONE(automation::Click(*close));
  ASSERT_DONE(automation::WaitUntil(
      [&] {
        const auto d = automation::Describe(game->hwnd);
        return d && d->Find(automation::ElementNamed("帮助窗口")) == nullptr;
      },
      "the help put away", 10000));

  // The script's steps: the seat list and the table's opening (0 to 8),
  // the opponent's break (9), its roll (10), the game over (11), a pause
  // (12) and the close (13).
  const fs::path record_file = run / "billiards.jsonl";
  peers::MahjongRecord record;
  auto steps_run = [&](size_t steps) {
    return automation::WaitUntil(
        [&] { return record.ReadFile(record_file.string()) && record.StepsRun() >= steps; },
        "step " + std::to_string(steps) + " of the game", 20000);
  };
  // The break sent (step 9), the picture once the cue ball (the first
  // ball) has left the place 东风 put it at.
  ASSERT_DONE(steps_run(10));
  auto cue_ball_left = [&] {
    const auto d = automation::Describe(game->hwnd);
    const automation::Element* ball = d ? d->Find(automation::ElementOfKind("uiBall")) : nullptr;
    return ball && ball->Centre().x != 200;
  };
  ASSERT_DONE(automation::WaitUntil(cue_ball_left, "the break rolling", 10000));
  Picture(game->hwnd, "break.png");
  // The game over sent (step 11), the picture once the settlement has slid
  // in.
  ASSERT_DONE(steps_run(12));
  ASSERT_DONE(automation::WaitUntil([&] { return billiards::test::SettlementInPlace(game->hwnd); },
                                    "the settlement shown", 10000));
  Picture(game->hwnd, "settlement.png");

  ASSERT_DONE(automation::WaitUntil([&] { return record.ReadFile(record_file.string()) && record.Finished(); },
                                    "the game's steps run", 20000));
  EXPECT_DONE(automation::WaitForWindowGone(game->hwnd, 20000));
  EXPECT_TRUE(record.Failures().empty()) << ::testing::PrintToString(record.Failures());
  // The opponent's shot: this client reports no rest of it.
  for (const peers::MahjongSentMessage& m : record.Messages()) EXPECT_NE(m.id, 1073);
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
