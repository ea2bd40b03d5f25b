// The window surface of this line in a headless window: the copy
// rectangles (the source area stretched onto the target area once at the
// next present, disarmed by an empty rectangle), and a minimised window
// whose frames run without changing its picture and whose restore draws
// what changed meanwhile.
#include "engine/pool/object_pools.h"
#include "engine/resource/resource_manager.h"
#include "engine/surface/surface.h"
#include "kernel_window.h"
#include "line_log.h"
#include "platform/display/display.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

class WindowSurface : public test::KernelWindow {
 protected:
  static constexpr uint32_t kBackdrop = 0x000008u;
  void SetUp() override {
    width_ = 420;
    KernelWindow::SetUp();
    // A dark backdrop element covers the window.
    const std::string backdrop = test::SolidPng(420, 120, 0, 0, 8);
    if (!ResourceExists(kResourceTexture, "CopyBackdrop")) {
      ASSERT_TRUE(LoadResource(kResourceTexture, "CopyBackdrop", backdrop.data(), static_cast<DWORD>(backdrop.size())));
    }
    auto* back = new GUI;
    ASSERT_TRUE(back->CreateWithTexture("back", "CopyBackdrop", 0, 0, 420, 120, nullptr, 0));
    ASSERT_TRUE(kernel_->AddChild(back, 0, 0));
  }
  // No clear colour: the canvas keeps what is not redrawn.
  BOOL Run(std::vector<Step> steps) { return RunSteps(std::move(steps), Config(0)); }
  // A 50 x 50 element of one colour.
  GUI* Solid(const char* name, uint8_t red, uint8_t green, int32_t x, int32_t y) {
    const std::string png = test::SolidPng(50, 50, red, green, 0);
    if (!ResourceExists(kResourceTexture, name)) {
      EXPECT_TRUE(LoadResource(kResourceTexture, name, png.data(), static_cast<DWORD>(png.size())));
    }
    auto* element = new GUI;
    EXPECT_TRUE(element->CreateWithTexture(name, name, 0, 0, 50, 50, nullptr, 0));
    EXPECT_TRUE(kernel_->AddChild(element, x, y));
    return element;
  }
  // A 100 x 50 element at (10, 10): red on the left half, green on the right.
  GUI* Pattern() {
    GUI* left = Solid("CopyLeft", 0xC8, 0, 10, 10);
    Solid("CopyRight", 0, 0xC8, 60, 10);
    return left;
  }
};

TEST_F(WindowSurface, TheSourceIsStretchedOntoTheTargetOnce) {
  GUI* left = Pattern();
  ISurface* surface = kernel_->surface();
  EXPECT_TRUE(Run({
      [&] {
        ASSERT_EQ(Pixel(20, 20), 0xC80000u);
        EXPECT_EQ(Pixel(250, 60), kBackdrop) << "nothing at the target yet";
        ASSERT_TRUE(surface->SetCopySourceRect(10, 10, 100, 50));
        ASSERT_TRUE(surface->SetCopyTargetRect(200, 10, 200, 100));
      },
      [&] {
        // Twice the size: the red half covers 200..299, the green 300..399.
        EXPECT_EQ(Pixel(201, 11), 0xC80000u);
        EXPECT_EQ(Pixel(299, 109), 0xC80000u);
        EXPECT_EQ(Pixel(300, 60), 0x00C800u);
        EXPECT_EQ(Pixel(399, 109), 0x00C800u);
        EXPECT_EQ(Pixel(400, 60), kBackdrop) << "the target ends at 400";
        EXPECT_EQ(Pixel(250, 111), kBackdrop) << "and at 110";
        // Once: a new source picture is not copied again.
        kernel_->RemoveChild(left, FALSE);
        delete left;
      },
      [&] {
        EXPECT_EQ(Pixel(20, 20), kBackdrop) << "the source area is redrawn";
        const RECT target{200, 10, 400, 110};
        surface->Present(0, &target, &target);  // the canvas's target area, without a replay
        EXPECT_EQ(Pixel(250, 60), 0xC80000u) << "the target keeps the one copy";
        // A source of width 0 disarms the copy and makes the whole canvas
        // pending, so the target area is drawn from the scene again.
        ASSERT_TRUE(surface->SetCopySourceRect(10, 10, 0, 50));
      },
      [&] { EXPECT_EQ(Pixel(250, 60), kBackdrop); },
  }));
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
  ASSERT_TRUE(kernel_->AddChild(ticker, 0, 0));
  GUI* left = Pattern();
  int updates = 0;
  EXPECT_TRUE(Run({
      [&] {
        ASSERT_EQ(Pixel(20, 20), 0xC80000u);
        ShowWindow(window_, SW_MINIMIZE);
      },
      [&] {
        updates = ticker->updates;
        left->Show(FALSE);
      },
      [&] {
        EXPECT_GT(ticker->updates, updates) << "frames go on";
        EXPECT_EQ(Pixel(20, 20), 0xC80000u) << "the picture stays";
        // Spoil the window's picture (the minimised window is small):
        // restoring presents the whole canvas.
        platform::display::WindowSurface(window_)->SetPixel(150, 5, 0xFFFFFFFFu);
        ShowWindow(window_, SW_RESTORE);
      },
      [&] {
        EXPECT_EQ(Pixel(150, 5), kBackdrop) << "restoring presents the whole canvas";
        EXPECT_EQ(Pixel(300, 100), kBackdrop);
        EXPECT_EQ(Pixel(20, 20), kBackdrop) << "and what changed meanwhile";
      },
  }));
}

