// The test game as a real process on the headless desktop: started with the
// key of a start record, connecting to the game peer on 127.0.0.1, its
// engine log, its boxes (answered through PLATFORM_ANSWERS, requests read
// from its standard error) and its record file.
#include "game_client_fixture.h"

namespace {

using namespace frame_test;
namespace fs = std::filesystem;
namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;
namespace automation = platform::automation;

// One full life of the program in a fixed order: the loading window is inspected while it shows,
// then the messages at the peer, then the close. The message checks index a recorder snapshot, so
// they depend on the order in which the game sent them.
TEST_F(GameClientTest, LoadsConnectsKeepsAliveAndLeaves) {
  StartPeer();
  Publish();
  // The file does not exist yet. Its path goes to the game in FRAME_TEST_WAIT_FILE, and the test
  // creates it once the loading window has been measured and saved as a picture.
  const std::string shown = (work_ + "/loadwnd-seen");
  Start(key_, {"FRAME_TEST_WAIT_FILE=" + shown});
  // The window is made before it is shown: wait for it shown.
  automation::WindowQuery shown_load = automation::WindowOfClass("LoadWnd", pid());
  shown_load.visible = true;
  auto load = automation::WaitForWindow(shown_load, 20000);
  ASSERT_TRUE(load) << load.error();
  EXPECT_TRUE(load->visible);
  // 136 is the width of the Res/Loading.bmp that SetUp draws, so the window must have taken its
  // size from the picture.
  EXPECT_EQ(load->window.right - load->window.left, 136);
  auto picture = automation::SavePicture(load->hwnd, (work_ + "/pictures"));
  ASSERT_TRUE(picture) << picture.error();
  // (68, 65) is the middle of the 136 by 130 picture. SetUp fills it with the bytes 30 80 E0 in B,
  // G, R order, which read as 0xRRGGBB give E08030. An unreadable picture gives -1 and fails here
  // too.
  EXPECT_EQ(PicturePixel(*picture, 68, 65), 0xE08030);
  std::ofstream(shown) << "1";

  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  // The second report 60 s later (6 s of real time on the fast clock).
  const size_t first = server_->recorder().Snapshot().size();
  // The count taken before is passed as the starting point; without it the report already recorded
  // would satisfy this wait at once.
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20), first));
  auto messages = server_->recorder().Snapshot();
  // This has to stop the test when it fails: begin() + 6 and messages[5] below would otherwise
  // reach past the end.
  ASSERT_GE(messages.size(), 6u);
  const std::vector<uint16_t> ids = PeerIds();
  EXPECT_EQ(std::vector<uint16_t>(ids.begin(), ids.begin() + 6),
            (std::vector<uint16_t>{V10::EncryptVer, V10::Encrypt::ReqKey, V10::ReqCheckClientVer,
                                   Seat::CMDT_REQ_PLAYERCONNECT, V10::CheckAct, V10::CheckAct}));
  EXPECT_EQ(messages[0].body, (peers::Bytes{1, 0, 0, 0}));
  V10::U32Body version;
  V10::ReadBody(messages[2].body.data(), messages[2].body.size(), &version);
  EXPECT_EQ(version.value, 100000123u);
  V10::GamePlayerConnectBody connect;
  V10::ReadBody(messages[3].body.data(), messages[3].body.size(), &connect);
  // Publish writes a session of 32 characters followed by "-tail". The connect body carries the
  // 32, so the comparison takes that length explicitly and does not look for a terminator.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(connect.session), 32), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(connect.area_id, 3u);
  EXPECT_EQ(connect.number_id, 1001u);
  EXPECT_EQ(connect.room_id, 12u);
  EXPECT_EQ(messages[4].body, (peers::Bytes{0, 0}));
  // The first report carried 0 and the second carries 1, so the two bodies differ although the id
  // is the same.
  EXPECT_EQ(messages[5].body, (peers::Bytes{1, 0}));
  EXPECT_TRUE(Logged("FrameworkVersion: 1.0.419.0"));
  EXPECT_TRUE(Recorded("framework before 1 1"));
  // The loading window is gone; the game view sits where group 0 puts it.
  EXPECT_TRUE(Recorded("area 10 20 620 450"));

  // Closing the main window: granted, the peer sees the leave.
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  // The media window made at the framework's creation: a hidden child.
  auto children = automation::ListChildren(main->hwnd);
  ASSERT_TRUE(children) << children.error();
  // Stays false when no MediaWindow child is listed, so a missing window fails the check just as a
  // visible one does.
  bool media = false;
  for (const automation::Window& child : *children) {
    if (child.class_name == "MediaWindow") media = !child.visible;
  }
  EXPECT_TRUE(media);
  EXPECT_TRUE(Logged("AnyChat Core SDK Version:4.0(stand-in)"));
  // Posting returns at once, so the outcome is followed from outside: first the leave message at
  // the peer, then the end of the process, and last the record lines, which are complete by then.
  PostMessageA(main->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(10)));
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(Recorded("exit"));
  EXPECT_TRUE(Recorded("run 0"));
}

