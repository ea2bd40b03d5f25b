// Animation scripts of this generation and the filling of play-back records.
#include "chess/engine/animation.h"
#include "chess/engine/resource_manager.h"
#include "resource_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace chess::engine {
namespace {

using ::engine::test::Lines;

// Every test starts with a 50 x 20 texture named "board" and an emptied log, so the lines it reads
// later come from its own calls. Resource type 1 is a texture and type 2 an animation script.
class Animations : public ::engine::test::ResourceTest {
 protected:
  void SetUp() override {
    ResourceTest::SetUp();
    ASSERT_TRUE(GetResourceManager()->Init());
    Write("board.png", ::engine::test::SolidPng(50, 20));
    ASSERT_TRUE(LoadResource(1, "board", "board.png", 0));
    TakeLog();
  }
  // The one frame of a script with these attributes.
  AnimationFrame* Frame(const std::string& attributes) {
    std::string xml = "<animation><aniframe texture=\"board\" " + attributes + "/></animation>";
    // Each call loads under a new name (a0, a1, ...), so a script cannot be answered with the
    // frame of an earlier one.
    std::string name = "a" + std::to_string(next_++);
    // Here the data is the script text with its byte count, while the texture in SetUp is given as
    // a file name with size 0. A refused load comes back as null, which the caller has to check.
    if (!LoadResource(2, name.c_str(), xml.data(), static_cast<DWORD>(xml.size()))) return nullptr;
    Animation* animation = GetAnimation(name.c_str());
    return animation != nullptr ? animation->FrameAt(0) : nullptr;
  }
  int next_ = 0;
};

TEST_F(Animations, FrameAttributes) {
  // The rows pin which attribute wins. A present delaytime beats waittime even when it is empty,
  // and blendmode beats method, but an empty rectangle does fall back to texrange. Alpha is held
  // to 0..255, so 300 reads as 255 and -5 as 0. A rectangle with a zero side reads as all zeros,
  // so its height of 16 is dropped as well.
  const struct {
    const char* attributes;
    int32_t delay, blend;
    uint8_t alpha;
    int32_t rect[4];
  } cases[] = {
      {R"(delaytime="7" waittime="9")", 7, 0, 0, {}},
      {R"(delaytime="" waittime="9")", 0, 0, 0, {}},
      {R"(waittime="9")", 9, 0, 0, {}},
      {R"(blendmode="2" method="3")", 0, 2, 0, {}},
      {R"(method="3")", 0, 3, 0, {}},
      {R"(alpha="300")", 0, 0, 255, {}},
      {R"(alpha="-5")", 0, 0, 0, {}},
      {R"(alpha="77")", 0, 0, 77, {}},
      {R"(rectangle="0, 0, 0, 16")", 0, 0, 0, {}},
      {R"(rectangle="1, 2, 3, 4")", 0, 0, 0, {1, 2, 3, 4}},
      {R"(rectangle="" texrange="5, 6, 7, 8")", 0, 0, 0, {5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    AnimationFrame* frame = Frame(c.attributes);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetDelay(), c.delay);
    EXPECT_EQ(frame->GetBlendMode(), c.blend);
    EXPECT_EQ(frame->GetAlpha(), c.alpha);
    EXPECT_EQ(frame->GetRectX(), c.rect[0]);
    EXPECT_EQ(frame->GetRectY(), c.rect[1]);
    EXPECT_EQ(frame->GetRectWidth(), c.rect[2]);
    EXPECT_EQ(frame->GetRectHeight(), c.rect[3]);
    // The script says "board"; the frame holds the name with its "_GLOBAL." group in front.
    EXPECT_STREQ(frame->GetTextureName(), "_GLOBAL.board");
  }
}

TEST_F(Animations, CreateAnimationTakesFramesAndTheShift) {
  std::string xml = R"(<animation shift="3, -4" clip="1">)";
  // The frames cut the 50 x 20 board into five strips of 10 x 20 that start at x = 0, 10, 20, 30
  // and 40.
  for (int i = 0; i < 5; ++i) xml += "<aniframe texture=\"board\" rectangle=\"" + std::to_string(i * 10) + ", 0, 10, 20\"/>";
  xml += "</animation>";
  ASSERT_TRUE(LoadResource(2, "five", xml.data(), static_cast<DWORD>(xml.size())));
  // Count 0 means all frames only together with first 0; {2, 0} is refused. A range is not
  // shortened to fit: {1, 9} runs past the five frames and fails as a whole, and first 5 is
  // already beyond the last index, 4.
  const struct {
    uint32_t first, count;
    bool made;
    size_t frames;
  } cases[] = {{2, 0, false, 0}, {0, 0, true, 5}, {1, 9, false, 0}, {1, 3, true, 3}, {5, 1, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.count);
    AnimationState state;
    // Emptied for each case, because a refusal is checked to log exactly two lines.
    TakeLog();
    EXPECT_EQ(CreateAnimation(&state, "five", c.first, c.count), c.made ? TRUE : FALSE);
    if (c.made) {
      EXPECT_EQ(state.frames.size(), c.frames);
      EXPECT_EQ(state.shiftX, 3);
      EXPECT_EQ(state.shiftY, -4);
      EXPECT_EQ(state.clip, 1u);
      // The script gives no size, so the width comes from the frame's rectangle and not from the
      // 50-pixel texture.
      EXPECT_EQ(state.width, 10);
      continue;
    }
    Lines log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    // A start outside the list ends in #2, a count that does not fit in #3.
    EXPECT_EQ(log[0], c.first == 5 ? "RM => 创建动画失败, 指定动画帧数据无效.#2" : "RM => 创建动画失败, 指定动画帧数据无效.#3");
    EXPECT_EQ(log[1], "RM => RESNAME: \"five\".");
  }
  AnimationState state;
  EXPECT_FALSE(CreateAnimation(&state, "missing", 0, 0));
  // The third line contains the name of the running executable, so renaming the test binary
  // changes this expectation.
  EXPECT_EQ(TakeLog(), (Lines{"RM => 创建动画失败, 未找指定动画资源.#1", "RM => RESNAME: \"missing\".",
                              "missing look: missing (asked by chess_engine_tests.exe)"}));
  // Only the zero width is replaced by the texture's; the height of 10 is kept although the
  // texture has 20. The state may be filled after a failed creation.
  ASSERT_TRUE(CreateTextureAnimation(&state, "board", 0, 0, 0, 10, 1, 2, 200, 1));
  EXPECT_EQ(state.width, 50) << "width 0: the texture's";
  EXPECT_EQ(state.height, 10);
  EXPECT_EQ(state.shiftX, 0);
}

TEST_F(Animations, FrameListEditsThroughThisGenerationsInterface) {
  // The size has one unusable and one usable side. The width -3 becomes 0, so each frame's own
  // width counts, while the height 8 applies to frame 1, which has no rectangle.
  std::string xml = R"(<animation size="-3, 8"><aniframe keyword="a" texture="board" rectangle="0, 0, 5, 6"/>)"
                    R"(<aniframe keyword="b" texture="board"/></animation>)";
  ASSERT_TRUE(LoadResource(2, "edit", xml.data(), static_cast<DWORD>(xml.size())));
  Animation* animation = GetAnimation("edit");
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->core().header.kind, 1u);
  EXPECT_EQ(animation->core().header.headerSize, 52u);
  EXPECT_EQ(animation->GetWidth(), 0) << "a negative size is stored as 0";
  EXPECT_EQ(animation->GetFrameWidth(0), 5) << "no animation width: the frame's";
  EXPECT_EQ(animation->GetFrameHeight(1), 8);
  EXPECT_EQ(animation->GetFrameWidth(7), 0);
  EXPECT_EQ(animation->FrameAt(2), nullptr);
  EXPECT_EQ(animation->FrameAt(0), animation->FrameAt(0)) << "one interface per record";

  TakeLog();
  // The cases build on each other, starting from "ab". Index 0 appends just as -1 does, so "c"
  // lands at the end and not in front, while index 1 inserts before the frame at 1. With five
  // frames, index 5 is out of range and refused, as is -2.
  const struct {
    int32_t index;
    const char* keyword;  // null: refused
    const char* order;    // keywords after the insert
  } inserts[] = {{0, "c", "abc"}, {-1, "d", "abcd"}, {1, "e", "aebcd"}, {5, nullptr, "aebcd"}, {-2, nullptr, "aebcd"}};
  for (const auto& c : inserts) {
    SCOPED_TRACE(c.index);
    AnimationFrame* frame = animation->InsertFrame(c.index);
    if (c.keyword == nullptr) {
      EXPECT_EQ(frame, nullptr);
      EXPECT_EQ(TakeLog(), (Lines{"Animate => 创建动画单元帧失败, 无效单元帧索引."}));
    } else {
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->GetDelay(), 0) << "a new frame is zeroed";
      frame->SetKeyword(c.keyword);
    }
    // The order is read back after refused inserts too, to show that they leave the list
    // unchanged.
    std::string order;
    for (uint32_t i = 0; i < animation->GetRecordCount(); ++i) order += animation->GetFrameKeyword(i);
    EXPECT_EQ(order, c.order);
  }
  // In "aebcd" the keyword b is at 2. Removing "e" at 1 moves it down to 1, which the check after
  // the removal relies on.
  EXPECT_EQ(animation->FindFrame("b", 0), 2);
  EXPECT_FALSE(animation->RemoveFrame(5));
  EXPECT_EQ(TakeLog(), (Lines{"Animate => 删除动画单元帧失败, 无效单元帧索引."}));
  EXPECT_TRUE(animation->RemoveFrame(1));
  EXPECT_STREQ(animation->FrameAt(1)->GetKeyword(), "b");

