// The describe hook of this generation's windows: desktop automation sees
// the element tree of every started main window through the core's walk.
#include "doudizhu/engine/app/base_frame.h"

#include <map>

#include "doudizhu/engine/edit/ui_edit_ctrl.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "engine/shell/describe_walk.h"

namespace doudizhu::engine {
namespace {

struct ElementFacts {
  const char* Kind(GUI* element) const { return element->GetTypeInfo()->className; }
  // Screen positions of this generation are the main window's client
  // coordinates.
  RECT ClientRect(GUI* element) const { return element->GetScreenRect(); }
  bool Hovered(GUI* element) const { return GetUiState().hover == element; }
  bool Pressed(GUI* element) const { return GetUiState().buttonHolder[0] == element; }
  bool Text(GUI* element, std::string* text) const {
    if (element->IsKindOf(&uiTextCtrl::kTypeInfo)) {
      *text = static_cast<uiTextCtrl*>(element)->GetText();
      return true;
    }
    if (element->IsKindOf(&uiEditCtrl::kTypeInfo)) {
      const char* narrow = static_cast<uiEditCtrl*>(element)->GetNarrowText();
      *text = narrow != nullptr ? narrow : "";
      return true;
    }
    return false;
  }
};

std::map<HWND, GUI*>& DescribedWindows() {
  static std::map<HWND, GUI*> windows;
  return windows;
}

int g_hook = 0;

}  // namespace

void AddWindowDescribe(HWND window, GUI* root) {
  if (window == 0 || root == nullptr) return;
  DescribedWindows()[window] = root;
  if (g_hook != 0) return;
  g_hook = ::engine::AddElementDescribeHook<GUI>(
      [](HWND hwnd) -> GUI* {
        auto it = DescribedWindows().find(hwnd);
        return it != DescribedWindows().end() ? it->second : nullptr;
      },
      [](GUI&) { return ElementFacts{}; });
}

void RemoveWindowDescribe(HWND window) {
  if (DescribedWindows().erase(window) == 0 || !DescribedWindows().empty() || g_hook == 0) return;
  platform::user::RemoveDescribeHook(g_hook);
  g_hook = 0;
}

}  // namespace doudizhu::engine
