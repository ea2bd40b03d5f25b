// The fan table: names, points, the compatibility relation, binding and the
// joker-aware forwarding operations.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include "mahjong/game_state.h"
#include "tile_notation.h"

namespace mahjong {
namespace {

// Uses a table that was never bound: names and points do not depend on a game state.
TEST(FanTable, NamesAndPoints) {
  FanTable fans;
  EXPECT_EQ(fans.GetFanCount(), 81);
  struct Row {
    int id;
    int points;
    const char* name;
  };
  // One id from each points range, both ends of some, and ids outside.
  const Row rows[] = {{0, 88, "四风会"},    {6, 88, "十三幺"},  {7, 64, "清幺九"},
                      {12, 64, "一色双龙会"}, {13, 48, "一色四同顺"}, {15, 32, "一色四步高"},
                      {18, 24, "七对"},      {26, 24, "全小"},    {27, 16, "青龙"},
                      {33, 12, "全不靠"},    {38, 8, "花龙"},     {47, 8, "双暗杠"},
                      {44, 8, "海底捞月"},   {48, 6, "碰碰胡"},   {54, 4, "全带幺"},
                      {58, 2, "箭刻"},       {67, 2, "断幺九"},   {68, 1, "一般高"},
                      {80, 1, "花牌"},       {81, 0, ""},         {-1, 0, ""},
                      {1000, 0, ""}};
  // Ids outside 0 to 80 must give 0 points and an empty name instead of reading past the table,
  // which the rows for 81, -1 and 1000 cover.
  for (const Row& r : rows) {
    EXPECT_EQ(fans.GetFanPoints(r.id), r.points) << r.id;
    EXPECT_EQ(fans.GetFanName(r.id), r.name) << r.id;
  }
}

// Fixture with a bound table. Compatible and HasEntry look into the nested map with find, because
// operator[] would insert empty rows and falsify the tests that a row or cell is absent.
class BoundFanTable : public ::testing::Test {
 protected:
  BoundFanTable() { state.SetRuleOptions(MahjongRuleOptions()); }
  FanTable& fans() { return state.fanTable; }
  // True only for a cell that exists and holds true; a missing row or cell counts as not
  // compatible.
  bool Compatible(int a, int b) {
    auto row = fans().compatibility.find(a);
    if (row == fans().compatibility.end()) return false;
    auto cell = row->second.find(b);
    return cell != row->second.end() && cell->second;
  }
  // Asks whether a cell exists at all, whatever it holds, so it is stricter than a negated
  // Compatible when used to show absence.
  bool HasEntry(int a, int b) {
    auto row = fans().compatibility.find(a);
    return row != fans().compatibility.end() && row->second.count(b);
  }

