// Scroll bar of three button parts (back arrow, thumb, forward arrow) over
// an optional track picture, with range, page and step.
#pragma once

#include "engine/controls/button.h"
#include "engine/controls/scroll_bar_codes.h"
#include "engine/gui/gui.h"

namespace engine {

// What a scroll bar is made from: its animation resource (frames 0 to 3
// the back arrow, 4 to 7 the thumb, 8 to 11 the forward arrow, frame 12 the
// optional track picture) and its direction.
struct ScrollBarStyle {
  int32_t vertical = 1;
  const char* animation = nullptr;
};

class uiScrollBar : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kMinFrames = 12;
  static constexpr int32_t kBackFrame = 12;

  using GUI::Create;
  const EngineTypeInfo* GetTypeInfo() const override;

  // The bar `length` long and as thick as its arrows. Fails for a resource
  // of fewer than 12 frames or when a part cannot be made.
  BOOL Create(const char* name, const ScrollBarStyle& style, int32_t length, GUI* event_target);

  // A range below 1 empties the bar (range, page and step 0, parts
  // disabled, thumb hidden); page and step are clamped to 1..range.
  void SetRange(int32_t range, int32_t page, int32_t step);
  // Clamped to 0..range. Returns 1.
  BOOL SetPos(int32_t position);
  void UpdateLayout();

  int32_t GetPos() const { return position_; }
  int32_t GetRange() const { return range_; }
  int32_t GetPage() const { return page_; }
  int32_t GetStep() const { return step_; }
  BOOL IsVertical() const { return vertical_; }
  uiButton* GetLastButton() const { return last_; }
  uiButton* GetThumb() const { return thumb_; }
  uiButton* GetNextButton() const { return next_; }
  GUI* GetBack() const { return back_; }

  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  void OnChildDragging(GUI* sender, POINT* shell_position) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  // Frames of an animation resource, 0 when there is none.
  static int32_t CountFrames(const char* animation);
  uiButton* MakePart(const char* name, const char* animation, int32_t first_frame);
  // Length of the thumb's way between the arrows.
  int32_t Track() const;
  // Along the bar's axis.
  static int32_t Along(GUI* part, bool vertical);
  void Changed();

  int32_t position_ = 0;
  int32_t step_ = 1;
  int32_t page_ = 10;
  int32_t range_ = 100;
  int32_t vertical_ = 1;
  GUI* back_ = nullptr;
  uiButton* last_ = nullptr;
  uiButton* thumb_ = nullptr;
  uiButton* next_ = nullptr;
  POINT dragOrigin_{0, 0};
};

}  // namespace engine
