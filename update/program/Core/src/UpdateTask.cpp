#include "update/core/UpdateTask.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/file.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"
#include "update/core/DownLoader.h"
#include "update/core/Installer.h"
#include "update/core/StagedInstall.h"
#include "update/core/TaskPaths.h"
#include "update/qrlib/FileUtil.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "TextFormat.h"

#include <atomic>
#include <cstdio>

namespace update {
namespace {

std::atomic<int32_t> g_task_counter{0};

// The leading decimal digits as an unsigned number (0 without any).
uint64_t LeadingNumber(const std::string& text) {
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value > (UINT64_MAX - 9) / 10 ? UINT64_MAX : value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

}  // namespace

void NotifyLink::Post(int32_t task_id, int32_t kind) {
  std::lock_guard<std::mutex> hold(lock);
  if (window) PostMessageA(window, kTaskEventMessage, static_cast<WPARAM>(task_id), static_cast<LPARAM>(kind));
}

UpdateTask::UpdateTask(int32_t id, TaskSettings settings, std::string program_folder,
                       const std::vector<DownloadServer>& servers, std::shared_ptr<NotifyLink> notify)
    : id_(id), settings_(std::move(settings)), program_folder_(std::move(program_folder)), notify_(std::move(notify)) {
  char name[64];
  std::snprintf(name, sizeof name, "qr_task_event_%d_%d", id_, static_cast<int>(GetTickCount()));
  stop_event_.reset(CreateEventA(nullptr, TRUE, FALSE, name));
  CheckTaskFolders(settings_.install_path, settings_.local_path, &install_folder_, &local_folder_);
  parser_ = std::make_unique<Parser>(this);
  installer_ = std::make_unique<Installer>(this);
  downloader_ = std::make_unique<CurlFtpDownLoader>(this, servers, settings_.server_type);
}

UpdateTask::~UpdateTask() {
  // The worker holds the task while it runs, so whoever destroys it (the
  // worker itself, or the owner after the worker let go) has no worker to
  // wait for.
  downloader_.reset();
}

bool UpdateTask::CheckFolders() {
  return CheckTaskFolders(settings_.install_path, settings_.local_path, &install_folder_, &local_folder_);
}

bool UpdateTask::Start() {
  if (thread_) {
    if (WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT) return false;
    thread_.reset();
  }
  if (!CheckFolders()) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "更新任务的目录无效: " << settings_.install_path << " " << settings_.local_path;
    PostEvent(kEventFailed, texts::kBadTaskFolders);
    return false;
  }
  auto* holder = new std::shared_ptr<UpdateTask>(shared_from_this());
  thread_.reset(CreateThread(nullptr, 0, ThreadMain, holder, 0, nullptr));
  if (!thread_) {
    delete holder;
    return false;
  }
  return true;
}

DWORD UpdateTask::ThreadMain(LPVOID parameter) {
  auto* holder = static_cast<std::shared_ptr<UpdateTask>*>(parameter);
  const int result = (*holder)->Run();
  delete holder;
  return static_cast<DWORD>(result);
}

void UpdateTask::Cancel() {
  if (stop_event_) SetEvent(stop_event_.get());
}

void UpdateTask::Stop() {
  if (!thread_) return;
  Cancel();
  platform::StopThread(thread_.get(), kStopWaitMs, "update task " + std::to_string(id_));
  thread_.reset();
}

bool UpdateTask::IsCancelled() const {
  if (stop_event_ && WaitForSingleObject(stop_event_.get(), 0) == WAIT_OBJECT_0) return true;
  return platform::ThreadStopRequested();
}

bool UpdateTask::IsRunning() const { return thread_ && WaitForSingleObject(thread_.get(), 0) == WAIT_TIMEOUT; }

void UpdateTask::PostEvent(int32_t kind, const std::string& text, int32_t speed, int32_t value, int32_t size,
                           uint32_t done, uint32_t total) {
  {
    std::lock_guard<std::mutex> hold(event_lock_);
    TaskEvent event;
    event.task_id = id_;
    event.kind = kind;
    event.speed = speed;
    event.title = settings_.title;
    event.text = text;
    event.value = value;
    event.size = size;
    event.done = done;
    event.total = total;
    events_.push_back(std::move(event));
  }
  notify_->Post(id_, kind);
}

bool UpdateTask::PopEvent(TaskEvent* out) {
  std::lock_guard<std::mutex> hold(event_lock_);
  if (events_.empty()) return false;
  *out = std::move(events_.front());
  events_.pop_front();
  return true;
}

std::string UpdateTask::Version() const { return parser_ ? parser_->version() : std::string(); }

std::string UpdateTask::ListChecksum() const { return parser_ ? parser_->checksum() : std::string(); }

const PackageEntry* UpdateTask::FindPackage(const std::string& md5) const {
  for (const auto& package : packages_) {
    if (package->members.count(md5)) return package.get();
  }
  return nullptr;
}

bool UpdateTask::WriteVersionCheck() {
  const std::string folder = InstallFolder();
  utility::CreateDirectories(folder);
  return platform::WriteFileAtomic(folder + "version.check", ListChecksum());
}

int UpdateTask::Run() {
  SweepTemporaries(LocalFolder());
  // The list's local name: the last part of its address.
  const std::string address = qrlib::ToBackSlashes(settings_.list_address);
  const size_t cut = platform::FindLastChar(address, '\\');
  const std::string name = cut == std::string::npos ? address : address.substr(cut + 1);
  if (!CheckListName(name, "list address")) {
    PostEvent(kEventFailed, texts::kListUnreadable);
    return 0;
  }
  const std::string list_path = local_folder_ + name;
  if (settings_.flags & kDownload) {
    if (!downloader_->Download(settings_.list_address, program_folder_ + list_path, nullptr)) return 0;
  }
  if (!parser_->Load(list_path)) return 0;
  if (!current_version_.empty()) {
    const std::string list_version = parser_->version();
    if (LeadingNumber(current_version_) >= LeadingNumber(list_version)) {
      PostEvent(kEventFailed, FormatText(texts::kVersionRefused, list_version, current_version_));
      return 0;
    }
  }
  if ((settings_.flags & kDownload) && !downloader_->DownloadAll()) return 0;
  if ((settings_.flags & kInstall) && !installer_->Install()) return 0;
  PostEvent(kEventFinished, "");
  return 1;
}

// ---- the manager ----------------------------------------------------------

UpdateTaskManager::UpdateTaskManager()
    : notify_(std::make_shared<NotifyLink>()), program_folder_(utility::GetModuleFolder(0)) {}

UpdateTaskManager::~UpdateTaskManager() {
  {
    std::lock_guard<std::recursive_mutex> hold(task_lock_);
    for (auto& [id, task] : tasks_) task->Stop();
    tasks_.clear();
  }
  std::lock_guard<std::mutex> hold(notify_->lock);
  notify_->window = 0;
}

void UpdateTaskManager::SetNotifyWindow(HWND window) {
  std::lock_guard<std::mutex> hold(notify_->lock);
  notify_->window = window;
}

HWND UpdateTaskManager::notify_window() const {
  std::lock_guard<std::mutex> hold(notify_->lock);
  return notify_->window;
}

void UpdateTaskManager::SetProgramFolder(const std::string& folder) {
  program_folder_ = folder;
  if (program_folder_.empty() || platform::FindLastChar(program_folder_, '\\') != program_folder_.size() - 1) {
    program_folder_ += '\\';
  }
}

void UpdateTaskManager::AddServer(const std::string& name, const std::string& url, int32_t type, int32_t ping) {
  servers_.push_back({name, url, type, ping});
}

int32_t UpdateTaskManager::AddTask(const std::string& key, const std::string& title, int32_t server_type,
                                   const std::string& list_address, const std::string& net_path,
                                   const std::string& install_path, const std::string& local_path, int32_t flags) {
  std::lock_guard<std::recursive_mutex> hold(task_lock_);
  const int32_t id = ++g_task_counter;
  TaskSettings settings{key, title, server_type, list_address, net_path, install_path, local_path, flags};
  tasks_[id] = std::make_shared<UpdateTask>(id, std::move(settings), program_folder_, servers_, notify_);
  return id;
}

UpdateTask* UpdateTaskManager::FindTask(int32_t id) const {
  std::lock_guard<std::recursive_mutex> hold(task_lock_);
  auto it = tasks_.find(id);
  return it == tasks_.end() ? nullptr : it->second.get();
}

void UpdateTaskManager::RemoveTask(int32_t id) {
  std::lock_guard<std::recursive_mutex> hold(task_lock_);
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  it->second->Stop();
  tasks_.erase(it);
}

void UpdateTaskManager::StopAll() {
  std::lock_guard<std::recursive_mutex> hold(task_lock_);
  for (auto& [id, task] : tasks_) task->Stop();
}

size_t UpdateTaskManager::TaskCount() const {
  std::lock_guard<std::recursive_mutex> hold(task_lock_);
  return tasks_.size();
}

}  // namespace update
