// The session with the room server: the handshake steps, entering the room,
// the batches and the reconnection prompt.
#include <cstring>

#include "engine/base/text.h"
#include "main_frame.h"
#include "panel/LoginRecord.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/identity.h"
#include "platform/user/winuser.h"
#include "protocol/v10/ids.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

namespace {

// 1 when one of the video capture drivers 0 to 9 answers.
uint32_t CameraFlag() {
  // The first driver that answers ends the search, so the result says whether there is a camera,
  // not how many.
  for (WORD i = 0; i < 10; ++i) {
    char name[80] = {}, version[80] = {};
    if (capGetDriverDescriptionA(i, name, sizeof name, version, sizeof version)) return 1;
  }
  return 0;
}

// For result 1 the pointer leads into the popup record and is good only as long as the message
// body; OnPlayerData formats it at once. The other results give fixed texts.
const char* PlayerDataText(uint8_t result, const V10::PopupRecord& popup) {
  switch (result) {
    case 1: return popup.message;
    case 51: return "玩家中心拒绝该帐号登录!";
    case 52: return "玩家中心拒绝该IP地址登录!";
    case 53: return "玩家中心数据库错误!";
    case 54: return "平台区号错误!";
    case 61: return "数字帐号错误!";
    case 62: return "不能同时进入两个财富房间, 请先退出其他财富房间后再进入!";
    case 63: return "游戏或服务器编号错误!";
    case 64: return "硬件码错误!";
    case 65: return "该帐号已在别处登陆，为确保帐号安全，请重新登陆!";
    case 66: return "区号错误!";
    default: return "获取玩家数据错误";
  }
}

}  // namespace

// Ties each message id to the body type it is decoded as and to its handler. OnPacket passes
// incoming packets to this dispatcher, so a new message needs an entry here or in one of the two
// register calls at the end.
void MainFrame::RegisterHandlers() {
  auto& d = dispatcher_;
  d.On<V10::EncryptVerBody>(V10::EncryptVer, [this](const auto& b) { OnEncryptVer(b); });
  // The message is accepted and nothing follows from it.
  d.On<V10::CheckActBody>(V10::CheckAct, [](const auto&) {});
  d.On<V10::RespKeyBody>(V10::Encrypt::RespKey, [this](const auto& b) { OnRespKey(b); });
  d.On<V10::BatchProtocolBody>(V10::BatchProtocol, [this](const auto& b) { OnBatch(b); });
  d.On<V10::RespCheckClientVerBody>(V10::RespCheckClientVer, [this](const auto& b) { OnRespCheckClientVer(b); });
  d.On<V10::PlayerDataBody>(RC::PlayerData, [this](const auto& b) { OnPlayerData(b); });
  d.On<V10::RespRoomInfoBody>(RC::RespRoomInfo, [this](const auto& b) { OnRespRoomInfo(b); });
  d.On<V10::RespJoinRoomBody>(RC::RespJoinRoom, [this](const auto& b) { OnRespJoinRoom(b); });
  d.On<V10::PlayerInfoRecord>(RC::PlayerInfo, [this](const auto& b) { OnPlayerInfo(b); });
  d.On<V10::PlayerStateInfoBody>(RC::PlayerStateInfo, [this](const auto& b) { OnPlayerStateInfo(b); });
  d.On<V10::PlayerNumInfoBody>(RC::PlayerNumInfo, [this](const auto& b) { OnPlayerNumInfo(b); });
  d.On<V10::UserLeaveRoomBody>(RC::UserLeaveRoom, [this](const auto& b) { OnUserLeaveRoom(b); });
  d.On<V10::TableRecord>(RC::TableInfo, [this](const auto& b) { OnTableInfo(b); });
  d.On<V10::TableStateBody>(RC::TableState, [this](const auto& b) { OnTableState(b); });
  d.On<V10::RespPlayerActBody>(RC::RespPlayerAct, [this](const auto& b) { OnRespPlayerAct(b); });
  d.On<V10::RoomPlayerCountBody>(RC::RoomPlayerCount, [this](const auto& b) { OnRoomPlayerCount(b); });
  d.On<V10::ReportSpeedBody>(RC::ReportSpeed, [this](const auto& b) { OnReportSpeed(b); });
  d.On<V10::StartGameBody>(RC::StartGame, [this](const auto&) { LaunchGameProcess(); });
  d.On<V10::PlayerLeaveExBody>(Protocol::V10::Game::GameSeat::PlayerLeaveEx_ToClient,
                               [this](const auto& b) { OnPlayerLeaveEx(b); });
  d.On<V10::PlayerPropsRecord>(RC::RespPlayerPropsData, [this](const auto& b) { OnPlayerPropsData(b); });
  d.On<V10::RespHZBody>(RC::RespHZ, [this](const auto& b) { bank_.OnRespHZ(b); });
  d.On<V10::RespSRBody>(RC::RespSR, [this](const auto& b) { bank_.OnRespSR(b); });
  d.On<V10::RespRemitBody>(RC::RespRemit, [this](const auto& b) { bank_.OnRespRemit(b); });
  d.On<V10::RespSetBankPwdBody>(RC::RespSetBankPwd, [this](const auto& b) { bank_.OnRespSetBankPwd(b); });
  RegisterAnswerHandlers();
  RegisterCommandHandlers();
}

