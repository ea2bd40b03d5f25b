/*
 * Runs HTTP GETs on one background thread and brings each outcome back to the thread that owns the
 * request. Get stamps a transfer with a fresh generation and queues it; the worker loop starts it
 * on the multi handle, gathers the body and turns the result into a status. Complete stores that
 * outcome and wakes the owner thread, where RunPending calls the sink. The generation ties these
 * steps together: an outcome whose number is no longer current is dropped.
 */
#include "web_request.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/curl/curl_global.h"
#include "outside/network.h"
#include "settings.h"

namespace network {
namespace {

struct Transfer {
  // Weak, so a queued or running transfer does not keep a released request alive.
  std::weak_ptr<HttpRequest> owner;
  uint64_t generation = 0;
  std::string address;
  long timeout_ms = kDefaultWebTimeoutMs;
  std::string answer;
  bool too_long = false;
  bool scheme_refused = false;  // not an http:// address: answered without a transfer
  CURL* easy = nullptr;

  // Still wanted: the request lives and has not started another Get.
  bool Wanted() const {
    auto request = owner.lock();
    return request && request->generation() == generation;
  }
};

size_t TakeBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A body of exactly kWebAnswerBound bytes still passes; one byte more fails the whole transfer
  // rather than cutting the answer short.
  if (t->answer.size() + n > kWebAnswerBound) {
    t->too_long = true;
    return 0;  // ends the transfer with a write error
  }
  t->answer.append(data, n);
  return n;
}

// A non-zero return makes curl abort, so a replaced or released request stops using the network
// early.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->Wanted() ? 0 : 1;
}

// One thread runs every transfer of the process through a multi handle.
class WebWorker {
 public:
  static WebWorker& Instance() {
    static WebWorker* worker = new WebWorker;  // its thread runs until the process ends
    return *worker;
  }

  void Submit(std::unique_ptr<Transfer> t) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      incoming_.push_back(std::move(t));
    }
    // A wakeup sent while the loop is not polling makes its next poll return at once, so an entry
    // queued just after the swap does not wait out the timeout.
    curl_multi_wakeup(multi_);
  }

 private:
  WebWorker() {
    platform::EnsureCurlReady();
    // Must exist before the thread starts, since Run uses it without a lock.
    multi_ = curl_multi_init();
    std::thread([this] { Run(); }).detach();
  }

  void Start(std::unique_ptr<Transfer> t) {
    if (t->scheme_refused) {
      Finish(std::move(t), CURLE_UNSUPPORTED_PROTOCOL, 0);
      return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
      Finish(std::move(t), CURLE_OUT_OF_MEMORY, 0);
      return;
    }
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    // A redirect to another scheme, https included, ends the transfer with an error.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t->timeout_ms);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // no proxy from the environment
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, TakeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(multi_, easy);
    t.release();  // owned through CURLOPT_PRIVATE until done
  }

  // Status is 0 for any 2xx, the HTTP code for other responses, and the negated curl code for
  // failures: 204 gives 0, 404 gives 404, a timeout (28) gives -28. The body is passed on only
  // with status 0.
  void Finish(std::unique_ptr<Transfer> t, CURLcode result, long http_code) {
    if (t->easy) {
      curl_multi_remove_handle(multi_, t->easy);
      curl_easy_cleanup(t->easy);
    }
    auto request = t->owner.lock();
    if (!request) return;
    int status;
    if (t->too_long) {
      status = -static_cast<int>(CURLE_WRITE_ERROR);
    } else if (result != CURLE_OK) {
      status = -static_cast<int>(result);
    } else {
      status = http_code >= 200 && http_code <= 299 ? 0 : static_cast<int>(http_code);
    }
    request->Complete(t->generation, status, status == 0 ? std::move(t->answer) : std::string(),
                      static_cast<DWORD>(http_code));
  }

  void Run() {
    for (;;) {
      std::deque<std::unique_ptr<Transfer>> incoming;
      {
        std::lock_guard<std::mutex> lock(lock_);
        incoming.swap(incoming_);
      }
      for (auto& t : incoming) Start(std::move(t));
      int running = 0;
      curl_multi_perform(multi_, &running);
      // Here running merely receives the count of messages left.
      while (CURLMsg* m = curl_multi_info_read(multi_, &running)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        long http_code = 0;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &http_code);
        // The result is copied out as an argument first, because removing the handle inside Finish
        // invalidates m.
        Finish(std::unique_ptr<Transfer>(t), m->data.result, http_code);
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  CURLM* multi_ = nullptr;
  // Guards incoming_ only.
  std::mutex lock_;
  std::deque<std::unique_ptr<Transfer>> incoming_;
};

}  // namespace

HttpRequest* HttpRequest::Create() {
  auto owner = OwnerThread::Current();
  if (!owner) return nullptr;
  auto request = std::make_shared<HttpRequest>(std::move(owner));
  request->id_ = endpoints::Add(request);
  return request.get();
}

void HttpRequest::Release() {
  // Raised before the lock is taken: a racing Complete either sees the new number and drops its
  // answer, or has stored it already and the block below discards it.
  ++generation_;
  {
    std::lock_guard<std::mutex> lock(lock_);
    sink_ = nullptr;
    answered_ = false;
  }
  endpoints::Remove(id_);
}

void HttpRequest::SetSink(WebRequestSink* sink) {
  std::lock_guard<std::mutex> lock(lock_);
  sink_ = sink;
}

BOOL HttpRequest::Get(const char* address) {
  if (!address) return FALSE;
  auto t = std::make_unique<Transfer>();
  t->owner = weak_from_this();
  t->address = address;
  t->scheme_refused = curl_strnequal(address, "http://", 7) == 0;
  t->timeout_ms = WebTimeoutMs();
  {
    // One lock covers both steps, so an undelivered older answer is discarded and no late one can
    // slip in after it.
    std::lock_guard<std::mutex> lock(lock_);
    answered_ = false;
    t->generation = ++generation_;
  }
  WebWorker::Instance().Submit(std::move(t));
  return TRUE;
}

void HttpRequest::Complete(uint64_t generation, int status, std::string answer, DWORD http_code) {
  std::lock_guard<std::mutex> lock(lock_);
  if (generation != generation_.load()) return;
  answered_ = true;
  status_ = status;
  answer_ = std::move(answer);
  http_code_ = http_code;
  owner_->Wake(id_);
}

void HttpRequest::RunPending() {
  WebRequestSink* sink;
  int status;
  std::string answer;
  DWORD http_code;
  {
    std::lock_guard<std::mutex> lock(lock_);
    if (!answered_) return;
    answered_ = false;
    sink = sink_;
    status = status_;
    answer.swap(answer_);
    http_code = http_code_;
  }
  // Called without the lock, so the sink may call Get or SetSink from inside. The text pointer is
  // valid only during the call.
  if (sink) sink->OnResponseData(this, status, answer.c_str(), answer.size(), http_code);
}

}  // namespace network
