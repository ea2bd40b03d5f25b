// The engine log of the test process (one per process, opened on first
// use), read back for the lines the module wrote.
#pragma once

#include <string>

namespace signin_test {

// Opens the log when none is open; false when it cannot be.
bool EnsureEngineLog();
// How many times the text occurs in the log from byte `from` on.
int CountLogged(const std::string& text, size_t from = 0);
// The log's text so far.
std::string LoggedText();

}  // namespace signin_test
