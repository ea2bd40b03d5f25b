/*
 * Shows a text on a draggable background of nine pieces, for a limited time if asked. ShowText
 * sizes the panel from its text, OnSize fits the pieces to the new size, and OnUpdate hides the
 * panel once the timer has run out.
 */
#include "mahjong/table/tip_panel.h"

#include "mahjong/table/table_pools.h"
#include "platform/kernel/clock.h"

#include <algorithm>

namespace mahjong {
namespace {
// Entry i becomes pieces_[i], so the order has to match the Piece values.
constexpr const char* kPieceLooks[TipPanel::kPieceCount] = {
    "game.HelperBack_TL", "game.HelperBack_TC", "game.HelperBack_TR", "game.HelperBack_CL", "game.HelperBack_CC",
    "game.HelperBack_CR", "game.HelperBack_BL", "game.HelperBack_BC", "game.HelperBack_BR",
};
}  // namespace

BOOL TipPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  for (int i = 0; i < kPieceCount; ++i) {
    pieces_[i] = NewPicture(this, "游戏区背景", kPieceLooks[i]);
    if (pieces_[i] == nullptr) return FALSE;
    pieces_[i]->SetEventTarget(nullptr);
    pieces_[i]->Enable(FALSE);
  }
  // The corners keep their size, while edges and centre fill what lies between them.
  for (Piece stretched : {kTC, kBC, kCL, kCR, kCC}) pieces_[stretched]->SetStretch(TRUE);
  text_ = NewText(this, "手牌", 0xFFFFFFFFu, 0, 0);
  if (text_ == nullptr) return FALSE;
  pieces_[kCC]->MoveToBack();
  SetDraggable(TRUE);
  return TRUE;
}

void TipPanel::OnSize(int32_t w, int32_t h) {
  GUI::OnSize(w, h);
  // text_ is created last, so once it is set all nine pieces exist. A resize during creation is
  // skipped here.
  if (text_ == nullptr) return;
  engine::GUI* const* p = pieces_;
  auto W = [&](Piece i) { return p[i]->GetWidth(); };
  auto H = [&](Piece i) { return p[i]->GetHeight(); };
  p[kTL]->SetPosition(0, 0);
  p[kTR]->SetPosition(w - W(kTR), 0);
  p[kTC]->SetPosition(W(kTL), 0);
  // With corners 10 wide, a panel of 200 gets a middle of 180.
  p[kTC]->SetSize(w - W(kTL) - W(kTR), H(kTC));
  p[kBL]->SetPosition(0, h - H(kBL));
  // The bottom row is placed by the height of kBL alone, so its three pictures need the same
  // height.
  p[kBR]->SetPosition(w - W(kBR), h - H(kBL));
  p[kBC]->SetPosition(W(kTL), h - H(kBL));
  p[kBC]->SetSize(w - W(kTL) - W(kTR), H(kBC));
  p[kCL]->SetPosition(0, H(kTL));
  p[kCL]->SetSize(W(kCL), h - H(kTL) - H(kBL));
  p[kCR]->SetPosition(w - W(kCR), H(kTC));
  p[kCR]->SetSize(W(kCR), h - H(kTR) - H(kBR));
  p[kCC]->SetPosition(W(kTL), H(kTL));
  p[kCC]->SetSize(w - W(kCL) - W(kCR), h - H(kTC) - H(kBC));
}

void TipPanel::ShowText(const char* text, uint32_t ms) {
  if (text_ == nullptr) return;
  text_->SetText(text, 0);
  text_->SetPosition(60, 10);
  text_->MoveToFront();
  // Measured after SetText, so the size fits the new text. A text of 300 x 40 gives 366 x 130, one
  // of 100 x 5 the minimum of 200 x 100.
  SetSize(std::max(text_->GetTextWidth() + 66, 200), std::max(text_->GetTextHeight() + 90, 100));
  Show(TRUE);
  // A time of 0 starts no timer.
  if (ms != 0) timer_.Start(GetTickCount(), ms);
}

BOOL TipPanel::OnUpdate(float seconds) {
  if (timer_.IsRunning() && timer_.Expired(GetTickCount())) {
    timer_.Stop();
    Show(FALSE);
  }
  return GUI::OnUpdate(seconds);
}

}  // namespace mahjong
