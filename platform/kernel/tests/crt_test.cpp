#include "platform/kernel/crt.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <thread>

namespace {

TEST(CRuntime, RandGivesTheClassicSequencePerThread) {
  // The first values of the classic runtime for its default seed 1.
  const int seed_one[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  std::thread fresh([&] {
    for (int expected : seed_one) EXPECT_EQ(platform::rand(), expected);
  });
  fresh.join();
  platform::srand(1);
  for (int expected : seed_one) EXPECT_EQ(platform::rand(), expected);
  platform::srand(12345);
  int first = platform::rand();
  EXPECT_EQ(first, static_cast<int>(((12345u * 214013u + 2531011u) >> 16) & 0x7FFF));
  std::thread other([] { platform::rand(); });  // another thread's draws do not move ours
  other.join();
  uint32_t state = 12345u * 214013u + 2531011u;
  state = state * 214013u + 2531011u;
  EXPECT_EQ(platform::rand(), static_cast<int>((state >> 16) & 0x7FFF));
  for (int i = 0; i < 1000; ++i) {
    int r = platform::rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, platform::kRandMax);
  }
}

TEST(CRuntime, Control87SetsRoundToNearest) {
  std::fesetround(FE_UPWARD);
  _control87(0x007F, 0xFFFFFFFF);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

}  // namespace
