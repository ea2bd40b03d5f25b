#include "shell_fixture.h"

#include "platform/display/display.h"
#include "resource/resource_internal.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/desktop.h"

#include <cstdlib>
#include <thread>

namespace engine::test {

void StartHeadlessDesktop() {
  static bool started = [] {
    char folder[] = "/tmp/engine-shell-XXXXXX";
    if (char* dir = mkdtemp(folder)) setenv(platform::kEnvDesktop, dir, 1);
    setenv(platform::kEnvDisplay, "headless", 1);
    return platform::display::Start();
  }();
  ASSERT_TRUE(started);
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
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

void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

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

void EngineWindowTest::TearDown() { app_.Release(nullptr); }

}  // namespace engine::test
