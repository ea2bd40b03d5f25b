// Adding a newly made element to the tree: the one way to make a child, add
// it, and see to it when either step fails. It needs nothing of the element
// model but `AddChild` (and `GetParent` for `DeleteUnlessParented`), so the
// older engine generations use it for their own elements too.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// Failure actions: what becomes of an element that was not added.
// The element is deleted.
struct DeleteElement {
  template <class Element>
  void operator()(Element& element) const {
    delete &element;
  }
};

// The element is deleted unless it has a parent already (one it was given
// while it was made), which keeps it.
struct DeleteUnlessParented {
  template <class Element>
  void operator()(Element& element) const {
    if (element.GetParent() == nullptr) delete &element;
  }
};

// `create` (a callable taking the element, true when it was made) makes
// `child`, then `parent` adds it at (x, y); the parent owns it from then on.
// When there is no parent or either step fails, `on_failure` (a callable
// taking the element) is given the element: it deletes it, returns it to
// its pool or undoes what recorded it. Returns the added child, or null.
// The parent is an element or a shell (anything with GUI's AddChild).
template <class Parent, class Element, class Create, class OnFailure>
Element* AdoptChild(Parent* parent, Element* child, Create&& create, OnFailure&& on_failure, int32_t x = 0,
                    int32_t y = 0) {
  if (child == nullptr) return nullptr;
  if (parent != nullptr && std::forward<Create>(create)(*child) && parent->AddChild(child, x, y)) return child;
  std::forward<OnFailure>(on_failure)(*child);
  return nullptr;
}

// The element owned until it is added: deleted when it is not.
template <class Parent, class Element, class Create>
Element* AdoptChild(Parent* parent, std::unique_ptr<Element> child, Create&& create, int32_t x = 0, int32_t y = 0) {
  return AdoptChild(parent, child.release(), std::forward<Create>(create), DeleteElement{}, x, y);
}

}  // namespace engine
