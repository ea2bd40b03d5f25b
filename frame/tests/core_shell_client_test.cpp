// The test game of the 1.0.624.0 build (the engine core's shell with its own
// update thread) as a process against the game peer.
#include "game_client_fixture.h"

#ifndef FRAME_TEST_GAME_CORE_SHELL
#error FRAME_TEST_GAME_CORE_SHELL names the test game of the 1.0.624.0 build
#endif

namespace frame_test {
namespace {

class CoreShellClientTest : public GameClientTest {
 protected:
  CoreShellClientTest() { program_ = FRAME_TEST_GAME_CORE_SHELL; }
};

TEST_F(CoreShellClientTest, ConnectsAndEndsWithTheMainWindow) {
  StartPeer();
  Publish();
  Start(key_);
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  EXPECT_TRUE(Logged("FrameworkVersion: 1.0.624.0"));
  EXPECT_TRUE(Logged("2.20.0"));
  EXPECT_TRUE(Recorded("area 10 20 620 450"));
  const HWND main = MainWindow();
  ASSERT_TRUE(main);
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(10)));
  ASSERT_TRUE(Ended()) << "the main window's end ends the message loop";
  EXPECT_TRUE(Recorded("exit"));
  EXPECT_TRUE(Recorded("run 0"));
}

// The core's codes: a click is 544, Enter in an edit 530; a button
// configured with "Enabled" 否 is made disabled and its click reaches nobody.
TEST_F(CoreShellClientTest, ConfiguredControlsWithTheCoresCodes) {
  std::string layout = kFrameworkConfig;
  const std::string disabled =
      R"(    <GUI Type="Button" ID="604" Keyword="KW_OFF_BUTTON" Caption="停用按钮" Res="FW.Btn" Enabled="否" Offset="80,30" Size="40,20"/>
)";
  layout.insert(layout.find("    <GUI Type=\"EditCtrl\""), disabled);
  WriteFile("FrameworkConfig.xml", layout);
  StartPeer();
  Publish();
  Start(key_);
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  auto main = automation::WaitForWindow(automation::WindowTitled("FrameTest", pid()), 5000);
  ASSERT_TRUE(main) << main.error();
  auto off = automation::WaitForElement(main->hwnd, automation::ElementNamed("停用按钮"), 10000);
  ASSERT_TRUE(off) << off.error();
  ASSERT_TRUE(automation::Click(*off));
  auto button = automation::WaitForElement(main->hwnd, automation::ElementNamed("测试按钮"), 10000);
  ASSERT_TRUE(button) << button.error();
  ASSERT_TRUE(automation::Click(*button));
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("control 544 Button 601 KW_TEST_BUTTON"); },
                                    "the click offered to the game view", 10000, main->hwnd));
  auto edit = automation::WaitForElement(main->hwnd, automation::ElementNamed("测试输入"), 10000);
  ASSERT_TRUE(edit) << edit.error();
  ASSERT_TRUE(automation::Click(*edit));
  ASSERT_TRUE(automation::Type(main->hwnd, "ab"));
  ASSERT_TRUE(automation::PressKey(main->hwnd, VK_RETURN));
  ASSERT_TRUE(automation::WaitUntil([&] { return Recorded("control 530 EditCtrl 602 KW_TEST_EDIT"); },
                                    "Enter offered to the game view", 10000, main->hwnd));
  std::vector<std::string> events;
  for (const std::string& line : RecordLines()) {
    if (line.rfind("control ", 0) == 0) events.push_back(line);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"control 544 Button 601 KW_TEST_BUTTON",
                                              "control 530 EditCtrl 602 KW_TEST_EDIT"}));
  PostMessageA(main->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Ended());
}

// The chat view holds its host in a "static" child of the engine window with
// host flags 4: the page, then the lines written into the open document.
TEST_F(CoreShellClientTest, TheChatViewHostsItsBrowserInAWindowOfItsOwn) {
  WriteFile("FrameworkConfig.xml", kPanelFrameworkConfig);
  StartPeer();
  Publish();
  Start(key_);
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  EXPECT_EQ(Ask("chathost", "chathost"), "chathost static child flags 4");
  const std::string page = Ask("chatdoc", "chatdoc");
  EXPECT_EQ(Ask("chatmsg ff0000 00ff00 甲方 你好", "chatmsg"), "chatmsg 1");
  const std::string doc = Ask("chatdoc", "chatdoc");
  ASSERT_EQ(0u, doc.find(page)) << doc;
  EXPECT_NE(doc.find("<BR><FONT COLOR=\"#00ff00\">甲方</FONT><FONT COLOR=\"#ff0000\">你好</FONT><BR>"),
            std::string::npos)
      << doc;
  cues_->Push(peers::kCueClose, {});
  ASSERT_TRUE(Ended(30000));
}

// IsServerLinkUp is 1 once the server accepted the link.
TEST_F(CoreShellClientTest, ServerLinkUpOnceAccepted) {
  StartPeer();
  Publish();
  Start(key_);
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  EXPECT_EQ(Ask("link", "link "), "link 1");
  cues_->Push(peers::kCueClose, {});
  ASSERT_TRUE(Ended(30000)) << "the loss ends the game after its countdown";
  EXPECT_TRUE(Recorded("exit"));
}

}  // namespace
}  // namespace frame_test
