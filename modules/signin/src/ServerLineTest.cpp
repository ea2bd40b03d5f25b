#include "signin/ServerLineTest.h"

#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"
#include "protocol/v10/ids.h"

namespace signin {

namespace V10 = Protocol::V10;

namespace {

protocol::ClientConnection::Options ProbeOptions(protocol::LogHook log) {
  protocol::ClientConnection::Options options;
  options.socket_kind = kTransportPlainSocket;
  options.read_chunk = 0;
  options.log_prefix = "TestServerQuality => ";
  options.log = std::move(log);
  return options;
}

}  // namespace

ServerLineTest::ServerLineTest(QTPInterfaceFn transport, protocol::LogHook log)
    : ClientConnection(transport, ProbeOptions(std::move(log))) {
  codec().Reset();
  codec().UseDefaultKey();
}

void ServerLineTest::Start(uint16_t port, const char* host) {
  if (!socket() && !Create()) return;
  start_time_ = GetTickCount();
  elapsed_time_ = 0;
  Connect(port, host);
}

int ServerLineTest::SetState(int state) {
  switch (state) {
    case kIdle:
      break;
    case kVersionSent:
      codec().UseDefaultKey();
      SendBody(V10::EncryptVer, V10::EncryptVerBody{1});
      break;
    case kKeyAsked:
      SendRequest(V10::Encrypt::ReqKey, [](PacketStream&) {});
      break;
    case kMeasured:
      codec().UseDefaultKey();
      Close();
      elapsed_time_ = GetTickCount() - start_time_;
      start_time_ = 0;
      break;
    case kFailed:
      codec().UseDefaultKey();
      Close();
      start_time_ = 0;
      elapsed_time_ = 0;
      break;
    default:
      Close();
      return 0;
  }
  ClientConnection::SetState(state);
  return 1;
}

void ServerLineTest::OnVersionAccepted() {
  Log("加密版本正确,请求密钥...");
  ClientConnection::SetState(kKeyAsked);
}

void ServerLineTest::OnHandshakeDone(bool) {
  Log("密钥获取完成...");
  SetState(kMeasured);
}

void ServerLineTest::OnLinkEvent(const protocol::LinkEvent& event) {
  if (event.kind == protocol::LinkFailure::kNoSocket) return;  // logged
  const std::string line = protocol::ProbeFailureText(event);
  if (!line.empty()) Log(line);
  SetState(kFailed);
}

}  // namespace signin
