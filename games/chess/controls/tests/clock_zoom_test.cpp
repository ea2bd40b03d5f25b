// The countdown clock on the test clock with the recording audio library,
// and the zoomed background's pictures, on a headless shell.
#include "chess/controls/clock.h"
#include "chess/controls/zoom_back.h"
#include "chess/engine/sound.h"
#include "engine/file/paths.h"
#include "gui_fixture.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace chess::controls {
namespace {

using ::chess::engine::test::Recorder;

// The kinds that LoadResource takes as its first argument.
constexpr DWORD kTexture = 1, kAnimation = 2, kEffect = 3;

// Drives a clock by hand: time moves only through Advance, the clock looks at it only in Frame,
// and sounds are counted from the call log that the recording library writes.
class Countdown : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    calls_ = ::engine::test::LinuxForm(folder_) + "/sound-calls.txt";
    // Set before the module is loaded, so the library knows its log path from its first call on.
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    ASSERT_TRUE(::chess::engine::LoadSoundModule("RecordingSound.dll", 44100));
    const std::string warn = "SAMP-warn";
    ASSERT_TRUE(::chess::engine::LoadResource(kEffect, "warn", warn.data(), static_cast<DWORD>(warn.size())));
    Write("back.png", ::engine::test::SolidPng(40, 24, 90, 60, 30));
    Write("digit.png", ::engine::test::SolidPng(12, 16, 240, 240, 240));
    ASSERT_TRUE(::chess::engine::LoadResource(kTexture, "clockback", "back.png", 0));
    ASSERT_TRUE(::chess::engine::LoadResource(kTexture, "clockdigit", "digit.png", 0));
    Animation("ClockBack", "clockback", 40, 24, 1);
    Animation("ClockDigits", "clockdigit", 12, 16, 20);
    MakeWindow(300, 200);
    // Freezes the time at a known start, so real time spent in a test never counts as a second.
    platform::clock::SetTestClock(100000, 0);
    // Discards what the set-up wrote to the call log.
    TakePlays();
  }
  void TearDown() override {
    ShellTest::TearDown();
    unsetenv("RECORDING_SOUND_LOG");
  }
  // All frames show the same texture. The tests tell digits apart by frame index, not by picture,
  // so one image is enough for twenty frames.
  void Animation(const char* name, const char* texture, int w, int h, int frames) {
    std::string xml = "<animation>";
    for (int i = 0; i < frames; ++i)
      xml += std::string(R"(<aniframe texture=")") + texture + R"(" rectangle="0, 0, )" + std::to_string(w) + ", " +
             std::to_string(h) + R"(" alpha="255"/>)";
    xml += "</animation>";
    ASSERT_TRUE(::chess::engine::LoadResource(kAnimation, name, xml.data(), static_cast<DWORD>(xml.size())));
  }
  // A clock of the style under a recording target, created.
  uiClock* MakeClock(uint32_t warn_seconds, const std::string& effect) {
    target_ = new Recorder;
    EXPECT_TRUE(target_->Create("target", 300, 200, nullptr, 0));
    EXPECT_TRUE(shell()->AddChild(target_, 0, 0));
    auto* clock = new uiClock;
    // The digits start at (6, 4) in the clock. The effect and the warn seconds are the two
    // settings the tests vary.
    clock->SetStyle({"ClockBack", "ClockDigits", 6, 4, effect, warn_seconds});
    EXPECT_TRUE(clock->Create("clock", 0, 0, target_, 0));
    EXPECT_TRUE(target_->AddChild(clock, 10, 10));
    return clock;
  }
  // The frames of the tens and units digits.
  static std::pair<int32_t, int32_t> Digits(const uiClock& clock) {
    // A digit d is frame d in the normal look and frame 10 + d in the warning look, so the pair
    // (10, 15) reads 0 5 in warning.
    return {clock.Tens()->GetAnimationState()->current, clock.Units()->GetAnimationState()->current};
  }
  // Seconds of the test clock, each followed by one frame.
  void Seconds(uiClock*, int n) {
    // Each second needs its own frame, because the clock counts at most one second in one update.
    for (int i = 0; i < n; ++i) {
      platform::clock::Advance(1000);
      Frame();
    }
  }
  // One frame's update pass, which leaves a stopped clock out.
  void Frame() { shell()->UpdateTree(0.033f); }
  // Effects played since the last look.
  int TakePlays() {
    const std::string text = ::engine::test::ReadBytes(calls_);
    // Removes the log after reading it, so the next call counts only newer plays.
    std::remove(calls_.c_str());
    int plays = 0;
    // Every play asks the library for a channel once, so these calls are counted. The search goes
    // on one character after the last hit.
    for (size_t at = text.find("BASS_SampleGetChannel("); at != std::string::npos;
         at = text.find("BASS_SampleGetChannel(", at + 1))
      ++plays;
    return plays;
  }
  std::string calls_;
  Recorder* target_ = nullptr;
};

