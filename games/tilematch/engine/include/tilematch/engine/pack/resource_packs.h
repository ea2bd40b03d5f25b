// Files for the engine's resources: from disk below the engine base
// directory first, then, for a relative name, from the attached zip packs
// (newest first, optionally with a password).
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace tilematch::engine {

inline constexpr size_t kFullPathSize = 260;
inline constexpr size_t kPackPathSize = 256;
inline constexpr size_t kPackPasswordSize = 64;

// A path beginning with '\' or '/' or with ':' as its second character as
// it is, any other after the engine base directory; then '/' becomes '\'.
// One static buffer, valid until the next call; null (nothing written) when
// the result would not fit its 260 characters.
const char* MakeFullPath(const char* path);

// With a pattern a new search starts at MakeFullPath(pattern) (a running one
// is closed); with null the running one goes on. The next name that is not
// a folder, or null at the end (the search is then closed).
const char* EnumerateFiles(const char* pattern);

// 1 when the zip at MakeFullPath(path) opened and joined the packs (first
// in the search order); 0 when it is attached already (paths compared
// without regard to case), does not open, or the full path (255) or the
// password (63 characters) is too long for the pack record.
int AttachPack(const char* path, const char* password);
// Closes and forgets every pack.
void DetachAllPacks();
int AttachedPackCount();

// The whole file in a new malloc block (free with std::free) and its size,
// or null after the line "Can't load file from '%s'!". A relative path that
// is not on disk is looked up in the packs; an absolute one never is.
void* LoadDiskFile(const char* path, DWORD* out_size);
// The whole packed file, names compared after '/' -> '\' and ASCII
// upper-casing; the first pack that holds the name answers, also when
// reading it fails (a wrong password fails; it never gives other bytes).
void* LoadPackedFile(const char* name, DWORD* out_size);

// The password of the client's data pack: [Engine] PairLinkPackPassword of
// the work tree's Settings.ini, default the built-in one. Never logged.
const char* DataPackPassword();
const char* DefaultDataPackPassword();

}  // namespace tilematch::engine
