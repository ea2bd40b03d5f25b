// uiBall: a textured ball drawn as a turning sphere into a size x size
// texture, its outline cut by a mask look.
#pragma once

#include "billiards/physics/physics.h"
#include "billiards/table/gui_ex.h"

#include <cstdint>
#include <vector>

namespace billiards {

class uiBall : public GUIEx {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiBall", base "GUIEx"}
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  ~uiBall() override;
  // The ball look's frame is the sphere's surface, the mask look's frame its
  // outline (alpha); the light and shadow looks, when named, lie over and
  // under it.
  BOOL SetLooks(const char* ball, int32_t ball_frame, const char* mask, int32_t mask_frame, const char* light,
                int32_t light_frame, const char* shadow, int32_t shadow_frame);
  // A size x size render texture (nothing when it has that size already),
  // drawn at once with angles 0 (reset) or the last ones.
  BOOL SetSize(int32_t size, BOOL reset);
  // Turns the sphere further by the angles (radians) about x, y and z (from
  // upright when reset) and draws it; alpha -1 keeps the frame's own.
  BOOL Render(float rot_x, float rot_y, float rot_z, BOOL reset, int32_t alpha);
  int32_t GetSize() const;
  int32_t ballFrame() const { return ballFrame_; }
  DWORD renderTexture() const { return render_; }
  uint32_t renders() const { return renders_; }

 private:
  GUIEx* holder_ = nullptr;
  GUIEx* mask_ = nullptr;
  GUIEx* light_ = nullptr;
  GUIEx* shadow_ = nullptr;
  float matrix_[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  float last_[3] = {0, 0, 0};
  DWORD ballTexture_ = 0;
  RECT ballRect_{};
  DWORD maskTexture_ = 0;
  RECT maskRect_{};
  DWORD render_ = 0;
  uint32_t renders_ = 0;
  int32_t ballFrame_ = 0;
};

// A ball sprite as the physics sees it.
class BallSprite final : public BallControl {
 public:
  explicit BallSprite(uiBall* ball = nullptr) : ball_(ball) {}
  void Attach(uiBall* ball) { ball_ = ball; }
  uiBall* ball() const { return ball_; }

  std::int32_t Size() const override { return ball_->GetSize(); }
  void SetSize(std::int32_t size, std::int32_t reset_angles) override { ball_->SetSize(size, reset_angles); }
  std::int32_t BallsFrame() const override { return ball_->ballFrame(); }
  void SetLooks(const BallLooks& looks) override {
    ball_->SetLooks(looks.balls, looks.ballsFrame, looks.mask, looks.frame, looks.light, looks.frame, looks.shadow,
                    looks.frame);
  }
  void Invalidate() override { ball_->Invalidate(nullptr, TRUE); }
  void MoveToBottom() override { ball_->MoveToBack(); }
  void Show() override { ball_->Show(TRUE); }
  void Hide() override { ball_->Show(FALSE); }
  void SetPosition(std::int32_t x, std::int32_t y) override { ball_->SetPosition(x, y); }
  void Render(float angle_x, float angle_y, float angle_z, std::int32_t reset, std::int32_t alpha) override {
    ball_->Render(angle_x, angle_y, angle_z, reset, alpha);
  }

 private:
  uiBall* ball_;
};

}  // namespace billiards
