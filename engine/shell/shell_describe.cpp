// The describe hook of engine windows: each element of a shell's tree with
// its kind, name, rectangle in client coordinates, flags and text.
#include "shell/shell_describe.h"

#include "engine/controls/edit_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/shell/gui_shell.h"
#include "engine/shell/shell_system.h"

#include "platform/user/automation.h"

#include <cstring>

namespace engine {
namespace {

int g_hook = 0;

platform::user::DescribedElement Describe(GUI* element, const GuiShell& shell) {
  platform::user::DescribedElement out;
  const char* kind = element->GetTypeInfo()->className;
  out.kind = kind;
  // An element without a name of its own carries its class name.
  if (std::strcmp(element->GetName(), kind) != 0) out.name = element->GetName();
  element->GetScreenRect(&out.rect, nullptr);
  out.visible = element->IsVisible() != 0;
  out.enabled = element->IsEnabled() != 0;
  out.hovered = shell.hover() == element;
  out.pressed = shell.lButtonElement() == element;
  if (element->IsKindOf(&uiTextCtrl::kTypeInfo)) {
    out.has_text = true;
    out.text = static_cast<uiTextCtrl*>(element)->GetText();
  } else if (element->IsKindOf(&uiEditCtrl::kTypeInfo)) {
    out.has_text = true;
    out.text = static_cast<uiEditCtrl*>(element)->GetText();
  }
  for (GUI* child = element->GetNextChild(nullptr); child != nullptr; child = element->GetNextChild(child)) {
    out.children.push_back(Describe(child, shell));
  }
  return out;
}

}  // namespace

void AddShellDescribeHook() {
  if (g_hook != 0) return;
  g_hook = platform::user::AddDescribeHook(nullptr, [](HWND window, std::vector<platform::user::DescribedElement>* out) {
    GuiShell* shell = FindShellByWindow(window);
    if (shell == nullptr) return false;  // not a window of this engine instance
    out->push_back(Describe(shell, *shell));
    return true;
  });
}

void RemoveShellDescribeHook() {
  if (g_hook == 0) return;
  platform::user::RemoveDescribeHook(g_hook);
  g_hook = 0;
}

}  // namespace engine