TEST_F(WindowSurface, AnElementAddedWhileMinimisedIsDrawnAfterTheRestore) {
  EXPECT_TRUE(Run({
      [&] { ShowWindow(window_, SW_MINIMIZE); },
      [&] { Solid("LateAdded", 0xC8, 0, 100, 50); },
      [&] { ShowWindow(window_, SW_RESTORE); },
      [&] { EXPECT_EQ(Pixel(110, 60), 0xC80000u); },
  }));
}

TEST_F(WindowSurface, ClearingTexturesAndScenes) {
  OpenLog();
  Solid("ClearRed", 0xC8, 0, 10, 10);
  ISurface* surface = kernel_->surface();
  const DWORD texture = CreateTexture(20, 20, 0xFF00C800u);
  ASSERT_NE(texture, 0u);
  EXPECT_TRUE(Run({
      [&] {
        ASSERT_EQ(Pixel(20, 20), 0xC80000u);
        surface->Clear(0);
        surface->InvalidateAll();
      },
      [&] {
        EXPECT_EQ(Pixel(250, 60), kBackdrop) << "Clear(0) leaves the canvas";
        EXPECT_EQ(Pixel(20, 20), 0xC80000u);
        // A scene of its own: cleared blue, a part of a pooled texture on it.
        ASSERT_TRUE(surface->BeginScene(0));
        EXPECT_FALSE(surface->BeginScene(0)) << "a scene is open";
        surface->Clear(0xFF0000C8u);
        EXPECT_TRUE(surface->DrawTexture(texture, 300, 50, 0, 0, 10, 10));
        EXPECT_FALSE(surface->DrawTexture(0, 300, 80, 0, 0, 10, 10));
        EXPECT_FALSE(surface->DrawTexture(texture + 4, 300, 80, 0, 0, 10, 10)) << "no such texture";
        EXPECT_TRUE(surface->EndScene(TRUE)) << "the whole canvas was presented";
        EXPECT_EQ(Pixel(250, 60), 0x0000C8u);
        EXPECT_EQ(Pixel(305, 55), 0x00C800u);
        EXPECT_EQ(Pixel(312, 55), 0x0000C8u) << "the texture's part is 10 wide";
        ASSERT_TRUE(surface->BeginScene(0));
        EXPECT_FALSE(surface->EndScene(TRUE)) << "nothing pending, nothing presented";
      },
  }));
  EXPECT_TRUE(Logged("Can't begin scene!"));
  EXPECT_EQ(test::TakeBoxes(), std::vector<std::string>{"Warning|Can't begin scene!"});
  ReleaseTexture(texture);
}

TEST_F(WindowSurface, BlendModesOfThisLine) {
  ISurface* surface = kernel_->surface();
  const uint32_t cases[][2] = {{2, 1}, {0, 0}, {5, 0}, {4, 2}, {3, 4}, {1, 3}};  // mode, result
  for (const auto& c : cases) EXPECT_EQ(surface->SetBlendMode(c[0]), c[1]) << c[0];
  EXPECT_EQ(surface->GetBlendMode(), 1u);
}

}  // namespace
}  // namespace engine
