// Zip packs read from a file or memory block, or written entry by entry.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// Directory information of a zip entry as the lookups report it.
struct PackEntryInfo {
  DWORD versionMadeBy;
  DWORD versionNeeded;
  DWORD flags;
  DWORD compressionMethod;
  DWORD dosDate;
  DWORD crc;
  DWORD compressedSize;
  DWORD uncompressedSize;
  DWORD nameLength;
  DWORD extraLength;
  DWORD commentLength;
  DWORD diskNumber;
  DWORD internalAttributes;
  DWORD externalAttributes;
  DWORD second, minute, hour, day, month, year;  // month 0 to 11
};

class IPack {
 public:
  virtual ~IPack() = default;
  virtual void Release() = 0;
  virtual BOOL OpenMemory(const void* data, size_t size, const char* password) = 0;
  // Mode 0 read, 1 create (replacing a file), 2 add behind present entries.
  virtual BOOL OpenFile(const char* path, const char* password, int mode) = 0;
  virtual BOOL Reserved4() = 0;
  virtual BOOL Close() = 0;
  virtual BOOL Exists(const char* name) = 0;
  virtual DWORD GetFileCrc(const char* name) = 0;
  virtual DWORD GetFileSize(const char* name) = 0;
  virtual DWORD Reserved9(DWORD, DWORD) = 0;
  virtual DWORD ReadFile(const char* name, void* buffer, DWORD size) = 0;
  virtual DWORD AddFile(const char* name, const char* disk_path) = 0;
  virtual DWORD AddData(const char* name, const void* data, DWORD size) = 0;
  virtual const char* GetComment() = 0;
  virtual DWORD GetEntryVersion() = 0;
};

// A new closed pack, or null without memory.
IPack* CreatePackMemory();

// The global comment of every pack this engine writes (48 characters).
extern const char kPackComment[];

}  // namespace engine
