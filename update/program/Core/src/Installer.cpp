#include "update/core/Installer.h"

#include "platform/kernel/clock.h"
#include "update/core/StagedInstall.h"
#include "update/core/UpdateTask.h"
#include "update/qrlib/FileUtil.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "TextFormat.h"

#include <cstdio>

namespace update {
namespace {

void LogError(int line, const std::string& text) {
  utility::LogRecord(__FILE__, line, utility::LogError).stream() << text;
}

}  // namespace

bool Installer::Install() {
  UpdateTask& task = *task_;
  std::vector<const FileEntry*> entries;
  uint32_t total = 0;
  for (const FileEntry& entry : task.file_entries()) {
    if (entry.needs_update == 1 && !entry.is_package) {
      entries.push_back(&entry);
      total += static_cast<uint32_t>(entry.zip_size);
    }
  }
  const std::string install = task.InstallFolder();
  const std::string local = task.LocalFolder();
  if (task.file_entries().empty()) {
    task.WriteVersionCheck();
    qrlib::RemoveFolder(local, 0, false);
    return true;
  }

  StagedInstall staged;
  uint32_t installed = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const FileEntry& entry = *entries[i];
    const std::string target = install + entry.directory + entry.name;
    const std::string shown = task.install_path() + entry.directory + entry.name;
    const PackageEntry* package = task.FindPackage(entry.md5);
    if (package) {
      // A member of a package zip: the first failure ends the install.
      const std::string zip = local + package->name + ".zip";
      const std::string member = entry.directory + entry.name;
      const StageResult result = staged.Stage(zip, member, target, entry.size, entry.md5);
      if (result != StageResult::kOk) {
        switch (result) {
          case StageResult::kArchiveMissing:
            LogError(__LINE__, "没有找到(" + member + ")文件在(" + zip + ")压缩包文件中.");
            break;
          case StageResult::kMemberUnreadable:
            LogError(__LINE__, "无法打开(" + member + "在" + zip + "压缩包文件中.");
            break;
          case StageResult::kTargetUnwritable:
            LogError(__LINE__, "打开本地文件(" + target + ")出错");
            break;
          default:
            LogError(__LINE__, "安装文件校验出错(" + member + "在" + zip + ")");
            break;
        }
        task.PostEvent(kEventFailed, FormatText(texts::kInstallError, shown));
        return false;
      }
    } else {
      // A file of its own zip: a target that cannot be written is tried
      // again, 20 times in all, 500 ms apart.
      const std::string zip = local + entry.directory + entry.name + ".zip";
      StageResult result = StageResult::kOk;
      for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
          Sleep(kRetryMs);
          if (task.IsCancelled()) {
            task.PostEvent(kEventAborted, texts::kTaskStopped);
            staged.Discard();
            qrlib::RemoveFolder(local, 0, false);
            return false;
          }
          task.Observe("retry", attempt);
        }
        result = staged.Stage(zip, entry.name, target, entry.size, entry.md5);
        if (result != StageResult::kTargetUnwritable) break;
      }
      if (result != StageResult::kOk) {
        LogError(__LINE__, "无法解压文件(" + zip + ")到目录(" + utility::GetPathFolder(target) + ")");
        task.PostEvent(kEventFailed, FormatText(texts::kInstallError, task.local_path() + entry.directory + entry.name + ".zip"));
        return false;
      }
    }
    installed += static_cast<uint32_t>(entry.zip_size);
    task.PostEvent(kEventInstalling, entry.name, 0, 0, 0, installed, total);
    task.Observe("staged", static_cast<int>(i));
    if (task.IsCancelled()) {
      task.PostEvent(kEventAborted, texts::kTaskStopped);
      staged.Discard();
      qrlib::RemoveFolder(local, 0, false);
      return false;
    }
  }
  // Every file is staged and verified: now they replace the installed ones.
  size_t failed = 0;
  if (!staged.Commit(kAttempts, kRetryMs, &failed)) {
    LogError(__LINE__, "无法替换文件(" + staged.target(failed) + ")");
    std::string shown = staged.target(failed);
    if (shown.compare(0, task.program_folder().size(), task.program_folder()) == 0) {
      shown.erase(0, task.program_folder().size());
    }
    task.PostEvent(kEventFailed, FormatText(texts::kInstallError, shown));
    return false;
  }
  task.WriteVersionCheck();
  qrlib::RemoveFolder(local, 0, false);
  return true;
}

}  // namespace update
