// Back-end selection, pictures of windows and the screen, and the
// desktop-wide picture request.
#include "platform/display/display.h"

#include "backends.h"
#include "platform/gdi/target.h"
#include "platform/kernel/desktop.h"
#include "platform/kernel/unique_fd.h"
#include "surfaces.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform::display {

namespace {

// Picks and runs the back end that presents windows, and saves window surfaces as PNG files. Start
// installs a back end and launches a watcher thread; Stop undoes both. A picture request travels
// as one line in a file of the desktop folder: RequestWindowPictures renames it into place, and
// the watcher of a started display wakes, parses it and calls SaveAllWindows. The mutex guards the
// back end pointer, while the stop flag is atomic because the watcher reads it without the lock.
struct State {
  std::mutex mutex;
  std::unique_ptr<detail::SurfaceBackend> backend;
  std::thread watcher;
  std::atomic<bool> stop{false};
  platform::UniqueFd wake_watcher;  // eventfd: Stop wakes the watcher
};

// Allocated once and never freed, so no destructor runs at exit; destroying a std::thread that is
// still joinable would end the process.
State& S() {
  static State* s = new State();
  return *s;
}

constexpr const char* kRequestFile = "window-pictures.request";
std::string RequestFile() { return platform::DesktopPath(kRequestFile); }

// Read where the desktop folder stands; reading does not make it again once
// its owner has removed it.
std::string CurrentRequest() {
  std::ifstream in(platform::ExistingDesktopPath(kRequestFile));
  std::string line;
  std::getline(in, line);
  return line;
}

// Sleeps until something is written into the desktop folder, Stop, or a
// second has passed (the folder may be another by then); 100 ms without
// inotify.
void AwaitFolderChange(int inotify_fd) {
  if (inotify_fd < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return;
  }
  pollfd fds[2] = {{inotify_fd, POLLIN, 0}, {S().wake_watcher.get(), POLLIN, 0}};
  // Without an eventfd only the first entry is polled, and the timeout is what lets the caller
  // notice `stop`.
  if (poll(fds, S().wake_watcher ? 2 : 1, 1000) <= 0) return;
  char events[4096];
  // Reads until the non-blocking descriptor has nothing left; unread events would make the next
  // poll return at once.
  while (read(inotify_fd, events, sizeof events) > 0) {
  }
}

// Answers picture requests written by RequestWindowPictures in any process
// after `last`, the one standing when the display started, in `folder`, the
// desktop folder then (the thread may start after it is gone).
void WatchRequests(std::string last, std::string folder) {
  platform::UniqueFd changes(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
  // The rename that publishes a request raises IN_MOVED_TO. If the watch fails, the descriptor is
  // dropped so that AwaitFolderChange uses its short sleep.
  if (changes && inotify_add_watch(changes.get(), folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
    changes.reset();
  while (!S().stop.load()) {
    AwaitFolderChange(changes.get());
    if (S().stop.load()) break;
    std::ifstream in(platform::ExistingDesktopPath(kRequestFile));
    std::string line;
    // Other files in the folder also wake this loop, so an unchanged line is ignored.
    if (!std::getline(in, line) || line == last) continue;
    last = line;
    // serial \t folder [\t window,window...]
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const size_t windows = line.find('\t', tab + 1);
    std::vector<HWND> only;
    if (windows != std::string::npos) {
      std::istringstream list(line.substr(windows + 1));
      for (std::string hex; std::getline(list, hex, ',');) {
        const unsigned long value = std::strtoul(hex.c_str(), nullptr, 16);
        if (value != 0) only.push_back(static_cast<HWND>(value));
      }
      // A list without one usable handle is skipped, because an empty vector would make
      // SaveAllWindows save every visible window.
      if (only.empty()) continue;
    }
    // For "7.1.99\t/tmp/a\t1f,2c" `tab` is 6 and `windows` is 13, so substr(7, 6) gives "/tmp/a".
    SaveAllWindows(line.substr(tab + 1, windows == std::string::npos ? std::string::npos : windows - tab - 1), only);
  }
}

}  // namespace

// Returns true on each path: an unset or other name, or an SDL failure, ends in the surface-only
// back end, and a repeated call changes nothing.
bool Start() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.backend) return true;
  const char* wanted = std::getenv(platform::kEnvDisplay);
  std::string name = wanted ? wanted : "headless";
  std::unique_ptr<detail::SurfaceBackend> backend;
  if (name == "sdl") {
    backend = detail::MakeSdlBackend();
    if (backend && !backend->Open()) {
      std::fprintf(stderr, "display: no SDL display, running headless\n");
      backend.reset();
    }
  }
  if (!backend) backend = std::make_unique<detail::SurfaceBackend>();
  RECT screen = user::ScreenRect();
  gdi::SetScreenSize(screen.right - screen.left, screen.bottom - screen.top);
  detail::InstallDcProvider(true);
  detail::RegisterLayerFunctions();
  user::SetDisplayBackend(backend.get());
  // Windows made before the start get their surfaces now.
  EnumWindows(
      [](HWND hwnd, LPARAM lparam) -> BOOL {
        reinterpret_cast<detail::SurfaceBackend*>(lparam)->WindowCreated(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(backend.get()));
  s.backend = std::move(backend);
  // An earlier Stop left this true, and the new watcher would leave its loop at once.
  s.stop = false;
  s.wake_watcher.reset(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  // Both arguments are evaluated on this thread, so a request written while the watcher is still
  // starting differs from `last` and gets answered.
  s.watcher = std::thread(WatchRequests, CurrentRequest(), platform::DesktopFolder());
  return true;
}

void Stop() {
  State& s = S();
  std::unique_ptr<detail::SurfaceBackend> backend;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.backend) return;
    user::SetDisplayBackend(nullptr);
    detail::InstallDcProvider(false);
    backend = std::move(s.backend);
    // Set before the eventfd write, so the woken watcher finds it true.
    s.stop = true;
    if (s.wake_watcher) eventfd_write(s.wake_watcher.get(), 1);
  }
  if (s.watcher.joinable()) s.watcher.join();
  backend->Close();
}

std::string BackendName() {
  std::lock_guard<std::mutex> lock(S().mutex);
  return S().backend ? S().backend->Name() : "";
}

void SetScreenSize(int width, int height) {
  user::SetScreenSize(width, height);
  gdi::SetScreenSize(width, height);
}

void SetWorkArea(const RECT& work_area) { user::SetWorkArea(work_area); }

std::shared_ptr<gdi::PixelBuffer> WindowSurface(HWND hwnd) {
  HWND root = detail::RootOf(hwnd);
  return root ? detail::Windows::Get().EnsureSurface(root) : nullptr;
}

bool SaveWindowPng(HWND hwnd, const std::string& linux_path) {
  HWND root = detail::RootOf(hwnd);
  auto surface = root ? detail::Windows::Get().EnsureSurface(root) : nullptr;
  if (!surface) return false;
  bool keep_alpha = false;
  // Alpha is kept only after UpdateLayeredWindow with per-pixel alpha; SetLayeredWindowAttributes
  // clears `updated` and ends that.
  detail::Windows::Get().UpdateState(root, [&](detail::TopLevel& t) { keep_alpha = t.updated && t.per_pixel; });
  return gdi::SavePng(*surface, linux_path, !keep_alpha);
}

std::shared_ptr<gdi::PixelBuffer> ComposeScreen() {
  RECT s = user::ScreenRect();
  auto screen = gdi::PixelBuffer::Create(std::max<LONG>(1, s.right - s.left), std::max<LONG>(1, s.bottom - s.top), 32, true);
  if (screen) detail::Compose(*screen);
  return screen;
}

bool SaveScreenPng(const std::string& linux_path) {
  auto screen = ComposeScreen();
  return screen && gdi::SavePng(*screen, linux_path, true);
}

// Returns how many pictures reached their final name; a failed save or rename is just not counted.
int SaveAllWindows(const std::string& linux_folder, const std::vector<HWND>& only) {
  int saved = 0;
  for (const auto& layer : detail::Windows::Get().VisibleLayers()) {
    if (!only.empty() && std::find(only.begin(), only.end(), layer.hwnd) == only.end()) continue;
    char name[64];
    // Process 42 and window 0x1f give "/42-0000001f.png"; the process id keeps programs that share
    // the folder apart.
    std::snprintf(name, sizeof(name), "/%d-%08x.png", static_cast<int>(::getpid()), layer.hwnd);
    // Written aside and renamed, so a reader never sees half a picture.
    std::string path = linux_folder + name;
    if (SaveWindowPng(layer.hwnd, path + ".part") && std::rename((path + ".part").c_str(), path.c_str()) == 0) ++saved;
  }
  return saved;
}

void RequestWindowPictures(const std::string& linux_folder, const std::vector<HWND>& only) {
  static std::atomic<unsigned> serial{0};
  std::string tmp = RequestFile() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    // Process id, counter and time make repeated requests differ, which the watchers' comparison
    // relies on.
    out << ::getpid() << '.' << ++serial << '.' << std::time(nullptr) << '\t' << linux_folder;
    // A tab precedes the first handle and commas the later ones; an empty list writes no second
    // tab, which the watcher reads as no restriction.
    for (size_t i = 0; i < only.size(); ++i) out << (i ? ',' : '\t') << std::hex << only[i] << std::dec;
    out << '\n';
  }
  std::rename(tmp.c_str(), RequestFile().c_str());
}

}  // namespace platform::display
