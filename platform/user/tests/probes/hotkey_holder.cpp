// Holds the hot key Alt+L until it is pressed somewhere on the desktop.
// Prints "ready" once registered and "hotkey <id> <lParam>" when it came.
#include "platform/user/winuser.h"

#include <cstdio>

int main() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "HotKeyHolder";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "HotKeyHolder", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  if (!h || !RegisterHotKey(h, 1000, MOD_ALT, 'L')) return 2;
  std::printf("ready\n");
  std::fflush(stdout);
  SetTimer(h, 1, 20000, nullptr);
  MSG m;
  while (GetMessageA(&m, 0, 0, 0) > 0) {
    if (m.message == WM_TIMER) return 3;
    if (m.message == WM_HOTKEY) {
      std::printf("hotkey %lu %ld\n", static_cast<unsigned long>(m.wParam), static_cast<long>(m.lParam));
      std::fflush(stdout);
      return 0;
    }
    DispatchMessageA(&m);
  }
  return 4;
}
