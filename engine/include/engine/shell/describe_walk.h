// The describe walk of an element tree, generic over the element type of an
// engine generation: each element with its kind, name, rectangle in client
// coordinates, flags and text, children in drawing order.
#pragma once

#include "platform/user/automation.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

// `Facts` answers what the element type does not say the same way in every
// generation:
//   const char* Kind(Element*)        class name
//   RECT ClientRect(Element*)         rectangle in the window's client area
//   bool Hovered(Element*), bool Pressed(Element*)
//   bool Text(Element*, std::string*) true for a text-bearing element
// Elements give GetName(), IsVisible(), IsEnabled() and GetNextChild(after).
template <typename Element, typename Facts>
platform::user::DescribedElement DescribeElementTree(Element* element, const Facts& facts) {
  platform::user::DescribedElement out;
  const char* kind = facts.Kind(element);
  out.kind = kind;
  // An element without a name of its own carries its class name.
  if (out.kind != element->GetName()) out.name = element->GetName();
  out.rect = facts.ClientRect(element);
  out.visible = element->IsVisible() != 0;
  out.enabled = element->IsEnabled() != 0;
  out.hovered = facts.Hovered(element);
  out.pressed = facts.Pressed(element);
  out.has_text = facts.Text(element, &out.text);
  for (Element* child = element->GetNextChild(nullptr); child != nullptr; child = element->GetNextChild(child)) {
    out.children.push_back(DescribeElementTree(child, facts));
  }
  return out;
}

// Registers a describe hook for every window of this process whose root
// `findRoot(window)` answers (null: not a window of this generation); the
// root's `Facts` come from `factsOf(root)`. `Element` is the generation's
// element base. Returns the hook's id.
template <typename Element, typename FindRoot, typename FactsOf>
int AddElementDescribeHook(FindRoot findRoot, FactsOf factsOf) {
  return platform::user::AddDescribeHook(
      nullptr, [findRoot = std::move(findRoot), factsOf = std::move(factsOf)](
                   HWND window, std::vector<platform::user::DescribedElement>* out) {
        auto* root = findRoot(window);
        if (root == nullptr) return false;
        out->push_back(DescribeElementTree<Element>(root, factsOf(*root)));
        return true;
      });
}

}  // namespace engine
