// The process environment and INI numbers as texts the room's templates use.
#pragma once

#include <string>

namespace TableRoomOne {

// Appends each environment string ("NAME=value", in the environment's
// order) that begins with `prefix` (letter case aside; every one for an
// empty prefix) to `result`, each followed by `separator`.
void CollectEnvironment(std::string& result, const char* separator, const char* prefix);

// The decimal value of the key's text (read with a 4095-character buffer),
// or `fallback` when the key is missing.
int ReadIniInt(const char* file, const char* section, const char* key, int fallback);

}  // namespace TableRoomOne
