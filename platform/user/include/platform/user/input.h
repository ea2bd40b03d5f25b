// Input entry points. The display back end feeds real input here; tests call
// the same functions. Each call updates the desktop's input state (cursor,
// buttons, keys) and queues the resulting message to the thread of the
// window it reaches: mouse input to the capture window or the window under
// the cursor, keys and text to the focus window of the active window.
#pragma once

#include "platform/wintypes.h"

#include <string_view>

namespace platform::user {

enum class MouseButton { Left, Right, Middle };

void InjectMouseMove(int x, int y);  // screen coordinates
void InjectMouseButton(MouseButton button, bool down);
void InjectMouseWheel(int delta);  // multiples of 120, positive away from the user
// Key down or up of a virtual key (repeat count 1). Modifier keys update the
// state that GetKeyState reports. Registered hot keys are taken here.
void InjectKey(UINT vk, bool down);
// Text typed: ASCII becomes WM_CHAR, a double-byte GBK character becomes
// WM_IME_CHAR (default handling turns it into two WM_CHAR). UTF-8 in, GBK
// to the window; characters GBK lacks are dropped.
void InjectText(std::string_view utf8);
inline void InjectText(std::u8string_view utf8) {
  InjectText(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}
// Conveniences: move, then press and release.
void InjectClick(int x, int y, MouseButton button = MouseButton::Left);
// A click of its own: its press never makes a double click with an earlier
// one, however soon after it comes (the desktop automation's click, whose
// timing is the test's, not a person's).
void InjectSingleClick(int x, int y, MouseButton button = MouseButton::Left);

}  // namespace platform::user
