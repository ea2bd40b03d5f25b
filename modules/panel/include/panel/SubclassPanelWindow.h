// The panel modules subclass their engine window with a procedure of the
// module and keep one word for the procedure it had.
#pragma once

#include "platform/user/winuser.h"

// Makes `proc` the window's procedure; the one it had goes to `*previous`,
// unless that is `proc` already (a second panel of the same module keeps
// the word of the first).
inline void SubclassPanelWindow(HWND window, WNDPROC proc, WNDPROC* previous) {
  const auto had = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  if (had != proc) *previous = had;
}
