/*
 * Wraps the engine's pack object for reading, writing and extracting archives. Most calls pass
 * straight through once the pack object is known to exist. ExtractAll needs an archive opened for
 * reading, by OpenMemory or by OpenFile with mode 0, and reading_ records that state. It visits
 * the entries one by one: ExtractEntry checks the name and the path on disk, WriteEntry copies the
 * data, and SetFileTimeFromDos stamps the finished file. The password given at opening is kept as
 * the default for extraction.
 */
#include "chess/engine/pack.h"

#include "engine/base/text.h"
#include "engine/file/paths.h"
#include "engine/log/engine_log.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/path.h"

#include <sys/stat.h>

#include <cstring>
#include <new>
#include <string>

namespace chess::engine {
namespace {

constexpr DWORD kAttributeDirectory = 0x10;
constexpr size_t kChunk = 2048;

// When the high byte of versionMadeBy is 3, the upper 16 bits of the attributes hold a Unix file
// mode. Attributes of 0xA1FF0000 give mode 0xA1FF, whose type bits 0xA000 mark a symbolic link.
bool IsLinkEntry(const ::engine::PackEntryInfo& info) {
  constexpr DWORD kHostUnix = 3;
  DWORD mode = info.externalAttributes >> 16;
  return (info.versionMadeBy >> 8) == kHostUnix && (mode & S_IFMT) == S_IFLNK;
}

// The entry's name as '\' parts, or false when it may not leave the target
// folder: absolute, with a drive, or with ".." parts.
bool SafeRelativeName(const char* name, std::string* out) {
  std::string path(name);
  for (char& c : path)
    if (c == '/') c = '\\';
  if (path.empty() || path[0] == '\\' || path.find(':') != std::string::npos) return false;
  size_t start = 0;
  // The bound includes the end of the string, so the empty part after a closing '\' is examined
  // too. Whole parts are compared: "a/../b" is refused, while "a..b" passes.
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  *out = path;
  return true;
}

// Whether any level from the target folder down to the path is a link.
bool ThroughLink(const std::string& folder, const std::string& relative) {
  std::string path = folder;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = relative.find('\\', start);
    if (end == std::string::npos) end = relative.size();
    path += '\\';
    path.append(relative, start, end - start);
    // Levels are tested one at a time, for a\b first folder\a and then folder\a\b. lstat looks at
    // the link itself where stat would follow it, and a level that does not exist yet does not
    // count as a link.
    struct stat st {};
    if (lstat(platform::ToLinuxPath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return true;
    start = end + 1;
  }
  return false;
}

// Shared by all entries of one run. ok can only fall to false, so a single refused or failed entry
// shows in the final result while the remaining entries are still visited.
struct Extraction {
  std::string folder;
  bool ok = true;
};

enum class Written { kNotCreated, kFailed, kWhole };

// Writes one file entry; a short write or a failed checksum removes it.
Written WriteEntry(const std::string& target, ::engine::PackEntryData& data) {
  platform::OwnedHandle file(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0));
  if (!file.valid()) return Written::kNotCreated;
  char buffer[kChunk];
  bool ok = true;
  for (;;) {
    long got = data.Read(buffer, sizeof buffer);
    // A negative count is a read error and zero is the end of the data; both leave the loop, but
    // only the error spoils the result.
    if (got < 0) ok = false;
    if (got <= 0) break;
    DWORD written = 0;
    if (!WriteFile(file.get(), buffer, static_cast<DWORD>(got), &written, nullptr) ||
        written != static_cast<DWORD>(got)) {
      ok = false;
      break;
    }
  }
  if (!data.Finish()) ok = false;
  // The file was opened without sharing, so the handle has to be closed before the deletion below,
  // and before SetFileTimeFromDos opens the file again.
  file.reset();
  if (!ok) DeleteFileA(target.c_str());
  return ok ? Written::kWhole : Written::kFailed;
}

void ExtractEntry(void* context, const char* name, const ::engine::PackEntryInfo& info, ::engine::PackEntryData* data) {
  auto& run = *static_cast<Extraction*>(context);
  std::string relative;
  if (data == nullptr) return;  // an entry that does not open is skipped
  if (IsLinkEntry(info) || !SafeRelativeName(name, &relative) || ThroughLink(run.folder, relative)) {
    ::engine::WriteLog(0, "Pack => Refused \"%s\": a link, or a name that leaves the folder.", name);
    run.ok = false;
    return;
  }
  char target[MAX_PATH];
  ::engine::CombinePath(relative.c_str(), run.folder.c_str(), target, sizeof target);
  // WriteEntry creates no folders, so a file is extracted only if its folder already exists or its
  // directory entry comes earlier in the archive.
  if (info.externalAttributes & kAttributeDirectory) {
    MakeDirectories(target);
    return;
  }
  if (!relative.empty() && relative.back() == '\\') return;
  switch (WriteEntry(target, *data)) {
    case Written::kNotCreated: return;  // its folder is missing: skipped
    case Written::kFailed:
      ::engine::WriteLog(0, "Pack => Can't extract \"%s\".", name);
      run.ok = false;
      return;
    case Written::kWhole: SetFileTimeFromDos(target, info.dosDate); return;
  }
}

}  // namespace

PackMemory::PackMemory() : pack_(::engine::CreatePackMemory()) {}

PackMemory::~PackMemory() {
  if (pack_ != nullptr) pack_->Release();
}

// The object must come from new, as CreatePack provides it, and must not be used after this call.
void PackMemory::Release() { delete this; }

BOOL PackMemory::OpenMemory(const void* data, size_t size, const char* password) {
  if (pack_ == nullptr || !pack_->OpenMemory(data, size, password)) return FALSE;
  ::engine::CopyText(password_, sizeof password_, password != nullptr ? password : "");
  reading_ = true;
  return TRUE;
}

BOOL PackMemory::OpenFile(const char* path, const char* password, int mode) {
  if (pack_ == nullptr || path == nullptr || path[0] == 0) return FALSE;
  // Whatever was open is closed first, so a failed open leaves no earlier archive to extract from:
  // reading_ is already false.
  Close(nullptr);
  ::engine::CopyText(password_, sizeof password_, password != nullptr ? password : "");
  if (mode < 0 || mode > 2 || !pack_->OpenFile(path, password, mode)) return FALSE;
  // Modes 1 and 2 are accepted too, but ExtractAll refuses to work after them.
  reading_ = mode == 0;
  return TRUE;
}

BOOL PackMemory::Reserved4() { return TRUE; }

BOOL PackMemory::Close(const char* comment) {
  reading_ = false;
  return pack_ != nullptr ? ::engine::ClosePack(pack_, comment) : FALSE;
}

BOOL PackMemory::Exists(const char* name) { return pack_ != nullptr && pack_->Exists(name); }

DWORD PackMemory::GetFileCrc(const char* name) { return pack_ != nullptr ? pack_->GetFileCrc(name) : 0; }

DWORD PackMemory::GetFileSize(const char* name) { return pack_ != nullptr ? pack_->GetFileSize(name) : 0; }

// FALSE can also mean a partial result: files extracted before or after a refused entry stay on
// disk.
BOOL PackMemory::ExtractAll(const char* directory, const char* password) {
  if (pack_ == nullptr || !reading_ || directory == nullptr || directory[0] == 0) return FALSE;
  // A missing or empty password falls back to the one given when the archive was opened.
  const char* key = password != nullptr && password[0] != 0 ? password : password_;
  Extraction run;
  // Trailing separators are cut, so "out\" becomes "out" and ThroughLink can add its own; a single
  // separator is kept.
  run.folder = directory;
  while (run.folder.size() > 1 && (run.folder.back() == '\\' || run.folder.back() == '/')) run.folder.pop_back();
  if (!::engine::VisitPackEntries(pack_, key, &ExtractEntry, &run)) return FALSE;
  return run.ok ? TRUE : FALSE;
}

DWORD PackMemory::Reserved10() { return 0; }

DWORD PackMemory::ReadFile(const char* name, void* buffer, DWORD size) {
  return pack_ != nullptr ? pack_->ReadFile(name, buffer, size) : 0;
}

DWORD PackMemory::AddFile(const char* entry_name, const char* disk_path) {
  return pack_ != nullptr ? pack_->AddFile(entry_name, disk_path) : 0;
}

DWORD PackMemory::AddData(const char* entry_name, const void* data, DWORD size) {
  return pack_ != nullptr ? pack_->AddData(entry_name, data, size) : 0;
}

DWORD PackMemory::Reserved14(DWORD value) { return value; }

// Returns null both when memory runs out and when the engine supplies no pack object. Otherwise
// the caller owns the result and ends it with Release.
PackMemory* CreatePack() {
  auto* pack = new (std::nothrow) PackMemory;
  if (pack != nullptr && pack->pack_ == nullptr) {
    delete pack;
    return nullptr;
  }
  return pack;
}

BOOL SetFileTimeFromDos(const char* path, DWORD dos_date_time) {
  if (path == nullptr || path[0] == 0) return FALSE;
  platform::OwnedHandle file(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0));
  if (!file.valid()) return FALSE;
  FILETIME creation{}, access{}, write{}, local{}, universal{};
  // The current times are read because the access time is written back unchanged below.
  if (!GetFileTime(file.get(), &creation, &access, &write)) return FALSE;
  // The high word is the date and the low word the time: 0x5A2B6000 splits into 0x5A2B and 0x6000,
  // the latter being 12:00:00. DOS times are local, while SetFileTime expects UTC, hence the
  // second conversion.
  if (!DosDateTimeToFileTime(static_cast<WORD>(dos_date_time >> 16), static_cast<WORD>(dos_date_time & 0xFFFF),
                             &local) ||
      !LocalFileTimeToFileTime(&local, &universal))
    return FALSE;
  return SetFileTime(file.get(), &universal, &access, &universal);
}

}  // namespace chess::engine
