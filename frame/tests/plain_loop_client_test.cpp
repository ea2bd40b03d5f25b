// The test game of the 1.0.928.0 build as a process against the game peer:
// the kernel's update thread draws its frames while the application's
// message loop runs the link, and closing the main window ends the loop.
#include "game_client_fixture.h"

#ifndef FRAME_TEST_GAME_PLAIN_LOOP
#error FRAME_TEST_GAME_PLAIN_LOOP names the test game of the 1.0.928.0 build
#endif

namespace frame_test {
namespace {

class PlainLoopClientTest : public GameClientTest {
 protected:
  PlainLoopClientTest() { program_ = FRAME_TEST_GAME_PLAIN_LOOP; }
};

TEST_F(PlainLoopClientTest, ConnectsDrawsAndEndsWithTheMainWindow) {
  StartPeer();
  Publish();
  const std::string shown = (work_ + "/loadwnd-seen");
  Start(key_, {"FRAME_TEST_WAIT_FILE=" + shown});
  automation::WindowQuery shown_load = automation::WindowOfClass("LoadWnd", pid());
  shown_load.visible = true;
  auto load = automation::WaitForWindow(shown_load, 20000);
  ASSERT_TRUE(load) << load.error();
  std::ofstream(shown) << "1";

  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  // A keep-alive 60 s later (6 s of real time on the fast clock): the
  // message loop keeps the link going.
  const size_t first = server_->recorder().Snapshot().size();
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20), first));
  EXPECT_TRUE(Logged("FrameworkVersion: 1.0.928.0"));
  EXPECT_TRUE(Logged("Version: 2.9.558"));
  EXPECT_TRUE(Recorded("area 10 20 620 450"));

  automation::WindowQuery main_query = automation::WindowTitled("FrameTest", pid());
  main_query.visible = true;
  auto main = automation::WaitForWindow(main_query, 5000);
  ASSERT_TRUE(main) << main.error();
  auto picture = automation::SavePicture(main->hwnd, (work_ + "/pictures"));
  ASSERT_TRUE(picture) << picture.error();
  // The frames the update thread asked for reached the window: the
  // configured button (40 x 20 at 20, 30) in the skin's "_New" look, as
  // skin is on by default.
  const long drawn = LookPixel(FRAME_TABLE_SKIN, "Btn_New", 20, 10);
  ASSERT_NE(drawn, -1);
  EXPECT_EQ(PicturePixel(*picture, 20 + 20, 30 + 10), drawn);
  // A configured edit's right click reaches the game's control events (its
  // press, release and click), so a game can open its menu there.
  auto edit = automation::WaitForElement(main->hwnd, automation::ElementNamed("测试输入"), 10000);
  ASSERT_TRUE(edit) << edit.error();
  ASSERT_TRUE(automation::Click(*edit, automation::MouseButton::Right));
  ASSERT_TRUE(automation::WaitUntil(
      [&] {
        const std::vector<std::string> lines = RecordLines();
        return std::count(lines.begin(), lines.end(), "control 85 EditCtrl 602 KW_TEST_EDIT") == 3;
      },
      "the right click offered to the game view", 10000, main->hwnd));
  PostMessageA(main->hwnd, WM_CLOSE, 0, 0);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(10)));
  ASSERT_TRUE(Ended()) << "WM_NCDESTROY of the main window ends the message loop";
  EXPECT_TRUE(Recorded("exit"));
  EXPECT_TRUE(Recorded("run 0"));
}

// The game view clicks the title bar's maximise while it is made, before
// the framework's panel: the click waits for the panel and maximises.
TEST_F(PlainLoopClientTest, AMaximiseClickAtTheViewsCreationWaitsForThePanel) {
  UsePanelLayout(kPanelFrameworkConfig);
  StartPeer();
  Publish();
  Start(key_, {"FRAME_TEST_MAXIMISE_AT_CREATE=1"});
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(20)));
  const HWND main = MainWindow();
  ASSERT_TRUE(main);
  ASSERT_TRUE(automation::WaitUntil([&] { return Ask("flags", "flags") == "flags leave_refused 0 maximized 1 iconic 0"; },
                                    "maximised", 10000, main));
  PostMessageA(main, WM_CLOSE, 0, 0);
  ASSERT_TRUE(Ended());
}

}  // namespace
}  // namespace frame_test
