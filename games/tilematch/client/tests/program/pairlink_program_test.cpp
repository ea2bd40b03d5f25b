// PairLink as a process against the game peer on 127.0.0.1, started from a
// work tree of its own with the key of its start record (program_fixture.h
// of the mahjong client): the link's handshake and its end, the start-up's
// failures, the saved settings, and a whole board cleared through the
// desktop automation.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "board_driver.h"
#include "platform/automation/automation.h"
#include "peers/loopback.h"
#include "program_fixture.h"
#include "protocol/v10/ids.h"

namespace tilematch::client::test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;

// The fixture's start record: area 3, number 1001, room 12.
constexpr uint32_t kOwnHigh = 3, kOwnLow = 1001;

// Reads four bytes, lowest first: E9 03 00 00 gives 1001. The caller makes sure that at + 3 is
// within the body.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Builds one script step, such as {"send": "GameOn", "fields": {}}. The fields are taken by value,
// so a caller may go on changing its own object after the call. Steps without fields, such as
// wait, close and confirm, are put together by hand.
Json::Value Step(const char* kind, const char* name, Json::Value fields = Json::Value(Json::objectValue)) {
  Json::Value step;
  step[kind] = name;
  step["fields"] = std::move(fields);
  return step;
}

// The two id halves decide whose record this is: with kOwnHigh and kOwnLow it describes the
// program's own player, with other numbers another seat's.
Json::Value Player(uint32_t high, uint32_t low, int seat, const char* nickname, int64_t score) {
  Json::Value p;
  p["action"] = 0;
  p["seatState"] = 1;
  p["idHigh"] = high;
  p["idLow"] = low;
  p["nickname"] = nickname;
  p["score"] = Json::Int64(score);
  p["seat"] = seat;
  p["wins"] = 4;
  return p;
}

// Adds to the base fixture what these tests share: filters over the peer's recorded messages, the
// text of the program's logs, and a peer with chosen session settings. The usual order is to start
// the peer, which makes the start record available, then the program, then to wait on the window
// or the recorder.
class PairLinkProgram : public mahjong::test::MahjongProgramTest {
 protected:
  PairLinkProgram() : MahjongProgramTest("PairLink") {}

  // Works on a snapshot and returns copies in recorded order, so messages that arrive later do not
  // change the result. A test that counts messages has to wait for them first.
  std::vector<peers::Message> Received(uint16_t id) const {
    std::vector<peers::Message> out;
    for (const peers::Message& m : server_->recorder().Snapshot())
      if (m.id == id) out.push_back(m);
    return out;
  }
  // Joins the logs of the game folder in whatever order the folder lists them; empty when there is
  // none.
  std::string Log() const {
    std::string text;
    for (const auto& entry : fs::directory_iterator(game_))
      if (entry.path().extension() == ".log") text += mahjong::test::ReadText(entry.path().string());
    return text;
  }
  // The peer with session settings of the test (the encryption version it
  // answers), its record published for the program.
  void StartPeerWith(const Json::Value& game, peers::SessionSettings settings) {
    // An ASSERT here leaves only this function, not the calling test.
    std::string error;
    ASSERT_TRUE(peers::ParseGamePeerConfig(game, &config_, &error)) << error;
    peers::PeerOptions o;
    o.session = settings;
    // The role is made from a copy of the config taken now, so resetting config_ later does not
    // alter what this lambda holds.
    o.make_role = [config = config_] { return std::make_unique<peers::GameRole>(config); };
    server_ = std::make_unique<peers::PeerServer>(o);
    ASSERT_TRUE(server_->Start(&error)) << error;
    // The port is known only once the server has started, so the record is published last, and the
    // program must be started after that.
    PublishRecord(server_->port());
  }
  // Also used without a peer, to point the program at a port of the test's choice.
  void PublishRecord(uint16_t port) {
    protocol::LaunchBlock b;
    std::strcpy(b.host, "127.0.0.1");
    std::snprintf(b.port, sizeof b.port, "%u", port);
    b.room_id = 12, b.area_id = kOwnHigh, b.number_id = kOwnLow;
    std::strcpy(b.session, "0123456789abcdef0123456789abcdef-pairlink");
    writer_.SetLaunchBlock(b);
    ASSERT_EQ(writer_.PublishLaunchBlock(key_.c_str()), 1);
  }
  // The shortest script: its single step closes the link.
  static Json::Value Close() {
    Json::Value game, close;
    close["close"] = true;
    game["tilematch"].append(close);
    return game;
  }
};

