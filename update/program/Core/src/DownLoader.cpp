#include "update/core/DownLoader.h"

#include "platform/curl/curl_global.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "update/core/StagedInstall.h"
#include "update/core/TaskPaths.h"
#include "update/core/UpdateTask.h"
#include "update/qrlib/FileUtil.h"
#include "common/md5_stream.h"
#include "update/qrlib/Md5.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"
#include "TextFormat.h"

#include <curl/curl.h>

#include <cstdio>
#include <exception>

namespace update {

struct CurlFtpDownLoader::Progress {
  FileEntry* entry = nullptr;
  UpdateTask* task = nullptr;
  int32_t* speed = nullptr;
  uint32_t* last_report = nullptr;
  int64_t last_now = 0;
  uint32_t start_tick = 0;
  uint32_t bytes_since_start = 0;
  uint32_t interval = 500;
  // The transfer in progress: its file, the bytes written and their digest,
  // the bound, and why the callbacks stopped it.
  HANDLE file = 0;
  uint64_t written = 0;
  uint64_t limit = 0;
  common::Md5Stream md5;
  uint64_t last_activity_ms = 0;
  uint32_t stall_limit_ms = 30000;
  uint64_t started_ms = 0;
  int64_t speed_limit = 0;  // bytes per second, 0 for none
  bool cancelled = false;
  bool stalled = false;
  bool too_large = false;
  bool write_failed = false;
};

namespace {

using Progress = CurlFtpDownLoader::Progress;

// Posts Progress for bytes beyond the last report and, every interval,
// Speed.
void ReportBytes(Progress* p, int64_t now) {
  if (now <= p->last_now) return;
  const int64_t delta = now - p->last_now;
  p->last_now = now;
  p->bytes_since_start += static_cast<uint32_t>(delta);
  const uint32_t tick = GetTickCount();
  if (tick - *p->last_report >= p->interval) {
    *p->last_report = tick;
    const uint32_t elapsed = tick - p->start_tick;
    *p->speed = elapsed ? static_cast<int32_t>(static_cast<double>(p->bytes_since_start) / elapsed * 1000.0 + 0.5) : 0;
    if (p->entry) {
      p->task->PostEvent(kEventSpeed, p->entry->name, *p->speed, static_cast<int32_t>(now), p->entry->zip_size);
    }
  }
  if (p->entry) {
    p->task->PostEvent(kEventProgress, p->entry->name, *p->speed, static_cast<int32_t>(now), p->entry->zip_size);
  }
}

bool StopIfCancelled(Progress* p) {
  if (!p->task->IsCancelled()) return false;
  if (!p->cancelled) {
    p->cancelled = true;
    p->task->PostEvent(kEventAborted, texts::kTaskStopped);
  }
  return true;
}

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Progress* p = static_cast<Progress*>(user);
  const size_t n = size * count;
  if (p->written + n > p->limit) {
    p->too_large = true;
    return 0;
  }
  DWORD written = 0;
  if (!WriteFile(p->file, data, static_cast<DWORD>(n), &written, nullptr) || written != n) {
    p->write_failed = true;
    return 0;
  }
  p->md5.Update(data, n);
  p->written += n;
  // libcurl's receive cap lets a fast transfer through at full speed
  // (7.88), so the bytes are paced here as well, in slices that test the
  // stop event. libcurl seldom calls the transfer-info callback meanwhile,
  // so under a limit the progress is reported from here: the bytes let
  // through so far, after every slice.
  if (p->speed_limit > 0) {
    for (;;) {
      const uint64_t elapsed = platform::clock::NowMs() - p->started_ms;
      const uint64_t allowed = elapsed * static_cast<uint64_t>(p->speed_limit) / 1000;
      if (p->written <= allowed) break;
      ReportBytes(p, static_cast<int64_t>(allowed));
      if (StopIfCancelled(p)) return 0;
      const uint64_t wait = (p->written - allowed) * 1000 / static_cast<uint64_t>(p->speed_limit) + 1;
      Sleep(static_cast<DWORD>(wait < 50 ? wait : 50));
    }
    ReportBytes(p, static_cast<int64_t>(p->written));
  }
  p->last_activity_ms = platform::clock::NowMs();
  return n;
}

int TransferInfo(void* user, curl_off_t total, curl_off_t now_bytes, curl_off_t, curl_off_t) {
  Progress* p = static_cast<Progress*>(user);
  if (!p) return 0;
  // Tested on every call, with or without new bytes.
  if (StopIfCancelled(p)) return 1;
  if (platform::clock::NowMs() - p->last_activity_ms >= p->stall_limit_ms) {
    p->stalled = true;
    return 1;
  }
  // Under a speed limit the write callback reports.
  if (p->speed_limit > 0 || total <= 0 || now_bytes <= 0) return 0;
  ReportBytes(p, static_cast<int64_t>(now_bytes));
  return 0;
}

bool IsHttpServer(const std::string& base) {
  std::string ignored;
  return CombineServerUrl(base, "", &ignored);
}

}  // namespace