// Every bad command line must end the program by itself and leave three traces: its own text in
// the log, the general start failure in the log, and a warning box with the same text. The good
// key comes last and fails later, at the connection.
TEST_F(GameClientTest, CommandLineRules) {
  StartPeer();
  Publish("5001x");  // connects to 5001: nobody there
  const std::string small = key_ + "-659";
  // Unlike "nosuchkey", this key does have an entry in the store, yet the start must be refused
  // with the same kind of text. TearDown deletes the entry of key_ alone, so this one is deleted
  // by hand after the loop.
  const int entry = writer_.store()->Create(small.c_str(), 659, 0);
  ASSERT_GE(entry, 0);
  struct Case {
    std::string words;
    std::string text;
  };
  // The number of words is judged before their content: none and three are both incomplete. With
  // two words the first one decides, "replaymode" having a text of its own and any other word such
  // as "other" the general replay text.
  const Case cases[] = {
      {"", "错误 : 命令行数据不完整!"},
      {"nosuchkey", "错误 : 获取动态数据 nosuchkey 失败!"},
      {small, "错误 : 获取动态数据 " + small + " 失败!"},
      {"replaymode x", "错误 : 复盘模式当前正在测试中!"},
      {"other x", "错误 : 复盘时不能正确获取数据!"},
      {key_ + " a b", "错误 : 命令行数据不完整!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    // Recorded and Logged search whole files, and the general failure text is the same in every
    // case. Lines left from the case before would let this one pass without doing anything.
    // Removing a record that does not exist yet is no error.
    fs::remove(record_);
    for (const auto& e : fs::directory_iterator(game_)) {
      if (e.path().extension() == ".log") fs::remove(e.path());
    }
    Start(c.words);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Logged(c.text));
    EXPECT_TRUE(Logged("错误 : 初始化客户端失败!"));
    EXPECT_TRUE(BoxShown("Warning", c.text));
    // process_ holds one process at a time. Clearing it after the handles are closed keeps
    // TearDown, which looks at hProcess, from closing them again. If the wait above fails,
    // process_ is still set and TearDown ends the program.
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }
  writer_.store()->Delete(entry);
  // The quoted program path is one word; "5001x" connects to port 5001,
  // where nobody listens.
  Start(key_);
  ASSERT_TRUE(Ended(30000));
  EXPECT_TRUE(Logged("【系统提示】连接游戏服务器失败！"));
  EXPECT_TRUE(Logged("自动关闭倒计时,剩余10秒"));
}

// Each case has a peer of its own with its own answers, and the program must end without help in
// both: after the countdown when the link closes, after the box when the login is refused.
TEST_F(GameClientTest, LinkFailuresShowTheirTextsAndEnd) {
  struct Case {
    const char* name;
    uint8_t version_result;
    uint8_t connect_result;
    bool close_after_accept;
    std::vector<std::string> texts;
    std::string box;
  };
  // An empty box text means that no box is checked, and an empty list that no log text is checked.
  const Case cases[] = {
      {"peer closes", 0, 0, true,
       {"<FONT COLOR=\"#ff0000\">【系统提示】与游戏服务器连接断开！</FONT>", "自动关闭倒计时,剩余10秒",
        "自动关闭倒计时,剩余1秒"},
       ""},
      {"refused login", 0, 5, false, {}, "登录游戏服务器失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peers::GamePeerConfig config;
    config.version_result = c.version_result;
    config.connect_result = c.connect_result;
    // The order matters: StartPeer makes new cues and sets port_, Publish copies port_ into the
    // start record, and the game reads that record when it starts.
    StartPeer(config);
    Publish();
    fs::remove(record_);
    Start(key_);
    // The close cue is pushed after the connect request has arrived, so the game loses a link it
    // has already used and does not fail to connect.
    ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERCONNECT, std::chrono::seconds(20)));
    if (c.close_after_accept) cues_->Push(peers::kCueClose, {});
    ASSERT_TRUE(Ended(30000));
    for (const std::string& text : c.texts) EXPECT_TRUE(Logged(text)) << text;
    // The countdown ends at 1. The line for 10 seconds does not match this text, because a 1
    // stands between 剩余 and the 0.
    EXPECT_FALSE(Logged("剩余0秒"));
    if (!c.box.empty()) { EXPECT_TRUE(BoxShown("提示", c.box)); }
    EXPECT_TRUE(Recorded("exit"));
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
    server_->Stop();
    for (const auto& e : fs::directory_iterator(game_)) {
      if (e.path().extension() == ".log") fs::remove(e.path());
    }
  }
}

