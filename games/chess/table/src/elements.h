// Children the table's elements make: created, added and given their state
// in one step, or deleted again and null.
#pragma once

// base_controls.h takes the surface types from surface.h.
#include "chess/engine/surface.h"
#include "chess/engine/base_controls.h"

#include <cstdint>

namespace chess::table::detail {

using chess::engine::GUI;
using chess::engine::uiButton;

// A look of its own size at (0, 0) that takes no input.
GUI* AddLook(GUI* parent, const char* name, const char* animation, BOOL visible);
// A button of the skin at (x, y), telling its clicks to the parent; a
// cursor of 0 keeps the window's.
uiButton* AddButton(GUI* parent, const char* name, const char* skin, int32_t x, int32_t y, HCURSOR cursor);

}  // namespace chess::table::detail
