/*
 * Implements four controls: a cue image that turns about the cue ball, a fan-shaped angle
 * selector, a round pad for the hit point and a strip of small balls. Each builds its children in
 * OnCreate through AddImage, which disables them, so the control itself handles the mouse. The
 * selector and the pad share one drag scheme: a press sets the value and dragging_, and later
 * moves count only while the element holds the left button. The cue keeps its ball position,
 * direction and pull_; PlaceTip turns these into a tip, and Layout turns the image and places it
 * there.
 */
#include "billiards/table/aiming.h"

#include "billiards/physics/fixed_math.h"
#include "engine/bitmap/bitmap.h"
#include "engine/pool/object_pools.h"
#include "platform/user/winuser.h"

#include <cmath>
#include <cstdio>

namespace billiards {
namespace {


bool LeftButtonDown() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

// A child showing frame `frame` of `look`, sized to it, without input.
template <typename T>
T* AddImage(engine::GUI* parent, T* child, const char* name, const char* look, int32_t frame, int32_t x, int32_t y) {
  if (!child->CreateWithAnimation(name, look, 0, 0, nullptr, 0) || !parent->AddChild(child, x, y)) return nullptr;
  // The frame is chosen before SizeToLook, since the size is taken from the frame shown.
  child->SetFrame(frame, TRUE, TRUE);
  child->SizeToLook(TRUE);
  child->Enable(FALSE);
  return child;
}

}  // namespace

// --- CueStick ---

BOOL CueStick::OnCreate(int32_t width, int32_t height) {
  image_ = AddImage(this, new GUIEx, "球杆", "Game.CueStick", 0, 0, 0);
  if (image_ == nullptr) return FALSE;
  Enable(FALSE);
  SetPull(1);
  Layout();
  return GUIEx::OnCreate(width, height);
}

// The direction points from the target back through the ball, so the tip lies on the far side of
// the ball. With the ball at (100, 100), a target to the right (direction -1, 0) and pull_ 9, the
// tip is (91, 100).
void CueStick::PlaceTip() {
  tip_ = POINT{fixed_math::Trunc(dirX_ * static_cast<float>(pull_) + static_cast<float>(ball_.x)),
               fixed_math::Trunc(dirY_ * static_cast<float>(pull_) + static_cast<float>(ball_.y))};
}

// Clamps n to 1..100 and adds 8, so pull_ runs from 9 to 108 and the tip keeps a gap to the ball's
// centre even at the smallest pull. Only tip_ changes here; the image follows at the next Layout.
void CueStick::SetPull(int32_t n) {
  n = n < 1 ? 1 : n > 100 ? 100 : n;
  pull_ = n + 8;
  PlaceTip();
}

void CueStick::AimAt(int32_t x, int32_t y) {
  const float dx = static_cast<float>(x - ball_.x);
  const float dy = static_cast<float>(y - ball_.y);
  // A target on the ball's own centre gives no direction, and d would be 0 in the divisions below.
  // The cue then aims to the right.
  if (dx == 0.0f && dy == 0.0f) {
    angle_ = 0;
    dirX_ = -1.0f;
    dirY_ = 0.0f;
    tip_ = POINT{ball_.x - pull_, ball_.y};
  } else {
    const float d = std::sqrt(dx * dx + dy * dy);
    dirX_ = -dx / d;
    dirY_ = -dy / d;
    PlaceTip();
    if (dx == 0.0f) {
      angle_ = dy > 0 ? 90 : -90;
    } else {
      // The arctangent covers only -90 to 90 degrees, so a target left of the ball needs another
      // half turn: dx -50 and dy 50 give about -45 - 180 = -225, while dx 50 and dy 50 give about
      // 45.
      angle_ = fixed_math::Trunc(fixed_math::Atan(dy / dx) / kPi * 180.0f);
      if (dx < 0) angle_ -= 180;
    }
  }
  Layout();
}

void CueStick::Layout() {
  if (image_ == nullptr) return;
  engine::AnimationState* state = image_->GetAnimationState();
  engine::AnimationFrameView* frame = state != nullptr ? state->GetCurrentFrame() : nullptr;
  // The pivot: the image's right end, half way down (before the turn).
  POINT pivot{frame != nullptr ? image_->GetWidth() : 0, frame != nullptr ? image_->GetHeight() / 2 : 0};
  // When Rotate gives 0, the earlier pivot_ and size stay in force, but the element still moves to
  // the new tip.
  if (image_->Rotate(static_cast<float>(angle_), &pivot)) {
    pivot_ = pivot;
    SetSize(image_->GetWidth(), image_->GetHeight());
  }
  SetPosition(tip_.x - pivot_.x, tip_.y - pivot_.y + 2);
}

// --- HitAngleSelector ---

BOOL HitAngleSelector::OnCreate(int32_t width, int32_t height) {
  back_ = AddImage(this, new GUIEx, "底图", "Game.HitAngle_Back", 0, 0, 0);
  angleImage_ = AddImage(this, new GUIEx, "角度原始图片", "Game.HitAngle_Angle", 0, 0, 0);
  text_ = new uiTextShadow;
  if (back_ == nullptr || angleImage_ == nullptr || !text_->Create("角度文字", 1, 1, nullptr, 0) ||
      !AddChild(text_, 19, 38))
    return FALSE;
  text_->Enable(FALSE);
  text_->SetText("0°");
  angleImage_->Show(FALSE);
  // SetAngle later puts its own textures into this element, so the untouched frame is copied now.
  // It serves as the pixel source of each fan and is put back at kMaxAngle.
  if (engine::AnimationState* state = angleImage_->GetAnimationState()) {
    if (const engine::AnimationFrameView* frame = state->GetCurrentFrame()) {
      fullFrame_ = *frame;
      fullTexture_ = frame->texture;
    }
  }
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetSize(back_->GetWidth(), back_->GetHeight());
  return TRUE;
}

HitAngleSelector::~HitAngleSelector() = default;

// Degrees from the pivot's right side upwards: right is 0 and straight up is 90, capped at
// kMaxAngle. The arccosine cannot tell above from below, so points under the pivot are turned away
// first with -1.
int32_t HitAngleSelector::AngleAt(int32_t x, int32_t y) {
  if (y > kPivotY) return -1;
  const float dx = static_cast<float>(x - kPivotX);
  const float dy = static_cast<float>(y - kPivotY);
  const float d = std::sqrt(dx * dx + dy * dy);
  // At the pivot itself the angle is undefined: 0.
  if (d == 0.0f) return 0;
  const int32_t a = fixed_math::Trunc(std::acos(dx * 3.0f / (3.0f * d)) / kPi * 180.0f);
  return a >= kMaxAngle ? kMaxAngle : a;
}

void HitAngleSelector::SetAngle(int32_t angle) {
  // The -1 of AngleAt stops here, so a press below the pivot keeps the angle as it was.
  if (angle < 0 || angleImage_ == nullptr) return;
  if (angle > kMaxAngle) angle = kMaxAngle;
  if (angle == 0) {
    angleImage_->Show(FALSE);
  } else if (angle == kMaxAngle || fullTexture_ == 0) {
    if (engine::AnimationFrameView* frame = angleImage_->GetAnimationState()->GetCurrentFrame()) *frame = fullFrame_;
    angleImage_->Show(TRUE);
  } else {
    // The fan from 0 to the angle, out of the full image.
    engine::Bitmap* full = engine::GetTextureBitmap(fullTexture_);
    const int32_t w = back_->GetWidth(), h = back_->GetHeight();
    const DWORD work = engine::CreateTexture(w, h, 0);
    if (full != nullptr && work != 0) {
      uint32_t* pixels = engine::GetTexturePixels(work);
      const int32_t stride = engine::GetTextureWidth(work, FALSE);
      // The limits keep i and j inside both the work texture and the source frame. Rows under the
      // pivot are left out because AngleAt gives -1 there.
      for (int32_t i = 0; i <= kPivotY && i < h && i < fullFrame_.srcHeight; ++i) {
        for (int32_t j = kPivotX; j < w && j < fullFrame_.srcWidth; ++j) {
          const int32_t a = AngleAt(j, i);
          if (a < 0 || a > angle) continue;
          const int32_t sx = fullFrame_.srcX + j, sy = fullFrame_.srcY + i;
          if (sx < full->GetWidth() && sy < full->GetHeight()) pixels[i * stride + j] = full->Row(sy)[sx];
        }
      }
      // The work texture is released here only if the element did not take it.
      if (!angleImage_->ShowTexture(work, TRUE)) engine::ReleaseTexture(work);
    }
    angleImage_->Show(TRUE);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d°", angle);
  text_->SetText(text);
  Invalidate(nullptr, TRUE);
  angle_ = angle;
}

// Sets angle_ directly, so a redraw still counted in pending_ will draw 0 as well.
void HitAngleSelector::Reset() {
  if (angleImage_ != nullptr) angleImage_->Show(FALSE);
  if (text_ != nullptr) text_->SetText("0°");
  Invalidate(nullptr, TRUE);
  angle_ = 0;
}

void HitAngleSelector::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_) {
    if (state == 1) {
      SetAngle(AngleAt(x, y));
      dragging_ = TRUE;
    } else if (state == 0 || state == 4) {
      dragging_ = FALSE;
    }
  }
  GUI::OnLButton(x, y, state);
}

