// The whole road with MahjongPair as the mahjong room's client: the road's
// peers, the real Lobby signed in with the demo account, the mahjong room
// (TableRoomOne, so the room relays the game) opened, a chair taken; the
// room starts MahjongPair, which links through the room's socket server,
// and the room peer's game seat plays the whole hand of
// peers/road/mahjong_hand.json. The own seat is played as a person plays it
// (the mahjong tests' WholeHandDriver); the peer's record of the client's
// game messages is read from its file as it grows.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "peers/game_role.h"
#include "peers/mahjong_script.h"
#include "road_game_fixture.h"
#include "road_hand.h"
#include "whole_hand_driver.h"

namespace room_test {

class RoadMahjongTest : public RoadTest {
 protected:
  // The road played through, its pictures in `pictures_`/`folder` (this
  // run's only); the client and then the lobby closed at the end.
  void PlayTheWholeHand(const std::string& folder) {
    using mahjong::test::PlayRecordedHand;
    using mahjong::test::SentNames;
    using mahjong::test::WholeHandDriver;
    using mahjong::test::WholeHandMessages;

    pictures_ += "/" + folder;
    fs::remove_all(pictures_);
    fs::create_directories(pictures_);
    const fs::path run = folder_ / "run";
    Road road(run);
    OpenTheRoom(road);
    if (HasFatalFailure()) return;
    const HWND panel = FindWindowOfClass(lobby_window_, "DirectUIHWND");
    ASSERT_NE(panel, HWND{0});
    Picture(lobby_window_, "room.png");

    // A chair of the first desk.
    TakeASeat(road, panel, 0, 1);
    if (HasFatalFailure()) return;

    // The room starts the game client, which links through the socket
    // server: the relayed player connect carries the session text.
    auto game = automation::WaitForWindow(automation::WindowTitled("二人麻将"), 30000);
    ASSERT_DONE(game);
    Picture(lobby_window_, "seated.png");
    ASSERT_DONE(automation::WaitUntil([&] { return PeerRecords(run / "room.jsonl", 11100).size() == 1; },
                                      "the relayed player connect", 20000));
    EXPECT_NE(PeerRecords(run / "room.jsonl", 11100)[0]["body"].asString().find(Hex("a1b2c3d4e5f60718293a4b5c6d7e8f90")),
              std::string::npos);

    // The whole hand, the own seat played through the table's elements.
    peers::GamePeerConfig hand;
    std::string error;
    ASSERT_TRUE(room_road::ReadRoadHand(std::string(ROOM_ROAD_SCRIPTS) + "/mahjong_hand.json", &hand, &error)) << error;
    WholeHandDriver driver(game->hwnd, hand, pictures_);
    ASSERT_DONE(PlayRecordedHand(driver, *hand.mahjong_record, (run / "mahjong.jsonl").string(), game->hwnd, 30000));
    EXPECT_EQ(SentNames(*hand.mahjong_record), WholeHandMessages());
    EXPECT_TRUE(hand.mahjong_record->Failures().empty()) << ::testing::PrintToString(hand.mahjong_record->Failures());
    EXPECT_EQ(driver.Pictures().size(), 3u);  // the dealt table, the claim list, the result panel

    // The client closes between hands; the room goes on.
    PostMessageA(game->hwnd, WM_CLOSE, 0, 0);
    EXPECT_DONE(automation::WaitForWindowGone(game->hwnd, 20000));
    PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
  }
};

}  // namespace room_test
