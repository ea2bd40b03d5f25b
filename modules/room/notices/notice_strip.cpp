#include "notices/notice_strip.h"

#include <memory>

#include "engine/base/text.h"
#include "engine/gui/adopt_child.h"
#include "engine/surface/surface.h"

namespace TableRoomOne {

BOOL NoticeStrip::OnCreate(int32_t width, int32_t height) {
  if (!uiStyleCtrl::OnCreate(width, height)) return FALSE;
  text_ = engine::AdoptChild(this, std::make_unique<engine::uiTextCtrl>(),
                             [](engine::uiTextCtrl& e) { return e.Create("文本", 0, 0, nullptr, 0) != FALSE; });
  if (text_ == nullptr) return FALSE;
  text_->SetTextColor(0xFF000000u);
  text_->Enable(FALSE);
  text_->Show(TRUE);
  return TRUE;
}

int NoticeStrip::AddNotice(uint8_t kind, uint8_t type, const char* text, uint32_t interval_ms, uint32_t count) {
  if (kind != kNoticeKind || count < 1 || count > kMaxCount) return 0;
  ScheduledNotice notice;
  engine::CopyText(notice.text, sizeof notice.text, text ? text : "");
  notice.kind = kind;
  notice.type = type;
  notice.count = count;
  notice.interval_ms = interval_ms;
  notices_.push_back(notice);
  RequestFrameWithin(0);
  return 1;
}

BOOL NoticeStrip::OnUpdate(float seconds) {
  const uint32_t elapsed = seconds > 0 ? static_cast<uint32_t>(seconds * 1000) : 0;
  for (ScheduledNotice& notice : notices_) notice.left_ms = notice.left_ms > elapsed ? notice.left_ms - elapsed : 0;
  for (auto it = notices_.begin(); it != notices_.end(); ++it) {
    if (it->left_ms != 0 || it->kind != kNoticeKind) continue;
    Notify(kNotifyNoticeDue, it->type, reinterpret_cast<LPARAM>(&*it));
    it->left_ms = it->interval_ms;
    if (--it->count == 0) notices_.erase(it);
    break;
  }
  if (IsVisible() && text_ && !text_->IsMoving() && notices_.empty()) Show(FALSE);
  // The next notice is due when the earliest wait runs out.
  for (const ScheduledNotice& notice : notices_) RequestFrameWithin(notice.left_ms);
  return uiStyleCtrl::OnUpdate(seconds);
}

BOOL NoticeStrip::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  RECT clip{x, y, x + width, y + height};
  RECT old{};
  const BOOL clipped = SetShellClipRect(&clip, &old);
  uiStyleCtrl::OnPaint(x, y, width, height);
  for (GUI* child = GetNextChild(nullptr); child; child = GetNextChild(child))
    if (child->IsVisible()) child->Repaint();
  if (clipped) SetShellClipRect(&old, nullptr);
  return FALSE;
}

void NoticeStrip::OnSize(int32_t width, int32_t height) {
  uiStyleCtrl::OnSize(width, height);
  POINT end{};
  if (text_ && text_->GetPendingMove(&end) > 0) {
    text_->SetPosition(end.x, end.y);
    text_->MoveLinear(end.x, end.y, 1, FALSE);
  }
}

}  // namespace TableRoomOne