void HitAngleSelector::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_ && state == 1) SetAngle(0);
  GUI::OnRButton(x, y, state);
}

// A move only stores the angle and counts a redraw, because building the fan pixel by pixel is
// costly. Unlike a press, a drag below the pivot gives 0. The key state is checked too, in case
// the release never reached this element.
void HitAngleSelector::OnMouseMove(int32_t x, int32_t y) {
  if (GetLButtonElement() == this && enabled_ && dragging_ && LeftButtonDown()) {
    ++pending_;
    const int32_t a = AngleAt(x, y);
    angle_ = a <= 0 ? 0 : a > kMaxAngle ? kMaxAngle : a;
  }
  GUI::OnMouseMove(x, y);
}

// At most one fan is built per frame, with the newest angle_: after three moves in one frame, the
// next three updates each draw the latest value.
BOOL HitAngleSelector::OnUpdate(float seconds) {
  if (pending_ > 0) {
    --pending_;
    SetAngle(angle_);
  }
  return GUI::OnUpdate(seconds);
}

// --- HitPointPad ---

BOOL HitPointPad::OnCreate(int32_t width, int32_t height) {
  back_ = AddImage(this, new engine::GUI, "底图", "Game.HitPoint_Back", 0, 0, 0);
  point_ = AddImage(this, new engine::GUI, "点图片", "Game.HitPoint_Point", 0, 0, 0);
  if (back_ == nullptr || point_ == nullptr || !GUI::OnCreate(width, height)) return FALSE;
  SetSize(back_->GetWidth(), back_->GetHeight());
  Centre();
  return TRUE;
}

