/*
 * Reads or writes one zip archive behind the IPack interface. OpenMemory and OpenFile first close
 * what was open, then set either a reader or a writer; reading and adding return 0 when their side
 * is not open. Lookups go through Locate, which moves the reader to an entry and remembers
 * positions in index_, and a ZipEntryReader then decodes that entry. CreatePackMemory hands out
 * the object, while ClosePack and VisitPackEntries reach CloseWith and Visit through a
 * dynamic_cast.
 */
#include "engine/pack/pack_memory.h"

#include "engine/base/text.h"
#include "engine/file/file_stream.h"
#include "pack/zip_entry.h"

#include <zlib.h>

#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace engine {

const char kPackComment[] = "Resource pack written by the game engine, v2.25.";
static_assert(sizeof kPackComment - 1 == 48, "the pack comment is one line of 48 characters");

namespace {

constexpr size_t kNameCapacity = 260;

// Wanted and stored names are cut to at most 259 bytes and normalised in the same way, so they can
// be compared as plain strings.
std::string EntryKey(const char* name) {
  std::string_view given(name);
  return UpperBackslashKey(given.substr(0, GbkCutLength(given, kNameCapacity - 1)));
}

void CopyLimited(char (&out)[kNameCapacity], const char* text) { CopyText(out, sizeof out, text ? text : ""); }

class PackMemory final : public IPack {
 public:
  PackMemory() { std::strcpy(name_, ""); }
  ~PackMemory() override { Close(); }

  // The object deletes itself, and its destructor closes an archive still open with the standard
  // comment. The pointer must not be used afterwards.
  void Release() override { delete this; }

  BOOL OpenMemory(const void* data, size_t size, const char* password) override {
    if (data == nullptr || size == 0) return FALSE;
    Close();
    CopyLimited(name_, "PackMemory");
    CopyLimited(password_, password);
    reader_ = OpenZipFromMemory(data, size);
    return reader_ != nullptr;
  }

  BOOL OpenFile(const char* path, const char* password, int mode) override {
    if (path == nullptr || path[0] == 0) return FALSE;
    Close();
    CopyLimited(name_, path);
    CopyLimited(password_, password);
    zlib_filefunc64_def functions;
    FillLayerFileFunctions(&functions);
    // Mode 0 reads, 1 creates a new archive and 2 adds to an existing one. Another mode fails with
    // the earlier archive already closed.
    switch (mode) {
      case 0: reader_ = OpenZipFile(name_); return reader_ != nullptr;
      case 1: writer_ = zipOpen2_64(name_, APPEND_STATUS_CREATE, nullptr, &functions); return writer_ != nullptr;
      case 2: writer_ = zipOpen2_64(name_, APPEND_STATUS_ADDINZIP, nullptr, &functions); return writer_ != nullptr;
      default: return FALSE;
    }
  }

  BOOL Reserved4() override { return TRUE; }

  BOOL Close() override { return CloseWith(kPackComment); }

  // zipClose writes the archive's directory, so a written pack is complete only after this. The
  // handle is dropped even when closing fails, and FALSE can also mean that nothing was open.
  BOOL CloseWith(const char* comment) {
    BOOL result = FALSE;
    if (writer_ != nullptr) {
      result = zipClose(writer_, comment) == ZIP_OK;
      writer_ = nullptr;
    } else if (reader_ != nullptr) {
      result = unzClose(reader_) == UNZ_OK;
      reader_ = nullptr;
    }
    index_.clear();
    return result;
  }

  BOOL Exists(const char* name) override { return FindEntry(name) != nullptr; }

  // 0 stands both for a missing entry and for a CRC that really is 0.
  DWORD GetFileCrc(const char* name) override {
    const PackEntryInfo* info = FindEntry(name);
    return info ? info->crc : 0;
  }

  // 0 for a size the whole read would refuse: callers allocate what it says.
  DWORD GetFileSize(const char* name) override {
    const PackEntryInfo* info = FindEntry(name);
    // The check needs the full 64-bit size: an entry of 4294967297 bytes has an uncompressedSize
    // of 1 after the cut to 32 bits.
    return info && EntrySizeAllowed(entry_size_) ? info->uncompressedSize : 0;
  }

