// RiverBoard as a process on the headless desktop against the game peer on
// 127.0.0.1, playing the whole game of peers/road/chess_game.json: the own
// seat's acts made through the desktop automation at the points the layout
// tables give, the peer's record of the client's messages compared with
// the script's list, the saved replay file with the manual records
// received, less the two taken back.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <png.h>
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

// The digit frames 0 to 9 of the clocks' look (RGBA, side by side).
struct DigitFrames {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // the whole strip
  int stride = 0;
};

const DigitFrames& ClockDigits() {
  static const DigitFrames frames = [] {
    DigitFrames f;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, CHESS_CLOCK_DIGITS)) return f;
    image.format = PNG_FORMAT_RGBA;
    f.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, f.rgba.data(), 0, nullptr)) return DigitFrames{};
    f.stride = static_cast<int>(image.width) * 4;
    f.width = static_cast<int>(image.width) / 11, f.height = static_cast<int>(image.height);
    return f;
  }();
  return frames;
}

// The value a clock's four digits ("分", left to right) show on the screen,
// each read as the frame of the look its middle matches best (the digits
// overlap at their edges); -1 when a digit matches none.
int ReadDigitClock(const display_test::ScreenDump& screen, POINT origin, const automation::Element& clock) {
  const DigitFrames& look = ClockDigits();
  std::vector<const automation::Element*> digits;
  for (const automation::Element& e : clock.children)
    if (e.name == "分") digits.push_back(&e);
  if (digits.size() != 4 || look.width == 0) return -1;
  std::sort(digits.begin(), digits.end(), [](auto* a, auto* b) { return a->rect.left < b->rect.left; });
  int value[4];
  for (size_t i = 0; i < 4; ++i) {
    long best = -1;
    for (int frame = 0; frame < 10; ++frame) {
      long difference = 0, pixels = 0;
      for (int y = 3; y < look.height - 3; ++y) {
        for (int x = 3; x < look.width - 3; ++x) {
          const uint8_t* p = &look.rgba[static_cast<size_t>(y) * look.stride + (frame * look.width + x) * 4];
          if (p[3] != 255) continue;
          const int sx = origin.x + digits[i]->rect.left + x, sy = origin.y + digits[i]->rect.top + y;
          if (sx < 0 || sy < 0 || sx >= static_cast<int>(screen.width) || sy >= static_cast<int>(screen.height))
            return -1;
          const uint32_t rgb = screen.Rgb(sx, sy);
          difference += std::abs(static_cast<int>(rgb >> 16 & 0xff) - p[0]) +
                        std::abs(static_cast<int>(rgb >> 8 & 0xff) - p[1]) + std::abs(static_cast<int>(rgb & 0xff) - p[2]);
          ++pixels;
        }
      }
      if (pixels > 0 && difference < 24 * 3 * pixels && (best < 0 || difference < best)) {
        best = difference;
        value[i] = frame;
      }
    }
    if (best < 0) return -1;
  }
  return (value[0] * 10 + value[1]) * 60 + value[2] * 10 + value[3];
}

// The lines of the chat view: the text its page shows (in the browser
// window inside the view).
std::string ChatViewText(const automation::Description& d) {
  const automation::Element* view = WholeGameDriver::Shown(d, "chat view");
  if (view == nullptr) return "";
  std::string text;
  std::function<void(const automation::Element&)> texts = [&](const automation::Element& e) {
    if (e.visible && e.has_text) text += e.text;
    for (const automation::Element& child : e.children) texts(child);
  };
  // The browser's window lies on the view, in the view's window.
  std::function<void(const automation::Element&)> find = [&](const automation::Element& e) {
    if (e.child_window != 0 && e.visible && e.window == view->window && e.rect.left == view->rect.left &&
        e.rect.top == view->rect.top)
      return texts(e);
    for (const automation::Element& child : e.children) find(child);
  };
  for (const automation::Element& e : d.elements) find(e);
  return text;
}

