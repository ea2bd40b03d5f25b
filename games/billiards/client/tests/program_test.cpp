// Billiards as a process against the game peer on 127.0.0.1, started from a
// work tree of its own with the key of its start record (program_fixture.h
// of the mahjong client): the peer seats both players, opens a game, plays
// the opponent's break and ends the game; the client shows it and ends with
// the server's close.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "billiards/physics/physics.h"
#include "billiards/physics/records.h"
#include "platform/automation/automation.h"
#include "program_fixture.h"
#include "protocol/v10/ids.h"
#include "platform/kernel/desktop.h"
#include "virtual_screen.h"

namespace billiards::test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace Seat = Protocol::V10::Game::GameSeat;

// Scripts are UTF-8 (the peer writes them in the clients' GBK); the tests'
// own literals are GBK.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class BilliardsProgram : public mahjong::test::MahjongProgramTest {
 protected:
  BilliardsProgram() : MahjongProgramTest("Billiards") {}

  static Json::Value Send(const char* name, Json::Value fields = Json::Value(Json::objectValue)) {
    Json::Value step;
    step["send"] = name;
    step["fields"] = std::move(fields);
    return step;
  }
  static Json::Value Wait(int ms) {
    Json::Value step;
    step["wait"] = ms;
    return step;
  }
  static Json::Value GameScript() {
    Json::Value steps(Json::arrayValue);
    Json::Value seat;
    for (int s = 0; s < 2; ++s) {
      Json::Value p;
      p["area_id"] = 3;
      p["number_id"] = s == 0 ? 1001 : 2002;
      p["nickname"] = s == 0 ? Utf8(u8"台球高手") : Utf8(u8"对手");
      p["seat"] = s;
      p["state"] = 3;
      seat["seat"].append(p);
    }
    steps.append(seat);
    Json::Value seated;
    seated["idHigh"] = 3, seated["idLow"] = 1001;
    steps.append(Send("PlayerSeated", seated));
    Json::Value info;
    info["aimSeconds"] = 30, info["aimSecondsAfterBreak"] = 40, info["ballInHandSeconds"] = 20;
    info["readySeconds"] = 15, info["text"] = Utf8(u8"底分100"), info["serverVersion"] = 7;
    steps.append(Send("GameInfo", info));
    Json::Value start;
    start["noStartAnimation"] = 1;
    steps.append(Send("GameStart", start));
    steps.append(Send("BreakStart"));
    // The rack as the server keeps it.
    BilliardsPhysics rack;
    rack.ResetBalls(1, 1);
    Json::Value balls;
    for (uint8_t byte : Encode(rack.SaveBallStates())) balls["balls"].append(byte);
    steps.append(Send("BallPositions", balls));
    Json::Value turn;
    turn["seat"] = 1, turn["startClock"] = 1;
    steps.append(Send("Turn", turn));
    Json::Value placed;
    placed["x"] = 200, placed["y"] = 223;
    steps.append(Send("CueBallPlaced", placed));
    Json::Value phase;
    phase["phase"] = 2;
    steps.append(Send("Phase", phase));
    Json::Value shot;
    shot["aimX"] = 526, shot["aimY"] = 223, shot["power"] = 100, shot["angle"] = 0, shot["shotFired"] = 1;
    steps.append(Send("Shot", shot));
    steps.append(Wait(1500));
    Json::Value over;
    over["results"].append(0), over["results"].append(1);
    over["name0"] = Utf8(u8"台球高手"), over["name1"] = Utf8(u8"对手");
    over["totalScores"].append(980), over["totalScores"].append(1250);
    over["noAnimation"] = 1;
    steps.append(Send("GameOver", over));
    steps.append(Wait(1500));
    steps.append(Send("CloseClient"));
    Json::Value game;
    game["billiards"] = steps;
    return game;
  }
};

