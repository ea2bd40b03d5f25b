// The class that owns an engine window and roots its element tree. Engine
// generations name their own (the client engine line's window kernel); the
// core's sources speak of it as GuiShell.
#pragma once

#include "engine/shell/shell_frames.h"

namespace engine {

class GuiShell;

// The shell system starts the update timer thread that posts the frame
// messages of the core's shells (unless each shell has a thread of its own).
inline constexpr bool kShellUsesUpdateTimer = !kShellOwnUpdateThread;

// Key messages reach the keyboard focus only while it is visible.
inline constexpr bool kShellKeysToHiddenFocus = false;

}  // namespace engine
