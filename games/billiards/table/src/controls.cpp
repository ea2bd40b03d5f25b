/*
 * Draws the table's small widgets: a clipped picture, shadowed text, a draggable progress bar, a
 * fading button and a shot power bar. Both bars work alike: a mouse x becomes a percentage, the
 * setter limits it, and ShowPercent then writes the text and cuts the picture, returning the cut's
 * right edge for the bar to keep. The button keeps a second picture, the shade, whose fade runs in
 * GUIEx and reports back through OnNotify, where the waiting state is applied. Child controls
 * exist only once OnCreate has run, so many setters check for null first.
 */
#include "billiards/table/controls.h"

#include "engine/surface/surface.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <string>

namespace billiards {

// --- uiClipPad ---

const engine::EngineTypeInfo uiClipPad::kTypeInfo = {"uiClipPad", sizeof(uiClipPad), &GUIEx::kTypeInfo};

const engine::EngineTypeInfo* uiClipPad::GetTypeInfo() const { return &kTypeInfo; }

// The edges are offsets from the element's own top left corner, not screen positions; ClipAt
// converts them at paint time, so the clip follows the element when it moves.
void uiClipPad::SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  clip_ = RECT{left, top, right, bottom};
  Invalidate(nullptr, FALSE);
}

// A right or bottom of 0 stands for the full extent. A clip of {0, 0, 60, 0} painted at (100, 50)
// with size 200 x 20 gives {100, 50, 160, 70}.
RECT uiClipPad::ClipAt(int32_t x, int32_t y, int32_t width, int32_t height) const {
  return RECT{x + clip_.left, y + clip_.top, clip_.right != 0 ? x + clip_.right : x + width,
              clip_.bottom != 0 ? y + clip_.bottom : y + height};
}

BOOL uiClipPad::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Four zeros mean that no clip is set, so the picture is painted whole.
  if (clip_.left == 0 && clip_.top == 0 && clip_.right == 0 && clip_.bottom == 0)
    return GUIEx::OnPaint(x, y, width, height);
  BOOL children = FALSE;
  {
    // The inner block bounds the clip's life: its destructor puts the surface's earlier clip back
    // before the method returns.
    const ScopedClip clip(this, ClipAt(x, y, width, height));
    children = GUIEx::OnPaint(x, y, width, height);
  }
  // The children are painted unclipped.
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
  // SetColors may have run before creation, when it could only store the values; they reach the
  // controls here.
  shadow_->SetTextColor(shadowColor_);
  text_->SetTextColor(textColor_);
  return GUIEx::OnCreate(width, height);
}

// Sizes the element to the main text, so it has to run again whenever the text or font changes.
// The shadow lies one pixel right and down and is not counted in the size.
void uiTextShadow::SetText(const char* text) {
  if (text_ == nullptr) return;
  text_->SetText(text, 0);
  shadow_->SetText(text, 0);
  const int32_t w = text_->GetTextWidth();
  const int32_t h = text_->GetTextHeight();
  // Empty text may measure 0, so each side is kept at 1 or more.
  SetSize(w > 0 ? w : 1, h > 0 ? h : 1);
  text_->SetPosition(0, 0);
  shadow_->SetPosition(1, 1);
}

void uiTextShadow::SetFont(DWORD font) {
  if (text_ == nullptr) return;
  text_->SetFont(font);
  shadow_->SetFont(font);
  // The copy keeps the string alive while SetText replaces the control's text. Setting the same
  // text again measures it in the new font.
  const std::string text(text_->GetText());
  SetText(text.c_str());
}

// Works before creation too: the colours are stored first, and OnCreate applies them.
void uiTextShadow::SetColors(uint32_t text, uint32_t shadow) {
  textColor_ = text;
  shadowColor_ = shadow;
  if (text_ != nullptr) {
    text_->SetTextColor(text);
    shadow_->SetTextColor(shadow);
  }
}

void uiTextShadow::SetAlpha(uint8_t text, uint8_t shadow) {
  // Replaces the top byte and keeps the lower three. With alpha 128, 0xFFFEEAD4 becomes
  // 0x80FEEAD4.
  SetColors((textColor_ & 0x00FFFFFFu) | static_cast<uint32_t>(text) << 24,
            (shadowColor_ & 0x00FFFFFFu) | static_cast<uint32_t>(shadow) << 24);
}

// --- uiProgressBar ---

int32_t PercentAlong(int32_t x, int32_t origin, int32_t length) {
  // A point left of the origin gives -1 rather than 0; PowerBar::SetPower raises that to its
  // minimum of 5.
  if (x < origin) return -1;
  // Keeps a bar without length from dividing by zero below.
  if (length <= 0) return 100;
  // The fraction is cut off, not rounded. With origin 10 and length 130, x = 75 gives 65 / 130, so
  // 50.
  const int32_t p = static_cast<int32_t>(static_cast<float>(x - origin) / static_cast<float>(length) * 100.0f);
  return p > 100 ? 100 : p;
}

