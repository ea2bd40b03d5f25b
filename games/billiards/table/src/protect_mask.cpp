/*
 * Lays a picture at alpha 60 and a hint text over its area. OnCreate builds both; OnSize stretches
 * the cover to the new size and then centres the hint on it, 50 above the middle, so the cover
 * must be resized first.
 */
#include "billiards/table/protect_mask.h"

namespace billiards {

SharedFont ProtectMask::font{"宋体", 24, 0x10000004u};

BOOL ProtectMask::OnCreate(int32_t width, int32_t height) {
  const DWORD hint_font = fontUse_.Get();
  cover_ = new engine::GUI;
  if (!cover_->CreateWithAnimation("底图", "Game.ProtectMask", 0, 0, nullptr, 0) || !AddChild(cover_, 0, 0))
    return FALSE;
  cover_->Enable(FALSE);
  cover_->AdjustAnimationAlpha(60, 0, -1);
  hint_ = new uiTextStroke;
  if (!hint_->Create("Hint", 1, 1, nullptr, 0) || !AddChild(hint_, 0, 0)) return FALSE;
  hint_->Enable(FALSE);
  if (hint_font != 0) hint_->SetFont(hint_font);
  hint_->SetColors(0xFFFFDEBEu, 0xFF783506u);
  hint_->SetText(kHint);
  return GUI::OnCreate(width, height);
}

void ProtectMask::OnSize(int32_t width, int32_t height) {
  // A size that arrives before the cover exists goes straight to the base class.
  if (cover_ != nullptr) {
    cover_->SetSize(width, height);
    cover_->SetStretch(TRUE);
    hint_->CenterOn(cover_, 0, -50);
  }
  GUI::OnSize(width, height);
}

}  // namespace billiards
