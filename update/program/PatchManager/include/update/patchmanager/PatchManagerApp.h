// The update program from its start to its end: the crash handler and the
// log, the parameter text and run mode, the single instance, the skin, the
// sockets, the main window run modally, and the self-renewal copy's removal
// of its file. The process's exit code is the quit request's that ended the
// main window (0 when none did).
#pragma once

#include "platform/mfc/afxwin.h"
#include "update/patchmanager/Startup.h"

#include <string>

namespace update::patchmanager {

class PatchManagerApp final : public CWinApp {
 public:
  // The crash handler and the program's log, before anything else.
  PatchManagerApp();
  // The self-renewal copy unlinks its own file.
  ~PatchManagerApp() override;

  // Runs the main window modally; always FALSE: there is no message loop
  // of the program's own.
  BOOL InitInstance() override;
  // Releases the single instance; the exit code.
  int ExitInstance() override;

 private:
  const std::string folder_;
  Startup startup_;
  SingleInstance instance_;
  int exitCode_ = 0;
};

// Makes the application object and runs it; the exit code.
int RunPatchManager();

}  // namespace update::patchmanager
