#include "engine/bitmap/bitmap.h"
#include "engine/bitmap/shift_hls.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ShiftBitmapHls, ZeroOffsetsCopyTheTemplate) {
  Bitmap templ(3, 2, 0);
  const uint32_t colours[] = {0xFF204060, 0x80FF0000, 0x00123456, 0xFFFFFFFF, 0x7F808080, 0x01C8641E};
  for (int i = 0; i < 6; ++i) templ.Row(i / 3)[i % 3] = colours[i];
  Bitmap target(3, 2, 0xDEADBEEF);
  ShiftBitmapHls(&target, &templ, 0, 0, 0, 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(target.Row(i / 3)[i % 3], colours[i]) << i;
}

TEST(ShiftBitmapHls, HueIsClampedNotWrapped) {
  // 0x204060 is hue 149, saturation 128, lightness 64; with the offsets
  // (0, 123, 85, 21) the hue is clamped at 255 (wrapped it would be 17),
  // saturation and lightness become 149, and back in RGB m1 = 0.3414 and
  // m2 = 0.8272 give red 210 (m2) and green and blue 87 (m1).
  Bitmap templ(1, 1, 0x80204060);
  Bitmap target(1, 1, 0);
  ShiftBitmapHls(&target, &templ, 0, 123, 85, 21);
  EXPECT_EQ(target.Row(0)[0], 0x80D25757u);
}

TEST(ShiftBitmapHls, AlphaOffsetIsAddedAndClamped) {
  struct Row {
    uint32_t pixel;
    int alpha;
    uint32_t result;
  };
  const Row rows[] = {
      {0x80204060, 16, 0x90204060},
      {0x80204060, 200, 0xFF204060},
      {0x80204060, -200, 0x00204060},
  };
  for (const Row& row : rows) {
    Bitmap templ(1, 1, row.pixel);
    Bitmap target(1, 1, 0);
    ShiftBitmapHls(&target, &templ, row.alpha, 0, 0, 0);
    EXPECT_EQ(target.Row(0)[0], row.result) << row.alpha;
  }
}

TEST(ShiftBitmapHls, WritesOnlyTheCommonArea) {
  Bitmap templ(4, 4, 0xFF112233);
  Bitmap target(2, 3, 0);
  ShiftBitmapHls(&target, &templ, 0, 0, 0, 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(target.Row(y)[x], 0xFF112233u);

  Bitmap empty;
  Bitmap untouched(2, 2, 0x12345678);
  ShiftBitmapHls(&untouched, &empty, 10, 10, 10, 10);
  ShiftBitmapHls(&untouched, nullptr, 10, 10, 10, 10);
  EXPECT_EQ(untouched.Row(1)[1], 0x12345678u);
}

}  // namespace
}  // namespace engine
