// The progress posts of building pending resources, as the engine core has
// them; later generations' managers build their own pending maps with the
// same posts.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace engine {

// Posts go to `window` only when it is given and `message` is above WM_USER
// (1024): (message, 0, 0) at Start, one per built entry at Step, (message,
// 2, 0) at Done and (message, 3, 0) at Failed.
class BuildProgress {
 public:
  BuildProgress(HWND window, UINT message);

  bool Reporting() const { return report_; }
  void Start(uint32_t total);
  // After each built entry: a message waiting for the window is removed and
  // dispatched instead of a report; otherwise (message, 1, index << 16 |
  // (total & 0xFFFF)) is posted. The index runs from 0 either way.
  void Step();
  void Done();
  void Failed();

 private:
  HWND window_;
  UINT message_;
  bool report_;
  uint32_t total_ = 0;
  uint32_t index_ = 0;
};

}  // namespace engine