  DWORD Reserved9(DWORD, DWORD) override { return 0; }

  DWORD ReadFile(const char* name, void* buffer, DWORD size) override {
    if (reader_ == nullptr || name == nullptr || name[0] == 0 || buffer == nullptr || size == 0) return 0;
    unz_file_info64 info;
    ZipEntryReader entry;
    if (!Locate(name, &info) || !entry.Open(reader_, Password())) return 0;
    DWORD n = info.uncompressed_size < size ? static_cast<DWORD>(info.uncompressed_size) : size;
    long got = n == 0 ? 0 : entry.Read(buffer, n);
    bool closed = entry.Close();
    // The CRC is verified only when the entry was read to its end, so a partial read ignores the
    // result of closing. Asking for 40 bytes of a 100-byte entry returns 40; asking for 100 or
    // more also needs a good close. A short read returns 0.
    return got == static_cast<long>(n) && (closed || n < info.uncompressed_size) ? n : 0;
  }

  DWORD AddFile(const char* name, const char* disk_path) override {
    if (writer_ == nullptr || name == nullptr || name[0] == 0 || disk_path == nullptr || disk_path[0] == 0) return 0;
    std::vector<uint8_t> content;
    if (!ReadWholeFile(disk_path, &content) || content.empty()) return 0;
    return AddData(name, content.data(), static_cast<DWORD>(content.size()));
  }

  DWORD AddData(const char* name, const void* data, DWORD size) override {
    if (writer_ == nullptr || name == nullptr || name[0] == 0 || data == nullptr || size == 0) return 0;
    std::string key = EntryKey(name);
    // While writing, index_ holds the names added since the archive was opened, and a second use
    // of one is refused.
    if (index_.count(key) != 0) return 0;
    zip_fileinfo info{};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // tm_year counts from 1900 and zip_fileinfo takes the full year, so 124 becomes 2024. Months
    // count from 0 on both sides and stay as they are.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);

    if (!WriteZipEntry(writer_, name, info, data, size, Password())) return 0;
    // Recorded only after a good write, so a name whose write failed can be tried again.
    index_[key] = size;
    return size;
  }

  const char* GetComment() override { return ""; }

  // Belongs to the entry last found by a lookup and is 0 before the first one. ReadFile does not
  // change it.
  DWORD GetEntryVersion() override { return entry_.versionMadeBy; }

