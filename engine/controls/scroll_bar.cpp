#include "engine/controls/scroll_bar.h"

#include <algorithm>
#include <memory>

#include "engine/gui/adopt_child.h"

namespace engine {

const EngineTypeInfo uiScrollBar::kTypeInfo = {"uiScrollBar", sizeof(uiScrollBar), &GUI::kTypeInfo};

namespace {
constexpr int32_t kLastFirstFrame = 0;
constexpr int32_t kThumbFirstFrame = 4;
constexpr int32_t kNextFirstFrame = 8;
}  // namespace

const EngineTypeInfo* uiScrollBar::GetTypeInfo() const { return &kTypeInfo; }

uiButton* uiScrollBar::MakePart(const char* name, const char* animation, int32_t first_frame) {
  return AdoptChild(this, std::make_unique<uiButton>(),
                    [&](uiButton& part) { return part.Create(name, animation, first_frame, this) != FALSE; });
}

BOOL uiScrollBar::Create(const char* name, const ScrollBarStyle& style, int32_t length, GUI* event_target) {
  if (style.animation == nullptr || IsCreated()) return FALSE;
  const int32_t frames = CountFrames(style.animation);
  if (frames < kMinFrames) return FALSE;
  vertical_ = style.vertical ? 1 : 0;
  if (!GUI::Create(name, 1, 1, event_target, 0)) return FALSE;
  if (frames > kBackFrame) {
    GUI* back = AdoptChild(this, std::make_unique<GUI>(), [&](GUI& e) {
      return e.CreateWithAnimationEx("SBACK", style.animation, kBackFrame, 1, 0, 0, this, 0) != FALSE;
    });
    if (back == nullptr) return FALSE;
    back->SetStretch(TRUE);
    back->Enable(FALSE);
    back->Show(TRUE);
    back_ = back;
  }
  last_ = MakePart("SBTN_LAST", style.animation, kLastFirstFrame);
  thumb_ = last_ != nullptr ? MakePart("SBTN_MOVE", style.animation, kThumbFirstFrame) : nullptr;
  next_ = thumb_ != nullptr ? MakePart("SBTN_NEXT", style.animation, kNextFirstFrame) : nullptr;
  if (next_ == nullptr) return FALSE;
  last_->SetAutoRepeat(TRUE);
  next_->SetAutoRepeat(TRUE);
  thumb_->SetDraggable(TRUE);
  if (vertical_)
    SetSize(last_->GetWidth(), length);
  else
    SetSize(length, last_->GetHeight());
  SetRange(range_, page_, step_);
  return TRUE;
}

int32_t uiScrollBar::CountFrames(const char* animation) {
  GUI probe;
  return probe.CreateWithAnimation("probe", animation, 0, 0, nullptr, 0) ? probe.GetFrameCount() : 0;
}

int32_t uiScrollBar::Along(GUI* part, bool vertical) { return vertical ? part->GetHeight() : part->GetWidth(); }

int32_t uiScrollBar::Track() const {
  auto* self = const_cast<uiScrollBar*>(this);
  const bool v = vertical_ != 0;
  return Along(self, v) - Along(next_, v) - Along(thumb_, v) - Along(last_, v);
}

void uiScrollBar::SetRange(int32_t range, int32_t page, int32_t step) {
  if (range >= 1) {
    range_ = range;
    page_ = std::clamp(page, 1, range);
    step_ = std::clamp(step, 1, range);
  } else {
    range_ = page_ = step_ = 0;
  }
  const BOOL live = range_ > 0;
  if (last_ != nullptr) last_->SetEnable(live);
  if (next_ != nullptr) next_->SetEnable(live);
  if (thumb_ != nullptr) {
    thumb_->SetEnable(live);
    thumb_->Show(live);
    thumb_->SetDraggable(live);
  }
  position_ = range_ < 1 ? 0 : std::clamp(position_, 0, range_);
  UpdateLayout();
}

BOOL uiScrollBar::SetPos(int32_t position) {
  position_ = range_ < 1 || position < 0 ? 0 : std::min(position, range_);
  UpdateLayout();
  return TRUE;
}

void uiScrollBar::UpdateLayout() {
  if (last_ == nullptr || thumb_ == nullptr || next_ == nullptr) return;
  const bool v = vertical_ != 0;
  auto place = [v](GUI* part, int32_t along) { part->SetPosition(v ? 0 : along, v ? along : 0); };
  const double ratio = range_ < 1 ? 0.0 : static_cast<double>(position_) / range_;
  const int32_t bar = Along(this, v);
  const int32_t last = Along(last_, v);
  const int32_t next = Along(next_, v);
  const int32_t track = Track();
  place(last_, 0);
  place(thumb_, static_cast<int32_t>(track * ratio) + last);
  thumb_->Show(range_ > 0 && track > 0);
  place(next_, bar - next);
  if (back_ != nullptr) {
    place(back_, last);
    if (v)
      back_->SetSize(GetWidth(), bar - next - last);
    else
      back_->SetSize(bar - next - last, GetHeight());
  }
}

void uiScrollBar::Changed() { Notify(vertical_ ? kNotifyVScroll : kNotifyHScroll, static_cast<WPARAM>(position_), 0); }

void uiScrollBar::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  UpdateLayout();
}

LRESULT uiScrollBar::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != kNotifyButtonClick || range_ < 1 || (sender != last_ && sender != next_)) return 0;
  SetPos(sender == last_ ? position_ - step_ : position_ + step_);
  Changed();
  return 0;
}

void uiScrollBar::OnLButton(int32_t local_x, int32_t local_y, int32_t state) {
  if (state == kButtonDown && range_ >= 1 && thumb_ != nullptr) {
    const bool v = vertical_ != 0;
    const int32_t at = v ? local_y : local_x;
    const int32_t thumb = v ? thumb_->GetY() : thumb_->GetX();
    if constexpr (kScrollPressOnThumbNotifies) {
      SetPos(at < thumb ? position_ - page_ : at > thumb ? position_ + page_ : position_);
      Changed();
    } else if (at < thumb) {
      SetPos(position_ - page_);
      Changed();
    } else if (at >= thumb + Along(thumb_, v)) {
      SetPos(position_ + page_);
      Changed();
    }
  }
  if constexpr (kScrollPressOnThumbNotifies) GUI::OnLButton(local_x, local_y, state);
}

void uiScrollBar::OnChildDragging(GUI* sender, POINT* shell_position) {
  if (sender != thumb_ || thumb_ == nullptr || shell_position == nullptr) return;
  const bool v = vertical_ != 0;
  if (!thumb_->IsShellDragTarget()) dragOrigin_ = POINT{thumb_->GetScreenX(), thumb_->GetScreenY()};
  const int32_t last = Along(last_, v);
  const int32_t track = Track();
  const int32_t origin = v ? GetScreenY() : GetScreenX();
  int32_t offset = (v ? shell_position->y : shell_position->x) - origin;
  offset = std::clamp(offset, last, last + std::max(track, 0));
  if (v) {
    shell_position->x = GetScreenX();
    shell_position->y = origin + offset;
  } else {
    shell_position->x = origin + offset;
    shell_position->y = GetScreenY();
  }
  if (range_ < 1 || track <= 0) return;
  const int32_t position = static_cast<int32_t>(static_cast<double>(offset - last) / track * range_);
  if (position == position_) return;
  position_ = position;
  Changed();
}

}  // namespace engine
