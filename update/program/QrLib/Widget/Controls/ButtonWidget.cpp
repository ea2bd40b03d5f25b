/*
 * Turns mouse and key events into four button states and click notifications, and draws the image
 * of the current state with the text on top. Event handlers change the look through SetState,
 * which redraws only on a real change. Disabled is left through Enable alone; the handlers leave
 * that state untouched.
 */
#include "update/qrlib/Controls/ButtonWidget.h"
#include "update/qrlib/Controls/TextWidget.h"

#include "QrLib/Painter/SkinDC.h"
#include "platform/gdi/owned.h"

namespace update::qrlib {

ButtonWidget::ButtonWidget() { SetTextFormat(kButtonFormat); }

void ButtonWidget::SetState(State state) {
  if (state_ == state) return;
  state_ = state;
  Invalidate();
}

bool ButtonWidget::Inside(const WidgetEvent& event) const {
  // The right and bottom edges are outside: at width 16, x = 15 hits and x = 16 misses.
  return event.x >= 0 && event.y >= 0 && event.x < Width() && event.y < Height();
}

void ButtonWidget::NotifyClick() { listeners_.Notify(this); }

BOOL ButtonWidget::OnButtonDown(const WidgetEvent& event) {
  Invalidate();
  if (state_ != kDisabled && (event.flags & mask_) && Inside(event)) SetState(kPushed);
  return 1;
}

BOOL ButtonWidget::OnDragMove(const WidgetEvent& event) {
  if (state_ == kDisabled) return 1;
  if (!Inside(event)) {
    SetState(kNormal);
  } else {
    // Dragging back in with the button held shows pushed again, so leaving the area for a moment
    // doesn't lose the click.
    SetState((event.flags & mask_) ? kPushed : kHot);
  }
  return 1;
}

void ButtonWidget::OnButtonUp(const WidgetEvent& event, int cancelled) {
  if (state_ == kDisabled) return;
  // Releasing outside or a cancelled press ends without a click.
  if (cancelled || !Inside(event)) {
    SetState(kNormal);
    return;
  }
  SetState(kHot);
  if (event.flags & mask_) {
    NotifyClick();
    SetState(kNormal);
  }
}

void ButtonWidget::OnMouseMove(const WidgetEvent& event) {
  // A pushed button keeps its look here; drag and release events decide what follows.
  if (state_ == kDisabled || state_ == kPushed) return;
  SetState(Inside(event) ? kHot : kNormal);
}

void ButtonWidget::OnMouseEnter(const WidgetEvent&) {
  if (state_ != kDisabled) SetState(kHot);
}

void ButtonWidget::OnMouseLeave(const WidgetEvent&) {
  if (state_ != kDisabled) SetState(kNormal);
}

BOOL ButtonWidget::OnKeyDown(const WidgetEvent& event) {
  if (state_ == kDisabled) return 0;
  if (event.x == VK_SPACE) {
    SetState(kPushed);
    return 1;
  }
  if (event.x == VK_RETURN) {
    // Return clicks on key down, while the space bar only shows pushed and clicks on release.
    NotifyClick();
    SetState(kNormal);
    return 1;
  }
  return 0;
}

BOOL ButtonWidget::OnKeyUp(const WidgetEvent& event) {
  if (state_ == kDisabled || event.x != VK_SPACE) return 0;
  SetState(kNormal);
  NotifyClick();
  return 1;
}

void ButtonWidget::SetImagePrefix(const std::string& prefix) {
  prefix_ = prefix;
  OnRefresh();
}

void ButtonWidget::OnRefresh() {
  // images_ is indexed by State, so this order has to match the values of that enum.
  static const char* const kSuffixes[] = {".normal", ".hot", ".pushed", ".disable"};
  for (int i = 0; i < 4; ++i) images_[i] = prefix_.empty() ? nullptr : FindKitImage(prefix_ + kSuffixes[i]);
  Invalidate();
}

void ButtonWidget::Enable(BOOL enable) {
  if (enable && state_ == kDisabled) {
    SetEnabled(TRUE);
    SetState(kNormal);
  } else if (!enable && state_ != kDisabled) {
    SetEnabled(FALSE);
    SetState(kDisabled);
  }
}

const SkinImage* ButtonWidget::GetStateImage(State state) const {
  // A state without its own image falls back to the normal one, which may itself be null.
  return images_[state] ? images_[state] : images_[kNormal];
}

SIZE ButtonWidget::GetPreferredSize() const {
  return images_[kNormal] ? SIZE{images_[kNormal]->width, images_[kNormal]->height} : SIZE{16, 14};
}

void ButtonWidget::Draw(SkinDC& dc) {
  if (const SkinImage* image = GetStateImage(state_)) dc.DrawImageAt(image, 0, 0, 255);
  if (!GetText().empty()) {
    RECT text{0, 0, Width(), Height()};
    // Shifts the text by two pixels so that it moves with the press.
    if (state_ == kPushed) ::OffsetRect(&text, 2, 2);
    DrawKitText(dc, GetText(), text, GetTextColor(), GetFont(), GetTextFormat());
  }
  QrLib::Widget::Draw(dc);
}

}  // namespace update::qrlib
