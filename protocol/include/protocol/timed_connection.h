// A connection timed from the start of its connect, as the server probes
// use it (the lobby's binding session, the login module's server-line
// test): log lines with "TestServerQuality => ", the handshake's first two
// steps, the measured and the failed end, and the failure lines.
#pragma once

#include <cstdint>

#include "protocol/client_connection.h"

namespace protocol {

class TimedConnection : public ClientConnection {
 public:
  // States shared by every timed connection; the kinds add their own.
  static constexpr int kVersionSent = 1;
  static constexpr int kKeyAsked = 2;

  // Plain socket, one message per notification, the probe log prefix;
  // `log` empty: the process-wide hook.
  explicit TimedConnection(QTPInterfaceFn transport, LogHook log = {});

  // Creates the socket once ("Can't create socket." when that fails, and
  // nothing else happens), notes the start time and connects.
  void Start(uint16_t port, const char* host);

  uint32_t start_time() const { return start_time_; }
  uint32_t elapsed_time() const { return elapsed_time_; }

 protected:
  // The steps of states 1 and 2: the encryption version (default key) and
  // the key request.
  void SendVersion();
  void SendKeyRequest();
  // The answer came: default key, closed, elapsed time since the start.
  void EndMeasured();
  // Default key, closed, both times 0.
  void EndFailed();
  // Logs "加密版本正确,请求密钥..." and stores kKeyAsked.
  void OnVersionAccepted() override;
  // Logs the event's probe line; false when no socket could be made (the
  // connection then stays as it is).
  bool LogFailure(const LinkEvent& event);

 private:
  uint32_t start_time_ = 0;
  uint32_t elapsed_time_ = 0;
};

}  // namespace protocol
