/*
 * Opens a zip archive through minizip and gives access to one current entry at a time. The
 * position is kept inside the minizip handle, so an entry is first selected, by LocateEntry or by
 * stepping, and then described or read with OpenEntry, ReadEntry and CloseEntry in that order. A
 * null archive_ means closed, and the entry methods then return false or 0.
 */
#include "utility/ZipFileReader.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "utility/FolderFunctions.h"
#include "ZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace utility {

using zip_detail::Archive;
using zip_detail::FileNamePart;

ZipFileReader::ZipFileReader(const char* path) { Open(path); }

ZipFileReader::~ZipFileReader() { CloseAll(); }

void ZipFileReader::CloseAll() {
  if (archive_) {
    unzCloseCurrentFile(Archive(archive_));
    unzClose(Archive(archive_));
  }
  archive_ = nullptr;
  folder_.clear();
  default_folder_.clear();
}

bool ZipFileReader::Open(const char* path) {
  // Runs before the path is checked, so a failed Open leaves the reader closed, not on its former
  // archive.
  CloseAll();
  if (!path || !*path) return false;
  char full[MAX_PATH] = {};
  const DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  // When the buffer is too small the call returns the size it needs, hence the upper test.
  if (n == 0 || n >= MAX_PATH) return false;
  archive_ = unzOpen64(platform::ToLinuxPath(full).c_str());
  if (!archive_) return false;
  folder_ = GetPathFolder(full);
  default_folder_ = full;
  const size_t dot = default_folder_.rfind('.');
  // Cuts the extension only if the dot lies behind the folder part: "C:\a.b\pack.zip" becomes
  // "C:\a.b\pack", but "C:\a.b\pack" stays whole.
  if (dot != std::string::npos && (folder_.empty() || dot >= folder_.size())) default_folder_.erase(dot);
  return true;
}

bool ZipFileReader::GetEntryInfo(ZipEntryInfo* info) {
  if (!archive_ || !info) return false;
  std::memset(info, 0, sizeof(*info));
  unz_file_info64 raw{};
  if (unzGetCurrentFileInfo64(Archive(archive_), &raw, info->name, sizeof(info->name), nullptr, 0, info->comment,
                              sizeof(info->comment)) != UNZ_OK) {
    return false;
  }
  // minizip writes no terminator when the text fills the buffer, so the last byte is forced to
  // zero.
  info->name[sizeof(info->name) - 1] = '\0';
  info->comment[sizeof(info->comment) - 1] = '\0';
  std::replace(info->name, info->name + std::strlen(info->name), '/', '\\');
  info->versionMadeBy = static_cast<uint32_t>(raw.version);
  info->versionNeeded = static_cast<uint32_t>(raw.version_needed);
  info->flags = static_cast<uint32_t>(raw.flag);
  info->compressionMethod = static_cast<uint32_t>(raw.compression_method);
  info->dosDate = static_cast<uint32_t>(raw.dosDate);
  info->crc = static_cast<uint32_t>(raw.crc);
  info->compressedSize = static_cast<uint32_t>(raw.compressed_size);
  info->uncompressedSize = static_cast<uint32_t>(raw.uncompressed_size);
  info->internalAttributes = static_cast<uint32_t>(raw.internal_fa);
  info->externalAttributes = static_cast<uint32_t>(raw.external_fa);
  // 0x10 is the directory bit of the DOS file attributes.
  info->isFolder = (info->externalAttributes & 0x10) ? 1 : 0;
  return true;
}

// Tries the full name first. With by_file_name it then walks all entries and compares only the
// last name part, so "x.txt" finds "a/x.txt"; the first hit becomes the current entry. A walk
// without a hit does not restore the former position.
bool ZipFileReader::LocateEntry(const char* name, bool by_file_name) {
  if (!archive_ || !name) return false;
  // 2: compared without regard to case.
  if (unzLocateFile(Archive(archive_), name, 2) == UNZ_OK) return true;
  if (!by_file_name) return false;
  for (int status = unzGoToFirstFile(Archive(archive_)); status == UNZ_OK;
       status = unzGoToNextFile(Archive(archive_))) {
    char entry[260] = {};
    if (unzGetCurrentFileInfo64(Archive(archive_), nullptr, entry, sizeof(entry) - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      return false;
    }
    if (platform::EqualsNoCase(FileNamePart(entry), name)) return true;
  }
  return false;
}

bool ZipFileReader::OpenEntry() { return archive_ && unzOpenCurrentFile(Archive(archive_)) == UNZ_OK; }

// Gives the number of bytes read, 0 at the end of the entry and a negative value on error.
int ZipFileReader::ReadEntry(void* buffer, unsigned size) {
  if (!archive_) return 0;
  return unzReadCurrentFile(Archive(archive_), buffer, size);
}

bool ZipFileReader::CloseEntry() {
  if (!archive_) return false;
  // minizip reports a checksum mismatch only on closing, and only once the entry was read to its
  // end.
  return unzCloseCurrentFile(Archive(archive_)) != UNZ_CRCERROR;
}

}  // namespace utility
