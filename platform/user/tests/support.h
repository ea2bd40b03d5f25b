// Test helpers: a private desktop per test process, a logging window class
// with per-window handlers, and queue pumping.
#pragma once

#include "platform/user/winuser.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <ostream>

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace usertest {

struct Recorded {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// Every message a window of the test class gets, in order.
std::vector<Recorded> Log();
// The logged messages with one of the given numbers.
std::vector<Recorded> Log(std::initializer_list<UINT> only);
std::vector<UINT> Messages(std::initializer_list<UINT> only);
void ClearLog();

using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;
// A handler that answers before the default procedure (nullopt: default).
void SetHandler(HWND hwnd, Handler handler);

// "UserTestWindow" (plain) and "UserTestDblClk" (CS_DBLCLKS) are registered
// on first use.
HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = 0, DWORD ex_style = 0,
          const char* cls = "UserTestWindow", const char* title = "test");

// Registers another class whose windows log and take handlers.
ATOM RegisterLoggingClass(const char* name, UINT style = 0);

// Dispatches everything ready; returns the number of messages dispatched.
int Pump();
// Removes everything queued, WM_QUIT included.
void Drain();

// The desktop folder of this test process.
std::string Desktop();

// Windows a test made, destroyed at its end.
class KeptWindows {
 public:
  HWND Keep(HWND hwnd) {
    kept_.push_back(hwnd);
    return hwnd;
  }
  void DestroyKept() {
    for (HWND h : kept_) {
      if (IsWindow(h)) DestroyWindow(h);
    }
    kept_.clear();
    Drain();
  }

 private:
  std::vector<HWND> kept_;
};

}  // namespace usertest