  MahjongGameState state;
};

TEST_F(BoundFanTable, CompatibilityIsSymmetricIrreflexiveWithOneThousandSixHundredEightyThreePairs) {
  int pairs = 0;
  for (int a = 0; a < kFanCount; ++a) {
    EXPECT_FALSE(HasEntry(a, a)) << a;
    for (int b = 0; b < kFanCount; ++b) {
      EXPECT_EQ(Compatible(a, b), Compatible(b, a)) << a << " " << b;
      // Adds 1 for a compatible pair, and a < b keeps each pair from being counted in both
      // directions.
      pairs += a < b && Compatible(a, b);
    }
  }
  EXPECT_EQ(pairs, 1683);
  // Fan 42 has no row of its own, and the loop below checks that it does not appear in any other
  // row either.
  EXPECT_EQ(fans().compatibility.count(42), 0u) << "no fan goes with 42";
  for (int a = 0; a < kFanCount; ++a) {
    EXPECT_FALSE(HasEntry(a, 42)) << a;
    if (a != 42 && a != 80) {
      EXPECT_TRUE(Compatible(80, a)) << a;
    }
  }
  // 79 is the 81 fans less fan 80 itself and fan 42. Indexing is harmless here because the row is
  // known to exist from the loop above.
  EXPECT_EQ(fans().compatibility[80].size(), 79u);
  EXPECT_TRUE(Compatible(0, 10));
  EXPECT_TRUE(Compatible(10, 0));
  EXPECT_FALSE(HasEntry(0, 59));
  EXPECT_TRUE(Compatible(31, 57));
  EXPECT_FALSE(Compatible(18, 61)) << "seven pairs are concealed already";
}

// The relation as published: for each fan a, the fans b > a that go with it.
constexpr const char* kPublishedRows = R"(
0: 4, 10, 11, 16, 17, 32, 43-45, 47, 49, 52, 54-57, 61, 65, 66, 73, 78-80
1: 4, 10, 11, 16, 17, 32, 43-49, 52, 54-57, 59-61, 63, 65, 66, 73, 74, 76-80
2: 4, 11, 13, 16, 18, 21-23, 32, 39, 43-49, 52, 55-58, 61, 65-68, 73, 75-80
3: 27, 43, 44, 55, 57, 63, 80
4: 7-11, 14, 17, 20, 21, 23-26, 31, 32, 35, 36, 39, 41, 43-47, 49, 51-61, 66, 67, 72-75, 79, 80
5: 43, 44, 46, 55, 57, 67, 80
6: 43, 44, 46, 55, 57, 80
7: 11, 16, 31, 32, 43-45, 47, 52, 55-57, 61, 64-66, 73, 78-80
8: 10, 11, 16, 17, 32, 43-49, 52, 54-60, 65, 66, 73, 76-80
9: 10, 11, 16, 17, 32, 43-49, 52, 54-57, 59-61, 63-66, 68-71, 73, 74, 76-80
10: 11, 16, 18, 32, 37, 43-45, 47, 52, 53, 55, 56, 58-61, 65, 66, 73, 79, 80
11: 14, 16, 17, 20, 21, 23-26, 31, 35-37, 41, 43-45, 47, 49, 51-55, 58-60, 64, 66, 67, 72, 74, 75, 78-80
12: 43, 44, 52, 55, 61, 76-80
13: 21, 35, 36, 43, 44, 49, 52, 54, 55, 61, 62, 67, 74-80
14: 16, 21, 32, 35, 36, 39, 43-45, 47, 49, 52, 55, 56, 61, 65-67, 72-75, 78-80
15: 21, 43, 44, 46, 49, 52, 55, 57, 61-63, 67, 74-80
16: 17, 20, 21, 23-26, 31, 32, 35-37, 39, 41, 43-49, 51-61, 64-67, 72-80
17: 31, 32, 37, 43-45, 47, 49, 51-53, 55, 56, 58-61, 64-66, 73, 74, 78-80
18: 21, 24-26, 35, 36, 39, 43, 44, 49, 51, 55, 67, 74, 75, 79, 80
19: 43, 44, 46, 55, 80
20: 25, 31, 32, 35, 36, 39, 43-45, 47, 52, 55, 56, 61, 64-66, 73, 74, 78-80
21: 22, 23, 27, 29, 32, 35, 36, 39, 43-48, 52, 55-57, 61-63, 65-68, 70-73, 76-80
22: 24-26, 30, 35, 36, 39, 43-46, 49, 52, 54, 55, 57-63, 66-80
23: 24-26, 32, 35, 36, 39, 43-49, 52, 55, 57-61, 63-67, 72-80
24: 31, 32, 39-41, 43-48, 52, 54-57, 61-69, 72-74, 76-80
25: 30-32, 39-41, 43-48, 52, 55-57, 61-66, 68, 69, 73, 74, 77-80
26: 31, 32, 39-41, 43-48, 52, 54-57, 61-66, 68, 69, 72-74, 76-80
27: 43-46, 49, 52, 55, 57-63, 66, 68-80
28: 43, 44, 46, 52, 55, 57, 61, 76-80
29: 30, 39, 43-46, 49, 52, 55, 57-63, 66-80
30: 40, 41, 43-47, 50, 52, 55-57, 61-64, 66, 68, 69, 73, 74, 77-80
31: 32, 35, 36, 43-47, 49, 51, 52, 54-61, 63, 65-67, 72, 73, 75-80
32: 35-37, 39, 41, 43-49, 51-55, 57-61, 63, 64, 66, 67, 72-80
33: 34, 43, 44, 46, 55, 57, 80
34: 43-46, 51, 55, 57-61, 63, 66, 72-80
35: 39-41, 43-48, 52, 54-57, 61-69, 72-74, 76-80
36: 39-41, 43-48, 52, 54-57, 61-69, 72-74, 76-80
37: 43-49, 52, 54-61, 65, 66, 73, 74, 76-80
38: 43-46, 51, 52, 55, 57-63, 66, 68-73, 75-80
39: 43-49, 52, 54-58, 62-67, 72, 73, 75-80
40: 43-46, 49, 51, 52, 54, 55, 57-63, 66, 68-73, 75-80
41: 43-48, 51, 52, 55-61, 63-67, 72, 73, 75-80
42: none
43: 45, 47-51, 53-60, 62-78, 80
44: 45, 47-54, 56-78, 80
45: 47-61, 63-78, 80
46: 47, 49-54, 56, 58-61, 63-78, 80
47: 48, 49, 51, 53-61, 63, 64, 67-80
48: 49, 51-56, 58-61, 64-67, 72-75, 78-80
49: 52-63, 65-68, 70-73, 76-80
50: 51, 52, 55, 57-63, 66, 68-73, 75-80
51: 52-60, 62-73, 76-80
52: 53, 54, 56-60, 62-64, 67-77, 80
53: 54-57, 59-61, 63-74, 76-80
54: 55-69, 71-80
55: 57-60, 62-72, 74-78, 80
56: 57-60, 64-72, 74-80
57: 58-80
58: 59-61, 63-66, 68-74, 76-80
59: 60, 61, 63-66, 68-71, 73, 74, 76-80
60: 61, 63-66, 68-71, 73, 74, 76-80
61: 62-72, 74-78, 80
62: 63, 67-71, 74, 76-80
63: 64-80
64: 65-80
65: 66-80
66: 67-80
67: 68-70, 73, 74, 76-80
68: 69-80
69: 70-80
70: 71-80
71: 72-80
72: 73-80
73: 74-80
74: 75-80
75: 76-80
76: 79, 80
77: 79, 80
78: 79, 80
79: 80
80: none
)";

// Parses "a: 4, 10-12" rows into the set of b for each a.
std::map<int, std::set<int>> ParseRows(const char* text) {
  std::map<int, std::set<int>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t colon = line.find(':');
    // Skips lines without a row, such as the empty first line that the raw string starts with.
    if (colon == std::string::npos) continue;
    // The row is created before its items are read, so a row marked none still exists with an
    // empty set and counts towards the 81 rows expected by the caller.
    std::set<int>& row = rows[std::stoi(line.substr(0, colon))];
    std::istringstream items(line.substr(colon + 1));
    std::string item;
    while (std::getline(items, item, ',')) {
      if (item.find("none") != std::string::npos) continue;
      const size_t dash = item.find('-');
      // Without a dash the length is npos and substr takes the whole item; stoi skips the blank
      // left after the comma. For 43-45 the two halves give 43 and 45, and the loop below adds 43,
      // 44 and 45.
      const int first = std::stoi(item.substr(0, dash));
      const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
      for (int b = first; b <= last; ++b) row.insert(b);
    }
  }
  return rows;
}

