// The notice strip: server notices repeated on a timer. Each update reports
// at most one due notice to the event target (1057, the notice's type, the
// notice); the strip hides itself when nothing is left to show.
#pragma once

#include <cstdint>
#include <list>

#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"

namespace TableRoomOne {

inline constexpr uint32_t kNotifyNoticeDue = 1057;

struct ScheduledNotice {
  char text[260] = {};  // at most 259 bytes, cut on a character boundary
  uint8_t kind = 0;
  uint8_t type = 0;
  uint32_t count = 0;        // showings left, 1 to 100
  uint32_t interval_ms = 0;
  uint32_t left_ms = 0;      // time until it is due
};

class NoticeStrip : public engine::uiStyleCtrl {
 public:
  static constexpr uint8_t kNoticeKind = 4;
  static constexpr uint32_t kMaxCount = 100;

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  // The text may move beyond the strip: drawing is clipped to it.
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  // The text jumps to the end of its movement.
  void OnSize(int32_t width, int32_t height) override;

  // Kind 4 and a count of 1 to 100 only; due at the next update. 1 when added.
  int AddNotice(uint8_t kind, uint8_t type, const char* text, uint32_t interval_ms, uint32_t count);

  engine::uiTextCtrl* text() const { return text_; }
  const std::list<ScheduledNotice>& notices() const { return notices_; }

 private:
  engine::uiTextCtrl* text_ = nullptr;
  std::list<ScheduledNotice> notices_;
};

}  // namespace TableRoomOne
