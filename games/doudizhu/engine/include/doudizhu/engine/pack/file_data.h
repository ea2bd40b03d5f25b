// Whole files for the engine: from disk under the program's folder first,
// then (relative names only) from the attached zip packs, newest first.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

// 0 when the pack (its completed path, compared upper-cased) is attached
// already, cannot be opened, or the path or password has 260 characters or
// more. Password null or empty: none.
int AttachResourcePack(const char* path, const char* password);
void DetachResourcePack(const char* path);
void DetachAllResourcePacks();

// The whole file in a new buffer the caller frees with FreeFileData, or null
// after the log line "Can't load file from '%s'!". In a pack the name must
// equal the stored entry name apart from ASCII letter case ('/' and '\'
// differ); the first pack holding it decides.
uint8_t* LoadFileData(const char* name, DWORD* out_size);
void FreeFileData(void* buffer);

// A mask starts a new search (completed like every engine name), null goes
// on with the running one; the next file (or folder, without "." and "..")
// name, or null at the end. One search at a time for both.
const char* FindEngineFiles(const char* mask);
const char* FindEngineFolders(const char* mask);

}  // namespace doudizhu::engine
