// TipPanel: a tip bubble of nine frame pieces around a text that can hide
// itself after a delay.
#pragma once

#include "engine/base/tick_timer.h"
#include "engine/controls/text_ctrl.h"
#include "engine/gui/gui.h"

#include <cstdint>

namespace mahjong {

class TipPanel : public engine::GUI {
 public:
  enum Piece { kTL, kTC, kTR, kCL, kCC, kCR, kBL, kBC, kBR, kPieceCount };

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;

  // Shows the text; with `ms` not 0 the panel hides itself that long after.
  void ShowText(const char* text, uint32_t ms);

  engine::GUI* PieceAt(Piece piece) const { return pieces_[piece]; }
  engine::uiTextCtrl* Text() const { return text_; }
  const engine::TickTimer& Timer() const { return timer_; }

 private:
  engine::GUI* pieces_[kPieceCount] = {};
  engine::uiTextCtrl* text_ = nullptr;
  engine::TickTimer timer_;
};

}  // namespace mahjong
