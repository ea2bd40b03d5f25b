// An asynchronous HTTP GET whose answer reaches a sink on the thread that
// made the object, through a hidden message window of that thread, exactly
// once per completed request (the thread must dispatch its messages).
// A request runs on a worker thread of its own; a new Get abandons the
// request in flight, whose answer never arrives; Close forgets the sink
// first. Only http and https addresses, no redirects, answers up to 4 MiB;
// a failure or another status than 200 reaches the sink as "".
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace update::qrlib {

class AjaxSink {
 public:
  // The answer's body (8-bit text), or "" for a failed request.
  virtual void OnResponse(const std::string& text) = 0;

 protected:
  virtual ~AjaxSink() = default;
};

class Ajax {
 public:
  static constexpr size_t kMaxAnswerBytes = 4u << 20;

  Ajax();
  virtual ~Ajax();
  Ajax(const Ajax&) = delete;
  Ajax& operator=(const Ajax&) = delete;

  // Makes the message window of the calling thread and remembers the sink;
  // false (logged) when it cannot be made.
  bool Init(AjaxSink* sink);
  // Starts one GET with the headers Content-Type: text/xml, Cache-Control:
  // no-cache and If-Modified-Since: 0; false (logged) when it cannot start.
  bool Get(const std::string& url);
  // Forgets the sink, abandons the request and drops the message window.
  void Close();

  struct Shared;

 private:
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  void OnReadyStateChange();
  void JoinFinished(bool all);

  AjaxSink* sink_ = nullptr;
  HWND window_ = 0;
  std::shared_ptr<Shared> shared_;
  struct Worker;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace update::qrlib
