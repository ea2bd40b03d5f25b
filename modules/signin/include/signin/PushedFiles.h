// Files pushed by the login server: the tasks of the files being received
// and the saving of a finished file (its 288-byte header, then the bytes)
// under the user folder.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "protocol/v10/lobby2_bodies.h"
#include "utility/ListContainer.h"

namespace signin {

inline constexpr size_t kFileHeaderSize = 288;
// The header as stored: digest at 0, compressed size at 16, size at 20,
// file id at 24, the name (zero-terminated) at 26.
std::array<uint8_t, kFileHeaderSize> FileHeaderImage(const Protocol::V10::FileVersionEntry& entry);

// What the files of one login may claim, each and together: the cap of
// the list container they hold.
inline constexpr uint64_t kMaxPushedBytes = utility::kMaxListTextLength;

class DownloadTask {
 public:
  void Start(const Protocol::V10::FileVersionEntry& entry);
  void Reset();
  // Copies at most what is left of the compressed size; 0 for no bytes.
  // The buffer holds what was received, no more.
  int Append(const uint8_t* data, size_t length);
  bool complete() const { return received_ == entry_.compressed_size; }
  const Protocol::V10::FileVersionEntry& entry() const { return entry_; }
  const std::vector<uint8_t>& data() const { return data_; }
  size_t received() const { return received_; }

 private:
  Protocol::V10::FileVersionEntry entry_{};
  std::vector<uint8_t> data_;
  size_t received_ = 0;
};

class DownloadTaskList {
 public:
  // Whether the entry's claimed size fits the cap, alone and with the
  // active tasks' claims.
  bool Admits(const Protocol::V10::FileVersionEntry& entry) const;
  // 0 when a task of the name (case ignored) is active or the list does
  // not admit the entry.
  int Add(const Protocol::V10::FileVersionEntry& entry);
  DownloadTask* Find(const char* name);
  DownloadTask* First();
  int Remove(const char* name);
  // Every active task back to the pool.
  void Clear();
  // One log line per task; the number of tasks.
  int Dump() const;
  size_t size() const { return active_.size(); }

 private:
  std::list<std::unique_ptr<DownloadTask>> active_;
  std::list<std::unique_ptr<DownloadTask>> pool_;
};

// The path of a server-supplied name under the user folder (system form),
// or false for a name with "..", an absolute start, a drive prefix or a
// control character.
bool PushedFilePath(const std::string& userFolder, const char* name, std::string* out);
// Saves a complete task (header, then bytes) through a temporary file and a
// rename, creating missing folders; false with the reason in `error` when
// the name is refused, the task is short of its size or a write fails.
bool SavePushedFile(const std::string& userFolder, const DownloadTask& task, std::string* error);

// The digest as 32 lower-case hexadecimal digits.
std::string ChecksumText(const uint8_t md5[16]);
// "versions.dat" of the user folder (system form).
std::string VersionsFilePath(const std::string& userFolder);
// True when the file and versions.dat exist and [CHECKSUM] holds exactly
// the entry's text under its name.
bool IsUpToDate(const std::string& userFolder, const Protocol::V10::FileVersionEntry& entry);
// Writes the entry's checksum text (call it only after a successful save).
void RecordChecksum(const std::string& userFolder, const Protocol::V10::FileVersionEntry& entry);

}  // namespace signin
