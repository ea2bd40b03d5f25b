/*
 * Loads whole files into memory, from disk first and then, for relative names, from the attached
 * zip archives. AttachPack puts each archive at the head of a list and LoadPackedFile walks it
 * from there, so the pack attached last wins when two hold the same name. MakeFullPath builds disk
 * paths in one static buffer that AttachPack, EnumerateFiles and LoadDiskFile share, so a result
 * must be used or copied before the next call.
 */
#include "tilematch/engine/pack/resource_packs.h"

#include "engine/base/text.h"
#include "engine/config/engine_settings.h"
#include "engine/file/file_stream.h"
#include "pack/zip_entry.h"  // the core's zip reading (it decrypts itself)
#include "platform/kernel/codepage.h"
#include "tilematch/engine/log/engine_log.h"
#include "tilematch/engine/path/engine_paths.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace tilematch::engine {
namespace {

constexpr const char* kLoadFailure = "Can't load file from '%s'!";
// Sizes up to this limit also fit the DWORD that LoadDiskFile reports.
constexpr uint64_t kMaxLoadSize = 0x7FFFFFFF;

struct ArchiveCloser {
  void operator()(void* archive) const { unzClose(archive); }
};

// Each record owns its open archive and the rest of the list through next. The positions belong to
// this archive alone, so they live and die with it.
struct PackRecord {
  std::string path;
  std::string password;
  std::unique_ptr<void, ArchiveCloser> archive;
  std::map<std::string, DWORD> positions;
  std::unique_ptr<PackRecord> next;
};

std::unique_ptr<PackRecord>& Newest() {
  static std::unique_ptr<PackRecord> newest;
  return newest;
}

char g_full_path[kFullPathSize];

// "\a", "/a" and "C:a" count as absolute, "data\a" does not. The test for an empty string keeps
// path[1] from being read past the end.
bool IsAbsolute(const char* path) {
  return path[0] == '\\' || path[0] == '/' || (path[0] != 0 && path[1] == ':');
}

const char* Shown(const char* text) { return text != nullptr ? text : ""; }

// A size of 0 still allocates one byte, so null means failure and an empty file loads as a valid
// block.
void* Allocate(uint64_t size) {
  if (size > kMaxLoadSize) return nullptr;
  return std::malloc(size == 0 ? 1 : static_cast<size_t>(size));
}

}  // namespace

const char* MakeFullPath(const char* path) {
  if (path == nullptr) return nullptr;
  // Nothing is put between the two parts, so the base directory must end in a separator:
  // "C:\Game\" and "data/a.png" give "C:\Game\data\a.png".
  std::string full = IsAbsolute(path) ? std::string(path) : EngineBaseDirectory() + path;
  if (full.size() >= kFullPathSize) return nullptr;
  for (char& c : full)
    if (c == '/') c = '\\';
  std::memcpy(g_full_path, full.c_str(), full.size() + 1);
  return g_full_path;
}

const char* EnumerateFiles(const char* pattern) {
  if (pattern == nullptr) return ::engine::EnumerateSystemFiles(nullptr);
  const char* full = MakeFullPath(pattern);
  // A pattern that does not fit is passed on as empty text, which keeps it apart from the null
  // call above.
  return ::engine::EnumerateSystemFiles(full != nullptr ? full : "");
}

int AttachPack(const char* path, const char* password) {
  const char* full = MakeFullPath(path);
  if (full == nullptr || std::strlen(full) >= kPackPathSize ||
      (password != nullptr && std::strlen(password) >= kPackPasswordSize)) {
    WriteLog(0, kLoadFailure, Shown(path));
    return 0;
  }
  // Full paths are compared, so a relative and an absolute spelling of one pack count as the same.
  // A duplicate returns 0 without a log line.
  for (PackRecord* pack = Newest().get(); pack != nullptr; pack = pack->next.get())
    if (platform::EqualsNoCase(pack->path.c_str(), full)) return 0;
  unzFile archive = ::engine::OpenZipFile(full);
  if (archive == nullptr) return 0;
  auto record = std::make_unique<PackRecord>();
  record->path = full;
  record->password = password != nullptr ? password : "";
  record->archive.reset(archive);
  // The old list must move into the record before the record becomes the head.
  record->next = std::move(Newest());
  Newest() = std::move(record);
  return 1;
}

