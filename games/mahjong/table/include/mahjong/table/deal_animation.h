// The deal animation: both hands built up in steps of four tiles from the
// wall, then the dealer's drawn tile, then three face-down frames. Every
// frame is prepared when the deal starts; each tick of the frame timer
// shows the next one, and one interval after the last the view hears that
// the deal is over.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/base/tick_timer.h"
#include "mahjong/table_record.h"

namespace mahjong {

inline constexpr int kDealSeats = 2;
// The face of a tile shown face down.
inline constexpr MahjongTile kFaceDownTile = 0x72;

// One picture of both hands.
struct DealFrame {
  uint8_t wallCount = 0;
  MahjongTile wall[kWallRoom] = {};  // 0: a place already taken
  uint8_t concealedCount[kDealSeats] = {};
  MahjongTile concealed[kDealSeats][kHandRoom] = {};
  uint8_t drawnFlag[kDealSeats] = {};
  MahjongTile drawn[kDealSeats] = {};
  uint8_t turned = 0;  // 1: the closing frames, tiles face down
  std::string sound;   // played when the frame is shown
};

// What the animation asks of its view.
class DealAnimationView {
 public:
  virtual void ShowFrame(const DealFrame& frame) = 0;
  virtual void Finished() = 0;

 protected:
  ~DealAnimationView() = default;
};

class DealAnimation {
 public:
  DealAnimation() { timer_.Stop(); }

  // The table at this moment becomes the first frame; the animation is armed.
  void Arm(const MahjongTableRecord& table);
  // The dealt hands of the table become the target; the frames are built
  // and the frame timer starts at `now`.
  void Play(const MahjongTableRecord& table, uint32_t now, uint32_t interval);
  // Every frame: while armed and the timer has run out, the next frame is
  // shown (and the timer restarted), or, with none left, the animation
  // ends and the view hears it.
  void Tick(uint32_t now, DealAnimationView& view);
  // Disarmed, the queue emptied and the timer stopped (a new hand).
  void Reset();

  bool IsArmed() const { return armed_ != 0; }
  const std::deque<DealFrame>& Frames() const { return frames_; }
  const engine::TickTimer& Timer() const { return timer_; }

 private:
  void BuildFrames();

  std::deque<DealFrame> frames_;
  DealFrame current_;
  DealFrame target_;
  uint8_t playerCount_ = kDealSeats;
  int16_t firstSeat_ = 0;
  uint32_t wallPosition_ = 0;
  uint8_t armed_ = 0;
  engine::TickTimer timer_;
};

}  // namespace mahjong
