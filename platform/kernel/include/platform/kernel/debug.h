// Debugger services: debugger output goes to stderr when that is a file or
// a pipe (a terminal only with PLATFORM_DEBUG_OUTPUT=1), or to a capture
// that tests read; a debugger is present when the process is traced.
#pragma once

#include "platform/wintypes.h"

#include <string>

void OutputDebugStringA(LPCSTR text);
// TracerPid of /proc/self/status is not 0.
BOOL IsDebuggerPresent();
// SIGTRAP: stops under a debugger, ends the process otherwise.
void DebugBreak();

namespace platform {

// While capturing, debugger output collects in memory instead of stderr.
void CaptureDebugOutput(bool capture);
// The captured text so far, emptied.
std::string TakeDebugOutput();

}  // namespace platform
