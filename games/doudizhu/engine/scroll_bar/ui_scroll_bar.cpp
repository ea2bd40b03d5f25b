#include "doudizhu/engine/scroll_bar/ui_scroll_bar.h"

#include "doudizhu/engine/gui/adopt_child.h"
#include "doudizhu/engine/widgets/widgets.h"

#include <algorithm>
#include <memory>

namespace doudizhu::engine {

namespace {

// The size of a button look; false when the look is missing.
bool LookSize(const char* key, SIZE* out) {
  uiButton probe;
  if (probe.Create("probe", key, nullptr) == 0) return false;
  *out = probe.GetSize();
  return true;
}

uiButton* AddButton(GUI* bar, const char* name, const char* key) {
  return AdoptChild(bar, std::make_unique<uiButton>(), [&](uiButton& b) { return b.Create(name, key, bar) != 0; });
}

}  // namespace

const EngineTypeInfo uiScrollBar::kTypeInfo{"uiScrollBar", 56, &GUI::kTypeInfo};

const EngineTypeInfo* uiScrollBar::GetTypeInfo() const { return &kTypeInfo; }

GUI* uiScrollBar::GetThumb() const { return thumb_; }

int uiScrollBar::Create(const char* name, const ScrollBarStyle* style, int32_t minimum_length, GUI* parent) {
  if (style == nullptr) return 0;
  SIZE last{}, move{}, next{};
  if (!LookSize(style->last, &last) || !LookSize(style->move, &move) || !LookSize(style->next, &next)) return 0;
  int32_t width, height;
  if (style->vertical != 0) {
    width = last.cx;
    height = std::max<int32_t>(last.cy + next.cy, minimum_length);
  } else {
    width = std::max<int32_t>(last.cx + next.cx, minimum_length);
    height = last.cy;
  }
  if (GUI::Create(name, width, height, parent, const_cast<ScrollBarStyle*>(style)) == 0) return 0;
  if (parent != nullptr) parent->AddChild(this, 0, 0);
  return 1;
}

int uiScrollBar::OnCreateEx(int32_t, int32_t, void* param) {
  const auto* style = static_cast<const ScrollBarStyle*>(param);
  if (style == nullptr) return 0;
  vertical_ = style->vertical;
  if ((last_ = AddButton(this, "SBTN_LAST", style->last)) == nullptr) return 0;
  last_->SetAutoRepeat(1);
  if ((thumb_ = AddButton(this, "SBTN_MOVE", style->move)) == nullptr) return 0;
  thumb_->SetDraggable(1);
  if ((next_ = AddButton(this, "SBTN_NEXT", style->next)) == nullptr) return 0;
  next_->SetAutoRepeat(1);
  if (style->back[0] != 0) {
    GUI* back = AdoptChild(this, std::make_unique<GUI>(), [&](GUI& b) {
      return b.CreateWithTexture("SBACK", style->back, 0, 0, 0, 0, this, nullptr) != 0;
    });
    if (back != nullptr) {
      back->Enable(0);
      back->SendToBack();
      background_ = back;
    }
  }
  UpdateLayout();
  return 1;
}

int uiScrollBar::OnSizing(int32_t* width, int32_t* height, int32_t* stretch) {
  if (last_ != nullptr) {
    if (vertical_ != 0)
      *width = last_->GetWidth();
    else
      *height = last_->GetHeight();
  }
  return GUI::OnSizing(width, height, stretch);
}

int uiScrollBar::OnSize(int32_t width, int32_t height) {
  UpdateLayout();
  return GUI::OnSize(width, height);
}

void uiScrollBar::UpdateLayout() {
  if (last_ == nullptr || thumb_ == nullptr || next_ == nullptr) return;
  const bool vertical = vertical_ != 0;
  const int32_t length = vertical ? GetHeight() : GetWidth();
  const int32_t back_len = vertical ? last_->GetHeight() : last_->GetWidth();
  const int32_t next_len = vertical ? next_->GetHeight() : next_->GetWidth();
  const int32_t thumb_len = vertical ? thumb_->GetHeight() : thumb_->GetWidth();
  const int32_t track = length - next_len - thumb_len - back_len;
  const int32_t along = range_ > 0 ? static_cast<int32_t>(static_cast<double>(position_) / range_ * track) : 0;
  last_->SetPosition(0, 0);
  if (vertical) {
    thumb_->SetPosition(0, along + back_len);
    next_->SetPosition(0, length - next_len);
  } else {
    thumb_->SetPosition(along + back_len, 0);
    next_->SetPosition(length - next_len, 0);
  }
  thumb_->SetVisible(track > 0 ? 1 : 0);
  if (background_ != nullptr) {
    const int32_t span = length - next_len - back_len;
    if (vertical) {
      background_->SetPosition(0, back_len);
      background_->SetSize(background_->GetWidth(), span, 1);
    } else {
      background_->SetPosition(back_len, 0);
      background_->SetSize(span, background_->GetHeight(), 1);
    }
  }
}

int uiScrollBar::SetRange(int32_t range, int32_t page, int32_t step) {
  if (range > 0) range_ = range;
  if (page > 0) page_ = std::min(page, range_);
  if (step > 0) step_ = std::min(step, range_);
  UpdateLayout();
  return 1;
}

int uiScrollBar::SetPos(int32_t position) {
  position_ = position < 0 ? 0 : std::min(position, range_);
  UpdateLayout();
  return 1;
}

void uiScrollBar::NotifyPos() {
  Notify(vertical_ != 0 ? kNotifyScrollVertical : kNotifyScrollHorizontal, static_cast<WPARAM>(range_), position_);
}

void uiScrollBar::OnNotify(GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == kNotifyButtonClick && (sender == last_ || sender == next_)) {
    SetPos(sender == last_ ? position_ - step_ : position_ + step_);
    NotifyPos();
  } else if (code == kNotifyLButton && sender == thumb_) {
    anchor_ = thumb_->GetScreenPosition();
  }
  GUI::OnNotify(sender, code, wparam, lparam);
}

