#include "protocol/v10/room_dispatcher.h"

#include <algorithm>
#include <iterator>

#include "protocol/hex_dump.h"
#include "protocol/v10/ids.h"

namespace Protocol::V10 {
namespace {

namespace RC = Game::RoomClient;

constexpr uint16_t kRead[] = {
    EncryptVer, CheckAct, Encrypt::RespKey, PopupMsgBox, BatchProtocol, ChatMsg, RespCheckClientVer,
    RC::PlayerData, RC::RespRoomInfo, RC::RespJoinRoom, RC::PlayerInfo, RC::RoomPlayerCount, RC::StartGame,
    RC::TableInfo, RC::TableState, RC::RespPlayerAct, RC::ReportSpeed, RC::PlayerStateInfo, RC::PlayerNumInfo,
    RC::UserLeaveRoom, RC::RespVipKickUser, RC::EnterRoomFinish, RC::ReqClientTransfer, RC::RespClientTransfer,
    RC::RespPlayerPropsData, RC::RespUseProps, RC::RptAttUpdate, RC::OtherTimeProps, RC::HintUseProps,
    RC::RespHZ, RC::RespSR, RC::RespRemit, RC::RespSetBankPwd, RC::RespDoTrustOpt,
    Game::GameSeat::PlayerLeaveEx_ToClient, RC::RespUserJoinQueue, RC::RespPreventCheatSignup};

constexpr uint16_t kBulk[] = {BatchProtocol,       RC::PlayerInfo,   RC::TableInfo,    RC::TableState,
                              RC::PlayerStateInfo, RC::PlayerNumInfo, RC::RptAttUpdate, RC::OtherTimeProps};

template <size_t N>
bool Contains(const uint16_t (&list)[N], uint16_t id) {
  return std::find(std::begin(list), std::end(list), id) != std::end(list);
}

}  // namespace

bool RoomDispatcher::IsRead(uint16_t id) { return Contains(kRead, id); }
bool RoomDispatcher::IsBulk(uint16_t id) { return Contains(kBulk, id); }
bool RoomDispatcher::IsPassedToGameClient(uint16_t id) {
  return id == Game::GameSeat::CMDT_11102 || id == Game::GameSeat::CMDT_RESP_PLAYERCONNECT ||
         id == Game::GameSeat::CMDT_GAME_TOCLIENT;
}

void RoomDispatcher::LogException(uint16_t id, const uint8_t* body, uint16_t length) {
  protocol::LogFormat(log_, 0, "OnPacketException(xyid = %d, buff = \"%s\", size = %d)", id,
                      protocol::HexDump(body, length).c_str(), length);
}

void RoomDispatcher::Dispatch(uint16_t id, const uint8_t* body, uint16_t length) {
  if (IsRead(id)) {
    try {
      if (!IsBulk(id)) protocol::LogFormat(log_, 0, "PACKET: %s", MessageNameOrNumber(id));
      auto h = handlers_.find(id);
      if (h != handlers_.end()) h->second(body, length);
    } catch (...) {
      LogException(id, body, length);
    }
    return;
  }
  if (IsPassedToGameClient(id)) {
    if (pass_) {
      try {
        pass_(id, body, length);
      } catch (...) {
        LogException(id, body, length);
      }
    }
    return;
  }
  LogException(id, body, length);
}

}  // namespace Protocol::V10
