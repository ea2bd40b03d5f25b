// minizip I/O tables: archive files through the layer's files, and archives
// held in memory.
#pragma once

#include <minizip/ioapi.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstddef>
#include <cstdint>

namespace engine {

// File functions over Win32File (paths are system paths).
void FillLayerFileFunctions(zlib_filefunc64_def* functions);

// Reader of a zip archive file through the layer, or null.
unzFile OpenZipFile(const char* path);

// Reader of a zip archive held in memory (not copied: it must outlive the
// reader), or null when the block is not a zip archive.
unzFile OpenZipFromMemory(const void* data, size_t size);

}  // namespace engine
