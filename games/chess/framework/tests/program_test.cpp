// The test game of this generation as a real program on the headless
// desktop: started as "<program> <key>" after a 660-byte record was stored
// under the key, against the game peer on 127.0.0.1, seen through the
// desktop automation; its start errors; its window's size and place.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/core/launch_data.h"
#include "peers/chess_framework_bodies.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "platform/automation/automation.h"
#include "platform/kernel/module.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "platform/kernel/slowdown.h"
#include "platform/user/winuser.h"
#include "protocol/v10/ids.h"
#include "framework_fixture.h"
#include "pack_fixture.h"
#include "resource_fixture.h"
#include "engine/bitmap/bitmap.h"
#include "engine/image/image_codecs.h"

namespace chess::framework {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;
using peers::Bytes;

// A file that cannot be opened gives an empty string, not an error, so callers may poll a record
// file the program has not made yet. Binary mode leaves the CR bytes for LinesOf to take off.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits at line feeds and drops one CR before each, so "a\r\n\r\nb" gives "a", "" and "b". Empty
// lines are kept and count as lines for LoggedAfter.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}


// The colour (0xRRGGBB) at a point of a saved picture, -1 when unreadable.
int64_t PixelAt(const std::string& png, int32_t x, int32_t y) {
  const std::string bytes = ReadText(png);
  std::unique_ptr<::engine::Bitmap> picture(::engine::LoadPngImage(bytes.data(), static_cast<DWORD>(bytes.size())));
  if (!picture || x >= picture->GetWidth() || y >= picture->GetHeight()) return -1;
  // The mask drops the top byte, so a readable point lies in 0 to 0xFFFFFF and cannot be mistaken
  // for the -1 of an unreadable picture. Only the upper bounds are tested above: callers pass
  // coordinates of zero or more.
  return picture->Row(y)[x] & 0xFFFFFF;
}

// KW_GAME_VIEW stands here twice: inside the frame as the placeholder, 500 x 400 at 20,40, and at
// the top level as the group that holds the game area. The window tests measure against the
// placeholder's numbers, so both have to change together.
constexpr char kScreens[] =
    R"(<Screens><GUI Key="KW_FRAMEWORK" Type="Gui" Caption="frame" Res="FrameBack" Size="800,600">)"
    R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="gv" Res="ViewBack" Size="500,400" Offset="20,40"/></GUI>)"
    R"(<GUI Key="KW_GAME_VIEW" Type="Gui" Caption="game view" Size="500,400">)"
    R"(<GUI Key="KW_GAME_AREA" Type="Gui" Caption="area" Size="500,400"/></GUI></Screens>)";

// The frame, placeholder and game-area looks (solid pictures, animations and
// their index "Framework.xml"), with file names under the folder given.
::engine::test::Entries Looks(const std::string& folder) {
  struct Look {
    const char* name;
    int width, height;
    uint8_t r, g, b;
  };
  // The name makes the resource names: "Frame" gives the texture "FrameTex" and the animation
  // "FrameBack", which kScreens asks for through Res. No screen in kScreens names "AreaBack", yet
  // a start must fail when its picture is gone.
  const Look looks[] = {{"Frame", 800, 600, 150, 40, 40}, {"View", 500, 400, 40, 40, 180}, {"Area", 300, 200, 40, 170, 60}};
  ::engine::test::Entries entries;
  std::string index = "<resources>";
  for (const Look& look : looks) {
    const std::string name = look.name;
    entries.emplace_back(folder + name + ".png", ::engine::test::SolidPng(look.width, look.height, look.r, look.g, look.b));
    entries.emplace_back(folder + name + ".xml", "<animation><aniframe texture=\"" + name + "Tex\" rectangle=\"0, 0, " +
                                                     std::to_string(look.width) + ", " + std::to_string(look.height) +
                                                     "\" alpha=\"255\"/></animation>");
    // The index carries the folder in each file name, so the same looks serve the disk (no folder)
    // and the pack ("fw\").
    index += "<texture resname=\"" + name + "Tex\" filename=\"" + folder + name + ".png\"/>";
    index += "<animate resname=\"" + name + "Back\" filename=\"" + folder + name + ".xml\"/>";
  }
  // The index stays the last entry: RunnerSteps renames it through back().
  entries.emplace_back("Framework.xml", index + "</resources>");
  return entries;
}

