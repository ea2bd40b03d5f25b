#include "frame/core/game_server_link.h"

#include <cstring>

#include "platform/kernel/clock.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

namespace frame {

namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;
namespace RC = Protocol::V10::Game::RoomClient;

namespace {

protocol::ClientConnection::Options LinkOptions() {
  protocol::ClientConnection::Options options;
  options.socket_kind = kTransportPlainSocket;
  options.read_chunk = 1024;  // read in blocks, dispatch every complete frame
  options.log_prefix = "GameServerLink => ";
  return options;
}

uint32_t NowSeconds() { return GetTickCount() / 1000; }

}  // namespace

GameServerLink::GameServerLink(QTPInterfaceFn transport) : ClientConnection(transport, LinkOptions()) {}

GameServerLink::~GameServerLink() = default;

int GameServerLink::CreateSocket() { return Create() ? 1 : 0; }

int GameServerLink::Connect(uint16_t port, const char* host) {
  if (!socket()) return 0;
  ClientConnection::Connect(port, host ? host : "");
  return 1;
}

void GameServerLink::ResetLink() {
  Clear();
  End(kClosed);
}

int GameServerLink::SendGameMessage(uint16_t inner_id, const void* payload, uint16_t size) {
  if (size > kMaxInnerPayload || (size && !payload)) return -1;
  return SendRequest(
      Seat::CMDT_GAME_TOSERVER,
      [&](PacketStream& out) {
        out.WriteU16(inner_id);
        out.WriteU16(size);
        if (size) out.WriteRaw(payload, size);
      },
      kMaxSendBody);
}

int GameServerLink::RequestFaceFrame(uint32_t id_high, uint32_t id_low, uint32_t size_code) {
  return SendRequest(
      V10::Game::Game_Room_Stream::CMDT_GAME_REQPLAYERFACE_FRAME,
      [&](PacketStream& out) {
        out.WriteU32(id_high);
        out.WriteU32(id_low);
        out.WriteU32(size_code);
      },
      kMaxSendBody);
}

int GameServerLink::Leave() {
  SendRequest(Seat::CMDT_REQ_PLAYERLEAVE, [](PacketStream&) {}, kMaxSendBody);
  SetState(kLeaving);
  return 1;
}

void GameServerLink::KeepAlive() {
  if (state() != kAccepted) return;
  const uint32_t now = NowSeconds();
  if (next_keep_alive_ >= now) return;
  next_keep_alive_ = now + 60;
  const uint16_t minutes = static_cast<uint16_t>((now - connect_time_) / 60);
  SendRequest(V10::CheckAct, [&](PacketStream& out) { out.WriteU16(minutes); }, kMaxSendBody);
}

void GameServerLink::OnConnect(TransportSocket*, int error) {
  if (error != 0) {
    ResetLink();
    OnConnectionState(kEventConnectFailed);
    return;
  }
  uint32_t version = 0;
  GetEncryptVersion(&version);
  codec().UseDefaultKey();
  SendBody(V10::EncryptVer, V10::EncryptVerBody{version});
  SetState(kConnected);
  OnConnectionState(kEventConnected);
}

void GameServerLink::OnVersionAccepted() { SetState(kKeyRequested); }

void GameServerLink::OnHandshakeDone(bool) {
  // A key of another length than 16, 24 or 32 keeps the current one.
  uint32_t version = 0;
  GetClientVersion(&version);
  SendBody(V10::ReqCheckClientVer, V10::ReqCheckClientVerBody{version});
  SetState(kVersionSent);
}

void GameServerLink::OnLinkEvent(const protocol::LinkEvent& event) {
  switch (event.kind) {
    case protocol::LinkFailure::kVersionMismatch:
      // Another encryption version: closed without a word.
      ResetLink();
      break;
    case protocol::LinkFailure::kClosed:
    case protocol::LinkFailure::kHeaderFailure:
      // A frame announcing more than a packet holds cannot be cut: the link
      // ends as if the server had closed it.
      ResetLink();
      OnConnectionState(kEventClosed);
      break;
    default:
      break;
  }
}

void GameServerLink::HandlePacket(uint16_t id, uint8_t* body, uint16_t length) {
  if (state() == kClosed) return;
  switch (id) {
    case V10::EncryptVer:
    case V10::CheckAct:
    case V10::Encrypt::RespKey:
    case V10::BatchProtocol:
      ClientConnection::HandlePacket(id, body, length);
      return;
    default:
      break;
  }
  codec().DecryptBody(body, length);
  try {
    HandleGameSeat(id, body, length);
  } catch (const biosexception&) {
    ExceptionHandler(id, body, length);
  } catch (const agproexception&) {
    ExceptionHandler(id, body, length);
  }
}

void GameServerLink::HandleGameSeat(uint16_t id, const uint8_t* body, uint16_t length) {
  using Handler = void (GameServerLink::*)(const uint8_t*, uint16_t);
  Handler handler = nullptr;
  switch (id) {
    case V10::RespCheckClientVer: handler = &GameServerLink::OnVersionAnswer; break;
    case Seat::CMDT_RESP_PLAYERCONNECT: handler = &GameServerLink::OnConnectAnswer; break;
    case Seat::CMDT_GAME_TOCLIENT: handler = &GameServerLink::OnGameToClient; break;
    case RC::RespPlayerPropsData: handler = &GameServerLink::OnPlayerPropsData; break;
    case RC::RespUseProps: handler = &GameServerLink::OnUsePropsResult; break;
    case RC::RptAttUpdate: handler = &GameServerLink::OnPropsAttributeUpdate; break;
    case RC::OtherTimeProps: handler = &GameServerLink::OnOtherTimeProps; break;
    case RC::HintUseProps: handler = &GameServerLink::OnHintUseProps; break;
    case V10::Game::Game_Room_Stream::CMDT_GAME_RSPPLAYERFACE_FRAME: handler = &GameServerLink::OnPlayerFaceFrame; break;
    case V10::PopupMsgBox:
      if (!receives_room_texts_) return;
      handler = &GameServerLink::OnPopupBody;
      break;
    case V10::ChatMsg:
      if (!receives_room_texts_) return;
      handler = &GameServerLink::OnChatBody;
      break;
    default:
      OnOtherMessage(id, body, length);
      return;
  }
  OnTrace(V10::MessageName(id), id, body, length);
  (this->*handler)(body, length);
}

void GameServerLink::OnPopupBody(const uint8_t* body, uint16_t length) {
  V10::PopupRecord popup{};
  V10::ReadBody(body, length, &popup);
  OnPopupMessage(popup);
}

void GameServerLink::OnChatBody(const uint8_t* body, uint16_t length) {
  V10::ChatMsgBody chat{};
  V10::ReadBody(body, length, &chat);
  OnChatMessage(chat);
}

int GameServerLink::SendChatMessage(const V10::ChatMsgBody& chat) { return SendBody(V10::ChatMsg, chat); }

int GameServerLink::SendVipKick(uint32_t area_id, uint32_t number_id) {
  V10::ReqVipKickUserBody kick{};
  kick.area_id = area_id;
  kick.number_id = number_id;
  return SendBody(RC::ReqVipKickUser, kick);
}

void GameServerLink::OnVersionAnswer(const uint8_t* body, uint16_t length) {
  V10::RespCheckClientVerBody answer;
  V10::ReadBody(body, length, &answer);
  switch (answer.result) {
    case 0:
    case 1: {
      PlayerConnectInfo info;
      GetPlayerConnectInfo(&info);
      V10::GamePlayerConnectBody request{};
      std::memcpy(request.session, info.session, sizeof request.session);
      request.area_id = info.id_high;
      request.number_id = info.id_low;
      request.room_id = info.room_id;
      SendBody(Seat::CMDT_REQ_PLAYERCONNECT, request);
      SetState(kConnectSent);
      return;
    }
    case 2:
      OnPrintErrorInfo("%s", "OnPacketRespCheckClientVer(): SHOW_MESSAGE_MUSTUPDATE");
      return;
    case 3:
      OnPrintErrorInfo("%s", "OnPacketRespCheckClientVer(): SHOW_MESSAGE_OLDSVR");
      return;
    default:
      return;
  }
}

void GameServerLink::OnConnectAnswer(const uint8_t* body, uint16_t length) {
  V10::U8Body answer;
  V10::ReadBody(body, length, &answer);
  if (answer.value == 0) {
    connect_time_ = NowSeconds();
    next_keep_alive_ = 0;
    SetState(kAccepted);
  }
  OnLoginResult(answer.value);
}

void GameServerLink::OnGameToClient(const uint8_t* body, uint16_t length) {
  PacketStream in = PacketStream::Reader(body, length);
  const uint16_t inner_id = in.ReadU16();
  const uint16_t size = in.ReadU16();
  if (size > kMaxInnerPayload) {
    Log(protocol::FormatText("Game payload %d of %d bytes dropped.", inner_id, size));
    return;
  }
  uint8_t record[kMaxSendBody] = {};
  in.ReadBytes(record, size);
  OnGamePayload(inner_id, record, size);
}

}  // namespace frame
