// The Flash host without a control, and with a fake control class the test
// registers in the layer's COM registry.
#include "doudizhu/engine/flash/flash_host.h"
#include "doudizhu/engine/scene/scene_canvas.h"
#include "fake_flash.h"
#include "platform/com/objbase.h"
#include "platform/user/winuser.h"
#include "shell_fixture.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace doudizhu::engine {
namespace {

using test::Bstr;
using test::CreateFake;
using test::FakeFlash;

// Tries the registered class and then a control file, and neither exists. The calls after that
// must still answer with their empty values: -1 for the frame, an empty text for a variable and
// 0.0 for the version.
TEST(FlashHostWithoutControl, BothRoutesFail) {
  FlashHost host;
  EXPECT_FALSE(host.Create(nullptr));
  EXPECT_FALSE(host.Create("missing.ocx"));
  EXPECT_FALSE(host.DrawTo(0, 0, 0, 0, 0, false));
  EXPECT_EQ(host.CurrentFrame(), -1);
  EXPECT_EQ(host.GetVariable("x"), "");
  EXPECT_FALSE(host.IsLooping());
  EXPECT_EQ(GetFlashPlayerVersion(), 0.0);
}

// Each test starts with a host that has already created its control from the registered fake
// class. fake_ is a plain pointer that holds no reference, so it is good only while something else
// keeps the control alive.
class FlashHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::UseTestWindowClass("OlderFlashTest");
  }
  void SetUp() override {
    // Registration has to come before Create, which looks the class up.
    ASSERT_TRUE(platform::com::RegisterClassObject(CLSID_ShockwaveFlash, CreateFake));
    ASSERT_TRUE(host_.Create(nullptr));
    fake_ = FakeFlash::latest;
    ASSERT_NE(fake_, nullptr);
  }
  void TearDown() override {
    // The first test has already released its host, so a second Release must be allowed.
    host_.Release();
    platform::com::RevokeClassObject(CLSID_ShockwaveFlash);
  }
  FlashHost host_;
  FakeFlash* fake_ = nullptr;
};

TEST_F(FlashHostTest, CreationActivatesTheControlWindowless) {
  EXPECT_EQ(fake_->wmode, u"Transparent");
  EXPECT_EQ(fake_->last_verb, OLEIVERB_INPLACEACTIVATE);
  EXPECT_NE(fake_->site, nullptr);
  EXPECT_NE(fake_->sink, nullptr);
  host_.SetQuality(2);
  // Qualities 2 and 3 both give High.
  EXPECT_EQ(fake_->quality, u"High");
  host_.SetQuality(3);
  EXPECT_EQ(fake_->quality, u"High");
  EXPECT_EQ(host_.GetVariable("score"), "42");
  EXPECT_EQ(host_.CurrentLabel("/"), "intro");
  EXPECT_EQ(host_.TotalFrames(), 12);
  host_.SendMouseDown(5, 6);
  EXPECT_EQ(fake_->last_message, static_cast<UINT>(WM_LBUTTONDOWN));
  // The position is packed as in a window message, x in the low word and y in the high word: (5,
  // 6) becomes 6 * 65536 + 5 = 393221.
  EXPECT_EQ(fake_->last_lparam, (6 << 16) | 5);
  EXPECT_EQ(GetFlashPlayerVersion(), 9.0);
  FakeFlash* fake = fake_;
  // The extra reference keeps the fake readable after the host lets go; without it the checks
  // below could touch a destroyed object.
  fake->AddRef();
  host_.Release();
  EXPECT_EQ(fake->closed, 1);
  EXPECT_EQ(fake->unadvised, 77u);
  // No reference to the host is left over from the control's site or event sink.
  EXPECT_EQ(host_.holds(), 0);
  fake->Release();
}

// Pauses are counted. After two of them the movie loads but does not play, the first Resume
// changes nothing, and the second starts it exactly once.
TEST_F(FlashHostTest, MovieLoadedWhilePausedStartsOnTheLastResume) {
  host_.Pause();
  host_.Pause();
  ASSERT_TRUE(host_.LoadMovie("movie.swf", 40, 30, 0, 0, 0));
  EXPECT_EQ(fake_->movie, u"movie.swf");
  EXPECT_EQ(fake_->plays, 0);
  EXPECT_EQ(fake_->rect.right, 40);
  host_.Resume();
  EXPECT_EQ(fake_->plays, 0);
  host_.Resume();
  EXPECT_EQ(fake_->plays, 1);
  EXPECT_EQ(host_.state(), FlashHost::kPlaying);
}

