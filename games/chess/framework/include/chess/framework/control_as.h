// A control found by name taken as its class. Some bound controls answer
// the engine's type query as plain elements, so the class is asked.
#pragma once

#include "chess/engine/gui.h"

namespace chess::framework {

template <typename Control>
Control* ControlAs(::chess::engine::GUI* control) {
  return dynamic_cast<Control*>(control);
}

}  // namespace chess::framework
