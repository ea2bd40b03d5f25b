// The room's requests to its server: one frame each in the link's buffer,
// bounded by the sender's capacity (a body past it throws and nothing goes
// out), the body enciphered with the session key.
#include <cstring>

#include "engine/base/text.h"
#include "main_frame.h"
#include "platform/kernel/clock.h"
#include "protocol/v10/ids.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;

void MainFrame::SendChatMessage(const V10::ChatMsgBody& chat) { SendBounded(V10::ChatMsg, chat, 520); }

// Only the first byte of the option record is sent; a null record counts as 0.
void MainFrame::SendTrustOption(const uint8_t* option_record) {
  SendBounded(RC::ReqDoTrustOpt, V10::U8Body{option_record ? option_record[0] : uint8_t{0}}, 1);
}

// The body starts zeroed, so a null password leaves its field all zero. The sender's result is
// handed back unchanged because RequestSeat drops its pending request when it is 0 or less.
int MainFrame::SendPlayerAct(uint8_t action, uint16_t desk, uint8_t chair, const char* password) {
  V10::ReqPlayerActBody body{};
  body.action = action;
  body.desk = desk;
  body.chair = chair;
  if (password) engine::CopyText(body.password, sizeof body.password, password);
  return SendBounded(RC::ReqPlayerAct, body, 56);
}

void MainFrame::SendVipKick(const V10::ReqVipKickUserBody& kick) { SendBounded(RC::ReqVipKickUser, kick, 268); }

// A null text leaves the zeroed text field empty. The sender's raw result is returned, not a 1 or
// 0 as in the bank requests.
int MainFrame::SendUseProps(uint32_t props_id, uint32_t count, const char* text, uint32_t server_number) {
  V10::ReqUsePropsBody body{};
  body.props_id = props_id;
  body.count = count;
  if (text) engine::CopyText(body.text, 501, text);  // at most 500 bytes
  body.server_number = server_number;
  return SendBounded(RC::ReqUseProps, body, 516);
}

// The bank overloads reduce the sender's result to 1 for a frame sent and 0 for none.
int MainFrame::SendBankRequest(const V10::ReqHZBody& body) { return SendBounded(RC::ReqHZ, body, 56) > 0 ? 1 : 0; }
int MainFrame::SendBankRequest(const V10::ReqSRBody& body) { return SendBounded(RC::ReqSR, body, 1) > 0 ? 1 : 0; }
int MainFrame::SendBankRequest(const V10::ReqRemitBody& body) {
  return SendBounded(RC::ReqRemit, body, 64) > 0 ? 1 : 0;
}
int MainFrame::SendBankRequest(const V10::ReqSetBankPwdBody& body) {
  return SendBounded(RC::ReqSetBankPwd, body, 104) > 0 ? 1 : 0;
}

void MainFrame::SendJoinQueue(uint32_t value) { SendBounded(RC::ReqUserJoinQueue, V10::U32Body{value}, 4); }

void MainFrame::SendPreventCheatSignup(uint8_t a, uint32_t b, uint32_t c, uint8_t d) {
  V10::ReqPreventCheatSignupBody body{};
  body.value_a = a, body.value_b = b, body.value_c = c, body.value_d = d;
  SendBounded(RC::ReqPreventCheatSignup, body, 16);
}

void MainFrame::SendClientTransfer(const V10::ClientTransferBody& transfer) {
  SendBounded(RC::ReqClientTransfer, transfer, 2072);
}

void MainFrame::RequestPropsData() { SendBounded(RC::ReqPlayerPropsData, V10::U32Body{0}, 4); }

int MainFrame::RequestVipKick(const V10::ReqVipKickUserBody& kick) {
  const DWORD now = GetTickCount();
  // The flag lets the first kick through while there is no earlier time to compare with. With an
  // interval of 5000 and a kick at tick 1000, a call at 4000 returns 0 and one at 6000 is sent;
  // the unsigned difference also holds across the tick wrap.
  if (vip_kicked_ && now - last_vip_kick_ < vip_kick_interval_) return 0;
  SendVipKick(kick);
  last_vip_kick_ = now;
  vip_kicked_ = true;
  return 1;
}

void MainFrame::ForwardPopupToGame(const char* title, const char* text) {
  // Fields not set below keep the room's defaults. Title and message are always overwritten, a
  // null one with an empty string, so no default text shows through.
  V10::PopupRecord popup = V10::PopupRecord::RoomDefault();
  engine::CopyText(popup.title, sizeof popup.title, title ? title : "");
  engine::CopyText(popup.message, sizeof popup.message, text ? text : "");
  popup.value_c = 3;
  SendRecordToGame(V10::PopupMsgBox, popup);
}

}  // namespace TableRoomOne
