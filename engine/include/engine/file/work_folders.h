// The work tree's folders, named by the ZK_ENVAR_DIR_* variables the lobby
// sets for its modules and child programs. Each accessor joins a relative
// path to its folder with CombinePath into `out` (capacity `size`) and
// answers 1; when the variable is unset or empty nothing is written and it
// answers 0. Variable values are read into 259 characters.
#pragma once

#include <cstddef>

namespace engine {

int GetWorkDirPath(const char* relative, char* out, size_t size);
int GetAreaDirPath(const char* relative, char* out, size_t size);
int GetUserDirPath(const char* relative, char* out, size_t size);
int GetGameDirPath(const char* relative, char* out, size_t size);
int GetBinaryDirPath(const char* relative, char* out, size_t size);
int GetModuleDirPath(const char* relative, char* out, size_t size);

// The relative part is formatted first (at most 259 characters), then joined
// to the work folder.
int FormatWorkDirPath(char* out, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Copies the raw value of ZK_ENVAR_DIR_MODULE (cut to fit `size`) and tells
// whether the variable is set; nothing is written when it is not (an empty
// value counts as unset, as for the accessors).
bool ReadModuleDirVariable(char* out, size_t size);

}  // namespace engine
