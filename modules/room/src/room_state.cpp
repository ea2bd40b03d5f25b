// Players, tables and room information kept up to date by the server.
#include <cstring>

#include "panel/GameCatalogObject.h"
#include "engine/base/text.h"
#include "main_frame.h"
#include "platform/kernel/clock.h"
#include "room_helpers.h"

namespace TableRoomOne {

namespace V10 = Protocol::V10;

namespace {

constexpr char kNoNickname[] = "(none nickname)";

}  // namespace

// Adjusts the entered room's own count and, when refresh is set, recomputes the totals above it
// and the game label. Bulk changes pass false to spare that work.
void MainFrame::ChangeOnlineCount(int delta, bool refresh) {
  CatalogNode* room = entered_room_.room_node;
  if (room && room->kind == catalog_kind::kRoom) {
    // Added in 64 bits so the sum cannot overflow, then held at zero: 3 players and a delta of -5
    // give 0.
    int64_t count = static_cast<int64_t>(room->playerCount) + delta;
    room->playerCount = count < 0 ? 0 : static_cast<int32_t>(count);
  }
  if (!refresh) return;
  found_game_node_ = NearestGameNode(current_room_.room_node);
  if (found_game_node_) {
    // The game's sum comes first, because the groups above are summed from their games.
    found_game_node_->SumPlayerCounts(catalog_kind::kRoom);
    // The groups above the game count its players too: each is the sum of
    // its games, as the lobby's online counts leave them.
    if (CatalogTree* tree = found_game_node_->tree; tree && tree->root) tree->root->SumPlayerCounts(catalog_kind::kGame);
  }
  hooks_->RefreshCurrentGameLabel();
}

void MainFrame::ClearPlayers() {
  // Read before Clear, which empties the model; 12 players then give a delta of -12.
  const size_t count = players_.Count();
  players_.Clear();
  if (count) ChangeOnlineCount(-static_cast<int>(count), false);
}

// Adds a player or replaces a known one's details, then reports the change of seat. The progress
// step at the end runs even if no record could be had.
void MainFrame::OnPlayerInfo(const V10::PlayerInfoRecord& body) {
  PlayerRecord* record = players_.Find(body.number_id, body.area_id);
  const bool is_new = record == nullptr;
  if (is_new) record = players_.NewRecord();
  if (record) {
    // The old seat is saved before the record is overwritten, because OnPlayerSeatChanged needs
    // both. A new player has no earlier place and passes 0 and 0.
    const uint16_t previous_table = is_new ? 0 : record->info.table;
    const uint8_t previous_seat = is_new ? 0 : record->info.seat;
    record->info = body;
    const uint8_t sex = record->info.sex;
    // Both the digits '0' and '1' and the numbers 0 and 1 are accepted; any other value becomes
    // '1'.
    if (sex != '0' && sex != '1' && sex != 0 && sex != 1) record->info.sex = '1';
    if (!record->info.nickname[0]) engine::CopyText(record->info.nickname, sizeof record->info.nickname, kNoNickname);
    const uint64_t key = PlayerKey(*record);
    if (key == players_.GetSelfId()) ShowOwnPlayer(record);
    NotifyPrivateChatPresence(key, true, true);
    // Only a player new to the model counts as one more online.
    if (is_new) ChangeOnlineCount(1);
    if (is_new) {
      players_.Add(body.number_id, body.area_id, record, 0);
    } else {
      players_.Update(body.number_id, body.area_id, record, 1);
    }
    OnPlayerSeatChanged(record, previous_table, previous_seat);
  }
  BatchProgress("正在获取玩家信息");
}

void MainFrame::OnPlayerStateInfo(const V10::PlayerStateInfoBody& body) {
  PlayerRecord* record = players_.Find(body.number_id, body.area_id);
  if (!record) return;
  // Saved before the new values go in, for the same comparison of seats as in OnPlayerInfo.
  const uint16_t previous_table = record->info.table;
  const uint8_t previous_seat = record->info.seat;
  record->info.state = body.state;
  record->info.table = body.table;
  record->info.seat = body.seat;
  if (PlayerKey(*record) == players_.GetSelfId()) ShowOwnPlayer(record);
  OnPlayerSeatChanged(record, previous_table, previous_seat);
  players_.Update(body.number_id, body.area_id, record, 1);
}

void MainFrame::OnPlayerNumInfo(const V10::PlayerNumInfoBody& body) {
  PlayerRecord* record = players_.Find(body.number_id, body.area_id);
  if (!record) return;
  record->info.money = body.money;
  record->info.score = body.score;
  record->info.experience = body.experience;
  record->info.wins = body.wins;
  record->info.losses = body.losses;
  record->info.draws = body.draws;
  record->info.escapes = body.escapes;
  if (PlayerKey(*record) == players_.GetSelfId()) {
    ShowOwnPlayer(record);
    // An amount equal to the wallet reloads nothing, nor does a change while the seat is other
    // than 0xFF.
    if (record->info.seat == 0xFF && record->info.money != bank_.wallet()) ReloadProps(0);
  }
  players_.Update(body.number_id, body.area_id, record, 0);
}

void MainFrame::OnUserLeaveRoom(const V10::UserLeaveRoomBody& body) {
  const int removed = players_.Remove(body.number_id, body.area_id, 1);
  // The key is built from the message's ids, since the record has already been removed.
  NotifyPrivateChatPresence(PlayerKey(body.number_id, body.area_id), false, true);
  // No acknowledgement can come from a player who left.
  outbox_.DropPartner(body.area_id, body.number_id);
  // A leave message for a player not in the model must not lower the count.
  if (removed) ChangeOnlineCount(-1);
}

void MainFrame::OnTableInfo(const V10::TableRecord& body) {
  if (V10::TableRecord* record = tables_->GetTableRecord(body.table)) {
    const uint16_t table = record->table;
    *record = body;
    // The copy replaces the whole record, so the record's own table number is put back.
    record->table = table;
    tables_->UpdateTable(*record);
    tables_->Redraw();
  }
  BatchProgress("正在获取房间信息");
}

void MainFrame::OnTableState(const V10::TableStateBody& body) {
  V10::TableRecord* record = tables_->GetTableRecord(body.table);
  if (!record) {
    RoomLog("更新%d号桌状态时找不到桌子!", body.table);
    return;
  }
  static const char* const kStates[] = {"空桌子", "等待中", "游戏中"};
  // The range check keeps an unknown state from reading past the three names; state 5 is logged as
  // empty text.
  RoomLog("设置第%d桌状态:%s,密码:%s", body.table, body.state < 3 ? kStates[body.state] : "",
          body.lock == 0 ? "无" : "有");
  // Only the state and the lock change; the rest of the record stays as OnTableInfo left it.
  record->state = body.state;
  record->lock = body.lock;
  tables_->UpdateTable(*record);
}

// Closes the pending seat request. Success is merely logged; a refusal shows the server's text, if
// there is any, and, unless the pending action is 4, empties the chair that was asked for.
void MainFrame::OnRespPlayerAct(const V10::RespPlayerActBody& body) {
  if (body.result == 0) {
    RoomLog("返回玩家动作成功!");
  } else {
    RoomLog("返回玩家动作错误!\nMESSAGE => %s:%s", body.popup.title, body.popup.message);
    if (body.popup.message[0]) ShowMessage(body.popup.message, 0x4001);
    if (pending_seat_.action != 4) tables_->SetChairPlayer(pending_seat_.desk, pending_seat_.chair, nullptr);
  }
  // Reset in both cases, and last, because the refusal branch still reads the desk and chair.
  pending_seat_.Reset(0xFFFF, 0xFF);
}

void MainFrame::OnRoomPlayerCount(const V10::RoomPlayerCountBody& body) {
  // The count is written to the log and changes no room data; the last number is the system's
  // uptime in seconds.
  RoomLog("房间%d 的玩家数:%d![%d]", static_cast<int>(body.room_id), body.count, static_cast<int>(GetTickCount() / 1000));
}

void MainFrame::OnReportSpeed(const V10::ReportSpeedBody& body) {
  // Speeds of players not in the model are dropped.
  if (const PlayerRecord* record = players_.Find(body.number_id, body.area_id))
    RoomLog("玩家%s的当前网速:%d!", record->info.nickname, body.speed);
}

}  // namespace TableRoomOne
