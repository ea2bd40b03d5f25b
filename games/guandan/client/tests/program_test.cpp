// TributeCards as a process against the game peer on 127.0.0.1, started
// from a work tree of its own with the key of its start record
// (program_fixture.h of the mahjong client): the peer seats four players and
// sends one message of every server id at its size and one a byte short;
// the client stays up, and ends once the peer closes the link.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "image_fixture.h"
#include "peers/guandan_fields.h"
#include "peers/http_responder.h"
#include "peers/loopback.h"
#include "platform/automation/automation.h"
#include "program_fixture.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace guandan::test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;

class TributeCardsProgram : public mahjong::test::MahjongProgramTest {
 protected:
  TributeCardsProgram() : MahjongProgramTest("TributeCards") {}

  static Json::Value Send(const char* name, Json::Value fields = Json::Value(Json::objectValue)) {
    Json::Value step;
    step["send"] = name;
    step["fields"] = std::move(fields);
    return step;
  }
  // Four players, the own one (1001) at seat 0.
  static Json::Value Seats() {
    Json::Value seat;
    for (int s = 0; s < 4; ++s) {
      Json::Value p;
      p["area_id"] = 3;
      p["number_id"] = s == 0 ? 1001 : 2000 + s;
      p["nickname"] = std::string("player") + std::to_string(s);
      p["seat"] = s;
      p["state"] = 3;
      seat["seat"].append(p);
    }
    return seat;
  }
  static Json::Value WebAddress(int index, const std::string& address) {
    Json::Value fields;
    fields["index"] = index;
    fields["address"] = address;
    return Send("WebAddress", fields);
  }
  // Every server message: the opening ones, then each other id at its size
  // followed by one a byte short; a wait and the close.
  static Json::Value OpeningScript() {
    Json::Value steps(Json::arrayValue);
    steps.append(Seats());
    Json::Value options;
    options["baseScore"] = 10;
    options["turnTime"] = 20;
    steps.append(Send("TableOptions", options));
    for (int i = 0; i < 3; ++i) steps.append(WebAddress(i, "http://127.0.0.1/" + std::to_string(i)));
    Json::Value snapshot;
    snapshot["phase"] = 0;
    steps.append(Send("TableSnapshot", snapshot));
    for (const peers::GameMessageLayout& layout : peers::GuandanFieldTable().layouts) {
      const std::string name = layout.name;
      if (name == "TableOptions" || name == "WebAddress" || name == "TableSnapshot") continue;
      if (name == "SubmitTributeCard" || name == "PlayCards" || name == "PassTurn" || name == "LevelConfigAnswer" ||
          name == "MuteRequest")
        continue;  // the client's own
      // Another seat's wealth shortage: the own one closes the client.
      Json::Value fields(Json::objectValue);
      if (name == "WealthShortage") fields["seat"] = 1;
      steps.append(Send(layout.name, fields));
      if (layout.size <= 0) continue;
      Json::Value shorter;
      shorter["send"] = layout.name;
      shorter["payload"] = std::string(2 * (layout.size - 1), '0');
      steps.append(shorter);
    }
    Json::Value wait;
    wait["wait"] = 3000;
    steps.append(wait);
    Json::Value close;
    close["close"] = true;
    steps.append(close);
    Json::Value game;
    game["guandan"] = steps;
    return game;
  }
};

TEST_F(TributeCardsProgram, EveryServerMessageIsTakenAndTheClientEndsWithTheLink) {
  StartPeer(OpeningScript());
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("掼蛋", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  // The handshake's version is the view's.
  bool versioned = false;
  for (const peers::Message& m : server_->recorder().Snapshot()) {
    if (m.id != V10::ReqCheckClientVer) continue;
    V10::U32Body version;
    V10::ReadBody(m.body.data(), m.body.size(), &version);
    EXPECT_EQ(version.value, 0x0728704Eu);
    versioned = true;
  }
  EXPECT_TRUE(versioned);
  // The table once every message is out (during the peer's wait).
  const size_t steps = OpeningScript()["guandan"].size();
  ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() + 2 >= steps; }, "the messages",
                                    20000));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  auto picture = automation::SavePicture(main->hwnd, work_ + "/pictures");
  ASSERT_TRUE(picture) << picture.error();
  fs::create_directories(GUANDAN_PICTURES);
  fs::copy_file(*picture, GUANDAN_PICTURES "/opening.png", fs::copy_options::overwrite_existing);
  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(30)));
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
  EXPECT_EQ(WaitForExit(30000), 0);

  // The settings it saved, read at the next start.
  const std::string config = mahjong::test::ReadText(game_ + "/Config.ini");
  EXPECT_NE(config.find("SKIN = 0"), std::string::npos) << config;
  CloseHandle(process_.hProcess);
  CloseHandle(process_.hThread);
  process_ = {};
  server_->Stop();
  server_.reset();
  config_ = {};
  Json::Value game;
  Json::Value close;
  close["close"] = true;
  game["guandan"].append(close);
  StartPeer(game);
  Start();
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  EXPECT_EQ(WaitForExit(30000), 0);
}

