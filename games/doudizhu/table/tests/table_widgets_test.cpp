// The clock, the two-digit number and the floating text, with digit and
// table pictures made by the test and the table's sounds recorded.
#include "doudizhu/table/table_widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doudizhu/table/table_sounds.h"
#include "table_looks.h"
#include "widget_fixture.h"

namespace doudizhu {
namespace {

constexpr int kDigitWidth = 12;  // rows of whole words
constexpr int kDigitHeight = 16;

class TableWidgetsTest : public ::testing::Test {
 protected:
  // The digit and table pictures are loaded once for the whole suite; SetUp renews only the UI
  // state, the root and the sound sink.
  static void SetUpTestSuite() {
    test::LoadFrames(kClockDigits, 10, kDigitWidth, kDigitHeight);
    test::LoadFrames("game.gamenumber", 10, kDigitWidth, kDigitHeight);
    test::LoadTexture(kTableImage, 544, 400);
  }
  void SetUp() override {
    engine::GetUiState() = engine::UiState{};
    ASSERT_TRUE(root_.Create("root", 800, 600, nullptr, nullptr));
    engine::SetRootElement(&root_);
    // The sink captures this fixture, which gtest destroys after each test, so TearDown has to
    // unset it or a later sound would write to a dead vector.
    SetTableSoundSink([this](const std::string& name) { sounds_.push_back(name); });
  }
  void TearDown() override {
    SetTableSoundSink(nullptr);
    root_.RemoveAllChildren(1);
    engine::FlushDeletedElements();
    ClearFloatTextPool();
    engine::GetUiState() = engine::UiState{};
  }
  engine::test::Listener root_;
  std::vector<std::string> sounds_;
};

TEST_F(TableWidgetsTest, TheClockShowsTwoDigitsAndTicksBelowFive) {
  auto* clock = new TableClock;
  ASSERT_EQ(clock->Create(&root_), 1);
  ASSERT_TRUE(root_.AddChild(clock, 0, 0));
  EXPECT_EQ(clock->GetWidth(), 118);
  EXPECT_EQ(clock->GetOwner(), kNoOwner);
  EXPECT_STREQ(clock->left()->GetName(), "数字左");
  EXPECT_EQ(clock->left()->GetPosition().x, 30);
  // The right digit begins where the left one ends: 30 + 12 = 42.
  EXPECT_EQ(clock->right()->GetPosition().x, 30 + kDigitWidth);
  EXPECT_EQ(clock->right()->GetPosition().y, 55);
  struct Case {
    int32_t seconds;
    int left, right;
    bool ticks;
  };
  // Only the last two digits show, so 123 gives 2 and 3, and 4 gets a leading 0. The tick covers 0
  // to 4; 5 is the first silent value.
  for (const Case& c : {Case{123, 2, 3, false}, Case{4, 0, 4, true}, Case{5, 0, 5, false}, Case{0, 0, 0, true},
                        Case{59, 5, 9, false}}) {
    // Emptied for each case, so the comparison below also proves that one call ticks no more than
    // once.
    sounds_.clear();
    clock->SetSeconds(c.seconds);
    EXPECT_EQ(clock->left()->GetFrameIndex(), c.left) << c.seconds;
    EXPECT_EQ(clock->right()->GetFrameIndex(), c.right) << c.seconds;
    EXPECT_EQ(sounds_, c.ticks ? std::vector<std::string>{"game.snd_clock"} : std::vector<std::string>{})
        << c.seconds;
  }
}

TEST_F(TableWidgetsTest, ASingleDigitStandsCentred) {
  auto* number = new NumberDisplay;
  ASSERT_EQ(number->Create("数字", "game.gamenumber", &root_), 1);
  ASSERT_TRUE(root_.AddChild(number, 0, 0));
  EXPECT_EQ(number->GetWidth(), 2 * kDigitWidth);
  EXPECT_EQ(number->GetHeight(), kDigitHeight);
  struct Case {
    int32_t n;
    bool tens_shown;
    int tens, units, units_x;
  };
  // The hundreds are dropped before the tens digit is judged: 120 shows 20, while 100 leaves a
  // zero tens digit, which is hidden, and the units digit moves to 12 / 2 = 6.
  for (const Case& c : {Case{7, false, 0, 7, kDigitWidth / 2}, Case{17, true, 1, 7, kDigitWidth},
                        Case{120, true, 2, 0, kDigitWidth}, Case{100, false, 0, 0, kDigitWidth / 2}}) {
    number->SetNumber(c.n);
    EXPECT_EQ(number->left()->IsVisible() != 0, c.tens_shown) << c.n;
    if (c.tens_shown) {
      EXPECT_EQ(number->left()->GetFrameIndex(), c.tens) << c.n;
    }
    EXPECT_EQ(number->right()->GetFrameIndex(), c.units) << c.n;
    EXPECT_EQ(number->right()->GetPosition().x, c.units_x) << c.n;
  }
  // A picture name that was not loaded makes Create return 0.
  NumberDisplay missing;
  EXPECT_EQ(missing.Create("数字", "game.nosuchnumber", nullptr), 0);
}

TEST_F(TableWidgetsTest, FloatingTextsFadeWhileTheyMoveAndComeBackToThePool) {
  struct Case {
    int32_t steps;
    int frames;            // until the end: the steps, then the engine's closing one
    uint32_t first_alpha;  // after the first frame
  };
  // Alpha drops by 255 / steps, rounded down, each frame: 3 steps take 0x55 and leave 0xAA, 4 take
  // 0x3F and leave 0xC0. Zero steps run like one, reaching the target with alpha 0 on the first
  // frame.
  for (const Case& c : {Case{0, 2, 0}, Case{1, 2, 0}, Case{3, 4, 0xFF - 0x55}, Case{4, 5, 0xFF - 0x3F}}) {
    uiFloatText* text = GetFloatText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetName(), "uiFloatText");
    ASSERT_TRUE(root_.AddChild(text, 100, 100));
    // The root records the notifications, so the finished move can be counted in its list below.
    text->SetEventTarget(&root_);
    text->SetTextColor(0xFF102030);
    // Hidden first, so that the visibility check shows Start itself reveals the text.
    text->Hide();
    text->Start(160, 40, c.steps);
    EXPECT_TRUE(text->IsVisible());
    root_.seen.clear();
    for (int frame = 0; frame < c.frames; ++frame) {
      text->OnUpdate(0.03f);
      if (frame != 0) continue;
      EXPECT_EQ(text->GetTextColor(), (c.first_alpha << 24) | 0x102030u) << c.steps;
      if (c.steps <= 1) {
        EXPECT_EQ(text->GetPosition().x, 160) << "one step to the target";
      }
    }
    EXPECT_EQ(text->GetPosition().x, 160) << c.steps;
    EXPECT_EQ(text->GetPosition().y, 40) << c.steps;
    EXPECT_FALSE(text->IsVisible()) << c.steps;
    EXPECT_EQ(text->GetTextColor(), 0xFF102030u) << "the colour comes back";
    EXPECT_EQ(root_.Count(engine::kNotifyMoveFinished), 1) << c.steps;
    // The text must outlive its removal from the root, as the same object goes to the pool next.
    root_.RemoveChild(text, 0);
    ReleaseFloatText(text);
    EXPECT_EQ(FloatTextPoolSize(), 1u);
    // This call takes the spare out again, so it is released once more and the next case starts
    // with one text in the pool.
    EXPECT_EQ(GetFloatText(), text) << "the spare text is used again";
    ReleaseFloatText(text);
  }
}

}  // namespace
}  // namespace doudizhu
