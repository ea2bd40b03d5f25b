// The emotion panel of the 1.0.928.0 build ("表情面板"): 96 cells of 20 x 20
// pixels in ten columns over a nine-piece background, 212 x 212 pixels. A
// cell shows "Emotion.e<n>" and, while the mouse is over it, the frame
// "Emotion.Target"; a click on it tells the panel's event target (its
// parent) kNotifyEmotionChosen with the cell's number.
#pragma once

#include <cstdint>
#include <map>

#include "frame/framework/adapter.h"

namespace frame {

inline constexpr uint32_t kNotifyEmotionChosen = 4137;

class EmotionCell : public adapter::Element {
 public:
  explicit EmotionCell(int index) : index_(index) {}
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  int index() const { return index_; }
  adapter::Element* frame() const { return frame_; }

 private:
  int index_;
  adapter::Element* frame_ = nullptr;
};

class EmotionPanel : public adapter::Element {
 public:
  static constexpr int kCells = 96;
  static constexpr int kColumns = 10;
  static constexpr int32_t kCellSize = 20;
  static constexpr int32_t kBorder = 6;
  static constexpr int32_t kSide = kColumns * kCellSize + 2 * kBorder;  // 212

  // The pieces and the cells; 0 when an element cannot be made (a look the
  // resources lack shows the engine's missing-look picture).
  BOOL OnCreate(int32_t width, int32_t height) override;
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // The panel's size, the background pieces and the cells in their places.
  void Layout();
  EmotionCell* cell(int index) const { return index >= 0 && index < kCells ? cells_[index] : nullptr; }

 private:
  adapter::Element* pieces_[9] = {};
  EmotionCell* cells_[kCells] = {};
};

}  // namespace frame
