// One probe of the server-line test: connects, runs the encryption
// handshake up to the key reply and closes; the time from the start of the
// connect to the key reply is the server's response time. Its log lines
// carry "TestServerQuality => ".
#pragma once

#include <cstdint>

#include "protocol/client_connection.h"

namespace signin {

class ServerLineTest : public protocol::ClientConnection {
 public:
  enum State : int {
    kIdle = 0,
    kVersionSent = 1,
    kKeyAsked = 2,
    kMeasured = 3,  // the key reply came; elapsed_time() is valid
    kFailed = 4,    // failed or closed; both times 0
  };

  // `log` empty: the protocol's process-wide hook.
  explicit ServerLineTest(QTPInterfaceFn transport, protocol::LogHook log = {});

  // Creates the socket once ("Can't create socket." when that fails, and
  // nothing else happens), notes the start time and connects.
  void Start(uint16_t port, const char* host);
  // Runs the state's action and stores it: 1 for a known state; an unknown
  // one closes the socket, is not stored and gives 0.
  int SetState(int state);

  bool finished() const { return state() == kMeasured || state() == kFailed; }
  uint32_t start_time() const { return start_time_; }
  uint32_t elapsed_time() const { return elapsed_time_; }

 protected:
  void OnVersionAccepted() override;
  void OnHandshakeDone(bool accepted) override;
  void OnLinkEvent(const protocol::LinkEvent& event) override;

 private:
  uint32_t start_time_ = 0;
  uint32_t elapsed_time_ = 0;
};

}  // namespace signin
