// A small HTTP/1.1 server on 127.0.0.1 for tests and the demo: answers GET
// and POST by path (the part before '?') from a table, with a status, a
// body, extra header lines and a delay per path, and keeps a record of
// every request. With a folder to serve, paths missing from the table are
// the folder's files (GET and HEAD, read-only, never a file outside it).
// Per-path rules shape an answer (status, delay, cut, stall, byte rate,
// a flipped byte, refusal). Unknown paths get 404 with the body "missing".
// Each answer closes its connection.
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
  std::string query;                           // the part after '?'
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  int64_t ms = 0;                              // since the responder started
  int64_t bytes_sent = 0;                      // body bytes, once answered
};

// How the answer of one path is shaped.
struct HttpRule {
  int status = 0;                // 0: the answer's own; else this status, empty body
  int delay_ms = 0;              // before the answer
  int64_t cut = -1;              // announce the full length, send this many bytes, close
  int64_t stall = -1;            // send this many bytes, then hold until stopped
  int64_t bytes_per_second = 0;  // 0: as fast as possible
  int64_t corrupt_offset = -1;   // flip the byte at this offset
  bool refuse = false;           // close without an answer
};

struct HttpAnswer {
  int status = 200;
  std::string content_type = "text/plain";
  std::string body;
  std::vector<std::string> headers = {};  // extra lines, "Name: value"
  int delay_ms = 0;                       // before the answer; -1: never answers
};

class HttpResponder {
 public:
  // `port` 0: an ephemeral port.
  explicit HttpResponder(uint16_t port = 0);
  ~HttpResponder();
  HttpResponder(const HttpResponder&) = delete;
  HttpResponder& operator=(const HttpResponder&) = delete;

  uint16_t port() const { return server_.port(); }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path) const;

  void Answer(const std::string& path, HttpAnswer answer);
  // Serves the files below `root` (a Linux folder) for paths the table
  // does not answer.
  void ServeFolder(const std::string& root);
  void Rule(const std::string& path, HttpRule rule);
  // {"/path": {"status": 404, "delay_ms": 0, "cut": N, "stall": N,
  // "rate": bytes per second, "corrupt": offset, "refuse": true}}.
  bool LoadRules(const std::string& json_text, std::string* error);
  // Requests per path.
  std::map<std::string, int> Hits() const;
  // Called on the connection's thread once a request has been answered
  // (bytes_sent known).
  void SetAnsweredObserver(std::function<void(const HttpRequest&)> observer);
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
  // One JSON line for the record file (method, target, path, query,
  // headers, body, bytes_sent, ms).
  static std::string JsonLine(const HttpRequest& request);

 private:
  void Serve(int fd);
  bool FileAnswer(const std::string& path, HttpAnswer* answer) const;
  int64_t SendBody(int fd, const std::string& body, const HttpRule& rule);
  bool Wait(int ms) const;

  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  mutable std::mutex lock_;
  mutable std::condition_variable arrived_;
  std::map<std::string, HttpAnswer> answers_;
  std::vector<HttpRequest> requests_;
  std::function<void(const HttpRequest&)> observer_;
  std::function<void(const HttpRequest&)> answered_observer_;
  std::string root_;
  std::map<std::string, HttpRule> rules_;
  std::map<std::string, int> hits_;
  LoopbackServer server_;  // last: its sessions use the members above
};

}  // namespace peers
