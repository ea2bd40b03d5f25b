// Elements of the client engine line in a headless window: this line's
// notification codes reach the event target (the core's do not), the core's
// button compiled here reports this line's click, animation ends and frame
// opacity, screenshots by the first free number.
#include "kernel_window.h"
#include "engine/animation/animation.h"
#include "engine/controls/button.h"
#include "engine/file/paths.h"
#include "engine/font/font_by_name.h"
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/sound/sound.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "resource_fixture.h"
#include "solid_animation.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

using test::SolidAnimation;

// Exercises elements in a headless shell window: mouse notifications, button clicks, animation,
// paint order, focus roles, screenshots, fonts and sound. Most tests add elements to kernel_, let
// RunSteps play input and read pixels between frames, and then look at what notes_ collected;
// others call the element or the engine directly. The sound test at the end works on a recording
// audio module, whose calls are read back from a text file.
class ClientElements : public test::KernelWindow {};

TEST_F(ClientElements, MouseCodesOfThisLine) {
  // Covers x 10 to 49 and y 10 to 39, so the pointer is inside at (20, 20) and outside at (150,
  // 100).
  AddElement<GUI>("plain", 10, 10, 40, 30);
  EXPECT_TRUE(RunSteps({
      MouseTo(20, 20),
      LeftButton(true),
      [&] { EXPECT_EQ(notes_.Of(kNotifyLButton), std::vector<WPARAM>{kButtonDown}); },
      LeftButton(false),
      MouseTo(150, 100),
  }));
  EXPECT_EQ(kNotifyLButton, 84u);
  // The button is released before the pointer leaves, so the release is followed by a click.
  EXPECT_EQ(notes_.Of(84), (std::vector<WPARAM>{kButtonDown, kButtonUp, kButtonClick}));
  EXPECT_EQ(notes_.Count(82), 1u) << "mouse entered";
  EXPECT_EQ(notes_.Count(83), 1u) << "mouse left";
  for (uint32_t core_code : {33u, 35u, 36u})
    EXPECT_EQ(notes_.Count(core_code), 0u) << "the core's code " << core_code << " is not sent";
}

TEST_F(ClientElements, TheCoresButtonReportsThisLinesClick) {
  SolidAnimation("ClientButton", 4);
  auto* button = new uiButton;
  ASSERT_TRUE(button->Create("button", "ClientButton", &notes_));
  ASSERT_TRUE(kernel_->AddChild(button, 60, 40));
  EXPECT_TRUE(RunSteps({MouseTo(65, 45), LeftButton(true), LeftButton(false)}));
  EXPECT_EQ(notes_.Of(528), std::vector<WPARAM>{1});
  // 544 is the click code of the core, which must not be sent beside 528.
  EXPECT_EQ(notes_.Count(544), 0u);
  EXPECT_STREQ(button->GetTypeInfo()->className, "uiButton");
}

TEST_F(ClientElements, AnAnimationEndGivesNinetySevenOnce) {
  SolidAnimation("ClientWalk", 2);
  GUI* element = new GUI;
  ASSERT_TRUE(element->CreateWithAnimation("walk", "ClientWalk", 0, 0, &notes_, 0));
  ASSERT_TRUE(kernel_->AddChild(element, 0, 0));
  element->GetAnimationState()->Play(1, 1, FALSE);
  // Updates the element by hand, with no running shell. The five steps make 0.15 s and go on past
  // the end of the animation, so a count of 1 also shows that the end is not reported again.
  for (int i = 0; i < 5; ++i) element->UpdateTree(0.03f);
  EXPECT_EQ(notes_.Count(97), 1u);
  EXPECT_EQ(notes_.Count(80), 0u);
}

TEST_F(ClientElements, FrameOpacityReachesTheDrawnFrames) {
  SolidAnimation("ClientFade", 2);
  GUI* element = new GUI;
  ASSERT_TRUE(element->CreateWithAnimation("fade", "ClientFade", 0, 0, &notes_, 0));
  ASSERT_TRUE(kernel_->AddChild(element, 100, 50));
  uint32_t dim = 0;
  EXPECT_TRUE(RunSteps({
      [&] {
        // The frames begin at opacity 200, so this pixel is a blend with the background and
        // differs from the opaque one read in the next step.
        dim = Pixel(105, 55);
        element->AdjustAnimationAlpha(100, 1, -1);  // 200 + 100 saturates at 255
      },
      [&] {
        EXPECT_EQ(Pixel(105, 55), 0x281E3Cu) << "opaque now";
        EXPECT_NE(dim, Pixel(105, 55));
        // Here the value replaces the opacity instead of being added: adding 0 would have left it
        // at 255.
        element->AdjustAnimationAlpha(0, 0, 0);
      },
      [&] { EXPECT_EQ(Pixel(105, 55), kClear & 0xFFFFFFu) << "invisible"; },
  }));
}

