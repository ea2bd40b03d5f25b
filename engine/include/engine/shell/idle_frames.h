// When a window's frames may rest: after frames in a row that drew nothing,
// a fifth of a second of them, or a whole second after a person's input.
// The core's shell and the client engine line's frame loop share the rule.
#pragma once

#include "platform/user/winuser.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// Mouse, keyboard and input-method messages: a person acts on the window.
inline bool IsPersonsInput(UINT message) {
  return (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) ||
         (message >= WM_KEYFIRST && message <= WM_IME_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_IME_SETCONTEXT && message <= WM_IME_KEYUP) ||
         (message >= WM_MOUSEHOVER && message <= WM_MOUSELEAVE);
}

class IdleFrames {
 public:
  // A message reached the window.
  void NoteMessage(UINT message) {
    if (IsPersonsInput(message)) afterInput_ = true;
  }
  // Counts a frame at `frame_rate`; true when the window should rest now
  // (the count goes on until Reset).
  bool Count(bool idle, uint32_t frame_rate) {
    frames_ = idle ? frames_ + 1 : 0;
    const uint32_t rest_after = afterInput_ ? frame_rate : std::max<uint32_t>(frame_rate / 5, 2);
    if (!idle || frames_ < rest_after) return false;
    afterInput_ = false;
    return true;
  }
  void Reset() { frames_ = 0; }

 private:
  uint32_t frames_ = 0;      // frames in a row that changed nothing
  bool afterInput_ = false;  // input came since the last rest
};

}  // namespace engine
