// RiverBoard as a process on the headless desktop against the game peer on
// 127.0.0.1, playing the whole game of peers/road/chess_game.json: the own
// seat's acts made through the desktop automation at the points the layout
// tables give, the peer's record of the client's messages compared with
// the script's list, the saved replay file with the manual records
// received, less the two taken back.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <signal.h>

#include "peers/chess_fields.h"
#include "peers/script.h"
#include "platform/automation/automation.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/slowdown.h"
#include "program_fixture.h"
#include "protocol/v10/ids.h"
#include "virtual_screen.h"
#include "whole_game_driver.h"

namespace chess::test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;

constexpr uint16_t kManualRecord = 0x41b;
constexpr uint16_t kRecentPosts = 11267;

class RiverBoardGameTest : public mahjong::test::MahjongProgramTest {
 protected:
  RiverBoardGameTest() : MahjongProgramTest("RiverBoard") {}

  void SetUp() override {
    MahjongProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // The 800 layout stays.
    std::ofstream(game_ + "/Config.ini", std::ios::binary) << "[GAME]\r\nSCREEN=0\r\n";
    script_ = mahjong::test::ParseJson(mahjong::test::ReadText(CHESS_GAME_SCRIPT));
  }
  // The program with the key (and more words), the replay dialogs answered
  // with the test's file.
  void StartWith(const std::string& more = "") {
    setenv("PLATFORM_CLOCK", "start=5000000,pace=1", 1);
    setenv("PLATFORM_ANSWERS", ("rep=file:" + replay_ + ";*=ok").c_str(), 1);
    std::string line = "\"" + game_ + "/" + program_ + "\" " + key_ + more;
    std::vector<char> command(line.begin(), line.end());
    command.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, work_.c_str(), &startup,
                               &process_));
  }
  automation::Result<automation::Window> MainWindow() {
    automation::WindowQuery query = automation::WindowTitled("中国象棋", process_.dwProcessId);
    query.visible = true;
    return automation::WaitForWindow(query, 20000);
  }
  // An element with the text in any window of the program.
  bool Shows(const std::string& text) {
    for (const automation::Window& w : automation::ListWindows()) {
      if (w.process_id != process_.dwProcessId || !w.visible) continue;
      auto d = automation::Describe(w.hwnd);
      if (d && d->Find(automation::ElementWithText(text))) return true;
    }
    return false;
  }
  // The read-manual button clicked once it shows enabled.
  bool ClickReadManual(HWND window) {
    const automation::Status clicked = automation::WaitUntil(
        [&] {
          auto d = automation::Describe(window);
          const automation::Element* button = d ? WholeGameDriver::Shown(*d, kReadManualButton) : nullptr;
          return button && button->enabled && automation::Click(*button);
        },
        "the read-manual button", 20000, window);
    EXPECT_TRUE(clicked) << clicked.error();
    return static_cast<bool>(clicked);
  }
  // The own player (1, 7) at seat 1 against 东风, red's first move, then
  // black's turn (the seventh step) and the expected move of black's horse.
  static Json::Value SeatOneScript() {
    return mahjong::test::ParseJson(R"({"connect_result": 0, "chess": [
        {"frame": {"id": 4, "bid": 1, "nid": 21, "nickname": "东风", "state": 3, "seat": 0}},
        {"frame": {"id": 4, "bid": 1, "nid": 7, "nickname": "Demo", "state": 3, "seat": 1}},
        {"send": "Times", "fields": {"gameTime": 600, "moveTime": 60}},
        {"send": "TableState", "fields": {"state": 2}},
        {"send": "Start", "fields": {"redSeat": 0}},
        {"send": "Move", "fields": {"one": 1, "seat": 0, "fromFile": 7, "fromRank": 7, "toFile": 4, "toRank": 7}},
        {"send": "Turn", "fields": {"seat": 1}},
        {"expect": "Move", "fields": {"one": 1, "seat": 1, "fromFile": 1, "fromRank": 0, "toFile": 2, "toRank": 2},
         "timeout_ms": -1}]})");
  }
  // The client's engine log (its folder goes when the test ends).
  std::string EngineLog() const {
    std::string text;
    for (const auto& entry : fs::directory_iterator(game_))
      if (entry.path().extension() == ".log") text += mahjong::test::ReadText(entry.path().string());
    return text;
  }
  // The outer ids the peer received, with the inner id of each 11201.
  std::string ReceivedIds() const {
    std::string ids;
    for (const peers::Message& m : server_->recorder().Snapshot()) {
      ids += " " + std::to_string(m.id);
      if (m.id == Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER && m.body.size() >= 4)
        ids += "/" + std::to_string(m.body[0] | m.body[1] << 8) + ":" + std::to_string(m.body[2] | m.body[3] << 8);
    }
    return "the peer received" + ids;
  }
  // The 111-byte records of the script's manual records.
  std::vector<peers::Bytes> ManualRecords() const {
    std::vector<peers::Bytes> records;
    for (const Json::Value& step : script_["game"]["chess"]) {
      if (step.get("send", "").asString() != "ManualRecord") continue;
      peers::Bytes body;
      std::string error;
      EXPECT_TRUE(peers::ChessFieldTable().Encode(kManualRecord, step["fields"], &body, &error)) << error;
      body.resize(111);
      records.push_back(body);
    }
    return records;
  }

  Json::Value script_;
  const std::string replay_ = work_ + "/game.rep";
};

