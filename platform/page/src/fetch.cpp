#include "fetch.h"

#include "platform/curl/curl_global.h"
#include "cookies.h"
#include "platform/com/mshtml.h"
#include "platform/com/text.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::com {

namespace {

FetchResult Failure(HRESULT error) {
  FetchResult r;
  r.error = error;
  r.status = error;
  return r;
}

FetchResult FetchFile(const FetchRequest& request) {
  const std::string& path = request.address.file_path;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Failure(INET_E_RESOURCE_NOT_FOUND);
  if (!InsidePageRoots(path)) return Failure(INET_E_SECURITY_PROBLEM);
  if (static_cast<unsigned long long>(st.st_size) > kMaxFetchBytes) return Failure(INET_E_DOWNLOAD_FAILURE);
  if (request.budget && !request.budget->Take(static_cast<uint64_t>(st.st_size))) return Failure(INET_E_DOWNLOAD_FAILURE);
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure(INET_E_RESOURCE_NOT_FOUND);
  FetchResult r;
  // In one read, at most the size the budget took (a file growing meanwhile
  // is cut there).
  r.body.resize(static_cast<size_t>(st.st_size));
  in.read(r.body.data(), static_cast<std::streamsize>(r.body.size()));
  r.body.resize(static_cast<size_t>(in.gcount()));
  r.content_type = ContentTypeOfFile(path);
  r.final_url = request.address.url;
  r.status = 200;
  return r;
}

struct Transfer {
  std::string body;
  std::string content_type;
  bool too_big = false;
  const std::atomic<bool>* cancel = nullptr;
  ByteBudget* budget = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  Transfer* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > kMaxFetchBytes || (t->budget && !t->budget->Take(n))) {
    t->too_big = true;
    return 0;
  }
  t->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

HRESULT ErrorOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return INET_E_RESOURCE_NOT_FOUND;
    case CURLE_COULDNT_CONNECT:
      return INET_E_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT:
      return INET_E_CONNECTION_TIMEOUT;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return INET_E_UNKNOWN_PROTOCOL;
    case CURLE_URL_MALFORMAT:
      return INET_E_INVALID_URL;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return INET_E_SECURITY_PROBLEM;
    case CURLE_ABORTED_BY_CALLBACK:
      return E_ABORT;
    default:
      return INET_E_DOWNLOAD_FAILURE;
  }
}

FetchResult FetchHttp(const FetchRequest& request, const std::atomic<bool>& cancel) {
  if (cancel) return Failure(E_ABORT);
  PrepareFetching();
  CURL* curl = curl_easy_init();
  if (!curl) return Failure(INET_E_DOWNLOAD_FAILURE);
  Transfer transfer;
  transfer.cancel = &cancel;
  transfer.budget = request.budget.get();
  curl_easy_setopt(curl, CURLOPT_URL, request.address.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/4.0 (compatible)");
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  if (!request.referer.empty()) curl_easy_setopt(curl, CURLOPT_REFERER, request.referer.c_str());

  curl_slist* headers = nullptr;
  {
    size_t start = 0;
    while (start < request.headers.size()) {
      size_t end = request.headers.find('\n', start);
      if (end == std::string::npos) end = request.headers.size();
      std::string line = request.headers.substr(start, end - start);
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (!line.empty() && line.find(':') != std::string::npos) headers = curl_slist_append(headers, line.c_str());
      start = end + 1;
    }
  }
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.post) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.post_data.size()));
    curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.post_data.data());
  }

  // The jar's cookies; curl picks those that match.
  curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
  for (const std::string& line : CookieJar::Instance().Lines()) curl_easy_setopt(curl, CURLOPT_COOKIELIST, line.c_str());

  const CURLcode code = curl_easy_perform(curl);
  FetchResult r;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  char* type = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.content_type = type;
  char* final_url = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &final_url) == CURLE_OK && final_url) r.final_url = final_url;
  curl_slist* cookies = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &cookies) == CURLE_OK) {
    std::vector<std::string> lines;
    for (curl_slist* c = cookies; c; c = c->next) lines.emplace_back(c->data);
    curl_slist_free_all(cookies);
    CookieJar::Instance().Absorb(lines);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);

  if (code != CURLE_OK) {
    FetchResult failed = Failure(transfer.too_big ? INET_E_DOWNLOAD_FAILURE : ErrorOf(code));
    return failed;
  }
  r.status = static_cast<LONG>(status);
  r.body = std::move(transfer.body);
  if (status >= 400) r.error = status == 404 ? INET_E_OBJECT_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
  return r;
}

}  // namespace

std::string ContentTypeOfFile(const std::string& path) {
  const size_t dot = path.rfind('.');
  const std::string ext = dot == std::string::npos ? "" : LowerAscii(path.substr(dot + 1));
  if (ext == "htm" || ext == "html" || ext == "shtml") return "text/html";
  if (ext == "png") return "image/png";
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (ext == "gif") return "image/gif";
  if (ext == "bmp") return "image/bmp";
  if (ext == "css") return "text/css";
  if (ext == "js") return "application/javascript";
  if (ext == "txt") return "text/plain";
  return "application/octet-stream";
}

void PrepareFetching() { platform::EnsureCurlReady(); }

namespace {

// A few threads for the loads of every control: a page of many pictures
// waits in the queue instead of starting a thread for each.
class LoadThreads {
 public:
  static LoadThreads& Instance() {
    // Never destroyed: its threads may be inside a transfer when the
    // process ends.
    static LoadThreads* threads = new LoadThreads;
    return *threads;
  }

  void Run(std::function<void()> load) {
    std::lock_guard<std::mutex> guard(lock_);
    queue_.push_back(std::move(load));
    if (idle_ == 0 && started_ < kThreads) {
      ++started_;
      std::thread([this] { Serve(); }).detach();
    }
    wake_.notify_one();
  }

 private:
  static constexpr int kThreads = 4;

  void Serve() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
      ++idle_;
      wake_.wait(guard, [this] { return !queue_.empty(); });
      --idle_;
      std::function<void()> load = std::move(queue_.front());
      queue_.pop_front();
      guard.unlock();
      load();
      load = nullptr;
      guard.lock();
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  int started_ = 0;
  int idle_ = 0;
};

}  // namespace

void RunOnLoadThread(std::function<void()> load) { LoadThreads::Instance().Run(std::move(load)); }

FetchResult Fetch(const FetchRequest& request, const std::atomic<bool>& cancel) {
  switch (request.address.scheme) {
    case Scheme::File:
      return FetchFile(request);
    case Scheme::Http:
    case Scheme::Https:
      return FetchHttp(request, cancel);
    default:
      return Failure(INET_E_UNKNOWN_PROTOCOL);
  }
}

}  // namespace platform::com
