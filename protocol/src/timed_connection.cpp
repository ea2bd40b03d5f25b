#include "protocol/timed_connection.h"

#include "platform/kernel/clock.h"
#include "protocol/v10/ids.h"

namespace protocol {

namespace V10 = Protocol::V10;

namespace {

ClientConnection::Options TimedOptions(LogHook log) {
  ClientConnection::Options options;
  options.socket_kind = kTransportPlainSocket;
  options.read_chunk = 0;
  options.log_prefix = "TestServerQuality => ";
  options.log = std::move(log);
  return options;
}

// The line for a connect failure, a close or a refused encryption version;
// empty for the other events.
std::string FailureText(const LinkEvent& event) {
  switch (event.kind) {
    case LinkFailure::kConnectFailed:
      return FormatText("与服务器链接失败!代码(%d)", event.code);
    case LinkFailure::kClosed:
      return FormatText("与服务器链接关闭!代码(%d)", event.code);
    case LinkFailure::kVersionMismatch:
      return FormatText("加密版本错误!原因:客户端版本(%d)与服务器版本(%d)不符,需要升级.", 1, event.code);
    default:
      return std::string();
  }
}

}  // namespace

TimedConnection::TimedConnection(QTPInterfaceFn transport, Steps steps, LogHook log)
    : ClientConnection(transport, TimedOptions(std::move(log))), steps_(steps) {
  codec().Reset();
  codec().UseDefaultKey();
}

void TimedConnection::Start(uint16_t port, const char* host) {
  if (!socket() && !Create()) return;
  start_time_ = GetTickCount();
  elapsed_time_ = 0;
  Connect(port, host);
}

int TimedConnection::SetState(int state) {
  if (state == kVersionSent) {
    codec().UseDefaultKey();
    SendBody(V10::EncryptVer, V10::EncryptVerBody{1});
  } else if (state == kKeyAsked) {
    SendRequest(V10::Encrypt::ReqKey, [](PacketStream&) {});
  } else if (state == steps_.measured) {
    EndMeasured();
  } else if (state == steps_.failed) {
    EndFailed();
  } else if (state != kIdle && !RunOwnStep(state)) {
    Close();
    return 0;
  }
  ClientConnection::SetState(state);
  return 1;
}

void TimedConnection::EndMeasured() {
  codec().UseDefaultKey();
  Close();
  elapsed_time_ = GetTickCount() - start_time_;
  start_time_ = 0;
}

void TimedConnection::EndFailed() {
  codec().UseDefaultKey();
  Close();
  start_time_ = 0;
  elapsed_time_ = 0;
}

void TimedConnection::OnVersionAccepted() {
  Log("加密版本正确,请求密钥...");
  ClientConnection::SetState(kKeyAsked);
}

void TimedConnection::OnHandshakeDone(bool) {
  Log("密钥获取完成...");
  SetState(steps_.after_key);
}

void TimedConnection::OnLinkEvent(const LinkEvent& event) {
  if (event.kind == LinkFailure::kNoSocket) return;  // logged already
  const std::string line = FailureText(event);
  if (!line.empty()) Log(line);
  SetState(steps_.failed);
}

}  // namespace protocol
