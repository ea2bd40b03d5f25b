// Seat requests from clicks on the table view's chairs and from the table
// password dialog, and the room switching guard.
#include <cstring>

#include "engine/base/text.h"
#include "main_frame.h"
#include "platform/kernel/clock.h"
#include "room_dialogs.h"
#include "table_view.h"

namespace TableRoomOne {

namespace {

constexpr size_t kRequestPasswordChars = 50;

}  // namespace

// Gives 1 for the own states 1 to 4, and 0 for other states or when the own record is missing.
// With message_flag 0 it is a silent test; otherwise states 2 and 4 get the text about leaving the
// game, 1 and 3 the one about standing up.
int MainFrame::IsAtTable(int message_flag) {
  const PlayerRecord* self = FindSelf();
  if (!self) return 0;
  const uint16_t state = self->info.state;
  if (state < 1 || state > 4) return 0;
  if (message_flag) {
    ShowMessage(state == 2 || state == 4 ? "正在游戏中,无法切换房间,请先退出游戏!" : "您必须站起来才能切换房间", 0x4001);
  }
  return 1;
}

void MainFrame::RequestSeat(uint16_t desk, uint8_t chair) {
  if (!link_.socket() || !link_.socket()->IsConnected()) {
    ShowMessage("您已经与服务器失去连接，请检查网络状况后点击确定进行重连！", 0x2001, kReconnectPromptId);
    return;
  }
  // Action 0 means that no request is waiting. The unsigned tick difference stays right when
  // GetTickCount wraps to 0.
  if (pending_seat_.action != 0) {
    // A request without an answer for too long no longer blocks the chairs.
    if (GetTickCount() - pending_seat_.sent_at <= kSeatRequestTimeoutMs) {
      RoomLog("已有请求动作，等待回复。Action:%d Desk:%d Seat:%d", pending_seat_.action, pending_seat_.desk,
              pending_seat_.chair);
      return;
    }
    RoomLog("请求动作超时未回复，已放弃。Action:%d Desk:%d Seat:%d", pending_seat_.action, pending_seat_.desk,
            pending_seat_.chair);
    pending_seat_.Reset(0, 0);
  }
  PlayerRecord* self = FindSelf();
  if (!self) return;
  clicked_desk_ = desk;
  clicked_chair_ = chair;
  const PlayerRecord* seated = tables_->GetChairPlayer(desk, chair);
  const uint16_t own_state = self->info.state;

  // Notes the request before sending it, and clears the note again when the sender returns 0 or
  // less, so that a request that never left does not block the chairs until the timeout.
  auto send = [&](uint8_t action, const char* password) {
    pending_seat_.action = action;
    pending_seat_.desk = desk;
    pending_seat_.chair = chair;
    std::memset(pending_seat_.password, 0, sizeof pending_seat_.password);
    if (password)
      engine::CopyText(pending_seat_.password, kRequestPasswordChars + 1, std::string_view(password, strnlen(password, sizeof desk_password_)));
    pending_seat_.sent_at = GetTickCount();
    const int sent = SendPlayerAct(action, desk, chair, pending_seat_.password);
    if (sent <= 0) pending_seat_.Reset(0, 0);
  };
  auto erase_password = [&] { std::memset(desk_password_, 0, sizeof desk_password_); };

  // A taken chair can only be watched: the own state has to be 0 and the seated player's 4.
  if (seated) {
    if (seated == self) return;
    if (own_state != 0) {
      ShowMessage("请先关闭游戏客户端，再旁观游戏!", 0x2001);
      return;
    }
    if (seated->info.state != 4) {
      ShowMessage("该玩家未在游戏状态中,无法旁观!", 0x2001);
      return;
    }
    send(4, nullptr);
    return;
  }
  if (own_state == 0) {
    // Without a typed password a locked desk opens the dialog and sends nothing; the click ends
    // here.
    if (tables_->IsTableLocked(desk) && !desk_password_[0]) {
      if (password_dialog_) password_dialog_->Open(desk, chair);
      return;
    }
    send(1, desk_password_);
    // A password serves one request. Left in place, it would pass the check for the next locked
    // desk and be sent there.
    erase_password();
    RoomLog("玩家请求坐在第%d号桌子%d号座位", desk, chair);
    // The own face on the chair at once; the server's answer corrects it.
    self->info.state = 1;
    // A desk draws a player of state 0 as an empty chair, so the record carries state 1 for this
    // call only and then gets its 0 back.
    tables_->SetChairPlayer(desk, chair, self);
    self->info.state = 0;
    return;
  }
  if (own_state == 4) {
    const Protocol::V10::TableRecord* own_table = tables_->GetTableRecord(self->info.table);
    if (own_table && own_table->state == 2) {
      ShowMessage("游戏中请先关闭客户端，再切换座位！", 0x4001);
      RoomLog("游戏中不能更换座位到第%d号桌子%d号座位", desk, chair);
      return;
    }
  }
  if (own_state >= 1 && own_state <= 4) {
    // A click on the own chair sends action 2; any other free chair is a move.
    if (desk == self->info.table && chair == self->info.seat) {
      send(2, nullptr);
      return;
    }
    if (tables_->IsTableLocked(desk) && !desk_password_[0]) {
      if (password_dialog_) password_dialog_->Open(desk, chair);
      return;
    }
    // States 1 and 2 move with action 7, states 3 and 4 with action 5.
    send(own_state <= 2 ? 7 : 5, desk_password_);
    erase_password();
    return;
  }
  RoomLog("左键点击第%d号桌子%d号座位", desk, chair);
  pending_seat_.Reset(0, 0);
}

}  // namespace TableRoomOne
