// The update program's crash report: on the first fatal signal of the
// process "ERRORLOG.TXT" is written next to the program (the program and the
// exception, where and when, the system, the access, the x86-64 registers,
// the bytes at the instruction, the stack and the modules of the memory
// map), then "Crash.exe" of the program's folder is started with the
// program's file name. No minidump is written (there is no debug-help
// library here). Everything at crash time is async-signal-safe: the texts it
// needs are prepared when the handler is installed.
#pragma once

#include <cstdint>

namespace update::patchmanager {

// Once per process; false when a handler is installed already.
bool InstallCrashHandler();

// The report's name of a Windows-style exception code ("an Access
// Violation"; "an Unknown exception type" for codes not in the table).
const char* ExceptionName(uint32_t code);

}  // namespace update::patchmanager
