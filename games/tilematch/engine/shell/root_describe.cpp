// The describe hook of this generation's windows: desktop automation sees
// the element tree of every started root through the core's walk.
#include "shell/root_describe.h"

#include "engine/shell/describe_walk.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/shell/describe_text.h"
#include "tilematch/engine/shell/ui_root.h"

#include <map>
#include <set>

namespace tilematch::engine {
namespace {

// Follows the base links from the element's own type upwards and compares addresses, so each type
// must have a single TypeInfo object.
bool IsKindOf(GUI* element, const TypeInfo* kind) {
  for (const TypeInfo* info = element->GetTypeInfo(); info != nullptr; info = info->base) {
    if (info == kind) return true;
  }
  return false;
}

// Built on first use, so SetDescribedText can also be called while other files' globals are still
// being constructed.
std::map<const TypeInfo*, std::string (*)(GUI*)>& DescribedTexts() {
  static std::map<const TypeInfo*, std::string (*)(GUI*)> texts;
  return texts;
}

// Holds a reference to the root and reads hover and press state at the time of asking, so it must
// not outlive the root.
struct RootElementFacts {
  const uiRoot& root;
  const char* Kind(GUI* element) const { return element->GetTypeInfo()->name; }
  RECT ClientRect(GUI* element) const { return element->GetScreenRect(); }
  bool Hovered(GUI* element) const { return root.hoverElement() == element; }
  bool Pressed(GUI* element) const { return root.lButtonElement() == element; }
  // Text and edit controls, with the types derived from them, answer first; a function registered
  // for such a type is not reached.
  bool Text(GUI* element, std::string* text) const {
    if (IsKindOf(element, &uiTextCtrl::kTypeInfo)) {
      *text = static_cast<uiTextCtrl*>(element)->text();
      return true;
    }
    if (IsKindOf(element, &uiEditCtrl::kTypeInfo)) {
      *text = static_cast<uiEditCtrl*>(element)->GetText();
      return true;
    }
    // The search goes from the element's own type to its bases, so the nearest registered type
    // supplies the text.
    for (const TypeInfo* info = element->GetTypeInfo(); info != nullptr; info = info->base) {
      auto it = DescribedTexts().find(info);
      if (it == DescribedTexts().end()) continue;
      *text = it->second(element);
      return true;
    }
    return false;
  }
};

std::set<const uiRoot*>& StartedRoots() {
  static std::set<const uiRoot*> roots;
  return roots;
}

// Zero means no hook is registered.
int g_hook = 0;

}  // namespace

// A second call for the same type replaces its function.
void SetDescribedText(const TypeInfo* kind, std::string (*text)(GUI* element)) { DescribedTexts()[kind] = text; }

// The first root registers the hook and later ones just join the set that the hook consults.
void AddRootDescribe(const uiRoot* root) {
  StartedRoots().insert(root);
  if (g_hook != 0) return;
  g_hook = ::engine::AddElementDescribeHook<GUI>(
      [](HWND window) -> uiRoot* {
        // A window whose root exists but has not been started, or has been released, yields null.
        uiRoot* root = WindowMap::Find(window);
        return root != nullptr && StartedRoots().count(root) != 0 ? root : nullptr;
      },
      [](const uiRoot& root) { return RootElementFacts{root}; });
}

// A root that is not in the set changes nothing, so Release may call this for one that never
// started. The hook goes with the last root.
void RemoveRootDescribe(const uiRoot* root) {
  if (StartedRoots().erase(root) == 0 || !StartedRoots().empty() || g_hook == 0) return;
  platform::user::RemoveDescribeHook(g_hook);
  g_hook = 0;
}

}  // namespace tilematch::engine
