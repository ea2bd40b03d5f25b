// A panel with queued show and hide effects: a movement to a target, a
// fade and a growing or shrinking size around an anchor, one step per
// frame, ending with notification 1533 and the show flag. While no effect
// runs its update and paint are the engine's own.
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>
#include <deque>

namespace guandan {

class EffectPanel : public engine::GUI {
 public:
  // Move mode 1 moves to the target; fade mode 1 fades in (show) or out;
  // size mode 1 to 9 grows (show) or shrinks around that anchor. 0 steps
  // only show or hide.
  void StartEffect(int32_t moveMode, int32_t fadeMode, int32_t sizeMode, int32_t targetX, int32_t targetY,
                   int32_t steps, BOOL show);
  bool IsRunning() const { return running_; }

  BOOL OnUpdate(float seconds) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // The opacity of the element (and of a text element's colour), then of
  // every child.
  static void SetOpacity(uint8_t alpha, engine::GUI* element);

  // The panel's own movement: steps of (x, y) relative moves, one per frame,
  // ending with a zero step; `append` continues after the queued path.
  BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  // x linearly, y by the squared fraction.
  BOOL MoveParabolic(int32_t x, int32_t y, int32_t steps, BOOL append);
  // Around the current place by the sine and cosine of `degrees` times the
  // fraction, radius `radius`, with rising opacity.
  BOOL MoveSwing(int32_t radius, int32_t degrees, int32_t steps, BOOL append);
  // Sizes from small to the full size (show) or back, by (full / steps).
  void QueueSizeSteps(int32_t steps, BOOL show);

  const std::deque<POINT>& PositionSteps() const { return positions_; }
  const std::deque<uint8_t>& OpacitySteps() const { return opacities_; }
  const std::deque<SIZE>& SizeSteps() const { return sizes_; }
  const std::deque<POINT>& MoveSteps() const { return moves_; }

 private:
  // Queues relative steps towards (x, y) with the fraction curve f(i / n).
  template <typename Curve>
  BOOL QueueMove(int32_t x, int32_t y, int32_t steps, BOOL append, Curve curve);
  POINT PathEnd() const;

  bool running_ = false;
  BOOL show_ = TRUE;
  int32_t moveMode_ = 0, fadeMode_ = 0, sizeMode_ = 0;
  POINT start_{};
  int32_t steps_ = 0;
  SIZE full_{};
  std::deque<POINT> positions_;
  std::deque<uint8_t> opacities_;
  std::deque<SIZE> sizes_;
  std::deque<POINT> moves_;  // relative steps of the own movement
  bool swinging_ = false;
  uint8_t swingAlpha_ = 0;
  int32_t swingStep_ = 0;
  SIZE drawn_{};  // the size drawn this frame while a size effect runs
};

}  // namespace guandan
