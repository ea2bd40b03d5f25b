/*
 * Records the messages of test windows and gives each test process a scratch desktop folder.
 * Windows from Make use TestProc, which appends to a shared log, then asks the window's handler,
 * then falls back to DefWindowProcA. One mutex guards the log and the handler map, and it is never
 * held while a handler runs. The folder is created during static initialisation, before any test
 * body runs.
 */
#include "support.h"

#include "platform/kernel/desktop.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace usertest {
namespace {

std::mutex g_mu;
std::vector<Recorded> g_log;
std::map<HWND, Handler> g_handlers;
std::string g_desktop;

// Each test process gets its own desktop folder, removed at exit.
const bool g_desktop_ready = [] {
  // mkdtemp writes the final name into this array, so it cannot be a string literal.
  char tmpl[] = "/tmp/user-test-XXXXXX";
  if (char* dir = mkdtemp(tmpl)) {
    g_desktop = dir;
    // Set during start-up so that it is in place before a test first uses the desktop.
    setenv(platform::kEnvDesktop, dir, 1);
    std::atexit([] {
      if (DIR* d = opendir(g_desktop.c_str())) {
        while (dirent* e = readdir(d)) {
          std::string n = e->d_name;
          // rmdir removes only an empty folder, so the files go first. Subfolders are not
          // descended into.
          if (n != "." && n != "..") unlink((g_desktop + "/" + n).c_str());
        }
        closedir(d);
      }
      rmdir(g_desktop.c_str());
    });
  }
  return true;
}();

LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // The handler is copied out under the lock and called after it is released. Handlers may send
  // messages or call SetHandler, which come back to the same non-recursive mutex.
  Handler h;
  {
    std::lock_guard<std::mutex> g(g_mu);
    g_log.push_back({hwnd, msg, wparam, lparam});
    auto it = g_handlers.find(hwnd);
    if (it != g_handlers.end()) h = it->second;
  }
  if (h) {
    // An empty optional means not handled, so the message goes on to the default procedure.
    if (auto r = h(hwnd, msg, wparam, lparam)) return *r;
  }
  if (msg == WM_NCDESTROY) {
    // This is the last message of a window, so its handler is dropped here and cannot be applied
    // to a later window with the same handle.
    std::lock_guard<std::mutex> g(g_mu);
    g_handlers.erase(hwnd);
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

void RegisterOnce() {
  // A static local runs its initialiser once, even with several threads calling.
  static bool done = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestProc;
    wc.lpszClassName = "UserTestWindow";
    RegisterClassA(&wc);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "UserTestDblClk";
    RegisterClassA(&wc);
    return true;
  }();
  (void)done;
}

}  // namespace

ATOM RegisterLoggingClass(const char* name, UINT style) {
  WNDCLASSA wc{};
  wc.style = style;
  wc.lpfnWndProc = TestProc;
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

std::vector<Recorded> Log() {
  std::lock_guard<std::mutex> g(g_mu);
  return g_log;
}

std::vector<Recorded> Log(std::initializer_list<UINT> only) {
  std::vector<Recorded> out;
  for (auto& r : Log()) {
    for (UINT m : only) {
      if (r.msg == m) out.push_back(r);
    }
  }
  return out;
}

std::vector<UINT> Messages(std::initializer_list<UINT> only) {
  std::vector<UINT> out;
  for (auto& r : Log(only)) out.push_back(r.msg);
  return out;
}

void ClearLog() {
  std::lock_guard<std::mutex> g(g_mu);
  g_log.clear();
}

void SetHandler(HWND hwnd, Handler handler) {
  std::lock_guard<std::mutex> g(g_mu);
  g_handlers[hwnd] = std::move(handler);
}

HWND Make(DWORD style, int x, int y, int w, int h, HWND parent, DWORD ex_style, const char* cls, const char* title) {
  RegisterOnce();
  return CreateWindowExA(ex_style, cls, title, style, x, y, w, h, parent, 0, 0, nullptr);
}

int Pump() {
  int n = 0;
  MSG m;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // PeekMessageA has already removed the quit message, so it is posted again for whoever runs
      // the next loop. It does not count as dispatched.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
    ++n;
  }
  return n;
}

void Drain() {
  MSG m;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
    // A paint message comes back for as long as the window has an update region. Since nothing is
    // dispatched here, validating is what lets the loop end.
    if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
  }
}

std::string Desktop() { return g_desktop; }

}  // namespace usertest
