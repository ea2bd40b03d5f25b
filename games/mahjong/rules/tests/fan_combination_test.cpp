// Combination fans and the set ledger, singly and in evaluation passes, and
// well-known hands through a whole pass.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "hand_builder.h"
#include "mahjong/game_state.h"
#include "tile_notation.h"

namespace mahjong {
namespace {

using test::Describe;
using test::EvaluateFans;
using test::ResultOf;

// Fixture that owns one game state and runs fan checks for seat 0. The checks share the table's
// ledger, so a result can depend on the checks run before it: Check keeps whatever the ledger
// holds, CheckFresh clears the prepared flag first, and a full pass through EvaluateFans starts
// cleared as well.
class CombinationTest : public ::testing::Test {
 protected:
  CombinationTest() { state.SetRuleOptions(MahjongRuleOptions()); }
  FanTable& fans() { return state.fanTable; }
  SetLedger& ledger() { return state.fanTable.ledger; }
  uint8_t Check(int id) { return fans().GetFanCheck(id)->Check(0, 0); }
  uint8_t CheckFresh(int id) {
    // Clearing the flag is enough to make a check start over; the other ledger fields keep their
    // old contents at this point.
    ledger().prepared = 0;
    return Check(id);
  }
  // Renders the used sets in the order they were recorded, as kind, colon and tiles, so a
  // comparison covers order and kind too. The chow 2-3-4 of characters reads 2:12 13 14.
  std::string UsedText() {
    std::string text;
    for (int i = 0; i < ledger().usedCount; ++i) {
      const UsedSet& set = ledger().usedSets[i];
      // Only a kong fills the fourth tile; a chow or pung has three to print.
      const int n = set.kind == kUsedKong ? 4 : 3;
      if (!text.empty()) text += " | ";
      text += std::to_string(set.kind) + ":" +
              test::FormatTiles(std::vector<MahjongTile>(set.tiles, set.tiles + n));
    }
    return text;
  }

