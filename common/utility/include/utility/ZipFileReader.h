// Reader of zip archives over minizip, opened through the layer's paths.
// Entry names come back with '\' for '/'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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

 private:
  void CloseAll();

  void* archive_ = nullptr;  // unzFile
  std::string folder_;
};

}  // namespace utility
