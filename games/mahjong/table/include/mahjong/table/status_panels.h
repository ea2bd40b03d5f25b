// Small status controls of the table: the turn clock with its direction
// pointer, the trust marker and the three picture panels (prevailing wind,
// base, banker).
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>

namespace mahjong {

class ClockPanel : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;

  // Two digits of seconds mod 100; the case's warning animation runs at 5
  // and below.
  void SetSeconds(uint32_t seconds);
  // 0 points at the opponent (above), 1 at the player (below); any other
  // value hides the pointer.
  void SetAspect(int16_t direction);
  int16_t GetAspect() const { return aspect_; }
  bool IsWarning() const { return warning_; }

  engine::GUI* Case() const { return case_; }
  engine::GUI* Pointer() const { return pointer_; }
  engine::GUI* LeftDigit() const { return left_; }
  engine::GUI* RightDigit() const { return right_; }

 private:
  engine::GUI* case_ = nullptr;
  engine::GUI* pointer_ = nullptr;
  engine::GUI* left_ = nullptr;
  engine::GUI* right_ = nullptr;
  int16_t aspect_ = 0;
  bool warning_ = false;
};

// Shown while the computer plays for a player; its picture stays centred.
class TrustMarker : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  engine::GUI* Picture() const { return picture_; }

 private:
  engine::GUI* picture_ = nullptr;
};

enum PicturePanelKind : uint8_t { kPictureWind, kPictureBase, kPictureBanker };

// A picture ("数字左") with, for the base and the banker, a plain "阴影"
// child and 30 pixels more width.
class PicturePanel : public engine::GUI {
 public:
  explicit PicturePanel(PicturePanelKind kind) : kind_(kind) {}
  BOOL OnCreate(int32_t width, int32_t height) override;
  engine::GUI* Picture() const { return picture_; }
  engine::GUI* ShadowPart() const { return shadow_; }

 private:
  PicturePanelKind kind_;
  engine::GUI* picture_ = nullptr;
  engine::GUI* shadow_ = nullptr;
};

}  // namespace mahjong
