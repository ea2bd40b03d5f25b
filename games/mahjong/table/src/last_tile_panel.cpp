/*
 * Builds a draggable panel with a background picture, two texts, one button and a fixed number of
 * single-tile rows. SetData only stores its values; they reach the controls when Show without
 * arguments runs, so SetData has to come first. A button click changes nothing here and is passed
 * on as kNotifyLastTileDraw.
 */
#include "mahjong/table/last_tile_panel.h"

#include "engine/gui/adopt_child.h"
#include "games/common/format_temp.h"
#include "mahjong/table/table_pools.h"

#include <algorithm>
#include <memory>

namespace mahjong {
namespace {

constexpr uint32_t kTextColour = 0xFF07FFD8u;
constexpr int32_t kWidth = 459, kHeight = 183;
constexpr POINT kRowPlaces[LastTilePanel::kMaxTiles] = {{198, 60}, {235, 60}, {272, 60}};
constexpr RowStyle kTileStyle{1, 3, 0, 0};

}  // namespace

BOOL LastTilePanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  background_ = engine::AdoptChild(this, std::make_unique<engine::GUI>(), [this](engine::GUI& e) {
    return e.CreateWithTexture("海底捞月背景", "game.haidilaoyue", 0, 0, kWidth, kHeight, this, 0) != FALSE;
  });
  if (background_ == nullptr) return FALSE;
  name_ = NewText(this, "名字", kTextColour, 110, 50);
  count_ = NewText(this, "剩余次数", kTextColour, 357, 50);
  if (!name_ || !count_) return FALSE;
  button_ = NewButton(this, "海底捞月按钮", "game.buttonlaoyue", 190, 135);
  if (button_ == nullptr) return FALSE;
  button_->Show(TRUE);
  for (int i = 0; i < kMaxTiles; ++i) {
    HandRow* row = engine::AdoptChild(
        this, std::make_unique<HandRow>(FALSE), [this](HandRow& e) { return e.Create("捞牌", 1, 1, this, 0) != FALSE; },
        kRowPlaces[i].x, kRowPlaces[i].y);
    if (row == nullptr) return FALSE;
    row->Enable(FALSE);
    rows_[i] = row;
  }
  SetSize(kWidth, kHeight);
  SetDraggable(TRUE);
  return TRUE;
}

LRESULT LastTilePanel::OnNotify(engine::GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (sender == button_ && code == engine::kNotifyButtonClick) Notify(kNotifyLastTileDraw, 0, 0);
  return 0;
}

void LastTilePanel::SetData(const char* name, const TileWord* words, int count, int32_t remaining,
                            uint8_t buttonEnabled) {
  playerName_ = name ? name : "";
  wordCount_ = std::clamp(count, 0, kMaxTiles);
  // After the clamp a count of 5 copies three words and a negative count copies none. Older
  // entries of words_ stay as they were, and Show hides their rows.
  std::copy(words, words + wordCount_, words_);
  remaining_ = remaining;
  buttonEnabled_ = buttonEnabled;
}

void LastTilePanel::Show() {
  // The button is created after both texts, so a set button_ means that name_ and count_ exist as
  // well.
  if (button_ == nullptr) return;
  name_->SetText(playerName_.c_str(), 0);
  name_->Show(TRUE);
  count_->SetText(games::FormatTemp("%d", remaining_), 0);
  count_->Show(TRUE);
  for (int i = 0; i < kMaxTiles; ++i) {
    // Row i holds just word i. Rows from wordCount_ on still receive a leftover word but are
    // hidden on the next line.
    rows_[i]->SetTiles(&words_[i], 1, kTileStyle, TRUE);
    rows_[i]->Show(i < wordCount_);
  }
  button_->SetEnable(buttonEnabled_);
  Show(TRUE);
}

void LastTilePanel::EnableButton(BOOL enabled) {
  if (button_) button_->SetEnable(enabled);
}

}  // namespace mahjong