TEST_F(PairLinkProgram, LinksThenCountsDownWhenThePeerCloses) {
  Json::Value game, wait, close;
  wait["wait"] = 7000;  // the peer's real time: whole minutes of the program's fast clock
  close["close"] = true;
  game["tilematch"].append(wait);
  game["tilematch"].append(close);
  StartPeer(game);
  Start();
  // The process id narrows the search to this run's window, as the title alone could match another
  // one.
  auto main = automation::WaitForWindow(automation::WindowTitled("连连看", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  // The close comes after the 7 second wait, and the program then needs time for its own
  // countdown; 0 is its normal exit code.
  EXPECT_EQ(WaitForExit(40000), 0);

  const auto versions = Received(V10::ReqCheckClientVer);
  ASSERT_EQ(versions.size(), 1u);
  EXPECT_EQ(U32(versions[0].body, 0), 120090702u);
  const auto connects = Received(Seat::CMDT_REQ_PLAYERCONNECT);
  ASSERT_EQ(connects.size(), 1u);
  // 44 bytes: 32 characters of the session, then three numbers of 4 bytes each at 32, 36 and 40,
  // for area, number and room.
  ASSERT_EQ(connects[0].body.size(), 44u);
  EXPECT_EQ(std::string(connects[0].body.begin(), connects[0].body.begin() + 32), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(U32(connects[0].body, 32), kOwnHigh);
  EXPECT_EQ(U32(connects[0].body, 36), kOwnLow);
  EXPECT_EQ(U32(connects[0].body, 40), 12u);
  // Keep-alive in whole minutes: 0 at once, then one a minute.
  const auto alive = Received(V10::CheckAct);
  ASSERT_GE(alive.size(), 2u);
  // Two bytes with the low one first, so the messages read 0, 1, 2 and so on without a gap.
  for (size_t i = 0; i < alive.size(); ++i) EXPECT_EQ(alive[i].body, (std::vector<uint8_t>{uint8_t(i), 0})) << i;
}

// How far the handshake goes by the peer's answers, and whether the program
// then ends by itself (the link lost or refused: the closing countdown).
TEST_F(PairLinkProgram, TheHandshakeStopsWhereThePeerRefuses) {
  // Each case pairs an answer of the peer with how far the program must get: whether it asks for a
  // key and whether it sends the connect message.
  struct Case {
    const char* what;
    uint32_t encryption_version;
    int version_result;
    bool key_requested;
    bool connect_sent;
  };
  // The refusals fall at two points. Encryption version 2 stops the program before it asks for a
  // key; version results 2 and 3 stop it after the key but before the connect. Result 1 is the one
  // that lets the connect through.
  const Case kCases[] = {
      {"encryption version 2", 2, 0, false, false},
      {"version result 1", 1, 1, true, true},
      {"must update (2)", 1, 2, true, false},
      {"old server (3)", 1, 3, true, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Json::Value game;
    game["version_result"] = c.version_result;
    // An empty script holds no close step, so an early exit would be the program's own doing.
    game["tilematch"] = Json::Value(Json::arrayValue);
    peers::SessionSettings settings;
    settings.version = c.encryption_version;
    StartPeerWith(game, settings);
    Start();
    ASSERT_TRUE(server_->recorder().WaitFor(V10::EncryptVer, std::chrono::seconds(20)));
    // The expected messages are waited for before anything is counted; otherwise a slow start
    // would look like a refusal.
    if (c.key_requested) {
      ASSERT_TRUE(server_->recorder().WaitFor(V10::ReqCheckClientVer, std::chrono::seconds(20)));
    }
    if (c.connect_sent) {
      ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
    }
    // Twenty seconds of the program's clock: no countdown has ended it.
    EXPECT_EQ(WaitForExit(2000), -1);
    // Counted after the pause above, which also gives an unwanted message time to arrive. Exactly
    // one or none is allowed, so a repeated request fails too.
    EXPECT_EQ(Received(V10::Encrypt::ReqKey).size(), c.key_requested ? 1u : 0u);
    EXPECT_EQ(Received(Seat::CMDT_REQ_PLAYERCONNECT).size(), c.connect_sent ? 1u : 0u);
    // The program is still running at this point and would wait on, so it is ended by force. This
    // comes before the peer stops, so the program does not see the link drop.
    TerminateProcess(process_.hProcess, 1);
    WaitForExit(10000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    // Cleared after the handles are closed, so nothing later uses them again.
    process_ = {};
    server_->Stop();
    // The next case parses into config_ anew; server and config are emptied so that no setting of
    // this case carries over.
    server_.reset();
    config_ = {};
  }
}

TEST_F(PairLinkProgram, ARefusedConnectionCountsDownAndEnds) {
  // No peer is started in this test: the record names a port that refuses connections, so server_
  // must not be used here.
  PublishRecord(peers::RefusedPort());
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("连连看", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  EXPECT_EQ(WaitForExit(30000), 0);
}

TEST_F(PairLinkProgram, ClosingDuringAGameAsksAndLeavesOnlyWhenAccepted) {
  Json::Value game, wait;
  game["tilematch"].append(Step("send", "PlayerInfo", Player(kOwnHigh, kOwnLow, 0, "Demo", 0)));
  game["tilematch"].append(Step("send", "GameOn"));
  // Keeps the link open for a minute, longer than the waits for the question and the exit need, so
  // the script does not close the link while the question is open.
  wait["wait"] = 60000;
  game["tilematch"].append(wait);
  StartPeer(game);
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("连连看", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  // Two steps run means that both PlayerInfo and GameOn have been sent; closing earlier would not
  // test a game in progress.
  ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() >= 2; }, "the game on", 20000));
  ASSERT_TRUE(ClickNamed(main->hwnd, "BtnClose"));
  auto question = automation::WaitForElement(main->hwnd, automation::ElementQuery{"", "提示面板", "", true}, 10000);
  ASSERT_TRUE(question) << question.error();
  // -1 means still running: the question alone must neither end the program nor, as checked next,
  // tell the peer that the player leaves.
  EXPECT_EQ(WaitForExit(500), -1);
  EXPECT_TRUE(Received(Seat::CMDT_REQ_PLAYERLEAVE).empty());
  const automation::Status accepted = ClickNamed(main->hwnd, "确定");
  ASSERT_TRUE(accepted) << accepted.error();
  EXPECT_EQ(WaitForExit(20000), 0);
  // Waited for rather than counted, since the process can be gone before the peer has recorded its
  // last message.
  EXPECT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(5)));
}

TEST_F(PairLinkProgram, StartsFromAnotherFolderWithItsOwnFiles) {
  StartPeer(Close());
  fs::create_directories(work_ + "/elsewhere");
  // The program is started from a folder other than its own. Its settings file must still turn up
  // beside the program and not in the folder it was started from.
  Start(work_ + "/elsewhere");
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  EXPECT_EQ(WaitForExit(30000), 0);
  EXPECT_TRUE(fs::exists(game_ + "/Config.ini"));
  EXPECT_FALSE(fs::exists(work_ + "/elsewhere/Config.ini"));
}

TEST_F(PairLinkProgram, ARefusedConnectShowsTheFailureAndCloses) {
  Json::Value game = Close();
  // Laid over the closing script: the connect is answered with result 1. Waiting for the connect
  // message below rules out a run that ended before it got that far.
  game["connect_result"] = 1;
  StartPeer(game);
  Start();
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
  EXPECT_EQ(WaitForExit(30000), 0);
}

TEST_F(PairLinkProgram, StartUpFailuresEndWithoutAWindow) {
  // The command line is the quoted program plus command_tail, so an empty tail leaves the program
  // word alone. An empty removed or logged is tested by its first character.
  struct Case {
    const char* what;
    std::string command_tail;  // after the quoted program
    const char* removed;       // a file of the game folder taken away first
    const char* logged;        // "" when the program writes no log
  };
  // The order matters: the file removed for the last case is not put back, so a case added after
  // it would also run without the library.
  const Case kCases[] = {
      {"only the program word", "", "", "错误 : 命令行数据不完整!"},
      {"an unknown key", " NoSuchKey", "", "错误 : 获取动态数据 NoSuchKey 失败!"},
      {"no transport library", " NoSuchKey", "PacketKit.so", ""},
  };
  StartPeer(Close());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Logs of the case before are deleted, or their text could satisfy or spoil this case's check.
    for (const auto& entry : fs::directory_iterator(game_))
      if (entry.path().extension() == ".log") fs::remove(entry.path());
    if (c.removed[0]) fs::remove(fs::path(game_) / c.removed);
    // Set in the test's own environment before the start, because the null environment argument
    // below hands that environment on to the child.
    setenv("PLATFORM_ANSWERS", "*=ok", 1);
    std::string line = "\"" + game_ + "/PairLink\"" + c.command_tail;
    // CreateProcessA takes a writable command line, hence a copy in a vector with its own closing
    // zero. The quotes keep a path with spaces together as one word.
    std::vector<char> command(line.begin(), line.end());
    command.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, work_.c_str(), &startup,
                               &info));
    // Stored in the fixture because WaitForExit works on process_; emptied again below once the
    // handles are closed.
    process_ = info;
    // A failed start also ends with 0, so only the log tells the cases apart.
    EXPECT_EQ(WaitForExit(20000), 0);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
    process_ = {};
    const std::string log = Log();
    if (c.logged[0]) {
      EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "");
    }
  }
  // The peer ran through all the cases, and not one of them got as far as sending it a message.
  EXPECT_TRUE(server_->recorder().Snapshot().empty());
}