  AnimationFrame* frame = animation->FrameAt(0);
  // One zero side refuses the whole rectangle, position included.
  EXPECT_FALSE(frame->SetRectangle(1, 2, 0, 4));
  EXPECT_FALSE(frame->SetRectangle(1, 2, 3, 0));
  EXPECT_EQ(frame->GetRectWidth(), 5) << "a refused rectangle keeps the old one";
  EXPECT_TRUE(frame->SetRectangle(1, 2, 3, 4));
  EXPECT_EQ(frame->GetRectX() + frame->GetRectY() + frame->GetRectWidth() + frame->GetRectHeight(), 10);
  frame->SetTextureName(nullptr);
  EXPECT_FALSE(frame->HasTextureName());

  animation->SetShift(4, -2);
  animation->SetSize(7, -1);
  EXPECT_EQ(animation->GetShiftX() + animation->GetShiftY(), 2);
  EXPECT_EQ(animation->GetHeight(), 0);
  // SetClip returns the previous value and stores a nonzero argument as 1, so 5 reads back as 1.
  EXPECT_EQ(animation->SetClip(5), 0u);
  EXPECT_EQ(animation->GetClip(), 1u);
  EXPECT_TRUE(animation->ClearFrames());
  EXPECT_EQ(animation->GetFrameCount(), 0u);
  RemoveResource(2, "edit");
  EXPECT_EQ(GetAnimation("edit"), nullptr);
}

// Both loads fail, and the first log line tells at which stage: the record's data is not accepted
// at all, whereas the empty script is read and then found to have no frames. More lines may
// follow, so only a minimum count is asked for before the log is indexed.
TEST_F(Animations, RecordFormAndBrokenScriptsAreRefused) {
  std::string record("\x89\x41\x4E\x49\xD2\x02\x05\x02", 8);
  EXPECT_FALSE(LoadResource(2, "record", record.data(), static_cast<DWORD>(record.size())));
  Lines log = TakeLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], "RM => 获取动画数据信息失败.");
  EXPECT_EQ(log[1], "RM => RESNAME: \"_GLOBAL.record\".");
  std::string no_frames = "<animation/>";
  EXPECT_FALSE(LoadResource(2, "empty", no_frames.data(), static_cast<DWORD>(no_frames.size())));
  log = TakeLog();
  ASSERT_GE(log.size(), 1u);
  EXPECT_EQ(log[0], "RM => 获取动画帧数据失败.");
}

}  // namespace
}  // namespace chess::engine
