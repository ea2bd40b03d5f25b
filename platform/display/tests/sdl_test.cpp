// The SDL back end on a virtual X server: the demo's real window shows the
// same picture as its headless surface, and a click reaches the right child.
#include "platform/gdi/pixels.h"
#include "platform/kernel/unique_fd.h"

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

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
  return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// Pixel (x, y) of the X server's screen dump (XWD, 32 bits per pixel).
struct ScreenDump {
  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (data.size() < 100) return false;
    width = Be32(data, 16);
    height = Be32(data, 20);
    little = Be32(data, 28) == 0;
    stride = Be32(data, 48);
    offset = Be32(data, 0) + Be32(data, 76) * 12;
    return Be32(data, 44) == 32 && data.size() >= offset + static_cast<size_t>(stride) * height;
  }
  uint32_t Rgb(int x, int y) const {
    const uint8_t* p = &data[offset + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4];
    return little ? (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0] : (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  }
  std::vector<uint8_t> data;
  uint32_t width = 0, height = 0, stride = 0;
  size_t offset = 0;
  bool little = true;
};

// Waits at most `seconds` for a child; false (and the child killed) when it
// does not end in time.
bool WaitFor(pid_t pid, int seconds, int* status) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, status, 0);
  return false;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out,
            const std::string& err = "/dev/null") {
  pid_t pid = fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  if (!out.empty()) {
    freopen(out.c_str(), "w", stdout);
  }
  freopen(err.c_str(), "w", stderr);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Ends a child process when the test leaves, whichever way.
struct Reaper {
  explicit Reaper(pid_t p) : pid(p) {}
  ~Reaper() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    WaitFor(pid, 5, &status);
  }
  pid_t pid;
};

TEST(SdlBackend, DemoOnAVirtualScreen) {
  if (!Exists(kXvfb) || !Exists(kFont) || !Exists(DISPLAY_DEMO)) GTEST_SKIP() << "no Xvfb, font or demo";
  fs::path dir = fs::temp_directory_path() / ("display-sdl-" + std::to_string(::getpid()));
  fs::create_directories(dir / "fb");
  fs::create_directories(dir / "desktop");
  fs::permissions(dir / "desktop", fs::perms::owner_all);
  // Xvfb picks a free display itself and writes its number to the pipe, so
  // test runs side by side never meet.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  platform::UniqueFd read_end(fds[0]), write_end(fds[1]);
  pid_t xvfb = Spawn({kXvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "640x320x24", "-fbdir",
                      (dir / "fb").string(), "-nolisten", "tcp"},
                     {}, "");
  Reaper xvfb_reaper(xvfb);
  write_end.reset();
  std::string number;
  char c;
  while (read(read_end.get(), &c, 1) == 1 && c != '\n') number += c;
  read_end.reset();
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  std::string display = ":" + number;

  // The "好友" panel's centre: window at (40, 40), panel at (180, 38), 170 x 100.
  std::string out = (dir / "out.txt").string();
  std::string done = (dir / "done").string();
  pid_t demo = Spawn({DISPLAY_DEMO, "--seconds", "30", "--until", done, "--click", "305", "128"},
                     {"DISPLAY=" + display, "PLATFORM_DISPLAY=sdl", "PLATFORM_DESKTOP=" + (dir / "desktop").string(),
                      std::string("PLATFORM_FONT_FILE=") + kFont + ":1",
                      // SDL, D-Bus and the X libraries keep memory to the end.
                      "ASAN_OPTIONS=detect_leaks=0"},
                     out, (dir / "err.txt").string());
  Reaper demo_reaper(demo);
  auto expected = platform::gdi::LoadPng(std::string(DISPLAY_FIXTURE_DIR) + "/demo_lobby.png");
  ASSERT_TRUE(expected);
  int differing = -1;
  ScreenDump dump;
  // Busy machines take a while to bring the window up.
  for (int attempt = 0; attempt < 300 && differing != 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!dump.Load((dir / "fb" / "Xvfb_screen0").string())) continue;
    differing = 0;
    for (int y = 0; y < expected->height(); ++y) {
      for (int x = 0; x < expected->width(); ++x) {
        differing += dump.Rgb(40 + x, 40 + y) != (expected->GetPixel(x, y) & 0xFFFFFF);
      }
    }
  }
  std::string printed;
  for (int attempt = 0; attempt < 300 && printed.find("clicked") == std::string::npos; ++attempt) {
    std::ifstream in(out);
    printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (printed.find("clicked") == std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ofstream(done) << "done";
  int status = 0;
  bool ended = WaitFor(demo, 20, &status);
  demo_reaper.pid = 0;
  std::ifstream err_in(dir / "err.txt");
  std::string errors((std::istreambuf_iterator<char>(err_in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(ended) << "the demo did not end: " << errors;
  EXPECT_EQ(differing, 0) << "the real window differs from the headless picture";
  EXPECT_NE(printed.find(reinterpret_cast<const char*>(u8"clicked 好友")), std::string::npos) << printed;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << errors;
  fs::remove_all(dir);
}

}  // namespace