// The speaker and text of a chat line (framework message 1) the client
// sent, from the body of its 11201.
bool SentChatLine(const peers::Bytes& body, std::string* speaker, std::string* text, uint32_t* colour) {
  if (body.size() < 4 || (body[0] | body[1] << 8) != 1) return false;
  size_t at = 4 + 4 + 4 + 3 + 4;
  if (body.size() < at + 4) return false;
  *colour = body[at] | body[at + 1] << 8 | body[at + 2] << 16 | static_cast<uint32_t>(body[at + 3]) << 24;
  at += 4;
  for (std::string* field : {speaker, text}) {
    if (at >= body.size() || at + 1 + body[at] > body.size()) return false;
    field->assign(body.begin() + static_cast<long>(at) + 1, body.begin() + static_cast<long>(at) + 1 + body[at]);
    at += 1 + body[at];
  }
  return true;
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
  // A client point of a window as X input on the test's screen.
  bool XMove(HWND window, POINT at) {
    const auto facts = automation::GetWindow(window);
    return facts && screen_->screen().Input({"mousemove", std::to_string(facts->client.left + at.x),
                                             std::to_string(facts->client.top + at.y)});
  }
  // The pointer moved there, and once the window shows the element under
  // it hovered (one with no input-taking element under the point inside
  // it), the click. A window takes the element under the pointer from the
  // moves after the one that entered it (it looks whether the pointer is
  // inside at its frames and presses): until the element shows, the pointer
  // goes on moving over the point, as a person's does.
  bool XClick(HWND window, POINT at) {
    if (!XMove(window, at)) return false;
    int moves = 0;
    auto covers = [&](const automation::Element& e) {
      return e.child_window == 0 && e.window == window && at.x >= e.rect.left && at.x < e.rect.right &&
             at.y >= e.rect.top && at.y < e.rect.bottom;
    };
    const automation::Status over = automation::WaitUntil(
        [&] {
          const auto d = automation::Describe(window);
          if (!d) return false;
          std::function<bool(const automation::Element&)> under = [&](const automation::Element& e) {
            if (e.hovered && covers(e)) {
              for (const automation::Element& child : e.children)
                if (child.visible && child.enabled && covers(child)) return false;
              return true;
            }
            for (const automation::Element& child : e.children)
              if (under(child)) return true;
            return false;
          };
          for (const automation::Element& e : d->elements)
            if (under(e)) return true;
          ++moves;
          XMove(window, {at.x + moves % 2, at.y});
          return false;
        },
        "the pointer over the point", 10000, window);
    return over && screen_->screen().Input({"click", "1"});
  }
  PointerInput XPointer() {
    return {[this](HWND window, POINT at) { return XMove(window, at); },
            [this](HWND window, POINT at) { return XClick(window, at); }};
  }
  // The seconds a digit clock shows on the X screen, or -1.
  int ShownSeconds(const automation::Element& clock) {
    display_test::ScreenDump dump;
    const auto facts = automation::GetWindow(clock.window);
    if (!facts || !screen_->screen().Dump(&dump)) return -1;
    return ReadDigitClock(dump, {facts->client.left, facts->client.top}, clock);
  }
  bool Ended(int ms) {
    return WaitForSingleObject(process_.hProcess, static_cast<DWORD>(ms * platform::testing::kSlowdown)) ==
           WAIT_OBJECT_0;
  }

  std::optional<display_test::ProcessOnScreen> screen_;
};

