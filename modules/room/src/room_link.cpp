/*
 * Passes a room connection's packets and endings on to its RoomLinkEvents listener. A close, a
 * link failure and a failed send all meet in Ended, which reports at most one end per successful
 * connect.
 */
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
  // Deciphers in place, so the caller's buffer holds plain bytes afterwards.
  codec().DecryptBody(body, length);
  events_.OnPacket(id, body, length);
}

void RoomLink::OnConnect(TransportSocket* socket, int error) {
  // Ignores callbacks for a socket the link no longer uses, which would otherwise change the state
  // of its successor.
  if (socket != this->socket()) return;
  connected_ = error == 0;
  events_.OnSocketConnect(error);
}

void RoomLink::OnClose(TransportSocket* socket, int error) {
  if (socket != this->socket()) return;
  Ended(error);
}

void RoomLink::OnLinkEvent(const protocol::LinkEvent& event) {
  using protocol::LinkFailure;
  // The line is logged already.
  if (event.kind == LinkFailure::kHeaderFailure || event.kind == LinkFailure::kReceiveError) Ended(event.code);
}

int RoomLink::Sent(int result) {
  if (result < 0 && state() != kIdle) {
    Log("发送数据失败,连接已断开");
    Ended(result);
  }
  return result;
}

void RoomLink::Ended(int error) {
  // A link the room reset itself (state 0) ends untold.
  const bool told = connected_ && state() != kIdle;
  // Cleared before the listener is called, so an end raised from inside OnSocketClose is not told
  // again.
  connected_ = false;
  if (told) events_.OnSocketClose(error);
}

}  // namespace TableRoomOne
