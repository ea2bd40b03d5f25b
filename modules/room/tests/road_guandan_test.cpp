// The road with TributeCards as the guandan room's client: the road's
// peers (the room peer's game seat playing the whole match of
// peers/road/guandan_match.json), the real Lobby signed in, the guandan
// room opened and a chair taken; the room starts TributeCards, which links
// through the room's socket server. The own seat (the demo player at game
// seat 0) is played as a person plays it (the guandan tests'
// WholeMatchDriver), following the peer's record of the client's game
// messages in its file; the driver's last moves leave through the title
// bar, and the room then takes the next sit-down.
#include "peers/mahjong_script.h"
#include "road_game_fixture.h"
#include "road_hand.h"
#include "whole_hand_driver.h"
#include "whole_match_driver.h"

namespace room_test {
namespace {

using automation::Description;
using automation::Element;
using guandan::test::WholeMatchDriver;

TEST_F(RoadTest, TheGuandanRoomsChairStartsTributeCardsWhichPlaysTheWholeMatchAndLeavesByItsTitleBar) {
  pictures_ += "/guandan";
  fs::remove_all(pictures_);
  fs::create_directories(pictures_);
  const fs::path run = folder_ / "run";
  Road road(run, "--game-script guandan_match");
  OpenTheRoom(road, "掼蛋", "掼蛋房");
  if (HasFatalFailure()) return;
  Picture(lobby_window_, "room.png");
  const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
  ASSERT_NE(panel, HWND{0});

  TakeASeat(road, panel, 0, 1);
  if (HasFatalFailure()) return;
  const auto game = WaitForTheRoadsGame(run, GetProcessId(lobby_), "掼蛋");
  ASSERT_TRUE(game);
  Picture(lobby_window_, "seated.png");

  // The whole match, the own seat played through the table's elements.
  peers::GamePeerConfig match;
  std::string error;
  ASSERT_TRUE(room_road::ReadRoadHand(std::string(ROOM_ROAD_SCRIPTS) + "/guandan_match.json", &match, &error)) << error;
  WholeMatchDriver driver(game->hwnd, match, pictures_);
  ASSERT_DONE(mahjong::test::PlayRecordedHand(driver, *match.mahjong_record, (run / "guandan.jsonl").string(),
                                              game->hwnd, 30000));
  EXPECT_EQ(peers::SentNames(*match.mahjong_record), guandan::test::WholeMatchMessages());
  EXPECT_TRUE(match.mahjong_record->Failures().empty()) << ::testing::PrintToString(match.mahjong_record->Failures());
  // The dealt hand, the raised pair, the hand's end, the level
  // configuration and its agreement.
  EXPECT_EQ(driver.Pictures().size(), 5u);
  // The typed line went on to the room's server; the rose for the partner
  // is the room's own to handle, and its rules (the road's room keeps no
  // props catalogue) answer the client with a refusal in its chat.
  bool chat = false;
  for (const Json::Value& record : PeerRecords(run / "room.jsonl", 107))
    chat = chat || record["body"].asString().find(Hex(WholeMatchDriver::kChatLine)) != std::string::npos;
  EXPECT_TRUE(chat) << "the typed chat line";
  EXPECT_NE(driver.LastTree().find("您选择的功能或道具暂时还无法使用！"), std::string::npos) << driver.LastTree();
  // The title bar's close and the question's OK ended the client.
  EXPECT_DONE(automation::WaitForWindowGone(game->hwnd, 20000));

  // The room goes on: the next sit-down starts the client again, and a
  // close between hands with the question's OK ends it.
  TakeASeat(road, panel, 0, 3);
  if (HasFatalFailure()) return;
  auto again = automation::WaitForWindow(automation::WindowTitled("掼蛋"), 30000);
  ASSERT_DONE(again);
  PostMessageA(again->hwnd, WM_CLOSE, 0, 0);
  EXPECT_DONE(automation::WaitUntil([&] {
    if (!IsWindow(again->hwnd)) return true;
    auto d = automation::Describe(again->hwnd);
    if (const Element* ok = d ? WholeMatchDriver::Inside(WholeMatchDriver::ShownChild(*d, "退出对话框"), "确认") : nullptr)
      automation::Click(*ok);
    return false;
  }, "the leave question answered and the window gone", 20000));
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
