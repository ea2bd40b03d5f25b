// The module-wide shell system: the window map from window handles to
// shells, the update timer, and their start and shutdown.
#pragma once

#include "engine/shell/shell_class.h"
#include "platform/wintypes.h"

#include <cstddef>

namespace engine {

// The map holds live shells only: an entry goes when its shell is deleted,
// so a reused handle never finds a stale shell.
class WindowMap {
 public:
  // 1 when added, 0 when the window is registered already (or no map).
  static BOOL Add(HWND window, GuiShell* shell);
  // 1 when the window's entry existed (it is removed). Otherwise, with a
  // shell given, every entry of that shell is removed and the result is 0.
  static BOOL Remove(HWND window, GuiShell* shell);
  static void ForgetShell(GuiShell* shell);
  static GuiShell* Find(HWND window);
  static size_t Size();
  static BOOL Exists();
};

// The shell registered for the window; null for a null handle.
GuiShell* GetShellOfWindow(HWND window);
GuiShell* FindShellByWindow(HWND window);

// Creates the window map when absent and starts the update timer; nonzero
// when the timer thread runs.
BOOL StartShellSystem();
// Stops the timer thread, then destroys every registered window and deletes
// its shell, and frees the map.
void ShutdownShellSystem();

// Of the client engine line only (defined in frame/engine): destroys every
// registered window and its shell, as ShutdownShellSystem does; 1.
BOOL DestroyAllShells();

// The window procedure of every engine window class.
LRESULT GuiShellWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace engine