void MainFrame::OnPacket(uint16_t id, const uint8_t* body, uint16_t length) { dispatcher_.Dispatch(id, body, length); }

void MainFrame::Reset() {
  loading_->Hide();
  link_.Clear();
  link_.End(0);
}

// Each step records its number in the link and sends one request; the handler of the answer calls
// the next step. The path is connect 1, cipher version 2, key 3, client version 4, player data 5,
// end of the room list 6, joined 7. Step 0 drops the connection, and other numbers do nothing.
void MainFrame::Step(int state) {
  switch (state) {
    case 0:
      Reset();
      return;
    case 1:
      // A new connection has no session key yet. A key kept from the last connection would
      // encipher this first frame in a way the server does not expect.
      link_.codec().UseDefaultKey();
      link_.SetState(1);
      SendBounded(V10::EncryptVer, V10::EncryptVerBody{1}, 4);
      return;
    case 2:
      link_.SetState(2);
      SendBounded(V10::Encrypt::ReqKey, V10::EmptyBody{}, 0);
      return;
    case 3:
      loading_->ShowText("正在校验客户端版本", 0, 0);
      link_.SetState(3);
      SendBounded(V10::ReqCheckClientVer, V10::ReqCheckClientVerBody{ClientVersionForModule(module_file_.c_str())}, 4);
      return;
    case 4: {
      loading_->ShowText("正在连接房间", 0, 0);
      link_.SetState(4);
      // The login record is decoded into a local, for this one request.
      LoginRecord login;
      DecodeLoginRecord(login_, sizeof login_, &login);
      const V10::PlayerConnectBody body =
          V10::MakePlayerConnect(static_cast<uint32_t>(login.areaId), static_cast<uint32_t>(login.numberId),
                                 login.accountName, login.sessionId);
      SendBounded(RC::PlayerConnect, body, sizeof(V10::PlayerConnectBody) + 8);
      return;
    }
    case 5:
      if (status_window_) ShowWindow(status_window_, SW_HIDE);
      loading_->ShowText("正在获取房间信息", 0, 0);
      link_.SetState(5);
      SendBounded(RC::ReqRoomInfo, V10::ReqRoomInfoBody{0, 0}, 5);
      return;
    case 6:
      loading_->ShowText("正在进入房间", 0, 0);
      if (status_window_) ShowWindow(status_window_, SW_HIDE);
      link_.SetState(6);
      // Asks for the room chosen in current_room_; entered_room_ changes only when the server
      // agrees.
      SendBounded(RC::ReqJoinRoom, V10::ReqJoinRoomBody{current_room_.room_id, 0, CameraFlag()}, 12);
      return;
    case 7:
      link_.SetState(7);
      RequestPropsData();
      return;
    default:
      return;
  }
}

void MainFrame::OnSocketConnect(int error) {
  RoomLog("TableRoomOne::MainFrame::OnSocketConnect(%d)", error);
  if (error == 0) {
    connect_tick_ = GetTickCount();
    loading_->ShowText("服务器连接成功", 0, 0);
    Step(1);
    return;
  }
  loading_->Hide();
  ShowMessage("服务器连接失败,请尝试连接其他房间或稍后再试!", 0x1001);
  // Code 3 tells the room view that entering failed.
  SetupRoomView(entered_room_.room_id, 3);
}

