// A whole match: TributeCards started from its start record against the
// game peer on 127.0.0.1 playing peers/road/guandan_match.json. The test
// plays the own seat as a person would (whole_match_driver.h): through the
// desktop automation it finds the table's elements in the window's
// description and clicks at their centres; the peer's record must then hold
// the client's messages in the order of the match, each taken by its
// expect (which compared its fields), and the client ends through its
// title bar with status 0.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "peers/http_responder.h"
#include "peers/script.h"
#include "program_fixture.h"
#include "whole_match_driver.h"

namespace guandan::test {
namespace {

namespace automation = platform::automation;

// The script's own player: the road's demo player.
constexpr uint32_t kRoadArea = 1, kRoadNumber = 7;

class TributeCardsWholeMatch : public mahjong::test::MahjongProgramTest {
 protected:
  TributeCardsWholeMatch() : MahjongProgramTest("TributeCards") {}
};

TEST_F(TributeCardsWholeMatch, IsPlayedThroughAndLeftByTheTitleBar) {
  // The table's pages come from the road's web pages, as on the road.
  peers::HttpResponder web;
  web.ServeFolder(std::filesystem::path(GUANDAN_MATCH_SCRIPT).replace_filename("web").string());
  std::string script = mahjong::test::ReadText(GUANDAN_MATCH_SCRIPT);
  for (size_t at = script.find("@WEB_PORT@"); at != std::string::npos; at = script.find("@WEB_PORT@", at))
    script.replace(at, 10, std::to_string(web.port()));
  Json::Value game = mahjong::test::ParseJson(script)["game"];
  game.removeMember("mahjong_record");  // the road's record file; this peer is in process
  // The client's clock runs ten times fast: the gift offer's ten seconds
  // would be one of real time, which a loaded machine can spend before the
  // rose is found and clicked. Its countdown is the dialogs' tests' own.
  for (Json::Value& step : game["guandan"])
    if (step.get("send", "").asString() == "GiftPrompt") step["fields"]["seconds"] = 300;
  std::string error;
  ASSERT_TRUE(peers::NameRoomPlayersOfFile(
      std::filesystem::path(GUANDAN_MATCH_SCRIPT).replace_filename("room.json").string(), &game, &error))
      << error;
  StartPeer(game, kRoadArea, kRoadNumber);
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("掼蛋", process_.dwProcessId), 20000);
  ASSERT_DONE(main);

  std::filesystem::create_directories(GUANDAN_PICTURES);
  WholeMatchDriver driver(main->hwnd, config_, GUANDAN_PICTURES);
  for (size_t i = 0; i < driver.MoveCount(); ++i) {
    ASSERT_DONE(automation::WaitUntil([&] { return driver.Poll(i); }, driver.What(i), 30000, main->hwnd))
        << "the client sent " << ::testing::PrintToString(SentNames(*config_.mahjong_record)) << ", the peer found "
        << ::testing::PrintToString(config_.mahjong_record->Failures()) << "; the table at the last look:\n"
        << driver.LastTree();
  }
  EXPECT_EQ(WaitForExit(30000), 0);
  EXPECT_EQ(SentNames(*config_.mahjong_record), WholeMatchMessages());
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
  EXPECT_EQ(driver.Pictures().size(), 5u);
  // The rose for the partner and the typed line went out on the link too.
  bool rose = false, chat = false;
  const auto holds = [](const std::vector<uint8_t>& body, const std::string& text) {
    return std::search(body.begin(), body.end(), text.begin(), text.end()) != body.end();
  };
  for (const peers::Message& m : server_->recorder().Snapshot()) {
    rose = rose || (m.id == 11052 && holds(m.body, "areaid=1;numid=23;"));
    chat = chat || (m.id == 107 && holds(m.body, WholeMatchDriver::kChatLine));
  }
  EXPECT_TRUE(rose) << "the props use of the rose for the partner";
  EXPECT_TRUE(chat) << "the typed chat line";
}

}  // namespace
}  // namespace guandan::test
