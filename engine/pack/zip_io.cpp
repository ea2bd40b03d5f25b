/*
 * Supplies the callback tables through which minizip does its I/O, one set over Win32File and one
 * over a block of memory. An open callback allocates a stream object, which minizip passes back to
 * the later callbacks, and the close callback deletes it. Each stream keeps its own logical
 * position: seeks only change that number, and reads and writes advance it by the bytes really
 * moved. Failures reach minizip as null streams, short counts or -1, since the error callbacks
 * report nothing.
 */
#include "pack/zip_io.h"

#include "engine/file/file_stream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace engine {
namespace {

// Layer files. minizip reads the directory in many small pieces, so reads
// go through a read-ahead buffer; a write drops it.

struct LayerStream {
  // The file's own pointer is not relied on: LayerRead and LayerWrite seek to position before they
  // touch the file.
  Win32File file;
  std::vector<uint8_t> buffer;
  int64_t buffer_start = 0;  // file offset of buffer[0]
  int64_t position = 0;
};

constexpr size_t kReadAhead = 64 * 1024;

voidpf ZCALLBACK LayerOpen(voidpf, const void* filename, int mode) {
  if (filename == nullptr) return nullptr;
  DWORD flags = 0;
  // Pure reading must be tested first, on the masked read and write bits; the later branches test
  // single flags and open the file for writing as well.
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ) {
    flags = kFileRead | kFileShareDenyWrite | kFileRandomAccess;
  } else if (mode & ZLIB_FILEFUNC_MODE_EXISTING) {
    flags = kFileReadWrite | kFileShareExclusive;
  } else if (mode & ZLIB_FILEFUNC_MODE_CREATE) {
    flags = kFileReadWrite | kFileShareExclusive | kFileCreate;
  } else {
    return nullptr;
  }
  auto* stream = new (std::nothrow) LayerStream;
  if (stream == nullptr) return nullptr;
  if (!stream->file.Open(static_cast<const char*>(filename), flags | kFileNoInherit)) {
    delete stream;
    return nullptr;
  }
  return stream;
}

// Loops until the request is filled, first from the buffer, then from the file. With an empty
// buffer, 46 bytes wanted at position 1000 cause a 64 KiB read that sets buffer_start to 1000; the
// next pass copies the 46 bytes and leaves position at 1046.
uLong ZCALLBACK LayerRead(voidpf, voidpf opaque_stream, void* out, uLong size) {
  auto* s = static_cast<LayerStream*>(opaque_stream);
  auto* to = static_cast<uint8_t*>(out);
  uLong done = 0;
  while (done < size) {
    int64_t end = s->buffer_start + static_cast<int64_t>(s->buffer.size());
    if (s->position >= s->buffer_start && s->position < end) {
      size_t at = static_cast<size_t>(s->position - s->buffer_start);
      size_t n = std::min<size_t>(size - done, s->buffer.size() - at);
      std::memcpy(to + done, s->buffer.data() + at, n);
      done += static_cast<uLong>(n);
      s->position += static_cast<int64_t>(n);
      continue;
    }
    // Tested against what is still missing, so a request for 100000 bytes with 10 buffered copies
    // those 10 and reads the other 99990 directly into the caller's memory. The buffer is left as
    // it was.
    if (size - done >= kReadAhead) {  // large reads go straight to the file
      if (s->file.Seek(s->position, 0) != s->position) break;
      DWORD got = s->file.Read(to + done, static_cast<DWORD>(size - done));
      done += got;
      s->position += got;
      break;
    }
    s->buffer.resize(kReadAhead);
    if (s->file.Seek(s->position, 0) != s->position) break;
    DWORD got = s->file.Read(s->buffer.data(), static_cast<DWORD>(kReadAhead));
    // Trimmed to what arrived, so that near the end of the file the range test above does not
    // serve bytes that were not read.
    s->buffer.resize(got);
    s->buffer_start = s->position;
    // Nothing more to get: without this exit the loop would repeat the same empty read for ever.
    // The caller sees a short count.
    if (got == 0) break;
  }
  return done;
}

uLong ZCALLBACK LayerWrite(voidpf, voidpf opaque_stream, const void* data, uLong size) {
  auto* s = static_cast<LayerStream*>(opaque_stream);
  // The buffered bytes may overlap the range being written, and a later read would return the old
  // contents.
  s->buffer.clear();
  if (s->file.Seek(s->position, 0) != s->position) return 0;
  DWORD written = s->file.Write(data, static_cast<DWORD>(size));
  s->position += written;
  return written;
}

ZPOS64_T ZCALLBACK LayerTell(voidpf, voidpf opaque_stream) {
  return static_cast<ZPOS64_T>(static_cast<LayerStream*>(opaque_stream)->position);
}

long ZCALLBACK LayerSeek(voidpf, voidpf opaque_stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<LayerStream*>(opaque_stream);
  // minizip hands over a negative offset as a huge unsigned number; the cast makes it negative
  // again. With a file of 1000 bytes, -22 from the end gives 978.
  int64_t target = static_cast<int64_t>(offset);
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: break;
    case ZLIB_FILEFUNC_SEEK_CUR: target += s->position; break;
    case ZLIB_FILEFUNC_SEEK_END: target += s->file.GetLength(); break;
    default: return -1;
  }
  // Only a position before the start is refused. One past the end is accepted, and reads from
  // there find nothing.
  if (target < 0) return -1;
  s->position = target;
  return 0;
}

int ZCALLBACK LayerClose(voidpf, voidpf opaque_stream) {
  auto* s = static_cast<LayerStream*>(opaque_stream);
  int result = s->file.Close() ? 0 : -1;
  // The stream is freed even when closing the file fails, so it must not be used again after
  // either result.
  delete s;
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
  // Accepts only the null name that OpenZipFromMemory passes, and only reading.
  if (filename != nullptr || !(mode & ZLIB_FILEFUNC_MODE_READ) || (mode & ZLIB_FILEFUNC_MODE_WRITE)) return nullptr;
  auto* source = static_cast<MemoryZipFile*>(opaque);
  // The stream gets its own copy of the description with a fresh position; the archive bytes stay
  // the caller's.
  return new (std::nothrow) MemoryZipFile{source->data, source->size, mode, 0};
}

uLong ZCALLBACK MemoryRead(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* m = static_cast<MemoryZipFile*>(stream);
  // Clamped to the bytes left, so a read at the end returns 0 and one across it returns the part
  // that exists.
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
  // One unsigned comparison catches both ends: in a block of 1000 bytes, -22 from the end wraps
  // round to 978, while -1 from position 0 becomes a huge number and is refused. A target equal to
  // the size is allowed.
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
  // The layer callbacks ignore this argument; what they need is in the stream.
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
  // Only MemoryOpen reads this pointer; the other callbacks work on the stream it returned.
  functions.opaque = &source;
  return unzOpen2_64(nullptr, &functions);
}

}  // namespace engine