// Runs when the link is lost: the link is closed first, then the game client's side and the desks
// are emptied, and the message comes last, over a view that is already cleared. Its prompt id is
// the one RequestSeat uses for a click without a connection.
void MainFrame::OnSocketClose(int error) {
  link_.Close();
  // The game client's link has no server behind it any more.
  if (current_server_ && current_server_->IsBound()) current_server_->Reset();
  tables_->SetDeskCount(0, 0);
  tables_->ResetDesks();
  loading_->Hide();
  RoomLog("服务器链接断开!代码:%d", error);
  ShowMessage("与服务器的连接被中断,请检查网络状况后点击确定进行重连！", 0x2001, kReconnectPromptId);
}

// The expected value 1 is the one Step(1) sent, so both places have to change together. A
// different answer ends the connection through Step(0).
void MainFrame::OnEncryptVer(const V10::EncryptVerBody& body) {
  if (body.value == 1) {
    RoomLog("加密版本正确!");
    Step(2);
    return;
  }
  RoomLog("加密版本错误!原因:客户端版本(%d)与服务器版本(%d)不符,需要升级.", 1, static_cast<int>(body.value));
  Step(0);
}

void MainFrame::OnRespKey(const V10::RespKeyBody& body) {
  // The key has to be in the codec before Step(3), whose version request is the first frame
  // enciphered with it. The channel server gets the same key.
  link_.codec().SetKey(body.key.bytes, body.key.length);
  SetChannelServerKey(body.key.bytes, body.key.length);
  RoomLog("密钥获取成功!");
  Step(3);
}

void MainFrame::OnRespCheckClientVer(const V10::RespCheckClientVerBody& body) {
  // A game client's own version answer is relayed only while a channel
  // server is bound; without one every answer is the room's.
  const V10::PopupRecord& p = body.popup;
  // Both conditions are needed: a bound channel server and a version whose major number is 1.
  // Other answers go on to the room's own check below.
  if (current_server_ && current_server_->IsBound() && VersionNumber::FromDecimal(body.version).major == 1) {
    if (body.result == 2 || body.result == 3) {
      // The game client may not run: the game server is told, the client let go.
      SendBounded(Protocol::V10::Game::GameSeat::CMDT_REQ_PLAYERCONNECT, V10::GamePlayerConnectBody{}, 44);
      V10::PopupRecord notice = V10::PopupRecord::RoomDefault();
      engine::CopyText(notice.title, sizeof notice.title, "提示");
      engine::CopyText(notice.message, sizeof notice.message, "提示");
      notice.colour = 0xFF0000;
      notice.kind = 5;
      OnPlayerLeaveEx(notice);
      // Takes the own player off the chair in the table view as well.
      tables_->SetChairPlayer(own_table_, own_seat_, nullptr);
    } else {
      SendRecordToGame(V10::RespCheckClientVer, body);
    }
    return;
  }
  // Only results 0 and 1 reach Step(4). The other cases return, and the handshake stays at step 3.
  switch (body.result) {
    case 0:
      RoomLog("客户端版本通过!当前版本:%d", static_cast<int>(body.version));
      break;
    case 1:
      RoomLog("客户端版本通过,有新版本,但是当前版本可以继续使用!\nMESSAGE => %s:%s", p.title, p.message);
      break;
    case 2:
      RoomLog("客户端版本错误,必须升级才能继续!\nMESSAGE => %s:%s", p.title, p.message);
      return;
    case 3:
      RoomLog("客户端版本错误,服务器版本低于客户端版本!\nMESSAGE => %s:%s", p.title, p.message);
      return;
    default:
      RoomLog("未知错误!");
      return;
  }
  RoomLog("服务返回当前客户端版本: %d", static_cast<int>(body.version));
  Step(4);
}

