// An online game of three Billiards processes on the headless desktop, from
// start records in the shared store, against the table role of the game
// peer on 127.0.0.1: seat 0 (A) is driven through the desktop automation
// (cue ball placed, two shots aimed and fired), seat 1 (B) and a spectator
// of seat 0 (W) follow what the table relays; the table ends the game.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "aiming_driver.h"
#include "billiards/physics/physics.h"
#include "billiards/physics/records.h"
#include "billiards/physics/shot_run.h"
#include "billiards/game/replay_file.h"
#include "peers/table_role.h"
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "program_fixture.h"

namespace billiards::online_test {
namespace {

using test::AimingDriver;

namespace fs = std::filesystem;
namespace automation = platform::automation;

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

Json::Value Step(const char* kind, const char* name, Json::Value fields = Json::Value(Json::objectValue)) {
  Json::Value step;
  step[kind] = name;
  if (!fields.empty()) step["fields"] = std::move(fields);
  return step;
}
Json::Value From(Json::Value step, const char* member, int timeout_ms = 30000) {
  step["from"] = member;
  step["timeout_ms"] = timeout_ms;
  return step;
}

struct Member {
  const char* name;
  uint32_t number_id;
  const char8_t* nickname;
  int seat, state;  // state 5: a spectator of the seat
};
constexpr Member kMembers[3] = {{"A", 1001, u8"甲", 0, 3}, {"B", 2002, u8"乙", 1, 3}, {"W", 3003, u8"观众", 0, 5}};
constexpr POINT kCuePlace{200, 223};

class OnlineGame : public mahjong::test::MahjongProgramTest {
 protected:
  OnlineGame() : MahjongProgramTest("Billiards") {}

