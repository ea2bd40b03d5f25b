/*
 * Draws a rolling ball in software, by wrapping a flat picture around a sphere and storing the
 * result in a texture owned by the element. SetLooks supplies the ball picture and the mask,
 * SetSize creates the target texture, and Render needs both before it can draw. Each Render adds
 * its turn to matrix_, so the orientation builds up over calls until a reset. The mask element
 * stays hidden and only lends its alpha, while the light and shadow are ordinary children in front
 * and behind.
 */
#include "billiards/table/ball.h"

#include "billiards/physics/fixed_math.h"
#include "engine/animation/animation.h"
#include "engine/bitmap/bitmap.h"
#include "engine/pool/object_pools.h"

#include <cmath>

namespace billiards {
namespace {


// atan2 over the fixed arctangent, so every machine draws the same ball.
float Atan2(float y, float x) {
  // Atan alone covers the right half plane; the left half is shifted by half a turn towards the
  // sign of y. For y 1 and x -1 this gives -pi/4 + pi = 3pi/4. The origin gives 0 instead of a
  // division by zero.
  if (x > 0) return fixed_math::Atan(y / x);
  if (x < 0) return fixed_math::Atan(y / x) + (y >= 0 ? kPi : -kPi);
  if (y > 0) return kPi * 0.5f;
  if (y < 0) return -kPi * 0.5f;
  return 0.0f;
}

void Multiply(float m[4][4], const float r[4][4]) {
  // The product goes into a separate array first, since m is also an operand and would be
  // overwritten while still being read.
  float out[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i][k] * r[k][j];
      out[i][j] = sum;
    }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m[i][j] = out[i][j];
}

// The rotation by `a` about axis 0 (x), 1 (y) or 2 (z).
void Rotation(int axis, float a, float r[4][4]) {
  const float c = fixed_math::Cos(a), s = fixed_math::Sin(a);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r[i][j] = i == j ? 1.0f : 0.0f;
  // p and q are the two axes that turn: y and z for axis 0, x and z for axis 1, x and y for axis
  // 2. A positive angle carries p towards q in each case.
  const int p = axis == 0 ? 1 : 0, q = axis == 2 ? 1 : 2;
  r[p][p] = c;
  r[p][q] = -s;
  r[q][p] = s;
  r[q][q] = c;
}

// The frame of an element's look: its texture and source rectangle.
bool FrameOf(engine::GUI* element, DWORD* texture, RECT* rect) {
  // On failure the outputs are left untouched, so the caller keeps the texture and rectangle it
  // had.
  engine::AnimationState* state = element->GetAnimationState();
  const engine::AnimationFrameView* frame = state != nullptr ? state->GetCurrentFrame() : nullptr;
  if (frame == nullptr || frame->texture == 0) return false;
  *texture = frame->texture;
  *rect = RECT{frame->srcX, frame->srcY, frame->srcX + frame->srcWidth, frame->srcY + frame->srcHeight};
  return true;
}

GUIEx* LookElement(engine::GUI* parent, GUIEx* existing, const char* name, const char* look, int32_t frame) {
  GUIEx* element = existing;
  if (element == nullptr) {
    element = new GUIEx;
    if (!element->Create(name, 1, 1, nullptr, 0) || !parent->AddChild(element, 0, 0)) return nullptr;
    element->Enable(FALSE);
  }
  element->SetAnimation(look, 0, 0, TRUE);
  element->SetFrame(frame, TRUE, TRUE);
  element->SizeToLook(TRUE);
  return element;
}

}  // namespace

const engine::EngineTypeInfo uiBall::kTypeInfo = {"uiBall", sizeof(uiBall), &GUIEx::kTypeInfo};

const engine::EngineTypeInfo* uiBall::GetTypeInfo() const { return &kTypeInfo; }

