#include "mahjong/table/status_panels.h"

#include "engine/animation/animation.h"
#include "engine/resource/resource_manager.h"
#include "mahjong/table/table_pools.h"

#include <memory>

namespace mahjong {
namespace {

constexpr const char* kClockNumber = "game.ClockNumber";
constexpr uint32_t kWarningSeconds = 5;

}  // namespace

BOOL ClockPanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  case_ = NewPicture(this, "钟壳", "game.ClockBack");
  pointer_ = NewPicture(this, "朝向", "game.ClockAspect");
  left_ = NewPicture(this, "数字左", kClockNumber);
  right_ = NewPicture(this, "数字右", kClockNumber);
  if (!case_ || !pointer_ || !left_ || !right_) return FALSE;
  SetSize(case_->GetWidth(), case_->GetHeight());
  engine::Animation* digits = engine::GetAnimationResource(kClockNumber);
  const int32_t a = digits ? digits->GetWidth() : left_->GetWidth();
  const int32_t b = digits ? digits->GetHeight() : left_->GetHeight();
  left_->SetPosition((GetWidth() - 2 * a - 2) / 2, (GetHeight() - b) / 2);
  right_->SetPosition(left_->GetPosition().x + a + 1, left_->GetPosition().y);
  return TRUE;
}

void ClockPanel::SetSeconds(uint32_t seconds) {
  if (case_ == nullptr) return;
  const uint32_t v = seconds % 100;
  left_->SetFrame(static_cast<int32_t>(v / 10), TRUE, TRUE);
  right_->SetFrame(static_cast<int32_t>(v % 10), TRUE, TRUE);
  engine::AnimationState* look = case_->GetAnimationState();
  if (v > kWarningSeconds) {
    if (look) look->Play(0, 1, FALSE);
    case_->SetFrame(0, TRUE, TRUE);
    warning_ = false;
  } else if (!warning_) {
    if (look) look->Play(-1, 1, FALSE);
    warning_ = true;
  }
}

void ClockPanel::SetAspect(int16_t direction) {
  aspect_ = direction;
  if (pointer_ == nullptr) return;
  const int32_t x = (GetWidth() - pointer_->GetWidth()) / 2 - 2;
  if (direction == 0) {
    pointer_->SetFrame(3, TRUE, TRUE);
    pointer_->SetPosition(x, -20);
  } else if (direction == 1) {
    pointer_->SetFrame(1, TRUE, TRUE);
    pointer_->SetPosition(x, GetHeight() - 11);
  } else {
    pointer_->Show(FALSE);
    return;
  }
  pointer_->Show(TRUE);
}

BOOL TrustMarker::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  picture_ = NewPicture(this, "开始标志", "game.Trust");
  if (picture_ == nullptr) return FALSE;
  picture_->Enable(FALSE);
  picture_->CenterOn(this, 0, 0);
  return TRUE;
}

void TrustMarker::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  if (picture_) picture_->CenterOn(this, 0, 0);
}

BOOL PicturePanel::OnCreate(int32_t width, int32_t height) {
  if (!GUI::OnCreate(width, height)) return FALSE;
  static constexpr const char* kLooks[] = {"game.QuanFeng", "game.BaseBack", "game.LaoZhuangBack"};
  picture_ = NewPicture(this, "数字左", kLooks[kind_]);
  if (picture_ == nullptr) return FALSE;
  int32_t extra = 0;
  if (kind_ != kPictureWind) {
    shadow_ = NewTilePart(this, "阴影");
    if (shadow_ == nullptr) return FALSE;
    extra = 30;
  }
  SetSize(picture_->GetWidth() + extra, picture_->GetHeight());
  return TRUE;
}

}  // namespace mahjong