// ---- the plan -------------------------------------------------------------

bool DownLoader::NeedsDownload(const FileEntry& entry) const {
  const std::string zip = task_->LocalFolder() + entry.directory + entry.name + ".zip";
  const DWORD attributes = GetFileAttributesA(zip.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  if (qrlib::FileSize(zip) != static_cast<double>(entry.zip_size)) return true;
  const std::string md5 = qrlib::FileMd5(zip);
  return md5.empty() || md5 != entry.zip_md5;
}

void DownLoader::PlanDownloads() {
  std::vector<FileEntry>& entries = task_->file_entries();
  std::vector<FileEntry> made;
  for (FileEntry& entry : entries) {
    const PackageEntry* package = task_->FindPackage(entry.md5);
    if (package) {
      entry.already_downloaded = 1;
      entry.in_package = 1;
      entry.package_name = package->name;
      bool known = false;
      for (const FileEntry& other : made) known = known || other.name == package->name;
      if (!known) {
        FileEntry zip;
        zip.name = package->name;
        zip.md5 = package->md5;
        zip.zip_md5 = package->md5;
        zip.zip_size = package->size;
        zip.needs_update = 1;
        zip.is_package = 1;
        zip.already_downloaded = NeedsDownload(zip) ? 0 : 1;
        made.push_back(zip);
      }
    } else if (entry.needs_update == 1) {
      entry.already_downloaded = NeedsDownload(entry) ? 0 : 1;
    }
  }
  entries.insert(entries.end(), made.begin(), made.end());
}

bool DownLoader::DownloadAll() {
  PlanDownloads();
  std::vector<FileEntry>& entries = task_->file_entries();
  total_ = 0;
  for (const FileEntry& entry : entries) {
    if (entry.needs_update == 1 && !entry.already_downloaded) total_ += static_cast<uint32_t>(entry.zip_size);
  }
  downloaded_ = 0;
  last_report_ = GetTickCount();
  if (total_ == 0) task_->PostEvent(kEventDownloaded, "");
  OutputDebugStringA((task_->net_path() + "\n").c_str());
  for (FileEntry& entry : entries) {
    if (entry.needs_update != 1 || entry.already_downloaded) continue;
    if (task_->IsCancelled()) {
      task_->PostEvent(kEventAborted, texts::kTaskStopped);
      return false;
    }
    const std::string relative = task_->net_path() + qrlib::ToForwardSlashes(entry.directory + entry.name + ".zip");
    const std::string local = task_->LocalFolder() + entry.directory + entry.name + ".zip";
    if (downloaded_ == 0) {
      task_->PostEvent(kEventDownloaded, entry.name, 0, entry.zip_size, entry.zip_size, 0, total_);
    }
    if (!Download(relative, local, &entry)) return false;
    downloaded_ += static_cast<uint32_t>(entry.zip_size);
    task_->PostEvent(kEventDownloaded, entry.name, 0, entry.zip_size, entry.zip_size, downloaded_, total_);
  }
  return true;
}

// ---- libcurl --------------------------------------------------------------

CurlFtpDownLoader::CurlFtpDownLoader(UpdateTask* task, const std::vector<DownloadServer>& servers,
                                     int32_t server_type)
    : DownLoader(task, servers, server_type), progress_(std::make_unique<Progress>()) {
  progress_->task = task;
  progress_->speed = &speed_;
  progress_->last_report = &last_report_;
}

CurlFtpDownLoader::~CurlFtpDownLoader() { Cleanup(); }

bool CurlFtpDownLoader::Init(const std::string& server) {
  if (curl_ || last_code_ != 0) Cleanup();
  if (!IsHttpServer(server.empty() || server.back() == '/' ? server : server + "/")) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "下载服务器地址无效:" << server;
    return false;
  }
  if (!platform::EnsureCurlReady()) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "初始化cUrl库出错在调用curl_global_init";
    return false;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "初始化cUrl库出错调用curl_easy_init";
    return false;
  }
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, TransferInfo);
  curl_ = curl;
  return true;
}

void CurlFtpDownLoader::Cleanup() {
  if (curl_) {
    curl_easy_setopt(static_cast<CURL*>(curl_), CURLOPT_NOPROGRESS, 1L);
    curl_easy_cleanup(static_cast<CURL*>(curl_));
    curl_ = nullptr;
  }
  last_code_ = 0;
}

