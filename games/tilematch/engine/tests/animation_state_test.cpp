// The play-back record of this generation, driven by a small element that
// does what the element base's per-frame update does; frame sounds against
// the recording audio library.
#include "tilematch/engine/animation/animation.h"

#include "tilematch/engine/sound/sound.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tilematch::engine {
namespace {

// A state of views with the given delays and alphas (from the pool).
void Fill(AnimationState& state, const std::vector<uint32_t>& delays, uint8_t alpha = 0, HSAMPLE sound = 0) {
  // Checks how a play-back record advances, ends, pauses, fades and sounds its frames. Fill loads
  // a state with views taken from AnimationFramePool, and the state gives them back on Clear or
  // destruction. TestElement ticks the state once per update and counts the ends, and the timing
  // tests compare the frames that Run reports with a written-out sequence. The sound fixture
  // counts the calls which the recording library writes to a file.
  state.Clear();
  for (uint32_t delay : delays) {
    AnimationFrameView* view = AnimationFramePool::Acquire();
    *view = AnimationFrameView{nullptr, 0, 0, 10, 10, alpha, 0, 0, delay, sound};
    state.AddFrame(view);
  }
}

// What the element base does with its state every frame: tick it (silent
// while the shell's effects are muted) and call the end hook when nothing
// remains afterwards.
struct TestElement {
  AnimationState state;
  bool muted = false;
  int ended = 0;

  void OnUpdate() {
    // Leaves before the tick once nothing remains, so one finished play is counted once. An
    // endless play holds -1 and passes this test.
    if (state.remaining == 0) return;
    state.Tick(muted ? TRUE : FALSE);
    if (state.remaining == 0) ++ended;
  }
  // The frame shown after each of `ticks` updates.
  std::vector<int32_t> Run(int ticks) {
    std::vector<int32_t> shown;
    for (int i = 0; i < ticks; ++i) {
      OnUpdate();
      shown.push_back(state.current);
    }
    return shown;
  }
};

TEST(TileAnimationState, SetFrameWrapsIntoTheFrames) {
  AnimationState state;
  EXPECT_EQ(state.SetFrame(4, TRUE, FALSE), 0) << "no frames";
  Fill(state, std::vector<uint32_t>(30, 0));
  EXPECT_EQ(state.SetFrame(-1, TRUE, FALSE), 29);
  EXPECT_EQ(state.SetFrame(30, TRUE, FALSE), 0);
  // The index wraps by the frame count: 65 - 2 x 30 is 5, and the 35 used below is frame 5 again,
  // hence no change.
  EXPECT_EQ(state.SetFrame(65, TRUE, FALSE), 5);
  EXPECT_EQ(state.current, 5);
  EXPECT_EQ(state.CurrentView(), state.frames[5]);
  state.ClearChanged();
  state.SetFrame(35, TRUE, FALSE);
  EXPECT_EQ(state.changed, 0u) << "the same frame";
  state.SetFrame(35, TRUE, TRUE);
  EXPECT_EQ(state.changed, 1u) << "forced";
}

TEST(TileAnimationState, OnePlayOfTenFramesEndsOnce) {
  TestElement element;
  Fill(element.state, std::vector<uint32_t>(10, 0));
  EXPECT_EQ(element.state.stopped, 1u) << "constructed paused";
  element.state.Play(1, 1, FALSE);
  EXPECT_EQ(element.state.remaining, 10);
  EXPECT_TRUE(element.state.IsPlaying());
  // Nine ticks walk from frame 0 to frame 9. The tenth uses up the last of the ten steps and
  // leaves frame 9 in place instead of wrapping to 0; updates eleven and twelve no longer tick.
  EXPECT_EQ(element.Run(12), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9}));
  EXPECT_EQ(element.ended, 1) << "the end hook once, after the tenth tick";
  EXPECT_EQ(element.state.remaining, 0);
}

TEST(TileAnimationState, PlayStartsFromTheFrameShown) {
  TestElement element;
  Fill(element.state, std::vector<uint32_t>(4, 0));
  element.state.SetFrame(2, TRUE, FALSE);
  element.state.Play(-1, -1, TRUE);
  EXPECT_EQ(element.state.remaining, -1);
  // A step of -1 from frame 2 gives 1 and 0, then wraps to the last frame, 3.
  EXPECT_EQ(element.Run(5), (std::vector<int32_t>{1, 0, 3, 2, 1}));
  EXPECT_EQ(element.ended, 0) << "endless";
}

TEST(TileAnimationState, AFrameOfDelayTwoStaysThreeTicks) {
  TestElement element;
  Fill(element.state, {0, 2, 0});
  element.state.Play(-1, 1, TRUE);
  // Frame 1 appears on the first tick, waits out its delay of 2 on the next two and gives way on
  // the fourth. Frames of delay 0 last one tick.
  EXPECT_EQ(element.Run(6), (std::vector<int32_t>{1, 1, 1, 2, 0, 1}));
}

