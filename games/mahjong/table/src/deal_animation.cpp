/*
 * Plays the deal of a hand as a queue of table pictures. Arm keeps the table as it is before the
 * deal and must come before Play, which takes the dealt table, starts the timer and builds all
 * frames at once. Tick then hands the view one frame per interval and calls Finished when the
 * queue is empty.
 */
#include "mahjong/table/deal_animation.h"

#include <algorithm>
#include <cstring>

namespace mahjong {

namespace {

constexpr char kDealSound[] = "game.snd_selected";

void CopyTable(const MahjongTableRecord& table, DealFrame* frame) {
  frame->wallCount = std::min<uint8_t>(table.wallCount, kWallRoom);
  std::memcpy(frame->wall, table.wallTiles, sizeof frame->wall);
  for (int s = 0; s < kDealSeats; ++s) {
    frame->concealedCount[s] = std::min<uint8_t>(table.handCount[s], kHandRoom);
    std::memcpy(frame->concealed[s], table.handTiles[s], sizeof frame->concealed[s]);
    frame->drawnFlag[s] = table.hasDrawnTile[s];
    frame->drawn[s] = table.drawnTile[s];
  }
}

}  // namespace

void DealAnimation::Arm(const MahjongTableRecord& table) {
  current_ = DealFrame{};
  CopyTable(table, &current_);
  armed_ = 1;
}

void DealAnimation::Play(const MahjongTableRecord& table, uint32_t now, uint32_t interval) {
  playerCount_ = static_cast<uint8_t>(std::clamp(table.GetSeatCount(), 1, kDealSeats));
  firstSeat_ = table.firstSeat >= 0 && table.firstSeat < playerCount_ ? table.firstSeat : 0;
  wallPosition_ = table.wallStartPosition;
  target_ = DealFrame{};
  CopyTable(table, &target_);
  timer_.Start(now, interval);
  BuildFrames();
}

void DealAnimation::BuildFrames() {
  frames_.clear();
  frames_.push_back(current_);
  DealFrame w = current_;
  w.sound = kDealSound;
  // The wall place the deal takes next; a place outside the wall is moved
  // over without being cleared.
  int64_t p = wallPosition_;
  auto takeWallPlace = [&w, &p] {
    if (p >= 0 && p < w.wallCount) w.wall[p] = 0;
    --p;
    // The deal runs down the wall and wraps: with 136 places, place 0 is followed by 135.
    if (p < 0) p += w.wallCount;
  };
  // For 13 tiles this gives 4 rounds, leaving hands of 4, 8, 12 and 13.
  const int rounds = target_.concealedCount[0] / 4 + 1;
  for (int r = 0; r < rounds; ++r) {
    int s = firstSeat_;
    for (int step = 0; step < 4; ++step) {
      const int target = target_.concealedCount[s];
      const int count = std::min(target, 4 * r + 4);
      w.concealedCount[s] = static_cast<uint8_t>(count);
      std::memcpy(w.concealed[s], target_.concealed[s], count);
      // The places taken in this step alone: 4 in a full round, 13 - 12 = 1 in the last round of
      // 13.
      for (int taken = count - 4 * r; taken > 0; --taken) takeWallPlace();
      frames_.push_back(w);
      // Seats go downwards: from seat 1 of four the order is 1, 0, 3, 2.
      s = s == 0 ? playerCount_ - 1 : s - 1;
    }
    // Saves an empty round when the count divides by 4, as with 16.
    if (w.concealedCount[firstSeat_] >= target_.concealedCount[firstSeat_]) break;
  }
  w.drawnFlag[firstSeat_] = target_.drawnFlag[firstSeat_];
  w.drawn[firstSeat_] = target_.drawn[firstSeat_];
  if (p >= 0 && p < w.wallCount) w.wall[p] = 0;
  frames_.push_back(w);
  for (int s = 0; s < kDealSeats; ++s) {
    std::fill_n(w.concealed[s], w.concealedCount[s], kFaceDownTile);
    if (w.drawnFlag[s] == 1) w.drawn[s] = kFaceDownTile;
  }
  w.turned = 1;
  // Three equal frames hold the face-down hands for three intervals.
  frames_.insert(frames_.end(), 3, w);
}

void DealAnimation::Tick(uint32_t now, DealAnimationView& view) {
  if (!armed_ || !timer_.IsRunning() || !timer_.Expired(now)) return;
  if (!frames_.empty()) {
    const DealFrame frame = frames_.front();
    frames_.pop_front();
    timer_.startTick = now;
    view.ShowFrame(frame);
    return;
  }
  // Cleared before the call, so that an Arm and Play made from Finished is not undone.
  armed_ = 0;
  timer_.Stop();
  view.Finished();
}

void DealAnimation::Reset() {
  frames_.clear();
  armed_ = 0;
  timer_.Stop();
}

}  // namespace mahjong
