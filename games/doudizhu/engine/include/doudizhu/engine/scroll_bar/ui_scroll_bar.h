// uiScrollBar: a skinned scroll bar of three buttons (step back, thumb,
// step forward) over an optional stretched background. It keeps a position
// in 0 .. range and tells its parent each change with 7165 (vertical) or
// 7164 (horizontal), the range and the position as the values.
#pragma once

#include "doudizhu/engine/gui/gui.h"

namespace doudizhu::engine {

class uiButton;

inline constexpr int32_t kNotifyScrollHorizontal = 7164;
inline constexpr int32_t kNotifyScrollVertical = 7165;

struct ScrollBarStyle {
  int32_t vertical = 1;
  char last[260] = {};  // look of the step-back button
  char move[260] = {};  // look of the thumb
  char next[260] = {};  // look of the step-forward button
  char back[260] = {};  // background texture; empty: none
};

class uiScrollBar : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;

  uiScrollBar() = default;
  ~uiScrollBar() override = default;
  const EngineTypeInfo* GetTypeInfo() const override;
  int OnCreateEx(int32_t width, int32_t height, void* param) override;
  int OnSizing(int32_t* width, int32_t* height, int32_t* stretch) override;
  int OnSize(int32_t width, int32_t height) override;
  void OnNotify(GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnChildDragging(GUI* child, int32_t* x, int32_t* y) override;

  // 0 when a button look is missing or an element cannot be made. The bar
  // is at least `minimum_length` long; `parent` gets it as a child at (0, 0)
  // when given.
  int Create(const char* name, const ScrollBarStyle* style, int32_t minimum_length, GUI* parent);
  using GUI::Create;
  // Only positive values are taken; page and step are kept within the range.
  int SetRange(int32_t range, int32_t page, int32_t step);
  // Negative: 0; above the range: the range. No notification.
  int SetPos(int32_t position);
  int32_t GetPos() const { return position_; }
  int32_t GetStep() const { return step_; }
  int32_t GetPage() const { return page_; }
  int32_t GetRange() const { return range_; }
  GUI* GetThumb() const;

 private:
  void UpdateLayout();
  void NotifyPos();

  int32_t position_ = 0;
  int32_t step_ = 1;
  int32_t page_ = 10;
  int32_t range_ = 100;
  int32_t vertical_ = 1;
  GUI* background_ = nullptr;
  uiButton* last_ = nullptr;
  uiButton* thumb_ = nullptr;
  uiButton* next_ = nullptr;
  POINT anchor_{0, 0};
};

}  // namespace doudizhu::engine