// The children start as empty 1 by 1 elements; they get their pictures in SetLooks and the holder
// its real size in Render.
BOOL uiBall::OnCreate(int32_t width, int32_t height) {
  holder_ = new GUIEx;
  mask_ = new GUIEx;
  if (!holder_->Create("球图", 1, 1, nullptr, 0) || !AddChild(holder_, 0, 0)) return FALSE;
  if (!mask_->Create("蒙版", 1, 1, nullptr, 0) || !AddChild(mask_, 0, 0)) return FALSE;
  holder_->Enable(FALSE);
  mask_->Enable(FALSE);
  mask_->Show(FALSE);
  Enable(FALSE);
  return GUIEx::OnCreate(width, height);
}

uiBall::~uiBall() {
  if (render_ != 0) engine::ReleaseTexture(render_);
}

BOOL uiBall::SetLooks(const char* ball, int32_t ball_frame, const char* mask, int32_t mask_frame, const char* light,
                      int32_t light_frame, const char* shadow, int32_t shadow_frame) {
  if (holder_ == nullptr) return FALSE;
  ballFrame_ = ball_frame;
  LookElement(this, holder_, "球图", ball, ball_frame);
  LookElement(this, mask_, "蒙版", mask, mask_frame);
  mask_->Show(FALSE);
  // The source frames must be read now, while the holder still shows the ball picture. Render
  // replaces that with the drawn sphere, which must not become its own source.
  const bool looks = FrameOf(holder_, &ballTexture_, &ballRect_) && FrameOf(mask_, &maskTexture_, &maskRect_);
  // A null or empty name leaves an existing highlight as it is; the shadow below follows the same
  // rule.
  if (light != nullptr && light[0] != 0) {
    light_ = LookElement(this, light_, "高光", light, light_frame);
    if (light_ != nullptr) {
      light_->Show(TRUE);
      light_->MoveToFront();
    }
  }
  if (shadow != nullptr && shadow[0] != 0) {
    shadow_ = LookElement(this, shadow_, "投影", shadow, shadow_frame);
    if (shadow_ != nullptr) {
      shadow_->Show(TRUE);
      shadow_->MoveToBack();
    }
  }
  // The holder shows the rendered sphere again at the next Render.
  if (render_ != 0 && looks) Render(0, 0, 0, FALSE, -1);
  return looks ? TRUE : FALSE;
}

int32_t uiBall::GetSize() const { return render_ != 0 ? engine::GetTextureWidth(render_, TRUE) : 0; }

// An unchanged size returns at once, even with reset set. The new texture is made before the old
// one is released, so a failed creation leaves the ball drawable. Without reset, the matrix starts
// from identity and takes the last angles given to Render. The result is Render's, hence FALSE
// until SetLooks has supplied a ball texture.
BOOL uiBall::SetSize(int32_t size, BOOL reset) {
  if (size <= 0) return FALSE;
  if (render_ != 0 && GetSize() == size) return TRUE;
  const DWORD texture = engine::CreateTexture(size, size, 0);
  if (texture == 0) return FALSE;
  if (render_ != 0) engine::ReleaseTexture(render_);
  render_ = texture;
  GUIEx::SetSize(size, size);
  return reset ? Render(0, 0, 0, TRUE, -1) : Render(last_[0], last_[1], last_[2], TRUE, -1);
}

