// The title bar of MahjongPair as a person uses it, against the game peer on
// 127.0.0.1 playing the start of the whole hand: its buttons are found in the
// window's description and clicked through the desktop automation. Help, shop
// and pay hand the desktop's opener (a recording xdg-open first on the
// program's PATH) one web address each; an empty address or another scheme
// opens nothing and is logged; settings shows the settings panel; close
// during the hand as a seated player shows the exit panel, whose OK leaves.
#include <gtest/gtest.h>
#include <json/json.h>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "program_fixture.h"
#include "protocol/v10/ids.h"
#include "whole_hand_driver.h"

namespace mahjong::test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace Seat = Protocol::V10::Game::GameSeat;
using Element = automation::Element;
using Description = automation::Description;

constexpr char kHelp[] = "http://help.example.com/mahjong";
constexpr char kPay[] = "https://pay.example.com/top?u=1";
constexpr char kShop[] = "file:///etc/passwd";

// An xdg-open that writes one line per start: its argument count, then each
// argument in brackets.
class RecordingOpener {
 public:
  explicit RecordingOpener(const std::string& folder) : folder_(folder), record_(folder + "/opened.txt") {
    fs::create_directories(folder_);
    const std::string program = folder_ + "/xdg-open";
    std::ofstream(program) << "#!/bin/sh\n{ printf '%s' \"$#\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '"
                           << record_ << "'\n";
    chmod(program.c_str(), 0755);
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    setenv("PATH", (folder_ + ":" + old_path_).c_str(), 1);
  }
  ~RecordingOpener() { setenv("PATH", old_path_.c_str(), 1); }
  std::vector<std::string> Lines() const {
    std::istringstream in(ReadText(record_));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string folder_, record_, old_path_;
};

// The whole hand's transcript up to the dice shown, the page addresses sent
// once the client has thrown the dice.
Json::Value StartOfTheHand(const Json::Value& pages) {
  const Json::Value whole = ParseJson(ReadText(MAHJONG_TESTS "/whole_hand_transcript.json"));
  Json::Value game;
  game["mahjong"] = Json::Value(Json::arrayValue);
  for (const Json::Value& step : whole["mahjong"]) {
    game["mahjong"].append(step);
    if (step["expect"] == "ThrowDice") game["mahjong"].append(pages);
    if (step["expect"] == "DiceShown") break;
  }
  return game;
}

const Element* TitleBarButton(const Description& d, const std::string& name) {
  return WholeHandDriver::Inside(d.Find(automation::ElementNamed("标题栏")), name);
}

using MahjongTitleBar = MahjongProgramTest;

TEST_F(MahjongTitleBar, ItsButtonsAnswerAPersonsClicks) {
  RecordingOpener opener(work_ + "/opener");
  std::string layout = ReadText(game_ + "/Layout.ini");
  const size_t help = layout.find("ButtonHelp.Url=");
  ASSERT_NE(help, std::string::npos);
  layout.insert(help + std::strlen("ButtonHelp.Url="), kHelp);
  std::ofstream(game_ + "/Layout.ini", std::ios::binary) << layout;

  Json::Value pages;
  pages["send"] = "PageAddresses";
  pages["fields"]["hasAddresses"] = 1;
  pages["fields"]["pay"] = kPay;
  pages["fields"]["shop"] = kShop;
  StartPeer(StartOfTheHand(pages));
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("二人麻将", process_.dwProcessId), 20000);
  ASSERT_DONE(main);
  const HWND window = main->hwnd;
  // Waits for the element and clicks its centre.
  auto click = [&](const std::string& what, const std::function<const Element*(const Description&)>& find) {
    std::optional<Element> found;
    const automation::Status waited = automation::WaitUntil(
        [&] {
          auto d = automation::Describe(window);
          const Element* e = d ? find(*d) : nullptr;
          if (e) found = *e;
          return e != nullptr;
        },
        what, 20000, window);
    return waited ? automation::Click(*found) : waited;
  };
  auto shown = [&](const std::string& what, const std::function<const Element*(const Description&)>& find) {
    return automation::WaitUntil(
        [&] {
          auto d = automation::Describe(window);
          return d && find(*d) != nullptr;
        },
        what, 20000, window);
  };