bool CurlFtpDownLoader::Download(const std::string& relative, const std::string& local_file, FileEntry* entry) {
  const uint64_t limit = entry ? static_cast<uint64_t>(entry->zip_size < 0 ? 0 : entry->zip_size) : kMaxListBytes;
  for (;;) {
    if (task_->IsCancelled()) {
      task_->PostEvent(kEventAborted, texts::kTaskStopped);
      return false;
    }
    while (!IsReady()) {
      const std::string server = queue_.NextServer();
      if (server.empty()) {
        utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
            << "服务器地址为空或者已经尝试连接所有下载服务器!";
        task_->PostEvent(kEventFailed, texts::kNoServer);
        return false;
      }
      Init(server);
    }
    std::string base = queue_.CurrentServer();
    if (base.empty() || base.back() != '/') base += '/';
    std::string url;
    if (!CombineServerUrl(base, relative, &url)) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream()
          << "自动更新文件地址解析出错(" << base << "," << relative << ")";
      task_->PostEvent(kEventFailed, texts::kBadAddress);
      return false;
    }
    const std::string folder = utility::GetPathFolder(local_file);
    if (!folder.empty() && !utility::DirectoryExists(folder)) {
      bool made = false;
      for (int attempt = 0; attempt < 10 && !made; ++attempt) {
        if (attempt > 0) Sleep(100);
        made = utility::CreateDirectories(folder) || utility::DirectoryExists(folder);
      }
      if (!made) {
        utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法创建本地目录" << folder;
        task_->PostEvent(kEventFailed, FormatText(texts::kNoLocalFolder, folder));
        return false;
      }
    }
    const std::string object = UrlObjectPart(url);
    if (object.empty() || object == "/") {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "自动更新文件地址空" << url;
      task_->PostEvent(kEventFailed, texts::kEmptyAddress);
      return false;
    }
    // The download's own temporary name; one left by an earlier attempt is ours.
    const std::string temporary = local_file + kDownloadSuffix;
    DeleteFileA(temporary.c_str());
    // Closed once, by whichever way the attempt ends.
    platform::OwnedHandle file(
        CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, 0));
    if (!file) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "打开本地文件出错" << local_file;
      task_->PostEvent(kEventFailed, FormatText(texts::kLocalFileError, local_file));
      Cleanup();
      return false;
    }
    Progress& p = *progress_;
    p.entry = entry;
    p.interval = 500;
    p.last_now = 0;
    if (p.bytes_since_start == 0) p.start_tick = GetTickCount();
    p.file = file.get();
    p.written = 0;
    p.limit = limit;
    p.md5 = common::Md5Stream();
    p.last_activity_ms = platform::clock::NowMs();
    p.stall_limit_ms = task_->stall_limit_ms();
    p.started_ms = p.last_activity_ms;
    p.speed_limit = task_->speed_limit() > 0 ? task_->speed_limit() : 0;
    p.cancelled = p.stalled = p.too_large = p.write_failed = false;

    CURL* curl = static_cast<CURL*>(curl_);
    CURLcode code = CURLE_OK;
    try {
      curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &p);
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &p);
      curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
      curl_easy_setopt(curl, CURLOPT_MAX_RECV_SPEED_LARGE, static_cast<curl_off_t>(p.speed_limit));
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(task_->connect_timeout_ms()));
      code = curl_easy_perform(curl);
    } catch (const std::exception& error) {
      file.reset();
      p.file = 0;
      DeleteFileA(temporary.c_str());
      utility::LogRecord(__FILE__, __LINE__, utility::LogWarning).stream()
          << "文件下载异常,尝试重连下载服务器" << error.what() << relative;
      Cleanup();
      continue;
    }
    last_code_ = static_cast<int>(code);
    file.reset();
    p.file = 0;
    if (code == CURLE_OK) {
      uint8_t digest[16];
      p.md5.Final(digest);
      const bool sound = !entry || (p.written == limit && common::Md5Hex(digest) == entry->zip_md5);
      if (sound) {
        if (MoveFileExA(temporary.c_str(), local_file.c_str(), MOVEFILE_REPLACE_EXISTING)) {
          last_code_ = 0;
          return true;
        }
        DeleteFileA(temporary.c_str());
        utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "打开本地文件出错" << local_file;
        task_->PostEvent(kEventFailed, FormatText(texts::kLocalFileError, local_file));
        Cleanup();
        return false;
      }
      DeleteFileA(temporary.c_str());
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
          << "下载文件校验出错(" << p.written << " 字节) 服务器:" << UrlHost(url) << " 文件:" << relative;
      Cleanup();
      continue;
    }
    DeleteFileA(temporary.c_str());
    if (p.cancelled) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogInfo).stream() << "任务被强制取消" << relative;
      Cleanup();
      return false;
    }
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream()
        << "libCurl 下载出错:" << (p.stalled ? "传输停滞" : curl_easy_strerror(code)) << " 服务器:" << UrlHost(url)
        << " 文件:" << relative;
    Cleanup();
  }
}

}  // namespace update