TEST_F(GameClientTest, VersionRefusalIsShownInYellow) {
  peers::GamePeerConfig config;
  config.version_result = 2;
  StartPeer(config);
  Publish();
  Start(key_);
  // The wait looks for the bare text and the colour is checked afterwards, so a wrong colour fails
  // straight away with its own message instead of running into the timeout.
  ASSERT_TRUE(automation::WaitUntil(
      [&] { return Logged("OnPrintErrorInfo(): OnPacketRespCheckClientVer(): SHOW_MESSAGE_MUSTUPDATE"); },
      "the version refusal", 20000));
  EXPECT_TRUE(Logged("<FONT COLOR=\"#ffff00\">OnPrintErrorInfo(): OnPacketRespCheckClientVer(): SHOW_MESSAGE_MUSTUPDATE"));
}

// The "run" and "exit" lines are judged separately, since they do not go together: a refused
// engine configuration gives "run 0" without "exit", while a refused application record gives
// both.
TEST_F(GameClientTest, RunnerChoices) {
  StartPeer();
  Publish();
  struct Case {
    const char* name;
    std::vector<std::string> variables;
    std::vector<std::string> recorded;
    std::vector<std::string> not_recorded;
    // Cases that leave this out keep the default library in place.
    bool without_default_library = false;
  };
  const Case cases[] = {
      // The named library, then the default one.
      {"no network library", {"FRAME_TEST_PACKETKIT=NoSuchKit.dll"}, {"run -1"}, {"exit", "area 0 0 1 1"}, true},
      {"a network library without its entry points", {"FRAME_TEST_PACKETKIT=../../Shared.dll"}, {"run -1"},
       {"exit"}},
      {"empty library name: the default", {"FRAME_TEST_PACKETKIT=", "FRAME_TEST_EXIT_GAME=1"}, {"exit", "run 0"},
       {}},
      {"engine config refused", {"FRAME_TEST_ENGINE_CONFIG=0"}, {"run 0"}, {"exit"}},
      {"application record refused", {"FRAME_TEST_APP_INFO=0"}, {"exit", "run 0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(record_);
    // While PacketKit.so has another name, falling back to the default finds nothing either. The
    // name is put back once the program has ended, because the later cases need the library.
    if (c.without_default_library) fs::rename(game_ + "/PacketKit.so", game_ + "/Kit.so");
    Start(key_, c.variables);
    ASSERT_TRUE(Ended());
    if (c.without_default_library) fs::rename(game_ + "/Kit.so", game_ + "/PacketKit.so");
    // On a failure the whole record is printed, as the line that came instead usually tells what
    // the program did.
    for (const std::string& line : c.recorded) EXPECT_TRUE(Recorded(line)) << line << "\n" << ReadText(record_);
    for (const std::string& line : c.not_recorded) EXPECT_FALSE(Recorded(line)) << line;
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }
}

TEST_F(GameClientTest, CountdownsTickOnTheFrameworkTimer) {
  StartPeer();
  Publish();
  Start(key_, {"FRAME_TEST_COUNTDOWN=7:3"});
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("tick 7 0"); }, "the countdown's end", 20000));
  // The condition never holds, so this is a plain pause and its result is ignored. A countdown
  // that ran on past zero would add lines in this time and break the exact comparison below.
  automation::WaitUntil([] { return false; }, "two more ticks", 300);  // 3 s of the game's clock
  std::vector<std::string> ticks;
  for (const std::string& line : RecordLines()) {
    if (line.rfind("tick ", 0) == 0) ticks.push_back(line);
  }
  // A countdown of 3 gives four ticks, since both the starting value and zero are reported.
  // Comparing the whole list also catches a repeated or misplaced tick.
  EXPECT_EQ(ticks, (std::vector<std::string>{"tick 7 3", "tick 7 2", "tick 7 1", "tick 7 0"}));
}

