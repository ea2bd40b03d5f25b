// An element of no size, which SetSize does not make.
#include "engine/gui/gui.h"

#include "gui/gui_properties.h"

namespace engine {

void GUI::ClearSize() {
  Invalidate(nullptr, TRUE);
  p_->width = 0;
  p_->height = 0;
  OnSize(0, 0);
}

}  // namespace engine
