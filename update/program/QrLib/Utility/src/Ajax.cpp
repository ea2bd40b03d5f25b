/*
 * Runs each HTTP GET on its own thread and brings the answer back to the window's thread as a
 * posted message. Get raises a generation number in the shared block, marks earlier workers
 * abandoned and starts a new one; the worker stores its answer under the lock and posts its
 * generation. WindowProc drops a message of an older generation, else OnReadyStateChange takes the
 * answer and calls the sink. Init must succeed before Get, and Init, Get and Close belong on the
 * thread that owns the window.
 */
#include "update/qrlib/Ajax.h"

#include "platform/curl/curl_global.h"
#include "platform/user/winuser.h"
#include "utility/LogRecord.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace update::qrlib {
namespace {

constexpr UINT kAnswerMessage = WM_APP + 0x2a1;
constexpr const char* kWindowClass = "QrAjaxMessageWnd";

bool IsHttpAddress(const std::string& url) {
  auto starts = [&](const char* scheme) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

void LogSendFailure(const std::string& url) {
  utility::LogRecord(__FILE__, __LINE__).stream() << "发送http请求出错:" << url;
}

}  // namespace

// What the object and its workers share: the generation of the request
// whose answer is wanted, and that answer once it is in.
struct Ajax::Shared {
  // Guards the fields below, which the window's thread and the workers both use.
  std::mutex lock;
  uint64_t generation = 0;
  bool has_answer = false;
  std::string answer;
  // Set to 0 by Close under the lock, so a worker that finishes late posts nothing to a destroyed
  // window.
  HWND window = 0;
};

struct Ajax::Worker {
  std::thread thread;
  // Set as the worker's last act, so joining a thread marked done takes hardly any waiting.
  std::atomic<bool> done{false};
  std::atomic<bool> abandoned{false};
};

namespace {

struct Transfer {
  std::string body;
  bool too_large = false;
  std::atomic<bool>* abandoned = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  Transfer* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Tested before appending, so the body never exceeds the limit; exactly 4 MiB still passes.
  // Returning 0 for a non-empty block makes curl end the transfer with an error.
  if (transfer->body.size() + n > Ajax::kMaxAnswerBytes) {
    transfer->too_large = true;
    return 0;
  }
  transfer->body.append(data, n);
  return n;
}

// A result other than 0 makes curl abort, which is how an abandoned request stops before its
// answer is complete.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abandoned->load() ? 1 : 0;
}

// One GET; the body for status 200, else "".
std::string Fetch(const std::string& url, std::atomic<bool>* abandoned) {
  CURL* curl = curl_easy_init();
  if (!curl) return std::string();
  Transfer transfer;
  transfer.abandoned = abandoned;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Content-Type: text/xml");
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "If-Modified-Since: 0");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps curl from using signals for its timeouts, which would not suit transfers on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // curl calls the progress function only when this option is 0; without it abandoning would not
  // stop a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode result = curl_easy_perform(curl);
  // Stays 0 when no response came, and so counts as a failure below.
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (result != CURLE_OK || status != 200 || transfer.too_large) return std::string();
  return transfer.body;
}

}  // namespace

Ajax::Ajax() = default;

Ajax::~Ajax() { Close(); }

bool Ajax::Init(AjaxSink* sink) {
  // Lets Init be called again: the old window, workers and shared block go first.
  Close();
  static const bool registered = [] {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = WindowProc;
    window_class.lpszClassName = kWindowClass;
    return RegisterClassA(&window_class) != 0;
  }();
  HWND window = registered && platform::EnsureCurlReady()
                    ? CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, nullptr)
                    : 0;
  if (!window) {
    utility::LogRecord(__FILE__, __LINE__).stream() << "初始化Msxml2.XMLHTTP.3.0出错";
    return false;
  }
  window_ = window;
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  shared_ = std::make_shared<Shared>();
  shared_->window = window_;
  sink_ = sink;
  return true;
}

bool Ajax::Get(const std::string& url) {
  if (!shared_ || !IsHttpAddress(url)) {
    LogSendFailure(url);
    return false;
  }
  JoinFinished(false);
  uint64_t generation;
  {
    std::lock_guard<std::mutex> lock(shared_->lock);
    // Raised before the workers are marked abandoned, so one that finishes between the two steps
    // is still refused by its number. Clearing the answer also drops one whose message is still
    // waiting in the queue.
    generation = ++shared_->generation;
    shared_->has_answer = false;
    shared_->answer.clear();
  }
  for (auto& worker : workers_) worker->abandoned = true;
  auto worker = std::make_unique<Worker>();
  Worker* raw = worker.get();
  // The thread holds its own reference to the shared block. Its Worker stays valid through the raw
  // pointer because workers_ keeps it until the thread is joined.
  std::shared_ptr<Shared> shared = shared_;
  try {
    worker->thread = std::thread([raw, shared, generation, url] {
      std::string answer = Fetch(url, &raw->abandoned);
      {
        std::lock_guard<std::mutex> lock(shared->lock);
        // After two quick calls of Get the first worker holds 1 while the shared number is 2, so
        // its answer is dropped here.
        if (!raw->abandoned && shared->generation == generation && shared->window) {
          shared->answer = std::move(answer);
          shared->has_answer = true;
          PostMessageA(shared->window, kAnswerMessage, 0, static_cast<LPARAM>(generation));
        }
      }
      raw->done = true;
    });
  } catch (const std::system_error&) {
    LogSendFailure(url);
    return false;
  }
  workers_.push_back(std::move(worker));
  return true;
}

// The order matters: the window is withdrawn under the lock and the workers are stopped and joined
// before the window is destroyed. Calling it twice, or without Init, does nothing harmful to the
// state: each step copes with what is already gone.
void Ajax::Close() {
  sink_ = nullptr;
  if (shared_) {
    std::lock_guard<std::mutex> lock(shared_->lock);
    ++shared_->generation;
    shared_->has_answer = false;
    shared_->window = 0;
  }
  for (auto& worker : workers_) worker->abandoned = true;
  JoinFinished(true);
  if (window_) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
    window_ = 0;
  }
  shared_.reset();
}

void Ajax::JoinFinished(bool all) {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (all || (*it)->done) {
      if ((*it)->thread.joinable()) (*it)->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void Ajax::OnReadyStateChange() {
  if (!shared_ || !sink_) return;
  std::string answer;
  {
    std::lock_guard<std::mutex> lock(shared_->lock);
    if (!shared_->has_answer) return;
    // Taken down before the sink is called, so one answer is delivered once.
    shared_->has_answer = false;
    answer = std::move(shared_->answer);
  }
  JoinFinished(false);
  // The lock is released by now and no member is touched after this call, here or in WindowProc,
  // so the sink may call Get or Close from inside it.
  sink_->OnResponse(answer);
}

LRESULT Ajax::WindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kAnswerMessage) {
    Ajax* self = reinterpret_cast<Ajax*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && self->shared_) {
      bool current;
      {
        std::lock_guard<std::mutex> lock(self->shared_->lock);
        current = static_cast<uint64_t>(lparam) == self->shared_->generation;
      }
      if (current) self->OnReadyStateChange();
    }
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

}  // namespace update::qrlib
