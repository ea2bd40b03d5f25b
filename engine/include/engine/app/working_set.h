// Trimming the process's working set after large allocations.
#pragma once

#include "platform/wintypes.h"

namespace engine {

// Makes sure the resource manager exists, then asks the system to page out
// as much of the process as it can; the system call's result.
BOOL TrimWorkingSet();

}  // namespace engine
