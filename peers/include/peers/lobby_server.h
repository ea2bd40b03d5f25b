// The lobby-server role of the computer binding: it reads each request
// 10121, checks every field (the signature recomputed with the protocol's
// signing text, the machine text reversed: hexadecimal, then RC4 with the
// text key; account, password cut and version against what it expects),
// records what it found and answers 10122 as scripted.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peers/peer_server.h"

namespace peers {

// What the role expects of a request; unset fields are not compared.
struct BindMachineExpectation {
  std::optional<std::string> account;
  std::optional<std::string> password;  // as sent (the server keeps 30 characters)
  std::optional<uint32_t> lobby_version;
  std::optional<uint8_t> kind;
};

// How the role answers.
struct BindMachineAnswer {
  enum Mode { kAnswer, kUnknownMessage, kClose };
  Mode mode = kAnswer;
  uint8_t result = 0;
  uint8_t second = 0;
  uint32_t flags = 0;
};

// What the role found in one request.
struct BindMachineCheck {
  uint8_t kind = 0;
  uint32_t area_id = 0, number_id = 0;
  std::string account, password;
  std::string machine_hex;   // as sent
  std::string machine_text;  // reversed; empty when the hex text was malformed
  std::array<uint8_t, 16> session_id{};
  uint32_t screen_height = 0, screen_width = 0, system = 0, lobby_version = 0;
  std::string adapter;
  bool signature_ok = false;
  // Names of the fields that differ from the expectation or fail a check
  // ("signature", "machine", "account", ...); empty when all hold.
  std::vector<std::string> mismatches;
};

class LobbyServerState {
 public:
  BindMachineExpectation expect;
  BindMachineAnswer answer;
  // Called with each check as it is added (on the session's thread).
  std::function<void(const BindMachineCheck&)> on_check;

  void Add(BindMachineCheck check);
  std::vector<BindMachineCheck> Checks() const;
  // Waits until `count` requests were checked.
  bool WaitForChecks(size_t count, std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<BindMachineCheck> checks_;
};

class LobbyServerRole : public PeerRole {
 public:
  explicit LobbyServerRole(std::shared_ptr<LobbyServerState> state) : state_(std::move(state)) {}
  void OnMessage(Session& session, const Message& message) override;

  // Reads and checks one request body (no session needed).
  static BindMachineCheck Check(const Bytes& body, const BindMachineExpectation& expect);
  // The check as one JSON line (peer-server writes it to its standard output).
  static std::string JsonLine(const BindMachineCheck& check);

 private:
  std::shared_ptr<LobbyServerState> state_;
};

}  // namespace peers
