// Adding a newly made element to the tree: the one way to make a child,
// add it, and delete it when either step fails.
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// `create` (a callable taking the element, true when it was made) makes the
// element, then `parent` adds it at (x, y); the parent owns it from then on.
// When either step fails the element is deleted. Returns the added child, or
// null.
// The parent is an element or a shell (anything with GUI's AddChild).
template <class Parent, class Element, class Create>
Element* AdoptChild(Parent* parent, std::unique_ptr<Element> child, Create&& create, int32_t x = 0, int32_t y = 0) {
  if (parent == nullptr || !child || !std::forward<Create>(create)(*child)) return nullptr;
  if (!parent->AddChild(child.get(), x, y)) return nullptr;
  return child.release();
}

}  // namespace engine
