// The message identifiers of the server protocol, the one list of the
// system. An answer's identifier is its request's plus one. Request
// identifiers that carry no name of their own are named after their answer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Protocol::V10 {

inline constexpr uint16_t EncryptVer = 1;
inline constexpr uint16_t CheckAct = 2;
inline constexpr uint16_t PopupMsgBox = 101;
inline constexpr uint16_t BatchProtocol = 106;
inline constexpr uint16_t ChatMsg = 107;
inline constexpr uint16_t ReqCheckClientVer = 113;
inline constexpr uint16_t RespCheckClientVer = 114;

namespace Encrypt {
inline constexpr uint16_t ReqKey = 11;
inline constexpr uint16_t RespKey = 12;
}  // namespace Encrypt

// Login server; bodies live with the login and lobby connections.
namespace Lobby2 {
inline constexpr uint16_t PlayerConnect = 10101;
inline constexpr uint16_t PlayerData = 10102;
inline constexpr uint16_t ReqEAuth = 10103;
inline constexpr uint16_t ReqGetPropsAttrs = 10107;
inline constexpr uint16_t RespGetPropsAttrs = 10108;
inline constexpr uint16_t ReqPatchAgentList = 10113;
inline constexpr uint16_t RespPatchAgentList = 10114;
inline constexpr uint16_t ReqCheckVersion = 10115;
inline constexpr uint16_t RespCheckVersion = 10116;
inline constexpr uint16_t ReqFileVer = 10117;
inline constexpr uint16_t RespFileVer = 10118;
inline constexpr uint16_t ReqFile = 10119;
inline constexpr uint16_t RespFile = 10120;
inline constexpr uint16_t ReqBindMachine = 10121;
inline constexpr uint16_t RespBindMachine = 10122;
}  // namespace Lobby2

namespace Game {

// Room server.
namespace RoomClient {
inline constexpr uint16_t PlayerConnect = 11001;
inline constexpr uint16_t PlayerData = 11002;
inline constexpr uint16_t ReqRoomInfo = 11003;
inline constexpr uint16_t RespRoomInfo = 11004;
inline constexpr uint16_t ReqJoinRoom = 11007;
inline constexpr uint16_t RespJoinRoom = 11008;
inline constexpr uint16_t PlayerInfo = 11009;
inline constexpr uint16_t RoomPlayerCount = 11012;
inline constexpr uint16_t StartGame = 11013;
inline constexpr uint16_t TableInfo = 11014;
inline constexpr uint16_t TableState = 11015;
inline constexpr uint16_t ReqPlayerAct = 11016;
inline constexpr uint16_t RespPlayerAct = 11017;
inline constexpr uint16_t ReportSpeed = 11021;
inline constexpr uint16_t ReqPlayerOption = 11022;
inline constexpr uint16_t PlayerStateInfo = 11027;
inline constexpr uint16_t PlayerNumInfo = 11028;
inline constexpr uint16_t UserLeaveRoom = 11038;
inline constexpr uint16_t ReqVipKickUser = 11039;
inline constexpr uint16_t RespVipKickUser = 11040;
inline constexpr uint16_t EnterRoomFinish = 11041;
inline constexpr uint16_t ReqClientTransfer = 11042;
inline constexpr uint16_t RespClientTransfer = 11043;
inline constexpr uint16_t ReqPlayerPropsData = 11050;
inline constexpr uint16_t RespPlayerPropsData = 11051;
inline constexpr uint16_t ReqUseProps = 11052;
inline constexpr uint16_t RespUseProps = 11053;
inline constexpr uint16_t RptAttUpdate = 11054;
inline constexpr uint16_t OtherTimeProps = 11055;
inline constexpr uint16_t HintUseProps = 11056;
inline constexpr uint16_t ReqHZ = 11060;
inline constexpr uint16_t RespHZ = 11061;
inline constexpr uint16_t ReqSR = 11062;
inline constexpr uint16_t RespSR = 11063;
inline constexpr uint16_t ReqRemit = 11064;
inline constexpr uint16_t RespRemit = 11065;
inline constexpr uint16_t ReqSetBankPwd = 11066;
inline constexpr uint16_t RespSetBankPwd = 11067;
inline constexpr uint16_t ReqDoTrustOpt = 11070;
inline constexpr uint16_t RespDoTrustOpt = 11071;
inline constexpr uint16_t ReqUserJoinQueue = 11351;
inline constexpr uint16_t RespUserJoinQueue = 11352;
inline constexpr uint16_t ReqPreventCheatSignup = 13403;
inline constexpr uint16_t RespPreventCheatSignup = 13404;
}  // namespace RoomClient

// Game server, reached through the room.
namespace GameSeat {
inline constexpr uint16_t CMDT_REQ_PLAYERCONNECT = 11100;
inline constexpr uint16_t CMDT_REQ_PLAYERLEAVE = 11101;
inline constexpr uint16_t CMDT_11102 = 11102;  // no name; passed to the game client unchanged
inline constexpr uint16_t CMDT_RESP_PLAYERCONNECT = 11103;
inline constexpr uint16_t PlayerLeaveEx_ToClient = 11104;
inline constexpr uint16_t CMDT_GAMECLIENT_GONE = 11105;
inline constexpr uint16_t CMDT_GAME_TOCLIENT = 11200;
inline constexpr uint16_t CMDT_GAME_TOSERVER = 11201;
inline constexpr uint16_t CMDT_ROOM_CHATLINE = 11254;
}  // namespace GameSeat

namespace Game_Room_Stream {
inline constexpr uint16_t CMDT_GAME_REQPLAYERFACE_FRAME = 11258;
inline constexpr uint16_t CMDT_GAME_RSPPLAYERFACE_FRAME = 11259;
inline constexpr uint16_t CMDT_GAME_RESPSENDTWITTERMSG = 11262;
inline constexpr uint16_t CMDT_GAME_RESPFRIENDOP = 11264;
inline constexpr uint16_t CMDT_GAME_RSPQUERYFOLLOWSTATE = 11266;
inline constexpr uint16_t CMDT_GAME_RSPGETUSERRECENT = 11268;
inline constexpr uint16_t CMDT_GAME_RSPRELATIONFORCE = 11270;
inline constexpr uint16_t CMDT_GAME_RESPSIGNUP = 11271;
inline constexpr uint16_t CMDT_GAME_EXTRA_DATA = 11272;
}  // namespace Game_Room_Stream

}  // namespace Game

// Full name of an identifier ("Protocol::V10::Game::RoomClient::PlayerData"),
// or null for an identifier outside the list.
const char* MessageName(uint16_t id);
// The name, or "UNKNOWN(<id>)" for identifiers outside the list.
const char* MessageNameOrNumber(uint16_t id);

// Every identifier of the list with its name, in ascending order.
struct MessageEntry {
  uint16_t id;
  const char* name;
};
const MessageEntry* MessageTable(size_t* count);

}  // namespace Protocol::V10
