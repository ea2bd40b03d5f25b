#include "billiards/table/controls.h"

#include "engine/surface/surface.h"
#include "platform/user/winuser.h"

#include <cstdio>

namespace billiards {

// --- uiClipPad ---

const engine::EngineTypeInfo uiClipPad::kTypeInfo = {"uiClipPad", sizeof(uiClipPad), &GUIEx::kTypeInfo};

const engine::EngineTypeInfo* uiClipPad::GetTypeInfo() const { return &kTypeInfo; }

void uiClipPad::SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  clip_ = RECT{left, top, right, bottom};
  Invalidate(nullptr, FALSE);
}

RECT uiClipPad::ClipAt(int32_t x, int32_t y, int32_t width, int32_t height) const {
  return RECT{x + clip_.left, y + clip_.top, clip_.right != 0 ? x + clip_.right : x + width,
              clip_.bottom != 0 ? y + clip_.bottom : y + height};
}

BOOL uiClipPad::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (clip_.left == 0 && clip_.top == 0 && clip_.right == 0 && clip_.bottom == 0)
    return GUIEx::OnPaint(x, y, width, height);
  const RECT area = ClipAt(x, y, width, height);
  RECT old{};
  SetShellClipRect(&area, &old);
  const BOOL children = GUIEx::OnPaint(x, y, width, height);
  // The children are painted unclipped.
  SetShellClipRect(nullptr, nullptr);
  return children;
}

// --- uiTextShadow ---

const engine::EngineTypeInfo uiTextShadow::kTypeInfo = {"uiTextShadow", sizeof(uiTextShadow), &GUIEx::kTypeInfo};

const engine::EngineTypeInfo* uiTextShadow::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiTextShadow::OnCreate(int32_t width, int32_t height) {
  shadow_ = new engine::uiTextCtrl;
  text_ = new engine::uiTextCtrl;
  // The shadow first: the text is painted over it.
  if (!shadow_->Create("消息文字（阴影）", 1, 1, nullptr, 0) || !AddChild(shadow_, 1, 1)) return FALSE;
  if (!text_->Create("消息", 1, 1, nullptr, 0) || !AddChild(text_, 0, 0)) return FALSE;
  shadow_->Enable(FALSE);
  text_->Enable(FALSE);
  shadow_->SetTextColor(shadowColor_);
  text_->SetTextColor(textColor_);
  return GUIEx::OnCreate(width, height);
}

void uiTextShadow::SetText(const char* text) {
  if (text_ == nullptr) return;
  text_->SetText(text, 0);
  shadow_->SetText(text, 0);
  const int32_t w = text_->GetTextWidth();
  const int32_t h = text_->GetTextHeight();
  SetSize(w > 0 ? w : 1, h > 0 ? h : 1);
  text_->SetPosition(0, 0);
  shadow_->SetPosition(1, 1);
}

void uiTextShadow::SetColors(uint32_t text, uint32_t shadow) {
  textColor_ = text;
  shadowColor_ = shadow;
  if (text_ != nullptr) {
    text_->SetTextColor(text);
    shadow_->SetTextColor(shadow);
  }
}

void uiTextShadow::SetAlpha(uint8_t text, uint8_t shadow) {
  SetColors((textColor_ & 0x00FFFFFFu) | static_cast<uint32_t>(text) << 24,
            (shadowColor_ & 0x00FFFFFFu) | static_cast<uint32_t>(shadow) << 24);
}

// --- PowerBar ---

BOOL PowerBar::OnCreate(int32_t width, int32_t height) {
  back_ = new GUIEx;
  power_ = new uiClipPad;
  text_ = new uiTextShadow;
  if (!back_->CreateWithAnimation("底图", "Game.HitPower_Back", 0, 0, nullptr, 0) || !AddChild(back_, 0, 0))
    return FALSE;
  if (!power_->CreateWithAnimation("力量图片", "Game.HitPower_Power", 0, 0, nullptr, 0) || !AddChild(power_, 0, 0))
    return FALSE;
  if (!text_->Create("力量文字", 1, 1, nullptr, 0) || !AddChild(text_, 48, 26)) return FALSE;
  back_->SizeToLook(TRUE);
  power_->SizeToLook(TRUE);
  back_->Enable(FALSE);
  power_->Enable(FALSE);
  text_->Enable(FALSE);
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetSize(back_->GetWidth(), back_->GetHeight());
  SetPower(100);
  return TRUE;
}

void PowerBar::SetPower(int32_t percent) {
  if (percent <= 5) percent = 5;
  if (percent >= 100) percent = 100;
  percent_ = percent;
  char text[16];
  std::snprintf(text, sizeof text, "%d %%", percent);
  if (text_ != nullptr) text_->SetText(text);
  clipRight_ = origin_ + length_ * percent / 100;
  if (power_ != nullptr) power_->SetClip(0, 0, clipRight_, 0);
}

int32_t PowerBar::PercentFromX(int32_t x) const {
  if (x < origin_) return -1;
  const int32_t p = static_cast<int32_t>(static_cast<float>(x - origin_) / static_cast<float>(length_) * 100.0f);
  return p > 100 ? 100 : p;
}

void PowerBar::Step(BOOL up) {
  if (enabled_) SetPower(up ? percent_ + 5 : percent_ - 5);
}

void PowerBar::OnMouseMove(int32_t x, int32_t y) {
  if (GetHoverElement() == this && enabled_ && dragging_ && (GetKeyState(VK_LBUTTON) & 0x8000) != 0)
    SetPower(PercentFromX(x));
  GUI::OnMouseMove(x, y);
}

void PowerBar::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_) {
    if (state == 0 || state == 4) {
      dragging_ = FALSE;
    } else if (state == 1) {
      dragging_ = TRUE;
      SetPower(PercentFromX(x));
    }
  }
  GUI::OnLButton(x, y, state);
}

void PowerBar::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_ && state == 1) SetPower(100);
  GUI::OnRButton(x, y, state);
}

}  // namespace billiards
