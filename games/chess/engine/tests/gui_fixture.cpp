/*
 * Runs one shell window on a headless desktop and drives it from the test's own thread. MakeWindow
 * has to come first, since it fills window_, which StartShell and the mouse helpers depend on.
 * Posted messages are handled only when the test dispatches them, so Pump and Drain are what carry
 * ticks and injected input to the shell.
 */
#include "gui_fixture.h"

#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/slowdown.h"
#include "shell_fixture.h"
#include "test_support.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace chess::engine::test {

void ShellTest::SetUp() {
  ResourceTest::SetUp();
  ::engine::test::StartHeadlessDesktop();
  ASSERT_TRUE(GetResourceManager()->Init());
  owner_ = std::make_unique<BaseWnd>();
}

void ShellTest::TearDown() {
  // The owner goes first and the queue is emptied after it, so nothing left over reaches the next
  // test.
  owner_.reset();
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  platform::clock::UseRealClock();
  ResourceTest::TearDown();
}

HWND ShellTest::MakeWindow(int32_t width, int32_t height) {
  window_ = owner_->Create("棋盘", width, height, kShellPopup | kShellDoubleClicks, 0, 0);
  EXPECT_NE(window_, 0u);
  return window_;
}

void ShellTest::StartShell(uint32_t rate) {
  ASSERT_TRUE(owner_->Start(0, 0xFF203040u, rate, 0, 1));
  // The update thread is started by a queued message, so Started stays 0 until the queue is
  // pumped.
  ASSERT_TRUE(Pump([this] { return shell()->updateThread().Started() != 0; }));
}

bool ShellTest::Pump(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(platform::testing::Scaled(30000));
  for (;;) {
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Asked after the queue is emptied and before the deadline, so a condition met by the last
    // dispatch still counts when time is up.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

std::string ShellTest::SavePicture(const std::string& name) const {
  std::filesystem::create_directories(CHESS_ENGINE_PICTURES);
  const std::string path = std::string(CHESS_ENGINE_PICTURES) + "/" + name;
  EXPECT_TRUE(platform::display::SaveWindowPng(window_, path)) << path;
  return path;
}

POINT ShellTest::Screen(int32_t x, int32_t y) const {
  POINT point = {x, y};
  ClientToScreen(window_, &point);
  return point;
}

void ShellTest::MoveTo(int32_t x, int32_t y) {
  POINT point = Screen(x, y);
  platform::user::InjectMouseMove(point.x, point.y);
  Drain();
}

void ShellTest::Drain() {
  MSG msg{};
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void ShellTest::Button(platform::user::MouseButton button, bool down) {
  platform::user::InjectMouseButton(button, down);
  Drain();
}

}  // namespace chess::engine::test
