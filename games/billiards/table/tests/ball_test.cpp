// uiBall: the sphere drawn from a checker texture, its size changes and the
// pinned pixels of a turned ball.
#include "billiards/table/ball.h"
#include "engine/animation/animation.h"
#include "engine/bitmap/bitmap.h"
#include "engine/pool/object_pools.h"
#include "image_fixture.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace billiards {
namespace {

// Renders a ball from a texture whose contents the fixture paints itself, so that expected pixels
// can be worked out or pinned. The checker goes in after the looks are set, since it is written
// into the frame the ball's first child shows, and before the first SetSize, which draws. The
// tests then change size or turn the ball and read the render texture back through RenderedPixel,
// on which both the hash and the saved picture are built.
class BallTest : public TableControls {
 protected:
  void SetUp() override {
    TableControls::SetUp();
    LoadLook("Game.Balls", 64, 32, 1);
    LoadLook("Game.BallMask", 25, 25, 1);
    ball_ = Add(new uiBall, "球");
    ASSERT_TRUE(ball_->SetLooks("Game.Balls", 0, "Game.BallMask", 0, "", 0, "", 0));
    // A checker of 8-pixel squares, red and blue, over the ball's frame.
    engine::AnimationFrameView frame = *ball_->GetNextChild(nullptr)->GetAnimationState()->GetCurrentFrame();
    uint32_t* pixels = engine::GetTexturePixels(frame.texture);
    // Rows are stepped by the texture's width, not the frame's, because the frame may be a part of
    // a larger texture.
    const int32_t stride = engine::GetTextureWidth(frame.texture, FALSE);
    for (int32_t y = 0; y < frame.srcHeight; ++y)
      for (int32_t x = 0; x < frame.srcWidth; ++x)
        pixels[(frame.srcY + y) * stride + frame.srcX + x] = ((x / 8 + y / 8) % 2) != 0 ? 0xFFFF0000u : 0xFF0000FFu;
  }
  uint32_t RenderedPixel(int x, int y) {
    return engine::GetTexturePixels(ball_->renderTexture())[y * engine::GetTextureWidth(ball_->renderTexture(), FALSE) + x];
  }
  // Mixes whole 32-bit pixels row by row with xor, then multiply, so the result depends on pixel
  // order as well as on values. The pinned number below holds for exactly these constants and this
  // walk; changing either means pinning it again.
  uint64_t RenderHash() {
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < ball_->GetSize(); ++y)
      for (int x = 0; x < ball_->GetSize(); ++x) {
        hash ^= RenderedPixel(x, y);
        hash *= 1099511628211ull;
      }
    return hash;
  }
  // The rendered ball, eight times enlarged, for looking at.
  void SavePicture(const std::string& name) {
    const int n = ball_->GetSize(), zoom = 8;
    engine::test::PngSpec png;
    png.width = png.height = static_cast<uint32_t>(n * zoom);
    png.colour_type = 6;
    for (int y = 0; y < n * zoom; ++y)
      for (int x = 0; x < n * zoom; ++x) {
        const uint32_t p = RenderedPixel(x / zoom, y / zoom);
        // Pixels are held as ARGB and PNG colour type 6 wants R, G, B, A, hence the shifts 16, 8,
        // 0, 24.
        for (int shift : {16, 8, 0, 24}) png.pixels.push_back(static_cast<uint8_t>(p >> shift));
      }
    std::filesystem::create_directories(BILLIARDS_TABLE_PICTURES);
    std::ofstream(std::string(BILLIARDS_TABLE_PICTURES) + "/" + name, std::ios::binary) << engine::test::EncodePng(png);
  }
  uiBall* ball_ = nullptr;
};

TEST_F(BallTest, TheSameSizeDrawsNothingAgain) {
  EXPECT_EQ(ball_->GetSize(), 0);
  ASSERT_TRUE(ball_->SetSize(25, TRUE));
  EXPECT_EQ(ball_->GetSize(), 25);
  EXPECT_EQ(ball_->GetWidth(), 25);
  EXPECT_EQ(ball_->renders(), 1u);
  ASSERT_TRUE(ball_->SetSize(25, TRUE));
  EXPECT_EQ(ball_->renders(), 1u) << "the current size does not draw again";
  ASSERT_TRUE(ball_->SetSize(30, FALSE));
  // The second argument differs here from the calls above, and the new size still draws exactly
  // once.
  EXPECT_EQ(ball_->renders(), 2u);
}

TEST_F(BallTest, AnUprightBallShowsTheTexturesTopAtItsCentre) {
  // On the 64-pixel frame u = 0.625 is column 40, and 40 / 8 = 5 is odd in the top row of squares,
  // so the checker is red there.
  ASSERT_TRUE(ball_->SetSize(25, TRUE));
  // The centre looks along z: the texture's first rows, at u = 0.625.
  EXPECT_EQ(RenderedPixel(12, 12), 0xFFFF0000u);
  // The corner is about 17 pixels from the centre of a ball with radius 12.5, so its alpha cannot
  // come from the sphere.
  EXPECT_EQ(RenderedPixel(0, 0) >> 24, 255u) << "the mask's alpha";
}

TEST_F(BallTest, ATurnedCheckerBallHasItsPinnedPixels) {
  ASSERT_TRUE(ball_->SetSize(25, TRUE));
  ASSERT_TRUE(ball_->Render(0.3f, 0.5f, 0.7f, TRUE, -1));
  const uint64_t first = RenderHash();
  // Saved before the comparisons, so the picture is there to look at when the pinned value no
  // longer matches.
  SavePicture("ball_turned.png");
  ASSERT_TRUE(ball_->Render(0.3f, 0.5f, 0.7f, TRUE, -1));
  EXPECT_EQ(RenderHash(), first) << "reset: the same turn draws the same ball";
  EXPECT_EQ(first, 9712600177052166514ull) << "the pinned pixels of the turned checker ball";
  ASSERT_TRUE(ball_->Render(0.3f, 0.5f, 0.7f, FALSE, -1));
  EXPECT_NE(RenderHash(), first) << "without reset the turns add up";
}

}  // namespace
}  // namespace billiards
