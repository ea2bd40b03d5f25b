// The library's effect element: it appears and disappears with an effect of
// three per-frame step lists (positions, opacities, clip sizes from one of
// nine anchors) and moves on eased paths rounded to whole pixels.
#pragma once

#include "chess/engine/gui.h"

#include <cstdint>
#include <deque>

namespace chess::controls {

using ::chess::engine::EngineTypeInfo;
using ::chess::engine::GUI;

// Sent to the target when an effect ends; wParam 1 after a show, 0 after a
// hide.
inline constexpr uint32_t kNotifyEffectEnd = 1533;

enum class MovePath { kLinear, kAccelerated, kDecelerated, kArc };

// Relative steps of an eased path from `here` (or, with `append`, from the
// end of the queued steps) to (x, y), each point rounded by + 0.5 (the
// linear path's by `linear_rounding`) and truncated toward zero, ending
// with a (0, 0) step; a path to the current place is (0, 0). 0 steps: 0.
BOOL QueueMovePath(std::deque<POINT>& moves, POINT here, int32_t x, int32_t y, int32_t steps, BOOL append,
                   MovePath path, double linear_rounding);

struct ZoomSize {
  int32_t width = 0;
  int32_t height = 0;
};

class GUIEx : public GUI {
 public:
  static const EngineTypeInfo kTypeInfo;
  const EngineTypeInfo* GetTypeInfo() const override;

  BOOL MoveLinear(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveAccelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  BOOL MoveDecelerated(int32_t x, int32_t y, int32_t steps, BOOL append) override;
  // The created size is the full size.
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

  // Falling (the target level or below) speeds up, rising slows down.
  virtual BOOL MoveArc(int32_t x, int32_t y, int32_t steps, BOOL append);
  virtual BOOL MoveFling(int32_t vx, int32_t vy, int32_t steps, int32_t amount, float angle);
  // The effect PlayEffect runs; the show steps.
  virtual int32_t SetEffect(BOOL move, BOOL fade, int32_t zoom_anchor, int32_t x, int32_t y, int32_t show_steps,
                            int32_t hide_steps);
  virtual BOOL StartEffect(BOOL show, BOOL move, BOOL fade, int32_t zoom_anchor, int32_t x, int32_t y, int32_t steps);
  // 0 when hiding a hidden element or repeating the last direction.
  virtual BOOL PlayEffect(BOOL show);
  virtual BOOL SetFullSize(int32_t width, int32_t height);
  virtual BOOL SetZoomSteps(int32_t width_step, int32_t height_step, int32_t count, BOOL grow);
  virtual BOOL IsEffectRunning() const { return running_; }
  virtual BOOL IsEffectShowing() const { return showing_; }
  virtual BOOL StopEffect();
  virtual BOOL RunEffect(BOOL move, BOOL fade, int32_t zoom_anchor, int32_t x, int32_t y, int32_t steps, BOOL show);
  // The opacity of the element's look (and a text control's text) and of
  // every descendant.
  virtual BOOL SetAlphaTree(int32_t alpha, GUI* element);

  const std::deque<int32_t>& alphaSteps() const { return alphas_; }
  const std::deque<POINT>& positionSteps() const { return positions_; }
  const std::deque<ZoomSize>& zoomSteps() const { return zooms_; }
  // The relative movement steps still queued.
  const std::deque<POINT>& moveSteps() const { return props()->moves; }
  int32_t fullWidth() const { return fullWidth_; }
  int32_t fullHeight() const { return fullHeight_; }
  // Where a clip of the size starts for a paint at the origin.
  POINT ZoomOffset(ZoomSize size) const;

 private:
  BOOL QueuePath(int32_t x, int32_t y, int32_t steps, BOOL append, MovePath path);
  bool Zooms() const { return zoomAnchor_ >= 1 && zoomAnchor_ <= 9; }

  std::deque<int32_t> alphas_;
  std::deque<POINT> positions_;
  std::deque<ZoomSize> zooms_;
  BOOL move_ = FALSE;
  BOOL fade_ = FALSE;
  int32_t zoomAnchor_ = 0;
  int32_t storedX_ = 0, storedY_ = 0;
  int32_t showSteps_ = 0, hideSteps_ = 0;
  BOOL running_ = FALSE;
  BOOL showing_ = FALSE;
  int32_t fullWidth_ = 0, fullHeight_ = 0;
};

}  // namespace chess::controls