// Gives each test its own game folder, launch key and at most one running program. The usual order
// is StartPeer, Publish with the peer's port, then Start, because the program looks its key up
// while starting. What it did is then read from three places: the record file the test game
// writes, the .log files in the game folder, and its windows.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseRealClock();
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    // What an earlier run left under the same name is removed before use.
    work_ = fs::temp_directory_path().string() + "/chess-framework-" + std::to_string(GetCurrentProcessId()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(work_);
    game_ = work_ + "/Games/ChessTest";
    fs::create_directories(game_ + "/resource");
    // A work tree of its own: the program loads modules only from there.
    fs::create_directories(work_ + "/Bin");
    fs::create_directories(work_ + "/Modules");
    platform::AddModuleRoot(work_);
    const std::string tree = CHESS_FRAMEWORK_WORK_DIR;
    // The program and its network library lie side by side in the game folder, the shared store's
    // library at the root of the work tree. Tests delete these copies to provoke start errors,
    // which leaves the build's own files as they are.
    fs::copy_file(CHESS_TEST_GAME, game_ + "/ChessTest");
    fs::copy_file(tree + "/Games/RiverBoard/PacketKit.so", game_ + "/PacketKit.so");
    fs::copy_file(tree + "/Shared.so", work_ + "/Shared.so");
    Write("FrameworkConfig.xml", kScreens);
    // The framework's looks from the disk index "resource\Framework.xml".
    for (const auto& [name, bytes] : Looks("")) Write("resource/" + name, bytes);
    record_ = work_ + "/record.txt";
    // Loaded from the build's tree, not from the copy in work_, so the test can still write and
    // delete records after a case has removed the program's Shared.so.
    ASSERT_EQ(writer_.Load((tree + "/Bin/Shared.so").c_str()), 1);
  }
  void TearDown() override {
    // A null handle means no program was started or its handles are closed already. Every place
    // that closes them earlier must therefore also reset process_, or they would be closed twice
    // here.
    if (process_.hProcess) {
      // A wait of 0 ms only asks whether the program has ended; one left running by a failed test
      // is stopped here.
      if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
    // TearDown also runs when SetUp failed, so the store may not be there. The "-659" entry exists
    // in one test only; Find answers -1 in the others and nothing is deleted.
    for (const std::string& key : {key_, key_ + "-659"})
      if (writer_.store() && writer_.store()->Find(key.c_str()) != -1)
        writer_.store()->Delete(writer_.store()->Find(key.c_str()));
    if (server_) server_->Stop();
    // Start sets this in the test process itself, where it would otherwise last into the tests
    // that follow.
    unsetenv("PLATFORM_CLOCK");
    if (!HasFailure()) fs::remove_all(work_);  // kept to be looked at
  }

  // The name is relative to the game folder. Missing folders are not made, and an existing file is
  // replaced whole.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(game_ + "/" + name, std::ios::binary) << bytes;
  }
  void StartPeer(peers::GamePeerConfig config) {
    peers::PeerOptions options;
    // The test and every role the peer makes share this one object, so a cue pushed later, while
    // the program runs, reaches the role that serves it.
    cues_ = std::make_shared<peers::RoomCues>();
    options.make_role = [config, cues = cues_] { return std::make_unique<peers::GameRole>(config, cues); };
    server_ = std::make_unique<peers::PeerServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  // The record holds the port the program will connect to. Tests that need no connection give port
  // 1.
  void Publish(uint16_t port) { ASSERT_TRUE(test::PublishLaunchRecord(writer_, key_, port)); }
  // "<program> <words>" with the clock ten times as fast.
  void Start(const std::string& words, const std::vector<std::string>& variables = {}) {
    setenv("PLATFORM_CLOCK", "start=5000000,pace=10", 1);
    // An environment block is a run of "NAME=value" strings, each closed by a zero byte, with one
    // more zero after the last: {"A=1"} becomes "A=1", 0, "CHESS_TEST_RECORD=...", 0, 0. Without
    // the second zero the reader would run past the end.
    std::string block;
    for (const std::string& v : variables) block += v + '\0';
    block += "CHESS_TEST_RECORD=" + record_ + '\0';
    block += '\0';
    // The quotes keep a path with blanks in one piece. With no words not even a blank follows,
    // which is the case of a start without a key.
    std::string line = "\"" + game_ + "/ChessTest\"" + (words.empty() ? "" : " " + words);
    // CreateProcessA takes a command line it may write to, hence a buffer of its own with a
    // closing zero instead of c_str().
    std::vector<char> command(line.begin(), line.end());
    command.push_back(0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, block.data(), game_.c_str(),
                               &startup, &process_));
  }
  // True once the process has ended, false when the time runs out first. The handle must still be
  // open, so call this before closing it.
  bool Ended(DWORD ms = 20000) {
    return WaitForSingleObject(process_.hProcess, platform::testing::Scaled(ms)) == WAIT_OBJECT_0;
  }
  void EndProgram() {
    // TerminateProcess only asks for the end, so the wait comes before the handles are closed;
    // otherwise a following Start could overlap with the old program. Its exit code and closing
    // records mean nothing after this.
    TerminateProcess(process_.hProcess, 1);
    Ended();
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }
  // Compares whole lines and reads the file anew at each call, so it can serve as the condition of
  // a wait. A packet's line is its id, its length and its bytes: id 256 with {1, 2} is "packet 256
  // 2 1 2".
  bool Recorded(const std::string& line) const {
    for (const std::string& l : LinesOf(ReadText(record_)))
      if (l == line) return true;
    return false;
  }
  bool RecordedPrefix(const std::string& prefix) const {
    // rfind from position 0 can match only at the start of the line. Prefixes such as "packet 5 "
    // end in a blank, so that ids like 56 do not match.
    for (const std::string& l : LinesOf(ReadText(record_)))
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    // The order of files in a folder is not defined. Lines keep their order within one log file,
    // but not between two.
    for (const auto& entry : fs::directory_iterator(game_)) {
      if (entry.path().extension() != ".log") continue;
      for (std::string line : LinesOf(ReadText(entry.path().string()))) {
        // Cuts a leading "[...] " so that texts compare without it: "[x] started" becomes
        // "started". Lines that do not begin with a bracket stay whole.
        if (!line.empty() && line[0] == '[' && line.find("] ") != std::string::npos) line = line.substr(line.find("] ") + 2);
        lines.push_back(line);
      }
    }
    return lines;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : LogLines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // The log line after the one holding `text`.
  std::string LoggedAfter(const std::string& text) const {
    const auto lines = LogLines();
    // Written as i + 1 < size() because size() - 1 would wrap round for an empty log. A match on
    // the very last line has no follower and gives "".
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return lines[i + 1];
    return "";
  }
  RECT WorkArea() const {
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
  }
  automation::Result<automation::Window> MainWindow() {
    // The process id is part of the query, since a parallel run shows a window with the same
    // title.
    automation::WindowQuery query = automation::WindowTitled("ChessTest", process_.dwProcessId);
    query.visible = true;
    return automation::WaitForWindow(query, 20000);
  }

  std::string work_, game_, record_;
  protocol::SharedStoreClient writer_;
  // Holds the process id, so that runs side by side do not overwrite each other's record in the
  // shared store.
  const std::string key_ = "chess-program-" + std::to_string(GetCurrentProcessId());
  std::unique_ptr<peers::PeerServer> server_;
  std::shared_ptr<peers::RoomCues> cues_;
  // All zero while no program runs; Start fills it, and only one program fits at a time.
  PROCESS_INFORMATION process_{};
};

