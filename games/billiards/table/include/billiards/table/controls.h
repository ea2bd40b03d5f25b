// Controls of the billiards client on GUIEx: the clipped image, the
// shadowed text and the shot-power bar.
#pragma once

#include "billiards/table/gui_ex.h"
#include "engine/controls/text_ctrl.h"

#include <cstdint>

namespace billiards {

// An image painted inside a clip rectangle relative to the element; a 0
// right or bottom reaches the element's edge; all four 0 paints unclipped.
class uiClipPad : public GUIEx {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiClipPad", base "GUIEx"}
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  void SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom);
  RECT clip() const { return clip_; }
  // The screen rectangle the element at (x, y) of the size is clipped to.
  RECT ClipAt(int32_t x, int32_t y, int32_t width, int32_t height) const;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

 private:
  RECT clip_{0, 0, 0, 0};
};

// A text with its shadow one pixel right and down.
class uiTextShadow : public GUIEx {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiTextShadow", base "GUIEx"}
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Both texts; the element takes the text's size.
  void SetText(const char* text);
  void SetColors(uint32_t text, uint32_t shadow);
  void SetAlpha(uint8_t text, uint8_t shadow);
  engine::uiTextCtrl* text() const { return text_; }
  engine::uiTextCtrl* shadow() const { return shadow_; }

 private:
  engine::uiTextCtrl* text_ = nullptr;
  engine::uiTextCtrl* shadow_ = nullptr;
  uint32_t textColor_ = 0xFFFFFFFFu;
  uint32_t shadowColor_ = 0xFF000000u;
};

// The shot power, 5 to 100 %, set by pressing or dragging on the bar, the
// right button (full power) and steps of 5.
class PowerBar : public engine::GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  // Works whether enabled or not: clamps to 5..100, shows "%d %%" and clips
  // the power image at origin + length x p / 100.
  void SetPower(int32_t percent);
  // -1 left of the origin, else (x - origin) / length x 100 truncated, at most 100.
  int32_t PercentFromX(int32_t x) const;
  void Step(BOOL up);
  void Reset() { SetPower(100); }
  int32_t GetPercent() const { return percent_; }
  void SetEnabled(BOOL on) { enabled_ = on; }
  BOOL enabled() const { return enabled_; }
  int32_t clipRight() const { return clipRight_; }
  uiTextShadow* text() const { return text_; }

  void OnMouseMove(int32_t x, int32_t y) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;

 private:
  GUIEx* back_ = nullptr;
  uiClipPad* power_ = nullptr;
  uiTextShadow* text_ = nullptr;
  BOOL enabled_ = TRUE;
  int32_t percent_ = 100;
  int32_t origin_ = 10;
  int32_t length_ = 100;
  int32_t clipRight_ = 0;
  BOOL dragging_ = FALSE;
};

}  // namespace billiards
