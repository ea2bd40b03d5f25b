// A one-digit display whose digit changes by rolling: the old digit moves
// down out of the element while the new one moves in from above.
#pragma once

#include "billiards/table/gui_ex.h"

#include <cstdint>
#include <string>

namespace billiards {

class RollingDigit : public engine::GUI {
 public:
  static constexpr int32_t kNone = -1;

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Each image takes the look's ten frames; the element takes the current
  // image's size. Nothing when the look is the one it has.
  void SetLook(const char* name);
  // Shows the digit at once; kNone hides it.
  void Show(int32_t digit);
  // Rolls to the digit in `seconds` (50 steps a second). During a running
  // roll the call is kept and runs on the first frame after the roll ended
  // (1); the digit it shows already gives 0.
  BOOL RollTo(int32_t digit, float seconds);
  // The drawing alpha of the three images.
  void SetAlpha(uint8_t alpha);

  int32_t digit() const { return current_; }
  BOOL pending() const { return pending_; }
  GUIEx* currentImage() const { return images_[kCurrent]; }
  GUIEx* outgoingImage() const { return images_[kOutgoing]; }
  GUIEx* incomingImage() const { return images_[kIncoming]; }

  BOOL OnUpdate(float seconds) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

 private:
  enum { kCurrent = 0, kOutgoing = 1, kIncoming = 2 };
  void EndRoll();

  GUIEx* images_[3] = {};
  int32_t current_ = kNone;
  BOOL pending_ = FALSE;
  int32_t pendingDigit_ = kNone;
  float pendingSeconds_ = 0;
  std::string look_;
};

}  // namespace billiards
