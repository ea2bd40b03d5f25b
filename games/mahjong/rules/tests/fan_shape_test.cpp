// Hand-shape, concealment, situation and wait fans, one table per family.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hand_builder.h"
#include "mahjong/game_state.h"

namespace mahjong {
namespace {

// One table row: a hand, a fan id and the count its check must give for seat 0. Many rows follow a
// firing hand with a near miss that breaks a single condition, so a failing row points at the
// condition that changed.
struct FanCase {
  // Also becomes the gtest case name, so it may hold only letters, digits and underscores and must
  // be unique within its table.
  const char* name;
  // Must lie in 0 to 80: GetFanCheck gives null for ids outside that range, and the test calls
  // through the pointer without looking.
  int fan;
  // Concealed tiles, melds and win, as strings. Digits come before their suit letter: m
  // characters, s bamboos, p circles, z honours, with 1z to 4z the winds and 5z to 7z the dragons.
  // A meld starts with a letter for its kind. The winning tile is given only in the last string,
  // not among the concealed tiles.
  test::HandDescription hand;
  // A count, not a flag: terminal_pungs_winds_and_kongs expects 3.
  int result;
};

// Cases print as their names in failure messages.
void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

// gtest builds a new fixture object for each case, so every row starts with its own game state,
// and no hand or ledger contents carry over from the row before.
class FanRuleTest : public ::testing::TestWithParam<FanCase> {
 protected:
  FanRuleTest() { state.SetRuleOptions(MahjongRuleOptions()); }
  MahjongGameState state;
};

// Calls the check directly instead of running a pass, so the result is the fan's own count,
// untouched by other fans that would use up sets first.
TEST_P(FanRuleTest, CheckGivesItsResult) {
  const FanCase& c = GetParam();
  test::Describe(state, c.hand);
  // The message adds the fan's name and the three hand strings, enough to rebuild the failing hand
  // without looking up the row.
  EXPECT_EQ(state.fanTable.GetFanCheck(c.fan)->Check(0, 0), c.result)
      << state.fanTable.GetFanName(c.fan) << ": " << c.hand.concealed << " | " << c.hand.melds
      << " | " << c.hand.win;
}

std::string CaseName(const ::testing::TestParamInfo<FanCase>& info) { return info.param.name; }

// Sets of winds and dragons. A set means three tiles or a kong meld: four concealed 5z do not
// count for fan 1. Pairs are not sets either, so 111z 222z with a pair of 4z gives 0 for fan 37.
// Fan 58 wants exactly one dragon set and gives 0 for two. An exposed chow spoils fan 8, though
// the same chow concealed does not, while fan 9 accepts it exposed.
const FanCase kHonourSets[] = {
    {"big_four_winds", 0, {"111z 222z 333z 444z 5z", "", "self 5z"}, 1},
    {"big_four_winds_one_pung_exposed", 0, {"222z 333z 444z 5z", "p111z", "discard 5z"}, 1},
    {"big_four_winds_a_chow_meld_rejects", 0, {"222z 333z 444z 5z", "c123m", "discard 5z"}, 0},
    {"big_three_dragons", 1, {"555z 666z 777z 123m 1s", "", "discard 1s"}, 1},
    {"big_three_dragons_four_red_dragons_are_no_set", 1, {"5555z 666z 777z 1m", "", "discard 1m"}, 0},
    {"little_four_winds_exposed_chow", 8, {"111z 222z 333z 4z", "c234m", "discard 4z"}, 0},
    {"little_four_winds_chow_concealed", 8, {"234m 111z 222z 333z 4z", "", "discard 4z"}, 1},
    {"little_four_winds_a_second_wind_pair", 8, {"111z 222z 33z 44z 555m", "", "discard 5z"}, 0},
    {"little_three_dragons_exposed_chow", 9, {"555z 666z 123s 7z", "c234m", "discard 7z"}, 1},
    {"little_three_dragons_without_the_pair", 9, {"555z 666z 123s 1p", "c234m", "discard 1p"}, 0},
    {"three_wind_sets_one_exposed", 37, {"111z 222z 123m 5s", "p333z", "discard 5s"}, 1},
    {"three_wind_sets_counts_no_wind_pair", 37, {"111z 222z 123m 456m 4z", "", "discard 4z"}, 0},
    {"two_dragon_sets_any_meld_kind", 53, {"555z 123m 456m 1s", "a6666z", "self 1s"}, 1},
    {"dragon_set", 58, {"555z 123m 456m 789m 1s", "", "self 1s"}, 1},
    {"dragon_set_two_sets_are_not_one", 58, {"555z 666z 123m 456m 1s", "", "self 1s"}, 0},
};
// The prefix keeps suites on the same fixture apart; a case runs as
// HonourSets/FanRuleTest.CheckGivesItsResult/big_four_winds.
INSTANTIATE_TEST_SUITE_P(HonourSets, FanRuleTest, ::testing::ValuesIn(kHonourSets), CaseName);

// Fans that look at which tiles occur, in melds as well as in the concealed part: a pung of 1s in
// a meld spoils the flush of characters. Several fans need something present as well as something
// absent. Fan 49 wants one number suit and honours, so it fails both without honours and with two
// number suits; fan 74 wants two number suits and no honour, so a pair of 5z is enough to reject
// it.
const FanCase kComposition[] = {
    {"all_green", 2, {"234s 234s 666s 888s 6z", "", "self 6z"}, 1},
    {"all_green_with_a_meld", 2, {"234s 666s 888s 6z", "c234s", "discard 6z"}, 1},
    {"all_green_red_dragon_pair", 2, {"234s 234s 666s 888s 5z", "", "self 5z"}, 0},
    {"all_honours", 10, {"111z 222z 555z 666z 7z", "", "self 7z"}, 1},
    {"all_honours_one_number_set", 10, {"111z 222z 555z 123m 7z", "", "self 7z"}, 0},
    {"full_flush", 21, {"123m 456m 789m 111m 2m", "", "self 2m"}, 1},
    {"full_flush_a_meld_of_another_suit", 21, {"123m 456m 789m 2m", "p111s", "self 2m"}, 0},
    {"upper_tiles", 24, {"789m 789s 789p 999m 8p", "", "self 8p"}, 1},
    {"upper_tiles_a_six", 24, {"789m 789s 678p 999m 8p", "", "self 8p"}, 0},
    {"middle_tiles", 25, {"456m 456s 456p 444m 5s", "", "self 5s"}, 1},
    {"lower_tiles_with_a_meld", 26, {"123s 123p 111m 2s", "c123m", "self 2s"}, 1},
    {"lower_tiles_an_honour_meld", 26, {"123s 123p 111m 2s", "p111z", "self 2s"}, 0},
    {"upper_four", 35, {"678m 789s 666p 999p 7m", "", "self 7m"}, 1},
    {"upper_four_a_five", 35, {"567m 789s 666p 999p 7m", "", "self 7m"}, 0},
    {"lower_four", 36, {"123m 234s 444p 111p 2m", "", "self 2m"}, 1},
    {"reversible_tiles", 39, {"123p 345p 888p 999s 7z", "", "self 7z"}, 1},
    {"reversible_tiles_a_one_of_bamboos", 39, {"123p 345p 888p 111s 7z", "", "self 7z"}, 0},
    {"half_flush", 49, {"123m 456m 789m 111z 5z", "", "self 5z"}, 1},
    {"half_flush_without_honours", 49, {"123m 456m 789m 111m 5m", "", "self 5m"}, 0},
    {"half_flush_two_number_suits", 49, {"123m 456s 789m 111z 5z", "", "self 5z"}, 0},
    {"all_five_suits", 51, {"123m 456s 789p 111z 5z", "", "self 5z"}, 1},
    {"all_five_suits_without_dragons", 51, {"123m 456s 789p 111z 2z", "", "self 2z"}, 0},
    {"all_simples", 67, {"234m 456s 678p 222m 5s", "", "self 5s"}, 1},
    {"all_simples_a_nine_in_a_meld", 67, {"234m 456s 222m 5s", "c789p", "self 5s"}, 0},
    {"one_voided_suit", 74, {"123m 456m 789s 111s 5m", "", "self 5m"}, 1},
    {"one_voided_suit_three_suits", 74, {"123m 456p 789s 111s 5m", "", "self 5m"}, 0},
    {"one_voided_suit_an_honour", 74, {"123m 456m 789s 111s 5z", "", "self 5z"}, 0},
    {"no_honours", 75, {"123m 456s 789p 111m 5s", "", "self 5s"}, 1},
    {"no_honours_a_wind_meld", 75, {"123m 456s 789p 5s", "p111z", "self 5s"}, 0},
};
INSTANTIATE_TEST_SUITE_P(Composition, FanRuleTest, ::testing::ValuesIn(kComposition), CaseName);

// Fans about ones, nines and honours. Fan 72 returns a count that takes terminals and winds but
// not dragons: 111m, 999s and 555z give 2, while 111z, a kong of 9m and a kong of 1p give 3. Fan
// 17 needs an honour besides its terminals, and fan 54 needs a terminal, so a hand of honours
// alone gives 0.
const FanCase kTerminals[] = {
    {"thirteen_orphans", 6, {"19m 19s 19p 1234567z", "", "self 1m"}, 1},
    {"thirteen_orphans_a_dragon_missing", 6, {"19m 19s 19p 123456z 1z", "", "self 1m"}, 0},
    {"thirteen_orphans_with_a_meld", 6, {"9m 19s 19p 1234567z", "p111m", "self 9m"}, 0},
    {"all_terminals", 7, {"111m 999m 111s 999s 1p", "", "self 1p"}, 1},
    {"all_terminals_an_honour_pung", 7, {"111m 999m 111s 111z 1p", "", "self 1p"}, 0},
    {"all_terminals_and_honours", 17, {"111m 999s 111z 555z 1p", "", "self 1p"}, 1},
    {"all_terminals_and_honours_needs_an_honour", 17, {"111m 999s 111p 999p 1s", "", "self 1s"}, 0},
    {"outside_hand", 54, {"123m 789m 123s 999p 1z", "", "self 1z"}, 1},
    {"outside_hand_terminal_chow_meld", 54, {"123m 123s 999p 1z", "c789s", "self 1z"}, 1},
    {"outside_hand_a_middle_chow", 54, {"123m 456m 123s 999p 1z", "", "self 1z"}, 0},
    {"outside_hand_no_terminal_at_all", 54, {"111z 222z 333z 555z 6z", "", "self 6z"}, 0},
    {"terminal_pungs_meld_triple_and_dragon", 72, {"999s 234p 6p", "p111m p555z", "self 6p"}, 2},
    {"terminal_pungs_winds_and_kongs", 72, {"111z 234p 6p", "a9999m k1111p", "self 6p"}, 3},
};
INSTANTIATE_TEST_SUITE_P(Terminals, FanRuleTest, ::testing::ValuesIn(kTerminals), CaseName);

// Fans that fix the arrangement of the whole hand. The pair counts too: fans 12 and 28 want a pair
// of fives and reject fours. Fan 15 accepts chows that climb by one or by two, but not mixed steps
// such as 123 234 345 567. Fan 18 reads four equal tiles as two pairs, so 1111335577m 22s 44s is
// seven pairs. Fan 63 counts a fourth tile outside a pung, even a melded one, but not a kong.
const FanCase kPatterns[] = {
    {"nine_gates_concealed_kong", 3, {"2345678999m", "a1111m", "self 5m"}, 0},
    {"nine_gates_a_tile_of_another_suit", 3, {"1112345678999m", "", "self 5s"}, 0},
    {"seven_shifted_pairs", 5, {"2233445566778m", "", "self 8m"}, 1},
    {"seven_shifted_pairs_a_gap", 5, {"1122445566778m", "", "self 8m"}, 0},
    {"twin_dragons", 12, {"112233778899m 5m", "", "self 5m"}, 1},
    {"twin_dragons_chow_meld", 12, {"123m 789m 789m 5m", "c123m", "discard 5m"}, 1},
    {"twin_dragons_pair_of_fours", 12, {"112233778899m 4m", "", "self 4m"}, 0},
    {"four_identical_chows", 13, {"123m 123m 5s", "c123m c123m", "self 5s"}, 1},
    {"four_identical_chows_one_shifted", 13, {"123m 123m 5s", "c123m c234m", "self 5s"}, 0},
    {"four_shifted_pungs", 14, {"111m 222m 333m 444m 5s", "", "self 5s"}, 1},
    {"four_shifted_pungs_a_gap", 14, {"111m 222m 333m 555m 5s", "", "self 5s"}, 0},
    {"four_shifted_chows", 15, {"123m 234m 345m 456m 9s", "", "self 9s"}, 1},
    {"four_shifted_chows_by_two", 15, {"123m 345m 567m 789m 9s", "", "self 9s"}, 1},
    {"four_shifted_chows_a_gap", 15, {"123m 234m 345m 567m 9s", "", "self 9s"}, 0},
    {"seven_pairs", 18, {"11335577m 99m 22s 4s", "", "self 4s"}, 1},
    {"seven_pairs_four_of_a_kind", 18, {"1111335577m 22s 4s", "", "self 4s"}, 1},
    {"seven_pairs_with_a_meld", 18, {"1133557799m 4s", "p777z", "self 4s"}, 0},
    {"seven_pairs_one_tile_off", 18, {"11335577m 99m 23s", "", "self 4s"}, 0},
    {"greater_honours_and_knitted", 19, {"1234567z 147m 258s", "", "self 3p"}, 1},
    {"greater_honours_and_knitted_an_honour_missing", 19, {"123456z 147m 258s 3p", "", "self 9p"}, 0},
    {"all_even_pungs", 20, {"222m 444s 666p 888m 2s", "", "self 2s"}, 1},
    {"all_even_pungs_an_odd_pair", 20, {"222m 444s 666p 888m 5s", "", "self 5s"}, 0},
    {"three_suited_terminal_chows", 28, {"123m 789m 123s 789s 5p", "", "self 5p"}, 1},
    {"three_suited_terminal_chows_pair_of_fours", 28, {"123m 789m 123s 789s 4p", "", "self 4p"}, 0},
    {"all_fives", 30, {"345m 456m 567m 555s 5p", "", "self 5p"}, 1},
    {"all_fives_pair_of_fours", 30, {"345m 456m 567m 555s 4p", "", "self 4p"}, 0},
    {"lesser_honours_and_knitted", 33, {"147m 258s 369p 1234z", "", "self 5z"}, 1},
    {"lesser_honours_and_knitted_a_pair", 33, {"147m 258s 369p 1234z", "", "self 4m"}, 0},
    {"knitted_straight", 34, {"147m 258s 369p 123s 5z", "", "self 5z"}, 1},
    {"knitted_straight_from_lesser_honours", 34, {"147m 258s 369p 1234z", "", "self 5z"}, 1},
    {"knitted_straight_incomplete_rest", 34, {"147m 258s 369p 123s 5z", "", "self 6z"}, 0},
    {"all_pungs", 48, {"111m 222s 333p 444z 5z", "", "self 5z"}, 1},
    {"all_pungs_a_chow_meld", 48, {"111m 222s 333p 5z", "c123m", "self 5z"}, 0},
    {"all_chows", 62, {"123m 456m 789s 234p 5s", "", "self 5s"}, 1},
    {"all_chows_honour_pair", 62, {"123m 456m 789s 234p 5z", "", "self 5z"}, 0},
    {"all_chows_a_pung", 62, {"111m 456m 789s 234p 5s", "", "self 5s"}, 0},
    {"tile_hog", 63, {"111m 123m 456s 789p 5z", "", "self 5z"}, 1},
    {"tile_hog_with_a_pung_meld", 63, {"123m 456s 789p 5z", "p111m", "self 5z"}, 1},
    {"tile_hog_not_counting_a_kong", 63, {"123m 456s 789p 5z", "a1111m", "self 5z"}, 0},
};
INSTANTIATE_TEST_SUITE_P(Patterns, FanRuleTest, ::testing::ValuesIn(kPatterns), CaseName);

// The thirteen tiles wait on all nine tiles of the suit. A fifth 5m shape shows why: adding 5m
// gives 111 234 55 678 999, and adding 1m gives 111 123 456 789 99.
TEST(NineGates, WinsWithAnyTileOfItsSuit) {
  MahjongGameState state;
  state.SetRuleOptions(MahjongRuleOptions());
  // The last win is a discard, so the fan is shown to accept a claimed tile as well as a drawn
  // one.
  for (const char* win : {"self 1m", "self 2m", "self 3m", "self 4m", "self 5m", "self 6m",
                          "self 7m", "self 8m", "discard 9m"}) {
    // One state serves all nine hands; only the winning tile differs between rounds.
    test::Describe(state, {"1112345678999m", "", win});
    EXPECT_EQ(state.fanTable.GetFanCheck(3)->Check(0, 0), 1) << win;
  }
}

// Fans that depend on what is exposed and on how the hand was won. The meld letters are c chow, p
// pung, k exposed kong, j a kong counted as exposed, and a concealed kong. Fan 61 rejects even a
// concealed kong, while fan 55 allows it but needs a self-drawn win. A pung completed by a discard
// is not concealed: 44z with 4z drawn gives fan 11, with 4z claimed it does not, yet a claimed
// tile that only finishes the pair does no harm.
const FanCase kConcealment[] = {
    {"four_kongs", 4, {"5z", "k1111m a2222s j3333p a4444z", "self 5z"}, 1},
    {"three_kongs", 16, {"456m 5z", "k1111m a2222s j3333p", "self 5z"}, 1},
    {"two_concealed_kongs", 47, {"456m 789m 5z", "a1111m a2222s", "self 5z"}, 1},
    {"concealed_kong", 66, {"456m 789m 123s 5z", "a1111m", "self 5z"}, 1},
    {"concealed_kong_exposed_is_not", 66, {"456m 789m 123s 5z", "k1111m", "self 5z"}, 0},
    {"two_exposed_kongs", 56, {"456m 789m 5z", "k1111m j2222s", "self 5z"}, 1},
    {"exposed_kong", 73, {"456m 789m 123s 5z", "j1111m", "self 5z"}, 1},
    {"exposed_kong_concealed_is_not", 73, {"456m 789m 123s 5z", "a1111m", "self 5z"}, 0},
    {"concealed_hand", 61, {"123m 456m 789m 123s 5z", "", "discard 5z"}, 1},
    {"concealed_hand_a_concealed_kong_is_a_meld", 61, {"456m 789m 123s 5z", "a1111m", "self 5z"}, 0},
    {"melded_hand", 52, {"5z", "c123m p222s k3333p c789m", "discard 5z"}, 1},
    {"melded_hand_self_drawn", 52, {"5z", "c123m p222s k3333p c789m", "self 5z"}, 0},
    {"fully_concealed", 55, {"123m 456m 789m 123s 5z", "", "self 5z"}, 1},
    {"fully_concealed_with_a_concealed_kong", 55, {"456m 789m 123s 5z", "a1111m", "self 5z"}, 1},
    {"fully_concealed_on_a_discard", 55, {"123m 456m 789m 123s 5z", "", "discard 5z"}, 0},
    {"four_concealed_pungs_self_drawn", 11, {"111m 222s 333p 44z 55z", "", "self 4z"}, 1},
    {"four_concealed_pungs_on_a_discard", 11, {"111m 222s 333p 44z 55z", "", "discard 4z"}, 0},
    {"four_concealed_pungs_pair_on_a_discard", 11, {"111m 222s 333p 444z 5z", "", "discard 5z"}, 1},
    {"three_concealed_pungs", 32, {"111m 222s 333p 456m 7z", "", "discard 7z"}, 1},
    {"three_concealed_pungs_three_kongs_and_a_run", 32, {"333m 4m", "a1111s a2222s a9999p", "self 5m"}, 1},
    {"three_concealed_pungs_three_kongs_and_a_triple", 32, {"333m 5m", "a1111s a2222s a9999p", "self 5m"}, 0},
    {"three_concealed_pungs_one_claimed", 32, {"111m 222s 33p 456m 77z", "", "discard 3p"}, 0},
    {"two_concealed_pungs", 65, {"111m 222s 456p 789p 5z", "", "self 5z"}, 1},
    {"two_concealed_pungs_one_claimed", 65, {"111m 22s 456p 789p 55z", "", "discard 2s"}, 0},
    {"two_concealed_pungs_a_kong_and_a_pung", 65, {"111m 456p 789p 5z", "a2222s", "self 5z"}, 1},
};
// Two rows for fan 32 differ by one tile beside three concealed kongs: 333m 4m with 5m reads as 33
// and 345, leaving three concealed pungs, while 333m 5m with 5m reads as 333 and 55, which makes
// four and gives 0.
INSTANTIATE_TEST_SUITE_P(Concealment, FanRuleTest, ::testing::ValuesIn(kConcealment), CaseName);

// The wait fans remove the winning tile and ask how it completes the hand. A shape that can also
// be read as an open wait is rejected: 34456m with 5m could be a closed wait on 4-6, but it is
// also 456 with 34 open at both ends, so fan 77 gives 0. In the same way 12345m with 3m is no edge
// wait, since 123 and 45 would win on 3m too.
const FanCase kWaits[] = {
    {"edge_wait_on_three", 76, {"12m 456m 789m 123s 55s", "", "discard 3m"}, 1},
    {"edge_wait_on_seven", 76, {"89m 123m 456s 789p 55s", "", "discard 7m"}, 1},
    {"edge_wait_one_to_five_held_is_no_edge", 76, {"12345m 789m 123s 55s", "", "discard 3m"}, 0},
    {"edge_wait_on_a_five", 76, {"46m 123m 789m 123s 55s", "", "discard 5m"}, 0},
    {"closed_wait", 77, {"13m 456m 789m 123s 55s", "", "discard 2m"}, 1},
    {"closed_wait_on_a_terminal", 77, {"23m 456m 789m 123s 55s", "", "discard 1m"}, 0},
    {"closed_wait_rest_incomplete", 77, {"4566m 123m 789m 55s", "", "discard 5m"}, 0},
    {"closed_wait_read_as_runs_from_below", 77, {"34456m 123s 789s 11p", "", "discard 5m"}, 0},
    {"closed_wait_read_as_runs_from_above", 77, {"45667m 123s 789s 11p", "", "discard 5m"}, 0},
    {"single_wait", 78, {"123m 456m 789m 123s 5s", "", "discard 5s"}, 1},
    {"single_wait_on_an_honour", 78, {"123m 456m 789m 123s 5z", "", "discard 5z"}, 1},
    {"single_wait_honour_pair_left", 78, {"123m 456m 789m 55z 5s", "", "discard 5s"}, 0},
    {"single_wait_tile_not_held", 78, {"123m 456m 789m 123s 5s", "", "discard 6s"}, 0},
};
INSTANTIATE_TEST_SUITE_P(Waits, FanRuleTest, ::testing::ValuesIn(kWaits), CaseName);

// Situation fans read the table record only.
struct SituationCase {
  const char* name;
  // Same range as in FanCase; the check is again called without a null test.
  int fan;
  // Carries the way of winning as well as the tile: self for a draw, discard for a claim, kong for
  // a robbed kong.
  const char* win;
  // Fans 43 and 44 fire at a draw count of 70, and the row with 69 stays at 0. Fan 45 accepts a
  // previous action of 6 or 8 and rejects 3.
  uint8_t drawCount, previousAction;
  // Discard lists of the two seats in tile notation; an empty string leaves the list empty. Fan 57
  // counts the winning tile over both lists together.
  const char* discards0;
  const char* discards1;
  int result;
};

// Cases print as their names in failure messages.
void PrintTo(const SituationCase& c, std::ostream* os) { *os << c.name; }

// A separate fixture because gtest binds the parameter type to the class, and these rows carry
// table record fields that a HandDescription lacks.
class SituationTest : public ::testing::TestWithParam<SituationCase> {
 protected:
  SituationTest() { state.SetRuleOptions(MahjongRuleOptions()); }
  MahjongGameState state;
};

// The hand is the same for every row, so a difference between results comes from the record fields
// alone.
TEST_P(SituationTest, CheckGivesItsResult) {
  const SituationCase& c = GetParam();
  // The builder is a temporary that works on the state it was given, so the record is complete
  // once this statement ends.
  test::HandBuilder(state)
      .Concealed("123m 456m 789m 123s 5s")
      .Win(c.win)
      .DrawCount(c.drawCount)
      .PreviousAction(c.previousAction)
      .Discards(0, c.discards0)
      .Discards(1, c.discards1);
  EXPECT_EQ(state.fanTable.GetFanCheck(c.fan)->Check(0, 0), c.result) << c.name;
}

// Fan 57 needs a different number of visible tiles for each way of winning. On a self-drawn 5s,
// three seen are enough, as with one in seat 0's list and two in seat 1's. On a discard the same
// three give 0 and four are needed. A robbed kong fires with both lists empty.
const SituationCase kSituations[] = {
    {"last_tile_draw", 43, "self 5s", 70, 0, "", "", 1},
    {"last_tile_draw_not_the_last", 43, "self 5s", 69, 0, "", "", 0},
    {"last_tile_draw_on_a_discard", 43, "discard 5s", 70, 0, "", "", 0},
    {"last_tile_claim", 44, "discard 5s", 70, 0, "", "", 1},
    {"last_tile_claim_self_drawn", 44, "self 5s", 70, 0, "", "", 0},
    {"out_with_replacement_tile", 45, "self 5s", 0, 8, "", "", 1},
    {"out_with_replacement_tile_after_kong_6", 45, "self 5s", 0, 6, "", "", 1},
    {"out_with_replacement_tile_after_a_draw", 45, "self 5s", 0, 3, "", "", 0},
    {"robbing_the_kong", 46, "kong 5s", 0, 0, "", "", 1},
    {"robbing_the_kong_on_a_discard", 46, "discard 5s", 0, 0, "", "", 0},
    {"self_drawn", 79, "self 5s", 0, 0, "", "", 1},
    {"self_drawn_on_a_discard", 79, "discard 5s", 0, 0, "", "", 0},
    {"last_tile_on_a_robbed_kong_whatever_the_lists", 57, "kong 5s", 0, 0, "", "", 1},
    {"last_tile_self_drawn_three_seen", 57, "self 5s", 0, 0, "5s 1m", "5s 5s", 1},
    {"last_tile_self_drawn_two_seen", 57, "self 5s", 0, 0, "5s", "5s 9p", 0},
    {"last_tile_on_a_discard_four_seen", 57, "discard 5s", 0, 0, "5s 5s", "5s 5s", 1},
    {"last_tile_on_a_discard_three_seen", 57, "discard 5s", 0, 0, "5s", "5s 5s", 0},
};
// CaseName takes the parameter info of FanCase, so this suite needs its own generator for the
// other row type.
INSTANTIATE_TEST_SUITE_P(Situation, SituationTest, ::testing::ValuesIn(kSituations),
                         [](const auto& info) { return std::string(info.param.name); });

// The records here are ones that fire for seat 0 in the table above; asking for seat 1 changes
// nothing but the seat, so a 0 comes from the seat rule.
TEST(SituationSeats, TheSeatMustBeTheOneThatDrewOrDidNotDiscard) {
  MahjongGameState state;
  state.SetRuleOptions(MahjongRuleOptions());
  test::HandBuilder(state).Concealed("123m 456m 789m 123s 5s").Win("self 5s").DrawCount(70);
  // Seat 0 drew the tile, so neither the self-drawn fan nor the last-draw fan may go to seat 1.
  EXPECT_EQ(state.fanTable.GetFanCheck(79)->Check(1, 0), 0);
  EXPECT_EQ(state.fanTable.GetFanCheck(43)->Check(1, 0), 0);
  test::HandBuilder(state).Concealed("123m 456m 789m 123s 5s").Win("discard 5s").DrawCount(70);
  EXPECT_EQ(state.fanTable.GetFanCheck(44)->Check(1, 0), 0) << "seat 1 discarded it";
}

}  // namespace
}  // namespace mahjong
