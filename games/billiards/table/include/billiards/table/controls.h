// Controls of the billiards client on GUIEx: the clipped image, the
// shadowed text and the shot-power bar.
#pragma once

#include "billiards/table/gui_ex.h"
#include "engine/controls/button.h"
#include "engine/controls/text_ctrl.h"

#include <cstdint>
#include <memory>
#include <string>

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
  void SetFont(DWORD font);
  engine::uiTextCtrl* text() const { return text_; }
  engine::uiTextCtrl* shadow() const { return shadow_; }

 private:
  engine::uiTextCtrl* text_ = nullptr;
  engine::uiTextCtrl* shadow_ = nullptr;
  uint32_t textColor_ = 0xFFFFFFFFu;
  uint32_t shadowColor_ = 0xFF000000u;
};

// The percent of a bar at x: -1 left of the origin, else (x - origin) /
// length x 100 in single precision, truncated, at most 100.
int32_t PercentAlong(int32_t x, int32_t origin, int32_t length);
// A bar's percent shown: "%d %%" as the text and the bar clipped at
// origin + length x percent / 100 (integers), which it returns.
int32_t ShowPercent(uiClipPad* bar, uiTextShadow* text, int32_t origin, int32_t length, int32_t percent);

// A bar image clipped at origin + length x value / 100, with the value as
// "%d %%"; pressing and dragging set it when it is draggable, the right
// button the reset value.
class uiProgressBar : public GUIEx {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiProgressBar", base "GUIEx"}
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // The back image is the look's frame 0, the progress image its frame 1.
  void SetLook(const char* name);
  void SetOrigin(int32_t x) { origin_ = x; }
  void SetLength(int32_t n) { length_ = n; }
  void ShowText(BOOL show);
  void SetTextPosition(int32_t x, int32_t y);
  void SetDraggable(BOOL on) { draggable_ = on; }
  void SetResetValue(int32_t v) { reset_ = v; }
  // Negative is 0.
  void SetValue(int32_t v);
  int32_t ValueFromX(int32_t x) const { return PercentAlong(x, origin_, length_); }
  int32_t value() const { return value_; }
  int32_t clipRight() const { return clipRight_; }
  uiClipPad* progress() const { return progress_; }
  uiTextShadow* text() const { return text_; }

  void OnMouseMove(int32_t x, int32_t y) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;

 private:
  GUIEx* back_ = nullptr;
  uiClipPad* progress_ = nullptr;
  uiTextShadow* text_ = nullptr;
  BOOL draggable_ = FALSE;
  int32_t value_ = 0;
  int32_t origin_ = 0;
  int32_t length_ = 0;
  int32_t clipRight_ = 0;
  int32_t reset_ = 0;
};

// A button whose hover look fades in and out over it (7 frames) instead of
// switching at once.
class uiButtonShade : public engine::uiButton {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiButtonShade", base "uiButton"}
  static constexpr int32_t kFadeFrames = 7;
  const engine::EngineTypeInfo* GetTypeInfo() const override;

  using engine::uiButton::Create;
  // The hidden shade with the same look, then the button (4 frames).
  BOOL Create(const char* caption, const char* look, engine::GUI* target, BOOL shade);
  // Frames 0 to 3 for states 0 to 3; any state is kept as the pending one.
  void SetState(int32_t state, BOOL redraw) override;
  // With it a double click clicks as well.
  void SetDoubleClick(BOOL on) {
    doubleClicks_ = on;
    engine::uiButton::SetDoubleClick(on);
  }
  int32_t pendingState() const { return pending_; }
  GUIEx* shade() const { return shade_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  // The shade shows the frame and fades; the button takes `then` at the end.
  void Fade(int32_t frame, int32_t from, int32_t to, int32_t then);

  std::unique_ptr<GUIEx> unplaced_;  // the shade until the button is made
  GUIEx* shade_ = nullptr;
  BOOL shadeOn_ = FALSE;
  std::string look_;
  int32_t pending_ = 0;
  BOOL doubleClicks_ = FALSE;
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
