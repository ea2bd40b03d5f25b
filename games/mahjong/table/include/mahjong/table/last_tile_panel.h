// LastTilePanel: the draw from the end of the wall: the player's name, the
// remaining count, up to three tiles and the draw button (1577).
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "mahjong/table/hand_row.h"
#include "mahjong/table/tile_sprite.h"

#include <cstdint>
#include <string>

namespace mahjong {

inline constexpr uint32_t kNotifyLastTileDraw = 1577;

class LastTilePanel : public engine::GUI {
 public:
  static constexpr int kMaxTiles = 3;

  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // Stored only; Show puts them up. Words beyond three are dropped.
  void SetData(const char* name, const TileWord* words, int count, int32_t remaining, uint8_t buttonEnabled);
  void Show();
  void EnableButton(BOOL enabled);

  engine::uiTextCtrl* NameText() const { return name_; }
  engine::uiTextCtrl* CountText() const { return count_; }
  engine::uiButton* DrawButton() const { return button_; }
  HandRow* TileRow(int i) const { return rows_[i]; }

  using engine::GUI::Show;

 private:
  engine::GUI* background_ = nullptr;
  engine::uiTextCtrl* name_ = nullptr;
  engine::uiTextCtrl* count_ = nullptr;
  engine::uiButton* button_ = nullptr;
  HandRow* rows_[kMaxTiles] = {};
  std::string playerName_;
  int32_t remaining_ = 0;
  TileWord words_[kMaxTiles];
  int wordCount_ = 0;
  uint8_t buttonEnabled_ = 0;
};

}  // namespace mahjong
