// The win test: the fixed-order decomposition without jokers, the greedy
// decomposition with jokers, and agreement with an independent reference.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "mahjong/tile_rules.h"
#include "reference_win.h"
#include "tile_notation.h"

namespace mahjong {
namespace {

using test::CountsOf;
using test::ParseTiles;

struct WinCase {
  const char* name;
  const char* tiles;
  int jokers;
  bool wins;
};

// Cases print as their names in failure messages.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class WinTest : public ::testing::TestWithParam<WinCase> {
 protected:
  FanRules rules;
};

TEST_P(WinTest, IsWinningCounts) {
  const WinCase& c = GetParam();
  const std::vector<uint8_t> counts = CountsOf(ParseTiles(c.tiles));
  const std::vector<uint8_t> before = counts;
  EXPECT_EQ(rules.IsWinningCounts(counts.data(), c.jokers), c.wins) << c.tiles << " +" << c.jokers;
  EXPECT_EQ(counts, before) << "the caller's counts are not changed";
}

const WinCase kPlainCases[] = {
    {"pung_two_chows_pung_pair", "11123456788899m", 0, true},
    {"no_pung_at_the_lowest_tile_takes_the_pair", "11223344m", 0, true},
    {"pung_then_8_starts_no_chow", "11189m", 0, false},
    {"thirteen_tiles_never_win", "1112345678999m", 0, false},
    {"all_pungs", "111m 222s 333p 444z 55z", 0, true},
    {"mixed_suits_and_honours", "234m 567s 888p 111z 66z", 0, true},
    {"a_pair_alone", "55z", 0, true},
    {"a_single_tile", "5z", 0, false},
    {"honours_make_no_chow", "123z 456m 789m 11s", 0, false},
    {"no_chow_across_suits", "89m 1s 123p 456p 789p 11z", 0, false},
    {"seven_pairs_is_not_the_standard_shape", "1133557799m 22s 44s", 0, false},
    {"thirteen_orphans_is_not_the_standard_shape", "19m 19s 19p 1234567z 1m", 0, false},
    {"pung_fails_then_the_pair_at_the_same_tile", "11123m", 0, true},
    {"pair_from_three_of_a_kind", "123m 456m 111s 23s", 0, true},
    {"pung_before_pair_then_chows", "11122233m", 0, true},
    {"flowers_are_not_counted", "123m 456m 789m 111s 22p 1f", 0, true},
};
INSTANTIATE_TEST_SUITE_P(Plain, WinTest, ::testing::ValuesIn(kPlainCases),
                         [](const auto& info) { return std::string(info.param.name); });

const WinCase kJokerCases[] = {
    {"thirteen_tiles_complete_with_a_joker", "1112345678999m", 1, true},
    {"thirteen_tiles_a_joker_cannot_complete", "13579m 2468s 1357p", 1, false},
    {"four_winds_with_seven_jokers", "1234z", 7, true},
    {"four_winds_with_six_jokers", "1234z", 6, false},
    {"eight_jokers_are_a_pung_pung_and_pair", "123m 456m", 8, true},
    {"only_jokers", "", 2, true},
    {"jokers_and_a_wrong_total", "123m", 3, false},
    // Honour pungs only: the pair-free cost (0) beats the pair cost (2), so
    // the two jokers stay for the last pair.
    {"honour_pungs_keep_the_jokers_for_the_pair", "555z 123m 456m 789m", 2, true},
    {"honour_single_takes_a_joker_as_pair", "5z 123m 456m 789m 111s", 1, true},
    {"honour_single_and_pair_pay_the_smaller_cost", "5z 66z 123m 456m 789m", 2, true},
    {"suit_places_its_pair_with_a_joker", "123m 456m 789m 123s 4s", 1, true},
    {"suit_places_its_pair_from_three_of_a_kind", "123m 456m 111s 23s", 3, true},
    {"pair_then_melds_in_the_next_suits", "11m 123s 456s 19p", 4, true},
    {"budget_runs_out_in_the_last_suit", "11m 123s 456s 19p", 1, false},
    {"kong_counts_split_into_pung_and_chow", "1111m 23m 456s 789s", 2, true},
    {"two_of_a_kind_as_a_joker_pung", "11m 55m 99m 123s 456s", 2, true},
    // Four of one honour cost two jokers without the pair (pung and a single
    // made a pung) and one with it (pung and a single made the pair).
    {"honour_four_with_a_joker_as_pung_and_pair", "1111z 123m 456m 789m", 1, true},
    {"honour_four_with_two_jokers_as_two_pungs", "1111z 123m 456m 11s", 2, true},
    {"honour_four_needs_two_jokers_for_two_pungs", "1111z 123m 456m 11s 2s", 1, false},
};
INSTANTIATE_TEST_SUITE_P(Jokers, WinTest, ::testing::ValuesIn(kJokerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Agreement with the references on every hand of a corpus: the joker-free
// one, and the search with jokers.
class ReferenceAgreement : public ::testing::Test {
 protected:
  int Disagreements(const std::vector<std::vector<MahjongTile>>& hands, int* wins, int jokers = 0) {
    int differ = 0;
    for (const auto& hand : hands) {
      const std::vector<uint8_t> counts = CountsOf(hand);
      const bool ours = rules.IsWinningCounts(counts.data(), jokers);
      const bool reference = jokers == 0 && !AboveFour(counts)
                                 ? test::ReferenceIsWinning(counts.data())
                                 : test::ReferenceIsWinningWithJokers(counts.data(), jokers);
      *wins += reference;
      if (ours != reference && differ++ < 5)
        ADD_FAILURE() << test::FormatTiles(hand) << " +" << jokers << ": ours " << ours
                      << ", reference " << reference;
    }
    return differ;
  }

  static bool AboveFour(const std::vector<uint8_t>& counts) {
    for (uint8_t n : counts)
      if (n > 4) return true;
    return false;
  }

  FanRules rules;
};

TEST_F(ReferenceAgreement, EveryOneSuitHandOfFourteenTiles) {
  for (int suit = 1; suit <= 3; ++suit) {
    const auto hands = test::AllOneSuitHands(suit, 14);
    int wins = 0;
    EXPECT_EQ(Disagreements(hands, &wins), 0);
    EXPECT_GT(wins, 1000) << "the corpus holds many wins";
    EXPECT_LT(wins, static_cast<int>(hands.size()));
  }
}

TEST_F(ReferenceAgreement, OneSuitHandsOfElevenAndTwoTiles) {
  for (int tiles : {2, 5, 8, 11}) {
    int wins = 0;
    EXPECT_EQ(Disagreements(test::AllOneSuitHands(1, tiles), &wins), 0) << tiles;
  }
}

TEST_F(ReferenceAgreement, SeededRandomHandsOverAllSuits) {
  const auto hands = test::RandomHands(20240521, 3000, 2000, 2000);
  int wins = 0;
  EXPECT_EQ(Disagreements(hands, &wins), 0);
  EXPECT_GE(wins, 2000);
}

TEST_F(ReferenceAgreement, OneSuitHandsWithJokers) {
  for (int jokers = 1; jokers <= 4; ++jokers) {
    const auto hands = test::AllOneSuitHands(2, 14 - jokers);
    int wins = 0;
    EXPECT_EQ(Disagreements(hands, &wins, jokers), 0) << jokers << " jokers";
    EXPECT_GT(wins, static_cast<int>(hands.size()) / 10) << jokers << " jokers";
    EXPECT_LT(wins, static_cast<int>(hands.size())) << jokers << " jokers";
  }
}

// Hands over all suits with their first tiles turned into jokers, as the
// table would count them: wins, near wins and drawn hands.
TEST_F(ReferenceAgreement, SeededHandsWithJokers) {
  const auto hands = test::RandomHands(20241107, 2000, 2000, 2000);
  for (int jokers : {1, 2, 3, 4, 6, 8}) {
    std::vector<std::vector<MahjongTile>> rest;
    for (const auto& hand : hands) rest.emplace_back(hand.begin() + jokers, hand.end());
    int wins = 0;
    EXPECT_EQ(Disagreements(rest, &wins, jokers), 0) << jokers << " jokers";
    EXPECT_GE(wins, 2000) << jokers << " jokers";
  }
}

// Without jokers a count above four (proxies counted as their joker tile)
// may split into chows as well as pungs: 456 456 567 66 777.
TEST_F(ReferenceAgreement, CountsAboveFourWithoutJokers) {
  std::mt19937 random(5);
  std::vector<std::vector<MahjongTile>> hands = {ParseTiles("44 555 66666 7777s")};
  for (int i = 0; i < 20000; ++i) {
    // Melds and a pair in one stretch of a suit, so that kinds pile up.
    const int suit = 0x10 * static_cast<int>(1 + random() % 3), low = static_cast<int>(1 + random() % 4);
    std::vector<MahjongTile> hand;
    for (int meld = 0; meld < 5; ++meld) {
      const MahjongTile t = static_cast<MahjongTile>(suit | (low + random() % 4));
      if (meld == 4) {
        hand.insert(hand.end(), 2, t);
      } else if (random() % 3 == 0) {
        hand.insert(hand.end(), 3, t);
      } else {
        for (int k = 0; k < 3; ++k) hand.push_back(static_cast<MahjongTile>(t + k));
      }
    }
    if (random() % 2) hand[random() % hand.size()] = static_cast<MahjongTile>(suit | (low + random() % 6));
    hands.push_back(hand);
  }
  int wins = 0;
  EXPECT_EQ(Disagreements(hands, &wins), 0);
  EXPECT_GE(wins, 10000);
}

TEST(WinShapes, NineGatesWinsOnEveryTileOfItsSuit) {
  FanRules rules;
  for (const auto& hand : test::NineGatesHands()) {
    const std::vector<uint8_t> counts = CountsOf(hand);
    EXPECT_TRUE(rules.IsWinningCounts(counts.data(), 0)) << test::FormatTiles(hand);
  }
}

}  // namespace
}  // namespace mahjong