void MainFrame::OnPlayerData(const V10::PlayerDataBody& body) {
  // Result 0 stores the own ids and the session text before Step(5) asks for the room information.
  // SetSelfId takes the number first and the area second.
  if (body.result == 0) {
    own_id_a_ = body.area_id;
    own_id_b_ = body.number_id;
    std::memset(session_text_, 0, sizeof session_text_);
    const auto* session = reinterpret_cast<const char*>(body.session);
    // The session field may fill its array without a terminator, so its length is bounded by the
    // array size.
    engine::CopyText(session_text_, sizeof session_text_, std::string_view(session, strnlen(session, sizeof body.session)));
    players_.SetSelfId(body.number_id, body.area_id);
    RoomLog("获取玩家数据成功!");
    Step(5);
    return;
  }
  loading_->Hide();
  char text[512];
  // The result number follows the text in brackets, so result 61 ends in "(61)" and the unlisted
  // ones can still be told apart.
  std::snprintf(text, sizeof text, "%s(%d)", PlayerDataText(body.result, body.popup), body.result);
  ShowMessage(text, 0x1001);
}

void MainFrame::OnRespRoomInfo(const V10::RespRoomInfoBody& body) {
  if (body.result != 0) {
    RoomLog("收到房间信息:失败!\nMESSAGE => %s:%s", body.popup.title, body.popup.message);
    return;
  }
  const uint32_t id = body.room.room_id;
  RoomLog("收到%d号房间信息:成功!", static_cast<int>(id));
  // A room id seen before is overwritten in its existing record, so the record's address stays the
  // same across updates.
  auto& slot = room_info_[id];
  if (!slot) slot = std::make_unique<V10::RoomInfoRecord>();
  *slot = body.room;
  RoomLog("RespRoomInfo => ServerId:%d, GameId:%d, RoomCount:%d, RoomId:%d, NAME:%s", body.server_id, body.game_id,
          body.room_count, static_cast<int>(id), body.room.name);
}

void MainFrame::OnBatch(const V10::BatchProtocolBody& body) {
  // Mode 0 opens a batch and carries the number of records to come, mode 1 closes it. A negative
  // count becomes 0, which BatchProgress takes as no progress to show.
  if (body.mode == 0) {
    batch_expected_ = body.count > 0 ? static_cast<uint32_t>(body.count) : 0;
    batch_received_ = 0;
    if (body.id == RC::TableInfo) loading_->ShowText("正在获取房间信息", batch_expected_, 0);
    if (body.id == RC::PlayerInfo) loading_->ShowText("正在获取玩家信息", batch_expected_, 0);
    return;
  }
  if (body.mode != 1) return;
  // Joining waits for the end of the room information batch, so the records of the list have been
  // handled before the request goes out.
  if (body.id == RC::RespRoomInfo) {
    Step(6);
  } else if (body.id == RC::TableInfo) {
    tables_->ShowAllDesks(1);
    loading_->Hide();
  } else if (body.id == RC::PlayerInfo) {
    loading_->Hide();
  }
  batch_expected_ = 0;
  batch_received_ = 0;
}

void MainFrame::BatchProgress(const char* text) {
  // Records that arrive outside a counted batch leave the panel alone. In a batch of 40 the first
  // call shows 1 of 40, the last 40 of 40.
  if (batch_expected_ == 0) return;
  ++batch_received_;
  loading_->ShowText(text, batch_expected_, batch_received_);
}

void MainFrame::OnRespJoinRoom(const V10::RespJoinRoomBody& body) {
  if (body.result == 0) {
    static const char* const kTexts[] = {"进入%d号房间成功!", "更换%d号房间成功!", "重进%d号房间成功!"};
    // The check keeps the index inside the three texts; a higher join mode is only not logged.
    if (body.join_mode < 3) RoomLog(kTexts[body.join_mode], static_cast<int>(body.room_id));
    entered_room_ = current_room_;
    SetupRoomView(body.room_id, body.join_mode);
    loading_->Hide();
    // The id the server answered with replaces the one copied from current_room_.
    entered_room_.room_id = body.room_id;
    Step(7);
    return;
  }
  RoomLog("加入房间错误!\nMESSAGE => %s:%s", body.popup.title, body.popup.message);
  SetupRoomView(body.room_id, 3);
  loading_->Hide();
  if (body.popup.message[0]) ShowMessage(body.popup.message, 0x2001);
  // A refused join also gives up the connection; a new attempt starts again from the connect.
  Step(0);
}

}  // namespace TableRoomOne