// The script's seat step: names and scores " %s" on view side 1 (own) and
// 0, the entry lines in the chat, the start button.
TEST_F(RiverBoardGameTest, SeatsBothPlayersAndShowsTheStartButton) {
  StartPeer(script_["game"], 1, 7);
  StartWith();
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  auto text_of = [](const automation::Description& d, const char* name) {
    const automation::Element* e = WholeGameDriver::Shown(d, name);
    return e ? e->text : std::string("(none)");
  };
  std::string seen;
  const automation::Status seated = automation::WaitUntil(
      [&] {
        auto d = automation::Describe(window->hwnd);
        if (!d) return false;
        seen = text_of(*d, "name 1") + "|" + text_of(*d, "score 1") + "|" + text_of(*d, "name 0") + "|" +
               text_of(*d, "score 0");
        return seen == " Demo| 1200| 东风| 1350" && WholeGameDriver::Shown(*d, kStartButton) != nullptr &&
               d->Find(automation::ElementWithText("【系统提示】欢迎Demo进入中国象棋游戏.【系统提示】东风 进来了.")) != nullptr;
      },
      "the seated players and the start button", 20000, window->hwnd);
  EXPECT_TRUE(seated) << seen << "\n" << seated.error();
}

// The script's whole game: start, rule panel, six half-moves, take-back,
// the refused draw, the end panel's save and the saved file read back
// (pictures of the start position, the first moves and the end panel).
TEST_F(RiverBoardGameTest, PlaysTheWholeGameAgainstThePeer) {
  StartPeer(script_["game"], 1, 7);
  StartWith();
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  WholeGameDriver driver(window->hwnd, config_, CHESS_PICTURES);
  const automation::Status played = driver.PlayAll(20000);
  ASSERT_TRUE(played) << played.error() << "\n" << ::testing::PrintToString(peers::SentNames(*config_.mahjong_record))
                      << "\n" << ReceivedIds() << "\n" << EngineLog();
  EXPECT_TRUE(automation::WaitUntil([&] { return Shows("读取复盘文件成功。"); }, "the replay file read", 10000));
  EXPECT_EQ(driver.Pictures().size(), 3u);

  // What the client sent, against the script's list.
  EXPECT_EQ(DifferencesFromScript(script_["sent"], *config_.mahjong_record), std::vector<std::string>{});
  // The recent posts of both seats after the game (after the client's last
  // game message).
  size_t recent = 0;
  for (const peers::Message& m : server_->recorder().Snapshot()) {
    if (m.id == Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER) recent = 0;
    recent += m.id == kRecentPosts;
  }
  EXPECT_EQ(recent, 2u);

  // The replay: the header and the records received, less the two taken back.
  std::vector<peers::Bytes> records = ManualRecords();
  ASSERT_EQ(records.size(), 6u);
  records.resize(4);
  const std::string file = mahjong::test::ReadText(replay_);
  ASSERT_EQ(file.size(), 20u + 111u * records.size());
  EXPECT_EQ(file.substr(0, 16), std::string("2010061001\0\0\0\0\0\0", 16));
  EXPECT_EQ(static_cast<uint8_t>(file[16]), records.size());
  for (size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(file.substr(20 + 111 * i, 111), std::string(records[i].begin(), records[i].end())) << "record " << i;
}

// A replay reader opens no link (the peer sees no session); its read
// button opens the manual window.
TEST_F(RiverBoardGameTest, InReplayModeOpensNoLinkAndTheManualWindow) {
  StartPeer(Json::Value(Json::objectValue), 1, 7);
  StartWith(" REPLAYMODE");
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  ASSERT_TRUE(ClickReadManual(window->hwnd));
  EXPECT_TRUE(automation::WaitUntil([&] { return WholeGameDriver::ManualWindowOf(window->hwnd) != 0; },
                                    "the manual window", 10000));
  EXPECT_TRUE(server_->recorder().Snapshot().empty());
}

// A replay reader, whom no game ever reaches, may read a file at once.
TEST_F(RiverBoardGameTest, InReplayModeReadsTheSavedFile) {
  std::vector<peers::Bytes> records = ManualRecords();
  records.resize(4);
  std::string file = std::string("2010061001\0\0\0\0\0\0", 16) + std::string("\x04\0\0\0", 4);
  for (const peers::Bytes& r : records) file.append(r.begin(), r.end());
  std::ofstream(replay_, std::ios::binary) << file;
  StartPeer(Json::Value(Json::objectValue), 1, 7);
  StartWith(" REPLAYMODE");
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  ASSERT_TRUE(ClickReadManual(window->hwnd));
  EXPECT_TRUE(automation::WaitUntil([&] { return Shows("读取复盘文件成功。"); }, "the replay file read", 10000));
}

// The own player on seat 1 plays black: the board turned (picture), each
// chessman centred on its square's grid point turned by half a turn.
TEST_F(RiverBoardGameTest, OnSeatOneTheBoardIsTurned) {
  StartPeer(SeatOneScript(), 1, 7);
  StartWith();
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() >= 7; }, "black's turn", 20000));
  std::string placed;
  const automation::Status turned = automation::WaitUntil(
      [&] {
        auto d = automation::Describe(window->hwnd);
        const automation::Element* board = d ? WholeGameDriver::Shown(*d, kBoardViewName) : nullptr;
        if (board == nullptr) return false;
        for (const Square square : {Square{4, 0}, Square{1, 0}, Square{4, 9}, Square{0, 3}}) {
          const automation::Status at = StandsOnGridPoint(*board, square, true);
          placed = at.error();
          if (!at) return false;
        }
        // Black's back rank below red's.
        return GridPointOf(*board, {4, 0}, true).y > GridPointOf(*board, {4, 9}, true).y;
      },
      "the turned board", 20000, window->hwnd);
  ASSERT_TRUE(turned) << placed << "\n" << turned.error();
  const auto picture = automation::SavePicture(window->hwnd, CHESS_PICTURES);
  ASSERT_TRUE(picture) << picture.error();
  std::error_code error;
  fs::rename(*picture, std::string(CHESS_PICTURES) + "/chess_black.png", error);
  EXPECT_FALSE(error);
}

