// The process environment. Every read and write goes through one locked
// helper over the C environment, so libraries that call getenv see the same
// values. Names match without regard to ASCII case, as on Windows; the block
// keeps the order of the C environment (new names go to the end). A change
// puts a new array in `environ` and keeps the old one and its entries
// allocated, so threads that call getenv meanwhile (libraries' among them)
// never read freed memory.
#pragma once

#include "platform/wintypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::env {

// Value of a variable; nullopt when it is absent (an empty value is not).
std::optional<std::string> Get(std::string_view name);
// Sets (or, with nullopt, removes) a variable. False for an empty name or a
// name holding '='.
bool Set(std::string_view name, const std::optional<std::string>& value);
// Every "NAME=value" entry in block order.
std::vector<std::string> Entries();

// Parses a NUL-separated block ending in a double NUL, reading at most
// `max_bytes`; nullopt when no terminator lies within that bound.
std::optional<std::vector<std::string>> ParseBlock(const char* block, size_t max_bytes = 32767);
// The name part of an entry ("" when it has no '=').
std::string_view EntryName(std::string_view entry);

}  // namespace platform::env

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);
// A copy of the block ("A=1\0B=2\0\0"), freed with FreeEnvironmentStringsA.
LPSTR GetEnvironmentStringsA();
BOOL FreeEnvironmentStringsA(LPSTR block);
