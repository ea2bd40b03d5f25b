// The composite tile areas of one seat: the discard pile, the hand area
// (melds, concealed row, drawn row), the showing tile (the latest discard,
// large on a shadow) and the wall area (created and styled, never filled).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/gui/gui.h"
#include "mahjong/table/hand_row.h"
#include "mahjong/table/meld_view.h"
#include "mahjong/table/tile_sprite.h"

namespace mahjong {

class DiscardPile : public engine::GUI {
 public:
  explicit DiscardPile(BOOL shadowsShown = TRUE) : shadowsShown_(shadowsShown) {}
  int TileCount() const { return static_cast<int>(tiles_.size()); }
  // The words in rows of 11 after the rows the pile holds; 0 for a
  // direction above 3, an empty list or a row that cannot be made.
  int SetTiles(const std::vector<TileWord>& words, uint8_t group, uint8_t direction);
  // Onto the last row, or a new one when it is full; 0 without a row.
  int Append(const TileWord& word, BOOL layOut);
  // Every row emptied, removed and destroyed.
  void Clear(BOOL layOut);
  void SetGroup(uint8_t group, BOOL apply);
  void Layout();
  const std::vector<HandRow*>& Rows() const { return rows_; }
  const RowStyle& Style() const { return style_; }
  static constexpr int32_t kTilesPerRow = 11;

 private:
  HandRow* NewRow(const TileWord* words, int count);
  std::vector<HandRow*> rows_;
  BOOL shadowsShown_;
  RowStyle style_;
  uint8_t direction_ = 0;
  std::vector<TileWord> tiles_;
};

class HandArea : public engine::GUI {
 public:
  explicit HandArea(BOOL shadowsShown = TRUE, BOOL markerShown = FALSE)
      : shadowsShown_(shadowsShown), markerShown_(markerShown) {}
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  HandRow* GetConcealedRow() const { return concealedRow_; }
  HandRow* GetDrawnRow() const { return drawnRow_; }
  void SetHand(const std::vector<MeldDisplayRecord>& melds, const std::vector<TileWord>& concealed,
               const std::vector<TileWord>& drawn, uint8_t group, uint8_t direction);
  void SetHandTwoParts(const std::vector<MeldDisplayRecord>& melds, const std::vector<TileWord>& left,
                       const std::vector<TileWord>& right, const std::vector<TileWord>& drawn, uint8_t group,
                       uint8_t direction);
  void ClearMelds(BOOL layOut);
  void SetMeldGroup(uint8_t group, BOOL apply);
  void SetRowGroup(uint8_t group, BOOL apply);
  void SetRowGather(uint8_t gather, BOOL apply);
  // The concealed row's words (left part, then right), then the drawn tile
  // when the drawn row holds exactly one.
  std::vector<TileWord> CollectWords() const;
  void Layout();
  const std::vector<MeldView*>& Melds() const { return melds_; }
  const RowStyle& MeldStyle() const { return meldStyle_; }
  const RowStyle& RowStyleOfRows() const { return rowStyle_; }

 private:
  // Steps 1 to 3 of a new hand; false when it stops.
  bool StartHand(const std::vector<MeldDisplayRecord>& melds, uint8_t group, uint8_t direction);
  void FinishHand(int concealedCount, const std::vector<TileWord>& drawn);
  void Restyle();
  HandRow* NewRow();
  std::vector<MeldView*> melds_;
  HandRow* concealedRow_ = nullptr;
  HandRow* drawnRow_ = nullptr;
  RowStyle meldStyle_, rowStyle_;
  uint8_t direction_ = 0;
  BOOL shadowsShown_;
  BOOL markerShown_;
};

class ShowingTile : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetTile(const TileWord& word, uint8_t group);
  void SetGroup(uint8_t group, BOOL apply);
  HandRow* Row() const { return row_; }
  engine::GUI* Shadow() const { return shadow_; }
  const TileWord& Word() const { return word_; }

 private:
  // 0 when the group is not in the catalogue (the shadow stays as it was).
  int ApplyShadowLook();
  HandRow* row_ = nullptr;
  engine::GUI* shadow_ = nullptr;
  RowStyle previousStyle_, style_{0, 1, 0, 0};
  TileWord word_;
};

class WallArea : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetDirection(uint8_t direction) { direction_ = direction; }
  void SetGather(uint8_t gather) { gather_ = gather; }
  void SetGroup(uint8_t group, BOOL apply);
  void Layout();
  HandRow* Row(int i) const { return rows_[i]; }
  int32_t counts[9] = {};

 private:
  HandRow* rows_[4] = {};
  uint8_t direction_ = 0;
  uint8_t group_ = 0;
  uint8_t gather_ = 0;
};

}  // namespace mahjong
