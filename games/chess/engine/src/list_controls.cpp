// The scroll bar, the line stack and the text log.
#include "chess/engine/list_controls.h"

#include "chess/engine/gui_shell.h"
#include "chess/engine/surface.h"

#include <algorithm>

namespace chess::engine {

const EngineTypeInfo uiScrollBar::kTypeInfo = {"uiScrollBar", sizeof(uiScrollBar), &GUI::kTypeInfo};
const EngineTypeInfo TextItems::kTypeInfo = {"TextItems", sizeof(TextItems), &GUI::kTypeInfo};
const EngineTypeInfo TextLogView::kTypeInfo = {"TextLogView", sizeof(TextLogView), &GUI::kTypeInfo};

namespace {
constexpr const char* kDefaultScrollSkin = "Game.ScrollBarV_NoArrow";
constexpr int32_t kLogBottomGap = 15;
}  // namespace

// --- uiScrollBar ---

const EngineTypeInfo* uiScrollBar::GetTypeInfo() const { return &kTypeInfo; }

// Each part takes four frames of the bar's animation from first_frame on and has the bar as its
// event target, which is how clicks reach OnNotify. On failure the part is already deleted and the
// caller gets null.
uiButton* uiScrollBar::MakePart(const char* name, int32_t first_frame) {
  auto* part = new uiButton;
  if (!part->CreateWithAnimationEx(name, animation_.c_str(), first_frame, 4, 0, 0, this, 0) || !AddChild(part, 0, 0)) {
    delete part;
    return nullptr;
  }
  return part;
}

BOOL uiScrollBar::Create(const char* name, const ScrollBarStyle& style, int32_t length, GUI* event_target) {
  if (style.animation == nullptr) return FALSE;
  // The probe loads the animation only to learn its frame count and the size of frame 0. An
  // animation with fewer than kMinFrames frames is refused before any member has changed.
  GUI probe;
  if (!probe.CreateWithAnimation("probe", style.animation, 0, 0, nullptr, 0) || probe.GetFrameCount() < kMinFrames)
    return FALSE;
  vertical_ = style.vertical;
  hideWithoutRange_ = style.hideWithoutRange;
  animation_ = style.animation;
  const int32_t thick = vertical_ ? probe.GetAnimationState()->frames[0]->srcWidth
                                  : probe.GetAnimationState()->frames[0]->srcHeight;
  if (!GUI::Create(name, vertical_ ? thick : length, vertical_ ? length : thick, event_target, 0)) return FALSE;
  // Frames 0 to 11 serve the three parts, so the bar gets a background of its own only when a
  // frame exists at index kMinFrames.
  if (probe.GetFrameCount() > kMinFrames) SetAnimation(style.animation, kMinFrames, 1, FALSE);
  back_ = MakePart("SBTN_LAST", 0);
  thumb_ = MakePart("SBTN_MOVE", 4);
  next_ = MakePart("SBTN_NEXT", 8);
  if (back_ == nullptr || thumb_ == nullptr || next_ == nullptr) return FALSE;
  thumb_->SetDragFlag2(TRUE);
  SetStretch(TRUE);
  Layout();
  return TRUE;
}

int32_t uiScrollBar::Along(const GUI* part) const {
  return vertical_ ? const_cast<GUI*>(part)->GetHeight() : const_cast<GUI*>(part)->GetWidth();
}

// The room the thumb can travel: the bar's length less all three parts. A bar of 100 with buttons
// of 16 and a thumb of 8 leaves 60; a bar shorter than its parts gives 0, not a negative track.
int32_t uiScrollBar::Track() const {
  const int32_t length = vertical_ ? props()->height : props()->width;
  return std::max(length - Along(back_) - Along(next_) - Along(thumb_), 0);
}

void uiScrollBar::Layout() {
  // OnSize leads here too, and until Create has made the parts there is nothing to place.
  if (back_ == nullptr) return;
  const int32_t length = vertical_ ? props()->height : props()->width;
  // The thumb sits in proportion to the position: a back button of 16, a track of 60, a range of
  // 20 and a position of 5 give 16 + 60 * 5 / 20 = 31. The product is taken in 64 bits because
  // track times position can pass the 32-bit limit.
  const int32_t at = Along(back_) + (range_ > 0 ? static_cast<int32_t>(static_cast<int64_t>(Track()) * position_ / range_) : 0);
  if (vertical_) {
    next_->SetPosition(0, length - Along(next_));
    thumb_->SetPosition(0, at);
  } else {
    next_->SetPosition(length - Along(next_), 0);
    thumb_->SetPosition(at, 0);
  }
  thumb_->Show(range_ > 0);
}

// A range below 1 means there is nothing to scroll; a bar that hides then keeps its old page and
// step, the other kind zeroes them. The position is pulled into the new range without a
// kNotifyScrollChanged, so an owner that draws from it must refresh by itself, as
// TextLogView::RemoveNewest does.
void uiScrollBar::SetRange(int32_t range, int32_t page, int32_t step) {
  if (range < 1 && hideWithoutRange_) {
    range_ = 0;
  } else if (range < 1) {
    range_ = page_ = step_ = 0;
  } else {
    range_ = range;
    // std::clamp needs a lower bound no greater than the upper one, which holds because range is
    // at least 1 in this branch.
    page_ = std::clamp(page, 1, range);
    step_ = std::clamp(step, 1, range);
  }
  position_ = std::clamp(position_, 0, range_);
  if (hideWithoutRange_ && back_ != nullptr) {
    const BOOL active = range_ > 0;
    for (uiButton* part : {back_, thumb_, next_}) {
      part->Enable(active);
      part->Show(active);
    }
    thumb_->SetDragFlag2(active);
  }
  Layout();
  if (hideWithoutRange_ && thumb_ != nullptr) Show(thumb_->IsVisible());
}

// Clamps instead of failing, so callers may pass a value beyond either end, such as position_ -
// step_. Listeners hear only of a real change, and only after the thumb has been placed.
BOOL uiScrollBar::SetPos(int32_t position) {
  position = std::clamp(position, 0, range_);
  const bool changed = position != position_;
  position_ = position;
  Layout();
  if (changed) Notify(kNotifyScrollChanged, static_cast<WPARAM>(position_), 0);
  return TRUE;
}

void uiScrollBar::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Layout();
}

