// Animations, frames and the play-back record, without the resource manager.
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A state of n views with the given delays (the pool's views).
void Fill(AnimationState& state, const std::vector<int32_t>& delays) {
  state.Clear();
  for (int32_t delay : delays) {
    AnimationFrameView* view = AnimationFramePool::Acquire();
    *view = AnimationFrameView{};
    view->delay = delay;
    view->srcWidth = 10 + delay;
    state.AddFrame(view);
  }
}

// Frames shown over `ticks` update ticks.
std::vector<int32_t> Trace(AnimationState& state, int ticks) {
  std::vector<int32_t> shown;
  for (int i = 0; i < ticks; ++i) {
    if (!state.Advance(TRUE)) break;
    shown.push_back(state.current);
  }
  return shown;
}

TEST(AnimationState, SetFrameWrapsTheIndex) {
  AnimationState state;
  EXPECT_EQ(state.SetFrame(3, TRUE, FALSE), 0) << "no frames";
  Fill(state, {0, 0, 0, 0, 0});
  struct Row {
    int32_t index, expected;
  } rows[] = {{-1, 4}, {7, 2}, {5, 0}, {-5, 0}, {-6, 4}, {-12, 3}, {2, 2}};
  for (const Row& row : rows) EXPECT_EQ(state.SetFrame(row.index, TRUE, FALSE), row.expected) << row.index;
  state.SetFrame(2, TRUE, FALSE);
  state.ClearChanged();
  state.SetFrame(7, TRUE, FALSE);
  EXPECT_EQ(state.changed, 0u) << "the same frame again";
  state.SetFrame(7, TRUE, TRUE);
  EXPECT_EQ(state.changed, 1u) << "forced";
}

TEST(AnimationState, DelaysAndSteps) {
  AnimationState state;
  Fill(state, {0, 0, 0, 0});
  state.Play(-1, 1, FALSE);
  EXPECT_EQ(Trace(state, 6), (std::vector<int32_t>{1, 2, 3, 0, 1, 2})) << "delay 0 changes every tick";

  Fill(state, {0, 0, 0, 0});
  state.Play(-1, -1, FALSE);
  EXPECT_EQ(Trace(state, 5), (std::vector<int32_t>{3, 2, 1, 0, 3})) << "backwards, wrapping from 0";

  Fill(state, {0, 3});
  state.SetFrame(0, TRUE, TRUE);
  state.Play(-1, 1, FALSE);
  EXPECT_EQ(Trace(state, 6), (std::vector<int32_t>{1, 1, 1, 1, 0, 1})) << "delay 3 stays four ticks";
}

TEST(AnimationState, PlayRequestsCountFrameChanges) {
  AnimationState state;
  Fill(state, {0, 0, 0, 0, 0});
  struct Row {
    int32_t plays, step, remaining;
    uint32_t stopped;
  } rows[] = {{0, 1, 0, 1}, {-3, 1, -1, 0}, {2, 1, 10, 0}, {1, 2, 2, 0}, {3, -2, 6, 0}, {1, 7, 0, 1}, {4, 0, 0, 1}};
  for (const Row& row : rows) {
    state.Play(row.plays, row.step, TRUE);
    EXPECT_EQ(state.remaining, row.remaining) << row.plays << "," << row.step;
    EXPECT_EQ(state.stopped, row.stopped) << row.plays << "," << row.step;
  }
  state.Play(1, 1, FALSE);
  state.SetFrame(0, TRUE, FALSE);
  EXPECT_EQ(Trace(state, 10), (std::vector<int32_t>{1, 2, 3, 4})) << "one play: four changes, then the end";
  EXPECT_FALSE(state.Advance(TRUE)) << "remaining reached 0";
  state.Play(4, 0, FALSE);
  EXPECT_FALSE(state.Advance(TRUE)) << "step 0 plays nothing";
}

TEST(AnimationState, ClearGivesTheViewsBackToThePool) {
  AnimationFramePool::FreeAll();
  {
    AnimationState state;
    Fill(state, {1, 2, 3});
    state.width = 5;
    state.Play(-1, -1, FALSE);
    EXPECT_EQ(state.GetWidth(FALSE), 5);
    state.SetFrame(1, TRUE, FALSE);
    EXPECT_EQ(state.GetWidth(TRUE), 12);
    EXPECT_FALSE(state.AddFrame(nullptr));
    state.Clear();
    EXPECT_EQ(AnimationFramePool::FreeCount(), 3u);
    EXPECT_EQ(state.width, 0);
    EXPECT_EQ(state.step, 1);
    EXPECT_EQ(state.stopped, 1u);
    EXPECT_EQ(state.frameSounds, 1u);
    EXPECT_EQ(state.GetCurrentFrame(), nullptr);
    EXPECT_EQ(state.GetWidth(TRUE), 0);
    Fill(state, {1});
    EXPECT_EQ(AnimationFramePool::FreeCount(), 2u) << "reused";
  }
  EXPECT_EQ(AnimationFramePool::FreeCount(), 3u) << "the destructor clears";
  AnimationFramePool::FreeAll();
  EXPECT_EQ(AnimationFramePool::FreeCount(), 0u);
}

TEST(Animation, InsertRemoveAndKeywords) {
  Animation animation;
  EXPECT_EQ(animation.header.magic, 0x494E4189u);
  EXPECT_EQ(animation.header.headerSize, 36u);
  animation.InsertFrame(-1)->SetKeyword("b");
  animation.InsertFrame(0)->SetKeyword("a");
  animation.InsertFrame(-1)->SetKeyword("c");
  animation.InsertFrame(2)->SetKeyword("b");
  ASSERT_EQ(animation.GetListLength(), 4u);
  std::string order;
  for (uint32_t i = 0; i < 4; ++i) order += animation.GetFrameKeyword(i);
  EXPECT_EQ(order, "abbc");
  EXPECT_EQ(animation.InsertFrame(4), nullptr) << "not below the count";
  EXPECT_EQ(animation.InsertFrame(-2), nullptr);
  EXPECT_EQ(animation.FindFrame("b", 0), 1);
  EXPECT_EQ(animation.FindFrame("b", 2), 2);
  EXPECT_EQ(animation.FindFrame("B", 0), -1) << "case-sensitive";
  EXPECT_EQ(animation.CountFrames("b", 0), 2u);
  EXPECT_EQ(animation.CountFrames(nullptr, 1), 3u);
  EXPECT_EQ(animation.CountFrames(nullptr, 4), 0u);
  EXPECT_EQ(animation.GetFrameKeyword(9), nullptr);
  EXPECT_TRUE(animation.RemoveFrame(0));
  EXPECT_FALSE(animation.RemoveFrame(3));
  EXPECT_STREQ(animation.GetFrameKeyword(0), "b");

  animation.header.frameCount = 6;  // a count beyond the list (binary header)
  EXPECT_EQ(animation.GetFrameCount(), 6u);
  EXPECT_EQ(animation.InsertFrame(5), nullptr) << "a position the list cannot reach";
  EXPECT_FALSE(animation.RemoveFrame(4));
  EXPECT_EQ(animation.FrameAt(4), nullptr);
  EXPECT_TRUE(animation.ClearFrames());
  EXPECT_EQ(animation.GetListLength(), 0u);
}

TEST(Animation, SettersReturnTheOldValuesAndCutTexts) {
  Animation animation;
  EXPECT_EQ(animation.SetWidth(-4), 0);
  EXPECT_EQ(animation.GetWidth(), 0) << "negative becomes 0";
  animation.SetWidth(9);
  EXPECT_EQ(animation.SetWidth(3), 9);
  EXPECT_EQ(animation.SetFlag(5), 0u);
  EXPECT_EQ(animation.GetFlag(), 1u);
  AnimationFrame* frame = animation.InsertFrame(-1);
  frame->rectWidth = 7;
  EXPECT_EQ(animation.GetFrameWidth(0), 3) << "the animation's width wins";
  animation.SetWidth(0);
  EXPECT_EQ(animation.GetFrameWidth(0), 7);
  EXPECT_EQ(animation.GetFrameWidth(1), 0);

  EXPECT_FALSE(frame->HasTextureName());
  frame->SetTextureName("first");
  EXPECT_STREQ(frame->SetTextureName(std::string(80, 'x').c_str()), "first");
  EXPECT_EQ(std::string(frame->GetTextureName()), std::string(63, 'x'));
  frame->SetEffectName(nullptr);
  EXPECT_FALSE(frame->HasEffectName());
  EXPECT_EQ(frame->SetDelay(4), 0);
  EXPECT_EQ(frame->SetDelay(1), 4);
  EXPECT_EQ(frame->SetAlpha(200), 0);
  EXPECT_EQ(frame->GetAlpha(), 200);
}

TEST(Animation, NumberLists) {
  struct Row {
    const char* text;
    int32_t a, b, c, d;
  } rows[] = {
      {"1,2,3,4", 1, 2, 3, 4},     {"  5,  -6 ,7x, 8", 5, -6, 7, 8}, {"9", 9, 0, 0, 0},
      {"", 0, 0, 0, 0},            {"a,b", 0, 0, 0, 0},            {"+3,,4", 3, 0, 4, 0},
      {"1,2,3,4,5", 1, 2, 3, 4},
  };
  for (const Row& row : rows) {
    int32_t a = 99, b = 99, c = 99, d = 99;
    ParseIntQuad(row.text, &a, &b, &c, &d);
    EXPECT_EQ((std::vector<int32_t>{a, b, c, d}), (std::vector<int32_t>{row.a, row.b, row.c, row.d})) << row.text;
  }
  int32_t x = 7, y = 8;
  ParseIntPair(nullptr, &x, &y);
  EXPECT_EQ(x, 7);
  ParseIntPair("3, 4", &x, &y);
  EXPECT_EQ(y, 4);
  ParseIntPair((std::string(40, '1') + ",2").c_str(), &x, &y);
  EXPECT_EQ(y, 2) << "a long part is cut, the next still read";
}

}  // namespace
}  // namespace engine
