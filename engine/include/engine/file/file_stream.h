// The engine's file interface and its implementation over the layer's files.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <vector>

namespace engine {

// Mode flags of FileStream::Open.
enum FileModeFlags : DWORD {
  kFileRead = 0x0000,
  kFileWrite = 0x0001,
  kFileReadWrite = 0x0002,
  kFileAccessMask = 0x0003,
  kFileShareExclusive = 0x0010,
  kFileShareDenyWrite = 0x0020,
  kFileShareDenyRead = 0x0030,
  kFileShareDenyNone = 0x0040,
  kFileShareMask = 0x0070,
  kFileNoInherit = 0x0080,
  kFileCreate = 0x1000,
  kFileNoTruncate = 0x2000,
  kFileText = 0x4000,
  kFileNoBuffering = 0x10000,
  kFileWriteThrough = 0x20000,
  kFileRandomAccess = 0x40000,
  kFileSequentialScan = 0x80000,
};

class FileStream {
 public:
  virtual ~FileStream() = default;
  virtual void Release() = 0;
  virtual BOOL Open(const char* path, DWORD flags) = 0;
  virtual BOOL Flush() = 0;
  virtual BOOL Close() = 0;
  virtual DWORD Read(void* buffer, DWORD count) = 0;
  virtual DWORD Write(const void* buffer, DWORD count) = 0;
  // origin 0 begin, 1 current, 2 end; returns the new position.
  virtual int64_t Seek(int64_t distance, DWORD origin) = 0;
  virtual int64_t GetPosition() = 0;
  virtual BOOL SetLength(int64_t length) = 0;
  virtual int64_t GetLength() = 0;
  virtual BOOL LockRange(int64_t offset, int64_t count) = 0;
  virtual BOOL UnlockRange(int64_t offset, int64_t count) = 0;
  virtual const char* GetFileName() = 0;
};

class Win32File : public FileStream {
 public:
  Win32File() = default;
  ~Win32File() override;
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;

  void Release() override;
  // Refused when a file is open, for text mode (0x4000), an access value of
  // 3, a share value above 0x40, random access with sequential scan, or a
  // path of 260 characters or more.
  BOOL Open(const char* path, DWORD flags) override;
  BOOL Flush() override;
  BOOL Close() override;
  DWORD Read(void* buffer, DWORD count) override;
  DWORD Write(const void* buffer, DWORD count) override;
  int64_t Seek(int64_t distance, DWORD origin) override;
  int64_t GetPosition() override;
  BOOL SetLength(int64_t length) override;
  int64_t GetLength() override;
  BOOL LockRange(int64_t offset, int64_t count) override;
  BOOL UnlockRange(int64_t offset, int64_t count) override;
  const char* GetFileName() override;

  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Works on an open handle that stays the caller's: Close forgets it and
  // the destructor leaves it open. Refused while a file is open.
  BOOL Wrap(HANDLE handle);

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool owns_ = false;
};

// A new Win32File opened with `flags`, or null when the open fails.
FileStream* OpenFileStream(const char* path, DWORD flags);

// Reads a whole file (shared read, existing file, random-access hint).
// False when it cannot be opened or read completely.
bool ReadWholeFile(const char* path, std::vector<uint8_t>* out);

// Module-wide file search. With a pattern (relative to the base directory)
// a new search starts; with null the running one continues. Directories are
// skipped; the end closes the search and gives null. The name stays valid
// until the next call.
const char* EnumerateFiles(const char* pattern);
// The same search over a pattern that is a full system path already (the
// engine generations with base directories of their own).
const char* EnumerateSystemFiles(const char* full_pattern);

}  // namespace engine
