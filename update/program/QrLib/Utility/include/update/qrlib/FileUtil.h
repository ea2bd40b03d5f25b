// File, folder and path helpers of the update programs. Paths are GBK texts
// in the system's form; every scan for '\' or '/' steps over double-byte
// characters. The folder walk, the trailing-backslash trim, the folder test
// and the program folder are the lobby utility layer's (common/utility,
// `utility/FolderFunctions.h`); callers use them from there.
#pragma once

#include "platform/wintypes.h"

#include <string>

namespace update::qrlib {

// Removes and dispatches every message waiting in the thread's queue; a
// message taken by its window's dialog handling is not dispatched again.
void PumpMessages();

// Size of the file in bytes; 0 when it cannot be opened or sized.
double FileSize(const std::string& path);

std::string ToForwardSlashes(const std::string& path);
std::string ToBackSlashes(const std::string& path);

// Deletes what the folder holds: files, and with `recursive` the folders
// below it once emptied. Names beginning with '.' are left alone; a
// symbolic link is deleted itself, never followed. The cancel event (may be
// 0) is tested after every entry; with `pump`, PumpMessages runs before
// every entry. True when everything was deleted without cancellation.
bool DeleteFolderContents(const std::string& folder, bool recursive, HANDLE cancel, bool pump);
// True at once when the path is no folder; else deletes the contents and
// the folder itself (a link to a folder: the link). True when it is gone.
bool RemoveFolder(const std::string& folder, HANDLE cancel, bool pump);

// Joins a relative path to a base path, resolving leading "." and ".."
// parts; a relative path with a drive comes back unchanged.
std::string ResolveRelativePath(const std::string& base, const std::string& relative);

}  // namespace update::qrlib
