// Single-instance start in the manner of the lobby: the first instance finds
// no window of its class and opens one (minimised, so the second has to
// restore it); a second instance finds it, restores it, brings it to the
// front and exits with -1. Prints "first <hwnd>" or "second <hwnd>".
#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

#include <cstdio>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCDESTROY) PostQuitMessage(0);
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace

int main() {
  if (HWND other = FindWindowA("HALCYONWARE_LOBBY", nullptr)) {
    if (IsIconic(other) || !IsWindowVisible(other)) ShowWindow(other, SW_RESTORE);
    SetForegroundWindow(other);
    std::printf("second %u\n", other);
    std::fflush(stdout);
    return -1;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = "HALCYONWARE_LOBBY";
  RegisterClassA(&wc);
  HWND h = CreateWindowExA(0, "HALCYONWARE_LOBBY", "游戏大厅", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300, 0, 0, 0,
                           nullptr);
  if (!h) return 2;
  ShowWindow(h, SW_SHOWMINNOACTIVE);
  std::printf("first %u\n", h);
  std::fflush(stdout);
  SetTimer(h, 1, 20000, nullptr);  // never runs for ever
  MSG m;
  while (GetMessageA(&m, 0, 0, 0) > 0) {
    if (m.message == WM_TIMER) break;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}
