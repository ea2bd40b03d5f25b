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

// What the controller asks of the table view (the desks own the table
// records).
class TableViewOps {
 public:
  virtual ~TableViewOps() = default;
  virtual Protocol::V10::TableRecord* GetTableRecord(uint16_t table) { (void)table; return nullptr; }
  virtual void UpdateTable(const Protocol::V10::TableRecord& record) { (void)record; }
  // 0 when a desk cannot be made.
  virtual int SetDeskCount(int tables, int chairs) { (void)tables, (void)chairs; return 1; }
  virtual void ResetDesks() {}
  virtual void ShowAllDesks(int show) { (void)show; }
  virtual void Redraw() {}
  virtual int SetChairPlayer(uint16_t desk, uint8_t chair, const PlayerRecord* player) { (void)desk, (void)chair, (void)player; return 0; }
  virtual const PlayerRecord* GetChairPlayer(uint16_t desk, uint8_t chair) { (void)desk, (void)chair; return nullptr; }
  virtual int IsTableLocked(uint16_t desk) { (void)desk; return 0; }
  virtual int ShowSeat(uint16_t desk, uint8_t chair) { (void)desk, (void)chair; return 0; }
  // The view's copy of the room information record (the desks read the
  // room mode of it).
  virtual void SetRoomInfo(const Protocol::V10::RoomInfoRecord& room) { (void)room; }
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
  virtual void RefreshCurrentGameLabel() {}
};

}  // namespace TableRoomOne
