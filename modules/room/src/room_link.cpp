#include "room_link.h"

namespace TableRoomOne {

namespace {

protocol::ClientConnection::Options LinkOptions(protocol::LogHook log) {
  protocol::ClientConnection::Options o;
  o.socket_kind = kTransportProxySocket;
  o.read_chunk = 1024;
  o.log = std::move(log);
  return o;
}

}  // namespace

RoomLink::RoomLink(QTPInterfaceFn transport, RoomLinkEvents& events, protocol::LogHook log)
    : ClientConnection(transport, LinkOptions(std::move(log))), events_(events) {}

void RoomLink::HandlePacket(uint16_t id, uint8_t* body, uint16_t length) {
  if (state() == kIdle) return;
  codec().DecryptBody(body, length);
  events_.OnPacket(id, body, length);
}

void RoomLink::OnConnect(TransportSocket* socket, int error) {
  if (socket != this->socket()) return;
  events_.OnSocketConnect(error);
}

void RoomLink::OnClose(TransportSocket* socket, int error) {
  if (socket != this->socket()) return;
  events_.OnSocketClose(error);
}

}  // namespace TableRoomOne
