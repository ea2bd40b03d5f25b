// Keys and text through the desktop's injected input, dispatched at once on
// this thread (works with a frozen test clock: nothing waits on time).
#pragma once

#include "platform/user/input.h"
#include "platform/user/winuser.h"

#include <string_view>

namespace tilematch::engine::test {

// Dispatches every message queued for this thread.
inline void DrainMessages() {
  MSG msg{};
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Makes the window the one keys and text reach.
inline void TakeKeyboard(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);
  DrainMessages();
}

inline void KeyDown(UINT vk) {
  platform::user::InjectKey(vk, true);
  DrainMessages();
}
inline void KeyUp(UINT vk) {
  platform::user::InjectKey(vk, false);
  DrainMessages();
}
inline void PressKey(UINT vk) {
  KeyDown(vk);
  KeyUp(vk);
}
inline void TypeText(std::u8string_view utf8) {
  platform::user::InjectText(utf8);
  DrainMessages();
}

}  // namespace tilematch::engine::test
