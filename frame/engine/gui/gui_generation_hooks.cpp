// The element hook of this line that the core has not: the window's end.
#include "engine/gui/gui.h"

namespace engine {

void GUI::OnWindowDestroyed() {}

}  // namespace engine
