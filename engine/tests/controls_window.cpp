/*
 * Creates and starts an engine window for a test, sends it mouse input and reads back its pixels
 * and the clipboard. SetUp has to run first, as it stores the window handle, the shell and the
 * screen rectangle the other calls work with. Mouse positions are turned into screen coordinates
 * by that rectangle, and messages are pumped after each injected event so that the window can
 * react.
 */
#include "controls_window.h"

#include "controls_fixture.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/user/clipboard.h"
#include "platform/user/input.h"

#include <cstring>

namespace engine::test {

void ControlsWindow::SetUp() {
  EngineWindowTest::SetUp();
  if (!PinCjkFont()) GTEST_SKIP() << "no WenQuanYi Micro Hei";
  window_ = wnd_.Create("controls", kWidth, kHeight, kShellPopup, 0, 0);
  ASSERT_NE(window_, 0u);
  shell_ = wnd_.GetShell();
  ASSERT_TRUE(wnd_.Start(0, kBackground, 100, 0, 0));
  SetForegroundWindow(window_);
  GetWindowRect(window_, &rect_);
  // Parks the mouse in the far corner, away from elements placed at the top left.
  MouseTo(kWidth - 1, kHeight - 1);
}

void ControlsWindow::TearDown() {
  wnd_.Destroy();
  UnpinFont();
  EngineWindowTest::TearDown();
}

void ControlsWindow::Frames() {
  const uint32_t start = shell_->frameCounter();
  PumpUntil([&] { return shell_->frameCounter() >= start + 2; });
}

uint32_t ControlsWindow::Pixel(int x, int y) {
  auto surface = platform::display::WindowSurface(window_);
  return surface != nullptr ? surface->GetPixel(x, y) & 0xFFFFFFu : 0xDEADu;
}

void ControlsWindow::MouseTo(int x, int y) {
  platform::user::InjectMouseMove(rect_.left + x, rect_.top + y);
  PumpFor(5);
}

void ControlsWindow::LeftButton(bool down) {
  platform::user::InjectMouseButton(platform::user::MouseButton::Left, down);
  PumpFor(5);
}

void ControlsWindow::ClickAt(int x, int y) {
  MouseTo(x, y);
  LeftButton(true);
  LeftButton(false);
}

std::string ControlsWindow::Clipboard() { return ClipboardText(); }

void ControlsWindow::SetClipboard(const std::string& text) { SetClipboardText(text); }

}  // namespace engine::test