void uiScrollBar::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (state == kButtonPressed && thumb_ != nullptr) {
    const POINT thumb = thumb_->GetPosition();
    const int32_t at = vertical_ != 0 ? y : x;
    const int32_t edge = vertical_ != 0 ? thumb.y : thumb.x;
    int32_t position = position_;
    if (at < edge) position -= page_;
    if (at > edge) position += page_;
    SetPos(position);
    NotifyPos();
  }
  GUI::OnLButton(x, y, state);
}

void uiScrollBar::OnChildDragging(GUI* child, int32_t* x, int32_t* y) {
  if (child != thumb_ || thumb_ == nullptr) return;
  const bool vertical = vertical_ != 0;
  const POINT bar = GetScreenPosition();
  const int32_t start = vertical ? bar.y : bar.x;
  const int32_t length = vertical ? GetHeight() : GetWidth();
  const int32_t back_len = vertical ? last_->GetHeight() : last_->GetWidth();
  const int32_t next_len = vertical ? next_->GetHeight() : next_->GetWidth();
  const int32_t thumb_len = vertical ? thumb_->GetHeight() : thumb_->GetWidth();
  int32_t* along = vertical ? y : x;
  *along = std::clamp(*along, start + back_len, std::max(start + back_len, start + length - (thumb_len + next_len)));
  if (vertical)
    *x = anchor_.x;
  else
    *y = anchor_.y;
  const int32_t track = length - next_len - thumb_len - back_len;
  const int32_t position =
      track > 0 ? static_cast<int32_t>(static_cast<double>(*along - start - back_len) / track * range_) : 0;
  if (position != position_) {
    position_ = position;
    NotifyPos();
  }
}

}  // namespace doudizhu::engine
