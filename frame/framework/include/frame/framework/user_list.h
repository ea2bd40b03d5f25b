// The player list (kind 6, "UserList"): a list control with two scroll
// bars, one row per 64-bit player ID, the columns chosen by the game
// server's layout message from 37 column kinds. A press on a row makes that
// player the chat target.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/controls/scroll_bar.h"
#include "frame/core/control_config.h"
#include "frame/core/players.h"
#include "frame/framework/adapter.h"
#include "frame/framework/list_ctrl.h"

namespace frame {

// Columns of the layout message.
inline constexpr int kMaxUserListColumns = 64;
inline constexpr int kUserListColumnKinds = adapter::kUserListOfTheTable ? 38 : 37;

// The header text of a column kind (0 to 36, 37 the win rate where the
// build has it); null for another kind.
const char* UserListHeaderText(int kind);
// The text a cell of a column kind shows for a player; empty for a kind
// outside the table.
std::string UserListCellText(int kind, const Player& player);
// The masked form of a cell of another player in the hide mode: "******"
// for the nickname, "*" for the kinds that tell a player apart (the
// number id and the address among them), else the text as it is.
std::string MaskedCellText(int kind, const std::string& text);

class UserList : public adapter::Element {
 public:
  // Looks a listed player up again (the framework's player records unless
  // replaced); chooses the chat target (the framework's SetChatTarget
  // unless replaced).
  using PlayerSource = std::function<Player*(uint32_t low, uint32_t high)>;
  using ChatTargetChooser = std::function<void(uint32_t low, uint32_t high)>;
  // A row selected (576/1) or activated (576/2), with its player's id.
  using RowHook = std::function<void(uint32_t event, uint32_t low, uint32_t high)>;

  UserList();
  ~UserList() override;

  // Kept, not copied; null refused (0).
  int SetConfig(const ControlConfig* config);
  // The bars, the list and its columns; 0 without a configuration or when
  // a bar or the list cannot be made. The bars' looks take "_New" while the
  // skin flag is set.
  int CreateChildren();
  void SetSkin(bool skin) { skin_ = skin; }
  void DestroyChildren();
  // At most 64 columns; count 0 changes nothing (0). Listed players keep
  // their rows, written again for the new columns.
  int SetColumns(const uint8_t* kinds, const uint32_t* widths, int count);
  // Null removes the player's row; else the row is added when needed and
  // every cell written. 1 when written or removed.
  int UpdatePlayerRow(uint32_t low, uint32_t high, const Player* player);
  void ClearRows();

  void SetPlayerSource(PlayerSource source) { player_source_ = std::move(source); }
  void SetChatTargetChooser(ChatTargetChooser chooser) { choose_target_ = std::move(chooser); }
  void SetRowHook(RowHook hook) { row_hook_ = std::move(hook); }
  // Rows written from now on mask every player but the owner (also an
  // owner whose low id word is 0); off shows them all.
  void SetMaskOwner(bool on, uint32_t low, uint32_t high);

  uiListCtrl* list() const { return list_; }
  engine::uiScrollBar* horizontal_bar() const { return h_bar_; }
  engine::uiScrollBar* vertical_bar() const { return v_bar_; }
  size_t RowCount() const { return rows_.size(); }
  uiListCtrl::RowKey RowOf(uint32_t low, uint32_t high) const;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseWheel(int32_t x, int32_t y, BOOL up) override;
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  static uint64_t Key(uint32_t low, uint32_t high) { return (uint64_t{high} << 32) | low; }
  // The player of a row key; false for none.
  bool PlayerOfRow(uiListCtrl::RowKey row, uint32_t* low, uint32_t* high) const;
  // The bars' visibility by their ranges where they hide themselves.
  void AutoHideBars();
  int BuildColumns();
  void Layout();
  void FollowBars();

  const ControlConfig* config_ = nullptr;
  bool skin_ = false;
  std::string h_look_, v_look_;
  engine::ScrollBarStyle h_style_{0, nullptr};
  engine::ScrollBarStyle v_style_{1, nullptr};
  engine::uiScrollBar* h_bar_ = nullptr;
  engine::uiScrollBar* v_bar_ = nullptr;
  uiListCtrl* list_ = nullptr;
  std::map<uint64_t, uiListCtrl::RowKey> rows_;
  uint8_t column_kinds_[kMaxUserListColumns] = {};
  uint32_t column_widths_[kMaxUserListColumns] = {};
  int column_count_ = 0;
  PlayerSource player_source_;
  ChatTargetChooser choose_target_;
  RowHook row_hook_;
  bool masking_ = false;
  uint64_t mask_owner_ = 0;
};

}  // namespace frame
