// The remaining-time display: digits shown and the count-down on the test clock.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "platform/kernel/clock.h"
#include "tilematch/client/time_indicator.h"

namespace tilematch::client::test {
namespace {

// The tests place a TimeIndicator under the fixture's root and check it through its parts, its
// running flag and its remaining time. MakeIndicator sets the seconds-only mode before Create, so
// every test starts from a created and attached display. Digits then reduces the display to four
// frame indices that can be compared in one step. Time passes through Frames, in steps of 100.
class TimeIndicatorTest : public BoardFixture {
 protected:
  TimeIndicator* MakeIndicator(bool secondsOnly) {
    auto* indicator = new TimeIndicator;
    indicator->SetSecondsOnly(secondsOnly);
    EXPECT_TRUE(indicator->Create("剩余时间标识", 1, 1, nullptr, 0));
    // Once the root accepts the indicator this helper no longer deletes it; a refused one is still
    // its own to free.
    if (!root_->AddChild(indicator, 20, 20)) {
      ADD_FAILURE() << "indicator not added";
      delete indicator;
      return nullptr;
    }
    return indicator;
  }
  // Part 2, the colon, is left out, so the order is tens of minutes, minutes, tens of seconds,
  // seconds.
  static std::vector<uint32_t> Digits(const TimeIndicator& indicator) {
    return {indicator.part(0)->GetFrameIndex(), indicator.part(1)->GetFrameIndex(), indicator.part(3)->GetFrameIndex(),
            indicator.part(4)->GetFrameIndex()};
  }
};

TEST_F(TimeIndicatorTest, ShowsMinutesAndSecondsWithTensOfMinutesWrapping) {
  TimeIndicator* indicator = MakeIndicator(false);
  ASSERT_NE(indicator, nullptr);
  struct Case {
    uint32_t seconds;
    std::vector<uint32_t> digits;
  };
  // 6000 seconds are 100 minutes: the tens count is 10, which wraps to 0, so the display reads
  // 00:00.
  const Case cases[] = {{3599, {5, 9, 5, 9}}, {600, {1, 0, 0, 0}}, {6000, {0, 0, 0, 0}}, {61, {0, 1, 0, 1}}};
  for (const Case& c : cases) {
    indicator->ShowTime(c.seconds);
    EXPECT_EQ(Digits(*indicator), c.digits) << c.seconds;
  }
  // Layout with the minutes: each digit overlaps the one before.
  const int w = indicator->part(0)->GetWidth();
  EXPECT_EQ(indicator->part(1)->GetX(), w - 3);
  EXPECT_EQ(indicator->part(2)->GetX(), 2 * w - 9);
  EXPECT_EQ(indicator->part(3)->GetX(), 3 * w - 15);
  EXPECT_EQ(indicator->GetWidth(), 5 * w - 15);
}

// The seconds-only clock lays its minute digits and colon over the seconds:
// before any start only the two second digits show.
TEST_F(TimeIndicatorTest, ASecondsOnlyClockShowsOnlyItsSecondsBeforeItStarts) {
  for (bool secondsOnly : {true, false}) {
    SCOPED_TRACE(secondsOnly);
    TimeIndicator* indicator = MakeIndicator(secondsOnly);
    ASSERT_NE(indicator, nullptr);
    for (int i : {0, 1, 2}) EXPECT_EQ(indicator->part(i)->IsVisible() != FALSE, !secondsOnly) << i;
    for (int i : {3, 4}) EXPECT_TRUE(indicator->part(i)->IsVisible()) << i;
  }
}

TEST_F(TimeIndicatorTest, CountsDownOnTheClockAndStopsAtZero) {
  TimeIndicator* indicator = MakeIndicator(true);
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->part(3)->GetX(), 0);  // seconds only: the seconds start the row

  // Starting with nothing left must not set the clock running.
  indicator->SetTime(0);
  indicator->Start();
  EXPECT_FALSE(indicator->running());

  indicator->SetTime(3);
  indicator->Start();
  EXPECT_TRUE(indicator->running());
  EXPECT_FALSE(indicator->part(0)->IsVisible());
  EXPECT_FALSE(indicator->part(2)->IsVisible());
  EXPECT_TRUE(indicator->part(4)->IsVisible());
  int elapsed = 0;
  // The bound ends the loop if the clock never stops; elapsed is then 10000 and fails the upper
  // check below.
  while (indicator->running() && elapsed < 10000) {
    Frames(1, 100);
    elapsed += 100;
  }
  EXPECT_GE(elapsed, 3000);
  // One step of 100 is allowed beyond the three seconds.
  EXPECT_LE(elapsed, 3100);
  EXPECT_EQ(indicator->remaining(), 0u);
  EXPECT_EQ(Digits(*indicator), (std::vector<uint32_t>{0, 0, 0, 0}));
  // The remaining time is unsigned, so stepping on past zero would show a wrapped, huge value if
  // the clock still counted.
  Frames(20, 100);
  EXPECT_EQ(indicator->remaining(), 0u);
}

}  // namespace
}  // namespace tilematch::client::test
