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
  for (int i = 0; i < 5; ++i) EXPECT_EQ(platform::rand(), seed_one[i]);
  // Another thread's seed and draws do not move this thread's sequence.
  std::thread other([] {
    platform::srand(12345);
    platform::rand();
  });
  other.join();
  for (int i = 5; i < 10; ++i) EXPECT_EQ(platform::rand(), seed_one[i]);
}

TEST(CRuntime, Control87SetsRoundToNearest) {
  std::fesetround(FE_UPWARD);
  _control87(0x007F, 0xFFFFFFFF);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

}  // namespace