// A plain element whose look is a solid texture of its own.
GUI* SolidElement(const std::string& name, uint8_t red, GUI* target) {
  // The texture is loaded first, because the element finds it by name. The same name serves for
  // both, so each call needs one of its own.
  std::string png = test::SolidPng(40, 40, red, 0, 0);
  EXPECT_TRUE(LoadResource(kResourceTexture, name.c_str(), png.data(), static_cast<DWORD>(png.size())));
  auto* element = new GUI;
  EXPECT_TRUE(element->CreateWithTexture(name.c_str(), name.c_str(), 0, 0, 40, 40, target, 0));
  return element;
}

TEST_F(ClientElements, PaintOrderMovesInTheSavedPicture) {
  GUI* lower = SolidElement("OrderLower", 0x40, &notes_);
  GUI* upper = SolidElement("OrderUpper", 0xC0, &notes_);
  // The two squares of 40 pixels overlap from 30 to 49 on both axes, so the pixel at (35, 35)
  // shows whichever is painted last.
  ASSERT_TRUE(kernel_->AddChild(lower, 10, 10));
  ASSERT_TRUE(kernel_->AddChild(upper, 30, 30));
  EXPECT_TRUE(RunSteps({
      [&] {
        EXPECT_EQ(Pixel(35, 35), 0xC00000u) << "the later child is on top";
        EXPECT_TRUE(lower->MoveToFront());
      },
      [&] {
        EXPECT_EQ(Pixel(35, 35), 0x400000u);
        EXPECT_TRUE(lower->MoveToBack());
      },
      [&] { EXPECT_EQ(Pixel(35, 35), 0xC00000u); },
  }));
  GUI orphan;
  EXPECT_FALSE(orphan.MoveToFront()) << "no parent";
}

// Records the removed hook and the role changes it is told about.
class Focusable : public GUI {
 public:
  void OnDetach(BOOL deleting) override { detached.push_back(deleting); }
  // A role gained is stored as itself and a role lost as -1 minus it, so even role 0 gives two
  // different values, 0 and -1.
  void OnShellRole(int32_t role, BOOL on) override { roles.push_back(on ? role : -1 - role); }
  std::vector<BOOL> detached;
  std::vector<int32_t> roles;
};

TEST_F(ClientElements, RemovingTheFocusHolderMakesTheWindowActive) {
  Focusable* field = AddElement<Focusable>("field", 10, 10, 40, 20);
  // Taking the keyboard focus also makes the element active, which is why two roles are recorded
  // on the way in.
  kernel_->SetKeyboardFocus(field);
  EXPECT_EQ(kernel_->GetRole(kRoleActive), field);
  // With FALSE the element is handed back instead of being deleted, so the test has to delete it
  // at the end.
  EXPECT_EQ(kernel_->RemoveChild(field, FALSE), field);
  EXPECT_EQ(field->detached, std::vector<BOOL>{FALSE}) << "the removed hook runs with the keep flag";
  // The roles are given up in the reverse of the order in which they came, active before focus.
  EXPECT_EQ(field->roles, (std::vector<int32_t>{kRoleFocus, kRoleActive, -1 - kRoleActive, -1 - kRoleFocus}));
  EXPECT_EQ(kernel_->GetRole(kRoleFocus), nullptr);
  // The active role falls back to the shell itself, while the focus is left with nobody.
  EXPECT_EQ(kernel_->GetRole(kRoleActive), kernel_);
  delete field;
}

TEST_F(ClientElements, ScreenshotsTakeTheFirstFreeNumber) {
  namespace fs = std::filesystem;
  std::string folder = test::TempFolder("shots");
  // Set before the screenshots, which go to this folder when no name is given.
  ASSERT_TRUE(SetBaseDirectory(folder.c_str()));
  fs::path linux_folder = test::LinuxForm(folder);
  ISurface* surface = kernel_->GetShellSurface();
  ASSERT_NE(surface, nullptr);
  // One-byte files are enough to occupy numbers 000 and 001, so the first screenshot has to take
  // 002.
  test::WriteBytes(folder + "\\Shot000.PNG", "x");
  test::WriteBytes(folder + "\\Shot001.PNG", "x");
  ASSERT_TRUE(surface->SaveScreenshot(nullptr, 20));
  EXPECT_TRUE(fs::exists(linux_folder / "Shot002.PNG"));
  // Only 001 is left, so the next number has to be 000: the lowest gap is filled, not the number
  // after the last file.
  fs::remove(linux_folder / "Shot000.PNG");
  fs::remove(linux_folder / "Shot002.PNG");
  ASSERT_TRUE(surface->SaveScreenshot(nullptr, 20));
  EXPECT_TRUE(fs::exists(linux_folder / "Shot000.PNG"));
  // More than one byte, so it is a written picture and not the "x" put there earlier.
  EXPECT_GT(fs::file_size(linux_folder / "Shot000.PNG"), 1u);
}

