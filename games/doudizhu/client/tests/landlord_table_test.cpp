// The LandlordTable program as a process against the game peer: three
// players enter, the table offers the start button, and its click sends the
// ready message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <vector>

#include <signal.h>

#include "frame_program.h"
#include "virtual_screen.h"
#include "whole_hand_driver.h"
#include "whole_hand_record.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/desktop.h"
#include "peers/script.h"

namespace doudizhu::test {
namespace {

namespace automation = platform::automation;

class LandlordTableTest : public FrameProgram {
 protected:
  void InstallGame() override {
    program_ = "LandlordTable";
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // the audio library's silent output
    std::filesystem::copy(std::string(DOUDIZHU_WORK_DIR) + "/Games/LandlordTable", game_,
                          std::filesystem::copy_options::recursive);
  }
  // The table's window, once the element of that name shows in it.
  std::optional<automation::Element> Shown(HWND* window, const char* name) {
    auto main = automation::WaitForWindow(automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
    if (!main) return std::nullopt;
    *window = main->hwnd;
    auto element = automation::WaitForElement(main->hwnd, automation::ElementNamed(name), 20000);
    if (!element) return std::nullopt;
    return *element;
  }
};

Json::Value Player(int seat, const char* name, int own) {
  Json::Value p;
  p["id"] = 3;
  p["action"] = 0;
  p["kind"] = 1;
  p["nickname"] = platform::GbkToUtf8(name);  // scripts hold UTF-8, this file's texts are GBK
  p["seat"] = seat;
  p["own"] = own;
  p["gender"] = own;
  p["status"] = 1;
  return p;
}

// The three players, the own record first (the others' seats are placed
// from it).
Json::Value Seated() {
  Json::Value list(Json::arrayValue);
  list.append(Player(1, "乙", 1));
  list.append(Player(0, "甲", 0));
  list.append(Player(2, "丙", 0));
  return list;
}

TEST_F(LandlordTableTest, ThePlayersEnterAndTheStartButtonSendsTheReadyMessage) {
  Json::Value list = Seated();
  Json::Value show_start;
  show_start["id"] = 16;
  list.append(show_start);
  StartPeer(0, list);
  Start();
  ASSERT_TRUE(WaitFor(11100, 20000));
  HWND window = 0;
  auto start = Shown(&window, "开始按钮");
  ASSERT_TRUE(start);
  auto picture = automation::SavePicture(window, std::string(DOUDIZHU_PICTURES));
  ASSERT_DONE(picture);
  ASSERT_DONE(automation::Click(*start));
  const auto ready = WaitFor(11201, 20000);
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->body, (peers::Bytes{8, 0, 1, 0, 1}));
}

Json::Value Inner(int id, std::initializer_list<std::pair<const char*, Json::Value>> fields) {
  Json::Value m;
  m["id"] = id;
  for (const auto& [name, value] : fields) m[name] = value;
  return m;
}

Json::Value Numbers(std::initializer_list<int> values) {
  Json::Value list(Json::arrayValue);
  for (int v : values) list.append(v);
  return list;
}

TEST_F(LandlordTableTest, RaisedCardsArePlayedWithThePlayButton) {
  Json::Value list = Seated();
  // The own hand 9 9 7 6 5 4 3 (card numbers), the left player's pair of
  // 8s, then the own turn with pass, play and hint.
  list.append(Inner(26, {{"kind", 3}, {"place", 1}, {"count", 7}, {"cards", Numbers({48, 35, 46, 45, 44, 43, 42})}}));
  list.append(Inner(27, {{"seat", 0}, {"count", 2}, {"cards", Numbers({47, 34})}}));
  list.append(Inner(25, {{"seat", 1}, {"seconds", 15}, {"visible", 3584}, {"enabled", 3584}}));
  StartPeer(0, list);
  Start();
  HWND window = 0;
  auto play = Shown(&window, "出牌按钮");
  ASSERT_TRUE(play);
  // Each card shows a strip of its left edge under the next one.
  for (const char* name : {"黑桃9", "红桃9"}) {
    auto card = automation::WaitForElement(window, automation::ElementNamed(name), 20000);
    ASSERT_DONE(card);
    ASSERT_DONE(automation::Click(window, POINT{card->rect.left + 8, card->rect.top + 40}));
  }
  auto picture = automation::SavePicture(window, std::string(DOUDIZHU_PICTURES));
  ASSERT_DONE(picture);
  ASSERT_DONE(automation::Click(*play));
  const auto sent = WaitFor(11201, 20000);
  ASSERT_TRUE(sent);
  peers::Bytes expected{27, 0, 22, 0, 1, 2, 48, 35};
  expected.resize(4 + 22, 0);
  EXPECT_EQ(sent->body, expected);
}

TEST_F(LandlordTableTest, TheBidButtonsOfTheOwnTurnSendTheBid) {
  Json::Value list = Seated();
  list.append(Inner(24, {{"phase", 1}}));
  list.append(Inner(25, {{"seat", 1}, {"seconds", 15}, {"visible", 15}, {"enabled", 15}}));
  StartPeer(0, list);
  Start();
  HWND window = 0;
  auto three = Shown(&window, "三分按钮");
  ASSERT_TRUE(three);
  ASSERT_DONE(automation::Click(*three));
  const auto sent = WaitFor(11201, 20000);
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body, (peers::Bytes{28, 0, 2, 0, 1, 3}));
}


// A whole hand against the peer's steps: the own seat 1 bids three, takes the
// bottom cards as landlord, does not double, and plays its 20 cards in five
// plays (raised by clicks and played by the button or a right click on the
// hand, the last one by the hint) while the other seats pass, until the end
// of the game and the start button's ready.
Json::Value Step(const char* kind, const Json::Value& what, Json::Value fields = Json::Value(Json::objectValue)) {
  Json::Value step;
  step[kind] = what;
  if (!fields.empty()) step["fields"] = fields;
  if (std::string(kind) == "expect") step["timeout_ms"] = 60000;
  return step;
}

Json::Value Fields(std::initializer_list<std::pair<const char*, Json::Value>> fields) {
  Json::Value m(Json::objectValue);
  for (const auto& [name, value] : fields) m[name] = value;
  return m;
}

// The peer's steps of the hand, shared with the road, its players named as
// the road's room names them (the road's web peer is not here: its page's
// port is one nobody listens on).
Json::Value HandSteps() {
  auto read = [](const char* name) {
    std::ifstream in(std::string(DOUDIZHU_ROAD_DIR) + "/" + name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"@STEP_DELAY_MS@", "0"},
                                      {"@WEB_PORT@", std::to_string(RefusedPort())}})
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    Json::Value script;
    std::string error;
    EXPECT_TRUE(peers::ParseJsonText(text, &script, &error)) << name << ": " << error;
    return script;
  };
  Json::Value game = read("doudizhu_hand.json")["game"];
  std::string error;
  EXPECT_TRUE(peers::NameRoomPlayers(read("room.json")["room"], &game, &error)) << error;
  return game["doudizhu_hand"];
}

