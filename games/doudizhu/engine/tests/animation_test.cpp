// Animation scripts, ".ani" files and the play-back state.
#include "doudizhu/engine/animation/animation.h"
#include "doudizhu/engine/xml/xml_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace doudizhu::engine {
namespace {

// The reader is released before the animation is handed back, so the tests also show that the
// result does not depend on it.
std::unique_ptr<Animation> Script(const std::string& text) {
  XmlReader* reader = CreateXmlReader();
  auto animation = LoadAnimationScript(reader, "test", text.c_str(), static_cast<DWORD>(text.size()));
  reader->Release();
  return animation;
}

// Puts the texture name into every frame it builds; the case without a texture therefore has to
// spell out its element.
std::string Frame(const std::string& attributes) { return "<aniframe texresname=\"t\" " + attributes + "/>"; }

TEST(AnimationScript, FramesAndTheirDefaults) {
  // The leading zero matters: read as octal, 010 would be 8 instead of 10.
  auto animation = Script("<animation size=\"10,010\">" + Frame("texrange=\"1,2,3,4\" offset=\"5\"") +
                          Frame("alpha=\"300\" waittime=\"2\" effect=\"ui.beep\"") + "</animation>");
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->width, 10) << "comma fields are decimal";
  EXPECT_EQ(animation->height, 10);
  EXPECT_EQ(animation->clip, 0);
  ASSERT_EQ(animation->frame_count(), 2);
  const AnimationFrameRecord& first = animation->frames[0];
  EXPECT_STREQ(first.texture, "PUBLIC.t");
  // Packs the four numbers into one, 1 + 20 + 300 + 4000, so a swapped field changes the sum.
  EXPECT_EQ(first.sx + first.sy * 10 + first.sw * 100 + first.sh * 1000, 4321);
  EXPECT_EQ(first.alpha, 0) << "no alpha attribute";
  EXPECT_EQ(first.delay, 0) << "no waittime attribute";
  EXPECT_EQ(first.offset_x, 5);
  // A lone offset number is taken as x with y 0, while a size of one number is refused in the test
  // below.
  EXPECT_EQ(first.offset_y, 0);
  EXPECT_STREQ(first.sound, "");
  // The field is one byte wide, so 300 is stored as 44.
  EXPECT_EQ(animation->frames[1].alpha, 300 & 0xFF);
  EXPECT_EQ(animation->frames[1].delay, 2);
  EXPECT_STREQ(animation->frames[1].sound, "ui.beep");
}

// Each text breaks one rule, and loading must answer null instead of a partly filled animation.
TEST(AnimationScript, Refusals) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"one-number size", "<animation size=\"8\">" + Frame("") + "</animation>"},
      {"no frames", "<animation size=\"8,8\"></animation>"},
      {"no animation element", "<other size=\"8,8\">" + Frame("") + "</other>"},
      {"frame without texture", "<animation size=\"8,8\"><aniframe texrange=\"0,0,1,1\"/></animation>"},
      {"field of 32 characters", "<animation size=\"8,8\">" + Frame("texrange=\"" + std::string(32, '1') + ",1,1,1\"") +
                                     "</animation>"},
  };
  for (const Case& c : cases) EXPECT_FALSE(Script(c.text)) << c.what;
  int32_t a = 0, b = 0;
  // One character below the refused length of 32. The value is not checked, since 31 digits don't
  // fit the integer.
  EXPECT_TRUE(ParsePair(std::string(31, '2').c_str(), &a, &b));
  // The empty first field ends the reading, so the 7 is never stored and both numbers are 0.
  EXPECT_TRUE(ParsePair(",7", &a, &b));
  EXPECT_EQ(a + b, 0) << "everything after an empty field is 0";
}

// Builds a file image of five header words and then the frame records. The fourth word is read
// back as clip and the fifth is the frame count; extra adds zero bytes at the end to spoil the
// size.
std::string Ani(uint32_t frames, size_t extra = 0, uint32_t signature = kAnimationSignature) {
  std::string out(kAnimationHeaderSize + sizeof(AnimationFrameRecord) * frames + extra, '\0');
  uint32_t header[5] = {signature, 8, 6, 1, frames};
  std::memcpy(out.data(), header, sizeof header);
  for (uint32_t i = 0; i < frames; ++i) {
    AnimationFrameRecord record{};
    // The first name has no group and the second has one, so a single file covers both the added
    // prefix and the name left alone.
    std::strcpy(record.texture, i == 0 ? "cards" : "ui.cards");
    record.sw = 3;
    std::memcpy(out.data() + kAnimationHeaderSize + i * sizeof record, &record, sizeof record);
  }
  return out;
}

TEST(BinaryAnimation, ExactSizeAndSignature) {
  std::string good = Ani(3);
  auto animation = LoadBinaryAnimation("a", good.data(), static_cast<DWORD>(good.size()));
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->frame_count(), 3);
  EXPECT_EQ(animation->clip, 1);
  EXPECT_STREQ(animation->frames[0].texture, "PUBLIC.cards");
  EXPECT_STREQ(animation->frames[1].texture, "ui.cards");
  std::string longer = Ani(3, 1), wrong = Ani(3, 0, 0x494E4188);
  EXPECT_FALSE(LoadBinaryAnimation("a", longer.data(), static_cast<DWORD>(longer.size())));
  EXPECT_FALSE(LoadBinaryAnimation("a", wrong.data(), static_cast<DWORD>(wrong.size())));
  // The five header words take 20 bytes, so 19 cannot hold even those.
  EXPECT_FALSE(LoadBinaryAnimation("a", good.data(), 19));
  EXPECT_FALSE(LoadBinaryAnimation("a", nullptr, 0));
}

