// The road with PairLink as the tile-matching room's client: the road's
// peers (the room peer's game seat playing the whole board of
// peers/road/pairlink_board.json), the real Lobby signed in, the room
// opened and a chair taken; the room starts PairLink, which links through
// the room's socket server; the board driver of the tile-matching tests
// (tiles and their kinds from the window's description) gets ready and
// clears the shuffled board pair by pair through the link search, and the
// result panel shows the demo player first.
#include <set>

#include "board_driver.h"
#include "peers/mahjong_script.h"
#include "road_game_fixture.h"

namespace room_test {
namespace {

using automation::Description;
using automation::Element;
namespace board = tilematch::client::test;

TEST_F(RoadTest, TheTileMatchingRoomsChairStartsPairLinkWhoseBoardIsCleared) {
  constexpr int kPairs = 90;
  pictures_ += "/pairlink";
  fs::remove_all(pictures_);
  fs::create_directories(pictures_);
  const fs::path run = folder_ / "run";
  Road road(run, "--game-script pairlink_board");
  OpenTheRoom(road, "连连看", "连连看房");
  if (HasFatalFailure()) return;
  Picture(lobby_window_, "room.png");
  const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});

  TakeASeat(road, panel, 0, 1);
  if (HasFatalFailure()) return;
  const auto game = WaitForTheRoadsGame(run, GetProcessId(lobby_), "连连看");
  ASSERT_TRUE(game);
  Picture(lobby_window_, "seated.png");

  ASSERT_DONE(board::ClickNamed(game->hwnd, "BtnStart"));
  ASSERT_DONE(automation::WaitUntil(
      [&] {
        auto view = board::DescribeOwnBoard(game->hwnd);
        return view && view->ShownCount() == 2 * kPairs;
      },
      "the full board", 30000, game->hwnd));
  Picture(game->hwnd, "board.png");
  for (int p = 0; p < kPairs; ++p) {
    SCOPED_TRACE(p);
    ASSERT_DONE(board::ClickLinkablePair(game->hwnd));
    ASSERT_DONE(automation::WaitUntil(
        [&] {
          auto view = board::DescribeOwnBoard(game->hwnd);
          return view && view->ShownCount() == 2 * (kPairs - p - 1);
        },
        "the pair gone", 20000, game->hwnd));
    if (p == kPairs / 2) Picture(game->hwnd, "half-cleared.png");
  }
  ASSERT_DONE(automation::WaitForElement(game->hwnd, automation::ElementQuery{"", "结束面板", "", true}, 20000));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the panel's first frames
  Picture(game->hwnd, "result.png");

  peers::MahjongRecord record;
  ASSERT_DONE(automation::WaitUntil([&] { return record.ReadFile((run / "pairlink.jsonl").string()) && record.Finished(); },
                                    "the board's steps run", 20000));
  EXPECT_TRUE(record.Failures().empty()) << ::testing::PrintToString(record.Failures());
  // Every cell of the shuffled board linked once, each pair of one kind.
  int linked = 0;
  std::set<int> cells;
  for (const peers::MahjongSentMessage& m : record.Messages()) {
    if (m.id != 15) continue;
    Json::Value fields;
    std::istringstream in(m.fields);
    Json::CharReaderBuilder builder;
    std::string error;
    ASSERT_TRUE(Json::parseFromStream(builder, in, &fields, &error)) << error;
    EXPECT_TRUE(cells.insert(fields["cellA"].asInt()).second) << linked;
    EXPECT_TRUE(cells.insert(fields["cellB"].asInt()).second) << linked;
    EXPECT_EQ(fields["kindA"], fields["kindB"]) << linked;
    ++linked;
  }
  EXPECT_EQ(linked, kPairs);
  EXPECT_EQ(cells.size(), size_t(2 * kPairs));

  // After the game the window closes at once.
  PostMessageA(game->hwnd, WM_CLOSE, 0, 0);
  EXPECT_DONE(automation::WaitForWindowGone(game->hwnd, 20000));
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
