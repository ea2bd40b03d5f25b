// HandResultPanel: the end of a hand on the "game.endback" picture: the
// winner's melds, concealed tiles and winning tile, self-drawn or won on a
// discard, the base points, the fan lines, and per player the points of
// the hand and the total. Filled by SetResult; whenever it is shown after
// that (Show, or the element's Show with TRUE) every child is hidden and
// the children are filled from the record. Draggable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"
#include "mahjong/table/game_messages.h"
#include "mahjong/table/hand_row.h"
#include "mahjong/table/meld_view.h"
#include "mahjong/table/tile_sprite.h"

namespace mahjong {

// The line of a fan id (counted fans with their count); empty for an id
// above 80.
std::string FanLine(uint32_t id, uint8_t count);
// The lines of a hand's fans in order: fans 73 and 66 together make one
// first line "明杠暗杠      6" and are skipped afterwards. At most 81.
std::vector<std::string> FanLines(const messages::FanEntry* entries, int count);
// The lines joined: "\n\n" after every third line, six blanks after the others.
std::string JoinFanLines(const std::vector<std::string>& lines);

class HandResultPanel : public engine::GUI {
 public:
  static constexpr int kMeldRows = 5;
  static constexpr int kConcealedRoom = 22;
  static constexpr int kFanLineRoom = 81;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnShow(BOOL visible) override;

  // Stored and the fan lines built; nothing is shown yet. Counts beyond the
  // rooms (5 melds, 22 concealed tiles, one winning tile) are dropped.
  void SetResult(const MeldDisplayRecord* melds, int meldCount, const TileWord* concealed, int concealedCount,
                 const TileWord* winning, int winningCount, const std::string& winnerName, uint8_t selfDrawn,
                 int32_t basePoints, const messages::FanEntry* fans, int fanCount, const std::string (&names)[2],
                 const int32_t (&points)[2], const int64_t (&totals)[2]);
  // Shown, filled from the record, in front of its siblings.
  void Show();
  void Fill();
  void Layout();

  const std::vector<std::string>& FanTextLines() const { return fanLines_; }
  HandRow* MeldRow(int i) const { return meldRows_[i]; }
  HandRow* ConcealedRow() const { return handRow_; }
  HandRow* WinningRow() const { return winningRow_; }
  engine::uiTextCtrl* WinnerText() const { return winner_; }
  engine::uiTextCtrl* BaseText() const { return base_; }
  engine::uiTextCtrl* FanText() const { return fanText_; }
  engine::uiTextCtrl* NameText(int i) const { return name_[i]; }
  engine::uiTextCtrl* PointsText(int i) const { return points_[i]; }
  engine::uiTextCtrl* TotalText(int i) const { return total_[i]; }
  engine::GUI* PlayerPicture() const { return playerPicture_; }
  engine::GUI* SelfDrawnPicture() const { return selfDrawnPicture_; }
  engine::GUI* OnDiscardPicture() const { return onDiscardPicture_; }

  using engine::GUI::Show;

 private:
  engine::GUI* background_ = nullptr;
  HandRow* meldRows_[kMeldRows] = {};
  HandRow* handRow_ = nullptr;
  HandRow* winningRow_ = nullptr;
  engine::uiTextCtrl* winner_ = nullptr;
  engine::GUI* playerPicture_ = nullptr;
  engine::GUI* selfDrawnPicture_ = nullptr;
  engine::GUI* onDiscardPicture_ = nullptr;
  engine::uiTextCtrl* base_ = nullptr;
  engine::uiTextCtrl* fanText_ = nullptr;
  engine::uiTextCtrl* name_[2] = {};
  engine::uiTextCtrl* points_[2] = {};
  engine::uiTextCtrl* total_[2] = {};

  // The result record; set once SetResult has stored one.
  bool hasResult_ = false;
  MeldDisplayRecord melds_[kMeldRows];
  int meldCount_ = 0;
  TileWord concealed_[kConcealedRoom];
  int concealedCount_ = 0;
  TileWord winning_;
  int winningCount_ = 0;
  std::string winnerName_;
  uint8_t selfDrawn_ = 0;
  int32_t basePoints_ = 0;
  std::vector<std::string> fanLines_;
  std::string playerNames_[2];
  int32_t playerPoints_[2] = {};
  int64_t playerTotals_[2] = {};
};

}  // namespace mahjong
