// The game client's link to its game server (through the room's channel
// server): the protocol core's client connection with the client side of
// the handshake in states 0 to 6, the outer messages of the game seat, the
// keep-alive and the leaving message. Socket events arrive on the thread
// that created the socket (the main thread's loop pumps them), so every
// handler runs there.
#pragma once

#include <cstdint>

#include "protocol/client_connection.h"
#include "protocol/v10/bodies.h"

namespace frame {

// The player-connect request's fields, filled from the start record.
struct PlayerConnectInfo {
  uint32_t room_id = 0;
  uint32_t id_high = 0;  // area id
  uint32_t id_low = 0;   // number id
  char session[32] = {}; // strncpy rules: unterminated when it fills the field
};

// Inner message of 11200 and 11201: u16 id, u16 size, payload.
inline constexpr size_t kMaxInnerPayload = 3072;
// Largest body the link sends: an inner message of 3072 payload bytes.
inline constexpr size_t kMaxSendBody = kMaxInnerPayload + 4;

class GameServerLink : public protocol::ClientConnection {
 public:
  enum LinkState : int {
    kClosed = 0,
    kConnected = 1,      // encryption version sent
    kKeyRequested = 2,
    kVersionSent = 3,
    kConnectSent = 4,    // player-connect request sent
    kAccepted = 5,
    kLeaving = 6,
  };
  // OnConnectionState values.
  enum ConnectionEvent : int { kEventConnected = 0, kEventConnectFailed = 1, kEventClosed = 2 };

  explicit GameServerLink(QTPInterfaceFn transport);
  ~GameServerLink() override;

  // A plain socket of the transport; 1 when one was given.
  int CreateSocket();
  // Starts connecting (the result arrives as OnConnectionState); 1, or 0
  // without a socket.
  int Connect(uint16_t port, const char* host);
  // Outer 11201 with the inner message; the send result (-1 refused: no
  // socket, or a payload above 3072 bytes).
  int SendGameMessage(uint16_t inner_id, const void* payload, uint16_t size);
  // Outer 11258 {id high, id low, size code}.
  int RequestFaceFrame(uint32_t id_high, uint32_t id_low, uint32_t size_code);
  // Outer 11101 with an empty body; state 6; 1.
  int Leave();
  // Outer 107, a chat line for the room's players; the send result.
  int SendChatMessage(const Protocol::V10::ChatMsgBody& chat);
  // Outer 11039 {area id, number id, empty text}; the send result.
  int SendVipKick(uint32_t area_id, uint32_t number_id);
  // Whether outer 101 (popup) and 107 (chat) reach OnPopupMessage and
  // OnChatMessage; else they are ignored like every unknown message.
  void SetReceivesRoomTexts(bool on) { receives_room_texts_ = on; }

  // Every frame: in state 5, outer 2 with the whole minutes since the
  // accept, first at once, then every 60 seconds (GetTickCount seconds).
  void KeepAlive();

  // Back to closed: buffered and queued bytes dropped, default key, socket
  // closed, state 0.
  void ResetLink();

 protected:
  // Callbacks, in binding order after the socket sink.
  virtual void OnConnectionState(int event) { (void)event; }
  virtual void GetEncryptVersion(uint32_t* version) { *version = 1; }
  virtual void GetClientVersion(uint32_t* version) { *version = 1; }
  virtual void GetPlayerConnectInfo(PlayerConnectInfo* info) { (void)info; }
  virtual void OnLoginResult(uint8_t result) { (void)result; }
  virtual void OnPrintErrorInfo(const char* format, ...) __attribute__((format(printf, 2, 3))) { (void)format; }
  virtual void OnGamePayload(uint16_t inner_id, const uint8_t* data, uint16_t size) {
    (void)inner_id, (void)data, (void)size;
  }
  virtual void OnTrace(const char* name, uint16_t id, const uint8_t* body, uint16_t length) {
    (void)name, (void)id, (void)body, (void)length;
  }
  // Props and face handlers of outer 11051, 11053, 11054, 11055, 11056 and 11259.
  virtual void OnPlayerPropsData(const uint8_t* body, uint16_t length) = 0;
  virtual void OnUsePropsResult(const uint8_t* body, uint16_t length) = 0;
  virtual void OnPropsAttributeUpdate(const uint8_t* body, uint16_t length) = 0;
  virtual void OnOtherTimeProps(const uint8_t* body, uint16_t length) = 0;
  virtual void OnHintUseProps(const uint8_t* body, uint16_t length) = 0;
  virtual void OnPlayerFaceFrame(const uint8_t* body, uint16_t length) = 0;
  // Outer 101 and 107 read by the shared records (a popup's missing tail is
  // no error; a field beyond its limit drops the message, the link stays).
  virtual void OnPopupMessage(const Protocol::V10::PopupRecord& popup) { (void)popup; }
  virtual void OnChatMessage(const Protocol::V10::ChatMsgBody& chat) { (void)chat; }
  // A deciphered game-seat message this link has no handler of (a later
  // generation's own messages); nothing by default.
  virtual void OnOtherMessage(uint16_t id, const uint8_t* body, uint16_t length) {
    (void)id, (void)body, (void)length;
  }

  // ClientConnection.
  void OnConnect(TransportSocket* socket, int error) override;
  void OnVersionAccepted() override;
  void OnHandshakeDone(bool accepted) override;
  void OnLinkEvent(const protocol::LinkEvent& event) override;
  // Deciphers and handles one received message (nothing in state 0).
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;

 private:
  void HandleGameSeat(uint16_t id, const uint8_t* body, uint16_t length);
  void OnVersionAnswer(const uint8_t* body, uint16_t length);
  void OnConnectAnswer(const uint8_t* body, uint16_t length);
  void OnGameToClient(const uint8_t* body, uint16_t length);
  void OnPopupBody(const uint8_t* body, uint16_t length);
  void OnChatBody(const uint8_t* body, uint16_t length);

  bool receives_room_texts_ = false;

  uint32_t next_keep_alive_ = 0;
  uint32_t connect_time_ = 0;
};

}  // namespace frame
