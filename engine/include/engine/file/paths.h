// Base directory and the path rules of engine file names.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace engine {

// Null: the base becomes the module directory. Empty: the base becomes
// empty. Otherwise the path must be absolute (drive letter, or a leading '\'
// or '/' as the layer gives paths) and name an existing directory; trailing
// separators are dropped and '/' become '\'. Any violation: 0, no change.
BOOL SetBaseDirectory(const char* path);

// The base directory; copied into `buffer` (capacity `size`) when both are given.
const char* GetBaseDirectory(char* buffer, size_t size);

// Resolves `path` against `base`: "." and ".." components at the start of the
// path are consumed, a path with a drive letter is returned as it is (out is
// not written), a path starting with a separator lands at the base's root.
// The separator of the result is '\' when either text holds one, else '/'.
// The result is written to `out` (capacity `out_size`) and `out` returned.
const char* CombinePath(const char* path, const char* base, char* out, size_t out_size);
const char* CombinePathTo(const char* path, const char* base, char* out, size_t out_size);

// CombinePath on the base directory into the engine's path buffer, copied to
// `destination` (capacity `size`; 0 = the whole buffer) when given. Returns
// the engine's path buffer.
const char* MakeEnginePath(const char* path, char* destination, size_t size);

// Every '/' becomes '\' in place.
char* ToBackslashPath(char* text);

// Creates every missing level of a '\' folder path (a trailing '\'
// ignored), never the drive root ("X:\") or a leading "\\". 0 when a
// level cannot be made (the levels before it stay).
BOOL MakeDirectories(const char* path);

}  // namespace engine
