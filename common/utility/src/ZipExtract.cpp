// Extraction of the zip reader: entries into a folder, UnzipArchive and the
// folder and file-time helpers it needs.
#include "utility/ZipFileReader.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/process.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "platform/kernel/owned.h"
#include "ZipArchive.h"

#include <minizip/unzip.h>

#include <string_view>
#include <vector>

namespace utility {
namespace {

using zip_detail::Archive;
using zip_detail::FileNamePart;

// Only dots in the last name part count: "x.tar.gz" gives "gz", while "a.b\c" gives an empty
// extension.
std::string_view Extension(std::string_view name) {
  const std::string_view file = FileNamePart(name);
  const size_t dot = file.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
}

// The entry name without trailing separators (a folder entry "a\").
std::string WithoutTrailingSeparators(std::string name) {
  while (!name.empty() && platform::FindLastSeparator(name, true) == name.size() - 1) name.pop_back();
  return name;
}

void LogRefused(const char* what, const char* name) {
  LogRecord(__FILE__, __LINE__, LogWarning).stream() << "ZipFileReader => " << what << ": " << name;
}

}  // namespace

// False also means that nothing was open. CloseAll runs in both cases, so the stored folder names
// are cleared as well.
bool ZipFileReader::Close() {
  if (!archive_) {
    CloseAll();
    return false;
  }
  unzCloseCurrentFile(Archive(archive_));
  const bool clean = unzClose(Archive(archive_)) == UNZ_OK;
  // Must be null before CloseAll, which would otherwise close the same handle a second time.
  archive_ = nullptr;
  CloseAll();
  return clean;
}

unsigned ZipFileReader::EntryCount() {
  if (!archive_) return 0;
  unz_global_info64 info{};
  if (unzGetGlobalInfo64(Archive(archive_), &info) != UNZ_OK) return 0;
  return static_cast<unsigned>(info.number_entry);
}

// Steps forward before it compares, so the entry current at the call is never the result.
// ExtractAll depends on this: it handles the first entry itself and then calls here. A null or
// empty extension accepts any entry.
bool ZipFileReader::NextWithExtension(const char* extension) {
  if (!archive_) return false;
  while (unzGoToNextFile(Archive(archive_)) == UNZ_OK) {
    if (!extension || !*extension) return true;
    char name[260] = {};
    // One byte less than the array is offered, because minizip does not terminate a name that
    // fills the buffer; the last byte stays zero.
    if (unzGetCurrentFileInfo64(Archive(archive_), nullptr, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK) {
      return false;
    }
    if (platform::EqualsNoCase(Extension(name), extension)) return true;
  }
  return false;
}

// Writes the current entry to path. On failure the partly written file remains, and the caller has
// to delete it.
bool ZipFileReader::CopyCurrentTo(const std::string& path, uint64_t byte_limit) {
  platform::OwnedHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0));
  if (!file.valid()) return false;
  if (!OpenEntry()) return false;
  std::vector<char> block(64 * 1024);
  uint64_t total = 0;
  bool ok = true;
  for (;;) {
    const int n = ReadEntry(block.data(), static_cast<unsigned>(block.size()));
    if (n == 0) break;
    if (n < 0) {
      ok = false;
      break;
    }
    total += static_cast<uint64_t>(n);
    // Counts the bytes really unpacked, not the size the entry claims, and tests before writing.
    // With a limit of 100000 and full blocks, the first 65536 bytes are written and the second
    // block, making 131072, is refused. A limit of 0 means none.
    if (byte_limit && total > byte_limit) {
      ok = false;
      break;
    }
    DWORD written = 0;
    // A short write, as on a full disk, counts as a failure too.
    if (!WriteFile(file.get(), block.data(), static_cast<DWORD>(n), &written, nullptr) ||
        written != static_cast<DWORD>(n)) {
      ok = false;
      break;
    }
  }
  CloseEntry();
  return ok;
}

