// The RiverBoard program: the hook table handed to the framework runner.
#include "chess/client/river_board_hooks.h"
#include "platform/display/display.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  static chess::client::RiverBoardHooks hooks;
  return chess::framework::RunGameFramework(instance, &hooks);
}

int main() {
  platform::display::Start();
  return WinMain(GetModuleHandleA(nullptr), 0, GetCommandLineA(), SW_SHOWNORMAL);
}
