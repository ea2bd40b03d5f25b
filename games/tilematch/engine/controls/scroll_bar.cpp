// The scroll bar built from one animation: back and forward buttons, the
// thumb and an optional track background.
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/gui/adopt_child.h"
#include "tilematch/engine/resource/resource_manager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace tilematch::engine {

const TypeInfo uiScrollBar::kTypeInfo = {"uiScrollBar", sizeof(uiScrollBar), &GUI::kTypeInfo};
const TypeInfo* uiScrollBar::GetTypeInfo() { return &kTypeInfo; }

// The animation's own size is the minimum, and length only extends the bar along its axis: a
// vertical bar with a 16 x 16 animation and length 100 becomes 16 x 100. The style is kept by
// pointer, so it must outlive the bar.
BOOL uiScrollBar::Create(const char* name, const ScrollBarStyle* style, int32_t length, GUI* eventTarget) {
  if (style == nullptr) return FALSE;
  Animation* animation = GetAnimationResource(style->animation);
  if (animation == nullptr) return FALSE;
  int32_t width = animation->GetWidth(), height = animation->GetHeight();
  if (style->vertical != 0)
    height = std::max(length, height);
  else
    width = std::max(length, width);
  style_ = style;
  return GUI::Create(name, width, height, eventTarget, 0);
}

BOOL uiScrollBar::OnRealize(int32_t, int32_t, GuiCreation& creation) {
  if (creation.lookKind != 0 || GetAnimationState() != nullptr) {
    UpdateLayout();
    return TRUE;
  }
  Animation* animation = style_ != nullptr ? GetAnimationResource(style_->animation) : nullptr;
  // Each of the three buttons starts four frames after the one before, at 0, 4 and 8, hence the
  // minimum of 12 frames. A thirteenth frame, index 12, is the optional track background.
  if (animation == nullptr || animation->GetFrameCount() < 12) return FALSE;
  vertical_ = style_->vertical != 0;
  // Creates one button and hands it to the bar through AdoptChild; a null result makes OnRealize
  // fail.
  auto piece = [this](const char* name, uint32_t first) -> uiButton* {
    return AdoptChild(this, std::unique_ptr<uiButton>(new (std::nothrow) uiButton),
                      [&](uiButton& b) { return b.CreateEx(name, style_->animation, first, this) != FALSE; });
  };
  if ((last_ = piece("SBTN_LAST", 0)) == nullptr) return FALSE;
  last_->SetAutoRepeat(TRUE);
  if ((thumb_ = piece("SBTN_MOVE", 4)) == nullptr) return FALSE;
  thumb_->SetDraggable(TRUE);
  if ((next_ = piece("SBTN_NEXT", 8)) == nullptr) return FALSE;
  next_->SetAutoRepeat(TRUE);
  if (animation->GetFrameCount() >= 13) {
    GUI* back = AdoptChild(this, std::unique_ptr<GUI>(new (std::nothrow) GUI), [&](GUI& b) {
      return b.CreateWithAnimationEx("SBACK", style_->animation, 12, 1, 0, 0, this, 0) != FALSE;
    });
    if (back == nullptr) return FALSE;
    back->Enable(FALSE);
    // UpdateLayout sizes this single frame to the whole track between the buttons, so it has to
    // stretch.
    back->SetStretch(TRUE);
    back->SendToBack();
    back_ = back;
  }
  UpdateLayout();
  return TRUE;
}

// Ties the bar's thickness to the back button, whatever size was asked for; the length stays free.
// Before the buttons exist nothing is changed.
BOOL uiScrollBar::OnSizing(int32_t& width, int32_t& height) {
  if (last_ != nullptr) {
    if (vertical_)
      width = last_->GetWidth();
    else
      height = last_->GetHeight();
  }
  return TRUE;
}

void uiScrollBar::OnSize(int32_t, int32_t) { UpdateLayout(); }

void uiScrollBar::NotifyPosition() {
  Notify(vertical_ ? kNotifyScrollVertical : kNotifyScrollHorizontal, static_cast<WPARAM>(position_), 0);
}

// Places the parts from position_ and range_ and does nothing until all three buttons exist. It
// sends no notification.
void uiScrollBar::UpdateLayout() {
  if (last_ == nullptr || thumb_ == nullptr || next_ == nullptr) return;
  double ratio = range_ < 1 ? 0.0 : static_cast<double>(position_) / range_;
  if (vertical_) {
    // The track is the distance the thumb can travel. With height 200, buttons of 16 and a thumb
    // of 20 it is 148; position 25 of 100 gives 37, so the thumb stands at 53.
    int32_t track = GetHeight() - last_->GetHeight() - thumb_->GetHeight() - next_->GetHeight();
    last_->SetPosition(0, 0);
    thumb_->SetPosition(0, last_->GetHeight() + static_cast<int32_t>(track * ratio));
    // The thumb is hidden when there is nothing to scroll or no room for it to move.
    thumb_->Show(range_ > 0 && track > 0);
    next_->SetPosition(0, GetHeight() - next_->GetHeight());
    if (back_ != nullptr) {
      back_->SetPosition(0, last_->GetHeight());
      back_->SetSize(back_->GetWidth(), GetHeight() - last_->GetHeight() - next_->GetHeight());
    }
  } else {
    int32_t track = GetWidth() - last_->GetWidth() - thumb_->GetWidth() - next_->GetWidth();
    last_->SetPosition(0, 0);
    thumb_->SetPosition(last_->GetWidth() + static_cast<int32_t>(track * ratio), 0);
    thumb_->Show(range_ > 0 && track > 0);
    next_->SetPosition(GetWidth() - next_->GetWidth(), 0);
    if (back_ != nullptr) {
      back_->SetPosition(last_->GetWidth(), 0);
      back_->SetSize(GetWidth() - last_->GetWidth() - next_->GetWidth(), back_->GetHeight());
    }
  }
}

