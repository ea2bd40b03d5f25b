// Claim queries and the hand arrangement.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "mahjong/tile_rules.h"
#include "tile_notation.h"

namespace mahjong {
namespace {

using test::FormatTiles;
using test::ParseTiles;
using Tiles = std::vector<MahjongTile>;

// "kind count t0 t1 t2 t3 @seat" in hex.
std::string MeldText(const MeldEntry& m) {
  // The longest text is 25 characters, with a seat such as -32768, so the buffer holds it and its
  // terminator.
  char text[40];
  std::snprintf(text, sizeof(text), "%02x %02x %02x %02x %02x %02x @%d", m.kind, m.tileCount,
                m.tiles[0], m.tiles[1], m.tiles[2], m.tiles[3], m.seat);
  return text;
}

std::vector<std::string> MeldTexts(const std::vector<MeldEntry>& melds) {
  std::vector<std::string> texts;
  for (const MeldEntry& m : melds) texts.push_back(MeldText(m));
  return texts;
}

// Selects the method that a table row calls. The row's flag and discard are passed on according to
// this choice, and concealed kongs use no discard.
enum class Query { kChow, kPung, kExposedKong, kConcealedKong, kAddedKong };

// One row of the claim table. Empty options also mean that the query must return false. The rows
// list jokers only; proxies have a test of their own below.
struct ClaimCase {
  const char* name;
  Query query;
  const char* hand;
  Tiles jokers;
  uint8_t flag;         // the query's switch
  MahjongTile discard;  // the discard, or the pung meld's tile for added kongs
  std::vector<std::string> options;
};

// Cases print as their names in failure messages.
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

// The framework builds a new fixture for each row, so no state of rules passes from one row to the
// next.
class ClaimTest : public ::testing::TestWithParam<ClaimCase> {
 protected:
  FanRules rules;
};

TEST_P(ClaimTest, ListsTheOptionsInOrder) {
  const ClaimCase& c = GetParam();
  Tiles hand = ParseTiles(c.hand);
  JokerContext jokers;
  // The context only points at the row's tiles, which outlive the call because the row belongs to
  // the test parameter.
  jokers.jokerTiles = c.jokers.data();
  jokers.jokerCount = static_cast<uint8_t>(c.jokers.size());
  const uint8_t n = static_cast<uint8_t>(hand.size());
  // Rows without options depend on these three entries: a query that returned false without
  // clearing them would fail the comparison of texts.
  std::vector<MeldEntry> out(3);  // stale entries are cleared
  bool listed = false;
  switch (c.query) {
    case Query::kChow:
      // The 1 passed here is the seat that comes back as @1 in the expected texts. The two queries
      // further down pass 0 and expect @0.
      listed = rules.ChowOptions(hand.data(), n, jokers, 1, c.discard, c.flag, out);
      break;
    case Query::kPung:
      listed = rules.PungOption(hand.data(), n, jokers, c.flag, 1, c.discard, out);
      break;
    case Query::kExposedKong:
      listed = rules.ExposedKongOption(hand.data(), n, jokers, c.flag, 1, c.discard, out);
      break;
    case Query::kConcealedKong:
      listed = rules.ConcealedKongOptions(hand.data(), n, jokers, c.flag, 0, out);
      break;
    case Query::kAddedKong: {
      // The chow comes first so that the query has to pass a meld of another kind. The pung
      // carries seat 1 while the call passes 0, so the expected @0 shows that the new kong takes
      // the seat of the call.
      const MeldEntry melds[2] = {{kMeldChow, 3, {0x17, 0x18, 0x19, 0x17}, 1},
                                  {kMeldPung, 3, {c.discard, c.discard, c.discard, c.discard}, 1}};
      listed = rules.AddedKongOptions(melds, 2, hand.data(), n, jokers, c.flag, 0, out);
      break;
    }
  }
  EXPECT_EQ(listed, !c.options.empty());
  // Compares whole lists, so the order of the options is part of what is checked.
  EXPECT_EQ(MeldTexts(out), c.options);
}

// In the hands, m, s and p are the suits 0x1_, 0x2_ and 0x3_, and z runs from the winds (1 to 4)
// to the dragons (5 to 7), so 6z is 0x52. An option such as 01 03 13 14 15 15 @1 is a chow of
// three tiles, 13 14 15, with the claimed 15 repeated in the fourth place.
const ClaimCase kClaimCases[] = {
    {"chow_two_of_three_shapes", Query::kChow, "2346m", {}, 0, 0x15,
     {"01 03 13 14 15 15 @1", "01 03 14 15 16 15 @1"}},
    {"chow_bytes_and_seat", Query::kChow, "12m", {}, 0, 0x13, {"01 03 11 12 13 13 @1"}},
    {"chow_all_three_shapes", Query::kChow, "3467m", {}, 0, 0x15,
     {"01 03 13 14 15 15 @1", "01 03 14 15 16 15 @1", "01 03 15 16 17 15 @1"}},
    {"chow_never_across_suits", Query::kChow, "89m 12s", {}, 0, 0x21, {}},
    {"chow_of_a_discarded_joker", Query::kChow, "46m 55s", {0x15}, 0, 0x15, {}},
    {"chow_with_a_joker_in_hand_uses_real_tiles", Query::kChow, "4m 6m 7m 5s", {0x25}, 0, 0x15,
     {"01 03 14 15 16 15 @1", "01 03 15 16 17 15 @1"}},
    {"honour_chows_from_three_winds", Query::kChow, "123z", {}, 1, 0x44,
     {"01 03 41 42 44 44 @1", "01 03 41 43 44 44 @1", "01 03 42 43 44 44 @1"}},
    {"honour_chow_ignores_the_discard_held", Query::kChow, "234z", {}, 1, 0x43,
     {"01 03 42 43 44 43 @1"}},
    {"honour_chows_need_the_switch", Query::kChow, "123z", {}, 0, 0x44, {}},
    {"dragon_chow", Query::kChow, "67z", {}, 1, 0x51, {"01 03 51 52 53 51 @1"}},
    {"flowers_make_no_chow", Query::kChow, "23f", {}, 1, 0x61, {}},
    {"pung", Query::kPung, "55m 1z", {}, 0, 0x15, {"02 03 15 15 15 15 @1"}},
    {"pung_needs_two", Query::kPung, "5m 1z", {}, 0, 0x15, {}},
    {"pung_of_a_joker_switch_off", Query::kPung, "55m 2z", {0x15}, 0, 0x15, {}},
    {"pung_of_a_joker_switch_on", Query::kPung, "55m 2z", {0x15}, 1, 0x15,
     {"02 03 15 15 15 15 @1"}},
    {"pung_of_a_joker_needs_two_jokers", Query::kPung, "5m 2z", {0x15}, 1, 0x15, {}},
    {"exposed_kong", Query::kExposedKong, "555m", {}, 0, 0x15, {"03 04 15 15 15 15 @1"}},
    {"exposed_kong_needs_three", Query::kExposedKong, "55m", {}, 0, 0x15, {}},
    {"exposed_kong_of_a_joker", Query::kExposedKong, "555m", {0x15}, 1, 0x15,
     {"03 04 15 15 15 15 @1"}},
    {"concealed_kongs_in_ascending_code", Query::kConcealedKong, "2222p 1111m 3z", {}, 0, 0,
     {"04 04 11 11 11 11 @0", "04 04 32 32 32 32 @0"}},
    {"concealed_kong_of_jokers_first", Query::kConcealedKong, "5555m 7777s", {0x15}, 1, 0,
     {"04 04 15 15 15 15 @0", "04 04 27 27 27 27 @0"}},
    {"concealed_kong_of_jokers_switch_off", Query::kConcealedKong, "5555m", {0x15}, 0, 0, {}},
    {"five_of_a_kind_is_no_kong", Query::kConcealedKong, "11111m", {}, 0, 0, {}},
    {"added_kong", Query::kAddedKong, "3p 4p", {}, 0, 0x33, {"05 04 33 33 33 33 @0"}},
    {"added_kong_needs_exactly_one", Query::kAddedKong, "33p", {}, 0, 0x33, {}},
    {"added_kong_of_jokers", Query::kAddedKong, "5m 1p", {0x15}, 1, 0x15,
     {"05 04 15 15 15 15 @0"}},
    {"added_kong_of_jokers_switch_off", Query::kAddedKong, "5m 1p", {0x15}, 0, 0x15, {}},
};
// The row name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Claims, ClaimTest, ::testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The proxy fills the gap between 0x13 and the discarded 0x15 through its face 0x14, but the
// option must list the tile really held, 0x52.
TEST(ClaimsWithProxies, AProxyStandsForItsFace) {
  FanRules rules;
  const MahjongTile jokerTiles[1] = {0x14};
  const MahjongTile proxyTiles[1] = {0x52};
  JokerContext jokers{jokerTiles, 1, proxyTiles, 1};
  const Tiles hand = ParseTiles("3m 6z");  // 0x13 and the proxy 0x52 (face 0x14)
  std::vector<MeldEntry> out;
  EXPECT_TRUE(rules.ChowOptions(hand.data(), 2, jokers, 0, 0x15, 0, out));
  EXPECT_EQ(MeldTexts(out), std::vector<std::string>{"01 03 13 52 15 15 @0"});
  MahjongTile collected[4];
  uint8_t count = 0;
  const Tiles mixed = ParseTiles("4m 1p 4m");
  // Only the two real jokers are expected; the 1p between them is skipped.
  EXPECT_TRUE(rules.CollectJokers(mixed.data(), 3, jokers, collected, &count));
  EXPECT_EQ(FormatTiles(Tiles(collected, collected + count)), "14 14");
}

// One arrangement row: the hand before, the switch for honour chows, the expected return value and
// the expected order afterwards.
struct ArrangeCase {
  const char* name;
  const char* hand;
  Tiles jokers;
  uint8_t honourChows;
  bool arranged;
  const char* after;  // empty: unchanged
};

// Each suit is grouped in the way that gives more groups, and pungs win a tie. In 1112233m the
// pung 111 leaves 2233, one group, while chows give 123 123 and a loose 1, two groups. In 23s 111s
// either way gives one group, so the pung stays.
TEST(Arrangement, GroupsPerSuitPungsFirstUnlessChowsGiveMore) {
  FanRules rules;
  const ArrangeCase rows[] = {
      {"tie keeps the pung", "23s 111s", {}, 0, true, "111s 23s"},
      {"chows first gives more groups", "1112233m", {}, 0, true, "123m 123m 1m"},
      {"jokers first, groups by suit, loose tiles, flowers",
       "2f 9p 456s 5z 111m 1p 7z",
       {0x53},
       0,
       true,
       "7z 111m 456s 1p 9p 5z 2f"},
      {"winds as chows in the fixed order", "1234z 1234z 567z", {}, 1, true,
       "123z 123z 567z 4z 4z"},
      {"winds without the switch stay loose", "1234z 567z", {}, 0, true, "1234z 567z"},
      {"honour pungs beat honour chows on a tie", "1112z 3z", {}, 1, true, "111z 23z"},
      {"eight groups in a suit: unchanged", "111m 111m 222m 222m 333m 333m 444m 444m", {}, 0,
       false, ""},
      {"a code of no suit: unchanged", "123m", {}, 0, false, ""},
  };
  for (const ArrangeCase& r : rows) {
    Tiles hand = ParseTiles(r.hand);
    // The row is picked out by its name, so this string must match the table exactly or the blank
    // tile is never added.
    if (std::string(r.name) == "a code of no suit: unchanged") hand.push_back(kBlankTile);
    // ArrangeHand works in place, so the original order is saved first for the rows that expect no
    // change.
    const Tiles before = hand;
    JokerContext jokers;
    jokers.jokerTiles = r.jokers.data();
    jokers.jokerCount = static_cast<uint8_t>(r.jokers.size());
    EXPECT_EQ(rules.ArrangeHand(hand.data(), static_cast<uint8_t>(hand.size()), jokers,
                                r.honourChows),
              r.arranged)
        << r.name;
    const Tiles expected = *r.after ? ParseTiles(r.after) : before;
    // Compares the formatted texts, so a failure prints readable tiles along with the row's name.
    EXPECT_EQ(FormatTiles(hand), FormatTiles(expected)) << r.name;
  }
}

}  // namespace
}  // namespace mahjong
