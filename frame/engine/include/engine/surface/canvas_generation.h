// What the client engine line adds to the canvas: a source and a target
// rectangle; while both are non-empty the next present first stretches the
// source area of the canvas onto the target area, once.
#pragma once

#include "platform/wintypes.h"

namespace engine {

class CanvasDC;

struct CanvasGeneration {
  // Null or an empty rectangle empties it. Both set: the copy is armed and
  // both join the pending area; otherwise it is disarmed, the whole canvas
  // is pending and presenting is active.
  void SetCopySource(CanvasDC& canvas, const RECT* rect);
  void SetCopyTarget(CanvasDC& canvas, const RECT* rect);
  void BeforePresent(CanvasDC& canvas);

  RECT copySource{};
  RECT copyTarget{};
  bool copyArmed = false;

 private:
  void Reevaluate(CanvasDC& canvas);
};

}  // namespace engine
