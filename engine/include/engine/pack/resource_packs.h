// Attached resource packs and the whole-file loaders of the engine.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>

namespace engine {

// Pack paths are made full against the base directory and upper-cased; two
// spellings that normalise alike name one pack.
BOOL AttachPack(const char* path, const char* password, BOOL close_now);
// remove 0: the pack stays attached but closed (its name index is kept).
BOOL DetachPack(const char* path, BOOL remove);
BOOL DetachAllPacks();

// The whole entry in a new buffer (free with SafeFree), or null. Names
// compare after '/' -> '\' and ASCII upper-casing. A null or empty pack path
// searches every attached pack in attachment order.
void* LoadPackedFile(const char* name, DWORD* out_size, const char* pack_path);

// The whole file under the base directory in a new buffer, or null. A
// relative path that is not on disk is looked up in the packs unless
// `disk_only`; an absolute path never is.
void* LoadDiskFile(const char* path, DWORD* out_size, BOOL disk_only);
// LoadDiskFile without its log line: `failure` gets the line it would write
// (empty when it writes none), for the caller to log in its own turn.
void* ReadDiskFile(const char* path, DWORD* out_size, BOOL disk_only, std::string* failure);

// -1 for a null or empty name, -2 when it starts with the separator, -3 for a
// character the table does not allow, else the number of separators.
int CountNameScopes(const uint8_t* allowed, const char* name, char separator);

// Number of attached packs.
int AttachedPackCount();

}  // namespace engine