TEST_F(Countdown, CountsDownInWholeSecondsAndWarnsAtTheEnd) {
  uiClock* clock = MakeClock(5, "warn");
  EXPECT_EQ(clock->GetWidth(), 40) << "the background's size";
  EXPECT_EQ(clock->Background()->GetX(), 0);
  EXPECT_EQ(std::make_pair(clock->Tens()->GetX(), clock->Tens()->GetY()), std::make_pair(6, 4));
  // The units digit follows the 12 wide tens digit with a gap of 1: 6 + 12 + 1 = 19.
  EXPECT_EQ(std::make_pair(clock->Units()->GetX(), clock->Units()->GetY()), std::make_pair(19, 4));

  clock->Start(77, 12);
  EXPECT_TRUE(clock->IsVisible());
  EXPECT_EQ(Digits(*clock), std::make_pair(1, 2));
  // 12 - 7 = 5 seconds are left. The warning look includes the limit itself, while the sound
  // starts only below it, hence the 0 plays.
  Seconds(clock, 7);
  EXPECT_EQ(Digits(*clock), std::make_pair(10, 15)) << "0 5 in the warning look";
  EXPECT_EQ(TakePlays(), 0) << "not below 5 yet";
  Seconds(clock, 5);
  EXPECT_EQ(TakePlays(), 5) << "at 4, 3, 2, 1 and 0";
  // The first argument of Start, 77, comes back in the notification and tells the receiver which
  // countdown ended.
  EXPECT_EQ(target_->Of(kNotifyClockEnd), (std::vector<::chess::engine::test::Note>{{clock, kNotifyClockEnd, 77, 0}}));
  EXPECT_EQ(Digits(*clock), std::make_pair(10, 10)) << "the warning 0 0";
  EXPECT_TRUE(clock->IsVisible());
  // A clock that ran out stays on screen showing 0 0 but no longer runs; Stop, further down, is
  // what hides it.
  EXPECT_FALSE(clock->IsRunning());
  Seconds(clock, 2);
  EXPECT_EQ(target_->Of(kNotifyClockEnd).size(), 1u) << "once";

  clock->Start(3, 5);
  EXPECT_EQ(Digits(*clock), std::make_pair(10, 15)) << "5 starts in the warning look";
  // Both calls are dropped whole, so the countdown from 5 under id 3 goes on.
  clock->Start(4, 100);
  clock->Start(4, 0);
  EXPECT_EQ(clock->GetRemaining(), 5u) << "counts outside 1 to 99 are ignored";
  clock->Stop();
  EXPECT_FALSE(clock->IsVisible());
  Seconds(clock, 6);
  EXPECT_EQ(target_->Of(kNotifyClockEnd).size(), 1u) << "a stopped clock sends nothing";
}

TEST_F(Countdown, OneSecondAFrameAndNoSoundWithoutWarnSeconds) {
  uiClock* clock = MakeClock(0, "warn");
  clock->Start(9, 1);
  Seconds(clock, 1);
  EXPECT_EQ(target_->Of(kNotifyClockEnd), (std::vector<::chess::engine::test::Note>{{clock, kNotifyClockEnd, 9, 0}}));
  // With a warn limit of 0 the count 0 still meets the limit, so the end shows in the warning
  // look, though without sound.
  EXPECT_EQ(Digits(*clock), std::make_pair(10, 10));
  Seconds(clock, 2);
  EXPECT_EQ(target_->Of(kNotifyClockEnd).size(), 1u) << "a stopped clock ends once";

  clock->Start(1, 10);
  // After 2.5 seconds the first frame takes one second off, 10 to 9. The second frame finds no
  // time passed since then and takes off nothing; the lost 1.5 seconds are not made up.
  platform::clock::Advance(2500);
  Frame();
  Frame();
  EXPECT_EQ(clock->GetRemaining(), 9u) << "a late frame counts one second";
  // The clock stands 3 seconds after the start but only 500 ms after the frame that counted, so
  // nothing is due. Counting from the start would give 8 here.
  platform::clock::Advance(500);
  Frame();
  EXPECT_EQ(clock->GetRemaining(), 9u) << "counted from the frame that counted";
  Seconds(clock, 9);
  EXPECT_EQ(TakePlays(), 0) << "warn seconds 0: silent";
}