TEST_F(ClientElements, FontsByFaceName) {
  DWORD font = CreateFontByName("宋体", 12, 0, 0);
  ASSERT_NE(font, 0u);
  const LOGFONTA* description = GetXFontLogFont(font);
  ASSERT_NE(description, nullptr);
  EXPECT_STREQ(description->lfFaceName, "宋体");
  EXPECT_EQ(description->lfHeight, 12);
  // 400 is FW_NORMAL, the regular weight, which results from the zeros passed above.
  EXPECT_EQ(description->lfWeight, 400);
  EXPECT_EQ(description->lfCharSet, 1) << "DEFAULT_CHARSET";
  EXPECT_TRUE(ReleaseXFont(font));
  EXPECT_EQ(CreateFontByName(nullptr, 12, 0, 0), 0u);
}

// The recording audio library as the sound module: the calls it records.
class ClientSound : public test::KernelWindow {
 protected:
  void SetUp() override {
    KernelWindow::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked here
    // before the module is loaded.
    if (IsSkipped()) return;
    calls_ = test::LinuxForm(test::TempFolder("sound")) + "/calls.txt";
    setenv("RECORDING_SOUND_LOG", calls_.c_str(), 1);
    ASSERT_TRUE(LoadSoundModule("RecordingSound.dll", 44100));
    const std::string sample = "SAMPLE";
    ASSERT_TRUE(LoadResource(kResourceEffect, "Click", sample.data(), static_cast<DWORD>(sample.size())));
    TakeCalls();
  }
  // GoogleTest calls this after a skipped SetUp too, so the unload can run with no module loaded.
  void TearDown() override {
    UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
    KernelWindow::TearDown();
  }
  std::vector<std::string> TakeCalls() {
    std::ifstream in(calls_);
    std::vector<std::string> calls;
    // Keeps each line whole with its arguments, since the test compares them.
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    std::ofstream(calls_, std::ios::trunc);
    return calls;
  }
  std::string calls_;
};

TEST_F(ClientSound, ElementsPlayUnlessTheShellIsMuted) {
  GUI* element = AddElement<GUI>("player", 0, 0, 10, 10);
  // Volume 80, pan -20, 1.5 times the frequency and looping: each value turns up in one of the
  // recorded calls checked below.
  DWORD channel = element->PlaySound("Click", 80, -20, 1.5f, TRUE);
  ASSERT_NE(channel, 0u);
  auto calls = TakeCalls();
  // rfind with position 0 matches at the start of the line only, so this is a starts-with test.
  auto has = [&](const std::string& prefix) {
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) return true;
    return false;
  };
  // The recording library's samples play at 22050 Hz: 1.5 times that.
  EXPECT_TRUE(has("BASS_ChannelSetAttributes(" + std::to_string(channel) + ",33075,80,-20)"));
  EXPECT_TRUE(has("BASS_ChannelSetFlags(" + std::to_string(channel) + ",0x4)")) << "looping";
  EXPECT_TRUE(has("BASS_ChannelPlay(" + std::to_string(channel) + ",1)"));
  EXPECT_EQ(element->PlaySound("NoSuchSound", 80, 0, 1, FALSE), 0u);

  EXPECT_FALSE(kernel_->EnableSound(FALSE)) << "the previous mute flag";
  EXPECT_EQ(element->PlaySound("Click", 80, 0, 1, FALSE), 0u);
  // The record was last emptied before the unknown sound was tried, so this also shows that a
  // missing name reaches no audio call.
  EXPECT_TRUE(TakeCalls().empty()) << "a muted shell plays nothing";
  EXPECT_TRUE(kernel_->EnableSound(TRUE));
  EXPECT_NE(element->PlaySound("Click", 80, 0, 1, FALSE), 0u);
}

}  // namespace
}  // namespace engine
