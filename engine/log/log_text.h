// Formatting of log texts into the calling thread's text buffer.
#pragma once

#include <cstdarg>

namespace engine {

// The formatted text, or null when the format is null or invalid (then the
// error line, when given, goes to the debugger output).
const char* FormatLogText(const char* format, va_list args, const char* error_line);

}  // namespace engine
