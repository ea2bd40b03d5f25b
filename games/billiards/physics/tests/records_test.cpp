/*
 * Pins the byte layout of the three records with hand-written bytes, then decodes and encodes them
 * again to show that both directions agree. The last case covers refused input. Changing the order
 * or width of a field breaks these checks and the hex records of the determinism test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "billiards/physics/records.h"

namespace billiards {
namespace {

TEST(BilliardsRecords, BallStateEntriesAreNineBytesWithUnalignedWords) {
  BallStateRecord record;
  record.balls[1] = {0x01020304, -2, 1};
  record.balls[15] = {800, 445, 0};
  const BallStateBytes bytes = Encode(record);
  const std::uint8_t second[9] = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x01};
  // An entry takes 4 + 4 + 1 bytes, so ball 1 starts at offset 9 and its words are unaligned. -2
  // is stored in two's complement as FE FF FF FF.
  EXPECT_EQ(0, std::memcmp(bytes.data() + 9, second, sizeof second));
  const std::uint8_t last[9] = {0x20, 0x03, 0, 0, 0xBD, 0x01, 0, 0, 0};
  // Ball 15 starts at 15 x 9 = 135 and ends the 144 bytes. 800 is 0x320 and 445 is 0x1BD, both low
  // byte first.
  EXPECT_EQ(0, std::memcmp(bytes.data() + 135, last, sizeof last));

  BallStateRecord back;
  ASSERT_TRUE(Decode(bytes.data(), bytes.size(), &back));
  EXPECT_EQ(Encode(back), bytes);
}

TEST(BilliardsRecords, ShotParamsAndOutcomeKeepTheirFieldOrder) {
  const ShotParams shot{526, 223, -3, 28, 100.0f, 70};
  const ShotParamsBytes bytes = Encode(shot);
  // Six fields of four bytes each. The power 100.0f is stored as its bits, 0x42C80000.
  const std::uint8_t expected[24] = {0x0E, 0x02, 0, 0, 0xDF, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF,
                                     0x1C, 0,    0, 0, 0,    0, 0xC8, 0x42, 0x46, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(bytes.data(), expected, sizeof expected));
  ShotParams back;
  ASSERT_TRUE(Decode(bytes.data(), bytes.size(), &back));
  EXPECT_EQ(Encode(back), bytes);

  ShotOutcome outcome;
  outcome.firstHit = 1;
  outcome.pocketed[0] = 9;
  outcome.pocketedCount = 1;
  outcome.cushionBalls = 3;
  outcome.cueCushion = 1;
  const ShotOutcomeBytes outcomeBytes = Encode(outcome);
  EXPECT_EQ(outcomeBytes[0], 1);
  EXPECT_EQ(outcomeBytes[1], 9);
  // Slots beyond the pocketed count hold kNoBall, not 0, because 0 is the cue ball's number.
  EXPECT_EQ(outcomeBytes[2], kNoBall);
  // The first hit and the 16 slots take offsets 0 to 16, so the count comes at 17.
  EXPECT_EQ(outcomeBytes[17], 1);
  EXPECT_EQ(outcomeBytes[18], 3);
  EXPECT_EQ(outcomeBytes[19], 1);
  ShotOutcome outcomeBack;
  ASSERT_TRUE(Decode(outcomeBytes.data(), outcomeBytes.size(), &outcomeBack));
  EXPECT_EQ(Encode(outcomeBack), outcomeBytes);
}

TEST(BilliardsRecords, AWrongSizeIsRefusedAndChangesNothing) {
  // Longer than the largest size tried, and filled with a nonzero pattern, so a stray write into a
  // record would show.
  const std::vector<std::uint8_t> bytes(200, 0xAB);
  // Besides 0, the sizes lie one off the real ones: 19 for the outcome's 20 bytes, 23 and 25 for
  // the shot's 24, 143 and 145 for the table's 144.
  for (std::size_t size : {std::size_t{0}, std::size_t{19}, std::size_t{23}, std::size_t{25},
                           std::size_t{143}, std::size_t{145}}) {
    SCOPED_TRACE(size);
    BallStateRecord record;
    ShotParams shot;
    ShotOutcome outcome;
    EXPECT_FALSE(Decode(bytes.data(), size, &outcome));
    EXPECT_FALSE(Decode(bytes.data(), size, &shot));
    EXPECT_FALSE(Decode(bytes.data(), size, &record));
    EXPECT_EQ(Encode(record), Encode(BallStateRecord{}));
    EXPECT_EQ(Encode(shot), Encode(ShotParams{}));
    EXPECT_EQ(Encode(outcome), Encode(ShotOutcome{}));
  }
  ShotParams shot;
  // The size is the right one here, so only the null check can refuse the call.
  EXPECT_FALSE(Decode(nullptr, ShotParams::kSize, &shot));
}

}  // namespace
}  // namespace billiards
