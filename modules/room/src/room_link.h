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

// Every way a connected link ends reaches OnSocketClose once: closed by
// the server, a receive failure, a frame the link cannot cut (the link
// closes its own socket, which the transport does not report) and a send
// that fails.
class RoomLink : public protocol::ClientConnection {
 public:
  RoomLink(QTPInterfaceFn transport, RoomLinkEvents& events, protocol::LogHook log);

  // What a send returned: a failed one on a connected link ends it.
  int Sent(int result);

 private:
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override;
  void OnConnect(TransportSocket* socket, int error) override;
  void OnClose(TransportSocket* socket, int error) override;
  void OnLinkEvent(const protocol::LinkEvent& event) override;
  void Ended(int error);

  RoomLinkEvents& events_;
  bool connected_ = false;  // connected, and its end not told yet
};

}  // namespace TableRoomOne
