// PatchManager: the update program the lobby starts.
#include "update/patchmanager/PatchManagerApp.h"

int main() { return update::patchmanager::RunPatchManager(); }
