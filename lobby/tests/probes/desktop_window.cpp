// A second program on the lobby's desktop: a shown top-level window of the
// class given as the first argument; with "hold" it also holds Alt+L (its
// window exists only once the key is registered). Runs until ended.
#include "platform/user/winuser.h"

#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = argv[1];
  RegisterClassA(&wc);
  if (argc > 2 && std::strcmp(argv[2], "hold") == 0) {
    wc.lpszClassName = "HotKeyHelper";
    RegisterClassA(&wc);
    HWND helper = CreateWindowExA(0, "HotKeyHelper", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr);
    if (helper == 0 || !RegisterHotKey(helper, 1, MOD_ALT, 'L')) return 4;
  }
  HWND probe = CreateWindowExA(0, argv[1], "probe", WS_POPUP, 10, 10, 60, 40, 0, 0, 0, nullptr);
  if (probe == 0) return 3;
  ShowWindow(probe, SW_SHOW);
  MSG m;
  while (GetMessageA(&m, 0, 0, 0) > 0) DispatchMessageA(&m);
  return 0;
}
