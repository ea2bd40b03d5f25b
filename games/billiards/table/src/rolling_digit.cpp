/*
 * Shows one digit that changes by rolling downwards, using one image at rest and a moving pair.
 * RollTo hides the resting image and slides the pair, and EndRoll brings the resting image back
 * when a move ends. A roll asked for during another waits in pending_ until OnUpdate starts it.
 */
#include "billiards/table/rolling_digit.h"

namespace billiards {

BOOL RollingDigit::OnCreate(int32_t width, int32_t height) {
  Enable(FALSE);
  for (GUIEx*& image : images_) {
    image = new GUIEx;
    if (!image->Create("数字UI", 1, 1, this, 0) || !AddChild(image, 0, 0)) return FALSE;
    image->Enable(FALSE);
    image->Show(FALSE);
  }
  return GUI::OnCreate(width, height);
}

// Puts all images on frame 0, so set the look before the digit. Before OnCreate the call does
// nothing and does not record the name.
void RollingDigit::SetLook(const char* name) {
  if (name == nullptr || look_ == name || images_[kCurrent] == nullptr) return;
  look_ = name;
  for (GUIEx* image : images_) {
    image->SetAnimation(name, 0, 10, FALSE);
    image->SetFrame(0, TRUE, TRUE);
    image->SizeToLook(TRUE);
  }
  SetSize(images_[kCurrent]->GetWidth(), images_[kCurrent]->GetHeight());
}

void RollingDigit::Show(int32_t digit) {
  if (images_[kCurrent] == nullptr) return;
  // current_ keeps the old digit here. RollTo also checks visibility, so a digit hidden this way
  // does not roll out later.
  if (digit == kNone) {
    images_[kCurrent]->Show(FALSE);
  } else {
    current_ = digit;
    images_[kCurrent]->SetFrame(digit, TRUE, TRUE);
    images_[kCurrent]->Show(TRUE);
  }
  GUI::Show(TRUE);
}

BOOL RollingDigit::RollTo(int32_t digit, float seconds) {
  GUIEx* current = images_[kCurrent];
  GUIEx* out = images_[kOutgoing];
  GUIEx* in = images_[kIncoming];
  if (current == nullptr) return FALSE;
  if (out->IsStepping() || in->IsStepping()) {
    // One request is held, and a later one overwrites it. TRUE here means accepted, not started.
    pending_ = TRUE;
    pendingDigit_ = digit;
    pendingSeconds_ = seconds;
    return TRUE;
  }
  const BOOL was_visible = current->IsVisible();
  if (digit == current_ && was_visible) return FALSE;
  const int32_t frames = MotionFrames(seconds);
  GUI::Show(TRUE);
  // With y 0 and a height of 20, the new digit moves from -20 to 0 while the old one moves from 0
  // to 20. OnPaint clips both to the control's rectangle.
  const int32_t x = current->GetX(), y = current->GetY(), h = current->GetHeight();
  if (current_ != kNone) out->SetFrame(current_, TRUE, TRUE);
  out->SetPosition(x, y);
  if (digit != kNone) in->SetFrame(digit, TRUE, TRUE);
  in->SetPosition(x, y - h);
  in->MoveTo(x, y, frames);
  out->MoveTo(x, y + h, frames);
  out->Show(was_visible && current_ != kNone);
  in->Show(digit != kNone);
  current->Show(FALSE);
  current_ = digit;
  // A roll of no frames has nothing to move: it ends at once.
  if (frames <= 0) EndRoll();
  return TRUE;
}

// Either moving image can trigger this, and a second call just repeats the same settings. For
// kNone the resting image stays hidden, as RollTo left it.
void RollingDigit::EndRoll() {
  if (current_ != kNone) {
    images_[kCurrent]->SetFrame(current_, TRUE, TRUE);
    images_[kCurrent]->Show(TRUE);
  }
  images_[kOutgoing]->Show(FALSE);
  images_[kIncoming]->Show(FALSE);
}

void RollingDigit::SetAlpha(uint8_t alpha) {
  for (GUIEx* image : images_)
    if (image != nullptr) image->AdjustAnimationAlpha(alpha, 0, -1);
}

BOOL RollingDigit::OnUpdate(float seconds) {
  if (pending_) {
    // Cleared before the call, because RollTo sets it again if the pair is still moving.
    pending_ = FALSE;
    RollTo(pendingDigit_, pendingSeconds_);
  }
  return GUI::OnUpdate(seconds);
}

BOOL RollingDigit::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  const ScopedClip clip(this, RECT{x, y, x + width, y + height});
  GUI::OnPaint(x, y, width, height);
  PaintChildren(this, nullptr, nullptr);
  return FALSE;
}

LRESULT RollingDigit::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == kNotifyMoveDone && sender != nullptr &&
      (sender == images_[kOutgoing] || sender == images_[kIncoming])) {
    EndRoll();
    return 0;
  }
  return GUI::OnNotify(sender, code, wparam, lparam);
}

}  // namespace billiards
