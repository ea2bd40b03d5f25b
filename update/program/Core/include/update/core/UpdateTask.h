// The update task engine: the manager of the program's update tasks and the
// task, which takes one package from its update list on the download
// servers into its install folder on a worker thread of its own and reports
// every step as a `TaskEvent`.
//
// Linux decisions:
// - Stopping is cooperative: `Stop` signals the stop event and waits 3000 ms
//   on the layer clock (`platform::StopThread`). A worker that does not end
//   is logged and left running, detached; it holds its task (a shared
//   owner), so the task lives until the worker ends. Nothing is killed.
// - Workers reach the manager only through a shared notify link (window and
//   lock), so a manager may go while a detached worker still runs.
// - A task's install path and local path are relative to the program folder
//   and must resolve below it; the local folder (deleted whole by the
//   installer) must not be empty, the program folder itself, or contain the
//   install folder. Otherwise `Start` posts `Failed` and starts nothing.
#pragma once

#include "platform/kernel/owned.h"
#include "platform/wintypes.h"
#include "update/core/ServerQueue.h"
#include "update/core/TaskEvent.h"
#include "update/core/UpdateList.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace update {

class DownLoader;
class Installer;
class UpdateTaskManager;

// What a task's events go through: the notify window and the notify lock,
// shared by the manager and its tasks.
struct NotifyLink {
  std::mutex lock;
  HWND window = 0;
  void Post(int32_t task_id, int32_t kind);
};

struct TaskSettings {
  std::string key;           // package name, such as "Lobby"
  std::string title;         // shown to the user, carried by every event
  int32_t server_type = 0;   // the preferred DownloadServer type
  std::string list_address;  // relative to a download server
  std::string net_path;      // the package's folder on the servers
  std::string install_path;  // relative to the program folder
  std::string local_path;    // relative to the program folder
  int32_t flags = 0;         // 1: download, 2: install
};

class UpdateTask : public std::enable_shared_from_this<UpdateTask> {
 public:
  static constexpr int32_t kDownload = 1;
  static constexpr int32_t kInstall = 2;
  static constexpr DWORD kStopWaitMs = 3000;

  UpdateTask(int32_t id, TaskSettings settings, std::string program_folder,
             const std::vector<DownloadServer>& servers, std::shared_ptr<NotifyLink> notify);
  virtual ~UpdateTask();
  UpdateTask(const UpdateTask&) = delete;
  UpdateTask& operator=(const UpdateTask&) = delete;

  // The worker's body; 1 after `Finished`, else 0.
  virtual int Run();

  // False when a worker runs already, or (after `Failed`) when the folders
  // are refused; else starts the worker.
  bool Start();
  // Signals the stop event and waits up to 3000 ms for the worker.
  void Stop();
  // Signals the stop event without waiting (any thread, the worker too).
  void Cancel();
  bool IsCancelled() const;
  bool IsRunning() const;

  void PostEvent(int32_t kind, const std::string& text, int32_t speed = 0, int32_t value = 0, int32_t size = 0,
                 uint32_t done = 0, uint32_t total = 0);
  bool PopEvent(TaskEvent* out);

  void SetCurrentVersion(const std::string& version) { current_version_ = version; }
  void set_speed_limit(int32_t bytes_per_second) { speed_limit_ = bytes_per_second; }
  void set_list_row(int32_t row) { list_row_ = row; }
  void set_flags(int32_t flags) { settings_.flags = flags; }
  // Transfer limits on the layer clock: no bytes for this long is a
  // transfer error (30 s), and so is a connect that takes longer (30 s).
  void set_stall_limit_ms(uint32_t ms) { stall_limit_ms_ = ms; }
  void set_connect_timeout_ms(uint32_t ms) { connect_timeout_ms_ = ms; }

  int32_t id() const { return id_; }
  const std::string& key() const { return settings_.key; }
  const std::string& title() const { return settings_.title; }
  int32_t server_type() const { return settings_.server_type; }
  const std::string& list_address() const { return settings_.list_address; }
  const std::string& net_path() const { return settings_.net_path; }
  const std::string& install_path() const { return settings_.install_path; }
  const std::string& local_path() const { return settings_.local_path; }
  const std::string& current_version() const { return current_version_; }
  int32_t flags() const { return settings_.flags; }
  int32_t speed_limit() const { return speed_limit_; }
  int32_t list_row() const { return list_row_; }
  uint32_t stall_limit_ms() const { return stall_limit_ms_; }
  uint32_t connect_timeout_ms() const { return connect_timeout_ms_; }

