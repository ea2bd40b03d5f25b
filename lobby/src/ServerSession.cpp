/*
 * Carries out one exchange with the server that binds the account to this machine or releases it.
 * When the connection reaches kRequestSent, RunOwnStep builds the request from the stored login
 * record and sends it. OnMessage picks out the answer, reports it to the lobby as a command and
 * ends in kAnswered. The record must be set before the request step and left alone until the
 * answer, since both sides read it.
 */
#include "lobby/ServerSession.h"

#include "identity/MachineIdentity.h"
#include "lobby/LobbyServices.h"
#include "panel/TextField.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/identity.h"
#include "platform/user/winuser.h"
#include "protocol/log.h"
#include "common/settings.h"
#include "protocol/v10/ids.h"

#include <cstring>

namespace V10 = Protocol::V10;

ServerSession::ServerSession(QTPInterfaceFn transport, protocol::LogHook log)
    : TimedConnection(transport, Steps{kRequestSent, kAnswered, kFailed}, std::move(log)) {}

void ServerSession::SetLoginRecord(const LoginRecord& record) { login_record_ = record; }

// False means the state is not handled here.
bool ServerSession::RunOwnStep(int state) {
  if (state != kRequestSent) return false;
  SendBindRequest();
  return true;
}

V10::ReqBindMachineBody ServerSession::BuildRequest() {
  V10::ReqBindMachineBody request;
  // Clears unused field tails and padding too, so no leftover stack bytes are sent.
  std::memset(&request, 0, sizeof(request));
  const LoginRecord& r = login_record_;
  // The request is a toggle: a bound record asks for release, an unbound one for binding.
  request.kind = r.IsBoundToMachine() ? V10::kReleaseMachine : V10::kBindMachine;
  request.area_id = static_cast<uint32_t>(r.areaId);
  request.number_id = static_cast<uint32_t>(r.numberId);
  panel::SetTextField(request.account, LoginRecord::Text(r.accountName), 50);
  std::string machine;
  GetMachineId(machine, machine_id::kAllParts);
  panel::SetTextField(request.machine, codec().EncryptTextHex(machine.c_str()), 200);
  // The record keeps 32 characters, the server takes 30.
  panel::SetTextField(request.password, LoginRecord::Text(r.password), 30);
  std::memcpy(request.session_id, r.sessionId, sizeof(request.session_id));
  request.screen_height = static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN));
  request.screen_width = static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN));
  request.system = platform::identity::kLinuxOsCode;
  request.lobby_version = lobby::GetLobbyVersion();
  std::string adapter;
  GetMachineId(adapter, machine_id::kAdapterPart);
  panel::SetTextField(request.adapter, adapter, 100);
  // Must follow the number, machine and session fields, because the signature is computed from
  // them.
  V10::BindMachineSignature(common::Settings().signing_text, request.number_id, request.machine,
                            request.session_id, request.signature);
  return request;
}

void ServerSession::SendBindRequest() {
  const V10::ReqBindMachineBody request = BuildRequest();
  SendBody(V10::Lobby2::ReqBindMachine, request);
}

bool ServerSession::OnMessage(uint16_t id, PacketStream& in) {
  if (id != V10::Lobby2::RespBindMachine) return false;
  OnBindAnswer(in);
  return true;
}

void ServerSession::OnBindAnswer(PacketStream& in) {
  V10::RespBindMachineBody answer{};
  V10::FieldReader reader(in);
  V10::RespBindMachineBody::Fields(reader, answer);
  uint32_t code;
  uint32_t value;
  if (answer.result == 0) {
    // On success the server's flag tells the new state.
    code = (answer.flags & V10::kAccountBoundFlag) ? lobby_command::kMachineBound : lobby_command::kMachineReleased;
    value = answer.flags;
  } else {
    // A failure does not say what was asked, so it is derived from the record as in BuildRequest:
    // still bound means a release was refused.
    code = login_record_.IsBoundToMachine() ? lobby_command::kReleaseFailed : lobby_command::kBindFailed;
    value = answer.result;
  }
  SendLobbyCommand(code, value, 0);
  // A refusal also counts as answered; the lobby learns the difference from the command.
  SetState(kAnswered);
}
