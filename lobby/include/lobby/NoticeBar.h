// The lobby's scrolling notice bar: queued broadcasts pass from right to
// left, one at a time, each repeated with a pause between its passes.
#pragma once

#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"

#include <cstdint>
#include <deque>

namespace lobby {

struct Notice {
  static constexpr size_t kTextSize = 260;
  char text[kTextSize] = {};
  uint8_t kind = 0;
  uint32_t repeatsLeft = 0;
  uint32_t delayMs = 0;  // until the next pass may start
  uint32_t intervalMs = 0;
};

class NoticeBar : public engine::uiStyleCtrl {
 public:
  static constexpr uint8_t kShownKind = 2;
  static constexpr uint32_t kMaxRepeats = 100;
  static constexpr uint32_t kTextColor = 0xFF000000u;

  // Queues a notice of kind 2 with 1 to 100 passes; anything else is
  // ignored. The text is cut to 259 bytes without splitting a character.
  void AddNotice(uint8_t kind, const char* text, uint32_t interval_ms, uint32_t repeats);

  const std::deque<Notice>& queue() const { return queue_; }
  engine::uiTextCtrl* scrollText() const { return scrollText_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  // Counts the pauses down and starts the next due pass; the text moves
  // only while the mouse is not over the bar.
  BOOL OnUpdate(float seconds) override;
  // The bar's look, then its children clipped to the bar.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // A new size ends the current pass.
  void OnSize(int32_t width, int32_t height) override;

 private:
  void StartPass(Notice& notice);

  engine::uiTextCtrl* scrollText_ = nullptr;
  std::deque<Notice> queue_;
};

}  // namespace lobby
