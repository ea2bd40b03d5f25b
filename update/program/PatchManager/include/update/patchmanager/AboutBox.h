// The program's about box (dialog 100) and its item in a window's system
// menu (string 101, command 16).
#pragma once

#include "platform/user/winuser.h"

namespace update::patchmanager {

constexpr UINT kAboutCommand = 16;
constexpr int kAboutDialog = 100;

// Appends a separator and the about item to the window's system menu; false
// when the window has none or the string is missing.
bool AddAboutItem(HWND window);
// The about box, modal to `owner`, until its button or Escape closes it.
void ShowAboutBox(HWND owner);

}  // namespace update::patchmanager
