#include "protocol/v10/bodies.h"

#include <cstring>
#include <memory>

#include "common/aes_cfb_codec.h"
#include "protocol/v10/ids.h"

namespace Protocol::V10 {

PopupRecord PopupRecord::RoomDefault() {
  PopupRecord r{};
  std::strncpy(r.title, "系统提示", sizeof r.title - 1);
  r.value_a = 48;
  r.value_b = 10;
  r.colour = 0;
  r.value_c = 2;
  return r;
}

void PlayerConnectDigest(uint32_t area_id, uint32_t number_id, const char* account, const uint8_t session_id[16],
                         uint8_t out[16]) {
  uint8_t image[116] = {};
  image[0] = 0;  // kind
  for (int i = 0; i < 4; ++i) {
    image[4 + i] = static_cast<uint8_t>(area_id >> (8 * i));
    image[8 + i] = static_cast<uint8_t>(number_id >> (8 * i));
  }
  if (account) std::memcpy(image + 12, account, strnlen(account, 50));
  std::memcpy(image + 84, session_id, 16);
  AesCfbCodec::Digest(image, sizeof image, out);
}

PlayerConnectBody MakePlayerConnect(uint32_t area_id, uint32_t number_id, const char* account,
                                    const uint8_t session_id[16]) {
  PlayerConnectBody b{};
  b.kind = 0;
  b.area_id = area_id;
  b.number_id = number_id;
  if (account) std::memcpy(b.account, account, strnlen(account, 50));
  std::memcpy(b.session_id, session_id, 16);
  PlayerConnectDigest(area_id, number_id, b.account, session_id, b.digest);
  return b;
}

namespace {

template <class Body>
void Check(const uint8_t* body, size_t length) {
  // Records reach 18 KiB; keep them off the caller's stack.
  auto record = std::make_unique<Body>();
  ReadBody(body, length, record.get());
}

struct Layout {
  uint16_t id;
  void (*check)(const uint8_t*, size_t);
};

namespace RC = Game::RoomClient;
namespace GS = Game::GameSeat;

const Layout kLayouts[] = {
    {EncryptVer, Check<EncryptVerBody>},
    {CheckAct, Check<CheckActBody>},
    {Encrypt::ReqKey, Check<EmptyBody>},
    {Encrypt::RespKey, Check<RespKeyBody>},
    {PopupMsgBox, Check<PopupRecord>},
    {BatchProtocol, Check<BatchProtocolBody>},
    {ChatMsg, Check<ChatMsgBody>},
    {ReqCheckClientVer, Check<ReqCheckClientVerBody>},
    {RespCheckClientVer, Check<RespCheckClientVerBody>},
    {RC::PlayerConnect, Check<PlayerConnectBody>},
    {RC::PlayerData, Check<PlayerDataBody>},
    {RC::ReqRoomInfo, Check<ReqRoomInfoBody>},
    {RC::RespRoomInfo, Check<RespRoomInfoBody>},
    {RC::ReqJoinRoom, Check<ReqJoinRoomBody>},
    {RC::RespJoinRoom, Check<RespJoinRoomBody>},
    {RC::PlayerInfo, Check<PlayerInfoRecord>},
    {RC::RoomPlayerCount, Check<RoomPlayerCountBody>},
    {RC::StartGame, Check<StartGameBody>},
    {RC::TableInfo, Check<TableRecord>},
    {RC::TableState, Check<TableStateBody>},
    {RC::ReqPlayerAct, Check<ReqPlayerActBody>},
    {RC::RespPlayerAct, Check<RespPlayerActBody>},
    {RC::ReportSpeed, Check<ReportSpeedBody>},
    {RC::ReqPlayerOption, Check<ReqPlayerOptionBody>},
    {RC::PlayerStateInfo, Check<PlayerStateInfoBody>},
    {RC::PlayerNumInfo, Check<PlayerNumInfoBody>},
    {RC::UserLeaveRoom, Check<UserLeaveRoomBody>},
    {RC::ReqVipKickUser, Check<ReqVipKickUserBody>},
    {RC::RespVipKickUser, Check<RespVipKickUserBody>},
    {RC::EnterRoomFinish, Check<EnterRoomFinishBody>},
    {RC::ReqClientTransfer, Check<ClientTransferBody>},
    {RC::RespClientTransfer, Check<RespClientTransferBody>},
    {RC::ReqPlayerPropsData, Check<ReqPlayerPropsDataBody>},
    {RC::RespPlayerPropsData, Check<PlayerPropsRecord>},
    {RC::ReqUseProps, Check<ReqUsePropsBody>},
    {RC::RespUseProps, Check<RespUsePropsBody>},
    {RC::RptAttUpdate, Check<RptAttUpdateBody>},
    {RC::OtherTimeProps, Check<OtherTimePropsBody>},
    {RC::HintUseProps, Check<HintUsePropsBody>},
    {RC::ReqHZ, Check<ReqHZBody>},
    {RC::RespHZ, Check<RespHZBody>},
    {RC::ReqSR, Check<ReqSRBody>},
    {RC::RespSR, Check<RespSRBody>},
    {RC::ReqRemit, Check<ReqRemitBody>},
    {RC::RespRemit, Check<RespRemitBody>},
    {RC::ReqSetBankPwd, Check<ReqSetBankPwdBody>},
    {RC::RespSetBankPwd, Check<RespSetBankPwdBody>},
    {RC::ReqDoTrustOpt, Check<ReqDoTrustOptBody>},
    {RC::RespDoTrustOpt, Check<RespDoTrustOptBody>},
    {RC::ReqUserJoinQueue, Check<ReqUserJoinQueueBody>},
    {RC::RespUserJoinQueue, Check<RespUserJoinQueueBody>},
    {RC::ReqPreventCheatSignup, Check<ReqPreventCheatSignupBody>},
    {RC::RespPreventCheatSignup, Check<RespPreventCheatSignupBody>},
    {GS::CMDT_REQ_PLAYERCONNECT, Check<GamePlayerConnectBody>},
    {GS::CMDT_REQ_PLAYERLEAVE, Check<GameLeaveBody>},
    {GS::PlayerLeaveEx_ToClient, Check<PlayerLeaveExBody>},
    {GS::CMDT_GAMECLIENT_GONE, Check<ClientGoneBody>},
    {GS::CMDT_ROOM_CHATLINE, Check<RoomChatLineBody>},
};

}  // namespace

bool ReadBodyOf(uint16_t id, const uint8_t* body, size_t length) {
  for (const Layout& l : kLayouts) {
    if (l.id == id) {
      l.check(body, length);
      return true;
    }
  }
  return false;
}

}  // namespace Protocol::V10