TEST_F(PairLinkProgram, SettingsAreReadAndWrittenBack) {
  {
    // Binary mode writes the \r\n line ends exactly as given. The file has to be in place before
    // the program starts.
    FILE* f = std::fopen((game_ + "/Config.ini").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("[CLIENT]\r\nsound=-1\r\neffect=1\r\n", f);
    std::fclose(f);
  }
  StartPeer(Close());
  Start();
  EXPECT_EQ(WaitForExit(30000), 0);
  const std::string config = mahjong::test::ReadText(game_ + "/Config.ini");
  // The input had no spaces around the equals sign, so finding them shows that the file was
  // written anew with the values kept. FullScreen was not in the input at all, so the program must
  // have added it.
  EXPECT_NE(config.find("sound = -1"), std::string::npos) << config;
  EXPECT_NE(config.find("effect = 1"), std::string::npos) << config;
  EXPECT_NE(config.find("FullScreen = 0"), std::string::npos) << config;
}

// The board of the whole game: every row holds nine side-by-side pairs, so
// each pair links directly, in row order.
std::vector<int> BoardKinds() {
  std::vector<int> kinds(180);
  // Cells 20 and 21 both get 20 / 2 = 10. After 30 pairs the kinds start over, cells 60 and 61
  // being 0 again, so with 90 pairs each kind appears on three pairs.
  for (int cell = 0; cell < 180; ++cell) kinds[size_t(cell)] = (cell / 2) % 30;
  return kinds;
}

// The pair the hint and the bomb are used on.
constexpr int kItemPair = 10;

// Lists the steps of a whole game in the order the peer runs them. Each expect or confirm step
// holds the script until the program has done its part, so the test has to click the pairs in the
// same order as the loop below names them.
Json::Value WholeBoardScript(int pairs) {
  Json::Value steps(Json::arrayValue);
  steps.append(Step("send", "PlayerInfo", Player(kOwnHigh, kOwnLow, 0, "Demo", 120)));
  steps.append(Step("send", "PlayerInfo", Player(1, 21, 1, "East", 30)));
  steps.append(Step("send", "WaitStart"));
  // Met when the test presses the start button; until then no board is dealt.
  Json::Value ready = Step("expect", "PlayerReady");
  ready["timeout_ms"] = 30000;
  steps.append(ready);
  Json::Value echo;
  echo["idHigh"] = kOwnHigh;
  echo["idLow"] = kOwnLow;
  // Both seats are reported ready before the start is sent, the program's own player first.
  steps.append(Step("send", "PlayerReady", echo));
  Json::Value other;
  other["idHigh"] = 1;
  other["idLow"] = 21;
  steps.append(Step("send", "PlayerReady", other));
  Json::Value start;
  start["mode"] = 0;
  steps.append(Step("send", "GameStart", start));
  const std::vector<int> kinds = BoardKinds();
  for (int seat = 0; seat < 2; ++seat) {
    Json::Value board;
    board["seat"] = seat;
    // Both seats get the same board. With fewer than 90 pairs the cells from 2 * pairs on are
    // empty, marked by 255.
    for (int cell = 0; cell < 180; ++cell) board["kinds"].append(cell < 2 * pairs ? kinds[size_t(cell)] : 255);
    steps.append(Step("send", "SeatBoard", board));
  }
  Json::Value counts;
  // Two of each of the six items, so that the hint and the bomb can each be used once.
  for (int i = 0; i < 6; ++i) counts["counts"].append(2);
  steps.append(Step("send", "ItemCounts", counts));
  for (int p = 0; p < pairs; ++p) {
    if (p == kItemPair) {
      // The hint button asks, the answer shows the pair's path; the bomb
      // button asks, the answer links the pair, and the client sends it.
      for (int item : {1, 3}) {
        // The request the program must send: no cells yet and an empty result. The same object
        // becomes the answer further down, which is possible because Step holds a copy of its own.
        Json::Value asked;
        asked["item"] = item;
        asked["user"] = 0;
        asked["target"] = 0;
        asked["result"] = "";
        Json::Value expect = Step("expect", "ItemUse", asked);
        expect["timeout_ms"] = 30000;
        steps.append(expect);
        // For pair 10 these are cells 20 and 21, the pair that both the hint and the bomb answer
        // point at.
        asked["cellA"] = 2 * p;
        asked["cellB"] = 2 * p + 1;
        asked["result"] = "OK";
        steps.append(Step("send", "ItemUse", asked));
      }
    }
    // The peer's copy of the board confirms the client's link.
    Json::Value confirm;
    // Also runs for the pair of the bomb: its link comes from the program without a click on the
    // tiles, but is confirmed like the others.
    confirm["confirm"] = "Link";
    confirm["timeout_ms"] = 30000;
    steps.append(confirm);
    Json::Value link;
    // Used only for the other seat's link below. Both kinds are read from cell 2 * p, since the
    // two tiles of a pair are equal.
    link["cellA"] = 2 * p;
    link["cellB"] = 2 * p + 1;
    link["kindA"] = kinds[size_t(2 * p)];
    link["kindB"] = kinds[size_t(2 * p)];
    link["result"] = 1;
    link["seat"] = 0;
    if (p == kItemPair) {
      Json::Value combo;
      combo["first"] = 3;
      combo["second"] = 10;
      combo["seat"] = 0;
      steps.append(Step("send", "Combo", combo));
    }
    // With 90 pairs this is p = 0, 3, up to 87: 30 links, the same number as pairs / 3 in the
    // second count of GameEnd.
    if (p % 3 == 0) {  // the other seat links the same pair on its small board
      link["seat"] = 1;
      steps.append(Step("send", "Link", link));
    }
  }
  Json::Value end;
  // The first entry of each list belongs to seat 0, the program's player, and the second to seat
  // 1.
  end["scores"].append(40);
  end["scores"].append(-40);
  end["nickname0"] = "Demo";
  end["nickname1"] = "East";
  end["counts"].append(pairs);
  end["counts"].append(pairs / 3);
  end["places"].append(1);
  end["places"].append(2);
  steps.append(Step("send", "GameEnd", end));
  Json::Value wait;
  // Leaves the result on show for a while before the close step ends the link and with it the
  // game.
  wait["wait"] = 1500;
  steps.append(wait);
  Json::Value close;
  close["close"] = true;
  steps.append(close);
  Json::Value game;
  game["tilematch"] = steps;
  return game;
}

// The chat input takes the keyboard; Enter and "BtnSendChat" each send the
// line as message 1 and clear the input, and the peer's echo shows in the
// text view.
TEST_F(PairLinkProgram, ChatLinesAreSentByEnterAndTheButtonAndEchoed) {
  Json::Value steps(Json::arrayValue);
  steps.append(Step("send", "PlayerInfo", Player(kOwnHigh, kOwnLow, 0, "Demo", 120)));
  // One expected message for each of the two lines typed below; the script is finished only when
  // both have come in.
  for (int line = 0; line < 2; ++line) {
    Json::Value expect;
    expect["expect"] = "ChatLine";
    expect["timeout_ms"] = -1;
    steps.append(expect);
  }
  Json::Value game;
  game["tilematch"] = steps;
  game["echo_chat"] = true;
  StartPeer(game);
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("连连看", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  const HWND hwnd = main->hwnd;
  // One line for each way of sending. The first mixes two-byte GBK characters with ASCII, so the
  // conversion is tested as well.
  const struct {
    const char* text;  // GBK
    bool by_button;
  } kLines[] = {{"\xC4\xE3\xBA\xC3 hello", false}, {"second line", true}};
  for (const auto& line : kLines) {
    SCOPED_TRACE(line.text);
    ASSERT_TRUE(ClickNamed(hwnd, "聊天输入框"));
    ASSERT_TRUE(automation::Type(hwnd, line.text));
    // Waits until the whole line stands in the input. Sending sooner could cut it short.
    auto typed = automation::WaitForElement(hwnd, automation::ElementQuery{line.text, "聊天输入框", "", true}, 10000);
    ASSERT_TRUE(typed) << typed.error();
    if (line.by_button) {
      ASSERT_TRUE(ClickNamed(hwnd, "BtnSendChat"));
    } else {
      ASSERT_TRUE(automation::PressKey(hwnd, VK_RETURN));
    }
    // The input empties and the echo arrives as a line of the text view.
    ASSERT_TRUE(automation::WaitUntil(
        [&] {
          auto d = automation::Describe(hwnd);
          if (!d) return false;
          const automation::Element* in = d->Find(automation::ElementQuery{"", "聊天输入框", "", true});
          const automation::Element* view = d->Find(automation::ElementQuery{"", "m_lpTextView", "", true});
          // Both conditions must hold in the same description. The echo is looked for inside the
          // text view, so the line still standing in the input cannot count as its echo.
          return in && in->text.empty() && view && view->Find(automation::ElementWithText(line.text));
        },
        "the input cleared and the echo shown", 20000));
  }
  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(20)));
  std::vector<std::string> sent;
  // The recorded text is UTF-8 although the line was typed as GBK, so the list below is compared
  // with an ordinary source string.
  for (const peers::MahjongSentMessage& m : config_.mahjong_record->Messages())
    if (m.id == 1) sent.push_back(mahjong::test::ParseJson(m.fields)["text"].asString());
  EXPECT_EQ(sent, (std::vector<std::string>{"你好 hello", "second line"}));
}

