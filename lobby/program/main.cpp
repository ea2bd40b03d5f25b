// The lobby program.
#include "lobby/LobbyStartup.h"
#include "lobby/PatchManagerClient.h"

#include "platform/display/display.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // Registered before RunLobby, so the factory is in place for the lobby's whole run.
  lobby::SetPatchManagerFactory(&lobby::NewPatchManagerClient);
  return lobby::RunLobby(instance, show);
}

int main() {
  // The display is started before WinMain reaches any window code.
  platform::display::Start();
  return WinMain(GetModuleHandleA(nullptr), 0, GetCommandLineA(), SW_SHOWNORMAL);
}
