/*
 * Splits the way from start to target into whole-pixel offsets that add up exactly to it, and
 * appends them to the queue with a zero step as the last entry.
 */
#include "engine/gui/move_steps.h"

#include <vector>

namespace engine {

void AppendMoveSteps(std::deque<POINT>& queue, MoveCurve curve, POINT start, POINT target, int32_t steps) {
  const int32_t dx = target.x - start.x;
  const int32_t dy = target.y - start.y;
  if (curve == MoveCurve::kLinear) {
    for (int32_t i = 0; i < steps; ++i) queue.push_back(POINT{dx / steps, dy / steps});
    // Whole-number division drops the rest, so one more step carries it: a dx of 10 over 4 steps
    // queues 2, 2, 2, 2, then 2.
    if (dx % steps != 0 || dy % steps != 0) queue.push_back(POINT{dx % steps, dy % steps});
  } else {
    const float kx = 2.0f * static_cast<float>(dx) / static_cast<float>(steps) / static_cast<float>(steps);
    const float ky = 2.0f * static_cast<float>(dy) / static_cast<float>(steps) / static_cast<float>(steps);
    std::vector<POINT> ramp;
    POINT sum{0, 0};
    for (int32_t i = 1; i < steps; ++i) {
      POINT step{static_cast<int32_t>(static_cast<float>(i) * kx), static_cast<int32_t>(static_cast<float>(i) * ky)};
      ramp.push_back(step);
      sum.x += step.x;
      sum.y += step.y;
    }
    // Truncation leaves the ramp short: a dx of 10 over 4 steps gives 1, 2, 3 and a correction of
    // 4. It goes at the fast end, so the other branch queues 4, 3, 2, 1.
    POINT correction{dx - sum.x, dy - sum.y};
    bool corrects = correction.x != 0 || correction.y != 0;
    if (curve == MoveCurve::kAccelerated) {
      queue.insert(queue.end(), ramp.begin(), ramp.end());
      if (corrects) queue.push_back(correction);
    } else {
      if (corrects) queue.push_back(correction);
      queue.insert(queue.end(), ramp.rbegin(), ramp.rend());
    }
  }
  queue.push_back(POINT{0, 0});
}

}  // namespace engine
