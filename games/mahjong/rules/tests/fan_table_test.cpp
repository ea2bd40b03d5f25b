// The fan table: names, points, the compatibility relation, binding and the
// joker-aware forwarding operations.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "mahjong/game_state.h"
#include "tile_notation.h"

namespace mahjong {
namespace {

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
  for (const Row& r : rows) {
    EXPECT_EQ(fans.GetFanPoints(r.id), r.points) << r.id;
    EXPECT_EQ(fans.GetFanName(r.id), r.name) << r.id;
  }
}

class BoundFanTable : public ::testing::Test {
 protected:
  BoundFanTable() { state.SetRuleOptions(MahjongRuleOptions()); }
  FanTable& fans() { return state.fanTable; }
  bool Compatible(int a, int b) {
    auto row = fans().compatibility.find(a);
    if (row == fans().compatibility.end()) return false;
    auto cell = row->second.find(b);
    return cell != row->second.end() && cell->second;
  }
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
      pairs += a < b && Compatible(a, b);
    }
  }
  EXPECT_EQ(pairs, 1683);
  EXPECT_EQ(fans().compatibility.count(42), 0u) << "no fan goes with 42";
  for (int a = 0; a < kFanCount; ++a) {
    EXPECT_FALSE(HasEntry(a, 42)) << a;
    if (a != 42 && a != 80) {
      EXPECT_TRUE(Compatible(80, a)) << a;
    }
  }
  EXPECT_EQ(fans().compatibility[80].size(), 79u);
  EXPECT_TRUE(Compatible(0, 10));
  EXPECT_TRUE(Compatible(10, 0));
  EXPECT_FALSE(HasEntry(0, 59));
  EXPECT_TRUE(Compatible(31, 57));
  EXPECT_FALSE(Compatible(18, 61)) << "seven pairs are concealed already";
}

TEST_F(BoundFanTable, BindingFillsOrderAndChecks) {
  ASSERT_EQ(fans().evaluationOrder.size(), 81u);
  for (int id = 0; id < kFanCount; ++id) {
    EXPECT_EQ(fans().evaluationOrder[id], id);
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
  for (int id = 0; id < kFanCount; ++id) EXPECT_EQ(fans.GetFanCheck(id)->Check(0, 0), 0) << id;
  const MahjongTile hand[2] = {0x11, 0x11};
  EXPECT_FALSE(fans.IsWinningHand(hand, 2, 0, 0));
  EXPECT_EQ(fans.MapJoker(0x11), 0x11);
}

TEST_F(BoundFanTable, ForwardingUsesTheBoundJokers) {
  const MahjongTile jokers[1] = {0x53};
  const MahjongTile proxies[1] = {0x61};
  state.tableRecord.SetJokers(jokers, 1);
  state.tableRecord.SetProxies(proxies, 1);
  EXPECT_EQ(fans().MapJoker(0x53), JOKER_MARK);
  EXPECT_EQ(fans().MapJoker(0x61), 0x53);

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
    uint8_t found = 99;
    EXPECT_TRUE(fans().CountTiles(tiles, 3, r.ignoreJokers, r.ignoreProxies, counts, &found));
    EXPECT_EQ(counts[0x53], r.jokerCell) << r.name;
    EXPECT_EQ(counts[0x61], r.proxyCell) << r.name;
    EXPECT_EQ(found, r.jokers) << r.name;
  }

  const auto wins = test::ParseTiles("123m 456m 789m 11s 23p 7z");  // 7z is the joker
  const uint8_t n = static_cast<uint8_t>(wins.size());
  EXPECT_TRUE(fans().IsWinningHand(wins.data(), n, 0, 0));
  EXPECT_FALSE(fans().IsWinningHand(wins.data(), n, 1, 0));
  EXPECT_TRUE(fans().HoldsChowAt(wins.data(), n, 0x14));
  EXPECT_FALSE(fans().HoldsChowAt(wins.data(), n, 0x18));
  EXPECT_FALSE(fans().HoldsChowAt(wins.data(), n, 0x41));
  const auto three = test::ParseTiles("111m 2222m 555z 777z");
  EXPECT_TRUE(fans().HoldsThreeOf(three.data(), 13, 0x11));
  EXPECT_FALSE(fans().HoldsThreeOf(three.data(), 13, 0x12)) << "four is not three";
  EXPECT_TRUE(fans().HoldsThreeOf(three.data(), 13, 0x51));
  EXPECT_FALSE(fans().HoldsThreeOf(three.data(), 13, 0x53)) << "jokers are counted apart";

  MahjongTile hand[4] = {0x23, 0x53, 0x11, 0x53};
  EXPECT_TRUE(fans().SortHand(hand, 4));
  EXPECT_EQ(test::FormatTiles({hand, hand + 4}), "53 53 11 23");
}

}  // namespace
}  // namespace mahjong
