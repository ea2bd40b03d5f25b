// The movement steps of a queued move: linear, accelerating or
// decelerating, shared by every engine generation's element queue.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <deque>

namespace engine {

enum class MoveCurve { kLinear, kAccelerated, kDecelerated };

// Appends the steps (steps > 0) that take `start` to `target`, landing
// exactly on it, then a (0, 0) step. Linear: `steps` equal steps and one
// remainder step; the curves: i x 2 (target - start) / steps^2 truncated for
// i = 1 .. steps - 1 (reversed when decelerating) with one correction step
// (last when accelerating, first when decelerating).
void AppendMoveSteps(std::deque<POINT>& queue, MoveCurve curve, POINT start, POINT target, int32_t steps);

}  // namespace engine
