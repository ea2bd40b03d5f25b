// The scrolling area of the room that shows every desk: lays them out in
// rows, scrolls them, finds tables and free seats, highlights a desk, flashes
// a seat and passes the desks' mouse notifications to the controller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QrLib/WidgetBuilder/WidgetLayout.h"
#include "desk.h"
#include "engine/controls/scroll_bar.h"
#include "engine/gui/gui.h"
#include "room_views.h"

namespace TableRoomOne {

class LevelTable;

inline constexpr uint32_t kDeskStyleStandard = 4096;
inline constexpr uint32_t kDeskStyleMargins = 4097;
inline constexpr uint32_t kDeskStyleVideo = 4098;
inline constexpr int32_t kWheelStep = 80;
inline constexpr uint16_t kNoTable = 0xFFFF;
inline constexpr uint8_t kNoChair = 0xFF;

// The desk style of the room style's CONFIG ROOMSTYLE value.
uint32_t DeskStyleForRoomStyle(int room_style);

// The highlight and the seat flash frame.
class uiDeskCase : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int32_t kFlashSize = 200;
  static constexpr int32_t kFlashStep = 10;
  static constexpr int32_t kFlashEnd = 33;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  // size > 0 starts a flash centred on `target`; else stops it.
  void Flash(int32_t size, GUI* target);
  BOOL OnUpdate(float seconds) override;
  int32_t size() const { return size_; }

 private:
  int32_t size_ = 0;
  int32_t step_ = 0;
  GUI* target_ = nullptr;
};

class TableView : public engine::GUI, public TableViewOps {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  TableView();
  ~TableView() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseWheel(int32_t x, int32_t y, BOOL up) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // --- operations for the controller ---
  // The path format holds one integer placeholder, the chair count.
  int LoadDeskLayout(int chairs, const char* path_format);
  int SetDeskCount(int tables, int chairs) override;
  void ResetDesks() override;
  void SetRuleScript(const char* script);
  int UpdateTable(uint16_t table, const Protocol::V10::TableRecord& record);
  void UpdateTable(const Protocol::V10::TableRecord& record) override { UpdateTable(record.table, record); }
  Protocol::V10::TableRecord* GetTableRecord(uint16_t table) override;
  int IsTableLocked(uint16_t table) override;
  int SetChairPlayer(uint16_t table, uint8_t chair, const PlayerRecord* player) override;
  void UpdatePlayerFace(const PlayerRecord* player);
  const PlayerRecord* GetChairPlayer(uint16_t table, uint8_t chair) override;
  int GetFirstFreeChair(uint16_t table, uint8_t* chair);
  int FindFreeSeat(uint16_t* table, uint8_t* chair, uint16_t start, uint8_t wanted);
  void ShowAllDesks(int show) override;
  int ShowSeat(uint16_t table, uint8_t chair) override;
  void HighlightDesk(uint16_t table, int hide);
  void ClearDeskHighlight() { HighlightDesk(kNoTable, 0); }
  void SetInputEnabled(int enabled);
  void Redraw() override { Invalidate(nullptr, TRUE); }
  void SetRoomInfo(const Protocol::V10::RoomInfoRecord& room) override;

  void LayoutDesks(int32_t width, int32_t height);
  void ScrollDesks(int32_t dx, int32_t dy, bool animate);

  void SetCaption(const std::string& caption) { caption_ = caption; }
  void SetDeskStyle(uint32_t style) { style_ = style; }
  uint32_t desk_style() const { return style_; }
  void SetGameShortName(const char* name) { game_short_name_ = name ? name : ""; }
  const std::string& game_short_name() const { return game_short_name_; }
  void SetLevelTable(const LevelTable* levels) { levels_ = levels; }
  Desk* FindDesk(uint16_t table) const;
  const std::vector<Desk*>& desks() const { return desks_; }
  GUI* container() const { return container_; }
  GUI* background() const { return background_; }
  engine::uiScrollBar* scroll_bar() const { return scroll_; }
  uiDeskCase* highlight() const { return highlight_; }
  uiDeskCase* seat_flash() const { return flash_; }
  const Protocol::V10::RoomInfoRecord& room_info() const { return *room_info_; }

 private:
  std::string caption_;
  QrLib::WidgetLayout layout_;
  GUI* container_ = nullptr;
  engine::uiScrollBar* scroll_ = nullptr;
  GUI* background_ = nullptr;
  uiDeskCase* highlight_ = nullptr;
  uiDeskCase* flash_ = nullptr;
  GUI* clip_end_ = nullptr;
  int32_t highest_ = 0;
  int32_t chairs_ = 0;
  std::vector<Desk*> desks_;
  uint32_t style_ = kDeskStyleStandard;
  std::string game_short_name_;
  std::unique_ptr<Protocol::V10::RoomInfoRecord> room_info_;
  const LevelTable* levels_ = nullptr;
};

}  // namespace TableRoomOne
