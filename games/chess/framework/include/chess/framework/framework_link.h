// The server link of this generation: the framework core's game server link
// (receive path, queue, cipher, handshake, keep-alive) with this
// generation's routing: 11104 is the player-leave notice, the room-stream
// answers 11262 to 11271 and the match data 11272 have slots of their own,
// and every inner message of 11200 goes to the owner's payload routing. No
// engine.
#pragma once

#include <cstdint>

#include "frame/core/game_server_link.h"
#include "protocol/launch_block.h"

namespace chess::framework {

// What the link hands to its owner (the framework).
class LinkHandler {
 public:
  virtual void OnLinkEvent(int event) = 0;      // frame::GameServerLink::ConnectionEvent
  virtual void OnLoginResult(uint8_t result) = 0;
  virtual uint32_t GetClientVersion() = 0;       // the game view's version, else 1
  virtual void OnGamePayload(uint16_t inner_id, const uint8_t* body, uint16_t size) = 0;
  virtual void OnPlayerLeaveNotice() = 0;        // 11104, body ignored
  virtual void OnErrorText(const char* text) = 0;
  // The props answers (11051, 11053 to 11056), the face frame (11259), the
  // room-stream answers (11262 to 11271) and the match data (11272), with the
  // deciphered body.
  virtual void OnStreamMessage(uint16_t id, const uint8_t* body, uint16_t size) = 0;

 protected:
  ~LinkHandler() = default;
};

class FrameworkLink : public frame::GameServerLink {
 public:
  FrameworkLink(QTPInterfaceFn transport, LinkHandler& handler) : GameServerLink(transport), handler_(handler) {}

  // The start record whose ids and session the player-connect request takes.
  void SetLaunchBlock(const protocol::LaunchBlock& block) { launch_ = block; }
  const protocol::LaunchBlock& launch_block() const { return launch_; }

  // The trace name of a routed message: "[TRY]Protocol::V10::" and its name;
  // null for one this generation does not route.
  static const char* TraceName(uint16_t id);

 protected:
  void OnConnectionState(int event) override { handler_.OnLinkEvent(event); }
  void GetClientVersion(uint32_t* version) override { *version = handler_.GetClientVersion(); }
  void GetPlayerConnectInfo(frame::PlayerConnectInfo* info) override;
  void OnLoginResult(uint8_t result) override { handler_.OnLoginResult(result); }
  void OnPrintErrorInfo(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  void OnGamePayload(uint16_t inner_id, const uint8_t* data, uint16_t size) override {
    handler_.OnGamePayload(inner_id, data, size);
  }
  // The trace hook: nothing in this generation.
  void OnTrace(const char*, uint16_t, const uint8_t*, uint16_t) override {}
  void OnPlayerPropsData(const uint8_t* body, uint16_t length) override;
  void OnUsePropsResult(const uint8_t* body, uint16_t length) override;
  void OnPropsAttributeUpdate(const uint8_t* body, uint16_t length) override;
  void OnOtherTimeProps(const uint8_t* body, uint16_t length) override;
  void OnHintUseProps(const uint8_t* body, uint16_t length) override;
  void OnPlayerFaceFrame(const uint8_t* body, uint16_t length) override;
  void OnOtherMessage(uint16_t id, const uint8_t* body, uint16_t length) override;

 private:
  LinkHandler& handler_;
  protocol::LaunchBlock launch_{};
};

}  // namespace chess::framework
