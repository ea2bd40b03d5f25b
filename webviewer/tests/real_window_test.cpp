// WebViewer in a real window: the SDL back end on a virtual X server shows a
// page written for a desktop browser, with its gradient, rounded box, text
// of several scripts and form controls.
#include "virtual_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using display_test::Reaper;
using display_test::ScreenDump;

const char8_t kPage[] = u8R"html(<html><head><meta charset="utf-8"><title>真窗口</title>
<style>
.grad { height: 24px; background: linear-gradient(to right, #ff0000, #0000ff); }
.round { border: 3px solid #800080; border-radius: 8px; padding: 6px; background: #ffe0ff; margin: 6px 0; }
</style></head><body style="margin: 8px">
<div class="grad"></div>
<div class="round"><b>粗体</b> 한국어 ✓</div>
<form><input type="text" value="typed"> <input type="checkbox" checked> <input type="submit" value="Send"></form>
</body></html>)html";

// Pixels of the screen that match.
int Count(const ScreenDump& dump, const std::function<bool(uint32_t)>& match) {
  int n = 0;
  for (uint32_t y = 0; y < dump.height; ++y) {
    for (uint32_t x = 0; x < dump.width; ++x) n += match(dump.Rgb(static_cast<int>(x), static_cast<int>(y)));
  }
  return n;
}

TEST(WebViewerRealWindow, ShowsAnOrdinaryPageUnderTheSdlBackEnd) {
  if (!display_test::Exists(display_test::kXvfb) || !display_test::Exists(display_test::kFont))
    GTEST_SKIP() << "no Xvfb or font";
  const fs::path dir = fs::path(WEBVIEWER_TEST_WORK_DIR) / "Temp" / ("webviewer_sdl_" + std::to_string(getpid()));
  fs::create_directories(dir / "fb");
  fs::create_directories(dir / "desktop");
  fs::permissions(dir / "desktop", fs::perms::owner_all);
  std::ofstream(dir / "page.html", std::ios::binary) << reinterpret_cast<const char*>(kPage);
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    }
  } cleanup{dir};

  Reaper xvfb(0);
  const std::string display = display_test::StartXvfb((dir / "fb").string(), "800x600x24", xvfb);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  Reaper viewer(display_test::Spawn(
      {WEBVIEWER_PROGRAM, "-url", "file://" + (dir / "page.html").string(), "-size", "600,400"},
      {"DISPLAY=" + display, "PLATFORM_DISPLAY=sdl", "PLATFORM_DESKTOP=" + (dir / "desktop").string(),
       "ASAN_OPTIONS=detect_leaks=0"},
      "", (dir / "err.txt").string()));

  // Busy machines take a while to bring the window up and draw the page.
  auto pink = [](uint32_t p) { return p == 0xFFE0FF; };
  auto red = [](uint32_t p) { return ((p >> 16) & 0xFF) > 230 && ((p >> 8) & 0xFF) < 30 && (p & 0xFF) < 40; };
  auto blue = [](uint32_t p) { return ((p >> 16) & 0xFF) < 40 && ((p >> 8) & 0xFF) < 30 && (p & 0xFF) > 230; };
  auto purple = [](uint32_t p) { return p == 0x800080; };
  int pinks = 0, reds = 0, blues = 0, purples = 0;
  ScreenDump dump;
  for (int attempt = 0; attempt < 300 && (pinks < 2000 || reds < 100 || blues < 100); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!dump.Load((dir / "fb" / "Xvfb_screen0").string())) continue;
    pinks = Count(dump, pink);
    reds = Count(dump, red);
    blues = Count(dump, blue);
    purples = Count(dump, purple);
  }
  std::ifstream err_in(dir / "err.txt");
  const std::string errors((std::istreambuf_iterator<char>(err_in)), std::istreambuf_iterator<char>());
  EXPECT_GT(pinks, 2000) << errors;  // the rounded box's background
  EXPECT_GT(purples, 300);           // and its border
  EXPECT_GT(reds, 100);              // both ends of the gradient
  EXPECT_GT(blues, 100);
}

}  // namespace
