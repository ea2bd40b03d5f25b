// The class that owns an engine window and roots its element tree. Engine
// generations name their own (the client engine line's window kernel); the
// core's sources speak of it as GuiShell.
#pragma once

namespace engine {

class GuiShell;

// The shell system starts the update timer thread that posts the frame
// messages of the core's shells.
inline constexpr bool kShellUsesUpdateTimer = true;

// Key messages reach the keyboard focus only while it is visible.
inline constexpr bool kShellKeysToHiddenFocus = false;

}  // namespace engine