// On seat 1 a drag of black's horse on the turned board sends the move in
// model squares.
TEST_F(RiverBoardGameTest, OnSeatOneADragSendsModelSquares) {
  StartPeer(SeatOneScript(), 1, 7);
  StartWith();
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() >= 7; }, "black's turn", 20000));
  const automation::Status moved = automation::WaitUntil(
      [&] {
        auto d = automation::Describe(window->hwnd);
        const automation::Element* board = d ? WholeGameDriver::Shown(*d, kBoardViewName) : nullptr;
        return board && MovePiece(*board, {1, 0}, {2, 2}, true);
      },
      "the board", 20000, window->hwnd);
  ASSERT_TRUE(moved) << moved.error();
  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(20)));
  EXPECT_EQ(config_.mahjong_record->Failures(), std::vector<std::string>{});
}

// RiverBoard in a real window on a screen of its own (Xvfb, the SDL back
// end): a stop signal closes it as its title bar's close does, with the
// close question, and a second one ends it at once.
class RiverBoardOnScreen : public RiverBoardGameTest {
 protected:
  void SetUp() override {
    if (!display_test::VirtualScreen::Usable()) GTEST_SKIP() << "no Xvfb, xdotool or font";
    screen_.emplace("chess-screen");
    ASSERT_TRUE(screen_->ok()) << "Xvfb did not start";
    RiverBoardGameTest::SetUp();
  }
  void TearDown() override {
    RiverBoardGameTest::TearDown();
    screen_.reset();
  }
  pid_t Pid() const { return static_cast<pid_t>(process_.dwProcessId); }
  bool Ended(int ms) {
    return WaitForSingleObject(process_.hProcess, static_cast<DWORD>(ms * platform::testing::kSlowdown)) ==
           WAIT_OBJECT_0;
  }