// The whole game in X input: the start, the rules' OK, each move dragged
// on the board and every button pressed at its place on the screen; a chat
// line typed into the input and sent by Enter comes back from the peer into
// the chat view; with no game time the own move clock counts down on the
// screen from the turn's start while the game clock stays at 0.
TEST_F(RiverBoardOnScreen, XInputPlaysTheGameChatsAndWatchesTheMoveClock) {
  StartPeer(script_["game"], 1, 7);
  StartWith();
  auto window = MainWindow();
  ASSERT_TRUE(window) << window.error();
  const HWND hwnd = window->hwnd;
  const std::string pictures = std::string(CHESS_PICTURES) + "/on_screen";
  fs::create_directories(pictures);
  WholeGameDriver driver(hwnd, config_, pictures);
  driver.SetInput(XPointer());
  auto play = [&](size_t i) {
    const automation::Status made = automation::WaitUntil([&] { return driver.Poll(i); }, driver.What(i), 30000, hwnd);
    EXPECT_TRUE(made) << made.error() << "\n" << driver.LastTree();
    return static_cast<bool>(made);
  };
  auto picture = [&](const char* name) {
    const auto saved = automation::SavePicture(hwnd, work_);
    ASSERT_TRUE(saved) << saved.error();
    fs::rename(*saved, pictures + "/" + name);
  };
  // The start and the rules' OK; then the own first turn.
  ASSERT_TRUE(play(0) && play(1));
  ASSERT_EQ(driver.What(2), "own move 1");
  ASSERT_TRUE(automation::WaitUntil([&] { return driver.Due(2); }, "the own first turn", 20000));

  // The own side's clocks ("player 1"): the move clock counts down from 60.
  auto clock = [&](const char* name) -> int {
    const auto d = automation::Describe(hwnd);
    const automation::Element* e = d ? WholeGameDriver::Inside(WholeGameDriver::Shown(*d, "player 1"), name) : nullptr;
    return e != nullptr ? ShownSeconds(*e) : -1;
  };
  std::vector<int> seen;
  const automation::Status counted = automation::WaitUntil(
      [&] {
        const int now = clock("剩余时间标识");
        if (now >= 0 && (seen.empty() || now != seen.back())) seen.push_back(now);
        const size_t n = seen.size();
        return n >= 3 && seen[n - 3] > seen[n - 2] && seen[n - 2] > seen[n - 1] && seen[n - 3] <= 60;
      },
      "the move clock counting down", 20000, hwnd);
  EXPECT_TRUE(counted) << ::testing::PrintToString(seen) << "\n" << counted.error();
  EXPECT_EQ(clock("总时间标识"), 0);
  picture("move_clock.png");

  // A chat line typed as a person types it.
  const auto d = automation::Describe(hwnd);
  const automation::Element* input = d ? WholeGameDriver::Shown(*d, "chat input") : nullptr;
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(XClick(input->window, input->Centre()));
  ASSERT_TRUE(screen_->screen().Input({"type", "--delay", "40", "hello board"}));
  ASSERT_TRUE(screen_->screen().Input({"key", "Return"}));
  std::string shown;
  const automation::Status echoed = automation::WaitUntil(
      [&] {
        const auto now = automation::Describe(hwnd);
        const automation::Element* edit = now ? WholeGameDriver::Shown(*now, "chat input") : nullptr;
        shown = now ? ChatViewText(*now) : "";
        return shown.find("Demo说:hello board") != std::string::npos && edit != nullptr && edit->text.empty();
      },
      "the chat line in the chat view", 20000, hwnd);
  EXPECT_TRUE(echoed) << shown << "\n" << echoed.error();
  std::string speaker, text;
  uint32_t colour = 0;
  size_t lines = 0;
  for (const peers::Message& m : server_->recorder().Snapshot())
    if (m.id == Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER && SentChatLine(m.body, &speaker, &text, &colour))
      ++lines;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(speaker, "Demo说");
  EXPECT_EQ(text, "hello board");
  EXPECT_EQ(colour, 0xFF000000u);
  picture("chat.png");

  // The rest of the game up to its end panel (the display back end has no
  // file chooser yet, so the replay's save and reading are the headless
  // whole game's).
  size_t i = 2;
  for (; i < driver.MoveCount() && driver.What(i) != "the end panel's save"; ++i) ASSERT_TRUE(play(i));
  ASSERT_LT(i, driver.MoveCount());
  ASSERT_TRUE(automation::WaitForElement(hwnd, automation::ElementNamed("保存按钮"), 20000));
  picture("end.png");
  EXPECT_EQ(DifferencesFromScript(script_["sent"], *config_.mahjong_record), std::vector<std::string>{});
}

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
