// Small elements of the table view: the countdown clock, the two-digit
// number and the floating text with its pool.
#pragma once

#include <cstdint>

#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/widgets/widgets.h"

namespace doudizhu {

inline constexpr const char* kClockDigits = "game.clocknumber";
inline constexpr const char* kTableImage = "game.GameImage";
inline constexpr uint8_t kNoOwner = 3;

// Two digits of a digit animation side by side ("数字左", "数字右"); one
// digit high, two wide.
class NumberDisplay : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  // 0 when the digits' animation is missing.
  int Create(const char* name, const char* digits, engine::GUI* event_target);
  // n modulo 100; the tens only when not 0, a single digit centred.
  void SetNumber(int32_t n);
  engine::GUI* left() const { return left_; }
  engine::GUI* right() const { return right_; }

 private:
  engine::GUI* left_ = nullptr;
  engine::GUI* right_ = nullptr;
  int32_t digit_width_ = 0;
};

// "时钟": 118 x 118 of the table image with two digits of "game.clocknumber"
// at (30, 55); its owner is the view position it stands at.
class TableClock : public engine::GUI {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  int Create(engine::GUI* event_target);
  // s modulo 100 in two digits; "game.snd_clock" below 5.
  void SetSeconds(int32_t seconds);
  void SetOwner(uint8_t position) { owner_ = position; }
  uint8_t GetOwner() const { return owner_; }
  engine::GUI* left() const { return left_; }
  engine::GUI* right() const { return right_; }

 private:
  uint8_t owner_ = kNoOwner;
  engine::GUI* left_ = nullptr;
  engine::GUI* right_ = nullptr;
};

// A text that moves to a point in a number of frames while it fades out;
// at the end its colour comes back, it hides and its event target gets
// the movement-finished code.
class uiFloatText : public engine::uiTextCtrl {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnUpdate(float seconds) override;
  void OnMoveFinished() override;

  // Steps 0 counts as 1.
  void Start(int32_t x, int32_t y, int32_t steps);
  uint32_t fade_step() const { return fade_step_; }

 private:
  uint32_t saved_colour_ = 0;
  uint32_t fade_step_ = 0;
};

// The last spare floating text, or a new one ("uiFloatText", 1 x 1); null
// when it cannot be made.
uiFloatText* GetFloatText();
// Back to the pool; the element must have no parent.
void ReleaseFloatText(uiFloatText* text);
size_t FloatTextPoolSize();
void ClearFloatTextPool();

}  // namespace doudizhu
