#include "lobby/NoticeBar.h"

#include "engine/base/text.h"
#include "engine/gui/adopt_child.h"
#include "paint_clipped.h"

#include <algorithm>
#include <memory>

namespace lobby {

void NoticeBar::AddNotice(uint8_t kind, const char* text, uint32_t interval_ms, uint32_t repeats) {
  if (kind != kShownKind || repeats == 0 || repeats > kMaxRepeats) return;
  Notice notice;
  engine::CopyText(notice.text, sizeof notice.text, text != nullptr ? text : "");
  notice.kind = kind;
  notice.repeatsLeft = repeats;
  notice.intervalMs = interval_ms;
  queue_.push_back(notice);
  RequestFrameWithin(0);
}

BOOL NoticeBar::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  engine::uiTextCtrl* text = engine::AdoptChild(this, std::make_unique<engine::uiTextCtrl>(), [this](engine::uiTextCtrl& e) {
    return e.Create("文本", 0, 0, this, 0) != FALSE;
  });
  if (text == nullptr) return FALSE;
  scrollText_ = text;
  scrollText_->SetTextColor(kTextColor);
  scrollText_->Enable(FALSE);
  scrollText_->Show(TRUE);
  return TRUE;
}

void NoticeBar::StartPass(Notice& notice) {
  scrollText_->SetText(notice.text, 0);
  const int32_t width = scrollText_->GetTextWidth();
  const int32_t y = GetHeight() / 2 - scrollText_->GetTextHeight() / 2 - 2;
  if (!IsVisible()) Show(TRUE);
  scrollText_->SetPosition(GetWidth(), y);
  scrollText_->MoveLinear(-width, y, GetWidth() + width, FALSE);
  notice.delayMs = notice.intervalMs;
  --notice.repeatsLeft;
}

BOOL NoticeBar::OnUpdate(float seconds) {
  const auto elapsed = static_cast<uint32_t>(seconds * 1000.0f);
  for (Notice& notice : queue_) notice.delayMs -= std::min(notice.delayMs, elapsed);
  if (scrollText_ != nullptr && !scrollText_->IsMoving()) {
    auto due = std::find_if(queue_.begin(), queue_.end(),
                            [](const Notice& n) { return n.delayMs == 0 && n.kind == kShownKind; });
    if (due != queue_.end()) {
      StartPass(*due);
      if (due->repeatsLeft == 0) queue_.erase(due);
    } else if (queue_.empty() && IsVisible()) {
      Show(FALSE);
    }
  }
  // The next pass is due when the earliest delay runs out.
  for (const Notice& notice : queue_) RequestFrameWithin(notice.delayMs);
  if (!uiStyleCtrl::OnUpdate(seconds)) return FALSE;
  // The children (the text) wait while the mouse is over the bar.
  return GetHoverElement() != this;
}

BOOL NoticeBar::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnPaint(x, y, width, height)) return FALSE;
  detail::PaintChildrenClipped(this, RECT{x, y, x + width, y + height}, true);
  return FALSE;
}

void NoticeBar::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  if (scrollText_ == nullptr || !scrollText_->IsMoving()) return;
  POINT end{};
  scrollText_->GetPendingMove(&end);
  // At the end at once; the queue keeps one empty step, taken next frame.
  scrollText_->SetPosition(end.x, end.y);
  scrollText_->MoveLinear(end.x, end.y, 1, FALSE);
}

}  // namespace lobby