TEST_F(ProgramTest, RunsAgainstThePeerAndClosesTenSecondsAfterTheLeaveNotice) {
  peers::GamePeerConfig config;
  // Ids 256 and 1025 must reach the game, while 0, 5 and 255 must stay with the framework. 1025
  // comes last on purpose: see the wait below.
  config.to_client = {test::InnerMessage(256, {1, 2}), test::InnerMessage(0, {'m', 0}), test::InnerMessage(5, {9}), test::InnerMessage(255, {8}), test::InnerMessage(1025, {3})};
  // The own player, then an opponent who arrives at the table.
  peers::chess::PlayerFields own, opponent;
  own.bid = 3, own.nid = 1001, own.seat = 1, own.state = 1;
  opponent.bid = 3, opponent.nid = 2002, opponent.nickname = "opponent", opponent.state = 1;
  for (const peers::chess::PlayerFields& player : {own, opponent})
    config.to_client.push_back(peers::chess::Inner(4, peers::chess::PlayerData(player)));
  // Names the opponent by bid 3 and nid 2002, so it has to follow that player's record.
  config.to_client.push_back(peers::chess::Inner(6, peers::chess::PlayerByte(3, 2002, 1)));
  StartPeer(config);
  Publish(server_->port());
  Start(key_);
  // Messages arrive in order, so once 1025 is recorded the ones before it have been handled. Only
  // then does the absence of 0, 5 and 255 prove anything.
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("packet 1025 1 3"); }, "the game's packets", 20000));
  EXPECT_TRUE(Recorded("packet 256 2 1 2"));
  EXPECT_FALSE(RecordedPrefix("packet 0 "));
  EXPECT_FALSE(RecordedPrefix("packet 5 "));
  EXPECT_FALSE(RecordedPrefix("packet 255 "));
  EXPECT_TRUE(Recorded("sent 1"));
  EXPECT_TRUE(Recorded("placed"));
  EXPECT_TRUE(Logged("互通游戏框架版本: 1.02.11.601"));

  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_GAME_TOSERVER, std::chrono::seconds(10)));
  const auto sent = server_->recorder().Snapshot();
  // Stops the test before the fixed indexes below could run past a short list: four opening
  // messages, in this order, and the game's own.
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(sent[0].id, V10::EncryptVer);
  EXPECT_EQ(sent[1].id, V10::Encrypt::ReqKey);
  EXPECT_EQ(sent[2].id, V10::ReqCheckClientVer);
  V10::U32Body version;
  V10::ReadBody(sent[2].body.data(), sent[2].body.size(), &version);
  EXPECT_EQ(version.value, 100000601u);
  EXPECT_EQ(sent[3].id, Seat::CMDT_REQ_PLAYERCONNECT);
  V10::GamePlayerConnectBody connect;
  V10::ReadBody(sent[3].body.data(), sent[3].body.size(), &connect);
  EXPECT_EQ(connect.number_id, 1001u);
  Bytes game_data;
  for (const auto& m : sent)
    if (m.id == Seat::CMDT_GAME_TOSERVER) game_data = m.body;
  EXPECT_EQ(game_data, (Bytes{1, 1, 2, 0, 0x57, 0x01}));
  // The opponent's arrival asks for its recent posts, follow state, friend
  // relation and face frame, in this order.
  ASSERT_TRUE(server_->recorder().WaitFor(11258, std::chrono::seconds(10)));
  // 11258 is the last of the four requests, so waiting for it above means the snapshot holds the
  // others too. The id range leaves out unrelated traffic.
  std::vector<uint16_t> social;
  for (const auto& m : server_->recorder().Snapshot())
    if (m.id >= 11258 && m.id <= 11269) social.push_back(m.id);
  EXPECT_EQ(social, (std::vector<uint16_t>{11267, 11265, 11263, 11258}));

  // Made at 1 x 1, the window ends at its size centred in the work area,
  // with the game-area window over the placeholder.
  auto main = MainWindow();
  ASSERT_TRUE(main) << main.error();
  const RECT work = WorkArea();
  EXPECT_EQ(main->window.right - main->window.left, 800);
  EXPECT_EQ(main->window.bottom - main->window.top, 600);
  // Half of the space left over on each axis: a work area 1920 wide starting at 0 puts the left
  // edge at (1920 - 800) / 2 = 560.
  EXPECT_EQ(main->window.left, work.left + (work.right - work.left - 800) / 2);
  EXPECT_EQ(main->window.top, work.top + (work.bottom - work.top - 600) / 2);
  auto children = automation::ListChildren(main->hwnd);
  ASSERT_TRUE(children) << children.error();
  HWND game_view = 0;
  // If the frame window is not found, frame_at stays 0 and the order check below fails, as no
  // index is less than 0.
  size_t game_view_at = 0, frame_at = 0;
  for (size_t i = 0; i < children->size(); ++i) {
    const automation::Window& child = (*children)[i];
    if (child.text == "游戏外框") frame_at = i;
    if (child.text != "游戏区") continue;
    game_view_at = i;
    // Window rectangles are in screen coordinates, so the main window's corner is subtracted
    // before comparing with the placeholder's 20,40 and 500 x 400. Title alone is not enough to
    // pick the window.
    if (child.window.left - main->window.left == 20 &&
        child.window.top - main->window.top == 40 && child.window.right - child.window.left == 500 &&
        child.window.bottom - child.window.top == 400)
      game_view = child.hwnd;
  }
  ASSERT_NE(game_view, 0u);
  // Over the placeholder, not under the frame window (children come top first).
  EXPECT_LT(game_view_at, frame_at);
  fs::create_directories(CHESS_ENGINE_PICTURES);
  auto picture = automation::SavePicture(main->hwnd, CHESS_ENGINE_PICTURES);
  ASSERT_TRUE(picture) << picture.error();

  // 11104: the ten-second countdown, then the program ends.
  cues_->Push(Seat::PlayerLeaveEx_ToClient, Bytes{});
  // With the clock at ten times its pace the countdown takes about one real second, well within
  // the default wait.
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(Logged("自动关闭倒计时,剩余1秒"));
  EXPECT_TRUE(Recorded("exit"));
  EXPECT_TRUE(Recorded("run 0"));
}

