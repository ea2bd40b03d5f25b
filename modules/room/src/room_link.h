// The room's server link: a client connection that reads in blocks of 1024
// bytes and leaves every message, the handshake ones included, to the room
// controller (the room answers the encryption version, the key and the
// batches in its own way).
#pragma once

#include "protocol/client_connection.h"

namespace TableRoomOne {

class RoomLinkEvents {
 public:
  virtual void OnSocketConnect(int error) = 0;
  virtual void OnSocketClose(int error) = 0;
  // A deciphered message received outside state 0.
  virtual void OnPacket(uint16_t id, const uint8_t* body, uint16_t length) = 0;

 protected:
  ~RoomLinkEvents() = default;
};

class RoomLink : public protocol::ClientConnection {
 public:
  RoomLink(QTPInterfaceFn transport, RoomLinkEvents& events, protocol::LogHook log);

 private:
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;
  void OnConnect(TransportSocket* socket, int error) override;
  void OnClose(TransportSocket* socket, int error) override;

  RoomLinkEvents& events_;
};

}  // namespace TableRoomOne