TEST_F(GameClientTest, CloseRequests) {
  StartPeer();
  Publish();
  // The game view takes the close click: the window stays.
  Start(key_, {"FRAME_TEST_TAKE_CONTROLS=1"});
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  PostMessageA(main->hwnd, WM_CLOSE, 0, 0);
  // The layout in use here, kFrameworkConfig, has no title bar and no button 502. Closing the
  // window still reaches the game view as a click on the close button, with that number and
  // keyword.
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("control 528 Button 502 KW_TITLE_BAR_BTN_CLOSE"); },
                                    "the close click offered to the game view", 10000));
  // Waits the full half second when all is well; the program must still be running, and the peer
  // must not have seen a leave.
  EXPECT_FALSE(Ended(500));
  for (uint16_t id : PeerIds()) EXPECT_NE(id, Seat::CMDT_REQ_PLAYERLEAVE);
  EndProgram();

  // ExitGame(3): 3, 2, 1, then the program closes.
  for (const auto& e : fs::directory_iterator(game_)) {
    // The countdown lines are gathered from every log in the folder, so logs of the first run must
    // not be there when the second is judged.
    if (e.path().extension() == ".log") fs::remove(e.path());
  }
  fs::remove(record_);
  Start(key_, {"FRAME_TEST_EXIT_GAME=3"});
  ASSERT_TRUE(Ended(30000));
  std::vector<std::string> countdown;
  for (const std::string& line : LogLines()) {
    if (line.find("自动关闭倒计时") != std::string::npos) countdown.push_back(line);
  }
  // LogLines cuts 11 characters from a line that starts with "[", so the font tag comes first
  // here. The order of the lines is that within a log file; a folder listing promises no order
  // between files.
  EXPECT_EQ(countdown, (std::vector<std::string>{"<FONT COLOR=\"#ff0000\">自动关闭倒计时,剩余3秒</FONT>",
                                                 "<FONT COLOR=\"#ff0000\">自动关闭倒计时,剩余2秒</FONT>",
                                                 "<FONT COLOR=\"#ff0000\">自动关闭倒计时,剩余1秒</FONT>"}));
  EXPECT_TRUE(Recorded("exit"));
}

TEST_F(GameClientTest, ConfiguredButtonAndEditReachTheGameView) {
  StartPeer();
  Publish();
  Start(key_);
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  // Elements are found by the Caption given in kFrameworkConfig: this one belongs to button 601,
  // and 测试输入 to edit 602.
  auto button = automation::WaitForElement(main->hwnd, automation::ElementNamed("测试按钮"), 10000);
  ASSERT_TRUE(button) << button.error();
  ASSERT_TRUE(automation::Click(*button));
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("control 528 Button 601 KW_TEST_BUTTON"); },
                                    "the click offered to the game view", 10000, main->hwnd));
  auto edit = automation::WaitForElement(main->hwnd, automation::ElementNamed("测试输入"), 10000);
  ASSERT_TRUE(edit) << edit.error();
  // The click has to come before the typing, because Type and PressKey are given the main window
  // and not the edit.
  ASSERT_TRUE(automation::Click(*edit));
  ASSERT_TRUE(automation::Type(main->hwnd, "ab"));
  ASSERT_TRUE(automation::PressKey(main->hwnd, VK_RETURN));
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("control 514 EditCtrl 602 KW_TEST_EDIT"); },
                                    "Enter offered to the game view", 10000, main->hwnd));
  std::vector<std::string> events;
  for (const std::string& line : RecordLines()) {
    if (line.rfind("control ", 0) == 0) events.push_back(line);
  }
  // Exactly two events: neither the click into the edit nor the typed letters may be offered to
  // the game view, just the button's click and Enter.
  EXPECT_EQ(events, (std::vector<std::string>{"control 528 Button 601 KW_TEST_BUTTON",
                                              "control 514 EditCtrl 602 KW_TEST_EDIT"}));
}

