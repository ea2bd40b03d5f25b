// The shell's "open" verb in its safe form. Web addresses (http or https
// with a host) go to the desktop's opener, xdg-open, as its only argument;
// programs ("X.exe") are started by path; an existing file inside the work
// tree is handed to the opener. Nothing goes through a shell, and
// everything else is refused and logged.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr INT SE_ERR_FNF = 2;
constexpr INT SE_ERR_ACCESSDENIED = 5;
constexpr INT SE_ERR_NOASSOC = 31;

// Greater than 32 on success, else one of the SE_ERR_ codes. The show
// command is not passed on. `file` "IEXPLORE" opens `parameters` as a web
// address; a program gets `parameters` after its quoted path as its command
// line and starts in `directory` (or the current folder).
HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT show);

namespace platform {

// The address as it is handed on, or nullopt when it is no web address:
// scheme http or https (any case), a host of letters, digits, '.', '-' and
// '_' or a bracketed IPv6 address, an optional port, no user part, no
// control characters. Blanks and bytes above 0x7F are percent-encoded.
std::optional<std::string> CheckWebAddress(std::string_view address);

// Opens a web address with the desktop's opener; false (and logged) when
// the address is refused or the opener cannot be started.
bool OpenUrl(std::string_view address);

// Replaces the start of the opener, for tests: the hook receives the argv
// that would run ({"xdg-open", target}) and returns whether it "started".
// An empty hook restores the real opener.
using OpenerHook = std::function<bool(const std::vector<std::string>& argv)>;
void SetOpenerHook(OpenerHook hook);

// The folder (Linux path) whose files ShellExecuteA may open. By default the
// work tree the program runs in: the nearest folder above the program that
// holds "Bin" and "Games"; without one no file is opened.
void SetShellWorkTree(std::string folder);

}  // namespace platform
