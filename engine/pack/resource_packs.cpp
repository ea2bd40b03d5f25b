/*
 * Keeps a list of attached zip packs and loads whole files from them or from disk into malloc
 * buffers. AttachPack adds a record, LoadPackedFile asks the packs in the order they were
 * attached, and LoadFromPack opens a closed archive just for one read. LoadDiskFile tries the disk
 * first and may fall back to the packs for a path that is not absolute. ReadPackedFile and
 * ReadDiskFile leave the failure text to their caller, while the two Load functions log it.
 */
#include "engine/pack/resource_packs.h"

#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/file/file_stream.h"
#include "engine/log/engine_log.h"
#include "pack/zip_entry.h"
#include "platform/kernel/path.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

constexpr size_t kRecordText = 256;
// Largest entry or file the loaders hand out.
constexpr uint64_t kMaxLoadSize = 0x7FFFFFFF;

// path holds the normalised key that FindPack compares. Destroying a record does not close its
// archive, so CloseArchive has to run before a record is erased.
struct PackRecord {
  char path[kRecordText] = {};
  char password[kRecordText] = {};
  unzFile archive = nullptr;
  std::map<std::string, DWORD> names;
  // Every entry's name is in `names`, read from the file of `listed_stamp`:
  // while the file is unchanged a closed pack need not be opened to learn
  // that a name is not in it.
  bool listed = false;
  std::string listed_stamp;
  DWORD last_listed = 0;  // position of the last entry in `names`, while `archive` is open
  std::string linux_path;   // of the file attached, for its stamp
  std::string system_path;  // the same spelled as on disk, to open it again

  void CloseArchive() {
    if (archive != nullptr) unzClose(archive);
    archive = nullptr;
  }
};

std::list<std::unique_ptr<PackRecord>>& Packs() {
  static std::list<std::unique_ptr<PackRecord>> packs;
  return packs;
}

std::string NormalisePackPath(const char* path) {
  // Making the path full first gives the relative and the full spelling of a file the same key.
  char full[MAX_PATH];
  EngineGlobals::MakeFullPath(path, full, sizeof full);
  std::string key = UpperBackslashKey(full);
  // Cut to the 255 bytes that fit PackRecord::path; a longer key would never equal the stored one.
  return key.substr(0, GbkCutLength(key, kRecordText - 1));
}

PackRecord* FindPack(const std::string& normalised) {
  for (auto& record : Packs())
    if (normalised == record->path) return record.get();
  return nullptr;
}

void* AllocateBuffer(uint64_t size) {
  if (size > kMaxLoadSize) return nullptr;
  // An empty file still gets one byte, so null means failure only. The buffer is released with
  // free.
  return std::malloc(size == 0 ? 1 : static_cast<size_t>(size));
}

