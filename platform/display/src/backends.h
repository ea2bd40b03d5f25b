// The back ends besides the surface-only (headless) one.
#pragma once

#include "surfaces.h"

#include <memory>

namespace platform::display::detail {

// An SDL2 window per visible top-level window; Open fails without a display.
std::unique_ptr<SurfaceBackend> MakeSdlBackend();

}  // namespace platform::display::detail
