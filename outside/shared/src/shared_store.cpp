// The store over named file mappings of the desktop. Each entry is one
// mapping "Shared.<SHA-256 of the key>": a header (magic, data offset, size,
// key) and the entry's bytes. The magic is written last, so a reader never
// takes a half-made entry. A mapping lives while some process holds it;
// this process holds every entry it made or found until it deletes it or
// ends, also when the library is unloaded in between.
#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "outside/shared_store.h"
#include "platform/kernel/error.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/owned.h"

namespace {

constexpr uint32_t kMagic = 0x31534853;  // "SHS1"
constexpr size_t kKeyOffset = 16;
constexpr size_t kDataOffset = 320;
static_assert(kKeyOffset + kSharedKeyMax < kDataOffset);

// Attempts to read an entry that another process is still making.
constexpr int kHalfMadeRetries = 100;

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void WriteU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t LoadMagic(uint8_t* header) {
  return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(header)).load(std::memory_order_acquire);
}

void StoreMagic(uint8_t* header) {
  std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(header)).store(kMagic, std::memory_order_release);
}

bool ValidKey(const char* key) {
  if (!key) return false;
  size_t n = strnlen(key, kSharedKeyMax + 1);
  return n > 0 && n <= static_cast<size_t>(kSharedKeyMax);
}

// The key may hold any bytes; the mapping name is its digest in hex.
std::string MappingName(std::string_view key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha256(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string name = "Shared.";
  for (unsigned int i = 0; i < length; ++i) {
    name += kHex[digest[i] >> 4];
    name += kHex[digest[i] & 15];
  }
  return name;
}

struct Entry {
  std::string key;
  platform::OwnedHandle mapping;
  uint8_t* view = nullptr;
  int size = -1;
  bool live() const { return view != nullptr; }
};

class Store final : public SharedStore {
 public:
  int Create(const char* key, int size, DWORD) override {
    if (!ValidKey(key) || size <= 0 || size > kSharedEntryMax) return -1;
    std::lock_guard<std::mutex> lock(lock_);
    if (int index = FindOwn(key); index >= 0) return index;
    const std::string name = MappingName(key);
    const DWORD total = static_cast<DWORD>(kDataOffset + static_cast<size_t>(size));
    platform::OwnedHandle mapping(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, total, name.c_str()));
    if (!mapping) return -1;
    if (GetLastError() == ERROR_ALREADY_EXISTS) return Adopt(key, std::move(mapping), true);
    auto* view = static_cast<uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, total));
    if (!view) return -1;
    const size_t key_length = strlen(key);
    WriteU32(view + 4, static_cast<uint32_t>(kDataOffset));
    WriteU32(view + 8, static_cast<uint32_t>(size));
    WriteU32(view + 12, static_cast<uint32_t>(key_length));
    memcpy(view + kKeyOffset, key, key_length);
    StoreMagic(view);
    return Add(Entry{key, std::move(mapping), view, size});
  }

  int Find(const char* key) override {
    if (!ValidKey(key)) return -1;
    std::lock_guard<std::mutex> lock(lock_);
    if (int index = FindOwn(key); index >= 0) return index;
    platform::OwnedHandle mapping(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, MappingName(key).c_str()));
    if (!mapping) return -1;
    return Adopt(key, std::move(mapping), false);
  }

  int GetSize(int index) override {
    std::lock_guard<std::mutex> lock(lock_);
    const Entry* entry = At(index);
    return entry ? entry->size : -1;
  }

  void* GetData(int index) override {
    std::lock_guard<std::mutex> lock(lock_);
    const Entry* entry = At(index);
    return entry ? entry->view + kDataOffset : nullptr;
  }

  BOOL Delete(int index) override {
    std::lock_guard<std::mutex> lock(lock_);
    Entry* entry = At(index);
    if (!entry) return FALSE;
    UnmapViewOfFile(entry->view);
    *entry = Entry{};
    return TRUE;
  }

 private:
  Entry* At(int index) {
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return nullptr;
    Entry& entry = entries_[static_cast<size_t>(index)];
    return entry.live() ? &entry : nullptr;
  }

  int FindOwn(const char* key) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].live() && entries_[i].key == key) return static_cast<int>(i);
    }
    return -1;
  }

  // Indices are never reused, so a stale index names no other entry.
  int Add(Entry entry) {
    entries_.push_back(std::move(entry));
    return static_cast<int>(entries_.size() - 1);
  }

  // Takes an entry that some process made: reads its header, checks the key
  // and the size against the mapping, and maps header and data.
  int Adopt(const char* key, platform::OwnedHandle mapping, bool just_made_elsewhere) {
    auto* header = static_cast<uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, kDataOffset));
    if (!header) return -1;
    for (int attempt = 0; just_made_elsewhere && LoadMagic(header) != kMagic && attempt < kHalfMadeRetries; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const size_t key_length = strlen(key);
    const bool valid = LoadMagic(header) == kMagic && ReadU32(header + 4) == kDataOffset &&
                       ReadU32(header + 12) == key_length && memcmp(header + kKeyOffset, key, key_length) == 0 &&
                       ReadU32(header + 8) >= 1 && ReadU32(header + 8) <= static_cast<uint32_t>(kSharedEntryMax);
    const uint32_t size = ReadU32(header + 8);
    UnmapViewOfFile(header);
    // A view past the mapping's end is refused by MapViewOfFile, so a header
    // that claims more than the mapping holds is caught here.
    auto* view = valid ? static_cast<uint8_t*>(MapViewOfFile(mapping.get(), FILE_MAP_ALL_ACCESS, 0, 0, kDataOffset + size))
                       : nullptr;
    if (!view) return -1;
    return Add(Entry{key, std::move(mapping), view, static_cast<int>(size)});
  }

  std::mutex lock_;
  std::vector<Entry> entries_;
};

}  // namespace

// The store of the process. It is never destroyed: entries stay held after
// the library is unloaded, until the process ends.
extern "C" __attribute__((visibility("default"))) SharedStore* RMQInterface() {
  static Store* store = new Store;
  return store;
}
