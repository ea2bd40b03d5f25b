// Processes: CreateProcessA over posix_spawn (never a shell), process
// handles in the shared table (wait, exit code, terminate), liveness of any
// pid, and finding processes by program name.
#pragma once

#include "platform/wintypes.h"

#include <string_view>
#include <vector>

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
typedef STARTUPINFOA* LPSTARTUPINFOA;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;

constexpr DWORD CREATE_UNICODE_ENVIRONMENT = 0x00000400;
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
constexpr DWORD PROCESS_TERMINATE = 0x0001;
constexpr DWORD PROCESS_QUERY_INFORMATION = 0x0400;
constexpr DWORD PROCESS_QUERY_LIMITED_INFORMATION = 0x1000;
constexpr DWORD PROCESS_ALL_ACCESS = 0x001FFFFF;

// Failures: ERROR_FILE_NOT_FOUND (no such program), ERROR_DIRECTORY (file.h:
// no such folder), ERROR_INVALID_PARAMETER (no command, bad block).
//
// The program is `application` when given, else the first word of
// `command_line` (an unquoted path with blanks is tried at each blank, the
// shortest existing one first); a relative program is looked for in this
// program's folder, then in the current folder. Program paths follow the
// layer's naming rule ("X.exe" is the program X).
//
// The child's argv is `command_line` split the Windows way, and its
// GetCommandLineA is `command_line` itself. `environment` (NUL-separated,
// double NUL, ANSI only) replaces the inherited environment: its loader
// variables (LD_*) are dropped and the layer's own variables are added from
// this process (desktop, display, session, HOME, PATH, every PLATFORM_*),
// which the block cannot override. Handle inheritance, creation flags other
// than the Unicode block, and the start-up record are accepted and ignored.
BOOL CreateProcessA(LPCSTR application, LPSTR command_line, LPSECURITY_ATTRIBUTES process_attributes,
                    LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit_handles, DWORD flags,
                    LPVOID environment, LPCSTR current_directory, LPSTARTUPINFOA startup_info,
                    LPPROCESS_INFORMATION process_information);

// A handle to any running process of this machine: the state of our own
// children is exact; other processes are recognised by pid and start time,
// so a reused pid never passes for the opened process.
HANDLE OpenProcess(DWORD access, BOOL inherit, DWORD pid);
// STILL_ACTIVE (259) while the process runs. Exit statuses above 255 are
// not kept by Linux; a process killed by a signal gives the code of
// TerminateProcess, or a Windows-style code of the signal.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code);
BOOL TerminateProcess(HANDLE process, UINT exit_code);
DWORD GetProcessId(HANDLE process);
DWORD GetCurrentProcessId();
// Pseudo handle of this process.
HANDLE GetCurrentProcess();
[[noreturn]] void ExitProcess(UINT exit_code);
BOOL SetProcessWorkingSetSize(HANDLE process, SIZE_T minimum, SIZE_T maximum);
BOOL SetPriorityClass(HANDLE process, DWORD priority_class);

namespace platform {

// Ids of the running processes whose program, named as system code sees it
// ("Lobby.exe"), equals `program_name` byte for byte, among the processes
// of the caller's desktop (the session: see desktop.h). A program whose file
// was replaced while it runs still counts.
std::vector<DWORD> FindProcessesByProgramName(std::string_view program_name);

}  // namespace platform
