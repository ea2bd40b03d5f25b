/*
 * Adapts the core engine's file object to the FileStream interface, whose offsets and lengths
 * arrive as 32-bit halves. The three factory functions return a heap object, or null if memory,
 * opening or wrapping fails. The caller ends its life with Release.
 */
#include "doudizhu/engine/file/file_stream.h"

#include "engine/file/file_stream.h"
#include "platform/kernel/file.h"

#include <new>

namespace doudizhu::engine {
namespace {

// The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
uint64_t Join(DWORD low, DWORD high) { return (static_cast<uint64_t>(high) << 32) | low; }

// The core engine's file object behaves the same; this one splits its
// 64-bit values into the halves of this generation's slots.
class HandleStream final : public FileStream {
 public:
  // There is no reference count: one Release destroys the stream.
  void Release() override { delete this; }
  BOOL Open(const char* path, DWORD flags) override { return file_.Open(path, flags); }
  BOOL Flush() override { return file_.Flush(); }
  BOOL Close() override { return file_.Close(); }
  DWORD Read(void* buffer, DWORD size) override { return file_.Read(buffer, size); }
  DWORD Write(const void* buffer, DWORD size) override { return file_.Write(buffer, size); }
  int64_t Seek(DWORD offset_low, LONG offset_high, DWORD origin) override {
    // Negative offsets survive the joining: low 0xFFFFFFFF with high -1 becomes -1, one byte back.
    return file_.Seek(static_cast<int64_t>(Join(offset_low, static_cast<DWORD>(offset_high))), origin);
  }
  int64_t Tell() override { return file_.GetPosition(); }
  BOOL SetLength(DWORD length_low, DWORD length_high) override {
    uint64_t length = Join(length_low, length_high);
    // A length above INT64_MAX would turn negative in the cast, so it is refused.
    return length <= INT64_MAX && file_.SetLength(static_cast<int64_t>(length));
  }
  int64_t GetLength() override { return file_.GetLength(); }
  BOOL Lock(DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high) override {
    return file_.LockRange(static_cast<int64_t>(Join(offset_low, offset_high)),
                           static_cast<int64_t>(Join(length_low, length_high)));
  }
  BOOL Unlock(DWORD offset_low, DWORD offset_high, DWORD length_low, DWORD length_high) override {
    return file_.UnlockRange(static_cast<int64_t>(Join(offset_low, offset_high)),
                             static_cast<int64_t>(Join(length_low, length_high)));
  }

  BOOL Wrap(HANDLE handle) { return file_.Wrap(handle); }

 private:
  ::engine::Win32File file_;
};

}  // namespace

// The stream is not open yet.
FileStream* CreateFileStream() { return new (std::nothrow) HandleStream; }

FileStream* OpenFileStream(const char* path, DWORD flags) {
  FileStream* stream = CreateFileStream();
  if (stream != nullptr && !stream->Open(path, flags)) {
    stream->Release();
    return nullptr;
  }
  return stream;
}

FileStream* WrapFileHandle(HANDLE handle) {
  // Keeps the concrete type because Wrap is called on HandleStream itself.
  auto* stream = new (std::nothrow) HandleStream;
  if (stream != nullptr && !stream->Wrap(handle)) {
    stream->Release();
    return nullptr;
  }
  return stream;
}

BOOL MoveFile(const char* from, const char* to) { return ::MoveFileA(from, to); }
BOOL DeleteFile(const char* path) { return ::DeleteFileA(path); }

}  // namespace doudizhu::engine
