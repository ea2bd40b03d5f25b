// Opens the demo windows on the back end PLATFORM_DISPLAY names.
//   display_demo [--save <folder>] [--seconds <n>] [--until <file>] [--click <x> <y>]
// --save writes a picture of each window and exits; --seconds closes the
// demo after that long (for screenshots of the real windows), --until as
// soon as the file exists; --click
// injects a left click at a screen point once the windows are up. Each
// child that takes a click is printed ("clicked <label>", GBK; a terminal
// shows it in its own encoding).
#include "demo_windows.h"
#include "platform/display/display.h"
#include "platform/kernel/clock.h"
#include "platform/user/input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  std::string save;
  int seconds = 0;
  std::string until_file;
  bool click = false;
  POINT click_at{0, 0};
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--save") == 0) save = argv[++i];
    else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--until") == 0) until_file = argv[++i];
    else if (std::strcmp(argv[i], "--click") == 0 && i + 2 < argc) {
      click = true;
      click_at.x = std::atoi(argv[++i]);
      click_at.y = std::atoi(argv[++i]);
    }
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
  if (click) platform::user::InjectClick(click_at.x, click_at.y);
  DWORD until = seconds > 0 ? GetTickCount() + static_cast<DWORD>(seconds) * 1000 : 0;
  HWND reported = 0;
  while (IsWindow(w.lobby) && (until == 0 || static_cast<int32_t>(until - GetTickCount()) > 0)) {
    display_demo::Pump();
    HWND clicked = display_demo::LastClicked();
    if (clicked && clicked != reported) {
      reported = clicked;
      char label[64] = {};
      GetWindowTextA(clicked, label, sizeof(label));
      std::printf("clicked %s\n", label);  // a terminal shows it in its own encoding
      std::fflush(stdout);
    }
    if (!until_file.empty() && std::filesystem::exists(until_file)) break;
    Sleep(15);
  }
  platform::display::Stop();
  return 0;
}
