// What every fan check shares: the guard, the fans without a rule, the
// winning tile and the meld-tile lists.
#include <gtest/gtest.h>

#include <cstring>

#include "hand_builder.h"
#include "mahjong/game_state.h"

namespace mahjong {
namespace {

using test::HandBuilder;

class FanProtocol : public ::testing::Test {
 protected:
  FanProtocol() { state.SetRuleOptions(MahjongRuleOptions()); }
  uint8_t Check(int id, int16_t seat = 0) { return state.fanTable.GetFanCheck(id)->Check(seat, 0); }

  MahjongGameState state;
};

TEST_F(FanProtocol, SeatsOutsideZeroAndOneGiveZeroAndLeaveTheLedger) {
  // A hand that fires seeding and counting fans for seat 0.
  HandBuilder(state).Concealed("123s 456s 789s 123m 5p").Win("self 5p");
  ASSERT_NE(test::EvaluateFans(state.fanTable, 0).size(), 0u);
  state.tableRecord.SetHand(1, state.tableRecord.handTiles[0], state.tableRecord.handCount[0]);
  SetLedger before = state.fanTable.ledger;
  before.prepared = 0;
  state.fanTable.ledger.prepared = 0;
  for (int16_t seat : {int16_t(-1), int16_t(2), int16_t(-32768), int16_t(300)}) {
    for (int id = 0; id < kFanCount; ++id) {
      EXPECT_EQ(Check(id, seat), 0) << "fan " << id << " seat " << seat;
    }
    EXPECT_EQ(0, std::memcmp(&before, &state.fanTable.ledger, sizeof(SetLedger))) << seat;
  }
}

TEST_F(FanProtocol, FansWithoutARuleNeverFire) {
  const test::HandDescription hands[] = {
      {"111z 222z 333z 444z 5z", "", "self 5z"},
      {"123m 456m 789m 11s 23p", "", "discard 1p"},
      {"5555z 666z", "p777z a1111m", "kong 6z"},
      {"", "", ""},
  };
  for (const auto& hand : hands) {
    test::Describe(state, hand);
    for (int id : {42, 59, 60, 80}) {
      EXPECT_EQ(Check(id, 0), 0) << id << " " << hand.concealed;
      EXPECT_EQ(Check(id, 1), 0) << id << " " << hand.concealed;
    }
  }
}

TEST_F(FanProtocol, TheWinningTileFollowsTheAction) {
  // "单钓将" fires exactly when the winning tile is 5s (the single wait).
  struct Row {
    uint8_t action;
    MahjongTile last, discard, kong;
    bool single;
  };
  const Row rows[] = {
      {3, 0x25, 0x11, 0x11, true},  {3, 0x11, 0x25, 0x25, false}, {2, 0x11, 0x25, 0x11, true},
      {2, 0x25, 0x11, 0x25, false}, {8, 0x11, 0x11, 0x25, true},  {6, 0x11, 0x11, 0x25, true},
      {9, 0x11, 0x11, 0x25, true},  {0, 0x25, 0x25, 0x11, false},
  };
  for (const Row& r : rows) {
    HandBuilder(state).Concealed("123m 456m 789m 123s 5s").Action(r.action);
    state.tableRecord.lastDrawnTile = r.last;
    state.tableRecord.discardTile = r.discard;
    state.tableRecord.kongTile = r.kong;
    EXPECT_EQ(Check(78), r.single) << "action " << int(r.action);
  }
}

TEST_F(FanProtocol, AKongAddsThreeTilesToTheMeldListLikeAPung) {
  // "一色四节高" needs 3 of each of 5m..8m in the three-tile meld list.
  for (const char* meld : {"p555m", "k5555m", "a5555m", "j5555m"}) {
    HandBuilder(state).Concealed("666m 777m 888m 1s").Melds(meld).Win("discard 1s");
    EXPECT_EQ(Check(14), 1) << meld;
    EXPECT_EQ(Check(63), 0) << meld << ": no tile four times";
  }
  HandBuilder(state).Concealed("666m 777m 888m 1s").Melds("c567m").Win("discard 1s");
  EXPECT_EQ(Check(14), 0);
}

TEST_F(FanProtocol, AHandLongerThanTheLedgerRunsThroughEveryCheck) {
  // 22 concealed tiles and five melds: outside the checks' contract, yet no
  // check reads or writes past its arrays (the sanitizer build shows it).
  HandBuilder(state)
      .Concealed("1112223334445m 55566677s 8s")
      .Melds("c123p p999p a1111z k2222z j3333z")
      .Win("self 5m");
  state.fanTable.ledger.prepared = 0;
  const SetLedger before = state.fanTable.ledger;
  for (int id = 0; id < kFanCount; ++id) Check(id);
  for (int id : {22, 23, 27, 29, 31, 38, 40, 41, 50, 64, 68, 69, 70, 71})
    EXPECT_EQ(Check(id), 0) << "combination fan " << id << " on 23 tiles";
  EXPECT_EQ(0, std::memcmp(&before, &state.fanTable.ledger, sizeof(SetLedger)));
}

}  // namespace
}  // namespace mahjong
