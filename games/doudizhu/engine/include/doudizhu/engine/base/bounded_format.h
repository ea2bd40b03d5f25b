// printf formatting into a fixed buffer that never splits a GBK character:
// a text that does not fit is cut at the last whole character.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace doudizhu::engine {

// Writes at most capacity - 1 bytes and a terminator; the bytes written.
// Nothing (0) for a null buffer, a zero capacity or a null format.
size_t FormatBoundedV(char* out, size_t capacity, const char* format, va_list arguments);
size_t FormatBounded(char* out, size_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));

}  // namespace doudizhu::engine