TEST_F(LandlordTableTest, AWholeHandPlayedToItsEnd) {
  StartHandPeer(HandSteps());
  Start();
  HWND window = 0;
  ASSERT_TRUE(Shown(&window, "三分按钮"));
  const std::string pictures = std::string(DOUDIZHU_PICTURES) + "/whole_hand";
  std::filesystem::create_directories(pictures);
  WholeHandDriver driver(window, [&] { return record_->Messages().size(); }, pictures);
  ASSERT_DONE(driver.Play());
  for (const char* line : {"【系统提示】游戏结束", "【系统提示】东风 -3", "【系统提示】Demo 6", "【系统提示】南风 -3"})
    WaitForText(line);
  ASSERT_TRUE(record_->WaitFinished(std::chrono::milliseconds(20000 * platform::testing::kSlowdown)));
  EXPECT_TRUE(record_->Failures().empty()) << record_->Failures()[0];
  ExpectWholeHandSent(record_->Messages());
}

// The chat input: a click into the edit, the typed line, then Enter or the
// send button. Each sends the line as the frame's chat record, the edit
// empties, and the peer's echo shows in the chat view under the own name.
TEST_F(LandlordTableTest, TheChatEditSendsItsLineByEnterOrTheSendButton) {
  Json::Value game;
  Json::Value steps(Json::arrayValue);
  for (const Json::Value& player : Seated()) steps.append(Step("frame", player));
  game["doudizhu_hand"] = steps;
  game["echo_chat"] = true;
  StartGamePeer(game);
  Start();
  HWND window = 0;
  auto edit = Shown(&window, "编辑输入框");
  ASSERT_TRUE(edit);
  WaitForText("【系统提示】丙 进来了。");  // the own name is known
  struct Case {
    const char* text;
    bool by_button;
  };
  for (const Case& c : {Case{"hello table", false}, Case{"second line", true}}) {
    SCOPED_TRACE(c.text);
    ASSERT_DONE(automation::Click(*edit));
    ASSERT_DONE(automation::Type(window, c.text));
    if (c.by_button) {
      auto send = automation::WaitForElement(window, automation::ElementNamed("发送聊天按钮"), 20000);
      ASSERT_DONE(send);
      ASSERT_DONE(automation::Click(*send));
    } else {
      ASSERT_DONE(automation::PressKey(window, VK_RETURN));
    }
    WaitForText(std::string("乙说道:") + c.text);
    auto now = automation::WaitForElement(window, automation::ElementNamed("编辑输入框"), 20000);
    ASSERT_DONE(now);
    EXPECT_EQ(now->text, "") << "the edit kept its line";
  }
  // Both lines went as chat records (inner 11): kind 2, the own name, the text.
  std::vector<std::string> sent;
  for (const peers::Message& m : server_->recorder().Snapshot())
    if (m.id == 11201 && m.body.size() > 4 && m.body[0] == 11 && m.body[1] == 0)
      sent.emplace_back(m.body.begin() + 4, m.body.end());
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].substr(0, 4), std::string("\x02\x02") + "乙");
  EXPECT_NE(sent[0].find("hello table"), std::string::npos);
  EXPECT_NE(sent[1].find("second line"), std::string::npos);
}

