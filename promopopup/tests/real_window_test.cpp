// PromoPopup in a real window: on a 1280 x 800 virtual screen under the SDL
// back end, "bottom right" is the screen's corner, and stop signals close it.
#include "platform/automation/automation.h"
#include "platform/automation/testing.h"
#include "platform/kernel/desktop.h"
#include "virtual_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace automation = platform::automation;
using display_test::ScreenDump;
using display_test::VirtualScreen;

class PromoPopupRealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualScreen::Usable()) GTEST_SKIP() << "no Xvfb, xdotool or font";
    folder_ = std::string(PROMOPOPUP_TEST_WORK_DIR) + "/Temp/promopopup_x_" + std::to_string(getpid());
    screen_ = std::make_unique<VirtualScreen>(folder_, "1280x800x24");
    ASSERT_TRUE(screen_->ok()) << "Xvfb did not start";
    setenv(platform::kEnvDesktop, screen_->desktop().c_str(), 1);
    page_ = folder_ + "/ad.html";
    std::ofstream(page_) << "<html><body style=\"margin:0;background:#ff8000\">advertisement</body></html>";
  }

  // Starts the pop-up at the bottom right corner and waits for it on the screen.
  automation::Result<automation::Window> Start() {
    std::vector<std::string> env = screen_->Env();
    env.insert(env.end(), {"PROMOWND_ALIGN=9", "PROMOWND_W=300", "PROMOWND_H=200", "PROMOWND_X=0", "PROMOWND_Y=0"});
    pid_ = display_test::Spawn({PROMOPOPUP_PROGRAM, "file://" + page_}, env, "", folder_ + "/err.txt");
    reaper_ = std::make_unique<display_test::Reaper>(pid_);
    return automation::WaitForWindow(automation::WindowOfClass("PromoPopup", static_cast<DWORD>(pid_)));
  }

  std::string folder_, page_;
  std::unique_ptr<VirtualScreen> screen_;
  pid_t pid_ = 0;
  std::unique_ptr<display_test::Reaper> reaper_;  // before the screen goes
};

TEST_F(PromoPopupRealWindow, BottomRightIsTheScreensCorner) {
  auto popup = Start();
  ASSERT_TRUE(popup) << popup.error();
  RECT r{};
  EXPECT_DONE(automation::WaitUntil(
      [&] {
        auto now = automation::GetWindow(popup->hwnd);
        if (now) r = now->window;
        return now && now->visible;
      },
      "the pop-up is shown"));
  EXPECT_EQ(r.right, 1280);
  EXPECT_EQ(r.bottom, 800);
  ScreenDump dump;
  EXPECT_DONE(automation::WaitUntil(
      [&] { return screen_->Dump(&dump) && dump.Rgb(1270, 790) == 0xFF8000 && dump.Rgb(970, 590) == 0; },
      "the page shows in the screen's corner"));
}

TEST_F(PromoPopupRealWindow, StopSignalsCloseIt) {
  for (int sig : {SIGTERM, SIGINT}) {
    auto popup = Start();
    ASSERT_TRUE(popup) << popup.error();
    ScreenDump dump;
    ASSERT_DONE(automation::WaitUntil([&] { return screen_->Dump(&dump) && dump.Rgb(1270, 790) == 0xFF8000; },
                                      "the pop-up is on the screen"));
    const auto sent = std::chrono::steady_clock::now();
    kill(pid_, sig);
    int status = 0;
    ASSERT_TRUE(display_test::WaitFor(pid_, 5, &status)) << strsignal(sig) << " did not end it";
    reaper_->pid = 0;
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1)) << strsignal(sig);
    EXPECT_TRUE(WIFEXITED(status)) << strsignal(sig) << ": status " << status;
  }
}

}  // namespace
