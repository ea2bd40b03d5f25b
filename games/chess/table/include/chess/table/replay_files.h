// Replay files on disk: the save and open dialogs ("Replay Files (*.rep)",
// starting in the "Rep" folder of the base directory) and the file streams
// of the engine behind the rules library's source and sink.
#pragma once

#include "chess/replay.h"
#include "platform/user/commdlg.h"

#include <string>

namespace chess::table {

inline constexpr size_t kDialogNameSize = 260;

// The buffers and the request of one file dialog.
struct ReplayDialog {
  OPENFILENAMEA request{};
  char file[kDialogNameSize] = {};
  char title[kDialogNameSize] = {};
  char folder[kDialogNameSize] = {};
};

// The "Rep" folder of the base directory, made when missing; the filter,
// the extension "rep", the overwrite prompt and no read-only box.
void PrepareFileDialog(HWND owner, ReplayDialog* dialog);

// Results of SaveReplayFile.
enum ReplaySaveResult : int { kReplaySaveCancelled = -1, kReplaySaveFailed = 0, kReplaySaved = 1 };

// Written to "<name>.part" beside the chosen file, which is replaced only
// when every write and the close succeeded.
ReplaySaveResult SaveReplayFile(const ReplayLog& log, HWND owner);
// kReplayLoaded .. kReplayLoadCancelled; the list changes only on success.
ReplayLoadResult LoadReplayFile(ReplayLog& log, HWND owner);

}  // namespace chess::table
