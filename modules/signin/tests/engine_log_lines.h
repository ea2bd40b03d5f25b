// The engine log of the test process (one per process, opened on first
// use), read back for the lines the module wrote.
#pragma once

#include <string>

namespace signin_test {

// Opens the log when none is open; false when it cannot be.
bool EnsureEngineLog();
// How many times the text occurs in the log so far.
int CountLogged(const std::string& text);
// The log's text so far.
std::string LoggedText();

}  // namespace signin_test
