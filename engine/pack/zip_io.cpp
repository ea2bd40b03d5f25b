#include "pack/zip_io.h"

#include "engine/file/file_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {
namespace {

// Layer files.

voidpf ZCALLBACK LayerOpen(voidpf, const void* filename, int mode) {
  if (filename == nullptr) return nullptr;
  DWORD flags = 0;
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ) {
    flags = kFileRead | kFileShareDenyWrite | kFileRandomAccess;
  } else if (mode & ZLIB_FILEFUNC_MODE_EXISTING) {
    flags = kFileReadWrite | kFileShareExclusive;
  } else if (mode & ZLIB_FILEFUNC_MODE_CREATE) {
    flags = kFileReadWrite | kFileShareExclusive | kFileCreate;
  } else {
    return nullptr;
  }
  auto* file = new (std::nothrow) Win32File;
  if (file == nullptr) return nullptr;
  if (!file->Open(static_cast<const char*>(filename), flags | kFileNoInherit)) {
    delete file;
    return nullptr;
  }
  return file;
}

uLong ZCALLBACK LayerRead(voidpf, voidpf stream, void* buffer, uLong size) {
  return static_cast<Win32File*>(stream)->Read(buffer, static_cast<DWORD>(size));
}

uLong ZCALLBACK LayerWrite(voidpf, voidpf stream, const void* buffer, uLong size) {
  return static_cast<Win32File*>(stream)->Write(buffer, static_cast<DWORD>(size));
}

ZPOS64_T ZCALLBACK LayerTell(voidpf, voidpf stream) {
  return static_cast<ZPOS64_T>(static_cast<Win32File*>(stream)->GetPosition());
}

long ZCALLBACK LayerSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* file = static_cast<Win32File*>(stream);
  DWORD from = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? 1 : 2;
  if (origin != ZLIB_FILEFUNC_SEEK_SET && origin != ZLIB_FILEFUNC_SEEK_CUR && origin != ZLIB_FILEFUNC_SEEK_END)
    return -1;
  int64_t target = static_cast<int64_t>(offset);
  int64_t expected = from == 0 ? target : from == 1 ? file->GetPosition() + target : file->GetLength() + target;
  if (expected < 0) return -1;
  return file->Seek(target, from) == expected ? 0 : -1;
}

int ZCALLBACK LayerClose(voidpf, voidpf stream) {
  auto* file = static_cast<Win32File*>(stream);
  int result = file->Close() ? 0 : -1;
  delete file;
  return result;
}

int ZCALLBACK LayerError(voidpf, voidpf) { return 0; }

// Memory archives.

struct MemoryZipFile {
  const uint8_t* data;
  size_t size;
  int mode;
  size_t position;
};

voidpf ZCALLBACK MemoryOpen(voidpf opaque, const void* filename, int mode) {
  if (filename != nullptr || !(mode & ZLIB_FILEFUNC_MODE_READ) || (mode & ZLIB_FILEFUNC_MODE_WRITE)) return nullptr;
  auto* source = static_cast<MemoryZipFile*>(opaque);
  return new (std::nothrow) MemoryZipFile{source->data, source->size, mode, 0};
}

uLong ZCALLBACK MemoryRead(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* m = static_cast<MemoryZipFile*>(stream);
  size_t left = m->position < m->size ? m->size - m->position : 0;
  size_t n = std::min<size_t>(size, left);
  if (n != 0) std::memcpy(buffer, m->data + m->position, n);
  m->position += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK MemoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MemoryTell(voidpf, voidpf stream) { return static_cast<MemoryZipFile*>(stream)->position; }

long ZCALLBACK MemorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* m = static_cast<MemoryZipFile*>(stream);
  uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = m->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = m->size; break;
    default: return -1;
  }
  uint64_t target = base + offset;  // offsets from the end arrive as two's complement
  if (target > m->size) return -1;
  m->position = static_cast<size_t>(target);
  return 0;
}

int ZCALLBACK MemoryClose(voidpf, voidpf stream) {
  delete static_cast<MemoryZipFile*>(stream);
  return 0;
}

int ZCALLBACK MemoryError(voidpf, voidpf) { return 0; }

}  // namespace

void FillLayerFileFunctions(zlib_filefunc64_def* f) {
  f->zopen64_file = LayerOpen;
  f->zread_file = LayerRead;
  f->zwrite_file = LayerWrite;
  f->ztell64_file = LayerTell;
  f->zseek64_file = LayerSeek;
  f->zclose_file = LayerClose;
  f->zerror_file = LayerError;
  f->opaque = nullptr;
}

unzFile OpenZipFile(const char* path) {
  if (path == nullptr || path[0] == 0) return nullptr;
  zlib_filefunc64_def functions;
  FillLayerFileFunctions(&functions);
  return unzOpen2_64(path, &functions);
}

unzFile OpenZipFromMemory(const void* data, size_t size) {
  if (data == nullptr || size == 0) return nullptr;
  // minizip copies the table and opens the stream at once; the source block
  // description only has to live through this call.
  MemoryZipFile source{static_cast<const uint8_t*>(data), size, 0, 0};
  zlib_filefunc64_def functions;
  functions.zopen64_file = MemoryOpen;
  functions.zread_file = MemoryRead;
  functions.zwrite_file = MemoryWrite;
  functions.ztell64_file = MemoryTell;
  functions.zseek64_file = MemorySeek;
  functions.zclose_file = MemoryClose;
  functions.zerror_file = MemoryError;
  functions.opaque = &source;
  return unzOpen2_64(nullptr, &functions);
}

}  // namespace engine