TEST_F(ProgramTest, StartErrorsEndTheProgram) {
  // A good record lies under the key in all cases, so those without the store fail for the missing
  // library and not for a missing record.
  Publish(1);
  // One byte short of the 660 a record needs. The program must report it with the same line as a
  // key that does not exist.
  const int small = writer_.store()->Create((key_ + "-659").c_str(), 659, 0);
  ASSERT_GE(small, 0);
  // The words go on the command line, store tells whether Shared.so is in place, and line is the
  // log text that must come directly before the general failure line.
  struct Case {
    std::string words;
    bool store;
    std::string line;
  };
  const Case cases[] = {
      {"", true, "错误 : 命令行数据不完整!"},
      {"nosuchkey", true, "错误 : 获取动态数据 nosuchkey 失败!"},
      {key_ + "-659", true, "错误 : 获取动态数据 " + key_ + "-659 失败!"},
      {key_, false, "错误 : 初始化动态数据失败!"},
      {key_ + " REPLAYMODE", false, "错误 : 初始化动态数据失败!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // Old logs go first, or LoggedAfter could find the line of an earlier case.
    for (const auto& entry : fs::directory_iterator(game_))
      if (entry.path().extension() == ".log") fs::remove(entry.path());
    if (!c.store) fs::remove(work_ + "/Shared.so");
    Start(c.words);
    ASSERT_TRUE(Ended());
    EXPECT_NE(LoggedAfter(c.line).find("错误 : 初始化客户端失败!"), std::string::npos) << c.line;
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
    // Put back so that a case added after this one finds the library again.
    if (!c.store) fs::copy_file(std::string(CHESS_FRAMEWORK_WORK_DIR) + "/Shared.so", work_ + "/Shared.so");
  }
}

TEST_F(ProgramTest, ReplayModeBuildsTheWindowsWithoutAConnectionAndALargeSizeIsCut) {
  // A listening peer is needed although replay mode must not use it: only then does an empty
  // recorder show that no connection was tried, and not just that one failed.
  StartPeer({});
  Publish(server_->port());
  // Another third word is as two words; REPLAYMODE connects to nothing.
  Start(key_ + " REPLAYMODE", {"CHESS_TEST_SIZE=5000x5000"});
  auto main = MainWindow();
  ASSERT_TRUE(main) << main.error();
  const RECT work = WorkArea();
  // A window of 5000 x 5000 is cut to the work area in both directions, so nothing is left over to
  // centre and all four edges coincide.
  EXPECT_EQ(main->window.left, work.left);
  EXPECT_EQ(main->window.top, work.top);
  EXPECT_EQ(main->window.right, work.right);
  EXPECT_EQ(main->window.bottom, work.bottom);
  EXPECT_TRUE(Recorded("placed"));
  EXPECT_TRUE(server_->recorder().Snapshot().empty());
  // Start overwrites process_, so the first program must be ended and its handles closed before
  // the second one starts.
  EndProgram();

  Start(key_ + " other");
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
}

TEST_F(ProgramTest, RunnerSteps) {
  // The framework's pack, with the game's password setting: its index is
  // read from inside it under "DataFrom"; broken disk copies are not read.
  const std::string password = "fixture-pack-word";
  // The packs below are built with the same word. It also serves the last check, that the password
  // never shows in the log.
  std::ofstream(work_ + "/Settings.ini") << "[Engine]\nRiverBoardPackPassword=" << password << "\n";
  ::engine::test::Entries packed = Looks("fw\\");
  // Config.ini names this file under DataFrom; back() is the index because Looks adds it last.
  packed.back().first = "FwIndex.xml";
  const std::string pack = game_ + "/Framework.Dat";
  auto pack_with = [&](const ::engine::test::Entries& entries) {
    // Each case's pack then holds its own entries and none of the pack before it.
    fs::remove(pack);
    ::engine::test::BuildPack(platform::ToSystemPath(pack), password, entries);
  };
  // With starts true the program is awaited until "placed" and then stopped; otherwise it must end
  // by itself. An empty logged means the log is not checked.
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::vector<std::string> variables;
    bool starts;
    std::vector<std::string> records;  // in the record file
    std::string logged;                // in the engine log
  };
  const std::string config = "[FRAMEWORK]\nDataFrom=FwIndex.xml\nResFrom=alt\\Index.xml\n";
  // The order matters: the cases share one game folder and each builds on what the one before left
  // there. The last deletes PacketKit.so, the library the first falls back to, so it has to stay
  // last.
  const std::vector<Case> cases = {
      {"a missing library falls back to PacketKit.dll", [] {}, {"CHESS_TEST_PACKETKIT=Missing.dll"}, true, {"attach"}, ""},
      {"the index inside the pack under DataFrom",
       [&] {
         pack_with(packed);
         Write("Config.ini", config);
         // Broken copies lie both under the DataFrom name and at the default place. Reading either
         // of them instead of the pack would spoil the start.
         Write("FwIndex.xml", "<broken");
         Write("resource/Framework.xml", "<broken");
       },
       {}, true, {}, ""},
      {"without the pack, the ResFrom path",
       [&] {
         fs::remove(pack);
         fs::create_directories(game_ + "/alt");
         // The default index is still the broken one from the case before, so a good start shows
         // that ResFrom was followed.
         for (const auto& [name, bytes] : Looks("")) Write("alt/" + (name == "Framework.xml" ? "Index.xml" : name), bytes);
       },
       {}, true, {}, ""},
      {"a pack without the index", [&] { pack_with({{"other.txt", "x"}}); }, {}, false, {},
       "Loading resources Framework.Dat failure!"},
      {"no pack and no disk index",
       [&] {
         fs::remove(pack);
         // Config.ini still names alt\Index.xml, which is gone now, as is the pack.
         fs::remove_all(game_ + "/alt");
       },
       {}, false, {}, "Loading resources configuration "},
      {"a look the index lists is missing",
       [&] {
         // An empty Config.ini drops both settings, which brings the default index back into use.
         // The looks are written again to replace the broken index, and then one picture is taken
         // away.
         Write("Config.ini", "");
         for (const auto& [name, bytes] : Looks("")) Write("resource/" + name, bytes);
         fs::remove(game_ + "/resource/Area.png");
       },
       {}, false, {}, "Loading resources data failure!"},
      {"slot 0 answers 0", [] {}, {"CHESS_TEST_NO_ENGINE=1"}, false, {"engine config", "run 0", "com free"}, ""},
      {"no network library", [&] { fs::remove(game_ + "/PacketKit.so"); }, {"CHESS_TEST_PACKETKIT=Missing.dll"}, false,
       {"run -1", "com free"}, ""},
  };
  Publish(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    for (const auto& entry : fs::directory_iterator(game_))
      if (entry.path().extension() == ".log") fs::remove(entry.path());
    // Otherwise "placed" from an earlier case would end the wait at once.
    fs::remove(record_);
    Start(key_ + " REPLAYMODE", c.variables);
    if (c.starts) {
      ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("placed"); }, "the framework placed", 20000));
      EndProgram();
    } else {
      ASSERT_TRUE(Ended());
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
      process_ = {};
      EXPECT_FALSE(Recorded("placed"));
    }
    for (const std::string& line : c.records) EXPECT_TRUE(Recorded(line)) << line;
    if (!c.logged.empty()) {
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
  }
  // With no engine start nothing is attached and the game's exit hook is
  // not called; with no library not even the engine is asked.
  EXPECT_FALSE(Recorded("engine config"));
  // Each round deletes the record and the logs before it starts, so these closing checks see the
  // last case only.
  EXPECT_FALSE(Recorded("exit"));
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find(password), std::string::npos) << line;
}