// The table's web areas at addresses that do not load: the banner's page is
// missing on its server (404), the side page's server refuses the
// connection. Each area shows the browser's own page that says so.
TEST_F(TributeCardsProgram, AWebAreaWhosePageDoesNotLoadSaysWhy) {
  peers::HttpResponder web;  // it has no page: every address answers 404
  Json::Value steps(Json::arrayValue);
  steps.append(Seats());
  steps.append(WebAddress(2, web.Url("/guandan_bar.html")));
  steps.append(WebAddress(1, "http://127.0.0.1:" + std::to_string(peers::RefusedPort()) + "/guandan_down.html"));
  Json::Value hold;  // the link stays until the test ends the client
  hold["expect"] = "Ready";
  hold["timeout_ms"] = -1;
  steps.append(hold);
  Json::Value game;
  game["guandan"] = steps;
  StartPeer(game);
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("掼蛋", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();

  // The texts the two areas show, once both pages are up.
  std::vector<std::string> shown;
  auto count = [&](const std::string& part) {
    return std::count_if(shown.begin(), shown.end(), [&](const std::string& t) { return t.find(part) != t.npos; });
  };
  const auto both = automation::WaitUntil(
      [&] {
        auto d = automation::Describe(main->hwnd);
        if (!d) return false;
        shown.clear();
        for (const automation::Element* e : d->FindAll(automation::ElementOfKind("TextBlock"))) shown.push_back(e->text);
        return count("HTTP 404") == 1 && count("无法连接到服务器") == 1;
      },
      "the two areas' error pages", 30000, main->hwnd);
  ASSERT_TRUE(both) << both.error();
  EXPECT_EQ(count("无法显示此网页"), 2);
  EXPECT_GE(web.Hits()["/guandan_bar.html"], 1);
  auto picture = automation::SavePicture(main->hwnd, work_ + "/pictures");
  ASSERT_TRUE(picture) << picture.error();
  fs::create_directories(GUANDAN_PICTURES);
  fs::copy_file(*picture, GUANDAN_PICTURES "/web_areas_not_loading.png", fs::copy_options::overwrite_existing);
}

// The loose index in place of the game pack, holding none of the table's
// looks: the view refuses its creation and the framework's start ends with
// its line.
TEST_F(TributeCardsProgram, AViewMissingItsLooksEndsTheStartWithTheGameAreasLine) {
  fs::remove(fs::path(game_) / "Game.Dat");
  fs::create_directories(fs::path(game_) / "Resource");
  engine::test::PngSpec spec;
  spec.width = 2, spec.height = 2;
  spec.pixels.assign(2 * 2 * 3, 0x80);
  std::ofstream(game_ + "/Resource/other.png", std::ios::binary) << engine::test::EncodePng(spec);
  std::ofstream(game_ + "/Resource/Game.xml", std::ios::binary)
      << R"(<resources name="MainGame"><texture filename="other.png" resname="Other"/></resources>)";
  Json::Value game;
  game["guandan"] = Json::Value(Json::arrayValue);
  StartPeer(game);
  Start();
  EXPECT_NE(WaitForExit(20000), -1);
  std::string log;
  for (const auto& entry : fs::directory_iterator(game_))
    if (entry.path().extension() == ".log") log += mahjong::test::ReadText(entry.path().string());
  EXPECT_NE(log.find("错误 : 创建游戏区失败!"), std::string::npos) << log;
  EXPECT_EQ(server_->recorder().Snapshot().size(), 0u) << "no link to the game server";
}

TEST_F(TributeCardsProgram, WithoutTheTransportLibraryItExitsNonzero) {
  const long status = RunWithoutTransportLibrary("guandan");
  EXPECT_NE(status, -1);
  EXPECT_NE(status, 0);
}

}  // namespace
}  // namespace guandan::test