  std::optional<display_test::ProcessOnScreen> screen_;
};

// During a game the signal asks the close button's question and ends
// nothing; a second signal ends the program there and then.
TEST_F(RiverBoardOnScreen, AStopSignalDuringTheGameAsksAndASecondEndsIt) {
  StartPeer(SeatOneScript(), 1, 7);
  StartWith();
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() >= 7; }, "black's turn", 20000));
  ASSERT_EQ(kill(Pid(), SIGTERM), 0);
  ASSERT_TRUE(automation::WaitUntil([&] { return Shows("正在游戏中，退出将被扣分？"); }, "the close question", 20000));
  EXPECT_FALSE(Ended(0));
  ASSERT_EQ(kill(Pid(), SIGTERM), 0);
  EXPECT_TRUE(Ended(5000)) << "the second signal did not end it";
}

// Seated with no game on, the signal asks whether to leave; the question's
// OK leaves the table and ends the program of itself.
TEST_F(RiverBoardOnScreen, AStopSignalWithNoGameOnAsksAndItsOkEndsTheProgram) {
  StartPeer(script_["game"], 1, 7);
  StartWith();
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  ASSERT_TRUE(automation::WaitForElement(window->hwnd, automation::ElementNamed(kStartButton), 20000));
  ASSERT_EQ(kill(Pid(), SIGINT), 0);
  ASSERT_TRUE(automation::WaitUntil([&] { return Shows("你确定退出吗？"); }, "the close question", 20000));
  const automation::Status clicked = automation::WaitUntil(
      [&] {
        auto d = automation::Describe(window->hwnd);
        const automation::Element* ok = d ? WholeGameDriver::Shown(*d, "确定") : nullptr;
        return ok != nullptr && ok->enabled && automation::Click(*ok);
      },
      "the question's OK", 20000, window->hwnd);
  ASSERT_TRUE(clicked) << clicked.error();
  ASSERT_TRUE(Ended(20000)) << "the OK did not end it";
  DWORD code = 1;
  ASSERT_TRUE(GetExitCodeProcess(process_.hProcess, &code));
  EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace chess::test
