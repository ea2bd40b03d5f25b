// The window surface of this line in a headless window: the copy
// rectangles (the source area stretched onto the target area once at the
// next present, disarmed by an empty rectangle), and a minimised window
// whose frames run without changing its picture.
#include "engine/resource/resource_manager.h"
#include "engine/shell/base_wnd.h"
#include "engine/shell/gui_shell.h"
#include "engine/surface/surface.h"
#include "platform/display/display.h"
#include "resource_fixture.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class WindowSurface : public test::EngineWindowTest {
 protected:
  static constexpr uint32_t kBackdrop = 0x000008u;
  void SetUp() override {
    EngineWindowTest::SetUp();
    window_ = wnd_.Create("copy", 420, 120, kShellPopup, 0, 0);
    ASSERT_NE(window_, 0u);
    shell_ = wnd_.GetShell();
    // No clear colour: the canvas keeps what is not redrawn. A dark
    // backdrop element covers the window.
    ASSERT_TRUE(wnd_.Start(0, 0, 100, 0, 0));
    const std::string backdrop = test::SolidPng(420, 120, 0, 0, 8);
    ASSERT_TRUE(LoadResource(kResourceTexture, "CopyBackdrop", backdrop.data(), static_cast<DWORD>(backdrop.size())));
    auto* back = new GUI;
    ASSERT_TRUE(back->CreateWithTexture("back", "CopyBackdrop", 0, 0, 420, 120, nullptr, 0));
    ASSERT_TRUE(shell_->AddChild(back, 0, 0));
  }
  void TearDown() override {
    wnd_.Destroy();
    EngineWindowTest::TearDown();
  }
  void Frames() {
    const uint32_t start = shell_->frameCounter();
    test::PumpUntil([&] { return shell_->frameCounter() >= start + 2; });
  }
  uint32_t Pixel(int x, int y) {
    auto surface = platform::display::WindowSurface(window_);
    return surface != nullptr ? surface->GetPixel(x, y) & 0xFFFFFFu : 0xDEADu;
  }
  // A 100 x 50 element at (10, 10): red on the left half, green on the right.
  GUI* Pattern(uint8_t red) {
    const std::string left = test::SolidPng(50, 50, red, 0, 0), right = test::SolidPng(50, 50, 0, 200, 0);
    const std::string name = "CopyLeft" + std::to_string(red);
    EXPECT_TRUE(LoadResource(kResourceTexture, name.c_str(), left.data(), static_cast<DWORD>(left.size())));
    EXPECT_TRUE(LoadResource(kResourceTexture, "CopyRight", right.data(), static_cast<DWORD>(right.size())));
    auto* l = new GUI;
    auto* r = new GUI;
    EXPECT_TRUE(l->CreateWithTexture("l", name.c_str(), 0, 0, 50, 50, nullptr, 0));
    EXPECT_TRUE(r->CreateWithTexture("r", "CopyRight", 0, 0, 50, 50, nullptr, 0));
    EXPECT_TRUE(shell_->AddChild(l, 10, 10));
    EXPECT_TRUE(shell_->AddChild(r, 60, 10));
    return l;
  }

  BaseWnd wnd_;
  HWND window_ = 0;
  GuiShell* shell_ = nullptr;
};

TEST_F(WindowSurface, TheSourceIsStretchedOntoTheTargetOnce) {
  GUI* left = Pattern(0xC8);
  Frames();
  ASSERT_EQ(Pixel(20, 20), 0xC80000u);
  EXPECT_EQ(Pixel(250, 60), kBackdrop) << "nothing at the target yet";
  ISurface* surface = shell_->GetShellSurface();
  ASSERT_TRUE(surface->SetCopySourceRect(10, 10, 100, 50));
  ASSERT_TRUE(surface->SetCopyTargetRect(200, 10, 200, 100));
  Frames();
  // Twice the size: the red half covers 200..299, the green 300..399.
  EXPECT_EQ(Pixel(201, 11), 0xC80000u);
  EXPECT_EQ(Pixel(299, 109), 0xC80000u);
  EXPECT_EQ(Pixel(300, 60), 0x00C800u);
  EXPECT_EQ(Pixel(399, 109), 0x00C800u);
  EXPECT_EQ(Pixel(400, 60), kBackdrop) << "the target ends at 400";
  EXPECT_EQ(Pixel(250, 111), kBackdrop) << "and at 110";

  // Once: a new source picture is not copied again.
  shell_->RemoveChild(left, FALSE);
  delete left;
  Frames();
  EXPECT_EQ(Pixel(20, 20), kBackdrop) << "the source area is redrawn";
  const RECT target{200, 10, 400, 110};
  surface->InvalidateRect(&target, nullptr);
  surface->Present(0, FALSE);  // the canvas's target area, without a replay
  EXPECT_EQ(Pixel(250, 60), 0xC80000u) << "the target keeps the one copy";

  // A source of width 0 disarms the copy and makes the whole canvas pending,
  // so the target area is drawn from the scene again.
  ASSERT_TRUE(surface->SetCopySourceRect(10, 10, 0, 50));
  Frames();
  EXPECT_EQ(Pixel(250, 60), kBackdrop);
}

// Counts its updates.
class Ticker : public GUI {
 public:
  BOOL OnUpdate(float seconds) override {
    ++updates;
    return GUI::OnUpdate(seconds);
  }
  int updates = 0;
};

TEST_F(WindowSurface, AMinimisedWindowUpdatesButKeepsItsPicture) {
  auto* ticker = new Ticker;
  ASSERT_TRUE(ticker->Create("ticker", 1, 1, nullptr, 0));
  ASSERT_TRUE(shell_->AddChild(ticker, 0, 0));
  GUI* left = Pattern(0xC8);
  Frames();
  ASSERT_EQ(Pixel(20, 20), 0xC80000u);
  ShowWindow(window_, SW_MINIMIZE);
  Frames();
  const int updates = ticker->updates;
  left->Show(FALSE);
  Frames();
  EXPECT_GT(ticker->updates, updates) << "frames go on";
  EXPECT_EQ(Pixel(20, 20), 0xC80000u) << "the picture stays";
  // Spoil the window's picture: restoring presents the whole canvas again.
  platform::display::WindowSurface(window_)->SetPixel(300, 100, 0xFFFFFFFFu);
  ShowWindow(window_, SW_RESTORE);
  Frames();
  EXPECT_EQ(Pixel(300, 100), kBackdrop) << "restoring presents the whole canvas";
}

}  // namespace
}  // namespace engine