// Shared by both bars. Either pointer may be null, and the edge is still computed and returned.
int32_t ShowPercent(uiClipPad* bar, uiTextShadow* text, int32_t origin, int32_t length, int32_t percent) {
  char shown[16];
  std::snprintf(shown, sizeof shown, "%d %%", percent);
  if (text != nullptr) text->SetText(shown);
  // Multiplying before dividing keeps the integer result precise: origin 10, length 200 and 25
  // percent give 10 + 5000 / 100 = 60.
  const int32_t right = origin + length * percent / 100;
  if (bar != nullptr) bar->SetClip(0, 0, right, 0);
  return right;
}

const engine::EngineTypeInfo uiProgressBar::kTypeInfo = {"uiProgressBar", sizeof(uiProgressBar), &GUIEx::kTypeInfo};

const engine::EngineTypeInfo* uiProgressBar::GetTypeInfo() const { return &kTypeInfo; }

// The children are added from bottom to top: back, progress picture, text. The text starts hidden
// until ShowText turns it on.
BOOL uiProgressBar::OnCreate(int32_t width, int32_t height) {
  back_ = new GUIEx;
  progress_ = new uiClipPad;
  text_ = new uiTextShadow;
  if (!back_->Create("底图", 1, 1, nullptr, 0) || !AddChild(back_, 0, 0)) return FALSE;
  if (!progress_->Create("进度图片", 1, 1, nullptr, 0) || !AddChild(progress_, 0, 0)) return FALSE;
  if (!text_->Create("文字", 1, 1, nullptr, 0) || !AddChild(text_, 0, 0)) return FALSE;
  back_->Enable(FALSE);
  progress_->Enable(FALSE);
  text_->Enable(FALSE);
  text_->Show(FALSE);
  // The value held at creation is the one a right press returns to.
  reset_ = value_;
  return GUIEx::OnCreate(width, height);
}

void uiProgressBar::SetLook(const char* name) {
  if (back_ == nullptr || name == nullptr) return;
  // Both pictures come from one animation: the back starts at frame 0 and the progress picture at
  // frame 1.
  back_->SetAnimation(name, 0, 1, TRUE);
  progress_->SetAnimation(name, 1, 1, TRUE);
  SetSize(back_->GetWidth(), back_->GetHeight());
  // Setting the same value again renews the text and the cut for the new picture.
  SetValue(value_);
}

void uiProgressBar::ShowText(BOOL show) {
  if (text_ != nullptr) text_->Show(show);
}

void uiProgressBar::SetTextPosition(int32_t x, int32_t y) {
  if (text_ != nullptr) text_->SetPosition(x, y);
}

// Limits only the lower end: -1 from a point left of the origin becomes 0, while a value above 100
// is kept.
void uiProgressBar::SetValue(int32_t v) {
  value_ = v < 0 ? 0 : v;
  clipRight_ = ShowPercent(progress_, text_, origin_, length_, value_);
}

void uiProgressBar::OnMouseMove(int32_t x, int32_t y) {
  // The high bit of GetKeyState tells that the key is down now, so moving over the bar without the
  // left button changes nothing.
  if (draggable_ && GetHoverElement() == this && (GetKeyState(VK_LBUTTON) & 0x8000) != 0) SetValue(ValueFromX(x));
  GUIEx::OnMouseMove(x, y);
}

void uiProgressBar::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (draggable_ && state == engine::kButtonDown) SetValue(ValueFromX(x));
  GUIEx::OnLButton(x, y, state);
}

void uiProgressBar::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (draggable_ && state == engine::kButtonDown) SetValue(reset_);
  GUIEx::OnRButton(x, y, state);
}

// --- uiButtonShade ---

const engine::EngineTypeInfo uiButtonShade::kTypeInfo = {"uiButtonShade", sizeof(uiButtonShade),
                                                         &engine::uiButton::kTypeInfo};

const engine::EngineTypeInfo* uiButtonShade::GetTypeInfo() const { return &kTypeInfo; }

// The shade is made before the base Create so that OnCreate finds it ready. Until it becomes a
// child, unplaced_ owns it.
BOOL uiButtonShade::Create(const char* caption, const char* look, engine::GUI* target, BOOL shade) {
  if (look == nullptr) return FALSE;
  unplaced_ = std::make_unique<GUIEx>();
  if (!unplaced_->CreateWithAnimation("渐变ui", look, 0, 0, this, 0)) return FALSE;
  unplaced_->Show(FALSE);
  unplaced_->Enable(FALSE);
  look_ = look;
  shadeOn_ = shade;
  return engine::uiButton::Create(caption, look, target);
}

