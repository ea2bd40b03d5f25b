#include "chess/controls/small_controls.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace chess::controls {

using ::chess::engine::kButtonDoubleClick;
using ::chess::engine::kButtonDown;

const EngineTypeInfo uiNumber::kTypeInfo = {"uiNumber", sizeof(uiNumber), &GUI::kTypeInfo};
const EngineTypeInfo uiTip::kTypeInfo = {"uiTip", sizeof(uiTip), &GUI::kTypeInfo};
const EngineTypeInfo uiTitleBar::kTypeInfo = {"uiTitleBar", sizeof(uiTitleBar), &GUI::kTypeInfo};
const EngineTypeInfo uiAngleFontDraw::kTypeInfo = {"uiAngleFontDraw", sizeof(uiAngleFontDraw),
                                                   &::chess::engine::uiPaintCtrl::kTypeInfo};

const EngineTypeInfo* uiNumber::GetTypeInfo() const { return &kTypeInfo; }
const EngineTypeInfo* uiTip::GetTypeInfo() const { return &kTypeInfo; }
const EngineTypeInfo* uiTitleBar::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiNumber::CreateDigits(const char* animation) {
  for (GUI*& digit : digits_) {
    if (digit != nullptr) continue;
    auto* made = new GUI;
    if (!made->CreateWithAnimation("数字", animation, 0, 0, this, 0)) {
      delete made;
      return FALSE;
    }
    if (!AddChild(made, 0, 0)) {
      delete made;
      return FALSE;
    }
    made->Show(FALSE);
    digit = made;
  }
  return TRUE;
}

BOOL uiNumber::SetNumber(int32_t value, int32_t is_signed, int32_t style) {
  const bool with_sign = (is_signed & 0xFF) != 0;
  if (!with_sign && value < 0) return FALSE;
  if (with_sign && (value > 999999999 || value < -999999999)) return FALSE;
  std::vector<int32_t> frames;
  const int32_t offset = style * kFramesPerStyle;
  if (with_sign) frames.push_back(offset + (value < 0 ? 11 : 10));
  std::vector<int32_t> digits;
  for (uint32_t rest = static_cast<uint32_t>(std::abs(static_cast<int64_t>(value))); rest != 0; rest /= 10)
    digits.insert(digits.begin(), static_cast<int32_t>(rest % 10));
  for (int32_t d : digits) frames.push_back(offset + d);
  if (value == 0) frames.assign(1, offset);
  for (size_t i = 0; i < digits_.size(); ++i) {
    GUI* digit = digits_[i];
    if (digit == nullptr) continue;
    const bool shown = i < frames.size();
    if (shown) digit->SetFrame(frames[i], TRUE, TRUE);
    digit->Show(shown ? TRUE : FALSE);
  }
  OnSize(0, 0);
  return TRUE;
}

void uiNumber::OnSize(int32_t width, int32_t height) {
  GUI::OnSize(width, height);
  int32_t shown = 0;
  for (GUI* digit : digits_) shown += digit != nullptr && digit->IsVisible();
  const int32_t step = digits_[0] != nullptr ? digits_[0]->GetWidth() : 0;
  const int32_t total = shown * step;
  for (size_t i = 0; i < digits_.size(); ++i) {
    if (digits_[i] == nullptr) continue;
    const int32_t x = static_cast<int32_t>(i) * digits_[i]->GetWidth();
    digits_[i]->SetPosition(alignment_ == 0 ? x : alignment_ == 1 ? x - total / 2 : x - total, 0);
  }
}

LRESULT uiNumber::OnNotify(GUI*, uint32_t, WPARAM, LPARAM) { return 1; }

BOOL uiTip::SetTipText(const char* text) {
  if (text_ == nullptr) return FALSE;
  text_->SetText(text);
  return TRUE;
}

BOOL uiTitleBar::OnCreate(int32_t, int32_t) {
  if (maximized_) {
    maximized_ = FALSE;
    OnMaximize(FALSE);
  }
  return TRUE;
}

void uiTitleBar::OnLButton(int32_t, int32_t, int32_t state) {
  if (state == kButtonDown) {
    OnDragStart();
  } else if (state == kButtonDoubleClick) {
    maximized_ = !maximized_;
    OnMaximize(maximized_);
  }
}

uiAngleFontDraw::uiAngleFontDraw() {
  description_.lfHeight = 14;
  description_.lfWeight = 500;
  description_.lfCharSet = 1;
  description_.lfOutPrecision = 4;
  description_.lfPitchAndFamily = 16;
  std::strncpy(description_.lfFaceName, "黑体", sizeof description_.lfFaceName - 1);
}

const EngineTypeInfo* uiAngleFontDraw::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiAngleFontDraw::OnCreate(int32_t width, int32_t height) {
  if (!uiPaintCtrl::OnCreate(width, height)) return FALSE;
  for (int i = 0; i < kAngles; ++i) {
    LOGFONTA turned = description_;
    turned.lfEscapement = turned.lfOrientation = kDegrees[i] * 10;
    fonts_[static_cast<size_t>(i)].Reset(CreateFontIndirectA(&turned));
  }
  return TRUE;
}

}  // namespace chess::controls