TEST(TileAnimationState, PlayWithNoLoopsPausesAndKeepsWhatRemains) {
  TestElement element;
  Fill(element.state, std::vector<uint32_t>(6, 0));
  element.state.Play(2, 2, FALSE);
  EXPECT_EQ(element.state.remaining, 6) << "(6 / 2) x 2";
  element.Run(2);
  EXPECT_EQ(element.state.remaining, 4);
  // No loops sets the paused mark and takes over the new step but leaves the count alone. Since 4
  // remain, the updates below still call Tick, so it is Tick itself that holds the frame.
  element.state.Play(0, 1, FALSE);
  EXPECT_EQ(element.state.stopped, 1u);
  EXPECT_EQ(element.state.remaining, 4) << "kept";
  EXPECT_EQ(element.state.step, 1);
  int32_t shown = element.state.current;
  element.Run(3);
  EXPECT_EQ(element.state.current, shown) << "paused";
  EXPECT_EQ(element.state.remaining, 4);
  // The count is per loop frames divided by step, so a step of 0 needs its own case; here it
  // replaces the 4 that remained.
  element.state.Play(3, 0, FALSE);
  EXPECT_EQ(element.state.remaining, 0) << "a step of 0 plays nothing";
  AnimationState empty;
  empty.Play(2, 1, TRUE);
  EXPECT_EQ(empty.remaining, 0) << "nothing without frames";
  EXPECT_EQ(empty.frameSounds, 1u);
}

TEST(TileAnimationState, FrameAlphaSetsAddsAndSubtracts) {
  AnimationState state;
  Fill(state, {0, 0, 0}, 200);
  // The arguments are value, mode and frame, where -1 means all frames. Mode 1 adds, and 200 + 100
  // stops at 255; mode 2 subtracts, and 50 - 100 stops at 0; mode 0 sets the value.
  state.SetFrameAlpha(100, 1, -1);
  for (AnimationFrameView* view : state.frames) EXPECT_EQ(view->alpha, 255);
  Fill(state, {0, 0, 0}, 50);
  state.SetFrameAlpha(100, 2, -1);
  for (AnimationFrameView* view : state.frames) EXPECT_EQ(view->alpha, 0);
  state.SetFrameAlpha(70, 0, 1);
  EXPECT_EQ(state.frames[0]->alpha, 0);
  EXPECT_EQ(state.frames[1]->alpha, 70);
  state.SetFrameAlpha(70, 0, 3);
  state.SetFrameAlpha(70, 5, -1);
  EXPECT_EQ(state.frames[0]->alpha, 0) << "another mode or a frame beyond does nothing";
  EXPECT_EQ(state.frames[2]->alpha, 0);
}

TEST(TileAnimationState, ClearGivesTheViewsBackToThePool) {
  // The pool is shared by the whole process, so views left by other tests would spoil the counts
  // below.
  AnimationFramePool::FreeAll();
  {
    AnimationState state;
    Fill(state, {1, 2, 3});
    state.Clear();
    EXPECT_EQ(AnimationFramePool::FreeCount(), 3u);
    EXPECT_EQ(state.CurrentView(), nullptr);
    Fill(state, {1});
    EXPECT_EQ(AnimationFramePool::FreeCount(), 2u) << "reused";
  }
  EXPECT_EQ(AnimationFramePool::FreeCount(), 3u) << "the destructor clears";
  AnimationFramePool::FreeAll();
}

// Frame sounds through the recording audio library.
class TileFrameSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ::engine::test::TempFolder("tm-frame-sounds");
    calls_path_ = ::engine::test::LinuxForm(folder_) + "/calls.txt";
    // Set before the module loads, so the path is there whenever the library looks for it.
    setenv("RECORDING_SOUND_LOG", calls_path_.c_str(), 1);
    ASSERT_TRUE(LoadSoundModule("RecordingSound.dll", 44100));
    sample_ = LoadSoundEffect("SAMP-click", 10);
    ASSERT_NE(sample_, 0u);
    // Drops the calls logged by the loading above, so a test counts its own alone.
    Calls();
  }
  void TearDown() override {
    UnloadSoundModule();
    unsetenv("RECORDING_SOUND_LOG");
  }
  // The library's calls since the last look.
  std::vector<std::string> Calls() {
    // Reading and then deleting the file makes the next look start from nothing. ReadBytes is
    // given the folder's backslash form, std::remove the Linux one.
    std::string text = ::engine::test::ReadBytes(folder_ + "\\calls.txt");
    std::remove(calls_path_.c_str());
    return ::engine::test::SplitAt(text, "\n");
  }
  std::string folder_, calls_path_;
  HSAMPLE sample_ = 0;
};

TEST_F(TileFrameSounds, ShownFramesPlayTheirEffectUnlessSilentOrMuted) {
  TestElement element;
  Fill(element.state, {0, 0, 0}, 255, sample_);
  // The second argument is the silent flag. A frame shown with sound costs two logged calls, one
  // to get a channel and one to play it, so the two ticks further down log four.
  element.state.SetFrame(1, FALSE, FALSE);
  std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rfind("BASS_SampleGetChannel(", 0), 0u);
  EXPECT_EQ(calls[1].rfind("BASS_ChannelPlay(", 0), 0u);
  element.state.SetFrame(2, TRUE, FALSE);
  EXPECT_TRUE(Calls().empty()) << "a silent SetFrame";
  element.state.Play(-1, 1, FALSE);
  element.Run(2);
  EXPECT_EQ(Calls().size(), 4u) << "two frames shown, two effects";
  element.muted = true;
  element.Run(3);
  EXPECT_TRUE(Calls().empty()) << "muted effects play none";
  element.muted = false;
  // The element is no longer muted here, so the silence comes from the third argument of Play.
  element.state.Play(-1, 1, TRUE);
  element.Run(3);
  EXPECT_TRUE(Calls().empty()) << "frame sounds off";
}

}  // namespace
}  // namespace tilematch::engine
