// uiBall: a textured ball drawn as a turning sphere into a size x size
// texture, its outline cut by a mask look.
#pragma once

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
};

}  // namespace billiards
