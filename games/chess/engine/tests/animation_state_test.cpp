// Play requests of this generation's animation state over the core's
// frame list, SetFrame and Advance.
#include "chess/engine/animation_state.h"

#include <gtest/gtest.h>

namespace chess::engine {
namespace {

// Five frames, of which only frame 1 has a delay (2), so an extra wait in a walk can be traced to
// that frame.
class Playback : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      AnimationFrameView* view = AnimationFramePool::Acquire();
      ASSERT_NE(view, nullptr);
      *view = AnimationFrameView{};
      view->delay = i == 1 ? 2 : 0;
      state_.AddFrame(view);
    }
  }
  // Frames shown by `ticks` updates after a play request.
  std::vector<int32_t> Walk(int ticks) {
    // Stops at the first refused update, so a list shorter than `ticks` means that play-back has
    // ended by itself.
    std::vector<int32_t> shown;
    for (int i = 0; i < ticks && state_.Advance(TRUE); ++i) shown.push_back(state_.current);
    return shown;
  }
  AnimationState state_;
};

TEST_F(Playback, PlayModes) {
  // An accepted request counts steps: loops times the frames divided by the step, rounded down.
  // Two loops at step 1 give 2 * 5 = 10, three loops at step 2 give 3 * 2 = 6, and the sign of the
  // step does not matter. Negative loops stay -1, zero loops are accepted but stopped, and step 0
  // is refused.
  const struct {
    int32_t loops, step;
    BOOL accepted;
    int32_t remaining;
  } cases[] = {{2, 1, TRUE, 10}, {-1, 1, TRUE, -1}, {1, -1, TRUE, 5}, {3, 2, TRUE, 6}, {0, 1, TRUE, 0},
               {1, 0, FALSE, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << "," << c.step);
    // Seeded again for each case, so that the refused one can be seen to leave 7 in place.
    state_.remaining = 7;
    state_.step = 1;
    EXPECT_EQ(state_.SetPlayMode(c.loops, c.step, FALSE), c.accepted);
    EXPECT_EQ(state_.remaining, c.remaining);
    if (c.accepted) { EXPECT_EQ(state_.stopped, c.remaining == 0 ? 1u : 0u); }
  }
  AnimationState empty;
  EXPECT_FALSE(empty.SetPlayMode(1, 1, FALSE));
  EXPECT_FALSE(empty.Stop());
}

TEST_F(Playback, PlayWalksTheFramesWithTheirDelays) {
  ASSERT_TRUE(state_.Play(1, -1, TRUE));
  EXPECT_EQ(state_.current, 0);
  // The first step back from frame 0 wraps to 4. Frame 1 appears three times, once on arrival and
  // twice for its delay, and the next update returns FALSE, so frame 0 is not in the list.
  EXPECT_EQ(Walk(20), (std::vector<int32_t>{4, 3, 2, 1, 1, 1})) << "backwards; frame 1 waits two ticks";
  EXPECT_FALSE(state_.Advance(TRUE));

  ASSERT_TRUE(state_.Play(-1, 1, TRUE));
  EXPECT_EQ(Walk(50).size(), 50u) << "plays until stopped";
  ASSERT_TRUE(state_.Stop());
  EXPECT_FALSE(state_.Advance(TRUE));
}

// Stop flips frameSounds instead of clearing it: 1 after Play, 0 after the first Stop, 1 again
// after the second.
TEST_F(Playback, TwoStopsLeaveTheFrameSoundFlag) {
  ASSERT_TRUE(state_.Play(1, 1, FALSE));
  ASSERT_EQ(state_.frameSounds, 1u);
  ASSERT_TRUE(state_.Stop());
  EXPECT_EQ(state_.frameSounds, 0u);
  ASSERT_TRUE(state_.Stop());
  EXPECT_EQ(state_.frameSounds, 1u);
}

}  // namespace
}  // namespace chess::engine
