#include "update/core/StagedInstall.h"

#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/clock.h"
#include "update/qrlib/FileUtil.h"
#include "common/md5_stream.h"
#include "utility/FolderFunctions.h"
#include "platform/kernel/owned.h"
#include "utility/ZipFileReader.h"

#include <algorithm>
#include <vector>

namespace update {
namespace {

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const std::string tail(suffix);
  return text.size() > tail.size() && platform::EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

std::string WithSeparator(std::string folder) {
  if (folder.empty() || platform::FindLastChar(folder, '\\') != folder.size() - 1) folder += '\\';
  return folder;
}

}  // namespace

bool IsTemporaryName(const std::string& file_name) {
  return EndsWithNoCase(file_name, kStagedSuffix) || EndsWithNoCase(file_name, kDownloadSuffix);
}

int SweepTemporaries(const std::string& folder) {
  if (folder.empty()) return 0;
  const std::string prefix = WithSeparator(folder);
  std::vector<std::string> names;
  {
    WIN32_FIND_DATAA data{};
    platform::OwnedFindHandle find(FindFirstFileA((prefix + "*").c_str(), &data));
    if (!find.valid()) return 0;
    do {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsTemporaryName(data.cFileName)) {
        names.push_back(data.cFileName);
      }
    } while (FindNextFileA(find.get(), &data));
  }
  int deleted = 0;
  for (const std::string& name : names) {
    const std::string path = prefix + name;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileA(path.c_str())) ++deleted;
  }
  return deleted;
}

const char* StageCheckText(StageResult result) {
  switch (result) {
    case StageResult::kOk: return "通过";
    case StageResult::kArchiveMissing: return "压缩包无法打开或其中没有该文件";
    case StageResult::kMemberUnreadable: return "压缩包中的文件无法打开";
    case StageResult::kTargetUnwritable: return "目标文件无法写入";
    case StageResult::kCorrupt: return "压缩包数据或CRC校验出错";
    case StageResult::kSizeMismatch: return "文件大小与列表不符";
    case StageResult::kMd5Mismatch: return "文件MD5与列表不符";
  }
  return "";
}

StageResult ExtractMember(const std::string& archive, const std::string& member, const std::string& path,
                          uint64_t byte_limit, uint64_t* size, std::string* md5) {
  utility::ZipFileReader reader(archive.c_str());
  if (!reader.IsOpen() || !reader.LocateEntry(member.c_str(), false)) return StageResult::kArchiveMissing;
  utility::ZipEntryInfo info{};
  if (!reader.GetEntryInfo(&info) || info.isFolder) return StageResult::kArchiveMissing;
  if (!reader.OpenEntry()) return StageResult::kMemberUnreadable;
  platform::OwnedHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0));
  if (!file.valid()) {
    reader.CloseEntry();
    return StageResult::kTargetUnwritable;
  }
  common::Md5Stream digest;
  std::vector<char> block(64 * 1024);
  uint64_t total = 0;
  StageResult result = StageResult::kOk;
  for (;;) {
    const int n = reader.ReadEntry(block.data(), static_cast<unsigned>(block.size()));
    if (n == 0) break;
    if (n < 0) {
      result = StageResult::kCorrupt;
      break;
    }
    total += static_cast<uint64_t>(n);
    if (total > byte_limit) {
      result = StageResult::kSizeMismatch;
      break;
    }
    digest.Update(block.data(), static_cast<size_t>(n));
    DWORD written = 0;
    if (!WriteFile(file.get(), block.data(), static_cast<DWORD>(n), &written, nullptr) ||
        written != static_cast<DWORD>(n)) {
      result = StageResult::kTargetUnwritable;
      break;
    }
  }
  const bool crc_ok = reader.CloseEntry();
  if (result == StageResult::kOk && !crc_ok) result = StageResult::kCorrupt;
  if (result == StageResult::kOk && !FlushFileBuffers(file.get())) result = StageResult::kTargetUnwritable;
  file.reset();
  if (result != StageResult::kOk) {
    DeleteFileA(path.c_str());
    return result;
  }
  uint8_t bytes[16];
  digest.Final(bytes);
  if (size) *size = total;
  if (md5) *md5 = common::Md5Hex(bytes);
  return StageResult::kOk;
}

bool StagedInstall::MakeFolders(const std::string& folder) {
  std::string at = folder;
  utility::RemoveTrailingBackslash(at);
  std::vector<std::string> missing;
  while (!at.empty() && !utility::PathExists(at)) {
    missing.push_back(at);
    const size_t cut = platform::FindLastChar(at, '\\');
    if (cut == std::string::npos) break;
    at.erase(cut);
  }
  if (!at.empty() && !utility::DirectoryExists(at)) return false;
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (CreateDirectoryA(it->c_str(), nullptr)) {
      made_folders_.push_back(*it);
    } else if (!utility::DirectoryExists(*it)) {
      return false;
    }
  }
  return true;
}

StageResult StagedInstall::Stage(const std::string& archive, const std::string& member, const std::string& target,
                                 int64_t size, const std::string& md5) {
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (!it->committed && platform::EqualsNoCase(it->target, target)) {
      DeleteFileA(it->staged.c_str());
      items_.erase(it);
      break;
    }
  }
  if (size < 0) return StageResult::kSizeMismatch;
  const std::string folder = utility::GetPathFolder(target);
  if (!folder.empty() && !MakeFolders(folder)) return StageResult::kTargetUnwritable;
  Item item;
  item.target = target;
  item.staged = target + kStagedSuffix;
  uint64_t got_size = 0;
  std::string got_md5;
  const StageResult result =
      ExtractMember(archive, member, item.staged, static_cast<uint64_t>(size), &got_size, &got_md5);
  if (result != StageResult::kOk) return result;
  if (got_size != static_cast<uint64_t>(size) || (!md5.empty() && got_md5 != md5)) {
    DeleteFileA(item.staged.c_str());
    return got_size != static_cast<uint64_t>(size) ? StageResult::kSizeMismatch : StageResult::kMd5Mismatch;
  }
  items_.push_back(std::move(item));
  return StageResult::kOk;
}

bool StagedInstall::Commit(int attempts, unsigned retry_ms, size_t* failed) {
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& item = items_[i];
    if (item.committed) continue;
    bool moved = false;
    for (int attempt = 0; attempt < std::max(attempts, 1) && !moved; ++attempt) {
      if (attempt > 0) Sleep(retry_ms);
      moved = MoveFileExA(item.staged.c_str(), item.target.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    }
    if (!moved) {
      if (failed) *failed = i;
      return false;
    }
    item.committed = true;
  }
  made_folders_.clear();
  return true;
}

void StagedInstall::Discard() {
  for (const Item& item : items_) {
    if (!item.committed) DeleteFileA(item.staged.c_str());
  }
  items_.clear();
  for (auto it = made_folders_.rbegin(); it != made_folders_.rend(); ++it) RemoveDirectoryA(it->c_str());
  made_folders_.clear();
}

}  // namespace update
