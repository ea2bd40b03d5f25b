// The shared-data store of the outside library `Shared`: entries of a fixed
// size under a text key, visible to every process of the user's desktop.
// The library's export `RMQInterface` gives the one store object of the
// process; callers never release it.
#pragma once

#include "platform/wintypes.h"

// Longest key, in bytes.
inline constexpr int kSharedKeyMax = 255;
// Largest entry, in bytes.
inline constexpr int kSharedEntryMax = 16 * 1024 * 1024;

class SharedStore {
 public:
  // A new entry of `size` bytes (zero-filled) under the key, or the entry
  // the key already names (with its own size). The index, or -1 when the
  // key or size is refused or the entry cannot be made. `flags` is unused.
  virtual int Create(const char* key, int size, DWORD flags) = 0;
  // The index of the entry under the key, or -1 when there is none.
  virtual int Find(const char* key) = 0;
  // The entry's size in bytes; -1 for an index that names no entry.
  virtual int GetSize(int index) = 0;
  // The entry's bytes (writable); null for an index that names no entry.
  virtual void* GetData(int index) = 0;
  // This process lets go of the entry: the index becomes invalid, and the
  // entry is gone once no process holds it. False for an unknown index.
  virtual BOOL Delete(int index) = 0;

 protected:
  ~SharedStore() = default;
};

typedef SharedStore* (*RMQInterfaceFn)();