// Size, time and inode of a file, "" when it cannot be read.
std::string FileStamp(const std::string& linux_path) {
  struct stat st;
  if (stat(linux_path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

enum class Lookup { kNotHere, kFound, kFailed };

// kNotHere lets the search go on to the next pack and leaves out_size and failure untouched.
// kFailed means that the entry is there but could not be read.
Lookup LoadFromPack(PackRecord& record, const std::string& wanted, const char* name, DWORD* out_size,
                    void** result, std::string* failure) {
  bool opened_here = false;
  unzFile archive = record.archive;
  if (archive == nullptr && record.listed) {
    if (FileStamp(record.linux_path) != record.listed_stamp) {  // the file was replaced: list it again
      record.names.clear();
      record.listed = false;
    } else if (record.names.count(wanted) == 0) {
      return Lookup::kNotHere;
    }
  }
  if (archive == nullptr) {
    // The on-disk spelling is tried first, then the normalised path. A pack that opens by neither
    // counts as not having the entry.
    archive = OpenZipFile(record.system_path.c_str());
    if (archive == nullptr) archive = OpenZipFile(record.path);
    if (archive == nullptr) return Lookup::kNotHere;
    opened_here = true;
  }
  Lookup outcome = Lookup::kNotHere;
  const bool was_listed = record.listed;
  // The archive held open cannot change under its entries' positions.
  DWORD* last_listed = opened_here ? nullptr : &record.last_listed;
  if (LocateEntryByKey(archive, &record.names, wanted, &record.listed, last_listed)) {
    DWORD size = 0;
    *result = ReadWholeEntry(archive, record.password, &size);
    if (*result == nullptr) *failure = std::string("Can't load '") + name + "' from packs '" + record.path + "'.";
    if (out_size != nullptr) *out_size = *result != nullptr ? size : 0;
    outcome = *result != nullptr ? Lookup::kFound : Lookup::kFailed;
  }
  // Taken only when this call completed the list, since the stamp says which state of the file the
  // names came from.
  if (record.listed && !was_listed) record.listed_stamp = FileStamp(record.linux_path);
  // An archive that AttachPack kept open stays open for later reads.
  if (opened_here) unzClose(archive);
  return outcome;
}

}  // namespace

BOOL AttachPack(const char* path, const char* password, BOOL close_now) {
  if (path == nullptr || path[0] == 0) return FALSE;
  std::string normalised = NormalisePackPath(path);
  // One record per path: ReadPackedFile relies on this when it stops after the named pack.
  if (FindPack(normalised) != nullptr) return FALSE;
  char full[MAX_PATH];
  EngineGlobals::MakeFullPath(path, full, sizeof full);
  // Opened even when close_now is set, so a file that does not open as a zip is refused here and
  // not at the first load.
  unzFile archive = OpenZipFile(full);
  if (archive == nullptr) return FALSE;
  if (close_now) {
    unzClose(archive);
    archive = nullptr;
  }
  auto record = std::make_unique<PackRecord>();
  CopyText(record->path, sizeof record->path, normalised);
  record->linux_path = platform::ToLinuxPath(full);
  record->system_path = platform::ToSystemPath(record->linux_path);
  if (password != nullptr) CopyText(record->password, sizeof record->password, password);
  record->archive = archive;
  Packs().push_back(std::move(record));
  return TRUE;
}

// Without remove the archive is closed but the record stays in the list, and later loads open the
// file again for each read that needs it.
BOOL DetachPack(const char* path, BOOL remove) {
  if (path == nullptr || path[0] == 0) return FALSE;
  std::string normalised = NormalisePackPath(path);
  auto& packs = Packs();
  for (auto it = packs.begin(); it != packs.end(); ++it) {
    if (normalised != (*it)->path) continue;
    (*it)->CloseArchive();
    // erase invalidates the iterator, so the loop has to end right after it.
    if (remove) packs.erase(it);
    return TRUE;
  }
  return FALSE;
}

BOOL DetachAllPacks() {
  for (auto& record : Packs()) record->CloseArchive();
  Packs().clear();
  return TRUE;
}

int AttachedPackCount() { return static_cast<int>(Packs().size()); }

namespace {

// LoadPackedFile with its failure line left in `failure`.
void* ReadPackedFile(const char* name, DWORD* out_size, const char* pack_path, std::string* failure) {
  if (name == nullptr || name[0] == 0) return nullptr;
  std::string_view given(name);
  // Cut to 259 bytes, as LocateEntryByKey reads no more than that of a stored name.
  std::string wanted = UpperBackslashKey(given.substr(0, GbkCutLength(given, MAX_PATH - 1)));
  bool one_pack = pack_path != nullptr && pack_path[0] != 0;
  std::string only = one_pack ? NormalisePackPath(pack_path) : std::string();

  for (auto& record : Packs()) {
    if (one_pack && only != record->path) continue;
    void* result = nullptr;
    Lookup outcome = LoadFromPack(*record, wanted, name, out_size, &result, failure);
    // A failed read ends the search too: an entry of the same name in a later pack does not
    // replace one that cannot be read.
    if (outcome != Lookup::kNotHere) return result;
    if (one_pack) break;
  }
  if (one_pack) *failure = std::string("Can't find '") + name + "' from packs '" + pack_path + "'.";
  else *failure = std::string("Can't find '") + name + "' from all packs.";
  return nullptr;
}

// Writes the failure line of a read, when it has one.
void* LogReadFailure(void* read, const std::string& failure) {
  // The text goes through %s because the file names in it may hold percent signs.
  if (!failure.empty()) WriteLog(0, "%s", failure.c_str());
  return read;
}

}  // namespace

void* LoadPackedFile(const char* name, DWORD* out_size, const char* pack_path) {
  std::string failure;
  return LogReadFailure(ReadPackedFile(name, out_size, pack_path, &failure), failure);
}

void* LoadDiskFile(const char* path, DWORD* out_size, BOOL disk_only) {
  std::string failure;
  return LogReadFailure(ReadDiskFile(path, out_size, disk_only, &failure), failure);
}

void* ReadDiskFile(const char* path, DWORD* out_size, BOOL disk_only, std::string* failure) {
  // Emptied first because LogReadFailure writes whatever text is left in it. A null or empty path
  // therefore fails without a log line.
  failure->clear();
  if (path == nullptr || path[0] == 0) return nullptr;
  char full[MAX_PATH];
  EngineGlobals::MakeFullPath(path, full, sizeof full);
  Win32File file;
  if (!file.Open(full, kFileRead | kFileShareDenyWrite | kFileRandomAccess)) {
    // An absolute path is not looked up in the packs, whatever disk_only says.
    if (IsAbsoluteEnginePath(path)) {
      *failure = std::string("Can't load '") + path + "' from local disk.";
      return nullptr;
    }
    if (disk_only) {
      *failure = std::string("Can't find '") + path + "' from local disk.";
      return nullptr;
    }
    return ReadPackedFile(path, out_size, nullptr, failure);
  }
  int64_t length = file.GetLength();
  // A length below 0 or above 2147483647 gets no buffer and ends in the same failure as a short
  // read.
  void* buffer = length >= 0 ? AllocateBuffer(static_cast<uint64_t>(length)) : nullptr;
  if (buffer == nullptr ||
      (length > 0 && file.Read(buffer, static_cast<DWORD>(length)) != static_cast<DWORD>(length))) {
    std::free(buffer);
    *failure = std::string("Can't load '") + path + "' from local disk.";
    return nullptr;
  }
  if (out_size != nullptr) *out_size = static_cast<DWORD>(length);
  return buffer;
}

// Counts the separators in a name: "ui.menu.ok" with '.' gives 2 if its letters are allowed. -1
// means a null or empty name, -2 a leading separator and -3 a byte that is not allowed. Doubled
// and trailing separators are counted, not refused, so "a." gives 1.
int CountNameScopes(const uint8_t* allowed, const char* name, char separator) {
  if (name == nullptr || name[0] == 0) return -1;
  if (separator != 0 && name[0] == separator) return -2;
  int scopes = 0;
  for (const char* p = name; *p; ++p) {
    if (separator != 0 && *p == separator) {
      ++scopes;
      continue;
    }
    // allowed is indexed by byte value and needs 256 entries. The cast keeps bytes from 0x80 up
    // from becoming negative indexes.
    if (allowed == nullptr || allowed[static_cast<unsigned char>(*p)] == 0) return -3;
  }
  return scopes;
}

}  // namespace engine