// Five frames of no delay, a view per frame with the frame's index as its
// opacity.
class StateTest : public ::testing::Test {
 protected:
  // The opacities are 0, 50, 100, 150 and 200, so frames can be told apart.
  void SetUp() override {
    for (int i = 0; i < 5; ++i) {
      AnimationFrameView* view = AnimationFramePool::Take();
      ASSERT_NE(view, nullptr);
      view->image.opacity = static_cast<uint8_t>(i * 50);
      state_.AddFrame(view);
    }
  }
  int Ticks() {
    int ticks = 0;
    // The limit keeps a play that never ends from hanging the test.
    while (state_.IsPlaying() && ticks < 100) {
      state_.Tick();
      ++ticks;
    }
    return ticks;
  }
  AnimationState state_;
};

TEST_F(StateTest, FramesWrapAndPlaysEnd) {
  struct Case {
    int32_t index, expected;
  } frames[] = {{-1, 4}, {7, 2}, {5, 0}, {-6, 4}, {3, 3}};
  // Indices wrap around five frames in both directions: 7 becomes 2 and -6 becomes 4.
  for (const Case& c : frames) EXPECT_EQ(state_.SetFrame(c.index, 0), c.expected) << c.index;

  EXPECT_EQ(state_.Play(1, 1, 0), 0);
  EXPECT_EQ(state_.remaining(), 5);
  EXPECT_EQ(Ticks(), 5);
  EXPECT_EQ(state_.current_frame(), 4) << "ends on the last frame without wrapping";

  // With a step of 2 one pass counts 5 / 2 = 2 updates, rounded down, and two passes make 4.
  state_.Play(2, 2, 0);
  EXPECT_EQ(state_.remaining(), 4) << "2 x (5 / 2)";
  EXPECT_EQ(Ticks(), 4);

  state_.Play(1, 0, 0);
  EXPECT_FALSE(state_.IsPlaying()) << "a step of 0 plays nothing";
  EXPECT_EQ(state_.remaining(), 0);

  state_.Play(-1, 1, 0);
  // An endless play wraps: twelve updates from frame 0 end on 12 mod 5 = 2.
  for (int i = 0; i < 12; ++i) state_.Tick();
  EXPECT_EQ(state_.current_frame(), 2);
  // Stopping freezes the frame without ending the play, so the next update after release moves on
  // from 2 to 3.
  state_.SetStopped(true);
  state_.Tick();
  EXPECT_EQ(state_.current_frame(), 2);
  state_.SetStopped(false);
  state_.Tick();
  EXPECT_EQ(state_.current_frame(), 3);
  EXPECT_TRUE(state_.IsPlaying());

  state_.Play(0, 1, 0);
  EXPECT_FALSE(state_.IsPlaying());
}

TEST_F(StateTest, DelaysAlphaAndCopies) {
  // With a delay of 2 the first two updates stay on frame 0 and the third moves on.
  state_.GetFrame(0)->delay = 2;
  state_.Play(1, 1, 0);
  state_.Tick();
  state_.Tick();
  EXPECT_EQ(state_.current_frame(), 0) << "shown for delay + 1 updates";
  state_.Tick();
  EXPECT_EQ(state_.current_frame(), 1);

  state_.GetFrame(4)->image.opacity = 200;
  // Mode 1 adds and mode 2 subtracts, both held to the byte's range: 200 + 100 gives 255, and 100
  // - 150 gives 0.
  state_.SetAlpha(100, 1, 4);
  EXPECT_EQ(state_.GetFrame(4)->image.opacity, 255);
  state_.GetFrame(2)->image.opacity = 100;
  state_.SetAlpha(150, 2, 2);
  EXPECT_EQ(state_.GetFrame(2)->image.opacity, 0);
  // Mode 0 sets the value, and frame -1 means all frames. An index past the end, as in the 5
  // below, changes nothing.
  state_.SetAlpha(7, 0, -1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(state_.GetFrame(i)->image.opacity, 7);
  state_.SetAlpha(9, 0, 5);
  EXPECT_EQ(state_.GetFrame(4)->image.opacity, 7);

  AnimationState copy;
  EXPECT_EQ(copy.CopyFrames(&state_, 1, 3), 3);
  EXPECT_EQ(copy.FrameCount(), 3);
  EXPECT_NE(copy.GetFrame(0), state_.GetFrame(1)) << "views of their own";
  EXPECT_EQ(copy.CopyFrames(&state_, 5, 0), 0);
  EXPECT_EQ(copy.CopyFrames(&state_, 2, 0), 0) << "count 0 covers all frames only from the first";
  EXPECT_EQ(copy.CopyFrames(&state_, 0, 0), 5);

  size_t pooled = AnimationFramePool::FreeCount();
  copy.Clear();
  // Five and not eight: the three frames of the first copy are no longer held, so a later copy
  // does not append to them.
  EXPECT_EQ(AnimationFramePool::FreeCount(), pooled + 5);
}

TEST(AnimationRange, CountsAndFits) {
  int32_t count = 2;
  // A count of 0 is replaced by the full frame count, here 5, which does not fit when starting
  // from frame 2. The assignment inside the call resets the variable for each case.
  EXPECT_FALSE(FitAnimationRange(5, 2, &(count = 0))) << "CreateAnimation(state, name, 2, 0)";
  EXPECT_EQ(count, 5);
  EXPECT_TRUE(FitAnimationRange(5, 0, &(count = 0)));
  // Frames 3 and 4 reach exactly to the end, the largest range that still fits.
  EXPECT_TRUE(FitAnimationRange(5, 3, &(count = 2)));
  EXPECT_FALSE(FitAnimationRange(5, -1, &(count = 1)));
}

}  // namespace
}  // namespace doudizhu::engine