TEST_F(BoundFanTable, CompatibilityEqualsThePublishedTableRowByRow) {
  const std::map<int, std::set<int>> published = ParseRows(kPublishedRows);
  // The loop below walks the parsed rows, so a row lost in parsing would go unnoticed without this
  // count.
  ASSERT_EQ(published.size(), static_cast<size_t>(kFanCount));
  for (const auto& [a, expected] : published) {
    std::set<int> actual;
    // The text lists only ids above a; the lower half follows from the symmetry checked in the
    // test before.
    for (int b = a + 1; b < kFanCount; ++b) {
      if (Compatible(a, b)) actual.insert(b);
    }
    EXPECT_EQ(actual, expected) << "row " << a;
  }
}

TEST_F(BoundFanTable, BindingFillsOrderAndChecks) {
  // Has to stop the test on failure, because the loop indexes the order by id.
  ASSERT_EQ(fans().evaluationOrder.size(), 81u);
  for (int id = 0; id < kFanCount; ++id) {
    EXPECT_EQ(fans().evaluationOrder[id], id);
    // Checked before the lookup below, since operator[] would add a null entry for a missing id
    // and the next lines would dereference it.
    ASSERT_EQ(fans().checkers.count(id), 1u);
    FanCheck* check = fans().checkers[id];
    EXPECT_EQ(check, fans().GetFanCheck(id));
    EXPECT_EQ(check->owner, &fans());
    EXPECT_EQ(check->table, &fans());
  }
  EXPECT_EQ(fans().GetFanCheck(81), nullptr);
  EXPECT_EQ(fans().GetFanCheck(-1), nullptr);
  // The four fans without a rule share one check class; the others differ.
  EXPECT_EQ(typeid(*fans().GetFanCheck(42)), typeid(*fans().GetFanCheck(80)));
  EXPECT_NE(typeid(*fans().GetFanCheck(0)), typeid(*fans().GetFanCheck(1)));

  // A second binding rebuilds the same contents.
  fans().Bind(&state.tableRecord, &state.ruleOptions, &state.fanRules);
  EXPECT_EQ(fans().evaluationOrder.size(), 81u);
  EXPECT_EQ(fans().checkers.size(), 81u);
}

// The parts are reached through raw pointers into the same object, so they are good only as long
// as this state exists.
TEST_F(BoundFanTable, TheGameStatePointsItsPartsAtItsOwnMembers) {
  EXPECT_EQ(state.table, &state.tableRecord);
  EXPECT_EQ(state.options, &state.ruleOptions);
  EXPECT_EQ(state.fans, &state.fanTable);
  EXPECT_EQ(state.rules, &state.fanRules);
  EXPECT_EQ(fans().boundTable, &state.tableRecord);
  EXPECT_EQ(fans().boundOptions, &state.ruleOptions);
  EXPECT_EQ(fans().boundRules, &state.fanRules);
  EXPECT_EQ(fans().checkTable, &state.tableRecord);
  EXPECT_EQ(fans().checkOptions, &state.ruleOptions);
  EXPECT_EQ(fans().checkRules, &state.fanRules);
}

