// The folder of a module's file, for programs with and without the rest of
// the engine (target engine::module_directory links nothing else).
#pragma once

#include "platform/wintypes.h"

namespace engine {

// With a module: its file name cut at the last '\' (kept in one static
// buffer, which the next such call overwrites). Without one: the engine's
// module directory (empty where no engine is linked or it has not started).
// When `out` is given and `size` is positive, the text is copied into it
// like strncpy: zero-padded up to `size`, unterminated when it fills `size`.
const char* GetModuleDirectory(HMODULE module, char* out, int size);

}  // namespace engine
