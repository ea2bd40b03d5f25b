// Packs, files and configuration objects of this generation: the core's
// zip pack behind this generation's slot order, with the archive comment on
// closing and the extraction of a whole pack; directory chains and file
// times from DOS stamps.
#pragma once

#include "engine/config/ini_file.h"
#include "engine/file/paths.h"
#include "engine/pack/pack_memory.h"
#include "platform/wintypes.h"

#include <cstddef>

namespace chess::engine {

using ::engine::IniFile;

class PackMemory;
PackMemory* CreatePack();

class PackMemory {
 public:
  PackMemory();
  virtual ~PackMemory();
  PackMemory(const PackMemory&) = delete;
  PackMemory& operator=(const PackMemory&) = delete;

  virtual void Release();
  virtual BOOL OpenMemory(const void* data, size_t size, const char* password);
  // Mode 0 read, 1 create, 2 add behind the entries of an existing archive.
  virtual BOOL OpenFile(const char* path, const char* password, int mode);
  virtual BOOL Reserved4();
  // 5: null or empty comment: the engine's own.
  virtual BOOL Close(const char* comment);
  virtual BOOL Exists(const char* name);
  virtual DWORD GetFileCrc(const char* name);
  virtual DWORD GetFileSize(const char* name);
  // 9: every entry written below the directory (see the README for what is
  // refused). FALSE when the pack is not open for reading, the directory is
  // empty, or an entry could not be written whole.
  virtual BOOL ExtractAll(const char* directory, const char* password);
  virtual DWORD Reserved10();
  virtual DWORD ReadFile(const char* name, void* buffer, DWORD size);
  virtual DWORD AddFile(const char* entry_name, const char* disk_path);
  virtual DWORD AddData(const char* entry_name, const void* data, DWORD size);
  virtual DWORD Reserved14(DWORD value);

 private:
  friend PackMemory* CreatePack();
  ::engine::IPack* pack_;
  char password_[260] = {};
  bool reading_ = false;
};

// CreatePack () gives a new closed pack, or null without memory.
using ::engine::CreateIniFile;

// The engine core's (engine/file/paths.h).
using ::engine::MakeDirectories;
// Last-write time (Linux keeps no creation time) from a DOS date (high word)
// and time (low word) of local time; 1 when set.
BOOL SetFileTimeFromDos(const char* path, DWORD dos_date_time);

}  // namespace chess::engine