// Rewrites the proposed move so that the thumb stays on its track. With a back button of 16, a
// track of 60 and a range of 20, a thumb at 31 dragged by 100 is held at 76: the delta becomes 45
// and the position 60 * 20 / 60 = 20.
void uiScrollBar::OnChildDragging(GUI* child, POINT* delta) {
  if (child != thumb_ || delta == nullptr) return;
  // The thumb moves along the bar only; the position follows it.
  const int32_t from = vertical_ ? thumb_->GetY() : thumb_->GetX();
  const int32_t wanted = std::clamp(from + (vertical_ ? delta->y : delta->x), Along(back_), Along(back_) + Track());
  *delta = vertical_ ? POINT{0, wanted - from} : POINT{wanted - from, 0};
  const int32_t track = Track();
  const int32_t position = track > 0 ? static_cast<int32_t>(static_cast<int64_t>(wanted - Along(back_)) * range_ / track) : 0;
  if (position != position_) {
    // Set directly and not through SetPos, whose Layout would place the thumb as well while the
    // drag is moving it by delta.
    position_ = position;
    Notify(kNotifyScrollChanged, static_cast<WPARAM>(position_), 0);
  }
}

LRESULT uiScrollBar::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != kNotifyButtonClick || range_ == 0) return 0;
  if (sender == back_) SetPos(position_ - step_);
  if (sender == next_) SetPos(position_ + step_);
  return 0;
}

// --- TextItems ---

TextItems::~TextItems() {
  // Recycled lines have been detached from the child list, so this class has to delete them
  // itself.
  for (uiTextCtrl* line : recycled_) delete line;
}

const EngineTypeInfo* TextItems::GetTypeInfo() const { return &kTypeInfo; }

// Detaches the line but keeps the object for AddLine. The cast holds because AddLine adds nothing
// but uiTextCtrl children.
void TextItems::Recycle(GUI* line) {
  if (RemoveChild(line, FALSE) != nullptr) recycled_.push_back(static_cast<uiTextCtrl*>(line));
}

BOOL TextItems::AddLine(uint32_t colour, const char* text) {
  // At the limit the oldest line, which is the first child, makes room and goes to recycled_, from
  // which the next step draws.
  if (GetChildCount() >= kMaxLines) Recycle(GetNextChild(nullptr));
  uiTextCtrl* line = nullptr;
  if (!recycled_.empty()) {
    line = recycled_.front();
    recycled_.erase(recycled_.begin());
  } else {
    line = new uiTextCtrl;
    if (!line->Create("TextItem", 0, 0, nullptr, 0)) {
      delete line;
      return FALSE;
    }
  }
  if (!AddChild(line, 0, 0)) {
    // The line did not become a child, so recycled_ takes it to keep it owned.
    recycled_.push_back(line);
    return FALSE;
  }
  // A recycled line still carries the colour, limit and text of its former use, so all three are
  // set again. Layout follows because it reads the height of the finished line.
  line->SetTextColor(colour);
  line->SetLineLimit(GetWidth());
  line->SetText(text);
  Layout(0);
  return TRUE;
}

BOOL TextItems::RemoveNewest() {
  GUI* newest = GetLastChild(nullptr);
  if (newest == nullptr) return FALSE;
  Recycle(newest);
  Layout(0);
  return TRUE;
}

void TextItems::Clear() {
  while (GUI* line = GetLastChild(nullptr)) Recycle(line);
}

