// The scroll bar of this generation and the text log of the game area: a
// stack of recycled text lines with its own scroll bar.
#pragma once

#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"

#include <cstdint>
#include <string>
#include <vector>

namespace chess::engine {

// Notification codes of the scroll bar.
enum ScrollNotify : uint32_t { kNotifyScrollPart = 560, kNotifyScrollChanged = 561 };

// What a scroll bar is made from: its animation resource (frames 0 to 3 the
// back arrow, 4 to 7 the thumb, 8 to 11 the forward arrow, frame 12 the
// optional track picture) and its direction.
struct ScrollBarStyle {
  int32_t vertical = 1;
  const char* animation = nullptr;
  // The control library's range rule: without a range the arrows and the
  // thumb are disabled and hidden and the bar hides with its thumb, and an
  // empty range keeps the page and the step.
  bool hideWithoutRange = false;
};

class uiScrollBar : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kMinFrames = 12;
  using GUI::Create;
  const EngineTypeInfo* GetTypeInfo() const override;
  // `length` long and as thick as its arrows; fails for a resource of fewer
  // than 12 frames.
  BOOL Create(const char* name, const ScrollBarStyle& style, int32_t length, GUI* event_target);
  // A range below 1 empties the bar; page and step are clamped to 1..range.
  // With hideWithoutRange the arrows, the thumb and the bar show only with
  // a range, and an empty range keeps the page and the step.
  void SetRange(int32_t range, int32_t page, int32_t step);
  // Clamped to 0..range; 561 with the position when it changed.
  BOOL SetPos(int32_t position);
  int32_t GetPos() const { return position_; }
  int32_t GetRange() const { return range_; }
  int32_t GetPage() const { return page_; }
  int32_t GetStep() const { return step_; }
  uiButton* GetThumb() const { return thumb_; }
  void OnSize(int32_t width, int32_t height) override;
  void OnChildDragging(GUI* child, POINT* delta) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  uiButton* MakePart(const char* name, int32_t first_frame);
  int32_t Along(const GUI* part) const;
  int32_t Track() const;
  void Layout();
  int32_t position_ = 0, range_ = 0, page_ = 0, step_ = 0;
  int32_t vertical_ = 1;
  bool hideWithoutRange_ = false;
  std::string animation_;
  uiButton* back_ = nullptr;
  uiButton* thumb_ = nullptr;
  uiButton* next_ = nullptr;
};

// The line stack of the log: its children are the shown lines, oldest first.
class TextItems : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kMaxLines = 300;
  ~TextItems() override;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  BOOL AddLine(uint32_t colour, const char* text);
  BOOL RemoveNewest();
  void Clear();
  // Lines from the bottom up, the newest lowest, moved down by `shift`.
  void Layout(int32_t shift);
  // The lines' heights (each + 1) less the stack's own height.
  int32_t ContentHeight() const;
  int32_t LineCount() const { return GetChildCount(); }
  size_t RecycledCount() const { return recycled_.size(); }

 private:
  void Recycle(GUI* line);
  std::vector<uiTextCtrl*> recycled_;
};

class TextLogView : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  static constexpr int32_t kWheelStep = 10;
  const EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseWheel(int32_t x, int32_t y, BOOL up) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // Set before creation; empty: "Game.ScrollBarV_NoArrow".
  void SetScrollSkin(const char* name) { skin_ = name != nullptr ? name : ""; }
  BOOL AddLine(uint32_t colour, const char* text);
  BOOL RemoveNewest();
  void Clear();
  TextItems* items() const { return items_; }
  uiScrollBar* scrollBar() const { return scroll_; }

 private:
  void ShowScrolled();
  void FollowContent();
  TextItems* items_ = nullptr;
  uiScrollBar* scroll_ = nullptr;
  std::string skin_;
};

}  // namespace chess::engine
