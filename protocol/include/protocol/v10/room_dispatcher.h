// The room's dispatcher frame: the identifiers the room reads, their
// "PACKET: %s" lines (except the bulk ones), one catch-all per message, the
// pass-through of game-server messages to the game client, and the
// "OnPacketException" line for everything else. The room fills in the
// handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "protocol/log.h"
#include "protocol/v10/bodies.h"

namespace Protocol::V10 {

class RoomDispatcher {
 public:
  using RawHandler = std::function<void(const uint8_t* body, uint16_t length)>;
  using PassThrough = std::function<void(uint16_t id, const uint8_t* body, uint16_t length)>;

  explicit RoomDispatcher(protocol::LogHook log = {}) : log_(std::move(log)) {}

  // The identifiers the room reads, and those of them that arrive in bulk.
  static bool IsRead(uint16_t id);
  static bool IsBulk(uint16_t id);
  static bool IsPassedToGameClient(uint16_t id);  // 11102, 11103, 11200

  // A handler of a read identifier, given the body decoded into a zeroed record.
  template <class Body>
  void On(uint16_t id, std::function<void(const Body&)> handler) {
    auto record = std::make_shared<Body>();
    handlers_[id] = [record, handler = std::move(handler)](const uint8_t* body, uint16_t length) {
      ReadBody(body, length, record.get());
      handler(*record);
    };
  }
  void OnRaw(uint16_t id, RawHandler handler) { handlers_[id] = std::move(handler); }
  // The current channel server's send; empty: such messages are dropped silently.
  void SetPassThrough(PassThrough pass) { pass_ = std::move(pass); }
  void SetLog(protocol::LogHook log) { log_ = std::move(log); }

  // Never throws: a failing read or handler is logged like an unknown
  // identifier and the next message is handled normally.
  void Dispatch(uint16_t id, const uint8_t* body, uint16_t length);

 private:
  void LogException(uint16_t id, const uint8_t* body, uint16_t length);

  protocol::LogHook log_;
  std::unordered_map<uint16_t, RawHandler> handlers_;
  PassThrough pass_;
};

}  // namespace Protocol::V10