// Stacks the lines upwards from the bottom edge, newest lowest. In a height of 100, a newest line
// of 20 and an older one of 30 go to 80 and 50; a shift of 15 moves them down to 95 and 65.
void TextItems::Layout(int32_t shift) {
  int32_t y = GetHeight();
  for (GUI* line = GetLastChild(nullptr); line != nullptr; line = GetLastChild(line)) {
    y -= line->GetHeight();
    line->SetPosition(line->GetX(), y + shift);
  }
}

// How far the lines overflow the element, counting one extra pixel for each line: three lines of
// 20 in a height of 50 give 63 - 50 = 13. The result is zero or negative when everything fits, so
// callers must expect that.
int32_t TextItems::ContentHeight() const {
  int32_t total = 0;
  for (GUI* line = GetNextChild(nullptr); line != nullptr; line = GetNextChild(line)) total += line->GetHeight() + 1;
  return total - props()->height;
}

void TextItems::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  Layout(0);
}

BOOL TextItems::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUI::OnPaint(x, y, width, height);
  if (GetShellSurface() == nullptr) return FALSE;
  // A shift can push the newest lines past the bottom edge, so the children are painted under a
  // clip of this rectangle and the former clip is put back afterwards.
  const RECT previous = SetShellClip(RECT{x, y, x + width, y + height});
  PaintChildren();
  SetShellClip(previous);
  return FALSE;  // the lines are painted
}

// --- TextLogView ---

const EngineTypeInfo* TextLogView::GetTypeInfo() const { return &kTypeInfo; }

BOOL TextLogView::OnCreate(int32_t, int32_t) {
  items_ = new TextItems;
  if (!items_->Create("uiTextItems", 1, 1, this, 0) || !AddChild(items_, 0, 0)) {
    delete items_;
    items_ = nullptr;
    return FALSE;
  }
  scroll_ = new uiScrollBar;
  ScrollBarStyle style;
  style.vertical = 1;
  style.animation = skin_.empty() ? kDefaultScrollSkin : skin_.c_str();
  // The log is the bar's event target, so thumb drags and button clicks arrive in OnNotify as
  // kNotifyScrollChanged.
  if (!scroll_->Create("EditScroll", style, 100, this) || !AddChild(scroll_, 0, 0)) {
    delete scroll_;
    scroll_ = nullptr;
    return FALSE;
  }
  scroll_->SetRange(0, 0, 0);
  return TRUE;
}

void TextLogView::FollowContent() {
  const int32_t content = items_->ContentHeight();
  scroll_->SetRange(content, 10, 1);
  if (content > 0) scroll_->SetPos(content);
  // SetPos notifies only when the position changes, so the lines are laid out here in any case;
  // their view may have a new height at the same position.
  ShowScrolled();
}

// The bar counts from the oldest line while Layout shifts from the newest, hence the subtraction.
// With a range of 50, position 50 gives shift 0 and shows the newest line at the bottom; position
// 0 gives shift 50 and shows the oldest ones.
void TextLogView::ShowScrolled() { items_->Layout(scroll_->GetRange() - scroll_->GetPos()); }

void TextLogView::OnSize(int32_t width, int32_t height) {
  if (items_ != nullptr && scroll_ != nullptr) {
    scroll_->SetPosition(width - scroll_->GetWidth() - 3, 1);
    scroll_->SetSize(scroll_->GetWidth(), height - kLogBottomGap);
    items_->SetPosition(0, 0);
    items_->SetSize(width - scroll_->GetWidth(), height - kLogBottomGap);
    // Must come after items_ has its new size, because the overflow is measured against that
    // height.
    FollowContent();
  }
  GUI::OnSize(width, height);
}

BOOL TextLogView::AddLine(uint32_t colour, const char* text) {
  if (items_ == nullptr || !items_->AddLine(colour, text)) return FALSE;
  const int32_t content = items_->ContentHeight();
  scroll_->SetRange(std::max(content, 0), 10, 1);
  // A new line brings the view to the end, even when the user had scrolled back.
  if (content >= 1) scroll_->SetPos(content);
  ShowScrolled();
  return TRUE;
}

BOOL TextLogView::RemoveNewest() {
  if (items_ == nullptr || !items_->RemoveNewest()) return FALSE;
  // The position stays where it was unless the shorter range cuts it: at position 45, a range
  // falling from 50 to 30 moves it to 30.
  scroll_->SetRange(std::max(items_->ContentHeight(), 0), 10, 1);
  ShowScrolled();
  return TRUE;
}

void TextLogView::Clear() {
  if (items_ == nullptr) return;
  items_->Clear();
  scroll_->SetRange(0, 0, 0);
}

void TextLogView::OnMouseWheel(int32_t, int32_t, BOOL up) {
  if (scroll_ == nullptr) return;
  scroll_->SetPos(scroll_->GetPos() + (up ? -kWheelStep : kWheelStep));
  ShowScrolled();
}

LRESULT TextLogView::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (sender == scroll_ && code == kNotifyScrollChanged) ShowScrolled();
  return 0;
}

}  // namespace chess::engine
