// Full names of the identifiers of ids.h, in ascending order (the table is searched by halves).
#include "protocol/v10/ids.h"

#include <algorithm>
#include <cstdio>

namespace Protocol::V10 {
namespace {

const MessageEntry kMessages[] = {
    {1, "Protocol::V10::EncryptVer"},
    {2, "Protocol::V10::CheckAct"},
    {11, "Protocol::V10::Encrypt::ReqKey"},
    {12, "Protocol::V10::Encrypt::RespKey"},
    {101, "Protocol::V10::PopupMsgBox"},
    {106, "Protocol::V10::BatchProtocol"},
    {107, "Protocol::V10::ChatMsg"},
    {113, "Protocol::V10::ReqCheckClientVer"},
    {114, "Protocol::V10::RespCheckClientVer"},
    {10101, "Protocol::V10::Lobby2::PlayerConnect"},
    {10102, "Protocol::V10::Lobby2::PlayerData"},
    {10103, "Protocol::V10::Lobby2::ReqEAuth"},
    {10107, "Protocol::V10::Lobby2::ReqGetPropsAttrs"},
    {10108, "Protocol::V10::Lobby2::RespGetPropsAttrs"},
    {10113, "Protocol::V10::Lobby2::ReqPatchAgentList"},
    {10114, "Protocol::V10::Lobby2::RespPatchAgentList"},
    {10115, "Protocol::V10::Lobby2::ReqCheckVersion"},
    {10116, "Protocol::V10::Lobby2::RespCheckVersion"},
    {10117, "Protocol::V10::Lobby2::ReqFileVer"},
    {10118, "Protocol::V10::Lobby2::RespFileVer"},
    {10119, "Protocol::V10::Lobby2::ReqFile"},
    {10120, "Protocol::V10::Lobby2::RespFile"},
    {10121, "Protocol::V10::Lobby2::ReqBindMachine"},
    {10122, "Protocol::V10::Lobby2::RespBindMachine"},
    {11001, "Protocol::V10::Game::RoomClient::PlayerConnect"},
    {11002, "Protocol::V10::Game::RoomClient::PlayerData"},
    {11003, "Protocol::V10::Game::RoomClient::ReqRoomInfo"},
    {11004, "Protocol::V10::Game::RoomClient::RespRoomInfo"},
    {11007, "Protocol::V10::Game::RoomClient::ReqJoinRoom"},
    {11008, "Protocol::V10::Game::RoomClient::RespJoinRoom"},
    {11009, "Protocol::V10::Game::RoomClient::PlayerInfo"},
    {11012, "Protocol::V10::Game::RoomClient::RoomPlayerCount"},
    {11013, "Protocol::V10::Game::RoomClient::StartGame"},
    {11014, "Protocol::V10::Game::RoomClient::TableInfo"},
    {11015, "Protocol::V10::Game::RoomClient::TableState"},
    {11016, "Protocol::V10::Game::RoomClient::ReqPlayerAct"},
    {11017, "Protocol::V10::Game::RoomClient::RespPlayerAct"},
    {11021, "Protocol::V10::Game::RoomClient::ReportSpeed"},
    {11022, "Protocol::V10::Game::RoomClient::ReqPlayerOption"},
    {11027, "Protocol::V10::Game::RoomClient::PlayerStateInfo"},
    {11028, "Protocol::V10::Game::RoomClient::PlayerNumInfo"},
    {11038, "Protocol::V10::Game::RoomClient::UserLeaveRoom"},
    {11039, "Protocol::V10::Game::RoomClient::ReqVipKickUser"},
    {11040, "Protocol::V10::Game::RoomClient::RespVipKickUser"},
    {11041, "Protocol::V10::Game::RoomClient::EnterRoomFinish"},
    {11042, "Protocol::V10::Game::RoomClient::ReqClientTransfer"},
    {11043, "Protocol::V10::Game::RoomClient::RespClientTransfer"},
    {11050, "Protocol::V10::Game::RoomClient::ReqPlayerPropsData"},
    {11051, "Protocol::V10::Game::RoomClient::RespPlayerPropsData"},
    {11052, "Protocol::V10::Game::RoomClient::ReqUseProps"},
    {11053, "Protocol::V10::Game::RoomClient::RespUseProps"},
    {11054, "Protocol::V10::Game::RoomClient::RptAttUpdate"},
    {11055, "Protocol::V10::Game::RoomClient::OtherTimeProps"},
    {11056, "Protocol::V10::Game::RoomClient::HintUseProps"},
    {11060, "Protocol::V10::Game::RoomClient::ReqHZ"},
    {11061, "Protocol::V10::Game::RoomClient::RespHZ"},
    {11062, "Protocol::V10::Game::RoomClient::ReqSR"},
    {11063, "Protocol::V10::Game::RoomClient::RespSR"},
    {11064, "Protocol::V10::Game::RoomClient::ReqRemit"},
    {11065, "Protocol::V10::Game::RoomClient::RespRemit"},
    {11066, "Protocol::V10::Game::RoomClient::ReqSetBankPwd"},
    {11067, "Protocol::V10::Game::RoomClient::RespSetBankPwd"},
    {11070, "Protocol::V10::Game::RoomClient::ReqDoTrustOpt"},
    {11071, "Protocol::V10::Game::RoomClient::RespDoTrustOpt"},
    {11100, "Protocol::V10::Game::GameSeat::CMDT_REQ_PLAYERCONNECT"},
    {11101, "Protocol::V10::Game::GameSeat::CMDT_REQ_PLAYERLEAVE"},
    {11102, "Protocol::V10::Game::GameSeat::CMDT_11102"},
    {11103, "Protocol::V10::Game::GameSeat::CMDT_RESP_PLAYERCONNECT"},
    {11104, "Protocol::V10::Game::GameSeat::PlayerLeaveEx_ToClient"},
    {11105, "Protocol::V10::Game::GameSeat::CMDT_GAMECLIENT_GONE"},
    {11200, "Protocol::V10::Game::GameSeat::CMDT_GAME_TOCLIENT"},
    {11201, "Protocol::V10::Game::GameSeat::CMDT_GAME_TOSERVER"},
    {11254, "Protocol::V10::Game::GameSeat::CMDT_ROOM_CHATLINE"},
    {11258, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_REQPLAYERFACE_FRAME"},
    {11259, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPPLAYERFACE_FRAME"},
    {11262, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RESPSENDTWITTERMSG"},
    {11264, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RESPFRIENDOP"},
    {11266, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPQUERYFOLLOWSTATE"},
    {11268, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPGETUSERRECENT"},
    {11270, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RSPRELATIONFORCE"},
    {11271, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_RESPSIGNUP"},
    {11272, "Protocol::V10::Game::Game_Room_Stream::CMDT_GAME_EXTRA_DATA"},
    {11351, "Protocol::V10::Game::RoomClient::ReqUserJoinQueue"},
    {11352, "Protocol::V10::Game::RoomClient::RespUserJoinQueue"},
    {13403, "Protocol::V10::Game::RoomClient::ReqPreventCheatSignup"},
    {13404, "Protocol::V10::Game::RoomClient::RespPreventCheatSignup"},
};

}  // namespace

const MessageEntry* MessageTable(size_t* count) {
  *count = sizeof kMessages / sizeof kMessages[0];
  return kMessages;
}

const char* MessageName(uint16_t id) {
  const MessageEntry* end = kMessages + sizeof kMessages / sizeof kMessages[0];
  const MessageEntry* e = std::lower_bound(kMessages, end, id, [](const MessageEntry& m, uint16_t v) { return m.id < v; });
  return e != end && e->id == id ? e->name : nullptr;
}

const char* MessageNameOrNumber(uint16_t id) {
  if (const char* name = MessageName(id)) return name;
  // Aligned as a pointer: mold put a byte-aligned thread-local block at the
  // end of a page and the program's read-only relocation range into the
  // unmapped page before it, so the program failed to load.
  alignas(8) static thread_local char text[24];
  std::snprintf(text, sizeof text, "UNKNOWN(%d)", id);
  return text;
}

}  // namespace Protocol::V10