TEST_F(GameClientTest, LayoutSourcesGroupsAndSize) {
  StartPeer();
  Publish();
  struct Case {
    const char* name;
    std::vector<std::string> variables;
    std::string area;  // the game view's place, or "" when the start fails
  };
  // Layout.ini still names group 0, whose game view starts at 10,20. Finding it at 0,0 with 300 by
  // 200 therefore proves that group 1 was chosen through the hook and not through Layout.ini.
  WriteFile("Other.ini", "[FRAMEWORKCONFIG]\nFWGroupID=1\n");
  const Case cases[] = {
      {"layout file of the hook", {"FRAME_TEST_LAYOUT_FILE=" + platform::ToSystemPath(game_ + "/Other.ini")},
       "area 0 0 300 200"},
      {"layout text of the hook", {"FRAME_TEST_LAYOUT_TEXT=[FRAMEWORKCONFIG]\nFWGroupID=1\n"}, "area 0 0 300 200"},
      {"unknown group", {"FRAME_TEST_LAYOUT_TEXT=[FRAMEWORKCONFIG]\nFWGroupID=5\n"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(record_);
    for (const auto& e : fs::directory_iterator(game_)) {
      if (e.path().extension() == ".log") fs::remove(e.path());
    }
    Start(key_, c.variables);
    // kFrameworkConfig has the groups 0 and 1, so group 5 must end the start with an error. In the
    // other cases the program keeps running and has to be stopped.
    if (c.area.empty()) {
      ASSERT_TRUE(Ended());
      EXPECT_TRUE(Logged("Can't initialize framework!"));
      EXPECT_TRUE(Recorded("exit"));
    } else {
      ASSERT_TRUE(automation::WaitUntil([&] { return Recorded(c.area); }, c.area, 20000));
      TerminateProcess(process_.hProcess, 1);
      // TerminateProcess does not wait for the end. Waiting here keeps the old process from
      // writing to the record and logs that the next round removes.
      Ended();
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }

  // An application size above the work area is cut in each dimension.
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  Start(key_, {"FRAME_TEST_WIDTH=5000", "FRAME_TEST_HEIGHT=300"});
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 20000);
  ASSERT_TRUE(main) << main.error();
  // Width and height are cut separately: 5000 shrinks to the width of the work area while 300
  // stays as asked. This relies on a work area narrower than 5000 and at least 300 high.
  EXPECT_EQ(main->client.right - main->client.left, work.right - work.left);
  EXPECT_EQ(main->client.bottom - main->client.top, 300);
}

TEST_F(GameClientTest, LayoutGroupSwitchOnTheNextFrame) {
  StartPeer();
  Publish();
  // To the current group: refused, nothing changes.
  Start(key_, {"FRAME_TEST_SWITCH_GROUP=0"});
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("switch 0 0"); }, "the refused switch", 20000));
  automation::WaitUntil([] { return false; }, "a few frames", 300);
  EXPECT_FALSE(Recorded("layout changed"));
  EndProgram();
  // To another group: the panel is rebuilt, the game view placed by it and told.
  fs::remove(record_);
  Start(key_, {"FRAME_TEST_SWITCH_GROUP=1"});
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("layout changed"); }, "the switch", 20000));
  // Checked without a further wait, so the answer to the switch and the new place of the game view
  // must be in the record before "layout changed" is.
  EXPECT_TRUE(Recorded("switch 1 1"));
  EXPECT_TRUE(Recorded("area 0 0 300 200"));
  // Group 0's button and edit box wait in their pools; closing drains them
  // before the engine goes.
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  PostMessageA(main->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(Recorded("exit"));
  EXPECT_TRUE(Recorded("run 0"));
}

TEST_F(GameClientTest, ChatTargetLabel) {
  StartPeer();
  Publish();
  Start(key_, {"FRAME_TEST_CHAT_TARGET=1"});
  // The last number is the stored target in hex, the area above 32 bits of player number: area 3
  // and player 3003 (BBB) give 300000bbb. This target must be the last of the four recorded, as
  // the others are checked without waiting.
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("chat to 3003 1 [\xD3\xCE\xCF\xB7\xB1\xEA\xC7\xA9] 30000"
                                                          "0bbb"); },
                                    "the chat targets", 20000));
  // Own id and an unknown id: the game gives no text, the label is empty;
  // another player: "To:" and the name; the game's own text unchanged.
  EXPECT_TRUE(Recorded("chat to 1001 1 [] 3000003e9"));
  EXPECT_TRUE(Recorded("chat to 9999 1 [] 30000270f"));
  EXPECT_TRUE(Recorded("chat to 2002 1 [To:\xD2\xD2\xB7\xBD] 3000007d2"));
  EndProgram();

  // Without the label (group 1) the target is not stored.
  fs::remove(record_);
  WriteFile("Layout.ini", "[LOADWND]\nRESLOADING=Res\\Loading.bmp\n[FRAMEWORKCONFIG]\nFWGroupID=1\n");
  Start(key_, {"FRAME_TEST_CHAT_TARGET=1"});
  // Group 1 consists of the game view alone. The call still reports 1, but the stored target reads
  // 0 instead of the area and number.
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("chat to 3003 1 [no label] 0"); }, "no label", 20000));
  EXPECT_TRUE(Recorded("chat to 2002 1 [no label] 0"));
}

}  // namespace

