// Making a child element and attaching it in one step.
#pragma once

#include "engine/gui/adopt_child.h"
#include "engine/gui/gui.h"

#include <memory>
#include <utility>

namespace widgets::detail {

// A new T (constructed from `args`) made by `create` (a callable taking T&,
// true on success) and attached to `parent` at (x, y) by engine::AdoptChild;
// null, with nothing left behind, when either step fails.
template <typename T, typename Create, typename... Args>
T* AttachNew(engine::GUI* parent, int32_t x, int32_t y, Create&& create, Args&&... args) {
  return engine::AdoptChild(parent, std::make_unique<T>(std::forward<Args>(args)...), std::forward<Create>(create), x,
                            y);
}

// Children's paint passes as the engine runs them after an element's own.
inline void PaintChildren(engine::GUI* element) {
  for (engine::GUI* child = element->GetNextChild(nullptr); child != nullptr; child = element->GetNextChild(child))
    if (child->IsVisible()) child->Repaint();
}

}  // namespace widgets::detail
