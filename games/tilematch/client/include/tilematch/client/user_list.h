// The user list: the client's register of the players at the table (their
// player records by 64-bit identifier) shown in a list control of ten
// columns with column headers and two scroll bars.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tilematch/client/list_ctrl.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/gui/gui.h"
#include "tilematch/game/inner_messages.h"

namespace tilematch::client {

inline constexpr UINT kNotifyListRow = kNotifyList;

class uiUserList : public engine::GUI {
 public:
  static constexpr int kColumns = 10;
  static constexpr uint32_t kOwnColour = 0xFFFF0000;
  static constexpr uint32_t kOtherColour = 0xFF000000;
  static constexpr uint32_t kMemberColour = 0xFFFF0000;
  static const char* const kTitles[kColumns];
  static const int kWidths[kColumns];

  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseWheel(int32_t x, int32_t y, int32_t delta) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;

  // The player's record, or null; with `create` a missing player gets a
  // row at the end (red for the own identifier, black for others).
  game::PlayerRecord* FindPlayer(uint32_t low, uint32_t high, bool create);
  // Writes the ten cells from the record; false for an unknown player.
  bool RefreshRow(uint32_t low, uint32_t high);
  bool RemovePlayer(uint32_t low, uint32_t high);
  void Clear();
  void SetSelfId(uint32_t low, uint32_t high);

  size_t PlayerCount() const;
  // A cell of the player's row and its colour; null and 0 for none.
  const char* CellText(uint32_t low, uint32_t high, int column) const;
  uint32_t CellColour(uint32_t low, uint32_t high, int column) const;
  uiListCtrl* list() const { return list_; }
  engine::uiScrollBar* horizontalBar() const { return horizontal_; }
  engine::uiScrollBar* verticalBar() const { return vertical_; }

 private:
  struct Player {
    game::PlayerRecord record;
    uiListCtrl::RowKey row = 0;
  };
  static uint64_t Key(uint32_t low, uint32_t high) { return (uint64_t(high) << 32) | low; }
  void PaintRowColours(const Player& p);
  void ScrollList();

  mutable std::recursive_mutex lock_;
  std::map<uint64_t, std::unique_ptr<Player>> players_;
  std::vector<std::unique_ptr<Player>> pool_;  // records for reuse, oldest first
  uint32_t selfLow_ = 0;
  uint32_t selfHigh_ = 0;
  uiListCtrl* list_ = nullptr;  // children
  engine::uiScrollBar* horizontal_ = nullptr;
  engine::uiScrollBar* vertical_ = nullptr;
};

}  // namespace tilematch::client
