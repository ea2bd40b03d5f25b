// A connection timed from the start of its connect, as the server probes
// use it (the lobby's binding session, the login module's server-line
// test): log lines with "TestServerQuality => ", the stepping through the
// handshake to the measured or the failed end, and the failure lines.
#pragma once

#include <cstdint>

#include "protocol/client_connection.h"

namespace protocol {

class TimedConnection : public ClientConnection {
 public:
  // States shared by every timed connection; the kinds add their own.
  static constexpr int kVersionSent = 1;
  static constexpr int kKeyAsked = 2;

  // The numbers a kind gives the states after the key request.
  struct Steps {
    int after_key;  // where the key reply leads
    int measured;   // the answer came: closed, elapsed time since the start
    int failed;     // failed or closed: both times 0
  };

  // Plain socket, one message per notification, the probe log prefix;
  // `log` empty: the process-wide hook.
  TimedConnection(QTPInterfaceFn transport, Steps steps, LogHook log = {});

  // Creates the socket once ("Can't create socket." when that fails, and
  // nothing else happens), notes the start time and connects.
  void Start(uint16_t port, const char* host);

  // Runs the state's step and stores it: 0 nothing, kVersionSent the
  // encryption version (default key), kKeyAsked the key request, the
  // measured and the failed end, and the kind's own steps (RunOwnStep).
  // 1 for a known state; an unknown one closes the socket, is not stored
  // and gives 0.
  int SetState(int state);

  uint32_t start_time() const { return start_time_; }
  uint32_t elapsed_time() const { return elapsed_time_; }

 protected:
  // A kind's own step of `state`; false when it has none.
  virtual bool RunOwnStep(int state) {
    (void)state;
    return false;
  }
  // Logs "加密版本正确,请求密钥..." and stores kKeyAsked.
  void OnVersionAccepted() override;
  // Logs "密钥获取完成..." and steps to `after_key`.
  void OnHandshakeDone(bool accepted) override;
  // Logs the event's probe line and steps to `failed`; a missing socket
  // (logged already) leaves the connection as it is.
  void OnLinkEvent(const LinkEvent& event) override;

 private:
  void EndMeasured();
  void EndFailed();

  Steps steps_;
  uint32_t start_time_ = 0;
  uint32_t elapsed_time_ = 0;
};

}  // namespace protocol
