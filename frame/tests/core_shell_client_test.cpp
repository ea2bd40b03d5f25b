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

}  // namespace
}  // namespace frame_test
