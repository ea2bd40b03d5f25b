// The SDL back end on a virtual X server: the demo's real window shows the
// same picture as its headless surface, and a click reaches the right child.
#include "platform/gdi/pixels.h"
#include "virtual_screen.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

using display_test::Exists;
using display_test::kFont;
using display_test::kXvfb;
using display_test::Reaper;
using display_test::ScreenDump;
using display_test::Spawn;
using display_test::WaitFor;

TEST(SdlBackend, DemoOnAVirtualScreen) {
  if (!Exists(kXvfb) || !Exists(kFont) || !Exists(DISPLAY_DEMO)) GTEST_SKIP() << "no Xvfb, font or demo";
  fs::path dir = fs::temp_directory_path() / ("display-sdl-" + std::to_string(::getpid()));
  fs::create_directories(dir / "fb");
  fs::create_directories(dir / "desktop");
  fs::permissions(dir / "desktop", fs::perms::owner_all);
  // Made before the server starts, with 0 for no process yet. StartXvfb fills in the pid, so the
  // server is ended even if the test leaves at the assertion below.
  Reaper xvfb_reaper(0);
  const std::string display = display_test::StartXvfb((dir / "fb").string(), "640x320x24", xvfb_reaper);
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";

  // The "好友" panel's centre: window at (40, 40), panel at (180, 38), 170 x 100.
  std::string out = (dir / "out.txt").string();
  std::string done = (dir / "done").string();
  // The click is in screen coordinates: 40 + 180 + 170 / 2 = 305 and 40 + 38 + 100 / 2 = 128.
  pid_t demo = Spawn({DISPLAY_DEMO, "--seconds", "30", "--until", done, "--click", "305", "128"},
                     {"DISPLAY=" + display, "PLATFORM_DISPLAY=sdl", "PLATFORM_DESKTOP=" + (dir / "desktop").string(),
                      std::string("PLATFORM_FONT_FILE=") + kFont + ":1",
                      // SDL, D-Bus and the X libraries keep memory to the end.
                      "ASAN_OPTIONS=detect_leaks=0"},
                     out, (dir / "err.txt").string());
  // Declared after the server's reaper and so destroyed before it: on an early exit the demo ends
  // while its display still exists.
  Reaper demo_reaper(demo);
  auto expected = platform::gdi::LoadPng(std::string(DISPLAY_FIXTURE_DIR) + "/demo_lobby.png");
  ASSERT_TRUE(expected);
  // -1 means no dump has been compared yet. It keeps the loop going, and fails the check at the
  // end if none could ever be loaded.
  int differing = -1;
  ScreenDump dump;
  // Busy machines take a while to bring the window up.
  for (int attempt = 0; attempt < 300 && differing != 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A dump that is missing or too short is tried again on the next round.
    if (!dump.Load((dir / "fb" / "Xvfb_screen0").string())) continue;
    differing = 0;
    for (int y = 0; y < expected->height(); ++y) {
      for (int x = 0; x < expected->width(); ++x) {
        // The window is at (40, 40) on the screen, hence the shift; each differing pixel adds 1.
        differing += dump.Rgb(40 + x, 40 + y) != (expected->GetPixel(x, y) & 0xFFFFFF);
      }
    }
  }
  std::string printed;
  for (int attempt = 0; attempt < 300 && printed.find("clicked") == std::string::npos; ++attempt) {
    std::ifstream in(out);
    // The whole file is read afresh each time, so a line caught half written is complete on a
    // later round.
    printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (printed.find("clicked") == std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The temporary stream closes the file at the end of this statement, before the wait begins.
  std::ofstream(done) << "done";
  int status = 0;
  bool ended = WaitFor(demo, 20, &status);
  // WaitFor has collected the child either way, and its pid may be reused, so the reaper must not
  // signal it.
  demo_reaper.pid = 0;
  std::ifstream err_in(dir / "err.txt");
  std::string errors((std::istreambuf_iterator<char>(err_in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(ended) << "the demo did not end: " << errors;
  EXPECT_EQ(differing, 0) << "the real window differs from the headless picture";
  EXPECT_NE(printed.find("clicked 好友"), std::string::npos) << printed;  // GBK into a file
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
  fs::remove_all(dir);
}

}  // namespace
