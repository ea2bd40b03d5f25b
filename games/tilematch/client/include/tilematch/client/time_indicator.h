// The remaining-time display: minutes and seconds in digit images, counted
// down once a second of the tick count.
#pragma once

#include <array>
#include <cstdint>

#include "tilematch/engine/gui/gui.h"

namespace tilematch::client {

class TimeIndicator : public engine::GUI {
 public:
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float time) override;

  void SetTime(uint32_t seconds);
  void Start();
  void Stop() { startTick_ = 0; }
  void SetSecondsOnly(bool flag) { secondsOnly_ = flag ? 1 : 0; }
  void ShowTime(uint32_t seconds);

  bool running() const { return startTick_ != 0; }
  uint32_t remaining() const { return remaining_; }
  // Minute tens, minute units, colon, second tens, second units.
  engine::GUI* part(int index) const { return parts_[index]; }

 private:
  uint32_t total_ = 0;
  uint32_t remaining_ = 0;
  uint32_t startTick_ = 0;
  uint32_t secondsOnly_ = 1;
  std::array<engine::GUI*, 5> parts_{};  // children
};

}  // namespace tilematch::client