class ZoomedBack : public ::chess::engine::test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Write("red.png", ::engine::test::SolidPng(100, 50, 220, 30, 30));
    Write("blue.png", ::engine::test::SolidPng(100, 50, 30, 30, 220));
    const std::string green = ::engine::test::SolidPng(8, 8, 30, 200, 30);
    // The skin's background is loaded from PNG bytes in memory with their size, unlike the file
    // textures, which pass a name and size 0. Its green marks each fallback in the pixel checks.
    ASSERT_TRUE(::chess::engine::LoadResource(kTexture, kGameBackTexture, green.data(),
                                              static_cast<DWORD>(green.size())));
    MakeWindow(300, 200);
    zoom_ = new uiZoomBack;
    ASSERT_TRUE(zoom_->Create("zoom", 230, 170, nullptr, 0));
    // The element covers x 20 to 250 and y 10 to 180 of the window; the sample points below are
    // chosen from these edges.
    ASSERT_TRUE(shell()->AddChild(zoom_, 20, 10));
  }
  uint32_t Pixel(int32_t x, int32_t y) {
    // Renders before reading, so the pixel shows the state after the latest change.
    shell()->Render();
    return ::engine::test::WindowPixel(window_, x, y);
  }
  uiZoomBack* zoom_ = nullptr;
};

// The fill colours of the three pictures as red, green and blue bytes: 220, 30, 30 is DC 1E 1E.
constexpr uint32_t kRed = 0xDC1E1E, kBlue = 0x1E1EDC, kGreen = 0x1EC81E;

TEST_F(ZoomedBack, StretchesTheFileOverTheSizeAndFallsBackToTheSkin) {
  ASSERT_TRUE(zoom_->SetBackImage("red.png", 230, 170));
  EXPECT_EQ(::engine::GetTextureWidth(zoom_->GetScaledTexture(), TRUE), 230);
  EXPECT_EQ(::engine::GetTextureHeight(zoom_->GetScaledTexture()), 170);
  EXPECT_EQ(zoom_->GetPicture()->GetWidth(), 230);
  // Filled edge to edge, aspect not kept (the outermost pixels blend).
  for (auto [x, y] : {std::pair{22, 12}, {248, 176}, {135, 95}}) EXPECT_EQ(Pixel(x, y), kRed) << x << ", " << y;
  // Two pixels beyond the corner at (250, 180), so the picture must not spill out of the element.
  EXPECT_NE(Pixel(252, 182), kRed);
  SavePicture("zoom_back_red.png");

  // The handle is kept to show that a refused name leaves the very same texture in place, not a
  // new one with equal content.
  const DWORD red = zoom_->GetScaledTexture();
  EXPECT_FALSE(zoom_->SetBackImage("", 230, 170));
  EXPECT_FALSE(zoom_->SetBackImage(nullptr, 230, 170));
  EXPECT_EQ(zoom_->GetScaledTexture(), red) << "an empty name keeps the picture";
  EXPECT_EQ(Pixel(135, 95), kRed);

  struct Case {
    std::string file;
    uint32_t shown;
  };
  const std::string base = ::engine::GetBaseDirectory(nullptr, 0);
  // red.png exists in the base directory, so the green results come from the form of the path and
  // not from a missing file. Even sub\..\red.png, which leads back inside, falls back, while the
  // absolute path below the base directory is accepted.
  const Case cases[] = {
      {"blue.png", kBlue},              // a second file replaces the first
      {"missing.png", kGreen},          // the skin's game background
      {"..\\red.png", kGreen},          // outside the program's tree
      {"sub\\..\\red.png", kGreen},
      {"\\tmp\\red.png", kGreen},       // an absolute path elsewhere
      {base + "\\red.png", kRed},       // an absolute path inside it
  };
  for (const Case& c : cases) {
    // A fallback also counts as success, so only the pixel tells which picture was used.
    ASSERT_TRUE(zoom_->SetBackImage(c.file.c_str(), 230, 170)) << c.file;
    EXPECT_EQ(Pixel(135, 95), c.shown) << c.file;
  }
}

TEST_F(ZoomedBack, AResizeStretchesTheKeptTextureCentred) {
  ASSERT_TRUE(zoom_->SetBackImage("blue.png", 100, 80));
  // (230 - 100) / 2 = 65 across and (170 - 80) / 2 = 45 down.
  EXPECT_EQ(zoom_->GetPicture()->GetX(), 65) << "centred on the element";
  EXPECT_EQ(zoom_->GetPicture()->GetY(), 45);
  const DWORD texture = zoom_->GetScaledTexture();
  // The resize changes the picture's size and place only. The texture made for 100 x 80 is
  // stretched over 200 x 120, so the handle compared below must be the same.
  ASSERT_TRUE(zoom_->SetSize(200, 120));
  EXPECT_EQ(zoom_->GetScaledTexture(), texture) << "the texture stays";
  EXPECT_EQ(zoom_->GetPicture()->GetWidth(), 200);
  EXPECT_EQ(zoom_->GetPicture()->GetHeight(), 120);
  EXPECT_EQ(zoom_->GetPicture()->GetX(), 0);
  for (auto [x, y] : {std::pair{25, 20}, {215, 125}}) EXPECT_EQ(Pixel(x, y), kBlue) << x << ", " << y;
  // The element now ends at (220, 130), so this point, inside the old area, must no longer be
  // blue.
  EXPECT_NE(Pixel(225, 135), kBlue);
  SavePicture("zoom_back_resized.png");
}

}  // namespace
}  // namespace chess::controls
