// The paint order of an element among its siblings.
#include "engine/gui/gui.h"

namespace engine {

BOOL GUI::MoveToFront() { return MoveInPaintOrder(true); }
BOOL GUI::MoveToBack() { return MoveInPaintOrder(false); }

}  // namespace engine
