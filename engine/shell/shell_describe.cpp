// The describe hook of engine windows: each element of a shell's tree with
// its kind, name, rectangle in client coordinates, flags and text.
#include "shell/shell_describe.h"

#include "engine/controls/edit_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/shell/describe_walk.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/shell_system.h"

namespace engine {
namespace {

int g_hook = 0;

struct CoreElementFacts {
  const GuiShell& shell;
  const char* Kind(GUI* element) const { return element->GetTypeInfo()->className; }
  RECT ClientRect(GUI* element) const {
    RECT rect{};
    element->GetScreenRect(&rect, nullptr);
    return rect;
  }
  bool Hovered(GUI* element) const { return shell.hover() == element; }
  bool Pressed(GUI* element) const { return shell.lButtonElement() == element; }
  bool Text(GUI* element, std::string* text) const {
    if (element->IsKindOf(&uiTextCtrl::kTypeInfo)) {
      *text = static_cast<uiTextCtrl*>(element)->GetText();
      return true;
    }
    if (element->IsKindOf(&uiEditCtrl::kTypeInfo)) {
      *text = static_cast<uiEditCtrl*>(element)->GetText();
      return true;
    }
    return false;
  }
};

}  // namespace

void AddShellDescribeHook() {
  if (g_hook != 0) return;
  // A window of another engine instance has no shell here: the next hook is asked.
  g_hook = AddElementDescribeHook<GUI>([](HWND window) { return FindShellByWindow(window); },
                                       [](const GuiShell& shell) { return CoreElementFacts{shell}; });
}

void RemoveShellDescribeHook() {
  if (g_hook == 0) return;
  platform::user::RemoveDescribeHook(g_hook);
  g_hook = 0;
}

}  // namespace engine
