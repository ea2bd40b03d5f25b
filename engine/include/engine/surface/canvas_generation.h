// What an engine generation adds to the canvas. Each generation that
// compiles the core's canvas supplies its own header of this name; the core
// adds nothing.
#pragma once

namespace engine {

class CanvasDC;

struct CanvasGeneration {
  // Called by CanvasDC::Present before the pending area goes to the window.
  void BeforePresent(CanvasDC&) {}
};

}  // namespace engine
