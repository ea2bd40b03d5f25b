// The scripted contacts server: its own transcription of the contacts
// link's frames (u8 id, 24-bit big-endian length) and of every request's
// fields, a script of steps run on each accepted connection, and a record
// of every decoded request.
//
//   {"steps": [
//     {"expect": 51, "timeout_ms": 5000},
//     {"send": 52, "fields": [{"u8": 0}, {"str": "7.4242"}, {"u16": 1}, {"u32": 5}, {"bytes": "00ff"}]},
//     {"pieces": 3},            the next send goes out in 3 writes
//     {"together": 2},          the next 2 sends go out in one write
//     {"pause_ms": 300},        no reading for that long
//     {"oversized": 5000},      a frame announcing 5000 payload bytes
//     {"raw": "3c 00 00 02 01"},
//     {"close": true}]}
//
// "str" texts are UTF-8 and sent as they are, with the link's counts. After
// the last step the session reads and records until the link closes.
#pragma once

#include "peers/loopback.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace peers::contacts {

// One decoded request: "<id> <name> field=value ..." (texts as received).
std::string DescribeRequest(uint8_t id, const std::string& payload);

struct Step {
  enum Kind { kExpect, kSend, kPieces, kTogether, kPause, kOversized, kRaw, kClose };
  Kind kind = kExpect;
  int id = 0;
  int count = 0;        // pieces, together, pause ms, oversized length, expect timeout
  std::string bytes;    // payload of send, raw bytes
};

// Reads a script; an error text in `error` and no steps when it is malformed.
std::vector<Step> ParseScript(const std::string& json, std::string* error);

class ContactsPeer {
 public:
  explicit ContactsPeer(std::vector<Step> steps, uint16_t port = 0);
  ~ContactsPeer();
  uint16_t port() const { return server_->port(); }
  // Every decoded request so far, and the script's failures ("expected 51, got 55").
  std::vector<std::string> Records();
  std::vector<std::string> Failures();
  // Waits (real time) until `n` requests were recorded.
  bool WaitForRecords(size_t n, int ms = 5000);

 private:
  void Serve(int fd);
  void Record(const std::string& line);
  void Fail(const std::string& line);

  std::vector<Step> steps_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::string> records_;
  std::vector<std::string> failures_;
  std::unique_ptr<LoopbackServer> server_;
};

}  // namespace peers::contacts
