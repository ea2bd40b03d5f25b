// FileStream: the older engine's small file object, 13 slots in order, with
// offsets and lengths in low and high 32-bit halves. Its open flags are the
// core engine's (engine/file): 0-1 access (3 refused); 0x70 sharing (0x00 or
// 0x10 nothing, 0x20 read, 0x30 write, 0x40 both, others refused); 0x80 not
// inherited; 0x1000 create (with 0x2000 an existing file is kept); 0x4000
// refused; 0x10000 unbuffered; 0x20000 write-through; 0x40000 random access;
// 0x80000 sequential scan (refused together with 0x40000). Paths of 260
// characters or more are refused. Every operation on a closed stream gives 0.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace doudizhu::engine {

class FileStream {
 public:
  virtual void Release() = 0;                                  // 0
  virtual BOOL Open(const char* path, DWORD flags) = 0;        // 1
  virtual BOOL Flush() = 0;                                    // 2
  virtual BOOL Close() = 0;                                    // 3
  virtual DWORD Read(void* buffer, DWORD size) = 0;            // 4: bytes read
  virtual DWORD Write(const void* buffer, DWORD size) = 0;     // 5: bytes written
  // origin 0 begin, 1 current, 2 end: the new position; 0 for another origin.
  virtual int64_t Seek(DWORD offsetLow, LONG offsetHigh, DWORD origin) = 0;  // 6
  virtual int64_t Tell() = 0;                                                // 7
  virtual BOOL SetLength(DWORD lengthLow, DWORD lengthHigh) = 0;             // 8: seeks there, cuts
  virtual int64_t GetLength() = 0;                                           // 9
  virtual BOOL Lock(DWORD offsetLow, DWORD offsetHigh, DWORD lengthLow, DWORD lengthHigh) = 0;    // 10
  virtual BOOL Unlock(DWORD offsetLow, DWORD offsetHigh, DWORD lengthLow, DWORD lengthHigh) = 0;  // 11
  virtual ~FileStream() = default;  // 12: closes an owned handle

 protected:
  FileStream() = default;
};

// A closed stream (null when out of memory).
FileStream* CreateFileStream();
// A stream opened with `flags`; null (and nothing left behind) when the open fails.
FileStream* OpenFileStream(const char* path, DWORD flags);
// A stream over an open handle that stays the caller's (never closed by it).
FileStream* WrapFileHandle(HANDLE handle);
// Pass-throughs to the layer's MoveFileA and DeleteFileA.
BOOL MoveFile(const char* from, const char* to);
BOOL DeleteFile(const char* path);

}  // namespace doudizhu::engine
