// Texts cut to the room the table gives them, never splitting a
// double-byte character.
#pragma once

#include <string>

namespace guandan {

// A nickname as seats and the history panel show it: at most 12 bytes
// whole; a longer one keeps its characters up to and including the one at
// which the byte count reaches 12, then "...".
std::string CutName(const char* name);

// A file name as the settings panel's path label shows it: at most 34
// bytes whole; a longer one keeps its first 30 bytes (less when a
// double-byte character would be cut), then "...".
std::string ShortenPath(const char* path);

}  // namespace guandan
