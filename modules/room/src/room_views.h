// What the controller asks of its views. The views themselves (loading
// panel, table view, tool panel) are built elsewhere; until a view is given,
// the controller talks to these defaults, which have nothing there and do
// nothing.
#pragma once

#include <cstdint>

#include "protocol/v10/bodies.h"

namespace TableRoomOne {

struct PlayerRecord;

// The status panel over the table view: a text with an optional progress.
class LoadingPanel {
 public:
  virtual ~LoadingPanel() = default;
  // range 0: no progress bar.
  virtual void ShowText(const char* text, uint32_t range, uint32_t position) { (void)text, (void)range, (void)position; }
  virtual void Hide() {}
};

// The desks of the room (their table records are the desks').
class TableView {
 public:
  virtual ~TableView() = default;
  virtual Protocol::V10::TableRecord* GetTableRecord(uint16_t table) { (void)table; return nullptr; }
  virtual void UpdateTable(const Protocol::V10::TableRecord& record) { (void)record; }
  virtual void SetDeskCount(int count) { (void)count; }
  virtual void ResetDesks() {}
  virtual void ShowAllDesks() {}
  virtual void Redraw() {}
  virtual void SetChairPlayer(uint16_t desk, uint8_t chair, const PlayerRecord* player) { (void)desk, (void)chair, (void)player; }
};

// Answers of the room message box come back through this.
class PopupResultCallback {
 public:
  virtual void OnPopupResult(uint32_t id, int answer) = 0;

 protected:
  ~PopupResultCallback() = default;
};

// The controller operations that the room windows fill in.
class RoomViewHooks {
 public:
  virtual ~RoomViewHooks() = default;
  virtual void RefreshOwnPlayer(const PlayerRecord* record) { (void)record; }
  // code 3: entering failed; otherwise the join mode.
  virtual void SetupRoomView(uint32_t room_id, int code) { (void)room_id, (void)code; }
  virtual void OnPlayerSeatChanged(const PlayerRecord* record, uint16_t table, uint8_t seat) { (void)record, (void)table, (void)seat; }
  // 1 when the player is seated or playing (and, with the message flag, told so).
  virtual int IsAtTable(int message_flag) { (void)message_flag; return 0; }
  virtual void RefreshCurrentGameLabel() {}
};

}  // namespace TableRoomOne
