/*
 * Loads whole files into heap buffers, from disk first and then from attached zip packs, and lists
 * files or folders by mask. Attached packs form one process-wide list, newest first, which
 * LoadFileData searches when a relative name cannot be opened on disk. Buffers go back through
 * FreeFileData. The directory search is likewise a single shared state, begun with a mask and
 * continued with null.
 */
#include "doudizhu/engine/pack/file_data.h"

#include "doudizhu/engine/log/engine_log.h"
#include "doudizhu/engine/path/engine_paths.h"
#include "engine/file/file_stream.h"
#include "pack/zip_entry.h"  // the core's zip entry reader (it decrypts itself)
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace doudizhu::engine {
namespace {

// Counts the terminating zero, so file names and passwords may have at most 259 bytes.
constexpr size_t kFieldSize = 260;
// The largest signed 32-bit value; a length within it also fits the DWORD passed to Read.
constexpr uint64_t kMaxLoadSize = 0x7FFFFFFF;

struct ArchiveCloser {
  void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

struct ResourcePackEntry {
  std::string path;  // completed and upper-cased: the pack's identity
  std::string password;
  Archive archive;
  std::unique_ptr<ResourcePackEntry> next;
};

// Returns the owning pointer by reference, so callers can replace the head of the list.
std::unique_ptr<ResourcePackEntry>& Packs() {
  static std::unique_ptr<ResourcePackEntry> newest;
  return newest;
}

// Completing and upper-casing makes "data.zip" and "DATA.ZIP" in the same folder one pack.
bool PackIdentity(const char* path, std::string* out) {
  const char* completed = CompleteEnginePath(path);
  if (completed == nullptr) return false;
  *out = platform::AsciiUpper(completed);
  return true;
}

uint8_t* Allocate(uint64_t size) {
  if (size > kMaxLoadSize) return nullptr;
  // An empty file still gets one byte, since a null pointer means failure to the callers. malloc
  // matches the free in FreeFileData.
  return static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : static_cast<size_t>(size)));
}

// `opened` separates a file that could not be opened from one that failed while being read; only
// the first lets LoadFileData turn to the packs.
uint8_t* LoadFromDisk(const char* path, DWORD* out_size, bool* opened) {
  ::engine::Win32File file;
  *opened = file.Open(path, ::engine::kFileRead | ::engine::kFileShareDenyWrite | ::engine::kFileRandomAccess);
  if (!*opened) return nullptr;
  int64_t length = file.GetLength();
  uint8_t* buffer = length < 0 ? nullptr : Allocate(static_cast<uint64_t>(length));
  if (buffer == nullptr) return nullptr;
  DWORD read = length == 0 ? 0 : file.Read(buffer, static_cast<DWORD>(length));
  // A short read counts as failure, so no caller gets a partly filled buffer.
  if (read != static_cast<DWORD>(length)) {
    std::free(buffer);
    return nullptr;
  }
  *out_size = read;
  return buffer;
}

// Walks the pack from its first entry; true when positioned on `name`.
bool LocateEntry(unzFile archive, const char* name) {
  if (unzGoToFirstFile(archive) != UNZ_OK) return false;
  do {
    char entry_name[kFieldSize] = {};
    // The zeroed buffer and the size less one keep the name terminated; a longer entry name is
    // compared by its first 259 bytes.
    if (unzGetCurrentFileInfo64(archive, nullptr, entry_name, sizeof entry_name - 1, nullptr, 0, nullptr, 0) !=
        UNZ_OK)
      return false;
    if (platform::EqualsNoCase(entry_name, name)) return true;
  } while (unzGoToNextFile(archive) == UNZ_OK);
  return false;
}

// The most recently attached pack that has the name decides, even if reading its entry fails. The
// buffer ends up in FreeFileData, so it must come from malloc.
uint8_t* LoadFromPacks(const char* name, DWORD* out_size) {
  for (ResourcePackEntry* pack = Packs().get(); pack != nullptr; pack = pack->next.get()) {
    unzFile archive = pack->archive.get();
    if (LocateEntry(archive, name)) return ::engine::ReadWholeEntry(archive, pack->password.c_str(), out_size);
  }
  return nullptr;
}

// The one running search; its find handle is closed when it ends or is
// replaced.
struct SearchState {
  platform::OwnedFindHandle handle;
  WIN32_FIND_DATAA found{};
  // FindFirstFileA already delivers a result, and this flag makes the loop examine it before
  // asking for another.
  bool first = false;
};

SearchState& TheSearch() {
  static SearchState search;
  return search;
}

// The returned name lies in the shared search record and is overwritten by later calls, so a
// caller that keeps it must copy it. File and folder searches share that record: starting one ends
// the other.
const char* FindNext(const char* mask, bool folders) {
  SearchState& search = TheSearch();
  if (mask != nullptr) {
    // Closed before anything can fail, so a failed start leaves no old search for a null mask to
    // continue.
    search.handle.reset();
    const char* completed = CompleteEnginePath(mask);
    if (completed == nullptr) return nullptr;
    HANDLE handle = FindFirstFileA(completed, &search.found);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    search.handle.reset(handle);
    search.first = true;
  }
  if (!search.handle) return nullptr;
  for (;;) {
    if (!search.first && !FindNextFileA(search.handle.get(), &search.found)) break;
    search.first = false;
    bool folder = (search.found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folder != folders) continue;
    if (folders && (std::strcmp(search.found.cFileName, ".") == 0 || std::strcmp(search.found.cFileName, "..") == 0))
      continue;
    return search.found.cFileName;
  }
  search.handle.reset();
  return nullptr;
}

}  // namespace

