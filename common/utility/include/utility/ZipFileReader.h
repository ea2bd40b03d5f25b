// Reader of zip archives over minizip, opened through the layer's paths.
// Entry names come back with '\' for '/'. Extraction joins entry names under
// the destination with the layer's checked join: a name that is absolute,
// has a drive, UNC or ':' part, or holds a ".." component fails the
// extraction. Each file is written under a temporary name beside its target
// and renamed over it only when the copy ended normally.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/wintypes.h"

namespace utility {

struct ZipEntryInfo {
  char name[260];
  char comment[255];
  uint32_t versionMadeBy;
  uint32_t versionNeeded;
  uint32_t flags;
  uint32_t compressionMethod;
  uint32_t dosDate;
  uint32_t crc;
  uint32_t compressedSize;
  uint32_t uncompressedSize;
  uint32_t internalAttributes;
  uint32_t externalAttributes;
  uint8_t isFolder;  // DOS directory attribute (0x10) in the external attributes
};

class ZipFileReader {
 public:
  explicit ZipFileReader(const char* path = nullptr);
  ~ZipFileReader();
  ZipFileReader(const ZipFileReader&) = delete;
  ZipFileReader& operator=(const ZipFileReader&) = delete;

  // Closes what is open, then opens the archive at the full path of `path`.
  bool Open(const char* path);
  // Information of the current entry; false without an archive.
  bool GetEntryInfo(ZipEntryInfo* info);
  // Makes the entry of exactly this name (ignoring case) current; else, with
  // `by_file_name`, the first entry whose name without its folders matches.
  bool LocateEntry(const char* name, bool by_file_name);
  bool OpenEntry();
  // Bytes read (0 at the end, negative on an error; 0 without an archive).
  int ReadEntry(void* buffer, unsigned size);
  // False when the archive reports a CRC mismatch, or without an archive.
  bool CloseEntry();

  bool IsOpen() const { return archive_ != nullptr; }
  // Drive and folder of the open archive, with the trailing '\'.
  const std::string& folder() const { return folder_; }

  // Closes the entry and the archive; true when the archive closed cleanly.
  bool Close();
  // Entries of the archive; 0 without one.
  unsigned EntryCount();
  // Null or empty: the next entry. Else the next entry whose extension
  // (without the dot) equals `extension`, letter case ignored.
  bool NextWithExtension(const char* extension);
  // Writes the current entry below `destination` (null: the default
  // folder). `target_path` receives the target before any suffix; with
  // `use_suffix` the file is written as target + suffix (".tmp" for null).
  // A non-zero `byte_limit` bounds the entry's size.
  bool ExtractCurrent(const char* destination, std::string* target_path, bool flatten, bool use_suffix,
                      const char* suffix, uint64_t byte_limit = 0);
  // Every entry from the first one; false at the first failing entry, for
  // an empty archive and without an archive.
  bool ExtractAll(const char* destination, bool flatten, uint64_t byte_limit = 0);
  // The archive's full path without its extension ("C:\u\pkg.zip" gives
  // "C:\u\pkg"); extraction's default destination.
  const std::string& default_folder() const { return default_folder_; }
  void set_default_folder(std::string folder) { default_folder_ = std::move(folder); }

 private:
  void CloseAll();
  bool CopyCurrentTo(const std::string& path, uint64_t byte_limit);

  void* archive_ = nullptr;  // unzFile
  std::string folder_;
  std::string default_folder_;
};

// Opens the archive and extracts everything below `destination` (made the
// default folder and created when it does not exist); false when the archive
// does not open or an entry fails. The destination is not created for an
// archive that does not open.
bool UnzipArchive(const char* archive, const char* destination, bool flatten, uint64_t byte_limit = 0);
// Makes sure the folder exists, creating missing parents first. A bare name
// without '\' that does not exist counts as present.
bool EnsureFolder(const std::string& folder);
// EnsureFolder of the text before the path's last '\'; false without one.
bool EnsureParentFolder(const std::string& path);
// Sets the file's last-write time (and creation time where the file system
// keeps one) to the DOS date (high 16 bits) and time (low 16 bits), taken
// as local time; the last-access time is kept.
bool SetFileTimeFromDos(const std::string& path, uint32_t dos_date_time);

}  // namespace utility