TEST_F(BilliardsProgram, PlaysTheOpponentsBreakAndEndsWithTheServersClose) {
  StartPeer(GameScript());
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("16球", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  // The break rolling (the shot is step 9), then the settlement (step 11).
  const size_t shot_step = 9;
  ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() > shot_step; }, "the break",
                                    20000));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto rolling = automation::SavePicture(main->hwnd, work_ + "/pictures");
  ASSERT_TRUE(rolling) << rolling.error();
  fs::create_directories(BILLIARDS_PICTURES);
  fs::copy_file(*rolling, BILLIARDS_PICTURES "/break.png", fs::copy_options::overwrite_existing);
  ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() > shot_step + 2; },
                                    "the game over", 20000));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  auto over = automation::SavePicture(main->hwnd, work_ + "/pictures");
  ASSERT_TRUE(over) << over.error();
  fs::copy_file(*over, BILLIARDS_PICTURES "/settlement.png", fs::copy_options::overwrite_existing);
  EXPECT_EQ(WaitForExit(30000), 0);
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
  // The opponent's shot: this client reports no rest.
  for (const peers::Message& m : server_->recorder().Snapshot()) {
    if (m.id != Seat::CMDT_GAME_TOSERVER || m.body.size() < 2) continue;
    EXPECT_NE(m.body[0] | m.body[1] << 8, 1073);
  }
}

TEST_F(BilliardsProgram, WithoutTheTransportLibraryItExitsNonzero) {
  const long status = RunWithoutTransportLibrary("billiards");
  EXPECT_NE(status, -1);
  EXPECT_NE(status, 0);
}

// Billiards in a real window on a screen of its own (Xvfb, the SDL back end,
// X input): the help it opens at start shows a caption's text once the
// caption is clicked.
class BilliardsOnScreen : public BilliardsProgram {
 protected:
  void SetUp() override {
    if (!display_test::VirtualScreen::Usable()) GTEST_SKIP() << "no Xvfb, xdotool or font";
    screen_.emplace("bil-screen");
    ASSERT_TRUE(screen_->ok()) << "Xvfb did not start";
    BilliardsProgram::SetUp();
  }
  void TearDown() override {
    BilliardsProgram::TearDown();
    screen_.reset();
  }

  std::optional<display_test::ProcessOnScreen> screen_;
};

TEST_F(BilliardsOnScreen, TheHelpShowsTheTextOfTheClickedCaption) {
  Json::Value steps(Json::arrayValue);
  steps.append(GameScript()["billiards"][0]);
  Json::Value game;
  game["billiards"] = steps;
  StartPeer(game);
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("16球", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  auto help = automation::WaitForElement(main->hwnd, automation::ElementNamed("帮助窗口"), 20000);
  ASSERT_TRUE(help) << help.error();
  // Each caption in turn: its text shows in the text area ("内容").
  std::vector<automation::Element> captions;
  for (const automation::Element& e : help->children)
    if (e.name == "标题" && e.visible) captions.push_back(e);
  ASSERT_EQ(captions.size(), 6u);
  for (size_t i : {size_t{1}, size_t{0}}) {
    SCOPED_TRACE(captions[i].text);
    ASSERT_TRUE(automation::Click(captions[i]));
    std::string shown;
    const automation::Status read = automation::WaitUntil(
        [&] {
          const auto d = automation::Describe(main->hwnd);
          const automation::Element* text = d ? d->Find(automation::ElementNamed("内容")) : nullptr;
          shown = text != nullptr && text->visible ? text->text : "";
          return shown.size() > 20;
        },
        "the caption's text", 20000, main->hwnd);
    ASSERT_TRUE(read) << read.error() << " (shown: " << shown << ")";
  }
  auto picture = automation::SavePicture(main->hwnd, work_ + "/pictures");
  ASSERT_TRUE(picture) << picture.error();
  fs::create_directories(BILLIARDS_PICTURES);
  fs::copy_file(*picture, BILLIARDS_PICTURES "/help_text.png", fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace billiards::test
