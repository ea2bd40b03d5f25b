// Desktop automation sees the element tree of every started shell.
#pragma once

namespace chess::engine {

class GuiShell;

void AddShellDescribe(const GuiShell* shell);
void RemoveShellDescribe(const GuiShell* shell);

}  // namespace chess::engine
