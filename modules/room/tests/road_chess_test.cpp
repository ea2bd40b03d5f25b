// The road with RiverBoard as the chess room's client: the road's peers (the
// room peer's game seat playing the whole game of peers/road/chess_game.json
// for 东风), the real Lobby signed in, the chess room of two chairs opened
// and the free chair taken; the room starts RiverBoard with the session text
// as its key, which links through the room's socket server. The own seat is
// played as a person plays it (the chess tests' whole-game driver),
// following the peer's record of the client's game messages in its file, up
// to the end panel, the saved replay and its reading.
#include <cstdlib>

#include "peers/mahjong_script.h"
#include "road_game_fixture.h"
#include "road_hand.h"
#include "whole_game_driver.h"
#include "whole_hand_driver.h"

namespace room_test {
namespace {

class RoadChessTest : public RoadTest {
 protected:
  // The room opened, the free chair taken and the client's window come up
  // through the room; its replay dialogs answered with `replay_`.
  std::optional<automation::Window> SitDown(Road& road) {
    OpenTheRoom(road, "中国象棋", "象棋房");
    unsetenv("PLATFORM_ANSWERS");
    if (HasFatalFailure()) return std::nullopt;
    Picture(lobby_window_, "room.png");
    const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
    EXPECT_NE(panel, HWND{0});
    if (panel == 0) return std::nullopt;
    // Two chairs a desk; 东风 holds chair 0 of the first.
    EXPECT_FALSE(DeskChair(panel, 0, 2).has_value());
    TakeASeat(road, panel, 0, 1);
    if (HasFatalFailure()) return std::nullopt;
    auto game = WaitForTheRoadsGame(run_, GetProcessId(lobby_), "中国象棋");
    if (game) Picture(lobby_window_, "seated.png");
    return game;
  }
  // The client's close asks as its title bar's close does ("你确定退出吗？"
  // while no game runs); its OK ends the client. The OK is clicked while
  // the question shows: a click a loaded client took before the question
  // was ready for it is given again.
  void CloseTheClient(HWND window) {
    PostMessageA(window, WM_CLOSE, 0, 0);
    bool clicked = false;
    EXPECT_DONE(automation::WaitUntil(
        [&] {
          if (!automation::GetWindow(window)) return true;
          const auto d = automation::Describe(window);
          const automation::Element* ok = d ? chess::test::WholeGameDriver::Shown(*d, "确定") : nullptr;
          if (ok != nullptr && ok->enabled && automation::Click(*ok)) clicked = true;
          return false;
        },
        "the client gone after the close question's OK", 40000, window));
    EXPECT_TRUE(clicked) << "the close question never showed its OK";
  }
  void SetUp() override {
    RoadTest::SetUp();
    // A folder of each test's own: ctest runs the two side by side.
    pictures_ += std::string("/chess/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(pictures_);
    fs::create_directories(pictures_);
    run_ = folder_ / "run";
    replay_ = folder_ / "game.rep";
    // The client the room starts inherits the lobby's environment.
    setenv("PLATFORM_ANSWERS", ("rep=file:" + replay_.string()).c_str(), 1);
  }
  void TearDown() override {
    unsetenv("PLATFORM_ANSWERS");
    RoadTest::TearDown();
  }

  fs::path run_, replay_;
};

TEST_F(RoadChessTest, TheChessRoomsChairStartsRiverBoardWithBothPlayersSeated) {
  Road road(run_, "--game-script chess_game");
  const auto game = SitDown(road);
  ASSERT_TRUE(game);
  ASSERT_DONE(automation::WaitUntil(
      [&] {
        const auto d = automation::Describe(game->hwnd);
        return d && chess::test::WholeGameDriver::Shown(*d, chess::test::kStartButton) &&
               d->Find(automation::ElementWithText(" 东风")) && d->Find(automation::ElementWithText(" Demo"));
      },
      "both players and the start button", 20000));
  // The large layout here (the tree's settings): the board's squares where
  // its layout table puts them.
  const auto d = automation::Describe(game->hwnd);
  ASSERT_DONE(d);
  const automation::Element* board = chess::test::WholeGameDriver::Shown(*d, chess::test::kBoardViewName);
  ASSERT_NE(board, nullptr);
  EXPECT_GE(board->rect.right - board->rect.left, 573);
  for (const chess::test::Square square : {chess::test::Square{0, 0}, chess::test::Square{8, 9}})
    EXPECT_DONE(chess::test::StandsOnGridPoint(*board, square, false));
  Picture(game->hwnd, "game.png");
  // The chess social requests (the seated players' recent posts) go on
  // through the room.
  EXPECT_FALSE(PeerRecords(run_ / "room.jsonl", 11267).empty());
  // No game runs: the close question's OK ends the client.
  CloseTheClient(game->hwnd);
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

// The whole game behind the room, the own seat played by the whole-game
// driver up to the end panel, the saved replay and its reading.
TEST_F(RoadChessTest, TheChessRoomsChairStartsRiverBoardWhichPlaysTheWholeGame) {
  Road road(run_, "--game-script chess_game");
  const auto game = SitDown(road);
  ASSERT_TRUE(game);
  peers::GamePeerConfig script;
  std::string error;
  const std::string script_file = std::string(ROOM_ROAD_SCRIPTS) + "/chess_game.json";
  ASSERT_TRUE(room_road::ReadRoadHand(script_file, &script, &error)) << error;
  chess::test::WholeGameDriver driver(game->hwnd, script, pictures_);
  ASSERT_DONE(mahjong::test::PlayRecordedHand(driver, *script.mahjong_record, (run_ / "chess.jsonl").string(),
                                              game->hwnd, 30000));
  // The start position, the first moves and the end panel.
  EXPECT_EQ(driver.Pictures().size(), 3u);
  Json::Value whole;
  ASSERT_TRUE(peers::ParseJsonText(ReadAll(script_file), &whole, &error)) << error;
  EXPECT_EQ(chess::test::DifferencesFromScript(whole["sent"], *script.mahjong_record), std::vector<std::string>{});
  // Four records: six half-moves less the two taken back.
  EXPECT_DONE(automation::WaitUntil([&] { return fs::exists(replay_) && fs::file_size(replay_) == 20 + 111 * 4; },
                                    "the saved replay", 10000));
  // The game is over: the close question's OK ends the client.
  CloseTheClient(game->hwnd);
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
