// The Flash element: without a control (the work tree ships none) and with
// the tests' fake control class registered in the layer's COM registry.
#include "child_process.h"
#include "doudizhu/engine/flash/flash_host.h"
#include "doudizhu/engine/flash_control/ui_flash_ctrl.h"
#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "fake_flash.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/path.h"
#include "shell_fixture.h"
#include "test_folder.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <string>

namespace doudizhu::engine {
namespace {

using test::Bstr;
using test::CreateFake;
using test::FakeFlash;

// The movie covers x 10 to 69 and y 20 to 59 of the 100 by 80 scene, so pixels on both sides of
// its left edge can be tested.
constexpr int32_t kX = 10, kY = 20, kW = 60, kH = 40;

// Puts one uiFlashCtrl under a root element in a real window and scene. No control class is
// registered in SetUp; each test does that itself, because the first one needs a Play that finds
// none.
class FlashControlTest : public test::TestFolder {
 protected:
  static void SetUpTestSuite() {
    test::UseTestWindowClass("OlderFlashControlTest");
  }
  void SetUp() override {
    TestFolder::SetUp();
    // The UI state is shared by the whole process, so it is reset before and after each test to
    // keep one test's elements out of the next.
    GetUiState() = UiState{};
    window_ = CreateWindowExA(0, "OlderFlashControlTest", "flash", WS_POPUP | WS_VISIBLE, 0, 0, 100, 80, 0, 0, 0,
                              nullptr);
    ASSERT_NE(window_, 0u);
    ASSERT_EQ(StartScene(window_, 100, 80), 1);
    ASSERT_TRUE(root_.Create("root", 100, 80, nullptr, nullptr));
    movie_ = new uiFlashCtrl;
    ASSERT_TRUE(movie_->Create("movie", kW, kH, nullptr, nullptr));
    ASSERT_TRUE(root_.AddChild(movie_, kX, kY));
  }
  void TearDown() override {
    // The tree is emptied and the deleted elements flushed while the scene and window still exist,
    // and before the control class is revoked. root_ itself lives on until the fixture is
    // destroyed.
    root_.RemoveAllChildren(1);
    FlushDeletedElements();
    platform::com::RevokeClassObject(CLSID_ShockwaveFlash);
    // The timeout test installs a test clock, and leaving it in place would freeze time for later
    // tests.
    platform::clock::UseRealClock();
    ReleaseScene();
    DestroyWindow(window_);
    GetUiState() = UiState{};
    TestFolder::TearDown();
  }
  // One frame as the frame loop runs it.
  void Frame() {
    // The update runs before the scene is opened. The 0.033 is only the step handed to the tree;
    // the timeout below follows the platform clock.
    root_.UpdateTree(0.033f);
    ASSERT_EQ(BeginScene(nullptr), 1);
    SetFillColor(0xFF000000);
    root_.Repaint();
    EndScene(1);
  }
  HWND window_ = 0;
  GUI root_;
  uiFlashCtrl* movie_ = nullptr;
};

TEST_F(FlashControlTest, WithoutAControlPlayFailsAndALaterPlayTriesAgain) {
  std::string log_path = Path("game~0.log");
  // Runs in a child process, so the program file name and the log belong to that process alone.
  // Each check returns its own number, so an exit code of 5, for example, means that the second
  // Play failed.
  int code = test::ExitCodeOfChild([&] {
    UseProgramFile((platform::ToSystemPath(folder_) + "\\game").c_str());
    CreateEngineLog(0, 0, 1)->Open(0, 0);
    if (movie_->IsVisible() || movie_->IsActive()) return 1;  // hidden until played
    if (movie_->Play("show.swf", 1, 1, 0) != 0 || movie_->GetPlayer() != nullptr) return 2;
    if (movie_->IsVisible() || movie_->IsPlaying()) return 3;
    // Registered only after the first Play has failed; the same element must look for the class
    // again instead of remembering the failure.
    if (!platform::com::RegisterClassObject(CLSID_ShockwaveFlash, CreateFake)) return 4;
    if (movie_->Play("show.swf", 1, 1, 0) != 1 || movie_->GetPlayer() == nullptr) return 5;
    if (!movie_->IsVisible() || !movie_->IsActive() || !movie_->IsPlaying()) return 6;
    if (FakeFlash::latest == nullptr || FakeFlash::latest->quality != u"Medium") return 7;
    // The log is deleted before the child ends, and the parent reads the file only afterwards.
    DeleteEngineLog();
    return 0;
  });
  EXPECT_EQ(code, 0);
  std::string log = ReadFile(log_path);
  size_t first = log.find("Can't load flash.ocx!");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("Can't load flash.ocx!", first + 1), std::string::npos) << "the second Play loaded it";
}

TEST_F(FlashControlTest, ATimeoutOf0PlaysTenSecondsAndTheFramesReachTheWindow) {
  ASSERT_TRUE(platform::com::RegisterClassObject(CLSID_ShockwaveFlash, CreateFake));
  // The clock is fixed before Play so that the deadline is counted from a known moment.
  platform::clock::SetTestClock(7000000, 0);
  EXPECT_EQ(movie_->SetTimeout(0), 1);
  EXPECT_EQ(movie_->GetTimeout(), 10);
  // Quality 7 lies above the named levels and ends up as High; the other tests show 0 as Low and 1
  // as Medium.
  ASSERT_EQ(movie_->Play("show.swf", 7, 0, 1), 1);
  FakeFlash* fake = FakeFlash::latest;
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(fake->quality, u"High") << "quality 7";
  EXPECT_EQ(fake->loop, VARIANT_TRUE);
  EXPECT_EQ(fake->movie, u"show.swf");

  Frame();
  EXPECT_EQ(::engine::test::WindowPixel(window_, kX + 1, kY + 1), 0xFF0000u) << "the movie's frame at the element";
  EXPECT_EQ(::engine::test::WindowPixel(window_, kX - 2, kY + 1), 0x000000u);
  // 9999 ms is one short of the 10 seconds, and the single ms added next reaches 10000 exactly, so
  // the deadline itself already counts as expired.
  platform::clock::Advance(9999);
  Frame();
  EXPECT_TRUE(movie_->IsVisible()) << "still within the 10 seconds";
  platform::clock::Advance(1);
  Frame();
  EXPECT_FALSE(movie_->IsVisible());
  EXPECT_FALSE(movie_->IsActive());
  EXPECT_FALSE(movie_->IsPlaying()) << "the movie was stopped";
  // The scene is driven by hand here because the command count has to be read between Repaint and
  // EndScene.
  ASSERT_EQ(BeginScene(nullptr), 1);
  root_.Repaint();
  EXPECT_EQ(GetMainScene()->command_count(), 0) << "a hidden control queues nothing";
  EndScene(0);
}

TEST_F(FlashControlTest, AnyMovieCommandHidesTheControlAtTheNextFrame) {
  ASSERT_TRUE(platform::com::RegisterClassObject(CLSID_ShockwaveFlash, CreateFake));
  ASSERT_EQ(movie_->Play("show.swf", 0, 1, 0), 1);
  FakeFlash* fake = FakeFlash::latest;
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(fake->quality, u"Low");
  Frame();
  ASSERT_TRUE(movie_->IsVisible());
  // Event arguments arrive last first, as in COM's DISPPARAMS, so this is the command "anything"
  // with the text "args".
  EXPECT_EQ(fake->Event({Bstr(u"args"), Bstr(u"anything")}), S_OK);
  Frame();
  EXPECT_FALSE(movie_->IsVisible());
  // Hiding also clears the deadline, so an old one cannot end the next movie.
  EXPECT_EQ(movie_->GetDeadline(), 0u);
  // The player stays for the next Play; Stop hides at the next paint.
  ASSERT_EQ(movie_->Play("again.swf", 2, 1, 0), 1);
  // The latest fake is still the first one, which shows that the second Play created no new
  // control.
  EXPECT_EQ(FakeFlash::latest, fake);
  Frame();
  EXPECT_TRUE(movie_->IsVisible());
  EXPECT_EQ(movie_->Stop(), 1);
  Frame();
  EXPECT_FALSE(movie_->IsVisible());
}

}  // namespace
}  // namespace doudizhu::engine
