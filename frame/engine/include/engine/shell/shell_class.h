// The class that owns a window of this line and roots its element tree:
// the window kernel. The core's sources compiled here speak of it as
// GuiShell. It runs its own frame loop, so the shell system starts no update
// timer.
#pragma once

namespace engine {

class GuiKernel;
using GuiShell = GuiKernel;

inline constexpr bool kShellUsesUpdateTimer = false;

// Key messages reach the keyboard focus whether it is visible or not.
inline constexpr bool kShellKeysToHiddenFocus = true;

}  // namespace engine
