// Helpers of the link tests: the transport of the work tree, a loopback
// server whose one connection the test reads and writes by hand, the
// frames and fields written out byte by byte (a transcription of their
// own), and a sink that records every event as a line.
#pragma once

#include "contacts/link/FriendControler.h"
#include "platform/kernel/codepage.h"

#include "peers/loopback.h"
#include "transport_support.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace link_test {

using namespace outside_test;

// ---- bytes -------------------------------------------------------------------------

inline std::string U8(uint8_t v) { return std::string(1, static_cast<char>(v)); }
inline std::string U16(uint16_t v) { return U8(v & 0xFF) + U8(v >> 8); }
inline std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
// A count and the bytes (the short and the 0xFF + u16 forms).
inline std::string Str(const std::string& bytes) {
  return (bytes.size() < 255 ? U8(static_cast<uint8_t>(bytes.size())) : U8(0xFF) + U16(uint16_t(bytes.size()))) + bytes;
}
inline std::string Frame(uint8_t id, const std::string& payload) {
  const size_t n = payload.size();
  return U8(id) + U8(uint8_t(n >> 16)) + U8(uint8_t(n >> 8)) + U8(uint8_t(n)) + payload;
}

struct ReadFrame {
  int id = -1;
  std::string payload;
};

// ---- the server ----------------------------------------------------------------------

// Accepts one connection and holds it for the test thread.
class OneConnectionServer {
 public:
  OneConnectionServer()
      : server_([this](int fd) {
          fd_.store(fd);
          while (!server_.stopping() && !closed_.load()) ::usleep(2000);
        }) {}
  uint16_t port() const { return server_.port(); }
  // Waits (pumping this thread) until the connection is accepted.
  bool Accepted() {
    return PumpUntil([&] { return fd_.load() >= 0; });
  }
  int fd() const { return fd_.load(); }
  int accepted() const { return server_.accepted(); }
  bool Write(const std::string& bytes) { return peers::WriteAll(fd_.load(), bytes); }
  // Whether bytes from the module wait to be read.
  bool Readable() const {
    pollfd p{fd_.load(), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }
  // One frame as the module sent it.
  ReadFrame Read(int ms = 5000) {
    ReadFrame frame;
    std::string head, payload;
    if (!peers::ReadExact(fd_.load(), 4, &head, ms)) return frame;
    const size_t n = size_t(uint8_t(head[1])) << 16 | size_t(uint8_t(head[2])) << 8 | uint8_t(head[3]);
    if (n && !peers::ReadExact(fd_.load(), n, &payload, ms)) return frame;
    frame.id = uint8_t(head[0]);
    frame.payload = payload;
    return frame;
  }
  void Hang() {
    ::shutdown(fd_.load(), SHUT_RDWR);
    closed_.store(true);
  }

 private:
  std::atomic<int> fd_{-1};
  std::atomic<bool> closed_{false};
  peers::LoopbackServer server_;
};

// ---- the sink ------------------------------------------------------------------------

class EventRecorder : public contacts::FriendControlerSink {
 public:
  std::vector<std::string> lines;
  uint32_t last_system_message = 0;

  void OnLoginError(uint8_t code, const std::string& text) override { Add("LoginError", {N(code), text}); }
  void ShowLoginProgress(int show, const std::string& text) override { Add("Progress", {N(show), text}); }
  void OnSelfProfile(uint8_t result, const std::string& account, const std::string& second, uint8_t head,
                     uint32_t number, const std::string& nickname) override {
    Add("SelfProfile", {N(result), account, second, N(head), N(number), nickname});
  }
  void OnGroup(const std::string& name) override { Add("Group", {name}); }
  void OnContact(const std::string& a, const std::string& g, const std::string& n, const std::string& r) override {
    Add("Contact", {a, g, n, r});
  }
  void OnPresence(const std::string& account, uint8_t presence) override { Add("Presence", {account, N(presence)}); }
  void OnContactInfo(uint32_t id, const std::string& account, const std::string& info) override {
    Add("ContactInfo", {N(id), account, info});
  }
  void OnChatMessage(const std::string& account, uint16_t value, const std::string& text) override {
    Add("Chat", {account, N(value), text});
  }
  void OnMessage62(uint32_t number, const std::string& a, const std::string& b) override {
    Add("62", {N(number), a, b});
  }
  void OnGroupOp(uint8_t op, const std::string& name, const std::string& new_name) override {
    Add("GroupOp", {N(op), name, new_name});
  }
  void OnContactMoved(const std::string& account, const std::string& group) override { Add("Moved", {account, group}); }
  void OnMessage68(const std::string& c, const std::string& a, const std::string& b) override { Add("68", {c, a, b}); }
  void OnContactRemoved(const std::string& account) override { Add("Removed", {account}); }
  void OnNotice(uint32_t id, const std::string& name, uint8_t kind) override { Add("Notice", {N(id), name, N(kind)}); }
  void ShowMessage(const std::string& text, const std::string& title) override { Add("Message", {text, title}); }
  void OnMessage74(uint32_t value) override { Add("74", {N(value)}); }
  void OnFollowRoom(const std::string& text) override { Add("Follow", {text}); }
  void OnOpenPlatformUser(const std::string& a, const std::string& b) override { Add("Platform", {a, b}); }
  void OnSystemMessage(uint32_t id, const std::string& t, const std::string& c, const std::string& a) override {
    Add("System", {N(id), t, c, a});
  }
  void OnSetStatusText(const std::string& account, const std::string& text) override { Add("Side", {account, text}); }
  uint32_t GetLastSystemMessageId() override {
    Add("LastSystemMessage", {});
    return last_system_message;
  }

 private:
  static std::string N(uint64_t v) { return std::to_string(v); }
  void Add(const char* what, std::initializer_list<std::string> args) {
    std::string line = what;
    for (const std::string& a : args) line += "|" + a;
    lines.push_back(line);
  }
};

}  // namespace link_test

namespace link_test {
// GBK text (as the tests write it) in UTF-8, as the server sends it.
inline std::string Utf8(const std::string& gbk) { return platform::GbkToUtf8(gbk); }
}  // namespace link_test
