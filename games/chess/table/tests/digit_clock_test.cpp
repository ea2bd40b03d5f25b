// The game clock on the settable layer clock: the spoken last seconds, the
// one zero notification, slow frames, the shown digits and a long run of
// frames that must not lose time.
#include "chess/table/digit_clock.h"
#include "platform/kernel/clock.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace chess::table {
namespace {

using test::Note;
using test::Recorder;

constexpr uint64_t kClockStart = 100000;

class ChessClock : public test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    MakeWindow(200, 100);
    platform::clock::SetTestClock(kClockStart, 0);
    target_ = std::make_unique<Recorder>();
    ASSERT_TRUE(target_->Create("游戏区", 1, 1, nullptr, 0));
    clock_ = new DigitClock;
    ASSERT_TRUE(clock_->Create("总时间标识", 1, 1, target_.get(), 0));
    ASSERT_TRUE(shell()->AddChild(clock_, 10, 10));
  }
  void TearDown() override {
    owner_.reset();
    target_.reset();
    TableTest::TearDown();
  }
  // The clock moved on by `ms`, then one frame's update pass (which leaves
  // a stopped clock out until it starts).
  void Frame(uint64_t ms) {
    platform::clock::Advance(ms);
    shell()->UpdateTree(ms / 1000.0f);
  }
  std::array<int32_t, 5> Digits() const {
    std::array<int32_t, 5> frames{};
    for (int i = 0; i < 5; ++i) frames[i] = clock_->digit(i)->GetAnimationState()->current;
    return frames;
  }
  size_t ZeroNotes() const { return target_->Of(kNotifyClockZero).size(); }

  std::unique_ptr<Recorder> target_;
  DigitClock* clock_ = nullptr;
};

TEST_F(ChessClock, DigitsStandInOneRowByTwoThirdsOfTheirWidth) {
  // Digits 18 x 26: 0, 0 + 12 + 5, 17 + 12 + 5, 34 + 12 + 3, 49 + 12 + 5.
  const int32_t xs[5] = {0, 17, 34, 49, 66};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(clock_->digit(i)->GetX(), xs[i]) << i;
  EXPECT_EQ(clock_->GetWidth(), 66 + 12);
  EXPECT_EQ(clock_->GetHeight(), 26);
}

TEST_F(ChessClock, ShowsMinutesAndSeconds) {
  struct Case {
    uint32_t seconds;
    std::array<int32_t, 5> digits;
  };
  const Case cases[] = {{0, {0, 0, 10, 0, 0}},    {59, {0, 0, 10, 5, 9}},  {61, {0, 1, 10, 0, 1}},
                        {3599, {5, 9, 10, 5, 9}}, {6000, {0, 0, 10, 0, 0}}, {6061, {0, 1, 10, 0, 1}}};
  for (const Case& c : cases) {
    clock_->SetTime(c.seconds);
    EXPECT_EQ(Digits(), c.digits) << c.seconds;
  }
  clock_->SetTime(30);
  clock_->Display(754);
  EXPECT_EQ(Digits(), (std::array<int32_t, 5>{1, 2, 10, 3, 4}));
  EXPECT_EQ(clock_->remaining(), 30u) << "Display leaves the countdown";
}

TEST_F(ChessClock, LastTenSecondsAreSpokenAndZeroIsToldOnce) {
  clock_->SetTime(11);
  clock_->Start();
  Frame(999);
  EXPECT_EQ(clock_->remaining(), 11u);
  std::vector<std::string> expected;
  for (int i = 10; i >= 1; --i) expected.push_back("Sound.R" + std::to_string(i));
  for (int step = 0; step < 11; ++step) Frame(step == 0 ? 1 : 1000);
  EXPECT_EQ(TakeSounds(), expected) << "nothing on the step to 0";
  EXPECT_EQ(clock_->remaining(), 0u);
  EXPECT_FALSE(clock_->running());
  EXPECT_EQ(target_->Of(kNotifyClockZero), (std::vector<Note>{{clock_, kNotifyClockZero, 0, 0}}));
  clock_->Start();
  EXPECT_FALSE(clock_->running()) << "no start at 0";
  Frame(5000);
  EXPECT_EQ(ZeroNotes(), 1u);
  clock_->SetTime(0);
  clock_->Start();
  Frame(1000);
  EXPECT_EQ(ZeroNotes(), 1u) << "a zero time does not re-arm";
  clock_->SetTime(1);
  clock_->Start();
  Frame(1000);
  EXPECT_EQ(ZeroNotes(), 2u) << "a new time re-arms";
}

TEST_F(ChessClock, ZeroTimeDoesNotRun) {
  clock_->SetTime(0);
  clock_->Start();
  EXPECT_FALSE(clock_->running());
  Frame(3000);
  EXPECT_EQ(ZeroNotes(), 0u);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(ChessClock, SlowFrameTakesWholeSecondsAndKeepsTheFraction) {
  clock_->SetTime(8);
  clock_->Start();
  Frame(2500);
  EXPECT_EQ(clock_->remaining(), 6u);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Sound.R6"});
  Frame(500);  // a second since the last whole step
  EXPECT_EQ(clock_->remaining(), 5u);
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Sound.R5"});
  clock_->Stop();
  Frame(5000);
  EXPECT_EQ(clock_->remaining(), 5u);
}

TEST_F(ChessClock, TenMinutesOfFramesAtThirtyASecondCountTenMinutes) {
  clock_->SetTime(600);
  clock_->Start();
  // Frames of 33 ms never meet the whole seconds, so each step carries a
  // fraction of a second over to the next.
  uint64_t elapsed = 0;
  while (clock_->running() && elapsed < 700000) {
    Frame(33);
    elapsed += 33;
    if (elapsed == 33 * 9091) {
      EXPECT_EQ(clock_->remaining(), 300u);  // 300.003 s
    }
  }
  EXPECT_GE(elapsed, 600000u);
  EXPECT_LT(elapsed, 600033u);
  EXPECT_EQ(ZeroNotes(), 1u);
}

}  // namespace
}  // namespace chess::table