TEST_F(ProgramTest, TheShippedFrameworkFilesOfTheWorkTree) {
  // Framework.Dat (packed with the work tree's password setting), the
  // screens and the runner's files as the build places them.
  const std::string tree = CHESS_FRAMEWORK_WORK_DIR;
  // None of the solid pictures from SetUp may remain, or a look missing from the shipped files
  // could be hidden by one of them.
  fs::remove_all(game_ + "/resource");
  fs::create_directories(game_ + "/Res");
  // The screens use the game's looks: its disk index and pictures.
  fs::copy(std::string(CHESS_SKIN) + "/Game", game_ + "/resource");
  // SetUp has already written FrameworkConfig.xml, and copy_file fails on an existing file unless
  // told to overwrite.
  for (const char* file :
       {"Framework.Dat", "FrameworkConfig.xml", "Config.ini", "Layout.ini", "ChatView.html", "Res/Loading.bmp"})
    fs::copy_file(tree + "/Games/RiverBoard/" + file, game_ + "/" + file, fs::copy_options::overwrite_existing);
  if (fs::exists(tree + "/Settings.ini")) fs::copy_file(tree + "/Settings.ini", work_ + "/Settings.ini");
  Publish(1);
  Start(key_ + " REPLAYMODE", {"CHESS_TEST_PLAIN_AREA=1"});
  auto main = MainWindow();
  ASSERT_TRUE(main) << main.error();
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("placed"); }, "the framework placed", 20000));
  for (const std::string& line : LogLines()) {
    EXPECT_EQ(line.find("failure"), std::string::npos) << line;
    EXPECT_EQ(line.find("missing look"), std::string::npos) << line;
  }
  // Drawn whole: the title band at the top and the chat panel at the bottom.
  std::string shown;
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        auto picture = automation::SavePicture(main->hwnd, CHESS_ENGINE_PICTURES);
        shown = picture ? *picture : "";
        // Drawing can lag behind "placed", so each try takes a new picture. Greater than 0 turns
        // down both -1, unreadable, and 0, still black. The last picture taken is the one compared
        // below.
        return picture && PixelAt(shown, 400, 10) > 0 && PixelAt(shown, 700, 560) > 0;
      },
      "the framework drawn", 20000));
  // The game-area window over the placeholder shows the main back, lined up with the program window.
  EXPECT_EQ(PixelAt(shown, 300, 300), PixelAt(std::string(CHESS_SKIN) + "/Game/MainBack_800.png", 300, 300));
  EndProgram();
}

TEST_F(ProgramTest, TheTickLineCarriesTheStartTime) {
  Publish(1);
  Start(key_ + " REPLAYMODE", {"CHESS_TEST_AREA_DELAY=700"});
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("placed"); }, "the framework placed", 20000));
  // Closing by message lets the program run its own shutdown, which writes "closing" and "com
  // free"; EndProgram would cut that off.
  PostMessageA(MainWindow()->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Ended());
  long tick = -1;
  // The prefix is 30 characters long, so atol starts at the number. Without such a line tick stays
  // -1 and the check below fails.
  for (const std::string& line : LinesOf(ReadText(record_)))
    if (line.rfind("debug uiGameFramework:: TICK: ", 0) == 0) tick = std::atol(line.c_str() + 30);
  // Only a lower bound: the rest of the start adds its own time to the 700 of the delay.
  EXPECT_GE(tick, 700);
  EXPECT_TRUE(Recorded("closing"));
  EXPECT_TRUE(Recorded("com free"));
}

}  // namespace
}  // namespace chess::framework