// Points on or outside the circle of radius kCentre are ignored, so a drag that leaves the pad
// keeps the last point inside. The stored hit is measured from the centre, positive to the left
// and upwards: a point 5 pixels left of the centre gives hitX_ 5.
void HitPointPad::SetPoint(int32_t x, int32_t y) {
  const int32_t dx = x - kCentre, dy = y - kCentre;
  if (dx * dx + dy * dy >= kCentre * kCentre) return;
  const int32_t h = point_ != nullptr ? point_->GetWidth() / 2 : 0;
  if (point_ != nullptr) point_->SetPosition(x - h, y - h);
  hitX_ = kCentre - x;
  hitY_ = kCentre - y;
}

void HitPointPad::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_) {
    if (state == 1) {
      dragging_ = TRUE;
      SetPoint(x, y);
    } else if (state == 0 || state == 4) {
      dragging_ = FALSE;
    }
  }
  GUI::OnLButton(x, y, state);
}

void HitPointPad::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (enabled_ && state == 1) Centre();
  GUI::OnRButton(x, y, state);
}

void HitPointPad::OnMouseMove(int32_t x, int32_t y) {
  if (GetLButtonElement() == this && enabled_ && dragging_ && LeftButtonDown()) SetPoint(x, y);
  GUI::OnMouseMove(x, y);
}

// --- SampleBallStrip ---

BOOL SampleBallStrip::OnCreate(int32_t width, int32_t height) {
  for (int k = 0; k < 7; ++k) {
    balls_[k] = new engine::GUI;
    questions_[k] = new engine::GUI;
  }
  if (AddImage(this, balls_[0], "球图", "Game.SampleBalls", 0, 0, 0) == nullptr) return FALSE;
  // The first ball has to be added and sized before the others, as its width is the spacing of all
  // seven places.
  const int32_t step = balls_[0]->GetWidth();
  for (int k = 1; k < 7; ++k)
    if (AddImage(this, balls_[k], "球图", "Game.SampleBalls", 0, k * step, 0) == nullptr) return FALSE;
  for (int k = 0; k < 7; ++k)
    if (AddImage(this, questions_[k], "问号球", "Game.SampleBalls", 15, k * step, 0) == nullptr) return FALSE;
  if (!GUI::OnCreate(width, height)) return FALSE;
  SetSize(7 * step, balls_[0]->GetHeight());
  HideAll();
  return TRUE;
}

void SampleBallStrip::HideAll() {
  for (int k = 0; k < 7; ++k) {
    for (engine::GUI* e : {balls_[k], questions_[k]}) {
      if (e == nullptr) continue;
      e->Show(FALSE);
      e->AdjustAnimationAlpha(255, 0, -1);
    }
  }
}

// Any number of a group selects the whole group, and flags is indexed by ball number: for group 9
// to 15, flags[12] decides place 3, which shows frame 11. Places are fixed, so a missing ball
// leaves a gap. Null flags show no ball of either group; 8 and 16 ignore flags, and other values
// leave the strip empty.
void SampleBallStrip::ShowGroup(int32_t group, const int32_t flags[16]) {
  HideAll();
  group_ = group;
  if (group >= 1 && group <= 7) {
    for (int k = 0; k < 7; ++k) {
      balls_[k]->SetFrame(k, TRUE, TRUE);
      if (flags != nullptr && flags[k + 1] != 0) balls_[k]->Show(TRUE);
    }
  } else if (group == 8) {
    balls_[0]->SetFrame(7, TRUE, TRUE);
    balls_[0]->Show(TRUE);
  } else if (group >= 9 && group <= 15) {
    for (int k = 0; k < 7; ++k) {
      balls_[k]->SetFrame(k + 8, TRUE, TRUE);
      if (flags != nullptr && k + 9 < 16 && flags[k + 9] != 0) balls_[k]->Show(TRUE);
    }
  } else if (group == 16) {
    questions_[0]->Show(TRUE);
  }
}

}  // namespace billiards
