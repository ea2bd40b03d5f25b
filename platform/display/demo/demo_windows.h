// Two top-level windows with child windows, drawn with shapes and Chinese
// text: what the display demo shows and what its tests compare.
#pragma once

#include "platform/user/winuser.h"

namespace display_demo {

struct Windows {
  HWND lobby = 0;    // "游戏大厅" with a title band, shapes and two panels
  HWND left = 0;     // its panels
  HWND right = 0;
  HWND notice = 0;   // a second window with a rounded region and a button
  HWND button = 0;
};

// Registers the classes and opens and paints the windows at the given
// screen position.
Windows Open(int x, int y);
// Dispatches every queued message.
void Pump();
// The child window that took the last left click, 0 before any.
HWND LastClicked();

}  // namespace display_demo
