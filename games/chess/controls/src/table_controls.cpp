#include "chess/controls/table_controls.h"

#include "chess/controls/zoom_back.h"
#include "chess/engine/base_controls.h"
#include "platform/kernel/clock.h"

#include <algorithm>

namespace chess::controls {

namespace eng = ::chess::engine;

// --- uiMahClock ---

const EngineTypeInfo uiMahClock::kTypeInfo = {"uiMahClock", sizeof(uiMahClock), &GUI::kTypeInfo};
const EngineTypeInfo* uiMahClock::GetTypeInfo() const { return &kTypeInfo; }

void uiMahClock::Reset() {
  startSeconds_ = remaining_ = userValue_ = running_ = lastStep_ = 0;
  warningSound_.clear();
  warningThreshold_ = 5;
}

bool uiMahClock::Start(uint32_t seconds, uint32_t user_value) {
  if (seconds == 0) return false;
  userValue_ = user_value;
  startSeconds_ = remaining_ = seconds;
  SetNumber(seconds);
  lastStep_ = GetTickCount();
  running_ = 1;
  return true;
}

BOOL uiMahClock::OnUpdate(float seconds) {
  if (running_) {
    const uint32_t now = GetTickCount();
    if ((now - lastStep_) / 1000 != 0) {
      if (remaining_ - 1 < warningThreshold_ && !warningSound_.empty()) PlaySound(warningSound_.c_str());
      remaining_ -= 1;
      lastStep_ = now;
    }
    if (remaining_ == 0) {
      Notify(kNotifyTurnClockZero, userValue_, 0);
      Invalidate(nullptr, TRUE);
      running_ = 0;
      userValue_ = 0;
    }
    SetNumber(remaining_);
  }
  return GUI::OnUpdate(seconds);
}

// --- uiBuffer ---

const EngineTypeInfo uiBuffer::kTypeInfo = {"uiBuffer", sizeof(uiBuffer), &GUI::kTypeInfo};
const EngineTypeInfo* uiBuffer::GetTypeInfo() const { return &kTypeInfo; }

int uiBuffer::Arrange() {
  int32_t x = 0, y = 0, width = 0, height = 0;
  // An extent starts at the first child's size; later children add the gap
  // and, with a gap, their own size.
  auto grow = [](int32_t& extent, int32_t gap, int32_t size) {
    if (extent == 0) {
      extent = size;
    } else {
      extent += gap;
      if (gap != 0) extent += size;
    }
  };
  for (GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child)) {
    if (!child->IsVisible()) continue;
    child->SetPosition(x, y);
    grow(width, disX_, child->GetWidth());
    grow(height, disY_, child->GetHeight());
    if (disX_ != 0) x += disX_ + child->GetWidth();
    if (disY_ != 0) y += disY_ + child->GetHeight();
  }
  SetSize(width, height);
  return 1;
}

// --- uiMessageBox ---

const EngineTypeInfo uiMessageBox::kTypeInfo = {"uiMessageBox", sizeof(uiMessageBox), &GUI::kTypeInfo};
const EngineTypeInfo* uiMessageBox::GetTypeInfo() const { return &kTypeInfo; }

LRESULT uiMessageBox::OnNotify(GUI* sender, uint32_t code, WPARAM, LPARAM) {
  if (code != eng::kNotifyButtonClick || sender == nullptr) return 0;
  if (std::find(buttons_.begin(), buttons_.end(), sender) == buttons_.end()) return 0;
  if (reCentre_) CenterOn(GetParent(), 0, 0);
  Show(FALSE);
  return 0;
}

// --- PlayerFace ---

void PlayerFace::SetParts(const Parts& parts) {
  popup_ = parts.popup;
  defaultFace_ = parts.defaultFace;
  face_ = parts.face;
  name_ = parts.name;
  score_ = parts.score;
  rank_ = parts.rank;
  blog_ = parts.blog;
}

int PlayerFace::SetTextOf(eng::uiTextCtrl* text, const char* value) {
  if (text == nullptr) return 0;
  text->SetText(value != nullptr ? value : "");
  return 1;
}

int PlayerFace::SetFaceImage(const char* name) {
  if (name == nullptr || *name == '\0' || face_ == nullptr) return 0;
  face_->SetBackImage(name, face_->GetWidth(), face_->GetHeight());
  return 1;
}

int PlayerFace::SetDefaultFace(bool flag) {
  if (defaultFace_ == nullptr) return 0;
  defaultFace_->SetFrame(flag ? 0 : 1, TRUE, FALSE);
  return 1;
}

void PlayerFace::OnMouseEnter() {
  if (hidePending_) {
    timer_.Stop();
    hidePending_ = false;
  } else if (popup_ != nullptr && !popup_->IsVisible()) {
    timer_.Start(GetTickCount(), delay_);
    showPending_ = true;
    WantUpdates();
  }
}

void PlayerFace::OnMouseLeave() {
  if (showPending_) {
    timer_.Stop();
    showPending_ = false;
  } else if (popup_ != nullptr && popup_->IsVisible()) {
    timer_.Start(GetTickCount(), delay_);
    hidePending_ = true;
    WantUpdates();
  }
}

void PlayerFace::Tick(uint32_t now) {
  if (popup_ == nullptr || !timer_.IsRunning() || !timer_.Expired(now) || showPending_ == hidePending_) return;
  timer_.Stop();
  const bool show = showPending_;
  showPending_ = hidePending_ = false;
  popup_->PlayEffect(show ? TRUE : FALSE);
}

BOOL PlayerFace::OnUpdate(float seconds) {
  Tick(GetTickCount());
  // No pop-up waits for its delay: it rests until the mouse comes or goes.
  if (!timer_.IsRunning()) RestUpdate(UpdateOf<PlayerFace>());
  return GUI::OnUpdate(seconds);
}

// --- the props containers ---

const EngineTypeInfo uiPropCase::kTypeInfo = {"uiPropCase", sizeof(uiPropCase), &GUI::kTypeInfo};
const EngineTypeInfo* uiPropCase::GetTypeInfo() const { return &kTypeInfo; }
const EngineTypeInfo uiPropView::kTypeInfo = {"uiPropView", sizeof(uiPropView), &GUI::kTypeInfo};
const EngineTypeInfo* uiPropView::GetTypeInfo() const { return &kTypeInfo; }

namespace {
uint32_t U32At(const std::array<uint8_t, kPropInfoBytes>& r, size_t at) {
  return static_cast<uint32_t>(r[at]) | static_cast<uint32_t>(r[at + 1]) << 8 |
         static_cast<uint32_t>(r[at + 2]) << 16 | static_cast<uint32_t>(r[at + 3]) << 24;
}
constexpr size_t kIngotsAt = 4, kCharmAt = 8, kItemsAt = 60, kIdsAt = 64, kCountsAt = 460;
}  // namespace

uint32_t uiPropView::Ingots() const { return U32At(info_, kIngotsAt); }
uint32_t uiPropView::Charm() const { return U32At(info_, kCharmAt); }
size_t uiPropView::ItemCount() const { return std::min<size_t>(info_[kItemsAt], kPropItemsMax); }
uint32_t uiPropView::ItemId(size_t i) const { return U32At(info_, kIdsAt + 4 * i); }
uint32_t uiPropView::ItemCountOf(size_t i) const { return U32At(info_, kCountsAt + 4 * i); }

}  // namespace chess::controls
