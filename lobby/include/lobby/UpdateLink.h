// The check whether a process still runs, as the update client uses it
// before each start of the update program.
#pragma once

#include "platform/wintypes.h"

namespace lobby {

// Whether the process still runs: 0 is not; a child of this process by its
// own record, any other by id and start time. No privilege is raised.
BOOL IsProcessRunning(DWORD processId);
// A process handle kept since its start (immune to id reuse).
BOOL IsProcessHandleRunning(HANDLE process);
// There is no privilege to raise: does nothing.
void EnableDebugPrivilege();

}  // namespace lobby
