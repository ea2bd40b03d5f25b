// Verified, staged installation, shared by the task installer and
// PatchAgent: each file is copied out of its zip beside its target under a
// temporary name (the target's name followed by ".~qrnew", created
// exclusively) and checked while it is written; nothing is replaced until
// every file is staged. `Commit` then renames them into place in order.
// Temporary names are recognisable: `SweepTemporaries` removes what an
// earlier run left in a folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace update {

inline constexpr const char kStagedSuffix[] = ".~qrnew";
inline constexpr const char kDownloadSuffix[] = ".~qrdl";

// True for a file name that ends with one of the two suffixes (ASCII case
// ignored).
bool IsTemporaryName(const std::string& file_name);
// Deletes the temporary files directly in the folder (a system path, with
// or without its trailing '\'): files and symbolic links (the link itself),
// never folders. The number deleted.
int SweepTemporaries(const std::string& folder);

enum class StageResult {
  kOk,
  kArchiveMissing,    // the zip does not open, or the member is not in it
  kMemberUnreadable,  // the member does not open
  kTargetUnwritable,  // the temporary file cannot be made or written
  kCorrupt,           // a read error or the member's CRC-32 fails
  kSizeMismatch,      // the size differs from the list
  kMd5Mismatch,       // the MD5 differs from the list
};

// The check that gave `result`, for the logs.
const char* StageCheckText(StageResult result);

// Copies one member of an archive to `path` (created exclusively; an
// existing file there is never touched), failing as soon as it passes
// `byte_limit` bytes; its size and MD5 come back. The new file is removed
// again on any failure.
StageResult ExtractMember(const std::string& archive, const std::string& member, const std::string& path,
                          uint64_t byte_limit, uint64_t* size, std::string* md5);

class StagedInstall {
 public:
  StagedInstall() = default;
  ~StagedInstall() { Discard(); }
  StagedInstall(const StagedInstall&) = delete;
  StagedInstall& operator=(const StagedInstall&) = delete;

  // Stages the member (found by its exact name, ASCII case ignored) of the
  // archive for `target`: missing folders along the target's path are made
  // (and removed by `Discard` while still empty), the copy is bounded by
  // `size` and must have exactly `size` bytes and, when `md5` is not empty,
  // that MD5 (compared exactly). A target staged twice keeps the later copy.
  StageResult Stage(const std::string& archive, const std::string& member, const std::string& target, int64_t size,
                    const std::string& md5);
  // Renames every staged file over its target in staging order, trying a
  // failing rename `attempts` times `retry_ms` apart (layer clock). False
  // at the first rename that does not succeed; its index in `failed`. The
  // renamed files stay, the others stay staged until `Discard`.
  bool Commit(int attempts = 1, unsigned retry_ms = 0, size_t* failed = nullptr);
  // Removes every staged file not yet committed and the folders made for
  // them that are still empty.
  void Discard();

  size_t size() const { return items_.size(); }
  const std::string& target(size_t i) const { return items_[i].target; }
  const std::string& staged_path(size_t i) const { return items_[i].staged; }

 private:
  struct Item {
    std::string target;
    std::string staged;
    bool committed = false;
  };
  bool MakeFolders(const std::string& folder);

  std::vector<Item> items_;
  std::vector<std::string> made_folders_;  // in the order made
};

}  // namespace update