  MahjongGameState state;
};

// Each hand is checked twice because fans compete for sets. In a pass lower ids run first: with
// three 2-3-4 chows fan 22 takes them all, so fan 68 falls from 1 alone to 0, and with three pungs
// of fives fan 31 does the same to fan 64.
TEST_F(CombinationTest, LedgerCasesSinglyAndInAPass) {
  struct Row {
    const char* name;
    test::HandDescription hand;
    int fan;
    int alone;   // the check run first with a cleared ledger
    int inPass;  // its result in a full pass
  };
  const Row rows[] = {
      {"two identical chows", {"234m 234m 567s 789p 5z", "", "discard 5z"}, 68, 1, 1},
      {"pure triple chow uses two exposed chows and a concealed one",
       {"234m 789p 5z", "c234m c234m", "discard 5z"}, 22, 1, 1},
      {"after the pure triple chow no identical chow is left",
       {"234m 789p 5z", "c234m c234m", "discard 5z"}, 68, 1, 0},
      {"three concealed identical chows self-drawn read as pungs",
       {"222m 333m 444m 789p 5z", "", "self 5z"}, 22, 0, 0},
      {"pure straight", {"123s 456s 789s 123m 5p", "", "self 5p"}, 27, 1, 1},
      {"mixed double chow pairs a free chow with one used by the straight",
       {"123s 456s 789s 123m 5p", "", "self 5p"}, 69, 1, 1},
      {"double pung alone pairs the first two", {"555m 555s 555p 123m 9s", "", "discard 9s"}, 64, 1, 0},
      {"triple pung uses all three pungs", {"555m 555s 555p 123m 9s", "", "discard 9s"}, 31, 1, 1},
      {"double pung with a kong meld", {"555s 123m 456m 9s", "a5555m", "self 9s"}, 64, 1, 1},
      {"short straight pairs 1-2-3 with 4-5-6", {"123m 456m 789s 789p 5z", "", "self 5z"}, 70, 1, 1},
      {"two terminal chows", {"123p 789p 456m 456s 5z", "", "self 5z"}, 71, 1, 1},
      {"mixed triple chow", {"345m 345s 345p 789m 1z", "", "self 1z"}, 40, 1, 1},
      {"mixed straight", {"123m 456s 789p 111z 5z", "", "self 5z"}, 38, 1, 1},
      {"pure shifted chows by one", {"123m 234m 345m 789p 5z", "", "self 5z"}, 29, 1, 1},
      {"pure shifted chows by two", {"123m 345m 567m 789p 5z", "", "self 5z"}, 29, 1, 1},
      {"pure shifted pungs", {"333m 444m 555m 789p 5z", "", "self 5z"}, 23, 1, 1},
      {"mixed shifted pungs", {"333m 444s 555p 789p 5z", "", "self 5z"}, 41, 1, 1},
      {"mixed shifted chows", {"123m 234s 345p 789p 5z", "", "self 5z"}, 50, 1, 1},
  };
  for (const Row& r : rows) {
    Describe(state, r.hand);
    // The single check leaves its own sets in the ledger, which does not disturb the pass below
    // because a pass begins by clearing the flag.
    EXPECT_EQ(CheckFresh(r.fan), r.alone) << r.name;
    EXPECT_EQ(ResultOf(EvaluateFans(fans(), 0), r.fan), r.inPass) << r.name;
  }
}

TEST_F(CombinationTest, ASeedingFanRecordsItsSetsAndTheFreeTiles) {
  Describe(state, {"234m 789p 5z", "c234m c234m", "discard 5z"});
  ASSERT_EQ(CheckFresh(22), 1);
  EXPECT_EQ(ledger().prepared, 1);
  EXPECT_EQ(UsedText(), "2:12 13 14 | 2:12 13 14 | 2:12 13 14");
  // Melds that went into used sets are blanked in place: the count stays 2 while both entries turn
  // empty.
  EXPECT_EQ(ledger().ledgerMeldCount, 2);
  EXPECT_EQ(ledger().ledgerMelds[0].kind, kMeldEmpty);
  EXPECT_EQ(ledger().ledgerMelds[1].kind, kMeldEmpty);
  // Seven concealed tiles and the discard make eight. The concealed 2-3-4 is zeroed in place,
  // which leaves 7-8-9 of circles and the pair of dragons.
  EXPECT_EQ(ledger().ledgerTileCount, 8);
  EXPECT_EQ(test::FormatTiles({ledger().ledgerTiles, ledger().ledgerTiles + 8}),
            "00 00 00 37 38 39 51 51");

  // A pung seeded from a kong meld of the seat is recorded as a kong.
  Describe(state, {"555s 555p 123m 9s", "k5555m", "discard 9s"});
  ASSERT_EQ(CheckFresh(31), 1);
  EXPECT_EQ(UsedText(), "4:15 15 15 15 | 3:25 25 25 | 3:35 35 35");
}

TEST_F(CombinationTest, MixedDoubleChowPairsWithTheStraightsUsedChow) {
  Describe(state, {"123s 456s 789s 123m 5p", "", "self 5p"});
  ledger().prepared = 0;
  // The straight has to run first, and the later checks must not clear the flag: it uses the three
  // bamboo chows and leaves 1-2-3 of characters as the one free chow for fan 69.
  ASSERT_EQ(Check(27), 1);
  EXPECT_EQ(Check(69), 1);
  EXPECT_EQ(UsedText(), "2:21 22 23 | 2:24 25 26 | 2:27 28 29 | 2:11 12 13")
      << "the partner of the used 1-2-3 of bamboos, taken in the first phase";
  EXPECT_EQ(Check(68), 0);
  EXPECT_EQ(Check(71), 0) << "1-2-3 and 7-8-9 of bamboos are both used by the straight";
}

TEST_F(CombinationTest, ASeedingFanWithAnIncompleteRestLeavesTheLedger) {
  Describe(state, {"555m 555s 555p 123m 9s", "", "discard 9s"});
  ASSERT_EQ(CheckFresh(64), 1);  // fills the ledger with something to keep
  const std::string used = UsedText();
  // ledger() returns a reference, so the comparison after the failing check needs this copy by
  // value.
  const SetLedger before = ledger();
  // The straight is there, but the rest, 1-2-4 of characters and 9 of circles, holds no chow or
  // pung, so fan 27 must give 0 and write nothing.
  Describe(state, {"123s 456s 789s 124m", "", "discard 9p"});
  EXPECT_EQ(Check(27), 0);
  EXPECT_EQ(UsedText(), used);
  EXPECT_EQ(ledger().prepared, before.prepared);
  EXPECT_EQ(ledger().ledgerTileCount, before.ledgerTileCount);
  // Compares the whole array, including cells past ledgerTileCount.
  EXPECT_EQ(0, std::memcmp(ledger().ledgerTiles, before.ledgerTiles, kLedgerTiles));
}

TEST_F(CombinationTest, ShortStraightPairsAUsedChowBothWays) {
  // A ledger left by a seeding fan that used 4-5-6 of characters, with 1-2-3
  // and 7-8-9 free.
  Describe(state, {"123m 456m 789m 5p", "", "self 5p"});
  SetLedger& l = ledger();
  l = SetLedger();
  l.usedSets[0] = {kUsedChow, {0x14, 0x15, 0x16, 0}};
  l.usedCount = 1;
  // Zeros stand where 4-5-6 was taken out, the way a seeding fan leaves them. The eleven cells
  // match the ten concealed tiles and the drawn one.
  const MahjongTile free[] = {0x11, 0x12, 0x13, 0, 0, 0, 0x17, 0x18, 0x19, 0x35, 0x35};
  std::memcpy(l.ledgerTiles, free, sizeof(free));
  // sizeof counts bytes, so it equals the tile count only while a MahjongTile is one byte wide.
  l.ledgerTileCount = sizeof(free);
  l.prepared = 1;
  // The used 4-5-6 pairs upward with 7-8-9 and downward with 1-2-3, which gives 2; both partners
  // are then recorded as used, the upper one first.
  EXPECT_EQ(Check(70), 2);
  EXPECT_EQ(UsedText(), "2:14 15 16 | 2:17 18 19 | 2:11 12 13");
  EXPECT_EQ(Check(70), 0) << "all three are used now";
}

// Describing a new hand does not reset the ledger. Code that runs single checks on successive
// hands must clear prepared itself, or the counts come from the previous hand's tiles.
TEST_F(CombinationTest, AStalePreparedFlagChangesTheCountsUntilAPassClearsIt) {
  Describe(state, {"123s 456s 789s 123m 5p", "", "self 5p"});
  EvaluateFans(fans(), 0);  // leaves the straight's ledger prepared
  ASSERT_EQ(ledger().prepared, 1);
  Describe(state, {"234m 234m 567s 789p 5z", "", "discard 5z"});
  EXPECT_EQ(Check(68), 0) << "counted on the earlier hand's ledger";
  EXPECT_EQ(ResultOf(EvaluateFans(fans(), 0), 68), 1);
}

TEST_F(CombinationTest, CountingFansAppendNoUsedSetBeyondTheFifth) {
  Describe(state, {"123m 123m 123m 123m 5p", "", "self 5p"});
  SetLedger& l = ledger();
  l = SetLedger();
  // The filler pungs of winds cannot pair with a chow, so only the last entry, 1-2-3 of
  // characters, can matter to fan 68.
  for (int i = 0; i < kLedgerSets - 1; ++i) l.usedSets[i] = {kUsedPung, {0x41, 0x41, 0x41, 0}};
  l.usedSets[kLedgerSets - 1] = {kUsedChow, {0x11, 0x12, 0x13, 0}};
  // The used list is now full, while two free 1-2-3 chows still match its last entry and invite
  // the check to append another set.
  l.usedCount = kLedgerSets;
  const MahjongTile free[] = {0x11, 0x12, 0x13, 0x11, 0x12, 0x13, 0x35, 0x35};
  std::memcpy(l.ledgerTiles, free, sizeof(free));
  l.ledgerTileCount = sizeof(free);
  l.prepared = 1;
  // The returned count is left open; what is fixed here is that the list does not grow.
  Check(68);
  EXPECT_EQ(ledger().usedCount, kLedgerSets);
}

// Well-known hands: the fan fires with the points the table gives it, the
// hand one tile off does not fire it, and the fans it excludes by the
// compatibility relation among those that fired.
TEST_F(CombinationTest, WellKnownHandsThroughAPass) {
  struct Row {
    const char* name;
    int fan;
    int points;
    test::HandDescription hand, oneTileOff;
    // Ids that fire on the hand in the same pass but have no compatibility entry with the row's
    // fan.
    std::set<int> excluded;
  };
  const Row rows[] = {
      {"seven pairs", 18, 24, {"11335577m 99m 22s 4s", "", "self 4s"},
       {"11335577m 99m 22s 4s", "", "self 5s"}, {61}},
      {"thirteen orphans", 6, 88, {"19m 19s 19p 1234567z", "", "self 1m"},
       {"19m 19s 19p 1234567z", "", "self 2m"}, {51, 61, 79}},
      {"all simples", 67, 2, {"234m 456s 678p 222m 5s", "", "discard 5s"},
       {"234m 456s 789p 222m 5s", "", "discard 5s"}, {75}},
      {"all pungs", 48, 6, {"111m 222s 333p 444z 5z", "", "self 5z"},
       {"111m 222s 334p 444z 5z", "", "self 5z"}, {11}},
      {"full flush", 21, 24, {"123m 456m 789m 111m 2m", "", "self 2m"},
       {"123m 456m 789m 111m 2m", "", "self 2s"}, {75}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(fans().GetFanPoints(r.fan), r.points) << r.name;
    Describe(state, r.hand);
    const auto fired = EvaluateFans(fans(), 0);
    EXPECT_EQ(ResultOf(fired, r.fan), 1) << r.name << ": " << test::FiredText(fired);
    std::set<int> excluded;
    for (const auto& [id, result] : fired) {
      // A fan has no entry with itself, so without the first test it would land in its own
      // excluded set.
      if (id != r.fan && !fans().compatibility[r.fan].count(id)) excluded.insert(id);
    }
    EXPECT_EQ(excluded, r.excluded) << r.name << ": " << test::FiredText(fired);
    Describe(state, r.oneTileOff);
    EXPECT_EQ(ResultOf(EvaluateFans(fans(), 0), r.fan), 0) << r.name << " one tile off";
  }
}

}  // namespace
}  // namespace mahjong