// A port nobody listens on: the chat says so, the window stays shown and
// the program runs on.
TEST_F(LandlordTableTest, ARefusedPortIsReportedInTheChatAndTheTableStaysUp) {
  Publish(RefusedPort());
  Start();
  WaitForText("网络连接失败!");
  auto main = automation::WaitForWindow(automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
  ASSERT_DONE(main);
  EXPECT_TRUE(main->visible);
  EXPECT_FALSE(IsIconic(main->hwnd));
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// Closing the window while the hand runs asks first; the window stays until
// the dialog's OK, which leaves the table (11101) and ends the program.
TEST_F(LandlordTableTest, ClosingDuringTheHandAsksAndItsOkLeavesTheTable) {
  Json::Value steps(Json::arrayValue);
  for (const Json::Value& player : Seated()) steps.append(Step("frame", player));
  steps.append(Step("frame", Fields({{"id", 10}, {"flag", 1}})));
  steps.append(Step("send", "GameStart"));
  steps.append(Step("send", "Phase", Fields({{"phase", 1}})));
  steps.append(Step("send", "Turn", Fields({{"seat", 1}, {"seconds", 15}, {"visible", 15}, {"enabled", 15}})));
  StartHandPeer(steps);
  Start();
  HWND window = 0;
  ASSERT_TRUE(Shown(&window, "三分按钮"));
  auto close = automation::WaitForElement(window, automation::ElementNamed("关闭按钮"), 20000);
  ASSERT_DONE(close);
  ASSERT_DONE(automation::Click(*close));
  ASSERT_DONE(automation::WaitForElement(window, automation::ElementNamed("退出对话框"), 20000));
  WaitForText("游戏中退出将扣分，确认退出吗？");
  // The dialog's own OK (the settings dialog has one too).
  auto description = automation::Describe(window);
  ASSERT_DONE(description);
  const automation::Element* dialog = description->Find(automation::ElementNamed("退出对话框"));
  ASSERT_NE(dialog, nullptr);
  const automation::Element* ok = nullptr;
  for (const automation::Element& child : dialog->children)
    if (child.name == "确认") ok = &child;
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(server_->recorder().WaitFor(11101, std::chrono::milliseconds(0)));
  const std::string folder = std::string(DOUDIZHU_PICTURES) + "/quit_dialog";
  std::filesystem::create_directories(folder);
  ASSERT_DONE(automation::SavePicture(window, folder));
  ASSERT_DONE(automation::Click(*ok));
  ASSERT_TRUE(WaitFor(11101, 20000));
  ASSERT_EQ(WaitForSingleObject(process_.hProcess, 20000 * platform::testing::kSlowdown), WAIT_OBJECT_0);
  DWORD code = 1;
  ASSERT_TRUE(GetExitCodeProcess(process_.hProcess, &code));
  EXPECT_EQ(code, 0u);
}


// The table in a real window on a screen of its own (Xvfb, the SDL back
// end): a stop signal closes it as its close button does, and a second one
// ends it at once.
class LandlordTableOnScreen : public LandlordTableTest {
 protected:
  void SetUp() override {
    if (!display_test::VirtualScreen::Usable()) GTEST_SKIP() << "no Xvfb, xdotool or font";
    screen_.emplace("ddz-screen");
    ASSERT_TRUE(screen_->ok()) << "Xvfb did not start";
    LandlordTableTest::SetUp();
  }
  void TearDown() override {
    LandlordTableTest::TearDown();
    screen_.reset();
  }
  pid_t Pid() const { return static_cast<pid_t>(process_.dwProcessId); }
  bool Ended(int ms) {
    return WaitForSingleObject(process_.hProcess, ms * platform::testing::kSlowdown) == WAIT_OBJECT_0;
  }
  // The steps that seat the three players and start a hand at the own bid.
  static Json::Value HandAtTheBid() {
    Json::Value steps(Json::arrayValue);
    for (const Json::Value& player : Seated()) steps.append(Step("frame", player));
    steps.append(Step("frame", Fields({{"id", 10}, {"flag", 1}})));
    steps.append(Step("send", "GameStart"));
    steps.append(Step("send", "Phase", Fields({{"phase", 1}})));
    steps.append(Step("send", "Turn", Fields({{"seat", 1}, {"seconds", 15}, {"visible", 15}, {"enabled", 15}})));
    return steps;
  }

  std::optional<display_test::ProcessOnScreen> screen_;
};

// During a hand the signal asks what the close button asks and leaves
// nothing; a second signal ends the program there and then.
TEST_F(LandlordTableOnScreen, AStopSignalDuringTheHandAsksAndASecondEndsIt) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    StartHandPeer(HandAtTheBid());
    Start();
    HWND window = 0;
    ASSERT_TRUE(Shown(&window, "三分按钮"));
    ASSERT_EQ(kill(Pid(), sig), 0);
    auto asked = automation::WaitForElement(window, automation::ElementNamed("退出对话框"), 20000);
    ASSERT_DONE(asked);
    WaitForText("游戏中退出将扣分，确认退出吗？");
    EXPECT_FALSE(Ended(0));
    EXPECT_FALSE(server_->recorder().WaitFor(11101, std::chrono::milliseconds(0)));
    ASSERT_EQ(kill(Pid(), sig), 0);
    ASSERT_TRUE(Ended(5000)) << "the second signal did not end it";
    Stop();
    server_->Stop();
  }
}

// With no hand on, the signal closes the table as its close button does:
// the leave message goes and the program ends of itself.
TEST_F(LandlordTableOnScreen, AStopSignalWithNoHandOnLeavesTheTable) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    Json::Value list = Seated();
    StartPeer(0, list);
    Start();
    ASSERT_TRUE(WaitFor(11100, 20000));
    auto main = automation::WaitForWindow(automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
    ASSERT_DONE(main);
    ASSERT_EQ(kill(Pid(), sig), 0);
    ASSERT_TRUE(WaitFor(11101, 20000));
    ASSERT_TRUE(Ended(20000));
    DWORD code = 1;
    ASSERT_TRUE(GetExitCodeProcess(process_.hProcess, &code));
    EXPECT_EQ(code, 0u);
    Stop();
    server_->Stop();
  }
}

}  // namespace
}  // namespace doudizhu::test
