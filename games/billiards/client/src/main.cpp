// The Billiards program.
#include "billiards/client/billiards_hooks.h"
#include "utility/CrashHandler.h"
#include "platform/display/display.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/crt.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

// The floating-point mode comes first and holds for the whole process; the
// runner's result is the program's (a client that could not start ends
// with a nonzero status).
int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  _control87(billiards::kFloatingPointMode, 0xFFFFFFFFu);
  InstallCrashHandler("_crash", false);
  static billiards::BilliardsHooks hooks;
  return frame::RunGameFramework(instance, &hooks);
}

int main() {
  platform::display::Start();
  return WinMain(GetModuleHandleA(nullptr), 0, GetCommandLineA(), SW_SHOWNORMAL);
}
