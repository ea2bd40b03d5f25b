// The framework's user list: the configured column kinds and widths and
// one row a player on the control library's list view "KW_USER_LIST"
// (found on first use), keyed by the decimal text of the 64-bit id.
#pragma once

#include <cstdint>
#include <string>

#include "chess/framework/player_item.h"

namespace chess::controls {
class uiListView;
}

namespace chess::framework {

class uiGameFramework;

inline constexpr size_t kUserListColumnsMax = 64;

// The header title of a column kind (empty for a kind without one).
const char* UserListColumnTitle(uint8_t kind);

class UserList {
 public:
  explicit UserList(uiGameFramework* owner) : owner_(owner) {}

  // Copies both 64-byte arrays and the count (at most 64) and rebuilds the
  // header; the players' rows are written again. 0 for a count of 0.
  int SetColumns(const uint8_t* kinds, const uint8_t* widths, uint8_t count);
  // Fills the player's row, or removes it for null. 0 without the list.
  int UpdatePlayerRow(uint32_t low, uint32_t high, const PlayerRecord* player);

  uint8_t count() const { return count_; }
  const uint8_t* kinds() const { return kinds_; }
  static std::string RowKey(uint32_t low, uint32_t high);

 private:
  controls::uiListView* Bind();
  void ApplyHeader(controls::uiListView& list);

  uiGameFramework* owner_;
  controls::uiListView* list_ = nullptr;
  uint8_t kinds_[kUserListColumnsMax] = {};
  uint8_t widths_[kUserListColumnsMax] = {};
  uint8_t count_ = 0;
};

}  // namespace chess::framework
