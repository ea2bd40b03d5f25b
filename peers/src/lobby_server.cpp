/*
 * Plays a lobby server that receives a bind-machine request, checks it against expectations and
 * sends a configured answer. OnMessage decodes and compares through Check, stores the outcome in
 * LobbyServerState, then replies. Other threads can wait on that state, whose list of checks is
 * guarded by one lock. What the check finds is recorded but doesn't change the answer.
 */
#include "peers/lobby_server.h"

#include <json/json.h>

#include <cstring>

#include "protocol/aes_cfb_codec.h"
#include "protocol/log.h"
#include "protocol/settings.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/lobby2_bodies.h"

namespace peers {

namespace V10 = Protocol::V10;

void LobbyServerState::Add(BindMachineCheck check) {
  // Called before the lock is taken, so the callback can call Checks without deadlock; the new
  // check isn't in the list yet.
  if (on_check) on_check(check);
  std::lock_guard<std::mutex> guard(lock_);
  checks_.push_back(std::move(check));
  changed_.notify_all();
}

std::vector<BindMachineCheck> LobbyServerState::Checks() const {
  std::lock_guard<std::mutex> guard(lock_);
  return checks_;
}

bool LobbyServerState::WaitForChecks(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock<std::mutex> guard(lock_);
  // The count is tested before waiting, so a number already reached returns true at once. A
  // timeout returns false.
  return changed_.wait_for(guard, timeout, [&] { return checks_.size() >= count; });
}

BindMachineCheck LobbyServerRole::Check(const Bytes& body, const BindMachineExpectation& expect) {
  BindMachineCheck check;
  V10::ReqBindMachineBody request;
  try {
    V10::ReadBody(body.data(), body.size(), &request);
  } catch (const std::exception&) {
    // An undecodable body yields this single mismatch, with the other fields left at their
    // defaults.
    check.mismatches.push_back("body");
    return check;
  }
  check.kind = request.kind;
  check.area_id = request.area_id;
  check.number_id = request.number_id;
  check.account = request.account;
  check.password = request.password;
  check.machine_hex = request.machine;
  std::memcpy(check.session_id.data(), request.session_id, 16);
  check.screen_height = request.screen_height;
  check.screen_width = request.screen_width;
  check.system = request.system;
  check.lobby_version = request.lobby_version;
  check.adapter = request.adapter;

  uint8_t signature[16];
  // The expected signature is worked out from the request's own values plus the configured signing
  // text, then compared over all 16 bytes.
  V10::BindMachineSignature(protocol::Settings().signing_text, request.number_id, request.machine,
                            request.session_id, signature);
  check.signature_ok = std::memcmp(signature, request.signature, 16) == 0;
  if (!check.signature_ok) check.mismatches.push_back("signature");
  AesCfbCodec codec;
  if (!codec.DecryptTextHex(check.machine_hex, &check.machine_text)) check.mismatches.push_back("machine");
  // An expectation that isn't set is skipped.
  if (expect.kind && *expect.kind != check.kind) check.mismatches.push_back("kind");
  if (expect.account && *expect.account != check.account) check.mismatches.push_back("account");
  // The expected password is cut to 30 characters first: one of 34 matches a request that carries
  // its first 30.
  if (expect.password && expect.password->substr(0, 30) != check.password) check.mismatches.push_back("password");
  if (expect.lobby_version && *expect.lobby_version != check.lobby_version) check.mismatches.push_back("version");
  return check;
}

std::string LobbyServerRole::JsonLine(const BindMachineCheck& c) {
  Json::Value v;
  v["kind"] = c.kind;
  v["area_id"] = c.area_id;
  v["number_id"] = c.number_id;
  v["account"] = c.account;
  v["machine_text"] = c.machine_text;
  v["session_id"] = protocol::FormatHex(c.session_id.data(), c.session_id.size());
  v["screen"] = std::to_string(c.screen_width) + "x" + std::to_string(c.screen_height);
  v["system"] = c.system;
  v["lobby_version"] = c.lobby_version;
  v["adapter"] = c.adapter;
  v["signature_ok"] = c.signature_ok;
  Json::Value mismatches(Json::arrayValue);
  for (const auto& m : c.mismatches) mismatches.append(m);
  v["mismatches"] = mismatches;
  // The password is checked, never written out.
  Json::StreamWriterBuilder b;
  // An empty indentation keeps the object on one line.
  b["indentation"] = "";
  return Json::writeString(b, v);
}

void LobbyServerRole::OnMessage(Session& session, const Message& message) {
  if (message.id != V10::Lobby2::ReqBindMachine) return;
  BindMachineCheck check = Check(message.body, state_->expect);
  // Recorded before the reply goes out, so whoever sees the reply can already find the check.
  state_->Add(std::move(check));
  const BindMachineAnswer& answer = state_->answer;
  switch (answer.mode) {
    case BindMachineAnswer::kAnswer:
      session.SendBody(V10::Lobby2::RespBindMachine, V10::RespBindMachineBody{answer.result, answer.second, answer.flags});
      break;
    case BindMachineAnswer::kUnknownMessage:
      session.Send(4444, Bytes{1, 2, 3});
      break;
    case BindMachineAnswer::kClose:
      session.Close();
      break;
  }
}

}  // namespace peers
