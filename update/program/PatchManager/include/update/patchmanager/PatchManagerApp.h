// The update program from its start to its end: the log, the parameter
// text and run mode, the single instance, the sockets, the hidden main
// window with the upgrade panel and the lobby link, the run mode's work,
// and the self-renewal copy's removal of its file. The process's exit code.
#pragma once

namespace update::patchmanager {

int RunPatchManager();

}  // namespace update::patchmanager
