// Floating text: moves in the given steps while fading, then is handed out again.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "tilematch/client/float_text.h"

namespace tilematch::client::test {
namespace {

using FloatTextTest = BoardFixture;

TEST_F(FloatTextTest, MovesWhileFadingAndIsReusedWhenDone) {
  uiFloatText* text = AcquireFloatText(root_);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->idle());
  EXPECT_EQ(AcquireFloatText(root_), text) << "an idle one is handed out again";
  text->SetText("连击 3 / 5");
  text->SetColour(0xFFFFE040);
  text->SetPosition(100, 200);
  text->Start(100, 120, 80);
  EXPECT_FALSE(text->idle());
  uiFloatText* other = AcquireFloatText(root_);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, text) << "a moving one is not idle";

  uint32_t last_alpha = 0xFF;
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    const uint32_t alpha = text->colour() >> 24;
    EXPECT_LT(alpha, last_alpha) << frame;
    last_alpha = alpha;
  }
  EXPECT_EQ(text->colour() & 0xFFFFFF, 0xFFE040u);
  EXPECT_EQ(text->GetY(), 160);
  Frames(45);
  EXPECT_EQ(text->GetY(), 120);
  EXPECT_LE(text->colour() >> 24, 255u % 80u + 3u);
  EXPECT_TRUE(text->idle());
  EXPECT_EQ(AcquireFloatText(root_), text);

  // No steps count as one: the text is there after one frame.
  text->SetColour(0xFF00FF00);
  text->Start(10, 10, 0);
  Frames(3);
  EXPECT_EQ(text->GetX(), 10);
  EXPECT_EQ(AcquireFloatText(nullptr), nullptr);
}

}  // namespace
}  // namespace tilematch::client::test