TEST_F(PairLinkProgram, AWholeBoardIsClearedAgainstThePeer) {
  constexpr int kPairs = 90;
  StartPeer(WholeBoardScript(kPairs));
  Start();
  auto main = automation::WaitForWindow(automation::WindowTitled("连连看", process_.dwProcessId), 20000);
  ASSERT_TRUE(main) << main.error();
  const HWND hwnd = main->hwnd;
  const std::string pictures = work_ + "/pictures";
  // The start button appearing marks the window as ready; a picture taken earlier might miss it.
  auto start = automation::WaitForElement(hwnd, automation::ElementQuery{"", "BtnStart", "", true}, 30000);
  ASSERT_TRUE(start) << start.error();
  auto saved = automation::SavePicture(hwnd, pictures);
  ASSERT_TRUE(saved) << saved.error();
  fs::create_directories(PAIRLINK_PICTURES);
  // Pictures are first saved in the test's own work folder, then copied under fixed names,
  // replacing those of an earlier run.
  fs::copy_file(*saved, PAIRLINK_PICTURES "/start.png", fs::copy_options::overwrite_existing);
  const automation::Status pressed = ClickNamed(hwnd, "BtnStart");
  ASSERT_TRUE(pressed) << pressed.error();

  BoardView view;
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        auto v = DescribeOwnBoard(hwnd);
        // A board still being dealt shows fewer than 180 tiles and is read again.
        if (!v || v->ShownCount() != 2 * kPairs) return false;
        view = *v;
        return true;
      },
      "the full board", 30000));
  saved = automation::SavePicture(hwnd, pictures);
  ASSERT_TRUE(saved) << saved.error();
  fs::copy_file(*saved, PAIRLINK_PICTURES "/full-board.png", fs::copy_options::overwrite_existing);
  for (int p = 0; p < kPairs; ++p) {
    SCOPED_TRACE(p);
    if (p == kItemPair) {
      // Read before the click: the hint's request and its answer are two steps, and a count taken
      // afterwards could already include them, leaving the wait below to run out.
      const size_t before = config_.mahjong_record->StepsRun();
      ASSERT_TRUE(ClickNamed(hwnd, "BTN_HINT"));
      ASSERT_TRUE(automation::WaitUntil([&] { return config_.mahjong_record->StepsRun() >= before + 2; },
                                        "the hint's answer", 20000));
      // The step count only says that the answer was sent; the pause lets the program act on it
      // before the tiles are counted.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      auto hinted = DescribeOwnBoard(hwnd);
      ASSERT_TRUE(hinted) << hinted.error();
      EXPECT_EQ(hinted->ShownCount(), 2 * (kPairs - p));  // the hint removes nothing
      ASSERT_TRUE(ClickNamed(hwnd, "BTN_BOMB"));
    } else {
      // The two tiles lie side by side, so the pair links whatever is left around it.
      const automation::Status clicked = ClickPair(hwnd, 2 * p, 2 * p + 1);
      ASSERT_TRUE(clicked) << clicked.error();
    }
    // The next pair is not touched until this one is gone: 178 tiles after the first, 0 after the
    // last. This holds for the bomb too, so both branches end here.
    ASSERT_TRUE(automation::WaitUntil(
        [&] {
          auto v = DescribeOwnBoard(hwnd);
          return v && v->ShownCount() == 2 * (kPairs - p - 1);
        },
        "the pair gone", 20000));
    // At p = 45 the pair just removed leaves 2 * 44 = 88 tiles.
    if (p == kPairs / 2) {
      saved = automation::SavePicture(hwnd, pictures);
      ASSERT_TRUE(saved) << saved.error();
      fs::copy_file(*saved, PAIRLINK_PICTURES "/half-cleared.png", fs::copy_options::overwrite_existing);
    }
  }
  auto panel = automation::WaitForElement(hwnd, automation::ElementQuery{"", "结束面板", "", true}, 20000);
  ASSERT_TRUE(panel) << panel.error();
  // A short pause before the picture, well under the 1500 ms the script waits before it closes the
  // link.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  saved = automation::SavePicture(hwnd, pictures);
  ASSERT_TRUE(saved) << saved.error();
  fs::copy_file(*saved, PAIRLINK_PICTURES "/result.png", fs::copy_options::overwrite_existing);

  ASSERT_TRUE(config_.mahjong_record->WaitFinished(std::chrono::seconds(30)));
  // Checked once the script has finished, so the list covers each expect and confirm step; it is
  // printed in full when it is not empty.
  EXPECT_TRUE(config_.mahjong_record->Failures().empty()) << ::testing::PrintToString(config_.mahjong_record->Failures());
  std::vector<int> linked;
  for (const peers::MahjongSentMessage& m : config_.mahjong_record->Messages()) {
    // Only the link messages, one per pair, including the one the bomb caused.
    if (m.id != 15) continue;
    Json::Value fields = mahjong::test::ParseJson(m.fields);
    linked.push_back(fields["cellA"].asInt());
  }
  // An ASSERT, because the loop further down indexes the list up to the last pair.
  ASSERT_EQ(linked.size(), size_t(kPairs));
  std::vector<int> items;
  for (const peers::MahjongSentMessage& m : config_.mahjong_record->Messages())
    if (m.id == 21) items.push_back(mahjong::test::ParseJson(m.fields)["item"].asInt());
  // The hint is item 1 and the bomb item 3, each asked for once and in that order.
  EXPECT_EQ(items, (std::vector<int>{1, 3}));
  // The first cell of each link is the even one: 0, 2, up to 178, in the order the pairs were
  // cleared.
  for (int p = 0; p < kPairs; ++p) EXPECT_EQ(linked[size_t(p)], 2 * p);
  EXPECT_EQ(WaitForExit(30000), 0);
}

}  // namespace
}  // namespace tilematch::client::test