TEST(UnboundFanTable, ChecksAndForwardingAnswerNothing) {
  FanTable fans;
  EXPECT_EQ(fans.checkers.size(), 0u);
  // The checkers map is empty before binding, yet GetFanCheck still returns a check for every id,
  // so the checks exist independently of that map and answer 0 while unbound.
  for (int id = 0; id < kFanCount; ++id) EXPECT_EQ(fans.GetFanCheck(id)->Check(0, 0), 0) << id;
  const MahjongTile hand[2] = {0x11, 0x11};
  EXPECT_FALSE(fans.IsWinningHand(hand, 2, 0, 0));
  EXPECT_EQ(fans.MapJoker(0x11), 0x11);
}

// Jokers and proxies are set after binding and still take effect, because the table reads them
// through its pointer to the record.
TEST_F(BoundFanTable, ForwardingUsesTheBoundJokers) {
  const MahjongTile jokers[1] = {0x53};
  const MahjongTile proxies[1] = {0x61};
  state.tableRecord.SetJokers(jokers, 1);
  state.tableRecord.SetProxies(proxies, 1);
  // A joker turns into the mark, and a proxy takes over the face of the joker, here 0x53.
  EXPECT_EQ(fans().MapJoker(0x53), JOKER_MARK);
  EXPECT_EQ(fans().MapJoker(0x61), 0x53);

  // Expected counts for the cells 0x53 and 0x61 and the number of jokers reported apart. With
  // jokers ignored the proxy stays in its own cell too, even if proxies are not ignored.
  struct Row {
    const char* name;
    uint8_t ignoreJokers, ignoreProxies;
    int jokerCell, proxyCell, jokers;
  };
  // Tiles 0x53 0x53 0x61: two jokers and a proxy with the joker's face.
  const Row rows[] = {{"both in play: the proxy at the joker's face", 0, 0, 1, 0, 2},
                      {"jokers ignored: a joker counts in its own cell", 1, 0, 2, 1, 0},
                      {"proxies ignored", 0, 1, 0, 1, 2},
                      {"both ignored", 1, 1, 2, 1, 0}};
  const MahjongTile tiles[3] = {0x53, 0x53, 0x61};
  for (const Row& r : rows) {
    uint8_t counts[kTileCells];
    // Starts at a value no row expects, so a row wanting 0 passes only if the function really
    // writes it.
    uint8_t found = 99;
    EXPECT_TRUE(fans().CountTiles(tiles, 3, r.ignoreJokers, r.ignoreProxies, counts, &found));
    EXPECT_EQ(counts[0x53], r.jokerCell) << r.name;
    EXPECT_EQ(counts[0x61], r.proxyCell) << r.name;
    EXPECT_EQ(found, r.jokers) << r.name;
  }

  const auto wins = test::ParseTiles("123m 456m 789m 11s 23p 7z");  // 7z is the joker
  const uint8_t n = static_cast<uint8_t>(wins.size());
  // The joker completes 2-3 of circles as 1 or 4. On the next line jokers are ignored, 7z is a
  // plain dragon and the hand no longer wins.
  EXPECT_TRUE(fans().IsWinningHand(wins.data(), n, 0, 0));
  EXPECT_FALSE(fans().IsWinningHand(wins.data(), n, 1, 0));
  // The tile passed is the lowest of the chow: 0x14 asks for 4-5-6 of characters. From 0x18 a run
  // would pass the nine, and 0x41 is a wind, which forms no runs.
  EXPECT_TRUE(fans().HoldsChowAt(wins.data(), n, 0x14));
  EXPECT_FALSE(fans().HoldsChowAt(wins.data(), n, 0x18));
  EXPECT_FALSE(fans().HoldsChowAt(wins.data(), n, 0x41));
  // Thirteen tiles in which 2m occurs four times and 7z is the joker.
  const auto three = test::ParseTiles("111m 2222m 555z 777z");
  EXPECT_TRUE(fans().HoldsThreeOf(three.data(), 13, 0x11));
  EXPECT_FALSE(fans().HoldsThreeOf(three.data(), 13, 0x12)) << "four is not three";
  EXPECT_TRUE(fans().HoldsThreeOf(three.data(), 13, 0x51));
  EXPECT_FALSE(fans().HoldsThreeOf(three.data(), 13, 0x53)) << "jokers are counted apart";

  MahjongTile hand[4] = {0x23, 0x53, 0x11, 0x53};
  // Jokers sort to the front and the rest follow in ascending order; by plain value 0x53 would
  // have come last.
  EXPECT_TRUE(fans().SortHand(hand, 4));
  EXPECT_EQ(test::FormatTiles({hand, hand + 4}), "53 53 11 23");
}

}  // namespace
}  // namespace mahjong
