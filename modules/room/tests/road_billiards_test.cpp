// The road with Billiards as the billiards room's client: the road's peers
// (the room peer's game seat playing the short game of
// peers/road/billiards_game.json), the real Lobby signed in, the billiards
// room of two chairs opened and the free chair taken; the room starts
// Billiards with the session text as its key, whose own sockets link
// through the room's socket server to the game seat. The seat rolls the
// opponent's break; the demo player, driven by the aiming driver, places the
// cue ball and shoots; the seat shows the settlement and ends the client
// with the server's close.
#include <json/json.h>

#include <algorithm>
#include <vector>

#include "aiming_driver.h"
#include "billiards/physics/physics.h"
#include "billiards/physics/records.h"
#include "billiards/physics/shot_run.h"
#include "peers/mahjong_script.h"
#include "peers/script.h"
#include "road_game_fixture.h"
#include "road_turn.h"

namespace room_test {
namespace {

using billiards::BallStateRecord;

std::vector<uint8_t> Bytes(const Json::Value& list) {
  std::vector<uint8_t> out;
  for (const Json::Value& v : list) out.push_back(static_cast<uint8_t>(v.asUInt()));
  return out;
}

TEST_F(RoadTest, TheBilliardsRoomsChairStartsBilliardsWhichRollsTheBreakTakesTheOwnShotAndShowsTheSettlement) {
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
  // the opponent's break (9), its roll (10), the table after it (11), the
  // demo player's turn (12 to 20), the game over (21), a pause (22) and the
  // close (23).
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

  // The demo player's turn with the cue ball in hand (step 13), on the
  // table the seat sent as the break left it (11): placed, echoed (14, 15),
  // then aimed and shot at half power once the turn has come again (17).
  const auto broken_balls = billiards::test::ScriptBalls(std::string(ROOM_ROAD_SCRIPTS) + "/billiards_game.json", 1);
  ASSERT_TRUE(broken_balls) << "no table after the break in the script";
  const BallStateRecord& broken = *broken_balls;
  billiards::test::AimingDriver driver(game->hwnd);
  ASSERT_DONE(steps_run(14));
  ASSERT_DONE(driver.WaitReady("自由球区域"));
  const auto free_place = billiards::test::FreePlace(broken);
  ASSERT_TRUE(free_place) << "no free place for the cue ball";
  const POINT place = *free_place;
  ASSERT_DONE(driver.PlaceCueBall(place));
  ASSERT_DONE(steps_run(18));
  ASSERT_DONE(driver.WaitReady("时钟"));
  ASSERT_DONE(driver.Shoot(POINT{place.x + 250, place.y}, -10));
  // The rest reported (20) equals this test's run of the shot the client sent.
  ASSERT_DONE(steps_run(21));
  std::vector<peers::MahjongSentMessage> sent = record.Messages();
  std::vector<uint16_t> ids;
  for (const peers::MahjongSentMessage& m : sent)
    if (ids.empty() || ids.back() != m.id) ids.push_back(m.id);
  EXPECT_EQ(ids, (std::vector<uint16_t>{1070, 1071, 1072, 1073})) << "the client's messages in order";
  const auto named = [&](const char* name) {
    for (const peers::MahjongSentMessage& m : sent)
      if (m.name == name) {
        Json::Value fields;
        peers::ParseJsonText(m.fields, &fields, nullptr);
        return fields;
      }
    return Json::Value();
  };
  const Json::Value placed = named("CueBallPlaced"), fired = named("Shot"), rest = named("ShotResult");
  EXPECT_EQ(placed["x"].asInt(), place.x);
  EXPECT_EQ(placed["y"].asInt(), place.y);
  BallStateRecord placed_balls = broken;
  placed_balls.balls[0] = billiards::BallStateEntry{placed["x"].asInt(), placed["y"].asInt(), 1};
  billiards::BilliardsPhysics again;
  const billiards::ShotRun own = billiards::RunShot(
      again, placed_balls,
      billiards::ShotParams{fired["aimX"].asInt(), fired["aimY"].asInt(), fired["hitX"].asInt(), fired["hitY"].asInt(),
                            fired["power"].asFloat(), fired["angle"].asInt()});
  ASSERT_TRUE(own.finished);
  const auto record_bytes = billiards::Encode(own.final);
  const auto outcome_bytes = billiards::Encode(own.outcome);
  EXPECT_EQ(Bytes(rest["balls"]), std::vector<uint8_t>(record_bytes.begin(), record_bytes.end()));
  EXPECT_EQ(Bytes(rest["outcome"]), std::vector<uint8_t>(outcome_bytes.begin(), outcome_bytes.end()));
  Picture(game->hwnd, "own_shot.png");

  // The game over sent (step 21), the picture once the settlement has slid
  // in.
  ASSERT_DONE(steps_run(22));
  ASSERT_DONE(automation::WaitUntil([&] { return billiards::test::SettlementInPlace(game->hwnd); },
                                    "the settlement shown", 10000));
  Picture(game->hwnd, "settlement.png");

  ASSERT_DONE(automation::WaitUntil([&] { return record.ReadFile(record_file.string()) && record.Finished(); },
                                    "the game's steps run", 20000));
  EXPECT_DONE(automation::WaitForWindowGone(game->hwnd, 20000));
  EXPECT_TRUE(record.Failures().empty()) << ::testing::PrintToString(record.Failures());
  // The opponent's shot: this client reports no rest of it, only of its own.
  const std::vector<peers::MahjongSentMessage> all = record.Messages();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const peers::MahjongSentMessage& m) { return m.id == 1073; }), 1);
  PostMessageA(lobby_window_, WM_CLOSE, 0, 0);
}

}  // namespace
}  // namespace room_test
