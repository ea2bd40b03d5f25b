// A small HTTP/1.1 server on 127.0.0.1 for tests and the demo: answers GET
// and POST by path (the part before '?') from a table, with a status, a
// body, extra header lines and a delay per path, and keeps a record of
// every request. Unknown paths get 404 with the body "missing". Each answer
// closes its connection.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peers/loopback.h"

namespace peers {

struct HttpRequest {
  std::string method;
  std::string target;                          // as sent: path and query
  std::string path;                            // the part before '?'
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  int64_t ms = 0;                              // since the responder started
};

struct HttpAnswer {
  int status = 200;
  std::string content_type = "text/plain";
  std::string body;
  std::vector<std::string> headers;  // extra lines, "Name: value"
  int delay_ms = 0;                  // before the answer; -1: never answers
};

class HttpResponder {
 public:
  HttpResponder();
  ~HttpResponder();
  HttpResponder(const HttpResponder&) = delete;
  HttpResponder& operator=(const HttpResponder&) = delete;

  uint16_t port() const { return server_.port(); }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path) const;

  void Answer(const std::string& path, HttpAnswer answer);
  std::vector<HttpRequest> Requests() const;
  size_t RequestCount() const;
  // Waits until `count` requests have arrived; false after the time-out.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
  // Called on the connection's thread with each request as it is recorded.
  void SetObserver(std::function<void(const HttpRequest&)> observer);
  // Ends every connection, also those waiting out a delay.
  void Stop() { server_.Stop(); }

  // A JSON table of answers: {"/path": {"status": 200, "body": "...",
  // "content_type": "...", "headers": ["Name: value"], "delay_ms": 0}}.
  bool LoadAnswers(const std::string& json_text, std::string* error);
  // One JSON line for the record file (method, target, headers, body, ms).
  static std::string JsonLine(const HttpRequest& request);

 private:
  void Serve(int fd);

  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  mutable std::mutex lock_;
  mutable std::condition_variable arrived_;
  std::map<std::string, HttpAnswer> answers_;
  std::vector<HttpRequest> requests_;
  std::function<void(const HttpRequest&)> observer_;
  LoopbackServer server_;  // last: its sessions use the members above
};

}  // namespace peers