namespace {

// Reads four bytes as a little-endian number: D0 C0 B0 A0 gives 0xA0B0C0D0. The top byte is
// widened to unsigned first, because shifting a value of 0x80 or more by 24 would not fit a signed
// int. The caller makes sure that at + 3 lies inside the body.
uint32_t Word(const peers::Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST_F(GameClientTest, PlayerMessagesReachThePeer) {
  StartPeer();
  Publish();
  Start(key_, {"FRAME_TEST_PLAYER_MESSAGES=1"});
  // Message 14 is the last of the group to be recorded, so the lines checked next are already
  // there.
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("message14 1"); }, "the player messages", 20000));
  EXPECT_TRUE(Recorded("message12 1"));
  EXPECT_TRUE(Recorded("message12 unknown 0"));
  EXPECT_TRUE(Recorded("message13 1"));
  // Inner messages of the game's outer 11201: id, size, body.
  std::vector<peers::Bytes> inner;
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        // The condition runs again on every poll and collects from a full snapshot; without
        // clearing, the same messages would be counted repeatedly and three reached too early.
        inner.clear();
        for (const peers::Message& m : server_->recorder().Snapshot()) {
          // Four bytes are the id and the size, which are read below without another length check.
          if (m.id == Seat::CMDT_GAME_TOSERVER && m.body.size() >= 4) inner.push_back(m.body);
        }
        return inner.size() >= 3;
      },
      "three inner messages", 10000));
  ASSERT_EQ(inner.size(), 3u);  // the unknown player sent nothing
  struct Expect {
    uint16_t id;
    std::vector<uint32_t> words;
  };
  const Expect expected[] = {
      {12, {3, 2002, 3, 1001, 0x11223344, 7}},  // the second player first, then the first
      {13, {3, 1001, 3, 2002, 5, 6}},
      {14, {0xA0B0C0D0, 9}},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].id);
    const peers::Bytes& b = inner[i];
    EXPECT_EQ(b[0] | (b[1] << 8), expected[i].id);
    const size_t size = b[2] | (b[3] << 8);
    // The size field counts the body without its four-byte header. Message 12 has six words, so
    // the field must say 24 and the whole message must be 28 bytes long. Both checks must stop the
    // test before Word reads the body.
    ASSERT_EQ(size, expected[i].words.size() * 4);
    ASSERT_EQ(b.size(), 4 + size);
    for (size_t w = 0; w < expected[i].words.size(); ++w) EXPECT_EQ(Word(b, 4 + 4 * w), expected[i].words[w]) << w;
  }
}

}  // namespace

namespace {

namespace RC = Protocol::V10::Game::RoomClient;

// The props view of the props tests, the catalogue and the peer's props.
const char kPropsLayout[] = R"(<?xml version="1.0" encoding="GBK"?>
<Framework>
  <GUI Type="CfgFramework" ID="0">
    <GUI Type="GameArea" ID="9" Offset="10,120" EndOffset="-10,-10"/>
    <GUI Type="CfgItemView" ID="50" Caption="道具" Keyword="KW_ITEM_VIEW" Offset="10,10" Size="300,100">
      <GUI Type="TextCtrl" ID="1" Caption="元宝" Keyword="KW_ITEM_VIEW_TEXT" Offset="0,0" Size="200,40"/>
    </GUI>
  </GUI>
</Framework>
)";

// Two lists joined by propsid: offer 1 costs 100 and stands for prop 50. The ids 50 to 52 are the
// ones the peer hands out and the game asks to use, and the names appear in the success texts.
const char kPropsCatalogue[] = R"(<?xml version="1.0" encoding="GBK"?>
<props>
  <propslist>
    <props id="1" name="玫瑰" propsid="50" price="100"/>
    <props id="2" name="钻石" propsid="51" price="100"/>
    <props id="3" name="喇叭" propsid="52" price="10"/>
  </propslist>
  <propses>
    <props id="50" name="玫瑰"/>
    <props id="51" name="钻石"/>
    <props id="52" name="喇叭"/>
  </propses>
