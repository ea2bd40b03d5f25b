// Pictures of windows through the display back ends' picture request, and
// the reports of failed waits.
#include "platform/automation/automation.h"

#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/slowdown.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace platform::automation {
namespace {

namespace fs = std::filesystem;

std::mutex g_mu;
std::string g_report_folder;  // guarded by g_mu
std::atomic<unsigned> g_reports{0};

std::string PictureName(const Window& w) {
  char name[64];
  std::snprintf(name, sizeof(name), "%u-%08x.png", static_cast<unsigned>(w.process_id), w.hwnd);
  return name;
}

std::string ReportFolder() {
  std::lock_guard<std::mutex> g(g_mu);
  if (!g_report_folder.empty()) return g_report_folder;
  if (const char* set = std::getenv("PLATFORM_AUTOMATION_REPORTS"); set && *set) return set;
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/desktop-reports-" + std::to_string(getpid());
}

Result<std::vector<std::string>> SaveOf(const std::string& folder, const std::vector<Window>& windows,
                                        DWORD timeout_ms) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Result<std::vector<std::string>>::Fail("pictures: cannot make " + folder + ": " + ec.message());
  std::vector<std::string> paths;
  for (const Window& w : windows) {
    paths.push_back(folder + "/" + PictureName(w));
    fs::remove(paths.back(), ec);  // only pictures of this request count
  }
  if (paths.empty()) return paths;
  std::vector<HWND> asked;
  for (const Window& w : windows) asked.push_back(w.hwnd);
  platform::display::RequestWindowPictures(folder, asked);
  timeout_ms = platform::testing::Scaled(timeout_ms);
  const uint64_t deadline = platform::clock::NowMs() + timeout_ms;
  auto missing = [&] {
    std::vector<std::string> out;
    for (const std::string& p : paths) {
      if (!fs::exists(p, ec)) out.push_back(p);
    }
    return out;
  };
  while (!missing().empty() && platform::clock::NowMs() < deadline) Sleep(20);
  std::vector<std::string> left = missing();
  if (left.empty()) return paths;
  std::string reason = "pictures not written within " + std::to_string(timeout_ms) + " ms (does the process run a display?):";
  for (const std::string& p : left) reason += " " + p;
  return Result<std::vector<std::string>>::Fail(reason);
}

}  // namespace

Result<std::vector<std::string>> SavePictures(const std::string& folder, DWORD process_id, DWORD timeout_ms) {
  std::vector<Window> windows;
  for (const Window& w : ListWindows()) {
    if (w.visible && (process_id == 0 || w.process_id == process_id)) windows.push_back(w);
  }
  return SaveOf(folder, windows, timeout_ms);
}

Result<std::string> SavePicture(HWND hwnd, const std::string& folder, DWORD timeout_ms) {
  Result<Window> w = GetWindow(hwnd);
  while (w && w->parent) w = GetWindow(w->parent);
  if (!w) return Result<std::string>::Fail(w.error());
  if (!w->visible) return Result<std::string>::Fail("picture of " + WindowLine(*w) + ": the window is hidden");
  auto saved = SaveOf(folder, {*w}, timeout_ms);
  if (!saved) return Result<std::string>::Fail(saved.error());
  return saved->front();
}

void SetReportFolder(const std::string& folder) {
  std::lock_guard<std::mutex> g(g_mu);
  g_report_folder = folder;
}

std::string WaitFailure(const std::string& what, HWND window) {
  std::string text = "not seen: " + what + "\nwindows present:\n";
  std::vector<Window> windows = ListWindows();
  if (windows.empty()) text += "  (none)\n";
  for (const Window& w : windows) text += "  " + WindowLine(w) + "\n";
  if (window) {
    Result<Description> d = Describe(window);
    text += d ? "elements of the window:\n" + d->Tree() : "elements of the window: " + d.error() + "\n";
  }
  const std::string folder = ReportFolder() + "/report-" + std::to_string(++g_reports);
  auto pictures = SavePictures(folder, 0, 3000);
  if (pictures) {
    text += "pictures (" + std::to_string(pictures->size()) + ") in " + folder;
  } else {
    text += "pictures in " + folder + ": " + pictures.error();
  }
  return text;
}

}  // namespace platform::automation
