// A small interval timer on the layer's millisecond tick count: the caller
// passes the ticks (GetTickCount), so a frozen test clock steps it too.
#pragma once

#include <cstdint>

namespace engine {

struct TickTimer {
  static constexpr uint32_t kDefaultInterval = 300000;

  void Start(uint32_t start_tick, uint32_t interval_ms) {
    running = 1;
    startTick = start_tick;
    interval = interval_ms;
  }
  void Stop() { running = 0; }
  bool IsRunning() const { return running != 0; }
  // (now - start) >= interval in unsigned 32-bit arithmetic, so the wrap of
  // the tick count is harmless; the running flag is not consulted.
  bool Expired(uint32_t now) const { return now - startTick >= interval; }

  uint8_t running = 0;
  uint32_t startTick = 0;
  uint32_t interval = kDefaultInterval;
};

}  // namespace engine
