// The frame as a process (the probe program with the stand-in game view)
// against the game peer on 127.0.0.1: the start record published under a
// key of the test, the program started with its quoted path and the key.
#include "frame_program.h"

#ifndef DOUDIZHU_PROBE_DIR
#error DOUDIZHU_PROBE_DIR names the folder of the probes
#endif

namespace doudizhu::test {
namespace {

namespace fs = std::filesystem;
namespace automation = platform::automation;
using peers::Bytes;

Bytes Le32(uint32_t v) { return ProgramLe32(v); }

bool Iconic(HWND window) {
  const auto facts = automation::GetWindow(window);
  return facts && (facts->style & WS_MINIMIZE) != 0;
}

class FrameProgramTest : public FrameProgram {
 protected:
  // The main window, minimised through the frame's button; null on failure.
  HWND MinimiseMainWindow() {
    auto main = automation::WaitForWindow(automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
    EXPECT_DONE(main);
    if (!main) return 0;
    auto button = automation::WaitForElement(main->hwnd, automation::ElementNamed("最小化按钮"), 20000);
    EXPECT_DONE(button);
    if (!button) return 0;
    EXPECT_DONE(automation::Click(*button));
    const automation::Status done =
        automation::WaitUntil([&] { return Iconic(main->hwnd); }, "the window minimised", 20000, main->hwnd);
    EXPECT_DONE(done);
    return done ? main->hwnd : 0;
  }
  automation::Status WaitForRestored(HWND main) {
    return automation::WaitUntil([&] { return !Iconic(main); }, "the window restored", 20000, main);
  }
  void InstallGame() override {
    fs::copy_file(std::string(DOUDIZHU_PROBE_DIR) + "/frame_probe", game_ + "/frame_probe");
    std::ofstream(game_ + "/resource.xml", std::ios::binary) << "<list><resources name=\"\"></resources></list>";
  }
};


TEST_F(FrameProgramTest, HandshakeAndTheVersionResults) {
  Bytes login(kSession, kSession + 32);
  for (uint32_t word : {0x76767676u, 0x80808080u, 0x72727272u}) {
    const Bytes w = Le32(word);
    login.insert(login.end(), w.begin(), w.end());
  }
  struct Case {
    uint8_t result;
    bool login;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {255, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    StartPeer(c.result);
    Start();
    ASSERT_TRUE(WaitFor(113, 20000));
    // Each of the client's messages follows the peer's answer to the one before.
    std::vector<peers::Message> record = server_->recorder().Snapshot();
    ASSERT_GE(record.size(), 3u);
    EXPECT_EQ(record[0].id, 1);
    EXPECT_EQ(record[0].body, Le32(1));
    EXPECT_EQ(record[1].id, 11);
    EXPECT_TRUE(record[1].body.empty());
    EXPECT_EQ(record[2].id, 113);
    EXPECT_EQ(record[2].body, Le32(120081117));
    const auto sent = WaitFor(11100, c.login ? 20000 : 1000);
    ASSERT_EQ(sent.has_value(), c.login);
    if (c.login) {
      EXPECT_EQ(sent->body, login);
    }
    record = server_->recorder().Snapshot();
    EXPECT_EQ(record.size(), c.login ? 4u : 3u);
    Stop();
    server_->Stop();
    server_.reset();
  }
}

TEST_F(FrameProgramTest, AnotherPlayerEnteringStartsTheKeepAliveAndThePeerClosingIsReported) {
  Json::Value list(Json::arrayValue);
  Json::Value rival;
  rival["id"] = 3, rival["action"] = 0, rival["kind"] = 1, rival["nickname"] = "Rival", rival["seat"] = 1;
  list.append(rival);
  Json::Value columns;  // a frame after the player's
  columns["id"] = 13, columns["flags"] = 0;
  list.append(columns);
  StartPeer(0, list);
  Start();
  const auto alive = WaitFor(2, 20000);
  ASSERT_TRUE(alive);
  EXPECT_EQ(alive->body, (Bytes{1, 0}));
  WaitForText("【系统提示】Rival 进来了。");
  // With the game view made, the lost connection brings the window back.
  const HWND main = MinimiseMainWindow();
  ASSERT_NE(main, 0u);
  cues_->Push(peers::kCueClose, {});
  WaitForText("[系统提示]网络连接断开!");
  EXPECT_DONE(WaitForRestored(main));
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// The keep-alive goes every 60 s of the program's clock: on a clock twenty
// times faster, three seconds after the first.
TEST_F(FrameProgramTest, TheKeepAliveGoesEverySixtySeconds) {
  constexpr int kPace = 20;
  clock_ = "start=5000000,pace=" + std::to_string(kPace);
  Json::Value list(Json::arrayValue);
  Json::Value own;
  own["id"] = 3, own["action"] = 0, own["kind"] = 1, own["nickname"] = "Own", own["seat"] = 0, own["own"] = 1;
  list.append(own);
  StartPeer(0, list);
  Start();
  const auto first = WaitFor(2, 20000);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->body, (Bytes{1, 0}));
  size_t after = 0;
  for (const peers::Message& m : server_->recorder().Snapshot()) {
    ++after;
    if (m.id == 2) break;
  }
  const auto second = server_->recorder().WaitFor(2, std::chrono::milliseconds(20000 * platform::testing::kSlowdown), after);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->body, (Bytes{1, 0}));
  const int64_t gap_s = (second->ms - first->ms) * kPace / 1000;
  EXPECT_GE(gap_s, 59) << "60 s of the program's clock";
  EXPECT_LE(gap_s, 90);
}

std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST_F(FrameProgramTest, StartUpFailures) {
  struct Case {
    const char* name;
    const char* words;     // "-": the key
    const char* shared;    // where "Shared.so" is: "tree", "game" or "none"
    const char* line;      // the failure's line; null: the start goes on
  } cases[] = {
      {"only the program word", "", "tree", "错误 : 命令行数据不完整!"},
      {"no shared library", "-", "none", "错误 : 初始化动态数据失败!"},
      {"an unknown key", "NoSuchKey", "tree", nullptr},
      {"the library beside the program", "-", "game", nullptr},
  };
  const std::string log = game_ + "/frame_probe~0.log";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove(log, ignored);
    fs::remove(work_ + "/Shared.so", ignored);
    fs::remove(game_ + "/Shared.so", ignored);
    if (std::string(c.shared) != "none")
      fs::copy_file(fs::path(DOUDIZHU_WORK_DIR) / "Shared.so",
                    std::string(c.shared) == "tree" ? work_ + "/Shared.so" : game_ + "/Shared.so");
    StartPeer(0);
    Start(c.words);
    if (std::string(c.shared) == "game") {
      EXPECT_TRUE(WaitFor(113, 20000));
    } else {
      // The frame is not made: the program ends without a connection.
      EXPECT_EQ(WaitForSingleObject(process_.hProcess, 20000 * platform::testing::kSlowdown),
                static_cast<DWORD>(WAIT_OBJECT_0));
      EXPECT_EQ(server_->sessions_started(), 0);
      const std::string text = ReadText(log);
      EXPECT_NE(text.find("CommandLine:"), std::string::npos) << text;
      EXPECT_EQ(text.find(key_), std::string::npos) << text;
      if (c.line != nullptr) {
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
      } else {
        EXPECT_EQ(text.find("错误 :"), std::string::npos) << text;
      }
    }
    Stop();
    server_->Stop();
    server_.reset();
  }
}

TEST_F(FrameProgramTest, TheCloseButtonSendsTheLeaveMessageAndEndsTheProgram) {
  StartPeer(0);
  Start();
  ASSERT_TRUE(WaitFor(11100, 20000));
  auto main = automation::WaitForWindow(automation::WindowTitled("斗地主", process_.dwProcessId), 20000);
  ASSERT_DONE(main);
  auto close = automation::WaitForElement(main->hwnd, automation::ElementNamed("关闭按钮"), 20000);
  ASSERT_DONE(close);
  // The frame as it shows, kept beside the test's tree until it is removed.
  auto picture = automation::SavePicture(main->hwnd, std::string(DOUDIZHU_PROBE_DIR) + "/pictures");
  ASSERT_DONE(picture);
  ASSERT_DONE(automation::Click(*close));
  const auto leave = WaitFor(11101, 20000);
  ASSERT_TRUE(leave);
  EXPECT_TRUE(leave->body.empty());
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 20000 * platform::testing::kSlowdown),
            static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST_F(FrameProgramTest, WatchersFromThePeersListReachTheChat) {
  // The first 28 bytes of each line: its first visual line.
  struct Case {
    int action;
    const char* line;
  } cases[] = {{0, "【系统提示】Watcher 进来观战"}, {1, "【系统提示】Watcher 退出观战"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Json::Value list(Json::arrayValue);
    Json::Value watcher;
    watcher["id"] = 3, watcher["action"] = c.action, watcher["kind"] = 5, watcher["nickname"] = "Watcher";
    watcher["seat"] = 0;
    list.append(watcher);
    StartPeer(0, list);
    Start();
    WaitForText(c.line);
    Stop();
    server_->Stop();
    server_.reset();
  }
}

TEST_F(FrameProgramTest, ARefusedPortIsReportedInTheChatAndTheClientStaysUp) {
  Publish(RefusedPort());
  Start();
  WaitForText("网络连接失败!");
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// Minimised by its own button while the connect hangs, the window comes
// back when the port refuses.
TEST_F(FrameProgramTest, ARefusedConnectRestoresTheMinimisedWindow) {
  StalledPort port;
  Publish(port.port());
  Start();
  const HWND main = MinimiseMainWindow();
  ASSERT_NE(main, 0u);
  port.Refuse();
  WaitForText("网络连接失败!");
  EXPECT_DONE(WaitForRestored(main));
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

}  // namespace
}  // namespace doudizhu::test
