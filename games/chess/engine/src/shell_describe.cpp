// The describe hook of this generation's windows, through the core's walk.
#include "chess/engine/shell_describe.h"

#include "chess/engine/gui_shell.h"
#include "chess/engine/text_ctrl.h"
#include "engine/shell/describe_walk.h"

#include <set>

namespace chess::engine {
namespace {

// Answers the walk's questions about an element from the shell's current state. It holds a
// reference, so it must not outlive the shell.
struct ShellFacts {
  const GuiShell& shell;
  const char* Kind(GUI* element) const { return element->GetTypeInfo()->className; }
  RECT ClientRect(GUI* element) const { return element->GetScreenRect(); }
  bool Hovered(GUI* element) const { return shell.GetHoverElement() == element; }
  bool Pressed(GUI* element) const { return shell.GetButtonElement(0) == element; }
  bool Text(GUI* element, std::string* text) const { return DescribedText(element, text); }
};

std::set<const GuiShell*>& DescribedShells() {
  static std::set<const GuiShell*> shells;
  return shells;
}

int g_hook = 0;

}  // namespace

void AddShellDescribe(const GuiShell* shell) {
  DescribedShells().insert(shell);
  // One hook serves all shells: the first add registers it, later adds only extend the set its
  // lookup consults.
  if (g_hook != 0) return;
  g_hook = ::engine::AddElementDescribeHook<GUI>(
      [](HWND window) -> GuiShell* {
        GuiShell* shell = FindShellByWindow(window);
        // A window whose shell was not added yields null, even if a shell exists for it.
        return shell != nullptr && DescribedShells().count(shell) != 0 ? shell : nullptr;
      },
      [](const GuiShell& shell) { return ShellFacts{shell}; });
}

void RemoveShellDescribe(const GuiShell* shell) {
  // The hook goes with the last shell; removing a shell that was not in the set changes nothing.
  if (DescribedShells().erase(shell) == 0 || !DescribedShells().empty() || g_hook == 0) return;
  platform::user::RemoveDescribeHook(g_hook);
  g_hook = 0;
}

}  // namespace chess::engine
