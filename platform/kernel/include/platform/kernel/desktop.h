// The desktop: a private runtime folder shared by the processes of one
// session, holding window slots, named objects and shared data.
#pragma once

#include <string>

namespace platform {

// Environment variables of the layer itself. Children always receive them.
inline constexpr const char* kEnvDesktop = "PLATFORM_DESKTOP";   // desktop folder
inline constexpr const char* kEnvDisplay = "PLATFORM_DISPLAY";   // headless | sdl
inline constexpr const char* kEnvClock = "PLATFORM_CLOCK";       // test clock, see clock.h
inline constexpr const char* kEnvAnswers = "PLATFORM_ANSWERS";   // scripted answers of modal UI

// Absolute Linux path of the desktop folder, created with mode 0700 on first
// use: $PLATFORM_DESKTOP, else $XDG_RUNTIME_DIR/gameplatform-desktop, else
// /tmp/gameplatform-desktop-<uid>. Refuses (empty string) a folder that is not
// ours or is open to other users.
std::string DesktopFolder();

// The folder an environment names, by the rule above, without checking or
// creating it: `desktop` is its PLATFORM_DESKTOP, `runtime` its
// XDG_RUNTIME_DIR (either may be null), `uid` the process's user.
std::string ChooseDesktopFolder(const char* desktop, const char* runtime, unsigned uid);

// Path of an entry in the desktop folder ("" when the folder is unusable).
std::string DesktopPath(const std::string& name);

// The same for a reader: "" also when the folder is gone, which it does not
// make again (a watcher outliving its desktop leaves no folder behind).
std::string ExistingDesktopPath(const std::string& name);

}  // namespace platform
