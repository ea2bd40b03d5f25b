// The game view's rules that need no element: level titles, the timer bar's
// pieces, the 30-second link timer, the item buttons after a count message,
// where another seat's board and labels go, and when the ready clock starts.
#pragma once

#include <array>
#include <cstdint>

#include "tilematch/game/inner_messages.h"

namespace tilematch::game {

// The title of a score: "爱好者" for 0 or less, then one title per doubling
// of 100 up to 26214400, "侠尊" above.
const char* LevelTitle(int64_t score);

inline constexpr uint32_t kLinkTime = 30000;  // ms

// The bar of the link timer: 6 top caps, 13 segments of 27 pixels, 7 bottom
// caps, up to 26 one-pixel fill lines and the marker.
struct TimerBarLayout {
  static constexpr int kTopCaps = 6, kSegments = 13, kBottomCaps = 7;
  static constexpr int kMarkerX = 572, kMarkerY = 234;
  static constexpr int kBarX = 584, kSegmentY = 246, kSegmentHeight = 27;
  bool drawn = false;  // false for more than 30000 ms
  int n = 0;           // 0 at full time, 311 at the time-out
  std::array<bool, kTopCaps> topCaps{};
  std::array<bool, kSegments> segments{};
  std::array<bool, kBottomCaps> bottomCaps{};
  int fillLines = 0;  // shown from the top of fillSegment down
  int fillSegment = 0;
  int MarkerY() const { return kMarkerY + n; }
  int FillTop() const { return kSegmentY + kSegmentHeight * fillSegment; }
};
TimerBarLayout LayOutTimerBar(uint32_t remaining);

// The own player's link timer, stepped once a frame with the tick count.
class LinkTimer {
 public:
  struct Step {
    bool ran = false;       // the timer ran this frame
    bool timedOut = false;  // it ran out this frame: the board stops, the game stops running
    bool notify = false;    // between 5000 and 5999 ms left
  };
  void Start(uint32_t now) {
    remaining_ = kLinkTime;
    stamp_ = now;
    running_ = true;
  }
  void Restart(uint32_t now) { Start(now); }
  void Stop() { running_ = false; }
  void SetFrozen(bool on) { frozen_ = on; }
  void SetDoubleSpeed(bool on, uint32_t now) {
    doubleSpeed_ = on;
    if (on) stamp_ = now;
  }
  void Reset() { *this = LinkTimer{}; }
  Step Advance(uint32_t now);

  uint32_t remaining() const { return remaining_; }
  bool running() const { return running_; }
  bool frozen() const { return frozen_; }
  bool doubleSpeed() const { return doubleSpeed_; }

 private:
  uint32_t remaining_ = kLinkTime;
  uint32_t stamp_ = 0;
  bool running_ = false;
  bool frozen_ = false;
  bool doubleSpeed_ = false;
};

// The item buttons, numbered hint, reset, bomb, hand, obstacle, speed.
struct ItemButtonState {
  bool shown = false;
  bool usable = false;
  bool countShown = false;
};
std::array<ItemButtonState, kItems> ItemButtonsForCounts(const std::array<uint8_t, kItems>& counts);
// The button index of a wire item number (1 to 6); -1 for others.
int ItemButtonIndex(uint8_t item);

// Where another seat's parts go, by its place relative to the own seat.
struct SeatPlacement {
  int boardX, boardY;
  int nicknameX, nicknameY;
  int levelX, levelY;
  int panelX, panelY;
};
SeatPlacement PlaceSeat(int seat, int ownSeat);

enum SeatState : uint32_t { kSeatEmpty = 0, kSeatSeated = 1, kSeatReady = 2, kSeatPlaying = 3, kSeatOut = 5 };

// Whether the own ready clock starts: exactly one occupied seat is not
// ready, and it is the own seat, seated.
bool ReadyClockStarts(const std::array<uint32_t, kSeats>& states, int ownSeat);

// Cell number and its place on the grid.
inline int CellRow(int cell) { return cell / 18; }
inline int CellColumn(int cell) { return cell % 18; }
inline int CellOf(int row, int column) { return row * 18 + column; }

}  // namespace tilematch::game
