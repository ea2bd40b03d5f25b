// The TributeCards program.
#include "guandan/client/tribute_cards_hooks.h"
#include "platform/display/display.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

// The runner's result is the program's: a client that could not start
// (no transport library) ends with a nonzero status.
int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  static guandan::TributeCardsHooks hooks;
  return frame::RunGameFramework(instance, &hooks);
}

int main() {
  platform::display::Start();
  return WinMain(GetModuleHandleA(nullptr), 0, GetCommandLineA(), SW_SHOWNORMAL);
}
