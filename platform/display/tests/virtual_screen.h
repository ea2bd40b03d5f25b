// Test helpers for programs on a virtual X server: child processes, and
// the server's screen dump (Xvfb -fbdir) read as pixels.
#pragma once

#include "platform/kernel/unique_fd.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace display_test {

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";
inline constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

inline uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
  return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}

// Pixel (x, y) of the X server's screen dump (XWD, 32 bits per pixel).
struct ScreenDump {
  bool Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    data.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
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
inline bool WaitFor(pid_t pid, int seconds, int* status) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, status, 0);
  return false;
}

inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out,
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

// Starts Xvfb on a display it picks itself (so runs side by side never
// meet), dumping its screen into `fb_dir`; the display name, or "".
inline std::string StartXvfb(const std::string& fb_dir, const std::string& screen, Reaper& reaper) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  platform::UniqueFd read_end(fds[0]), write_end(fds[1]);
  reaper.pid = Spawn({kXvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-fbdir", fb_dir,
                      "-nolisten", "tcp"},
                     {}, "");
  write_end.reset();
  std::string number;
  char c;
  while (read(read_end.get(), &c, 1) == 1 && c != '\n') number += c;
  return number.empty() ? "" : ":" + number;
}

// Runs xdotool on `display` (X input as a person gives it); true when it
// succeeded.
inline bool XInput(const std::string& display, std::vector<std::string> args) {
  args.insert(args.begin(), "/usr/bin/xdotool");
  pid_t pid = Spawn(args, {"DISPLAY=" + display}, "/dev/null");
  int status = 0;
  return WaitFor(pid, 20, &status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A virtual X screen of a test's own with a private desktop folder, in
// `folder` (removed at the end with everything in it); programs started with
// Env() show under the SDL back end on it.
class VirtualScreen {
 public:
  VirtualScreen(std::string folder, const std::string& screen) : folder_(std::move(folder)), xvfb_(0) {
    std::error_code ignored;
    std::filesystem::create_directories(folder_ + "/fb", ignored);
    std::filesystem::create_directories(desktop(), ignored);
    std::filesystem::permissions(desktop(), std::filesystem::perms::owner_all, ignored);
    display_ = StartXvfb(folder_ + "/fb", screen, xvfb_);
  }
  ~VirtualScreen() {
    if (xvfb_.pid > 0) {
      kill(xvfb_.pid, SIGTERM);
      int status = 0;
      WaitFor(xvfb_.pid, 5, &status);
      xvfb_.pid = 0;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // Xvfb, xdotool and the test font are there.
  static bool Usable() { return Exists(kXvfb) && Exists(kFont) && Exists("/usr/bin/xdotool"); }
  bool ok() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& folder() const { return folder_; }
  std::string desktop() const { return folder_ + "/desktop"; }
  std::vector<std::string> Env() const {
    return {"DISPLAY=" + display_, "PLATFORM_DISPLAY=sdl", "PLATFORM_DESKTOP=" + desktop(),
            // SDL, D-Bus and the X libraries keep memory to the end.
            "ASAN_OPTIONS=detect_leaks=0"};
  }
  bool Dump(ScreenDump* dump) const { return dump->Load(folder_ + "/fb/Xvfb_screen0"); }
  bool Input(const std::vector<std::string>& args) const { return XInput(display_, args); }

 private:
  std::string folder_;
  std::string display_;
  Reaper xvfb_;
};

// A virtual screen in a new folder /tmp/<prefix>-XXXXXX (short: the
// desktop's sockets are named inside it) whose Env() this process takes on,
// so the programs it starts show there; the variables are given back their
// earlier values when it ends.
class ProcessOnScreen {
 public:
  explicit ProcessOnScreen(const std::string& prefix, const std::string& screen = "1024x768x24") {
    std::string folder = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) return;
    screen_ = std::make_unique<VirtualScreen>(folder, screen);
    if (!screen_->ok()) return;
    for (const std::string& e : screen_->Env()) {
      const size_t eq = e.find('=');
      const std::string name = e.substr(0, eq);
      const char* before = std::getenv(name.c_str());
      earlier_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
      setenv(name.c_str(), e.c_str() + eq + 1, 1);
    }
  }
  ~ProcessOnScreen() {
    for (const auto& [name, value] : earlier_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }
  ProcessOnScreen(const ProcessOnScreen&) = delete;
  ProcessOnScreen& operator=(const ProcessOnScreen&) = delete;

  bool ok() const { return screen_ != nullptr && screen_->ok(); }
  const VirtualScreen& screen() const { return *screen_; }

 private:
  std::unique_ptr<VirtualScreen> screen_;
  std::vector<std::pair<std::string, std::optional<std::string>>> earlier_;
};

}  // namespace display_test