</props>
)";

// Framework message 2 after the accept; 250 gold, 3 roses, a diamond and 5
// horns; each granted use takes 100 gold and is followed by the charm, the
// timed props and the hint.
peers::GamePeerConfig PropsPeer(int props_data_from) {
  peers::GamePeerConfig config;
  // An inner message with nothing but its header: id 2 and size 0, two bytes each, low byte first.
  config.to_client.push_back(peers::Bytes{2, 0, 0, 0});
  peers::GamePropsConfig& p = config.props;
  // Counts the game's props requests from 1: with 3, the first two stay unanswered and the third
  // gets the data.
  p.props_data_from = props_data_from;
  p.props_data.gold = 250;
  p.props_data.props_count = 3;
  const uint32_t owned[3][2] = {{50, 3}, {51, 1}, {52, 5}};
  for (int i = 0; i < 3; ++i) p.props_data.props_ids[i] = owned[i][0], p.props_data.props_counts[i] = owned[i][1];
  p.use_props_result = 0;
  p.use_props_gold = 100;
  p.use_props_text = "ok";
  V10::RptAttUpdateBody charm{};
  charm.number_id = 1001, charm.area_id = 3, charm.charm = 35, charm.attribute = 7;
  p.attribute_update = charm;
  V10::OtherTimePropsBody timed{};
  timed.area_id = 3, timed.number_id = 1001, timed.count = 1, timed.ids[0] = 60, timed.amounts[0] = 9;
  p.timed_props = timed;
  V10::HintUsePropsBody hint{};
  hint.sender_area = 3, hint.sender_number = 1001, hint.receiver_area = 3, hint.receiver_number = 2002;
  hint.props_id = 52, hint.count = 2;
  std::strcpy(hint.text, "hint");
  p.use_hint = hint;
  return config;
}

// Gives copies from one snapshot in order of arrival. The result does not grow, so callers that
// wait for more messages call it again on every poll.
std::vector<peers::Message> MessagesOf(peers::PeerServer& server, uint16_t id) {
  std::vector<peers::Message> found;
  for (const peers::Message& m : server.recorder().Snapshot()) {
    if (m.id == id) found.push_back(m);
  }
  return found;
}

class GamePropsTest : public GameClientTest {
 protected:
  // The base has to run first: it sets game_, which WriteFile needs, and it writes a
  // FrameworkConfig.xml that is replaced here.
  void SetUp() override {
    GameClientTest::SetUp();
    WriteFile("FrameworkConfig.xml", kPropsLayout);
    // The catalogue is written as plain XML text, whatever the file's ending says.
    WriteFile("Props.zip", kPropsCatalogue);
  }
  // Waits for the props view's gold and charm text.
  void ExpectPropsText(HWND main, const std::string& text) {
    auto shown = automation::WaitForElement(main, automation::ElementWithText(text), 10000);
    EXPECT_TRUE(shown) << shown.error();
  }
};

TEST_F(GamePropsTest, PropsDataAskedEvery30SecondsUntilTheyCome) {
  StartPeer(PropsPeer(3));
  Publish();
  Start(key_);
  // Props data claiming 100 props (the record holds 99) are skipped: the
  // refresh goes on and the view keeps its gold.
  ASSERT_TRUE(server_->recorder().WaitFor(RC::ReqPlayerPropsData, std::chrono::seconds(20)));
  // E7 03 is 999 in little-endian order, and the last byte is the number of props, one more than
  // fits. These 15 bytes, 100 pairs of 8 bytes and the closing zero make the 816 bytes named in
  // the log line checked at the end.
  peers::Bytes too_many = {0, 0xE7, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100};  // 999 gold
  too_many.resize(too_many.size() + 100 * 8, 1);
  too_many.push_back(0);  // no pairs
  cues_->Push(RC::RespPlayerPropsData, too_many);
  // Pace 10: 30 s of the game's clock are 3 s here.
  std::vector<peers::Message> asked;
  ASSERT_TRUE(automation::WaitUntil(
      [&] { return (asked = MessagesOf(*server_, RC::ReqPlayerPropsData)).size() >= 3; }, "three props requests",
      30000));
  for (const peers::Message& m : asked) EXPECT_EQ(m.body, (peers::Bytes{0, 0, 0, 0}));
  // Not sooner (arrival times here, so a little of the first delay may
  // shorten a gap).
  EXPECT_GE(asked[1].ms - asked[0].ms, 2500);
  EXPECT_GE(asked[2].ms - asked[1].ms, 2500);
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  // 250 comes from the peer's answer to the third request; 999 would mean that the oversized data
  // had been taken. The charm is 0 because no prop has been used, and so no attribute update was
  // sent.
  ExpectPropsText(main->hwnd, "元宝：250\n魅力：0  ");
  // The answer to the third disarmed the refresh: 40 s later no fourth.
  automation::WaitUntil([] { return false; }, "40 s of the game's clock", 4000);
  EXPECT_EQ(MessagesOf(*server_, RC::ReqPlayerPropsData).size(), 3u);
  EXPECT_TRUE(Logged("元宝:"));
  EXPECT_TRUE(Logged("Props data of 816 bytes dropped."));
}

