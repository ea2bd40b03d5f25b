// The road with LandlordTable as the doudizhu room's client: the road's
// peers (the room peer's game seat playing the whole hand of
// peers/road/doudizhu_hand.json), the real Lobby signed in, the doudizhu
// room of three chairs opened and the free chair taken; the room starts
// LandlordTable with the session text as its key, whose own sockets link
// through the room's socket server to the game seat. The doudizhu client
// tests' whole-hand driver plays the own seat while the peer plays the other
// two, until the end panel and the next ready.
#include "peers/mahjong_script.h"
#include "road_game_fixture.h"
#include "whole_hand_driver.h"
#include "whole_hand_record.h"

namespace room_test {
namespace {

TEST_F(RoadTest, TheDoudizhuRoomsChairStartsLandlordTableWhoseWholeHandIsPlayed) {
  pictures_ += "/doudizhu";
  fs::remove_all(pictures_);
  fs::create_directories(pictures_);
  const fs::path run = folder_ / "run";
  Road road(run, "--game-script doudizhu_hand");
  OpenTheRoom(road, "斗地主", "斗地主房");
  if (HasFatalFailure()) return;
  const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});
  // The desks have three chairs; the road's players hold chairs 0 and 2 of the first.
  EXPECT_TRUE(DeskChair(panel, 0, 2).has_value());
  EXPECT_FALSE(DeskChair(panel, 0, 3).has_value());

  TakeASeat(road, panel, 0, 1);
  if (HasFatalFailure()) return;
  const auto game = WaitForTheRoadsGame(run, GetProcessId(lobby_), "斗地主");
  ASSERT_TRUE(game);
  Picture(lobby_window_, "seated.png");

  const fs::path record_file = run / "doudizhu.jsonl";
  auto recorded = [&] {
    peers::MahjongRecord record;
    return record.ReadFile(record_file.string()) ? record.Messages().size() : size_t{0};
  };
  doudizhu::test::WholeHandDriver driver(game->hwnd, recorded, pictures_);
  ASSERT_DONE(driver.Play());

  peers::MahjongRecord record;
  ASSERT_DONE(automation::WaitUntil([&] { return record.ReadFile(record_file.string()) && record.Finished(); },
                                    "the hand's steps run", 20000));
  EXPECT_TRUE(record.Failures().empty()) << ::testing::PrintToString(record.Failures());
  doudizhu::test::ExpectWholeHandSent(record.Messages());

  // The hand is over: the close asks nothing and ends the client.
  PostMessageA(game->hwnd, WM_CLOSE, 0, 0);
  EXPECT_DONE(automation::WaitForWindowGone(game->hwnd, 20000));
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