  // The hand is in play: the throw-dice button shows. The title bar holds
  // the game's buttons beside the window's.
  ASSERT_DONE(shown("the throw-dice button", [](const Description& d) { return WholeHandDriver::ViewChild(d, "掷骰子"); }));
  {
    auto d = automation::Describe(window);
    ASSERT_DONE(d);
    for (const char* name : {"关闭", "设置", "帮助", "商城", "充值", "最小化"}) {
      const Element* button = TitleBarButton(*d, name);
      ASSERT_NE(button, nullptr) << name << " in\n" << d->Tree();
      EXPECT_TRUE(button->enabled) << name;
      EXPECT_GT(button->rect.right - button->rect.left, 0) << name;
    }
    fs::create_directories(MAHJONG_PICTURES);
    auto picture = automation::SavePicture(window, work_ + "/pictures");
    ASSERT_DONE(picture);
    fs::copy_file(*picture, MAHJONG_PICTURES "/title_bar.png", fs::copy_options::overwrite_existing);
  }

  // Pay before any address came: nothing opens.
  ASSERT_DONE(click("the pay button", [](const Description& d) { return TitleBarButton(d, "充值"); }));
  // The dice thrown, the addresses come, then the dice are shown.
  ASSERT_DONE(click("the throw-dice button", [](const Description& d) { return WholeHandDriver::ViewChild(d, "掷骰子"); }));
  ASSERT_DONE(automation::WaitUntil([&] { return WholeHandDriver::Sent(*config_.mahjong_record, "DiceShown") == 1; },
                                    "the dice shown", 20000, window));
  // Help and pay, each once its opener has started before the next click.
  std::vector<std::string> opened;
  for (const auto& [name, address] : {std::pair{"帮助", kHelp}, std::pair{"充值", kPay}}) {
    ASSERT_DONE(click(name, [name = name](const Description& d) { return TitleBarButton(d, name); }));
    opened.push_back(std::string("1 [") + address + "]");
    ASSERT_DONE(automation::WaitUntil([&] { return opener.Lines().size() >= opened.size(); }, "the opener's start", 10000));
  }
  ASSERT_DONE(click("the shop button", [](const Description& d) { return TitleBarButton(d, "商城"); }));
  // Settings shows its panel (by then the shop's click was taken).
  ASSERT_DONE(click("the settings button", [](const Description& d) { return TitleBarButton(d, "设置"); }));
  ASSERT_DONE(shown("the settings panel", [](const Description& d) { return WholeHandDriver::ViewChild(d, "设置面版"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(opener.Lines(), opened);
  ASSERT_DONE(click("the settings panel's OK", [](const Description& d) {
    return WholeHandDriver::Inside(WholeHandDriver::ViewChild(d, "设置面版"), "确定按钮");
  }));

  // Close during the hand asks first; the window stays.
  ASSERT_DONE(click("the close button", [](const Description& d) { return TitleBarButton(d, "关闭"); }));
  ASSERT_DONE(shown("the exit panel", [](const Description& d) { return WholeHandDriver::ViewChild(d, "退出面版"); }));
  EXPECT_EQ(WaitForExit(0), -1) << "the program runs on";
  ASSERT_DONE(click("the exit panel's OK", [](const Description& d) {
    return WholeHandDriver::Inside(WholeHandDriver::ViewChild(d, "退出面版"), "开始按钮");
  }));
  EXPECT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(20)));
  EXPECT_EQ(WaitForExit(30000), 0);

  const std::string log = ReadText(game_ + "/MahjongPair~0.log");
  EXPECT_NE(log.find("Refused to open \"\": not a web address!"), std::string::npos) << log;
  EXPECT_NE(log.find(std::string("Refused to open \"") + kShop + "\": not a web address!"), std::string::npos) << log;
  EXPECT_EQ(opener.Lines(), opened) << "nothing more opened";
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
}

}  // namespace
}  // namespace mahjong::test
