// ClaimChoiceList: one tile row per way an action can be taken, a circle
// around the hovered option, a selection frame sliding to it and a close
// button.
#pragma once

#include "engine/controls/button.h"
#include "engine/gui/gui.h"
#include "mahjong/table/hand_row.h"
#include "mahjong/table/meld_view.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace mahjong {

// To the event target from an option row: wParam 0 entered, 1 left,
// 2 pressed; lParam the option's MeldDisplayRecord.
inline constexpr uint32_t kNotifyClaimOption = 1531;

class ClaimChoiceList : public engine::GUI {
 public:
  enum Piece { kTop, kBody, kBottom, kThreeCircle, kFourCircle, kFrame, kPieceCount };

  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void AddOption(const MeldDisplayRecord& option);
  void Clear();
  void Layout();

  const std::vector<HandRow*>& Rows() const { return rows_; }
  const std::deque<MeldDisplayRecord>& Options() const { return options_; }
  engine::GUI* PieceAt(Piece piece) const { return pieces_[piece]; }
  engine::uiButton* CloseButton() const { return close_; }
  const RowStyle& Style() const { return style_; }

 private:
  // The frame's and the circles' place for a row.
  POINT FramePoint(HandRow* row);

  engine::GUI* pieces_[kPieceCount] = {};
  engine::uiButton* close_ = nullptr;
  std::vector<HandRow*> rows_;
  std::deque<MeldDisplayRecord> options_;
  RowStyle style_{1, 14, 0, 0};
};

}  // namespace mahjong