BOOL uiBall::Render(float rot_x, float rot_y, float rot_z, BOOL reset, int32_t alpha) {
  if (render_ == 0 || ballTexture_ == 0 || holder_ == nullptr) return FALSE;
  if (reset) {
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) matrix_[i][j] = i == j ? 1.0f : 0.0f;
  }
  // The turns are applied in the order x, y, z by multiplying on the right; changing the order
  // changes the orientation.
  float r[4][4];
  Rotation(0, rot_x, r);
  Multiply(matrix_, r);
  Rotation(1, rot_y, r);
  Multiply(matrix_, r);
  Rotation(2, rot_z, r);
  Multiply(matrix_, r);
  last_[0] = rot_x;
  last_[1] = rot_y;
  last_[2] = rot_z;

  engine::Bitmap* ball = engine::GetTextureBitmap(ballTexture_);
  engine::Bitmap* mask = maskTexture_ != 0 ? engine::GetTextureBitmap(maskTexture_) : nullptr;
  if (ball == nullptr) return FALSE;
  const int32_t size = GetSize();
  const int32_t ball_w = ballRect_.right - ballRect_.left, ball_h = ballRect_.bottom - ballRect_.top;
  uint32_t* out = engine::GetTexturePixels(render_);
  const int32_t stride = engine::GetTextureWidth(render_, FALSE);
  const float fsize = static_cast<float>(size);
  for (int32_t j = 0; j < size; ++j) {
    for (int32_t i = 0; i < size; ++i) {
      // Maps pixels to -1..1: at size 24, column 6 gives (0.25 - 0.5) * 2 = -0.5.
      const float x = (static_cast<float>(i) / fsize - 0.5f) * 2.0f;
      const float y = (static_cast<float>(j) / fsize - 0.5f) * 2.0f;
      // z is the height of the sphere's front over the pixel. Outside the disc the term is
      // negative, and fabs keeps the root defined; the mask's alpha decides whether such corner
      // pixels show.
      const float z = fixed_math::Sqrt(std::fabs(1.0f - x * x - y * y));
      const float tx = matrix_[0][0] * x + matrix_[0][1] * y + matrix_[0][2] * z;
      const float ty = matrix_[1][0] * x + matrix_[1][1] * y + matrix_[1][2] * z;
      const float tz = matrix_[2][0] * x + matrix_[2][1] * y + matrix_[2][2] * z;
      float angle = Atan2(ty, tx);
      if (angle < 0) angle += 2.0f * kPi;
      // u is the angle around the z axis as a share of a full turn, v the angle away from that
      // axis as a share of half a turn. An angle of -pi/2 becomes 3pi/2, so u is 0.75 and a
      // picture 64 wide gives column 48. With no turn, the middle of the ball has v 0 and shows
      // row 0.
      float u = angle / (2.0f * kPi);
      if (u >= 1.0f) u = 0.0f;
      const float v = std::fabs(Atan2(fixed_math::Sqrt(tx * tx + ty * ty), tz)) / kPi;
      int32_t column = fixed_math::Trunc(std::floor(u * static_cast<float>(ball_w)));
      int32_t row = fixed_math::Trunc(std::floor(v * static_cast<float>(ball_h)));
      column = column < 0 ? 0 : column >= ball_w ? ball_w - 1 : column;
      // v reaches 1 at the far pole, where the row would be ball_h, one past the picture.
      row = row < 0 ? 0 : row >= ball_h ? ball_h - 1 : row;
      const uint32_t colour = ball->Row(ballRect_.top + row)[ballRect_.left + column] & 0x00FFFFFFu;
      uint32_t a = 255;
      if (mask != nullptr) {
        const int32_t mx = maskRect_.left + i, my = maskRect_.top + j;
        a = mx < maskRect_.right && my < maskRect_.bottom && mx < mask->GetWidth() && my < mask->GetHeight()
                ? mask->Row(my)[mx] >> 24
                : 0;
      }
      // Columns are written from right to left, so i = 0 lands in the last one. The stride is the
      // texture's own row length, which need not equal size.
      out[j * stride + (size - 1 - i)] = a << 24 | colour;
    }
  }
  ++renders_;
  // The ball keeps ownership of render_, which SetSize and the destructor release.
  holder_->ShowTexture(render_, FALSE);
  engine::AnimationFrameView* frame = holder_->GetAnimationState() != nullptr
                                          ? holder_->GetAnimationState()->GetCurrentFrame()
                                          : nullptr;
  // A negative alpha leaves the frame's alpha unchanged; values above 255 are capped.
  if (frame != nullptr && alpha >= 0) frame->alpha = static_cast<uint8_t>(alpha > 255 ? 255 : alpha);
  holder_->SetSize(size, size);
  Invalidate(nullptr, TRUE);
  return TRUE;
}

}  // namespace billiards