 private:
  // Positions the reader on the entry; fills `info` with its directory data.
  bool Locate(const char* name, unz_file_info64* info) {
    if (reader_ == nullptr || name == nullptr || name[0] == 0) return false;
    std::string wanted = EntryKey(name);
    char entry_name[kNameCapacity];
    // A remembered position saves the walk, but the entry's data is still read from the directory
    // to fill info.
    auto known = index_.find(wanted);
    if (known != index_.end() && unzSetOffset(reader_, known->second) == UNZ_OK &&
        unzGetCurrentFileInfo64(reader_, info, entry_name, sizeof entry_name - 1, nullptr, 0, nullptr, 0) == UNZ_OK)
      return true;
    if (unzGoToFirstFile(reader_) != UNZ_OK) return false;
    do {
      // Clearing the buffer and offering one byte less than its size keep a name of 259 bytes or
      // more terminated.
      std::memset(entry_name, 0, sizeof entry_name);
      if (unzGetCurrentFileInfo64(reader_, info, entry_name, sizeof entry_name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
      std::string key = EntryKey(entry_name);
      // emplace keeps the position already stored, so the first of two entries with the same key
      // wins.
      index_.emplace(key, static_cast<DWORD>(unzGetOffset(reader_)));
      if (key == wanted) return true;
    } while (unzGoToNextFile(reader_) == UNZ_OK);
    return false;
  }

  const char* Password() const { return password_[0] ? password_ : nullptr; }

  // The result points into entry_ and holds until the next successful lookup overwrites it. An
  // encrypted entry is not found when no password was set, so Exists then gives FALSE for it.
  const PackEntryInfo* FindEntry(const char* name) {
    unz_file_info64 info;
    ZipEntryReader entry;
    // A lookup opens the entry but does not verify the password.
    if (!Locate(name, &info) || !entry.Open(reader_, Password(), false)) return nullptr;
    entry.Close();
    entry_ = ToEntryInfo(info);
    entry_size_ = info.uncompressed_size;
    return &entry_;
  }

 public:
  // Uses the password given here, not the one from opening the pack. An entry that cannot be
  // opened is still reported, with null data, and the walk goes on; an unreadable directory record
  // ends it with FALSE.
  BOOL Visit(const char* password, PackEntryVisitor visit, void* context) {
    if (reader_ == nullptr || visit == nullptr) return FALSE;
    index_.clear();  // the walk moves the reader; lookups start over
    if (unzGoToFirstFile(reader_) != UNZ_OK) return TRUE;
    do {
      unz_file_info64 info;
      char entry_name[kNameCapacity] = {};
      if (unzGetCurrentFileInfo64(reader_, &info, entry_name, sizeof entry_name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
        return FALSE;
      // Lives for one pass of the loop, so the visitor may use it only during its call.
      struct Data final : PackEntryData {
        long Read(void* buffer, size_t count) override { return reader.Read(buffer, count); }
        bool Finish() override { return reader.Close(); }
        ZipEntryReader reader;
      } data;
      bool opened = data.reader.Open(reader_, password != nullptr && password[0] != 0 ? password : nullptr);
      visit(context, entry_name, ToEntryInfo(info), opened ? &data : nullptr);
    } while (unzGoToNextFile(reader_) == UNZ_OK);
    return TRUE;
  }

 private:
  static PackEntryInfo ToEntryInfo(const unz_file_info64& info) {
    auto w = [](uLong v) { return static_cast<DWORD>(v); };
    // Values and fields are matched by position, so the order here must follow PackEntryInfo.
    return PackEntryInfo{w(info.version),       w(info.version_needed),  w(info.flag),
                           w(info.compression_method), w(info.dosDate),   w(info.crc),
                           static_cast<DWORD>(info.compressed_size), static_cast<DWORD>(info.uncompressed_size),
                           w(info.size_filename), w(info.size_file_extra), w(info.size_file_comment),
                           w(info.disk_num_start), w(info.internal_fa),     w(info.external_fa),
                           w(info.tmu_date.tm_sec), w(info.tmu_date.tm_min), w(info.tmu_date.tm_hour),
                           w(info.tmu_date.tm_mday), w(info.tmu_date.tm_mon), w(info.tmu_date.tm_year)};
  }

  PackEntryInfo entry_{};
  uint64_t entry_size_ = 0;  // of entry_, before it is cut to 32 bits
  // At most one of reader_ and writer_ is set.
  unzFile reader_ = nullptr;
  zipFile writer_ = nullptr;
  char name_[kNameCapacity];
  char password_[kNameCapacity] = {};
  // Maps a key to the entry's directory position while reading and to its size while writing.
  // Closing empties it.
  std::map<std::string, DWORD> index_;
};

}  // namespace

// Null when memory runs out. The caller ends the object's life through Release.
IPack* CreatePackMemory() { return new (std::nothrow) PackMemory; }

BOOL ClosePack(IPack* pack, const char* comment) {
  // A null pack or an object of another class gives null here, and so FALSE.
  auto* memory = dynamic_cast<PackMemory*>(pack);
  if (memory == nullptr) return FALSE;
  return memory->CloseWith(comment != nullptr && comment[0] != 0 ? comment : kPackComment);
}

BOOL VisitPackEntries(IPack* pack, const char* password, PackEntryVisitor visit, void* context) {
  auto* memory = dynamic_cast<PackMemory*>(pack);
  return memory != nullptr ? memory->Visit(password, visit, context) : FALSE;
}

}  // namespace engine