TEST_F(GamePropsTest, UsesWithTheGoldCheckAndTheRoseGift) {
  // The props data answer the second request (3 s in), so the game's first
  // uses find no gold whatever the machine's pace.
  StartPeer(PropsPeer(2));
  Publish();
  Start(key_, {"FRAME_TEST_PROPS=1"});
  // The popup is the last step of the game's props run, so the results of the earlier steps can be
  // checked without waiting.
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("gift 1"); }, "the gift popup", 20000));
  for (const char* line : {"use no-gold 0", "use unknown 0", "use long 0", "use short 1", "use text 1",
                           "gift other 0", "gift nobody 0"}) {
    EXPECT_TRUE(Recorded(line)) << line;
  }
  // The texts in the game view's props colour; the refused uses show nothing.
  std::vector<std::string> texts;
  for (const std::string& line : RecordLines()) {
    if (line.rfind("system ", 0) == 0) texts.push_back(line);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"system ff00ff00 您已经没有足够的元宝购买这个道具了！",
                                             "system ff00ff00 您已经用光了你所有的元宝了！",
                                             "system ff00ff00 成功使用道具:钻石", "system ff00ff00 成功使用道具:喇叭"}));
  EXPECT_TRUE(Recorded("hint 3 1001 3 2002 52 2 hint"));
  // 250 gold less two uses of 100; the charm of the attribute update.
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  // Read before the popup is clicked, since the gift is one more granted use and the peer takes
  // another 100 gold for it.
  ExpectPropsText(main->hwnd, "元宝：50\n魅力：35  ");

  // A press on the popup's text uses a rose on the player and hides it.
  auto gift = automation::WaitForElement(main->hwnd, automation::ElementWithText("给乙方送玫瑰1朵."), 10000);
  ASSERT_TRUE(gift) << gift.error();
  ASSERT_TRUE(automation::Click(*gift));
  std::vector<peers::Message> uses;
  // Three counts the two uses granted before the popup as well as the gift itself.
  ASSERT_TRUE(automation::WaitUntil([&] { return (uses = MessagesOf(*server_, RC::ReqUseProps)).size() >= 3; },
                                    "the gift's use", 10000, main->hwnd));
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        automation::ElementQuery popup;
        popup.name = "ItemList";
        auto d = automation::Describe(main->hwnd);
        const automation::Element* list = d ? d->Find(popup) : nullptr;
        // The window is described afresh on each poll, and the pointer belongs to that
        // description. A list that is not found does not count as hidden.
        return list && !list->visible;
      },
      "the popup hidden", 10000, main->hwnd));
  struct Use {
    uint32_t props_id, count;
    std::string target;
    uint32_t value;
  };
  // The first count is 1 owned diamond plus 2 bought, as 250 gold at a price of 100 pays for two.
  // The 503 letters must arrive uncut. The last row is the rose given through the popup, aimed at
  // player 2002 of area 3.
  const Use expected[] = {
      {51, 3, "areaid=3;numid=2002;", 51},  // owned 1 and gold for 2 of the 3 missing
      {52, 2, std::string(503, 'b'), 52},
      {50, 1, "areaid=3;numid=2002;", 50},
  };
  ASSERT_EQ(uses.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    V10::ReqUsePropsBody body{};
    V10::ReadBody(uses[i].body.data(), uses[i].body.size(), &body);
    EXPECT_EQ(body.props_id, expected[i].props_id);
    EXPECT_EQ(body.count, expected[i].count);
    EXPECT_EQ(std::string(body.text), expected[i].target);
    EXPECT_EQ(body.server_number, expected[i].value);
  }
}

}  // namespace
