// Where a resource entry loads its object from, the same for every engine
// generation's entries: its own file (no source given), a file name given
// now and kept in the entry (size 0), or memory data of that size. An entry
// whose file name is "[MEMORYRESOURCE]" came from memory and has no file to
// load from again.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>

namespace engine {

struct EntrySource {
  const char* file = nullptr;  // the entry's file name field, or null
  const void* data = nullptr;  // memory data, or null
  DWORD size = 0;
};

// Fills `out`; false when there is nothing to load: the memory marker, or
// (with `refuse_long`) a given file name that does not fit `capacity`
// (without it, the name is cut to fit).
bool ResolveEntrySource(char* file_name, size_t capacity, const void* source, DWORD size, bool refuse_long,
                        EntrySource* out);
// After a load from memory the entry's file name becomes the marker.
void MarkMemorySource(char* file_name, const EntrySource& source);

}  // namespace engine
