// The part of an element a control draws into this pass.
#pragma once

#include "engine/surface/surface.h"

namespace engine::controls {

// The element's rectangle cut to the surface's clip rectangle (when one is
// set); false when nothing of the element is left.
bool VisiblePart(ISurface* surface, int32_t x, int32_t y, int32_t width, int32_t height, RECT* out);

}  // namespace engine::controls
