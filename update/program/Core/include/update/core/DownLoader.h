// The downloader of an update task: fetches the list and the zips of the
// changed files from the download servers, in the task's server order.
// A server that fails a transfer is dropped for the rest of the task.
//
// Every download is written under a temporary name (the file's name with
// ".~qrdl", created exclusively) and checked before it is kept: a file's
// zip by its ZipSize and ZipMD5, a package zip by its Size and MD5, the
// list by the bound of 16 MiB. A transfer stops once it passes that size.
// A download that does not pass counts as a failed transfer from that
// server. libcurl is initialised once per process; only the easy handle is
// cleaned. The progress callback tests the stop event on every call; no
// bytes for the stall limit, or a connect beyond its time-out, is a transfer
// error. The speed limit goes to libcurl as bytes per second. Addresses keep
// the server's scheme, host and port; only http and https, no redirects.
#pragma once

#include "update/core/ServerQueue.h"
#include "update/core/UpdateList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace update {

class UpdateTask;

class DownLoader {
 public:
  DownLoader(UpdateTask* task, const std::vector<DownloadServer>& servers, int32_t server_type)
      : task_(task), queue_(servers, server_type) {}
  virtual ~DownLoader() = default;
  DownLoader(const DownLoader&) = delete;
  DownLoader& operator=(const DownLoader&) = delete;

  virtual bool Init(const std::string& server) = 0;
  virtual void Cleanup() = 0;
  // Fetches `relative` (an address relative to a server) into `local_file`
  // (a full system path), trying servers as needed; `entry` null for the
  // list. False after `Failed` or `Aborted`.
  virtual bool Download(const std::string& relative, const std::string& local_file, FileEntry* entry) = 0;
  virtual bool IsReady() = 0;

  // Plans and fetches every changed file of the task.
  bool DownloadAll();
  // True unless the entry's zip is in the local folder with the listed
  // zip size and zip MD5.
  bool NeedsDownload(const FileEntry& entry) const;
  void PlanDownloads();

  ServerQueue& queue() { return queue_; }

 protected:
  UpdateTask* task_;
  ServerQueue queue_;
  uint32_t downloaded_ = 0;
  uint32_t total_ = 0;
  int32_t speed_ = 0;
  uint32_t last_report_ = 0;
};

class CurlFtpDownLoader : public DownLoader {
 public:
  CurlFtpDownLoader(UpdateTask* task, const std::vector<DownloadServer>& servers, int32_t server_type);
  ~CurlFtpDownLoader() override;

  bool Init(const std::string& server) override;
  void Cleanup() override;
  bool Download(const std::string& relative, const std::string& local_file, FileEntry* entry) override;
  bool IsReady() override { return curl_ != nullptr; }

  struct Progress;

 private:
  void* curl_ = nullptr;  // CURL*
  int last_code_ = 0;
  std::unique_ptr<Progress> progress_;
};

}  // namespace update