// Extracts the current entry: the name is checked, the data goes to a temporary file, and that
// file is then moved to its final name. A null destination selects the default folder, the
// archive's path without its extension.
bool ZipFileReader::ExtractCurrent(const char* destination, std::string* target_path, bool flatten,
                                   bool use_suffix, const char* suffix, uint64_t byte_limit) {
  if (!archive_) return false;
  const std::string folder = destination ? destination : default_folder_;
  if (!EnsureFolder(folder)) return false;
  ZipEntryInfo info;
  if (!GetEntryInfo(&info)) return false;
  std::string name = info.name;
  if (info.isFolder) {
    std::string joined;
    if (!platform::JoinUnder(folder, WithoutTrailingSeparators(name), &joined)) {
      LogRefused("refused folder entry", info.name);
      return false;
    }
    return EnsureFolder(joined);
  }
  if (flatten) name = std::string(FileNamePart(name));
  // An entry of "a\..\x" must not turn into "x" by flattening: the whole
  // name is checked first.
  std::string target;
  // The second call overwrites target, so the path used is built from the flattened name.
  if (!platform::JoinUnder(folder, info.name, &target) || !platform::JoinUnder(folder, name, &target)) {
    LogRefused("refused entry", info.name);
    return false;
  }
  // Set before the suffix is added and before any data is copied, so the caller gets the plain
  // path, cut to 259 characters, even if a later step fails.
  if (target_path) *target_path = target.substr(0, 259);
  if (use_suffix) target += suffix ? suffix : ".tmp";
  if (!EnsureParentFolder(target)) return false;
  // The process id keeps two processes extracting the same entry from writing into one file. Until
  // the final move, an existing target stays as it was, and a failed copy never touches it.
  const std::string partial = target + ".part~" + std::to_string(GetCurrentProcessId());
  if (!CopyCurrentTo(partial, byte_limit)) {
    DeleteFileA(partial.c_str());
    return false;
  }
  // The temporary file lies in the target's own folder, so this is a rename within one volume and
  // copies no data.
  if (!MoveFileExA(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(partial.c_str());
    return false;
  }
  SetFileTimeFromDos(target, info.dosDate);
  return true;
}

// Stops at the first entry that fails and leaves the files already extracted in place. An archive
// without entries gives false.
bool ZipFileReader::ExtractAll(const char* destination, bool flatten, uint64_t byte_limit) {
  if (!archive_ || !destination || !EnsureFolder(destination) || EntryCount() == 0) return false;
  if (unzGoToFirstFile(Archive(archive_)) != UNZ_OK) return false;
  do {
    if (!ExtractCurrent(destination, nullptr, flatten, false, nullptr, byte_limit)) return false;
  } while (NextWithExtension(nullptr));
  return true;
}

bool UnzipArchive(const char* archive, const char* destination, bool flatten, uint64_t byte_limit) {
  ZipFileReader reader(archive);
  if (!reader.IsOpen() || !destination) return false;
  if (!DirectoryExists(destination)) {
    reader.set_default_folder(destination);
    // The result can be ignored, because ExtractAll ensures the folder again and fails if that is
    // impossible.
    EnsureFolder(destination);
  }
  const bool ok = reader.ExtractAll(destination, flatten, byte_limit);
  reader.Close();
  return ok;
}

// Creates missing levels from the top down by calling itself for the parent first. For "C:\a\b"
// with only "C:\a" present, the inner call returns at once and "b" is created.
bool EnsureFolder(const std::string& folder) {
  if (folder.empty()) return false;
  if (PathExists(folder)) return true;
  const size_t last = platform::FindLastChar(folder, '\\');
  // A name without '\', such as "C:", has no parent to create and counts as present; this ends the
  // recursion.
  if (last == std::string::npos) return true;
  // A leading '\' is the root of the layer's absolute paths.
  if (last > 0 && !EnsureFolder(folder.substr(0, last))) return false;
  // For "C:\a\" the call above has already created "C:\a".
  if (last == folder.size() - 1) return true;
  // Creation also fails when another process made the folder in the meantime; the second test
  // accepts that.
  return CreateDirectoryA(folder.c_str(), nullptr) != FALSE || DirectoryExists(folder);
}

bool EnsureParentFolder(const std::string& path) {
  const size_t last = platform::FindLastChar(path, '\\');
  if (last == std::string::npos) return false;
  return EnsureFolder(path.substr(0, last));
}

bool SetFileTimeFromDos(const std::string& path, uint32_t dos_date_time) {
  platform::OwnedHandle file(
      CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0));
  if (!file.valid()) return false;
  FILETIME creation{}, access{}, write{};
  if (!GetFileTime(file.get(), &creation, &access, &write)) return false;
  FILETIME local{}, utc{};
  // The date is in the high word and the time in the low word: 0x586570E4 splits into 0x5865, 5
  // March 2024, and 0x70E4, 14:07:08. DOS times are local, while SetFileTime expects UTC, hence
  // the second conversion.
  if (!DosDateTimeToFileTime(static_cast<WORD>(dos_date_time >> 16), static_cast<WORD>(dos_date_time & 0xFFFF),
                             &local) ||
      !LocalFileTimeToFileTime(&local, &utc)) {
    return false;
  }
  // Creation and write time both take the entry's time; the access time is put back as it was
  // read.
  return SetFileTime(file.get(), &utc, &access, &utc) != FALSE;
}

}  // namespace utility