// Limits the position to 0..range_ and moves the thumb, but tells no one; handlers of user input
// call NotifyPosition afterwards.
BOOL uiScrollBar::SetPos(int32_t position) {
  position_ = range_ < 1 || position < 0 ? 0 : std::min(position, range_);
  UpdateLayout();
  return TRUE;
}

// Page and step are held within 1..range, so a page of 20 with a range of 10 becomes 10. A range
// below 1 zeroes all three and disables the buttons.
BOOL uiScrollBar::SetRange(int32_t range, int32_t page, int32_t step) {
  if (range >= 1) {
    range_ = range;
    page_ = std::clamp(page, 1, range);
    step_ = std::clamp(step, 1, range);
  } else {
    range_ = page_ = step_ = 0;
  }
  bool on = range_ > 0;
  for (uiButton* button : {last_, thumb_, next_})
    if (button != nullptr) button->SetEnable(on);
  if (thumb_ != nullptr) {
    thumb_->SetDraggable(on);
    thumb_->Show(on);
  }
  // Must come last: it fits the old position into the new range, and its layout hides the thumb
  // again if the track has no room.
  return SetPos(position_);
}

void uiScrollBar::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (state != kButtonPressed || range_ <= 0 || thumb_ == nullptr) return;
  int32_t at = vertical_ ? y : x;
  int32_t thumbAt = vertical_ ? thumb_->GetY() : thumb_->GetX();
  // A press on the track moves one page toward the pointer. A press exactly at the thumb's start
  // moves nothing but is still notified.
  if (at < thumbAt)
    SetPos(position_ - page_);
  else if (at > thumbAt)
    SetPos(position_ + page_);
  NotifyPosition();
}

LRESULT uiScrollBar::OnNotify(GUI* sender, UINT code, WPARAM, LPARAM) {
  if (code == kNotifyButtonClick && range_ > 0 && (sender == last_ || sender == next_)) {
    SetPos(sender == last_ ? position_ - step_ : position_ + step_);
    NotifyPosition();
  } else if (code == kNotifyLButton && sender == thumb_) {
    // Remembers where the thumb was when pressed; OnChildDragging uses this to hold it still
    // across the bar's axis.
    dragX_ = thumb_->GetScreenX();
    dragY_ = thumb_->GetScreenY();
  }
  return 0;
}

// Corrects the proposed place in screen coordinates and derives the position from it, the reverse
// of UpdateLayout.
void uiScrollBar::OnChildDragging(GUI* child, POINT& proposed) {
  if (child != thumb_ || thumb_ == nullptr || last_ == nullptr || next_ == nullptr) return;
  int32_t offset, track;
  if (vertical_) {
    int32_t top = GetScreenY(), bottom = top + GetHeight();
    // std::clamp needs its upper bound not below its lower one; the inner max ensures that when
    // the bar is too short for its parts.
    proposed.y = std::clamp(proposed.y, top + last_->GetHeight(),
                            std::max(top + last_->GetHeight(), bottom - (next_->GetHeight() + thumb_->GetHeight())));
    proposed.x = dragX_;
    offset = proposed.y - last_->GetHeight() - top;
    track = GetHeight() - next_->GetHeight() - thumb_->GetHeight() - last_->GetHeight();
  } else {
    int32_t left = GetScreenX(), right = left + GetWidth();
    proposed.x = std::clamp(proposed.x, left + last_->GetWidth(),
                            std::max(left + last_->GetWidth(), right - (next_->GetWidth() + thumb_->GetWidth())));
    proposed.y = dragY_;
    offset = proposed.x - last_->GetWidth() - left;
    track = GetWidth() - next_->GetWidth() - thumb_->GetWidth() - last_->GetWidth();
  }
  // Without free travel there is no ratio to compute, and this also keeps zero out of the
  // division.
  if (track <= 0) return;
  int32_t position = static_cast<int32_t>(static_cast<double>(offset) / track * range_);
  if (position != position_) {
    // Set directly rather than through SetPos, whose layout would pull the thumb to the rounded
    // position during the drag. Offset 37 on a track of 148 with range 100 gives 25; fractions are
    // cut off.
    position_ = position;
    NotifyPosition();
  }
}

}  // namespace tilematch::engine
