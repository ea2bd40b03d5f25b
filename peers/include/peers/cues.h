// Messages a test hands to a running session ("on cue").
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

#include "peers/peer_server.h"

namespace peers {

// Messages a test hands to a running session: the session sends them, in
// order, between the messages it receives.
class RoomCues {
 public:
  void Push(uint16_t id, Bytes body);
  template <class Body>
  void PushBody(uint16_t id, const Body& body) {
    Push(id, EncodeBody(body));
  }
  // Takes every waiting cue.
  std::deque<std::pair<uint16_t, Bytes>> Take();

 private:
  std::mutex lock_;
  std::deque<std::pair<uint16_t, Bytes>> cues_;
};

}  // namespace peers
