#include "shell_fixture.h"

#include <cstring>

#include "platform/user/clipboard.h"

#include "platform/display/display.h"
#include "resource/resource_internal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/slowdown.h"

#include <cstdlib>
#include <thread>

namespace engine::test {

void StartHeadlessDesktop() {
  static bool started = [] {
    // The process's own desktop when it has one: children started later
    // inherit the variable and must meet the display on the same desktop.
    char folder[] = "/tmp/engine-shell-XXXXXX";
    if (!std::getenv(platform::kEnvDesktop))
      if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    return platform::display::Start();
  }();
  ASSERT_TRUE(started);
}

namespace {

bool Pump(const std::function<bool()>& done, int ms) {
  const uint64_t end = platform::clock::NowMs() + static_cast<uint64_t>(ms);
  for (;;) {
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (platform::clock::NowMs() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, int ms) { return Pump(done, platform::testing::Scaled(ms)); }

void PumpFor(int ms) { Pump([] { return false; }, ms); }

uint32_t WindowPixel(HWND window, int x, int y) {
  auto surface = platform::display::WindowSurface(window);
  return surface != nullptr ? surface->GetPixel(x, y) & 0xFFFFFFu : 0xDEADu;
}

void AllowNewEngineStart() { resource_detail::AllowNewManager(); }

void EngineWindowTest::SetUp() {
  StartHeadlessDesktop();
  AllowNewEngineStart();
  EngineStartInfo info;
  info.flags = EngineStartInfo::kNoLogFile;
  ASSERT_TRUE(app_.Initialize(0, &info, nullptr));
}

// The release leaves the process unable to make a resource manager; the
// next engine started in this process (a module's own) may make one again.
void EngineWindowTest::TearDown() {
  app_.Release(nullptr);
  AllowNewEngineStart();
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(0)) return "<closed>";
  if (HANDLE memory = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(memory))) text = p;
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
  GlobalUnlock(memory);
  SetClipboardData(CF_TEXT, memory);
  CloseClipboard();
}

}  // namespace engine::test
