// Engine windows on the headless desktop: the desktop and back end of the
// test process, message pumping, and an application fixture.
#pragma once

#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::test {

// A private desktop folder and the headless back end, once per process.
void StartHeadlessDesktop();

// Dispatches this thread's messages until `done` holds (checked after each
// batch) or `ms` milliseconds, times the build's slow-down, have passed.
// Returns done's last value.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000);
// Dispatches for `ms` milliseconds (checks that nothing happens; not scaled).
void PumpFor(int ms);

// The window's picture at (x, y) as 0x00RRGGBB.
uint32_t WindowPixel(HWND window, int x, int y);

// The clipboard's text (CF_TEXT), "<closed>" when it cannot be opened, and
// a text put there.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

// Lets this process start an engine again after a release (an engine
// instance otherwise makes its resource manager once in its life).
void AllowNewEngineStart();

// An application started with no log file, released after each test.
class EngineWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  BaseApp app_;
};

}  // namespace engine::test