// Each step takes next out of the head before the head is destroyed, which closes that one
// archive.
void DetachAllPacks() {
  // One by one, so a long list is not freed by recursion.
  while (Newest()) Newest() = std::move(Newest()->next);
}

int AttachedPackCount() {
  int count = 0;
  for (PackRecord* pack = Newest().get(); pack != nullptr; pack = pack->next.get()) ++count;
  return count;
}

// Returns a malloc block that the caller owns, or null; out_size is written only on success.
void* LoadDiskFile(const char* path, DWORD* out_size) {
  const char* full = path != nullptr ? MakeFullPath(path) : nullptr;
  if (full == nullptr) {
    WriteLog(0, kLoadFailure, Shown(path));
    return nullptr;
  }
  ::engine::Win32File file;
  if (!file.Open(full, ::engine::kFileRead | ::engine::kFileShareDenyWrite | ::engine::kFileSequentialScan)) {
    // Packs are tried only for relative names, under the name as given. A file that opens but
    // cannot be read in full fails without trying them.
    if (IsAbsolute(path)) {
      WriteLog(0, kLoadFailure, path);
      return nullptr;
    }
    return LoadPackedFile(path, out_size);
  }
  int64_t length = file.GetLength();
  void* buffer = length >= 0 ? Allocate(static_cast<uint64_t>(length)) : nullptr;
  if (buffer == nullptr ||
      (length > 0 && file.Read(buffer, static_cast<DWORD>(length)) != static_cast<DWORD>(length))) {
    std::free(buffer);
    WriteLog(0, kLoadFailure, path);
    return nullptr;
  }
  if (out_size != nullptr) *out_size = static_cast<DWORD>(length);
  return buffer;
}

void* LoadPackedFile(const char* name, DWORD* out_size) {
  if (name == nullptr || std::strlen(name) >= kFullPathSize) {
    WriteLog(0, kLoadFailure, Shown(name));
    return nullptr;
  }
  std::string wanted = ::engine::UpperBackslashKey(name);
  for (PackRecord* pack = Newest().get(); pack != nullptr; pack = pack->next.get()) {
    unzFile archive = pack->archive.get();
    if (!::engine::LocateEntryByKey(archive, &pack->positions, wanted)) continue;
    uint32_t size = 0;
    void* buffer = ::engine::ReadWholeEntry(archive, pack->password.c_str(), &size);
    // An entry that is found but cannot be read ends the search, so an older pack's copy is not
    // used in its place.
    if (buffer == nullptr) break;
    if (out_size != nullptr) *out_size = size;
    return buffer;
  }
  WriteLog(0, kLoadFailure, wanted.c_str());
  return nullptr;
}

const char* DefaultDataPackPassword() { return "TiqoMervuds_TiqoMervuds"; }

const char* DataPackPassword() {
  // The settings are read once, on the first call; later changes to them have no effect, and the
  // returned pointer stays valid.
  static const std::string password = [] {
    std::string value = DefaultDataPackPassword();
    ::engine::ReadSettingsFile([&value](::engine::IniFile& ini) {
      // A missing, empty or too long value keeps the default. The length test matches the one in
      // AttachPack, which would refuse a longer password.
      const char* set = ini.GetValue("Engine", "PairLinkPackPassword", nullptr);
      // A longer one would not fit the pack record.
      if (set != nullptr && set[0] != 0 && std::strlen(set) < kPackPasswordSize) value = set;
    });
    return value;
  }();
  return password.c_str();
}

}  // namespace tilematch::engine
