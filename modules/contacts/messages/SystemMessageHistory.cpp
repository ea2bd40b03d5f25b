/*
 * Stores the ids of shown system messages in a little-endian file: a 28-byte header, then 8 bytes
 * for each id. Loading gives an empty history for a file that is absent, malformed, cut short or
 * expired, so callers cannot tell these cases apart. Loaded ids are sorted and unique, which the
 * binary search in SystemMessages::Remember relies on.
 */
#include "contacts/messages/SystemMessages.h"

#include "platform/kernel/file.h"
#include "platform/kernel/handle.h"

#include <algorithm>
#include <cstring>

namespace contacts {

namespace {

constexpr uint32_t kMagic = 0x005A4D53;  // "SMZ\0"
constexpr uint32_t kHeaderBytes = 28;

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads up to `size` bytes; the count read.
DWORD ReadUpTo(HANDLE file, void* into, DWORD size) {
  DWORD done = 0;
  // A failed read counts as 0 bytes, so callers need only compare the count with the size they
  // asked for.
  if (!::ReadFile(file, into, size, &done, nullptr)) return 0;
  return done;
}

// Closes the handle on every way out of a function; copying is barred because two owners would
// close it twice.
class OwnedFile {
 public:
  explicit OwnedFile(HANDLE handle) : handle_(handle) {}
  ~OwnedFile() {
    if (valid()) ::CloseHandle(handle_);
  }
  OwnedFile(const OwnedFile&) = delete;
  OwnedFile& operator=(const OwnedFile&) = delete;
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != 0; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Makes every missing folder of a file's path.
void MakeFolders(const std::string& path) {
  for (size_t at = path.find_first_of("\\/", 1); at != std::string::npos; at = path.find_first_of("\\/", at + 1)) {
    const std::string folder = path.substr(0, at);
    // For "C:\a\b.txt" the drive "C:" is skipped, "C:\a" is made if absent, and the file name is
    // left alone.
    if (!folder.empty() && folder.back() != ':' && !::PathFileExistsA(folder.c_str())) {
      ::CreateDirectoryA(folder.c_str(), nullptr);
    }
  }
}

}  // namespace

SystemMessageHistory LoadSystemMessageHistory(const std::string& path, uint32_t now) {
  SystemMessageHistory history;
  // The time is the present one, not the stored stamp, so saving a loaded history starts its
  // lifetime again.
  history.time = now;
  OwnedFile file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0));
  if (!file.valid()) return history;
  uint8_t header[kHeaderBytes];
  if (ReadUpTo(file.get(), header, kHeaderBytes) != kHeaderBytes || Le32(header) != kMagic) return history;
  const uint32_t stamp = Le32(header + 16);
  const uint32_t count = Le32(header + 20);
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t record[8];
    if (ReadUpTo(file.get(), record, sizeof record) != sizeof record) return history;
    ids.push_back(Le32(record));
  }
  // A stamp one second ahead of now gives 4294967295 and so counts as expired too.
  if (now - stamp >= kHistoryLifetime) return history;  // expired (unsigned, as stored)
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  history.shown = std::move(ids);
  history.last_shown = history.shown.empty() ? 0 : history.shown.back();
  return history;
}

bool SaveSystemMessageHistory(const std::string& path, const SystemMessageHistory& history) {
  // An empty history leaves an existing file untouched.
  if (history.shown.empty()) return false;
  std::vector<uint8_t> bytes;
  PutLe32(bytes, kMagic);
  PutLe32(bytes, 0);
  // This is the size of the whole file: three ids give 28 + 24 = 52.
  PutLe32(bytes, kHeaderBytes + 8 * static_cast<uint32_t>(history.shown.size()));
  PutLe32(bytes, 0);
  PutLe32(bytes, history.time);
  PutLe32(bytes, static_cast<uint32_t>(history.shown.size()));
  PutLe32(bytes, 0);
  for (uint32_t id : history.shown) {
    PutLe32(bytes, id);
    PutLe32(bytes, 0);
  }
  MakeFolders(path);
  OwnedFile file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, 0));
  if (!file.valid()) return false;
  DWORD done = 0;
  return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
         done == bytes.size();
}

}  // namespace contacts