// Returns 1 only for a newly attached pack; one that is already in the list gives 0, the same as a
// failure to open.
int AttachResourcePack(const char* path, const char* password) {
  std::string identity;
  if (path == nullptr || !PackIdentity(path, &identity)) return 0;
  if (password != nullptr && std::strlen(password) >= kFieldSize) return 0;
  for (ResourcePackEntry* pack = Packs().get(); pack != nullptr; pack = pack->next.get())
    if (pack->path == identity) return 0;
  Archive archive(::engine::OpenZipFile(identity.c_str()));
  if (!archive) return 0;
  auto entry = std::make_unique<ResourcePackEntry>();
  entry->path = identity;
  entry->password = password != nullptr ? password : "";
  entry->archive = std::move(archive);
  // The old head must move under the new entry before the entry becomes the head, or the rest of
  // the list would be lost.
  entry->next = std::move(Packs());
  Packs() = std::move(entry);
  return 1;
}

void DetachResourcePack(const char* path) {
  std::string identity;
  if (path == nullptr || !PackIdentity(path, &identity)) return;
  // `link` points at the owning pointer, so the head and later entries are unlinked the same way.
  for (std::unique_ptr<ResourcePackEntry>* link = &Packs(); *link; link = &(*link)->next) {
    if ((*link)->path == identity) {
      // The node is held here until the list is joined again, and its archive closes as the scope
      // ends.
      std::unique_ptr<ResourcePackEntry> unlinked = std::move(*link);
      *link = std::move(unlinked->next);
      return;
    }
  }
}

void DetachAllResourcePacks() {
  // One by one, so a long list is not freed by recursion.
  while (Packs()) Packs() = std::move(Packs()->next);
}

uint8_t* LoadFileData(const char* name, DWORD* out_size) {
  DWORD size = 0;
  uint8_t* buffer = nullptr;
  const char* completed = name != nullptr ? CompleteEnginePath(name) : nullptr;
  if (completed != nullptr && std::strlen(name) < kFieldSize) {
    bool opened = false;
    buffer = LoadFromDisk(completed, &size, &opened);
    // Packs are asked with the name as given, not the completed path, because their entries are
    // named relative to the pack. An absolute name never reaches them.
    if (!opened && !IsAbsoluteEngineName(name)) buffer = LoadFromPacks(name, &size);
  }
  if (buffer == nullptr) {
    LogMessage(0, "Can't load file from '%s'!", name != nullptr ? name : "");
    return nullptr;
  }
  if (out_size != nullptr) *out_size = size;
  return buffer;
}

void FreeFileData(void* buffer) { std::free(buffer); }

const char* FindEngineFiles(const char* mask) { return FindNext(mask, false); }

const char* FindEngineFolders(const char* mask) { return FindNext(mask, true); }

}  // namespace doudizhu::engine