BOOL uiButtonShade::OnCreate(int32_t width, int32_t height) {
  if (!engine::uiButton::OnCreate(width, height)) return FALSE;
  if (unplaced_ != nullptr) {
    GUIEx* shade = unplaced_.get();
    if (!AddChild(shade, 0, 0)) return FALSE;
    // Ownership is given up only after AddChild has succeeded; on the failure path above, the
    // unique_ptr still holds the shade.
    shade_ = unplaced_.release();
    shade_->SizeToLook(TRUE);
  }
  return TRUE;
}

// Only 0 to 3 reach the base button, but pending_ takes the value in every case. A state set
// during a fade is therefore the one applied when the fade ends.
void uiButtonShade::SetState(int32_t state, BOOL redraw) {
  if (state >= 0 && state <= 3) engine::uiButton::SetState(state, redraw);
  pending_ = state;
}

// Callers must have checked shade_ for null. The shade shows one frame of the look over the
// button, and then is the state OnNotify sets at the end.
void uiButtonShade::Fade(int32_t frame, int32_t from, int32_t to, int32_t then) {
  shade_->SetFrame(frame, TRUE, TRUE);
  shade_->Show(TRUE);
  shade_->MoveToFront();
  shade_->FadeAlpha(from, to, kFadeFrames, FALSE, FALSE);
  pending_ = then;
}

void uiButtonShade::OnMouseEnter() {
  if (IsEnable()) {
    // Coming back with the button still held restores the pressed look without a fade.
    if (GetLButtonElement() == this)
      SetState(engine::kButtonLookPressed, TRUE);
    else if (shadeOn_ && shade_ != nullptr)
      Fade(engine::kButtonLookHover, 0, 255, engine::kButtonLookHover);
    else
      SetState(engine::kButtonLookHover, TRUE);
  }
  GUI::OnMouseEnter();
}

void uiButtonShade::OnMouseLeave() {
  if (IsEnable()) {
    if (GetLButtonElement() == this) {
      SetState(engine::kButtonLookPressed, TRUE);
    } else if (shadeOn_ && shade_ != nullptr) {
      Fade(engine::kButtonLookHover, 255, 0, engine::kButtonLookNormal);
      // The button takes its normal look at once, beneath the hover shade that fades away.
      // SetState writes the same pending_ value as Fade, so the end of the fade changes nothing.
      SetState(engine::kButtonLookNormal, TRUE);
    } else {
      SetState(engine::kButtonLookNormal, TRUE);
    }
  }
  GUI::OnMouseLeave();
}

void uiButtonShade::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (IsEnable()) {
    switch (state) {
      case engine::kButtonClick:
        Click();
        break;
      case engine::kButtonDown:
        SetState(engine::kButtonLookPressed, TRUE);
        break;
      case engine::kButtonUp:
        SetState(engine::kButtonLookHover, TRUE);
        break;
      case engine::kButtonReleasedElsewhere:
        if (shadeOn_ && shade_ != nullptr)
          Fade(engine::kButtonLookNormal, 0, 255, engine::kButtonLookNormal);
        else
          SetState(engine::kButtonLookNormal, TRUE);
        break;
      case engine::kButtonDoubleClick:
        // Unless double clicks count as clicks, a double click only restores the look that fits
        // the mouse position.
        if (doubleClicks_)
          Click();
        else
          SetState(GetHoverElement() == this ? engine::kButtonLookHover : engine::kButtonLookNormal, TRUE);
        break;
      default:
        break;
    }
  }
  GUI::OnLButton(x, y, state);
}

LRESULT uiButtonShade::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // Sent by GUIEx::StepAlpha when the queue reaches its end marker. The shade is hidden before the
  // button takes the pending state, so the real look replaces it.
  if (code == kNotifyFadeDone && sender != nullptr && sender == shade_) {
    shade_->Show(FALSE);
    SetState(pending_, TRUE);
    return 0;
  }
  return engine::uiButton::OnNotify(sender, code, wparam, lparam);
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
  // The bar takes the size of its back picture, which is why SizeToLook has to come first.
  SetSize(back_->GetWidth(), back_->GetHeight());
  SetPower(100);
  return TRUE;
}

// Keeps the power within 5 to 100, so a drag to the left of the origin gives 5.
void PowerBar::SetPower(int32_t percent) {
  if (percent <= 5) percent = 5;
  if (percent >= 100) percent = 100;
  percent_ = percent;
  clipRight_ = ShowPercent(power_, text_, origin_, length_, percent);
}

int32_t PowerBar::PercentFromX(int32_t x) const { return PercentAlong(x, origin_, length_); }

void PowerBar::Step(BOOL up) {
  // SetPower limits the result: up from 98 gives 100, down from 7 gives 5.
  if (enabled_) SetPower(up ? percent_ + 5 : percent_ - 5);
}

void PowerBar::OnMouseMove(int32_t x, int32_t y) {
  // dragging_ is set by a press on the bar, so a button pressed elsewhere and moved over it does
  // not change the power.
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
  // A right press returns the bar to full power, the value it also starts with.
  if (enabled_ && state == 1) SetPower(100);
  GUI::OnRButton(x, y, state);
}

}  // namespace billiards
