/*
 * Pins the view's rules at the values where their results change: title bounds, single pixels of
 * the timer bar, the timer's last milliseconds, empty item counts and seats that wrap round the
 * table. The timer tests pass in their own tick counts, so they run without waiting and their
 * frame counts are exact.
 */
#include "tilematch/game/view_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace tilematch::game {
namespace {

TEST(LevelTitle, BoundsAreHundredTimesPowersOfTwo) {
  // Each bound belongs to the lower title, so 100 and 101 differ. 1638401 is one above 100 * 2^14
  // and lands on the sixteenth title of the table.
  const struct {
    int64_t score;
    const char* title;
  } kCases[] = {{INT64_MIN, "爱好者"}, {0, "爱好者"},     {1, "游民"},         {100, "游民"},
                {101, "游侠"},         {200, "游侠"},     {201, "刀客"},       {1638401, "机械战警"},
                {26214400, "侠圣"},    {26214401, "侠尊"}, {int64_t(1) << 32, "侠尊"}, {INT64_MAX, "侠尊"}};
  for (const auto& c : kCases) EXPECT_STREQ(LevelTitle(c.score), c.title) << c.score;
}

TEST(TimerBar, PiecesByTimeLeft) {
  struct Case {
    uint32_t remaining;
    int n, topCaps, segments, bottomCaps, fillLines, fillSegment;
  };
  // The pixel count rounds down: 96 ms gives 96 * 311 / 30000 = 0 and 97 ms gives 1. From n = 305
  // the bottom caps replace the fill lines.
  const Case kCases[] = {
      {30000, 0, 0, 0, 0, 0, 0},   // only the marker
      {29904, 0, 0, 0, 0, 0, 0},   // 96 ms is not yet a pixel
      {29903, 1, 1, 0, 0, 0, 0},
      {29324, 7, 6, 0, 0, 1, 0},   // the first fill line below the caps
      {26720, 34, 6, 1, 0, 1, 1},  // segment 0 full, one line into segment 1
      {15000, 155, 6, 5, 0, 14, 5},
      {1, 310, 6, 11, 6, 0, 0},    // bottom caps: no fill lines
      {0, 311, 6, 11, 7, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.remaining);
    TimerBarLayout bar = LayOutTimerBar(c.remaining);
    ASSERT_TRUE(bar.drawn);
    EXPECT_EQ(bar.n, c.n);
    EXPECT_EQ(bar.MarkerY(), 234 + c.n);
    int top = 0, segments = 0, bottom = 0;
    for (bool b : bar.topCaps) top += b;
    for (bool b : bar.segments) segments += b;
    for (bool b : bar.bottomCaps) bottom += b;
    EXPECT_EQ(top, c.topCaps);
    EXPECT_EQ(segments, c.segments);
    EXPECT_EQ(bottom, c.bottomCaps);
    EXPECT_EQ(bar.fillLines, c.fillLines);
    // Without fill lines the segment number carries no position worth checking.
    if (c.fillLines) {
      EXPECT_EQ(bar.FillTop(), 246 + 27 * c.fillSegment);
    }
    EXPECT_FALSE(bar.segments[11] || bar.segments[12]);
  }
  EXPECT_FALSE(LayOutTimerBar(30001).drawn);
  // This is what a countdown looks like after passing zero by 16 ms; it must not be drawn as a
  // full bar.
  EXPECT_FALSE(LayOutTimerBar(0xFFFFFFF0u).drawn);
}

TEST(LinkTimer, RunsOutAndNotifiesInTheLastSixthSecond) {
  LinkTimer timer;
  EXPECT_FALSE(timer.Advance(100).ran);  // not started
  timer.Start(1000);
  int notified = 0;
  uint32_t now = 1000;
  LinkTimer::Step step;
  // The limit on `now` ends the loop if the timer never runs out, so the test fails instead of
  // hanging.
  while (!step.timedOut && now < 40000) {
    now += 33;
    step = timer.Advance(now);
    ASSERT_TRUE(step.ran);
    if (step.notify) {
      ++notified;
      EXPECT_GE(timer.remaining(), 5000u);
      EXPECT_LE(timer.remaining(), 5999u);
    }
  }
  EXPECT_TRUE(step.timedOut);
  // After 909 frames 29997 ms have gone and 3 are left; frame 910 overshoots.
  EXPECT_EQ(now, 1000u + 33 * 910);  // 30030 ms: the first frame past zero
  EXPECT_FALSE(timer.running());
  // Frames 728 to 757 fall in the window, with 24024 to 24981 ms elapsed.
  EXPECT_EQ(notified, 30);  // every frame in the window, not once
  EXPECT_FALSE(timer.Advance(now + 33).ran);
}

TEST(LinkTimer, ExactlyZeroRunsOut) {
  LinkTimer timer;
  timer.Start(0);
  EXPECT_FALSE(timer.Advance(29999).timedOut);
  // Landing on zero does not wrap, so this covers the separate test for 0 in Advance.
  EXPECT_TRUE(timer.Advance(30000).timedOut);
}

TEST(LinkTimer, FreezeStopsItAndDoubleSpeedHalvesTheTimeLeft) {
  LinkTimer timer;
  timer.Start(0);
  timer.Advance(10000);
  EXPECT_EQ(timer.remaining(), 20000u);
  timer.SetFrozen(true);
  // The frozen call still moves the stamp to 50000, so the next one sees no elapsed time and the
  // 20000 ms remain.
  EXPECT_FALSE(timer.Advance(50000).ran);
  timer.SetFrozen(false);
  timer.Advance(50000);  // the stamp moved on while frozen
  EXPECT_EQ(timer.remaining(), 20000u);

  timer.SetDoubleSpeed(true, 50000);
  EXPECT_FALSE(timer.Advance(59999).timedOut);
  // 9999 ms at double speed take 19998 from 20000.
  EXPECT_EQ(timer.remaining(), 2u);
  EXPECT_TRUE(timer.Advance(60000).timedOut);  // 10 s instead of 20

  // A restart refills the time but leaves double speed on; only Reset or SetDoubleSpeed clears it.
  timer.Restart(70000);
  EXPECT_EQ(timer.remaining(), 30000u);
  EXPECT_TRUE(timer.running());
}

TEST(ItemButtons, CountsShowOrHideTheButtons) {
  auto none = ItemButtonsForCounts({0, 0, 0, 0, 0, 0});
  for (int i = 0; i < kItems; ++i) {
    EXPECT_EQ(none[i].shown, i < 2) << i;  // hint and reset stay, unusable
    EXPECT_FALSE(none[i].usable) << i;
    EXPECT_FALSE(none[i].countShown) << i;
  }
  // Mixes empty and filled counts on both sides of index 2, where the rule for empty buttons
  // changes; 255 is the largest count a byte holds.
  auto some = ItemButtonsForCounts({0, 3, 0, 1, 0, 255});
  const bool kHas[] = {false, true, false, true, false, true};
  for (int i = 0; i < kItems; ++i) {
    EXPECT_EQ(some[i].usable, kHas[i]) << i;
    EXPECT_EQ(some[i].countShown, kHas[i]) << i;
    EXPECT_EQ(some[i].shown, kHas[i] || i < 2) << i;
  }
  // Indexed by wire number: 0 and 7 lie just outside the items and give -1.
  const int kIndex[] = {-1, 0, 1, 2, 3, 4, 5, -1};
  for (uint8_t item = 0; item < 8; ++item) EXPECT_EQ(ItemButtonIndex(item), kIndex[item]);
}

TEST(SeatPlacement, ByPlaceRelativeToTheOwnSeat) {
  const struct {
    int seat, own, boardX;
  } kCases[] = {{1, 0, 45}, {2, 0, 245}, {3, 0, 445}, {0, 1, 445}, {0, 3, 45}, {2, 3, 445}};
  for (const auto& c : kCases) {
    SeatPlacement p = PlaceSeat(c.seat, c.own);
    EXPECT_EQ(p.boardX, c.boardX) << c.seat << " from " << c.own;
    EXPECT_EQ(p.boardY, 40);
    EXPECT_EQ(p.nicknameX, c.boardX + 10);
    EXPECT_EQ(p.levelY, 160);
    EXPECT_EQ(p.panelX, c.boardX - 32);
  }
}

TEST(ReadyClock, StartsOnlyWhenTheOwnSeatIsTheLastNotReady) {
  const struct {
    std::array<uint32_t, kSeats> states;
    int own;
    // The last case has an own seat of 4, one past the end, which must answer false without
    // indexing the states.
    bool starts;
  } kCases[] = {
      {{1, 2, 0, 0}, 0, true},   // the other one is ready
      {{1, 1, 0, 0}, 0, false},  // both still to get ready
      {{2, 1, 0, 0}, 0, false},  // the other seat is the last
      {{1, 0, 0, 0}, 0, true},   // alone at the table
      {{0, 2, 1, 2}, 2, true},
      {{3, 2, 0, 0}, 0, false},  // playing is not seated
      {{1, 2, 0, 0}, 4, false},
  };
  for (const auto& c : kCases) EXPECT_EQ(ReadyClockStarts(c.states, c.own), c.starts);
}

}  // namespace
}  // namespace tilematch::game
