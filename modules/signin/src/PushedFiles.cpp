/*
 * Collects files that arrive in pieces, saves them under the user folder and remembers their
 * checksums. A task list admits an entry, the task gathers its bytes, and the saved file is a
 * fixed header followed by those bytes as received. Finished tasks return to a pool for reuse. The
 * checksum record in versions.dat later tells whether an entry has to be fetched again.
 */
#include "signin/PushedFiles.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log/engine_log.h"
#include "platform/kernel/path.h"
#include "signin/LoginSettings.h"

namespace signin {

namespace V10 = Protocol::V10;

std::array<uint8_t, kFileHeaderSize> FileHeaderImage(const V10::FileVersionEntry& e) {
  std::array<uint8_t, kFileHeaderSize> h{};
  std::memcpy(h.data(), e.md5, 16);
  // Numbers are laid out byte by byte, lowest first, so the image does not depend on the machine:
  // 0x1234 becomes 34 12 00 00.
  for (int i = 0; i < 4; ++i) h[16 + i] = static_cast<uint8_t>(e.compressed_size >> (8 * i));
  for (int i = 0; i < 4; ++i) h[20 + i] = static_cast<uint8_t>(e.size >> (8 * i));
  h[24] = static_cast<uint8_t>(e.file_id), h[25] = static_cast<uint8_t>(e.file_id >> 8);
  // The name starts at byte 26 and is cut so that at least the last byte of the header stays 0.
  std::memcpy(h.data() + 26, e.name, strnlen(e.name, kFileHeaderSize - 27));
  return h;
}

void DownloadTask::Start(const V10::FileVersionEntry& entry) {
  entry_ = entry;
  // The buffer grows as the bytes arrive: a claimed size is only a claim.
  data_.clear();
  received_ = 0;
}

void DownloadTask::Reset() {
  entry_ = V10::FileVersionEntry{};
  // Swapping with an empty vector gives the memory back; clear() would keep it allocated while the
  // task waits in the pool.
  std::vector<uint8_t>().swap(data_);
  received_ = 0;
}

int DownloadTask::Append(const uint8_t* data, size_t length) {
  if (!data || length == 0) return 0;
  // Bytes past the announced size are dropped: with 90 of 100 received, a piece of 20 adds 10.
  // This keeps received_ from passing the size, so the subtraction cannot go below zero.
  const size_t n = std::min(length, static_cast<size_t>(entry_.compressed_size) - received_);
  data_.insert(data_.end(), data, data + n);
  received_ += n;
  return 1;
}

bool DownloadTaskList::Admits(const V10::FileVersionEntry& entry) const {
  // The limit applies to the announced sizes of all active tasks together, not to the bytes
  // received so far. The sum is 64 bits wide so that 32-bit sizes do not wrap.
  uint64_t claimed = entry.compressed_size;
  for (const auto& t : active_) claimed += t->entry().compressed_size;
  return entry.compressed_size <= kMaxPushedBytes && claimed <= kMaxPushedBytes;
}

int DownloadTaskList::Add(const V10::FileVersionEntry& entry) {
  // Names identify tasks without regard to case, so a second entry for "A.dat" is refused while
  // "a.dat" is active.
  if (Find(entry.name) || !Admits(entry)) return 0;
  std::unique_ptr<DownloadTask> task;
  if (!pool_.empty()) {
    task = std::move(pool_.front());
    pool_.pop_front();
  } else {
    task = std::make_unique<DownloadTask>();
  }
  task->Start(entry);
  active_.push_back(std::move(task));
  return 1;
}

// The pointer stays valid while the list lives, but after Remove the task is empty and Add may
// reuse it for another file.
DownloadTask* DownloadTaskList::Find(const char* name) {
  for (auto& t : active_) {
    if (strcasecmp(t->entry().name, name ? name : "") == 0) return t.get();
  }
  return nullptr;
}

DownloadTask* DownloadTaskList::First() { return active_.empty() ? nullptr : active_.front().get(); }

int DownloadTaskList::Remove(const char* name) {
  for (auto it = active_.begin(); it != active_.end(); ++it) {
    // The name may point into the task's own entry, as it does when Clear calls this, so it must
    // not be read after the reset below.
    if (strcasecmp((*it)->entry().name, name ? name : "") != 0) continue;
    (*it)->Reset();
    pool_.push_back(std::move(*it));
    active_.erase(it);
    return 1;
  }
  return 0;
}

void DownloadTaskList::Clear() {
  while (DownloadTask* task = First()) Remove(task->entry().name);
}

int DownloadTaskList::Dump() const {
  for (const auto& t : active_) {
    engine::WriteLog(0, "DownLoad Task:[%d]%s[%d:%d]", t->entry().file_id, t->entry().name,
                     static_cast<int>(t->entry().compressed_size), static_cast<int>(t->entry().size));
  }
  return static_cast<int>(active_.size());
}

// Control characters are refused because the name also becomes a key in versions.dat, where a line
// break would split the entry. The unsigned cast lets bytes from 0x80 up pass; as signed chars
// they would count as below 0x20.
bool PushedFilePath(const std::string& userFolder, const char* name, std::string* out) {
  for (const char* p = name; p && *p; ++p) {
    if (static_cast<unsigned char>(*p) < 0x20) return false;
  }
  return name && platform::JoinUnder(userFolder, name, out);
}

// The file is written under a temporary name and then renamed, so an interrupted write does not
// leave a half file under the real name. The error pointer must not be null.
bool SavePushedFile(const std::string& userFolder, const DownloadTask& task, std::string* error) {
  std::string target;
  if (!PushedFilePath(userFolder, task.entry().name, &target)) {
    *error = "refused file name";
    return false;
  }
  if (!task.complete()) {
    *error = "received " + std::to_string(task.received()) + " of " + std::to_string(task.entry().compressed_size) +
             " bytes";
    return false;
  }
  const std::filesystem::path path = platform::ToLinuxPath(target);
  std::error_code ec;
  // An error here is not checked, since a missing folder shows up as a failed write below.
  std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temporary = path.string() + ".part";
  {
    std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
    const auto header = FileHeaderImage(task.entry());
    f.write(reinterpret_cast<const char*>(header.data()), header.size());
    f.write(reinterpret_cast<const char*>(task.data().data()), static_cast<std::streamsize>(task.data().size()));
    // Closing flushes the buffer, so the check has to come after it to catch a disk that fills up
    // at the end.
    f.close();
    if (!f) {
      std::filesystem::remove(temporary, ec);
      *error = "cannot write " + path.string();
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    *error = "cannot rename to " + path.string();
    return false;
  }
  return true;
}

std::string ChecksumText(const uint8_t md5[16]) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  // High half first, in lower case: 0xAF gives "af". IsUpToDate compares exactly, so a change of
  // case would make recorded files look outdated.
  for (int i = 0; i < 16; ++i) text += kDigits[md5[i] >> 4], text += kDigits[md5[i] & 15];
  return text;
}

std::string VersionsFilePath(const std::string& userFolder) { return userFolder + "\\versions.dat"; }

// Needs both the file and versions.dat, then compares the recorded text with the entry's checksum;
// the file itself is not hashed. A missing record reads as empty and never matches.
bool IsUpToDate(const std::string& userFolder, const V10::FileVersionEntry& entry) {
  std::string path;
  if (!PushedFilePath(userFolder, entry.name, &path)) return false;
  const std::string versions = VersionsFilePath(userFolder);
  std::error_code ec;
  if (!std::filesystem::exists(platform::ToLinuxPath(path), ec) ||
      !std::filesystem::exists(platform::ToLinuxPath(versions), ec)) {
    return false;
  }
  return ReadIniText(versions.c_str(), "CHECKSUM", entry.name, "") == ChecksumText(entry.md5);
}

// Belongs after a successful save, because IsUpToDate takes the record as proof of which version
// is on disk.
void RecordChecksum(const std::string& userFolder, const V10::FileVersionEntry& entry) {
  WriteIniText(VersionsFilePath(userFolder).c_str(), "CHECKSUM", entry.name, ChecksumText(entry.md5).c_str());
}

}  // namespace signin