  // The program folder (with its trailing '\') and the two folders below
  // it, in their checked form (empty until `Start` accepted them).
  const std::string& program_folder() const { return program_folder_; }
  std::string InstallFolder() const { return program_folder_ + install_folder_; }
  std::string LocalFolder() const { return program_folder_ + local_folder_; }

  // The list's "Version" and the MD5 of the list file.
  std::string Version() const;
  std::string ListChecksum() const;

  std::vector<FileEntry>& file_entries() { return file_entries_; }
  std::vector<std::unique_ptr<PackageEntry>>& packages() { return packages_; }
  // The first package whose members hold the MD5, or null.
  const PackageEntry* FindPackage(const std::string& md5) const;
  Parser& parser() { return *parser_; }
  DownLoader& downloader() { return *downloader_; }

  // "version.check" in the install folder, holding the list checksum.
  bool WriteVersionCheck();

  // Tests: called on the worker at named points ("staged" after each
  // staged file, with its index; "retry" before each later try of a file
  // of its own zip, with the try's index).
  void SetObserver(std::function<void(const char* point, int index)> observer) { observer_ = std::move(observer); }
  void Observe(const char* point, int index) const {
    if (observer_) observer_(point, index);
  }

 private:
  static DWORD ThreadMain(LPVOID parameter);
  bool CheckFolders();

  const int32_t id_;
  TaskSettings settings_;
  std::string program_folder_;
  std::string install_folder_;  // checked, relative
  std::string local_folder_;
  std::string current_version_;
  int32_t speed_limit_ = 0;
  int32_t list_row_ = -1;
  uint32_t stall_limit_ms_ = 30000;
  uint32_t connect_timeout_ms_ = 30000;
  std::shared_ptr<NotifyLink> notify_;

  std::unique_ptr<DownLoader> downloader_;
  std::unique_ptr<Parser> parser_;
  std::unique_ptr<Installer> installer_;

  platform::OwnedHandle thread_;
  platform::OwnedHandle stop_event_;
  std::vector<FileEntry> file_entries_;
  std::vector<std::unique_ptr<PackageEntry>> packages_;
  mutable std::mutex event_lock_;
  std::deque<TaskEvent> events_;
  std::function<void(const char*, int)> observer_;
};

class UpdateTaskManager {
 public:
  UpdateTaskManager();
  ~UpdateTaskManager();
  UpdateTaskManager(const UpdateTaskManager&) = delete;
  UpdateTaskManager& operator=(const UpdateTaskManager&) = delete;

  void SetNotifyWindow(HWND window);
  HWND notify_window() const;
  // The folder that task paths are relative to (with a trailing '\'); the
  // program's folder unless set. Tasks take it when they are added.
  void SetProgramFolder(const std::string& folder);
  const std::string& program_folder() const { return program_folder_; }

  void AddServer(const std::string& name, const std::string& url, int32_t type, int32_t ping);
  const std::vector<DownloadServer>& servers() const { return servers_; }

  // A new idle task with the next id of the process (the first is 1).
  int32_t AddTask(const std::string& key, const std::string& title, int32_t server_type,
                  const std::string& list_address, const std::string& net_path, const std::string& install_path,
                  const std::string& local_path, int32_t flags);
  UpdateTask* FindTask(int32_t id) const;
  // Stops (waiting up to 3000 ms), then drops the task; a worker that did
  // not stop keeps its task until it ends.
  void RemoveTask(int32_t id);
  void StopAll();
  size_t TaskCount() const;

 private:
  std::shared_ptr<NotifyLink> notify_;
  std::string program_folder_;
  std::vector<DownloadServer> servers_;
  mutable std::recursive_mutex task_lock_;
  std::map<int32_t, std::shared_ptr<UpdateTask>> tasks_;
};

}  // namespace update
