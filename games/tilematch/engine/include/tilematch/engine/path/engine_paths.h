// Paths against the engine base directory and the comma-separated numbers
// of animation scripts.
#pragma once

#include "engine/base/text.h"

#include <cstdint>
#include <string>

namespace tilematch::engine {

using ::engine::SplitTokens;

inline constexpr size_t kEnginePathSize = 260;

// Joins a relative `path` to `base`, resolving leading "." and ".." parts;
// '\' is the separator when either text has one, else '/'. A path with a
// drive letter comes back itself and `out` is not written; otherwise the
// result is copied into `out` of `out_size` bytes (when not null; cut
// without splitting a character), which is returned.
const char* CombinePath(const char* path, const char* base, char* out, size_t out_size);

// The engine base directory, with its trailing separator ("" at first).
const std::string& EngineBaseDirectory();
void SetEngineBaseDirectory(const char* directory);

// CombinePath against the engine base directory into one engine-wide buffer
// of 260 characters (overwritten by the next call), copied into `out` too
// when given.
const char* MakeEnginePath(const char* path, char* out);

struct IntPair {
  int32_t x = 0;
  int32_t y = 0;
};
struct IntQuad {
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  int32_t d = 0;
};

// "x,y" and "a,b,c,d": each field read with atol (at most 31 characters);
// a missing or unreadable field is 0, a null text gives zeros.
IntPair ParseIntPair(const char* text);
IntQuad ParseIntQuad(const char* text);

}  // namespace tilematch::engine
