// Children of the side panel's elements: made by a function, added to the
// parent, shown or hidden.
#pragma once

#include <memory>

#include "engine/gui/adopt_child.h"
#include "engine/gui/gui.h"

namespace TableRoomOne {

// The element created by `make` (a callable taking the element, true on
// success) and added; null (nothing added, the element deleted) when either
// fails.
template <class Element, class Make>
Element* AddOwned(engine::GUI* parent, std::unique_ptr<Element> element, Make make, bool visible = true) {
  Element* added = engine::AdoptChild(parent, std::move(element), make);
  if (added) added->Show(visible ? TRUE : FALSE);
  return added;
}

template <class Element, class Make>
Element* AddPart(engine::GUI* parent, Make make, bool visible = true) {
  return AddOwned(parent, std::make_unique<Element>(), make, visible);
}

// A make function for an element with an animation look.
inline auto Animated(const char* name, const char* look) {
  return [=](engine::GUI& e) { return e.CreateWithAnimation(name, look, 0, 0, nullptr, 0) != FALSE; };
}

}  // namespace TableRoomOne
