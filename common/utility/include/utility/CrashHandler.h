// The lobby's handler of crashes: on the first fatal signal it writes the
// layer's standard report as "<name>.dmp" in the program's folder, adds the
// closing text to the report and the log (no box can be shown from a crash)
// and ends the process with a non-zero code. No report program is started.
#pragma once

#include <string>

#include "platform/kernel/crash.h"

// The process ends with this code after a crash report was written.
inline constexpr int kCrashExitCode = 1;

// Keeps the name and installs the handler; the layer acts once per process,
// so a later call changes nothing and gives false. `show_errors` has no case
// here (there is no report library that could be missing).
bool InstallCrashHandler(const char* application_name, bool show_errors);

// The report, run inside the signal handler (async-signal-safe only).
void CrashFilter(platform::CrashReportWriter& out, const platform::CrashInfo& info, void* user);

// The report's file name: every '.' becomes '-', every blank '_', then ".dmp".
std::string CrashDumpName(const std::string& application_name);
