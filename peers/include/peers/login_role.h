// The login server role: the handshake (the session's), then 10113 with
// 10114 (download centres), 10115 with 10116 (version check), 10101 with
// 10102 (sign-in), 10117 with 10118 (file versions), 10119 with 10120 in
// chunks of at most 3000 bytes, 10107 with 10108 (props attributes). Every
// 10101 is checked field by field: the signature is recomputed with the
// protocol's login signing text and the machine text reversed
// (hexadecimal, then RC4 with the text key). Every message is recorded by
// the server's recorder.
//
// Script form: {"version": 1, "login": {
//   "agents": [{"type": 1, "address": "http://..."}], "agent_count": 16,
//   "version_result": 0, "server_version": 4194304,
//   "player": {"result": 0, "number_id": 7, "account": "...", "pt_id": "...",
//     "third": "...", "nickname": "...", "sex": 1, "value": 0, "flags": 0,
//     "session": "hex", "values": [1,2,3,4,5], "result_word": "NewPlayer",
//     "vip_level": 0, "area_type_id": 2, "further": "...", "vip_time": 0},
//   "file_set_id": 9, "file_count": 51,
//   "files": [{"id": 1, "name": "x.dat", "hex": "...", "md5": "hex",
//     "xml_file": "list.xml" (instead of "hex": the file's text, zlib-compressed),
//     "compressed_size": 12, "size": 40}],
//   "chunk_size": 3000, "chunk_delay_ms": 0, "close_after_chunks": 1,
//   "props": [1, 2, 3],
//   "expect": {"account": "...", "password": "...", "login_type": 1,
//     "area_id": 1, "area_type_id": 2, "system": 100, "screen_width": 1024,
//     "screen_height": 768, "ad": 0, "machine_text": "...", "lobby_version": 9},
//   "refuse": {"account": 101, "password": 102}}}
// With "refuse", a 10101 whose account (else password) is not the expected
// one is answered by 10102 with that result and nothing else of the player.
// The expected area, area type and lobby version hold for 10115 too: a
// version check that differs is answered with result 1 (refused).
// Counts "agent_count" and "file_count" announce other counts than the
// lists hold (the entries are repeated), for refusals. "md5" defaults to
// the digest of the bytes, "compressed_size" to their count.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

struct LoginAgent {
  uint8_t type = 1;
  std::string address;
};

struct LoginFile {
  uint16_t id = 0;
  std::string name;
  Bytes data;                    // the bytes sent in chunks
  Bytes md5;                     // 16 bytes
  uint32_t compressed_size = 0;  // announced
  uint32_t size = 0;             // announced uncompressed size
};

struct LoginPlayer {
  uint8_t result = 0;
  uint32_t number_id = 0;
  std::string account, pt_id, third, nickname;
  uint8_t sex = 0;
  uint32_t value = 0, flags = 0;
  Bytes session;                 // 16 bytes
  uint32_t values[5] = {};
  std::string result_word, further;
  uint32_t vip_level = 0, area_type_id = 0, vip_time = 0;
};

// What the role expects of 10101 (and of 10115: area, area type, lobby
// version); unset fields are not compared.
struct LoginExpectation {
  std::optional<std::string> account, password, machine_text;
  std::optional<uint32_t> login_type, area_id, area_type_id, system, screen_width, screen_height, ad;
  std::optional<uint32_t> lobby_version;
};

struct LoginPeerConfig {
  std::vector<LoginAgent> agents;
  std::optional<uint32_t> agent_count;
  uint32_t version_result = 0, server_version = 0;
  LoginPlayer player;
  uint32_t file_set_id = 1;
  std::vector<LoginFile> files;
  std::optional<uint16_t> file_count;
  uint32_t chunk_size = 3000;
  uint32_t chunk_delay_ms = 0;
  std::optional<uint32_t> close_after_chunks;  // closes the link after this many chunks
  uint32_t props[3] = {};
  LoginExpectation expect;
  // Results of 10102 for a sign-in of another account or password.
  std::optional<uint8_t> refuse_account, refuse_password;
  // Faults: a reply sent as these bytes in place of the one built (by the
  // reply's identifier), and requests left unanswered.
  std::map<uint16_t, Bytes> raw_replies;
  std::set<uint16_t> unanswered;
};

// What the role found in one 10101.
struct LoginConnectCheck {
  uint32_t login_type = 0, area_id = 0, area_type_id = 0, system = 0;
  uint32_t screen_width = 0, screen_height = 0, ad = 0;
  std::string account, password, machine_hex, machine_text;
  bool signature_ok = false;
  std::vector<std::string> mismatches;  // names of failing fields; empty when all hold
};

class LoginServerState {
 public:
  void Add(LoginConnectCheck check);
  std::vector<LoginConnectCheck> Checks() const;
  bool WaitForChecks(size_t count, std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<LoginConnectCheck> checks_;
};

bool ParseLoginPeerConfig(const Json::Value& login, LoginPeerConfig* out, std::string* error);

class LoginServerRole : public HandlerRole {
 public:
  LoginServerRole(LoginPeerConfig config, std::shared_ptr<LoginServerState> state = nullptr);

  // Reads and checks one 10101 body (no session needed).
  static LoginConnectCheck Check(const Bytes& body, const LoginExpectation& expect);
  // Whether one 10115 body reads and holds what is expected of it.
  static bool VersionCheckHolds(const Bytes& body, const LoginExpectation& expect);
  // The bodies of 10114 and 10118 as configured (counts as announced).
  static Bytes AgentListBody(const LoginPeerConfig& config);
  static Bytes FileVersionBody(const LoginPeerConfig& config);
  void OnMessage(Session& session, const Message& message) override;

 private:
  void SendFile(Session& session, const Message& message);

  LoginPeerConfig config_;
  std::shared_ptr<LoginServerState> state_;
  uint32_t chunks_sent_ = 0;
};

}  // namespace peers