TEST_F(FlashHostTest, CommandsFinishingAndRedraws) {
  ASSERT_TRUE(host_.LoadMovie("movie.swf", 40, 30, 0, 0, 0));
  VARIANT number{};
  number.vt = VT_I4;
  // All three events are answered with S_OK, but a single argument or two numbers are ignored;
  // only a pair of strings is queued.
  EXPECT_EQ(fake_->Event({Bstr(u"one")}), S_OK);
  EXPECT_EQ(fake_->Event({number, number}), S_OK);
  // The arguments come last first, so "command" is the command and "args" its text.
  EXPECT_EQ(fake_->Event({Bstr(u"args"), Bstr(u"command")}), S_OK);
  std::string command, args;
  ASSERT_TRUE(host_.PopCommand(&command, &args));
  EXPECT_EQ(command, "command");
  EXPECT_EQ(args, "args");
  EXPECT_FALSE(host_.PopCommand(&command, &args)) << "the others were not queued";

  EXPECT_EQ(host_.CheckFinished(), 1);
  fake_->playing = false;  // the movie ends by itself
  // The end of the movie is reported as 0 once, on the call that notices it. The next call returns
  // 1 again although the state stays kFinished, so a caller must act on that single 0.
  EXPECT_EQ(host_.CheckFinished(), 0);
  EXPECT_EQ(host_.state(), FlashHost::kFinished);
  EXPECT_EQ(host_.CheckFinished(), 1);

  platform::com::ComRef<IOleInPlaceSiteWindowless> site;
  ASSERT_EQ(fake_->site->QueryInterface(IID_IOleInPlaceSiteWindowless, site.Receive()), S_OK);
  RECT rect{};
  EXPECT_EQ(host_.TakeRedraw(&rect), 0);
  // A null rectangle invalidates the whole movie. The three calls merge into one pending redraw,
  // whose bottom is the loaded height of 30, and taking it clears it.
  for (int i = 0; i < 3; ++i) site->InvalidateRect(nullptr, FALSE);
  EXPECT_EQ(host_.TakeRedraw(&rect), 1);
  EXPECT_EQ(rect.bottom, 30);
  EXPECT_EQ(host_.TakeRedraw(&rect), 0);
  // The host is windowless and the movie was loaded with window 0, so the site has no window to
  // give.
  EXPECT_EQ(site->GetWindow(nullptr), E_FAIL);
  EXPECT_EQ(site->AdjustRect(nullptr), E_INVALIDARG);
}

TEST_F(FlashHostTest, RenderListDrawsTheFramesIntoTheBackBuffer) {
  HWND window = CreateWindowExA(0, "OlderFlashTest", "flash", WS_POPUP, 0, 0, 60, 50, 0, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  {
    auto canvas = SceneCanvas::Create(window);
    ASSERT_TRUE(canvas->Resize(60, 50));
    ASSERT_TRUE(host_.LoadMovie("movie.swf", 20, 10, window, 0, 0));
    EXPECT_EQ(host_.dib_size().cx, 20);
    canvas->Begin();
    canvas->RequestClear(0xFF000000);
    // AddFlash only queues the movie; the pixels appear in the back buffer at Flush.
    ASSERT_TRUE(canvas->AddFlash(nullptr, 10, 10, &host_));
    canvas->Flush();
    // The movie covers x 10 to 29 and y 10 to 19, so (15, 15) lies inside it and (35, 15) beyond
    // its right edge. The mask drops the alpha byte.
    EXPECT_EQ(canvas->back_buffer()->Pixel(15, 15) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(canvas->back_buffer()->Pixel(35, 15) & 0xFFFFFF, 0u) << "the movie's own size";
    // With DC 0 the frame goes to the host's own bitmap, which bits() then exposes. The same call
    // fails when no control was created.
    EXPECT_TRUE(host_.DrawTo(0, 5, 5, 0, 0, true)) << "into the host's own DIB";
    EXPECT_EQ(static_cast<uint32_t*>(host_.bits())[0] & 0xFFFFFF, 0xFF0000u);
  }
  DestroyWindow(window);
}

}  // namespace
}  // namespace doudizhu::engine
