// The cue and aiming widgets: the cue stick beside the cue ball, the
// elevation selector, the hit-point pad and the strip of sample balls.
#pragma once

#include "billiards/physics/physics.h"
#include "billiards/table/controls.h"
#include "billiards/table/gui_ex.h"
#include "engine/animation/animation.h"

#include <cstdint>

namespace billiards {

class CueStick : public GUIEx {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void SetCueBall(POINT ball) { ball_ = ball; }
  // n held to 1..100; the stick's pivot lies n + 8 pixels from the ball.
  void SetPull(int32_t n);
  // Points the stick at the table point (x, y).
  void AimAt(int32_t x, int32_t y);

  int32_t angle() const { return angle_; }
  int32_t pull() const { return pull_; }
  POINT tip() const { return tip_; }
  POINT pivot() const { return pivot_; }
  GUIEx* image() const { return image_; }

 private:
  void PlaceTip();
  void Layout();

  GUIEx* image_ = nullptr;
  POINT pivot_{0, 0};
  POINT tip_{0, 0};
  int32_t angle_ = 0;
  int32_t pull_ = 3;
  float dirX_ = -1.0f, dirY_ = 0.0f;
  POINT ball_{0, 0};
};

class HitAngleSelector : public engine::GUI {
 public:
  static constexpr int32_t kPivotX = 10;
  static constexpr int32_t kPivotY = 52;
  static constexpr int32_t kMaxAngle = 70;

  BOOL OnCreate(int32_t width, int32_t height) override;
  ~HitAngleSelector() override;
  // -1 below the pivot line, 0 at the pivot, else the angle from the
  // rightward horizontal in whole degrees, at most 70.
  static int32_t AngleAt(int32_t x, int32_t y);
  void SetAngle(int32_t angle);
  void Reset();
  int32_t angle() const { return angle_; }
  void SetEnabled(BOOL on) { enabled_ = on; }
  GUIEx* angleImage() const { return angleImage_; }
  uiTextShadow* text() const { return text_; }

  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  void OnMouseMove(int32_t x, int32_t y) override;
  BOOL OnUpdate(float seconds) override;

 private:
  GUIEx* back_ = nullptr;
  GUIEx* angleImage_ = nullptr;
  uiTextShadow* text_ = nullptr;
  DWORD fullTexture_ = 0;  // the angle image's own frame
  engine::AnimationFrameView fullFrame_{};
  DWORD work_ = 0;         // the fan's pixels (owned by the angle image once shown)
  BOOL enabled_ = TRUE;
  int32_t angle_ = 0;
  int32_t pending_ = 0;
  BOOL dragging_ = FALSE;
};

class HitPointPad : public engine::GUI, public HitPad {
 public:
  static constexpr int32_t kCentre = 29;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Ignored on or beyond the rim (distance 29 from the centre).
  void SetPoint(int32_t x, int32_t y);
  void Centre() { SetPoint(kCentre, kCentre); }
  void ShowOffsets(int32_t hit_x, int32_t hit_y) { SetPoint(kCentre - hit_x, kCentre - hit_y); }
  void SetEnabled(BOOL on) { enabled_ = on; }
  int32_t hitX() const { return hitX_; }
  int32_t hitY() const { return hitY_; }
  engine::GUI* point() const { return point_; }
  std::int32_t Radius() const override { return kCentre; }

  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  void OnMouseMove(int32_t x, int32_t y) override;

 private:
  engine::GUI* back_ = nullptr;
  engine::GUI* point_ = nullptr;
  BOOL enabled_ = TRUE;
  int32_t hitX_ = 0, hitY_ = 0;
  BOOL dragging_ = FALSE;
};

class SampleBallStrip : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void HideAll();
  // Which balls the player still has to pot: 1 to 7 and 9 to 15 the balls
  // of that group whose flag (by ball number) is set, 8 the eight ball, 16
  // a question mark, anything else nothing.
  void ShowGroup(int32_t group, const int32_t flags[16]);
  int32_t group() const { return group_; }
  engine::GUI* ball(int k) const { return balls_[k]; }
  engine::GUI* question(int k) const { return questions_[k]; }

 private:
  engine::GUI* balls_[7] = {};
  engine::GUI* questions_[7] = {};
  int32_t group_ = 16;
};

}  // namespace billiards
