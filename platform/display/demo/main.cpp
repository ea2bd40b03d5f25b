// Opens the demo windows on the back end PLATFORM_DISPLAY names.
//   display_demo [--save <folder>] [--seconds <n>]
// --save writes a picture of each window and exits; --seconds closes the
// demo after that long (for screenshots of the real windows).
#include "demo_windows.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  std::string save;
  int seconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--save") == 0) save = argv[i + 1];
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[i + 1]);
  }
  if (!platform::display::Start()) return 1;
  display_demo::Windows w = display_demo::Open(40, 40);
  if (!save.empty()) {
    int n = platform::display::SaveAllWindows(save);
    platform::display::SaveScreenPng(save + "/screen.png");
    std::printf("saved %d windows\n", n);
    platform::display::Stop();
    return n == 2 ? 0 : 1;
  }
  DWORD until = seconds > 0 ? GetTickCount() + static_cast<DWORD>(seconds) * 1000 : 0;
  while (IsWindow(w.lobby) && (until == 0 || static_cast<int32_t>(until - GetTickCount()) > 0)) {
    display_demo::Pump();
    if (HWND clicked = display_demo::LastClicked()) {
      char label[64] = {};
      GetWindowTextA(clicked, label, sizeof(label));
      std::printf("clicked %08x\n", clicked);
      std::fflush(stdout);
    }
    Sleep(15);
  }
  platform::display::Stop();
  return 0;
}
