// The one log hook of the protocol layer. The code that owns a connection
// sets it (the lobby side passes the engine's log writer with its level);
// tests and peers capture the lines through it. Without a hook, lines go to
// standard error.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace protocol {

// level: the writer's mode (0 log line, 1 log line and debugger output).
using LogHook = std::function<void(int level, const std::string& line)>;

// Sets the process-wide hook; returns the previous one.
LogHook SetLogHook(LogHook hook);

// Writes through `hook` when it is set, else through the process-wide hook.
void LogLine(const LogHook& hook, int level, const std::string& line);
void LogFormat(const LogHook& hook, int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatTextV(const char* format, va_list args);

}  // namespace protocol
