// The PairLink program.
#include "platform/display/display.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "tilematch/client/tile_match_app.h"

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return tilematch::client::RunPairLink(instance); }

int main() {
  // The display is started before WinMain, which builds the windows through RunPairLink; WinMain's
  // result becomes the exit code of the process.
  platform::display::Start();
  return WinMain(GetModuleHandleA(nullptr), 0, GetCommandLineA(), SW_SHOWNORMAL);
}
