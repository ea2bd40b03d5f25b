// One probe of the server-line test: connects, runs the encryption
// handshake up to the key reply and closes; the time from the start of the
// connect to the key reply is the server's response time. Its log lines
// carry "TestServerQuality => ".
#pragma once

#include <cstdint>

#include "protocol/timed_connection.h"

namespace signin {

class ServerLineTest : public protocol::TimedConnection {
 public:
  enum State : int {
    kIdle = 0,
    kVersionSent = 1,
    kKeyAsked = 2,
    kMeasured = 3,  // the key reply came; elapsed_time() is valid
    kFailed = 4,    // failed or closed; both times 0
  };

  // `log` empty: the protocol's process-wide hook. SetState
  // (TimedConnection's) steps through the states above.
  explicit ServerLineTest(QTPInterfaceFn transport, protocol::LogHook log = {});

  bool finished() const { return state() == kMeasured || state() == kFailed; }
};

}  // namespace signin
