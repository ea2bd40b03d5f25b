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
  // 0 for a missing entry and for one larger than a whole read allows.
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

// Closes a pack made by CreatePackMemory; a pack open for writing gets the
// archive comment (null or empty: kPackComment). 0 when nothing was open.
BOOL ClosePack(IPack* pack, const char* comment);

// The data of one entry while a visitor looks at it.
class PackEntryData {
 public:
  virtual ~PackEntryData() = default;
  // Up to `count` bytes; the number read, or -1 on an error.
  virtual long Read(void* buffer, size_t count) = 0;
  // False when the entry was read whole and its CRC does not match.
  virtual bool Finish() = 0;
};

// Walks the entries of a pack made by CreatePackMemory and open for reading,
// in archive order: each entry's stored name, its directory information and
// its data opened with the password (null when it cannot be opened). 0 when
// the pack is not open for reading.
using PackEntryVisitor = void (*)(void* context, const char* name, const PackEntryInfo& info, PackEntryData* data);
BOOL VisitPackEntries(IPack* pack, const char* password, PackEntryVisitor visit, void* context);

// The global comment of every pack this engine writes (48 characters).
extern const char kPackComment[];

}  // namespace engine
