// PatchManager: the update program the lobby starts.
#include "platform/display/display.h"
#include "update/patchmanager/PatchManagerApp.h"

int main() {
  platform::display::Start();
  return update::patchmanager::RunPatchManager();
}