  void TearDown() override {
    for (PROCESS_INFORMATION& p : processes_) {
      if (WaitForSingleObject(p.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(p.hProcess, 1);
      CloseHandle(p.hProcess);
      CloseHandle(p.hThread);
    }
    for (const std::string& key : {KeyOf(kMembers[0]), KeyOf(kMembers[1]), KeyOf(kMembers[2])}) {
      if (writer_.store() && writer_.store()->Find(key.c_str()) != -1) writer_.store()->Delete(writer_.store()->Find(key.c_str()));
    }
    MahjongProgramTest::TearDown();
  }

  std::string KeyOf(const Member& m) const { return key_ + m.name; }

  // The game: seated, started and racked; A places the cue ball and shoots
  // twice (each relayed to the others as fired), reports where the balls
  // came to rest, sent to all as the ball positions; the settlement, B
  // ready again once the saves are made, the close.
  Json::Value TableScript() {
    Json::Value steps(Json::arrayValue);
    Json::Value seat;
    for (const Member& m : kMembers) {
      Json::Value p;
      p["area_id"] = 3, p["number_id"] = m.number_id, p["nickname"] = Utf8(m.nickname);
      p["seat"] = m.seat, p["state"] = m.state;
      seat["seat"].append(p);
    }
    steps.append(seat);
    for (const Member& m : kMembers) {
      if (m.state == 5) continue;
      Json::Value seated;
      seated["idHigh"] = 3, seated["idLow"] = m.number_id;
      steps.append(Step("send", "PlayerSeated", seated));
    }
    Json::Value info;
    info["aimSeconds"] = 60, info["aimSecondsAfterBreak"] = 60, info["ballInHandSeconds"] = 60;
    info["readySeconds"] = 15, info["text"] = Utf8(u8"底分100"), info["serverVersion"] = 7;
    steps.append(Step("send", "GameInfo", info));
    Json::Value start;
    start["noStartAnimation"] = 1;
    steps.append(Step("send", "GameStart", start));
    steps.append(Step("send", "BreakStart"));
    Json::Value balls;
    for (uint8_t byte : Encode(rack_)) balls["balls"].append(byte);
    steps.append(Step("send", "BallPositions", balls));
    Json::Value turn;
    turn["seat"] = 0, turn["startClock"] = 1;
    steps.append(Step("send", "Turn", turn));
    Json::Value placed = From(Step("relay", "CueBallPlaced"), "A");
    placed["echo"] = true;
    steps.append(placed);
    for (int shot = 0; shot < 2; ++shot) {
      Json::Value aiming;
      aiming["phase"] = 2;
      steps.append(Step("send", "Phase", aiming));
      steps.append(Step("send", "Turn", turn));
      Json::Value fired = From(Step("relay", "Shot"), "A");
      fired["set"]["shotFired"] = 1;
      steps.append(fired);
      // As the server does: the rest goes to everyone as the ball
      // positions, which replace what each client simulated (a slower
      // client may still be rolling the shot).
      Json::Value rest = From(Step("relay", "ShotResult"), "A", 60000);
      rest["as"] = "BallPositions";
      rest["echo"] = true;
      steps.append(rest);
    }
    Json::Value over;
    over["results"].append(1), over["results"].append(0);
    over["name0"] = Utf8(u8"甲"), over["name1"] = Utf8(u8"乙");
    over["totalScores"].append(1250), over["totalScores"].append(980);
    over["noAnimation"] = 1;
    steps.append(Step("send", "GameOver", over));
    steps.append(From(Step("expect", "Ready"), "B"));
    steps.append(Step("send", "CloseClient"));

    Json::Value table;
    table["game"] = "billiards";
    for (const Member& m : kMembers) {
      Json::Value member;
      member["name"] = m.name, member["number_id"] = m.number_id;
      table["members"].append(member);
    }
    table["steps"] = steps;
    Json::Value game;
    game["table"] = table;
    return game;
  }

  // The peer of the script, and a start record for each member.
  void StartTable() {
    rack_physics_.ResetBalls(1, 1);
    rack_ = rack_physics_.SaveBallStates();
    StartPeer(TableScript());
    hub_ = config_.table.get();
    ASSERT_NE(hub_, nullptr);
    for (const Member& m : kMembers) {
      protocol::LaunchBlock b;
      std::strcpy(b.host, "127.0.0.1");
      std::snprintf(b.port, sizeof b.port, "%u", server_->port());
      b.room_id = 12, b.area_id = 3, b.number_id = m.number_id;
      std::snprintf(b.session, sizeof b.session, "0123456789abcdef0123456789abcdef-%s", m.name);
      writer_.SetLaunchBlock(b);
      ASSERT_EQ(writer_.PublishLaunchBlock(KeyOf(m).c_str()), 1);
    }
  }

  // A Billiards of the tree with a key; its main window.
  HWND Launch(const std::string& key, const std::string& answers = "*=ok") {
    setenv("PLATFORM_CLOCK", "start=5000000,pace=1", 1);
    setenv("PLATFORM_ANSWERS", answers.c_str(), 1);
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(StartProgram(key, work_, &process));
    processes_.push_back(process);
    auto main = automation::WaitForWindow(automation::WindowTitled("16球", process.dwProcessId), 20000);
    EXPECT_TRUE(main) << main.error();
    return main ? main->hwnd : 0;
  }

  long ExitOf(size_t index, DWORD ms) {
    if (WaitForSingleObject(processes_[index].hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD status = 1;
    return GetExitCodeProcess(processes_[index].hProcess, &status) ? static_cast<long>(status) : -1;
  }

  automation::Status WaitSteps(size_t steps, const char* what) {
    return automation::WaitUntil([&] { return hub_->steps().StepsRun() >= steps; }, what, 60000);
  }

  // A's messages of a name, decoded.
  std::vector<Json::Value> Sent(const char* name) const {
    std::vector<Json::Value> out;
    for (const peers::MahjongSentMessage& m : hub_->Record("A")->Messages())
      if (m.name == name) out.push_back(mahjong::test::ParseJson(m.fields));
    return out;
  }

  void Picture(HWND window, const std::string& name) {
    auto saved = automation::SavePicture(window, work_ + "/pictures");
    ASSERT_TRUE(saved) << saved.error();
    fs::create_directories(BILLIARDS_PICTURES);
    fs::copy_file(*saved, std::string(BILLIARDS_PICTURES) + "/" + name, fs::copy_options::overwrite_existing);
  }

  static std::vector<uint8_t> Bytes(const Json::Value& list) {
    std::vector<uint8_t> out;
    for (const Json::Value& v : list) out.push_back(static_cast<uint8_t>(v.asUInt()));
    return out;
  }

  BilliardsPhysics rack_physics_;
  BallStateRecord rack_;
  peers::TableHub* hub_ = nullptr;
  std::vector<PROCESS_INFORMATION> processes_;
};

TEST_F(OnlineGame, SeatZeroShootsAndTheTableRelaysToSeatOneAndTheSpectator) {
  // No help window at the start: it would lie over the table.
  std::ofstream(game_ + "/Config.ini") << "[GAME]\r\nNoShowAtStartUp=1\r\n";
  StartTable();
  HWND windows[3];
  // Seat 1 and the spectator save their replays where their save dialogs
  // are answered.
  std::string saved[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = work_ + "/" + kMembers[i].name + ".rep";
    windows[i] = Launch(KeyOf(kMembers[i]), "*.rep=file:" + saved[i] + ";*=ok");
  }
  ASSERT_TRUE(windows[0] && windows[1] && windows[2]);

  ASSERT_DONE(WaitSteps(8, "the turn of seat 0"));
  for (int i : {1, 2}) {
    ASSERT_DONE(test::ClickShown(windows[i], "录像"));
    ASSERT_DONE(automation::WaitForElement(windows[i], automation::ElementNamed("录像面板"), 10000));
  }
  AimingDriver driver(windows[0]);
  ASSERT_DONE(driver.WaitReady("自由球区域"));
  ASSERT_DONE(driver.PlaceCueBall(kCuePlace));
  ASSERT_DONE(WaitSteps(9, "the cue ball placed"));
  const std::vector<Json::Value> placed = Sent("CueBallPlaced");
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]["x"].asInt(), kCuePlace.x);
  EXPECT_EQ(placed[0]["y"].asInt(), kCuePlace.y);
  BallStateRecord before = rack_;
  before.balls[0] = BallStateEntry{placed[0]["x"].asInt(), placed[0]["y"].asInt(), 1};
  const POINT aims[2] = {{526, 223}, {0, 0}};
  std::vector<BallStateRecord> starts;
  std::vector<ShotParams> fired_shots;
  for (int shot = 0; shot < 2; ++shot) {
    // The shot's steps: phase and turn sent, then the relay of the shot.
    ASSERT_DONE(WaitSteps(11 + 4 * shot, "aiming"));
    POINT aim = aims[shot];
    if (shot == 1) {  // back across the table from where the cue ball lies
      aim = POINT{before.balls[0].x > 400 ? before.balls[0].x - 150 : before.balls[0].x + 150, before.balls[0].y};
    }
    ASSERT_DONE(driver.WaitReady("时钟"));
    ASSERT_DONE(driver.Shoot(aim, shot == 0 ? -10 : -12));
    ASSERT_DONE(WaitSteps(13 + 4 * shot, "the rest of the shot"));
    // A's report equals, byte for byte, the physics run here of its shot.
    const std::vector<Json::Value> shots = Sent("Shot"), rests = Sent("ShotResult");
    ASSERT_EQ(shots.size(), static_cast<size_t>(shot + 1));
    ASSERT_EQ(rests.size(), static_cast<size_t>(shot + 1));
    const Json::Value& fired = shots.back();
    EXPECT_EQ(fired["aimX"].asInt(), aim.x);
    const ShotParams params{fired["aimX"].asInt(), fired["aimY"].asInt(), fired["hitX"].asInt(),
                            fired["hitY"].asInt(), fired["power"].asFloat(), fired["angle"].asInt()};
    starts.push_back(before);
    fired_shots.push_back(params);
    BilliardsPhysics alone;
    const ShotRun run = RunShot(alone, before, params);
    ASSERT_TRUE(run.finished);
    const auto record = Encode(run.final);
    const auto outcome = Encode(run.outcome);
    EXPECT_EQ(Bytes(rests.back()["balls"]), std::vector<uint8_t>(record.begin(), record.end())) << "shot " << shot;
    EXPECT_EQ(Bytes(rests.back()["outcome"]), std::vector<uint8_t>(outcome.begin(), outcome.end())) << "shot " << shot;
    before = run.final;
    ASSERT_EQ(before.balls[0].onTable, 1) << "the cue ball stays on the table for the next shot";
  }

  // The settlement in all three; seat 1 and the spectator save the game:
  // its second frame starts where seat 0 reported the first shot's rest.
  ASSERT_DONE(WaitSteps(18, "the game over"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_DONE(automation::WaitUntil([&] { return test::SettlementInPlace(windows[i]); }, "the settlement", 10000));
    Picture(windows[i], std::string("online_settlement_") + kMembers[i].name + ".png");
  }
  const std::vector<Json::Value> rests = Sent("ShotResult");
  ASSERT_EQ(rests.size(), 2u);
  for (int i : {1, 2}) {
    ASSERT_DONE(test::ClickShown(windows[i], "保存", "录像面板"));
    ASSERT_DONE(automation::WaitUntil([&] { return fs::exists(saved[i]); }, "the saved replay", 10000));
    std::ifstream in(saved[i], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    game::ReplayHeader header;
    std::vector<game::ReplayFrame> frames;
    ASSERT_EQ(game::DecodeReplay(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &header, &frames),
              game::kReplayLoaded)
        << kMembers[i].name;
    EXPECT_EQ(header.kind, 0u) << "saved after the game over";
    EXPECT_EQ(header.name1, "甲");
    EXPECT_EQ(header.name2, "乙");
    ASSERT_EQ(frames.size(), 2u) << kMembers[i].name;
    const auto second = Encode(frames[1].balls);
    EXPECT_EQ(std::vector<uint8_t>(second.begin(), second.end()), Bytes(rests[0]["balls"])) << kMembers[i].name;
    for (size_t f = 0; f < 2; ++f) {
      EXPECT_EQ(frames[f].shooter, 0u);
      EXPECT_EQ(Encode(frames[f].balls), Encode(starts[f])) << kMembers[i].name << " frame " << f;
      EXPECT_EQ(Encode(frames[f].shot), Encode(fired_shots[f])) << kMembers[i].name << " frame " << f;
    }
  }
  // B ready again: the server's close ends all three with 0.
  ASSERT_DONE(test::ClickShown(windows[1], "开始"));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ExitOf(i, 20000), 0) << kMembers[i].name;
  EXPECT_TRUE(hub_->steps().Failures().empty()) << ::testing::PrintToString(hub_->steps().Failures());
  // Only the shooter reports where the balls came to rest.
  for (const char* follower : {"B", "W"})
    for (const peers::MahjongSentMessage& m : hub_->Record(follower)->Messages()) EXPECT_NE(m.name, "ShotResult") << follower;

  // A fresh Billiards, seated at a table of its own, plays the spectator's
  // file through to its last frame.
  Json::Value idle(Json::arrayValue);
  Json::Value seat;
  for (int s = 0; s < 2; ++s) {
    Json::Value p;
    p["area_id"] = 3, p["number_id"] = s == 0 ? 4004 : 2002, p["seat"] = s, p["state"] = 3;
    p["nickname"] = Utf8(s == 0 ? u8"回放" : u8"乙");
    seat["seat"].append(p);
  }
  idle.append(seat);
  Json::Value hold;
  hold["wait"] = 60000;
  idle.append(hold);
  Json::Value fresh_game;
  fresh_game["billiards"] = idle;
  hub_ = nullptr;
  StartPeer(fresh_game, 3, 4004);
  const HWND fresh = Launch(key_, "*.rep=file:" + saved[2] + ";*=ok");
  ASSERT_TRUE(fresh);
  ASSERT_DONE(test::ClickShown(fresh, "播放"));
  const POINT panel_place{550, 390};
  ASSERT_DONE(automation::WaitUntil([&] { return test::InPlace(fresh, "录像回放控制面板", panel_place); },
                                    "the replay panel in place", 10000, fresh));
  ASSERT_DONE(test::ClickShown(fresh, "录像", "录像回放控制面板"));
  ASSERT_DONE(automation::WaitForElement(fresh, automation::ElementWithText("2/2"), 60000));
  Picture(fresh, "online_replay_played.png");
}

}  // namespace
}  // namespace billiards::online_test
