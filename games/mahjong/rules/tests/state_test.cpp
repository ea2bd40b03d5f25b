// The rules-state operations on a table record built by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mahjong/game_state.h"
#include "record_fields.h"
#include "tile_notation.h"

namespace mahjong {
namespace {

using test::FormatTiles;
using test::ParseTiles;
using Tiles = std::vector<MahjongTile>;

// GoogleTest builds a new fixture for each test, so changes to the record, options or counts do
// not carry over from one test to the next.
class StateTest : public ::testing::Test {
 protected:
  StateTest() {
    // This call points the state's table, options and rules at its own members. Without it the
    // operations have no parts to work on and answer false, as the UnboundState test shows.
    state.SetRuleOptions(MahjongRuleOptions());
    // Wall position p holds the byte p + 1, so every draw shows its position.
    MahjongTile wall[kWallRoom];
    // Starting at 1 also keeps 0 free to mean a position whose tile has been taken.
    for (int p = 0; p < kWallRoom; ++p) wall[p] = static_cast<MahjongTile>(p + 1);
    // The wall in play has 136 positions, 0 to 135, and the draw tests wrap at that size rather
    // than at kWallRoom.
    record().SetWall(wall, 136);
  }

  MahjongTableRecord& record() { return state.tableRecord; }
  MahjongRuleOptions& options() { return state.ruleOptions; }

  // A failed ASSERT here leaves only this helper, and the calling test runs on with whatever hand
  // the seat had.
  void Hand(int16_t seat, const char* tiles) {
    const Tiles hand = ParseTiles(tiles);
    ASSERT_TRUE(record().SetHand(seat, hand.data(), static_cast<uint8_t>(hand.size())));
  }
  // Just the first handCount tiles are shown. The drawn tile is held apart from them, so it
  // appears here only after it has been merged into the hand.
  std::string HandOf(int16_t seat) {
    return FormatTiles(Tiles(record().handTiles[seat], record().handTiles[seat] + record().handCount[seat]));
  }
  // The whole block is replaced on each call, so an action that is not listed becomes forbidden
  // even if an earlier call allowed it.
  void Allow(std::initializer_list<int> actions) {
    uint8_t block[kAllowedActionCount] = {};
    for (int a : actions) block[a] = 1;
    state.SetAllowedActions(block);
  }
  void Jokers(Tiles jokers) {
    record().SetJokers(jokers.data(), static_cast<uint8_t>(jokers.size()));
  }

  MahjongGameState state;
};

TEST_F(StateTest, SetRuleOptionsPointsThePartsAtItsOwnMembers) {
  EXPECT_EQ(state.table, &state.tableRecord);
  EXPECT_EQ(state.options, &state.ruleOptions);
  EXPECT_EQ(state.rules, &state.fanRules);
  MahjongRuleOptions changed;
  changed.arrangeMode = 3;
  // A second call replaces the option values.
  state.SetRuleOptions(changed);
  EXPECT_EQ(state.ruleOptions.arrangeMode, 3);
}

// This uses TEST rather than the fixture, so SetRuleOptions has not run and the state has no
// table, options or rules.
TEST(UnboundState, OperationsAnswerFalseWithoutTheirParts) {
  MahjongGameState state;
  std::vector<MeldEntry> melds;
  EXPECT_FALSE(state.DrawFromBack());
  EXPECT_FALSE(state.Discard(0, 0x11));
  // Either a false answer or an empty list is accepted, because GetKongOptions may return true
  // while offering nothing.
  EXPECT_FALSE(state.GetKongOptions(0, melds) && !melds.empty());
  EXPECT_FALSE(state.IsWallExhausted());
  EXPECT_FALSE(state.RebuildTileCounts(0));
  EXPECT_FALSE(state.IsStarted());
  // The started flag works without the bound parts, so StartHand and StopHand can be called on an
  // unbound state.
  state.StartHand();
  EXPECT_TRUE(state.IsStarted());
  state.StopHand();
  EXPECT_FALSE(state.IsStarted());
}

TEST_F(StateTest, DrawsFromBothEndsOfTheWall) {
  struct Row {
    const char* name;
    bool back;
    uint8_t jokersInPlay;
    int position, skip;
    int drawn, next;
  };
  // The drawn column is the position the tile comes from, and next is where the cursor ends up.
  // With jokers in play, a back cursor on skip position 10 draws from 9 and moves to 8. A front
  // cursor at 135 that must skip wraps first, draws from 0 and moves to 1. A skip of 99 lies away
  // from all the positions used.
  const Row rows[] = {
      {"back at 0 wraps to the wall size", true, 0, 0, 99, 0, 135},
      {"back steps down", true, 0, 10, 99, 10, 9},
      {"back skips with jokers in play", true, 1, 10, 10, 9, 8},
      {"back ignores the skip without jokers", true, 0, 10, 10, 10, 9},
      {"front steps up", false, 0, 10, 99, 10, 11},
      {"front wraps at the wall size", false, 0, 135, 99, 135, 0},
      {"front skips with jokers in play", false, 1, 10, 10, 11, 12},
      {"front ignores the skip without jokers", false, 0, 10, 10, 10, 11},
      {"front skip past the end wraps first", false, 1, 135, 135, 0, 1},
  };
  for (const Row& r : rows) {
    MahjongTile wall[kWallRoom];
    for (int p = 0; p < kWallRoom; ++p) wall[p] = static_cast<MahjongTile>(p + 1);
    // Every draw zeroes its wall position, so the wall is refilled before each row.
    record().SetWall(wall, 136);
    // The count must go from 5 to 6 in the skipping rows as well: passing over a position is not a
    // draw.
    record().drawCount = 5;
    options().jokersInPlay = r.jokersInPlay;
    record().wallSkipPosition = static_cast<uint8_t>(r.skip);
    (r.back ? record().wallBack : record().wallFront) = r.position;
    EXPECT_TRUE(r.back ? state.DrawFromBack() : state.DrawFromFront()) << r.name;
    // The wall byte is the position plus one, so a draw from position 10 yields 11.
    EXPECT_EQ(record().lastDrawnTile, r.drawn + 1) << r.name;
    EXPECT_EQ(record().drawPosition, r.drawn) << r.name;
    EXPECT_EQ(record().wallTiles[r.drawn], 0) << r.name;
    EXPECT_EQ(r.back ? record().wallBack : record().wallFront, r.next) << r.name;
    EXPECT_EQ(record().drawCount, 6) << r.name;
  }
}

TEST_F(StateTest, WallIsExhaustedOneDrawEarlierWithJokers) {
  struct Row {
    uint8_t jokersInPlay, drawCount;
    bool exhausted;
  };
  // With jokers in play one position is passed over, leaving 135 of the 136 tiles to draw. The
  // match is on that exact count, 136 without jokers and 135 with them, not on reaching or passing
  // it.
  const Row rows[] = {{0, 134, false}, {0, 135, false}, {0, 136, true},
                      {1, 134, false}, {1, 135, true},  {1, 136, false}};
  for (const Row& r : rows) {
    options().jokersInPlay = r.jokersInPlay;
    record().drawCount = r.drawCount;
    EXPECT_EQ(state.IsWallExhausted(), r.exhausted) << int(r.jokersInPlay) << " " << int(r.drawCount);
  }
}

TEST_F(StateTest, TakingAndDiscardingTheDrawnTile) {
  options().arrangeMode = 1;  // keep the order to see exactly what moves
  Hand(0, "9m 123s");
  // The caller supplies both the tile and its wall position, and the tile need not match the wall:
  // position 40 holds 41 (0x29) here, yet 0x35 is taken. The position is emptied and the tile is
  // kept beside the hand, not in it.
  EXPECT_TRUE(state.TakeDrawnTile(0, 0x35, 40));
  EXPECT_EQ(record().wallTiles[40], 0);
  EXPECT_EQ(record().drawnTile[0], 0x35);
  EXPECT_EQ(record().hasDrawnTile[0], 1);
  EXPECT_EQ(record().lastDrawnTile, 0x35);
  EXPECT_EQ(record().drawSeat, 0);
  EXPECT_EQ(record().drawPosition, 40);
  // The counts include the drawn tile although it is not yet part of the hand.
  EXPECT_EQ(state.tileCounts[0][0x35], 1);

  // Discarding the drawn tile itself leaves the four hand tiles as they were.
  EXPECT_TRUE(state.Discard(0, 0x35));
  EXPECT_EQ(HandOf(0), "19 21 22 23");
  EXPECT_EQ(record().hasDrawnTile[0], 0);
  EXPECT_EQ(record().discardTile, 0x35);
  EXPECT_EQ(record().discardSeat, 0);
  EXPECT_EQ(state.tileCounts[0][0x35], 0);

  EXPECT_TRUE(state.TakeDrawnTile(0, 0x35, 41));
  // This time the discard comes from the hand, so the held 0x35 is merged to fill the gap. In this
  // mode it goes to the end: 19 21 23 35.
  EXPECT_TRUE(state.Discard(0, 0x22));
  EXPECT_EQ(HandOf(0), "19 21 23 35");
  EXPECT_EQ(record().hasDrawnTile[0], 0);
  EXPECT_EQ(record().discardCount[0], 0) << "the view fills the discards";

  // A second draw while holding one merges the first into the hand.
  EXPECT_TRUE(state.TakeDrawnTile(0, 0x41, 42));
  EXPECT_TRUE(state.TakeDrawnTile(0, 0x42, 43));
  EXPECT_EQ(HandOf(0), "19 21 23 35 41");
  EXPECT_EQ(record().drawnTile[0], 0x42);
}

TEST_F(StateTest, AFailedDiscardOrFlowerChangesNothing) {
  Hand(1, "123m");
  record().SetDrawn(1, 0x61, 1);
  // The whole record is compared byte by byte, so a partial change to any of its fields would
  // show. The tile counts belong to the state, outside the record, and are not covered.
  std::vector<uint8_t> before(sizeof(MahjongTableRecord));
  std::memcpy(before.data(), &record(), before.size());
  // The four refusals have different causes: a tile the seat does not hold, a flower other than
  // the drawn 0x61, a seat past the last one, and a negative seat.
  EXPECT_FALSE(state.Discard(1, 0x19));
  EXPECT_FALSE(state.ExposeFlower(1, 0x62));
  EXPECT_FALSE(state.Discard(2, 0x11));
  EXPECT_FALSE(state.TakeDrawnTile(-1, 0x11, 0));
  EXPECT_EQ(0, std::memcmp(before.data(), &record(), before.size()));
}

TEST_F(StateTest, AfterADiscardTheHandFollowsTheArrangeMode) {
  struct Row {
    uint8_t mode;
    const char* after;
  };
  // Hand 23s 111s 9p 5m, drawn 7m, then 9p is discarded.
  const Row rows[] = {{0, "15 17 21 21 21 22 23"},
                      {2, "21 21 21 15 17 22 23"},
                      {3, "21 21 21 15 17 22 23"},
                      {1, "22 23 21 21 21 15 17"},
                      {7, "22 23 21 21 21 15 17"}};
  for (const Row& r : rows) {
    options().arrangeMode = r.mode;
    Hand(0, "23s 111s 9p 5m");
    record().SetDrawn(0, 0x17, 1);
    // Clearing the counts shows that Discard recounts the hand. Merely lowering the cell of the
    // discarded tile could not bring 0x21 from 0 to 3.
    std::memset(state.tileCounts[0], 0, kTileCells);
    EXPECT_TRUE(state.Discard(0, 0x39));
    EXPECT_EQ(HandOf(0), r.after) << "mode " << int(r.mode);
    EXPECT_EQ(state.tileCounts[0][0x21], 3) << "mode " << int(r.mode);
    EXPECT_EQ(state.tileCounts[0][0x39], 0) << "mode " << int(r.mode);
  }
}

// Mode 1 would keep the order after a discard, but here the hand 19 62 11 with 64 drawn becomes 11
// 19 64: the exposed flower leaves, the drawn tile is merged and the result is sorted.
TEST_F(StateTest, ExposeFlowerAlwaysSorts) {
  options().arrangeMode = 1;
  Hand(0, "9m 2f 1m");
  record().SetDrawn(0, 0x64, 1);
  EXPECT_TRUE(state.ExposeFlower(0, 0x62));
  EXPECT_EQ(HandOf(0), "11 19 64");
  EXPECT_EQ(record().flowerCount[0], 1);
  EXPECT_EQ(record().flowers[0][0], 0x62);
  // One flower, 0x64, is still in the hand. Exposing it as well turns the answer to false, and it
  // goes behind 0x62 in the exposed list.
  EXPECT_TRUE(state.HasFlowerCounted(0));
  EXPECT_TRUE(state.ExposeFlower(0, 0x64));
  EXPECT_FALSE(state.HasFlowerCounted(0));
  EXPECT_EQ(record().flowers[0][1], 0x64);
}

TEST_F(StateTest, SetWinnerByTheLastAction) {
  struct Row {
    uint8_t action;
    uint8_t resultKind;
    int16_t payer;
  };
  // discardSeat 1, drawSeat 0; 7 and 4 mark the untouched result and payer.
  const Row rows[] = {{3, 1, 4}, {2, 2, 1}, {6, 3, 0}, {7, 3, 0}, {8, 3, 0}, {9, 7, 4}, {0, 7, 4}};
  // Action 2 makes the discarder, seat 1, the payer with result 2. Actions 6, 7 and 8 make the
  // drawing seat, 0, the payer with result 3. Action 3 sets result 1 and leaves the payer alone,
  // while 9 and 0 set just the winner. The fields are reset for each row so that an untouched
  // value can be told from a written one.
  for (const Row& r : rows) {
    record().action = r.action;
    record().discardSeat = 1;
    record().drawSeat = 0;
    record().resultKind = 7;
    record().payerSeat = 4;
    record().winnerSeat = -1;
    EXPECT_TRUE(state.SetWinner(1));
    EXPECT_EQ(record().winnerSeat, 1) << int(r.action);
    EXPECT_EQ(record().resultKind, r.resultKind) << int(r.action);
    EXPECT_EQ(record().payerSeat, r.payer) << int(r.action);
  }
  EXPECT_TRUE(state.SetDrawnHand());
  EXPECT_EQ(record().resultKind, 5);
  EXPECT_TRUE(state.EndPlay());
  EXPECT_EQ(record().action, 9);
}

TEST_F(StateTest, ClaimQueriesFollowTheAllowedActions) {
  Jokers({0x53});
  Hand(1, "46m 55p");
  record().discardSeat = 0;
  std::vector<MeldEntry> out;
  struct Row {
    const char* name;
    std::initializer_list<int> allowed;
    MahjongTile discard;
    bool chow, pung;
  };
  // The hand is 14 16 35 35. A discarded 0x15 fits between the first two for a chow, and 0x35
  // completes a pung with the pair. Having the tiles is not enough, since the action must be
  // allowed too, and a discarded joker cannot be claimed even when both are.
  const Row rows[] = {
      {"nothing allowed", {}, 0x15, false, false},
      {"chow allowed", {kAllowChow}, 0x15, true, false},
      {"joker discard with chow allowed", {kAllowChow, kAllowPung}, 0x53, false, false},
      {"pung allowed", {kAllowPung}, 0x35, false, true},
  };
  for (const Row& r : rows) {
    Allow(r.allowed);
    record().discardTile = r.discard;
    EXPECT_EQ(state.GetChowOptions(1, out), r.chow) << r.name;
    EXPECT_EQ(out.empty(), !r.chow) << r.name;
    EXPECT_EQ(state.GetPungOptions(1, out), r.pung) << r.name;
  }
  // The loop ended on a pung row, so the chow claim is set up again. The two refusals below then
  // come from the seat number alone.
  Allow({kAllowChow});
  record().discardTile = 0x15;
  EXPECT_FALSE(state.GetChowOptions(2, out));
  EXPECT_FALSE(state.GetChowOptions(-1, out));
}

TEST_F(StateTest, KongOptionsListExposedThenConcealedThenAdded) {
  Allow({kAllowExposedKong, kAllowConcealedKong, kAllowAddedKong});
  EXPECT_EQ(state.MayKong(), 1);
  // Each kind of kong has one source here: the discarded 0x17 joins 777m, the four 0x31 are in the
  // hand, and the single 0x25 extends the exposed pung. The drawn 0x44 takes part in none.
  Hand(0, "777m 1111p 5s");
  record().SetDrawn(0, 0x44, 1);
  const MeldEntry pung = {kMeldPung, 3, {0x25, 0x25, 0x25, 0x25}, 1};
  record().SetMelds(0, &pung, 1);
  record().discardTile = 0x17;
  record().discardSeat = 1;
  record().drawSeat = 0;
  std::vector<MeldEntry> out;
  EXPECT_TRUE(state.GetKongOptions(0, out));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].kind, kMeldExposedKong);
  // An exposed kong records the seat that discarded the tile, here 1, not the seat that claims it.
  EXPECT_EQ(out[0].seat, 1);
  EXPECT_EQ(out[1].kind, kMeldConcealedKong);
  EXPECT_EQ(out[1].tiles[0], 0x31);
  EXPECT_EQ(out[2].kind, kMeldAddedKong);
  EXPECT_EQ(out[2].tiles[0], 0x25);

  // The array forms copy no more than the caller's room.
  MeldEntry array[2] = {};
  // Starting at -1 shows that the call writes the count. With room for two entries the added kong,
  // third in the list, is dropped and the call still succeeds.
  int count = -1;
  EXPECT_TRUE(state.GetKongOptionArray(0, &count, array, 2));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(array[1].kind, kMeldConcealedKong);
  EXPECT_TRUE(state.GetKongOptionArray(0, &count, array, 0));
  EXPECT_EQ(count, 0);
  // Chow is not allowed here, so the answer is false, but the count is still set to 0 and can be
  // read after a refusal.
  EXPECT_FALSE(state.GetChowOptionArray(0, &count, array, 2));
  EXPECT_EQ(count, 0);

  // The concealed kong carries the drawing seat, whatever seat asks.
  record().drawSeat = 1;
  EXPECT_TRUE(state.GetConcealedKongOptions(0, out));
  EXPECT_EQ(out[0].seat, 1);

  Allow({});
  EXPECT_EQ(state.MayKong(), 0);
  // With no kong allowed the call still returns true, unlike GetChowOptions, which answers false
  // when it offers nothing. Callers have to look at the list.
  EXPECT_TRUE(state.GetKongOptions(0, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(StateTest, FlowersInHandListTheDrawnFlowerLast) {
  Hand(1, "3f 1m 1f");
  record().SetDrawn(1, 0x68, 1);
  std::vector<MahjongTile> flowers;
  EXPECT_TRUE(state.FlowersInHand(1, flowers));
  // Flowers keep their hand order, 63 before 61, with no sorting, and 0x68 comes last because it
  // is the drawn tile. The array form with room for two therefore loses the drawn one.
  EXPECT_EQ(FormatTiles(flowers), "63 61 68");
  MahjongTile array[2];
  int count = 0;
  EXPECT_TRUE(state.FlowerArray(1, &count, array, 2));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(array[1], 0x61);
  // A refused seat also empties the list, so the three flowers from the earlier call do not
  // linger.
  EXPECT_FALSE(state.FlowersInHand(2, flowers));
  EXPECT_TRUE(flowers.empty());
}

TEST_F(StateTest, TileCountsAndTheirCopy) {
  Jokers({0x15});
  Hand(0, "5m 5m 1p 1p");
  record().SetDrawn(0, 0x31, 1);
  EXPECT_TRUE(state.RebuildTileCounts(0));
  // Both 0x15 are jokers and go to the joker count. The cell for 0x31 reaches 3, two from the hand
  // and one drawn.
  EXPECT_EQ(state.GetJokerCount(0), 2);
  EXPECT_EQ(state.GetJokerCount(5), 0);
  EXPECT_EQ(state.MapJokerTile(0x15), JOKER_MARK);
  struct Row {
    int length;
    int copied;
  };
  // A length of 0, below 0 or too large copies nothing and still returns true, so the return value
  // does not tell whether data was written. Length 0x32 copies cells 0 to 0x31, just enough to
  // include the cell checked below.
  const Row rows[] = {{0, 0}, {200, 0}, {-1, 0}, {0x32, 0x32}, {128, 128}};
  for (const Row& r : rows) {
    uint8_t out[kTileCells + 80];
    // The fill value marks bytes the copy did not touch, and the extra 80 bytes give an overlong
    // copy somewhere to show up.
    std::memset(out, 0xEE, sizeof(out));
    EXPECT_TRUE(state.CopyTileCounts(0, out, r.length)) << r.length;
    EXPECT_EQ(out[0x31], r.copied > 0x31 ? 3 : 0xEE) << r.length;
    // The byte right after the copied part must still hold the fill; for length 0x32 that is index
    // 0x32.
    if (r.copied < kTileCells) {
      EXPECT_EQ(out[r.copied], 0xEE) << r.length;
    }
  }
  uint8_t out[kTileCells];
  EXPECT_FALSE(state.CopyTileCounts(2, out, 10));
}

TEST_F(StateTest, ResetHandClearsExactlyItsFields) {
  // These names are matched as text against those from FieldsOf. A record field it reports that is
  // not named here is expected to be cleared, so a new field that must survive StartHand has to be
  // added to this list.
  const char* kept[] = {"entrySeats", "startBlock",  "startSeat2", "startByte2", "dealerSeat",
                        "startValue3", "discardTile", "kongTile",   "resultKind", "winnerSeat"};
  // A non-zero fill separates the two outcomes: a kept field still shows 0x5A and a cleared one
  // shows 0.
  test::FillFields(record(), 0x5A);
  const MahjongTile list[3] = {0x11, 0x12, 0x13};
  // Both lists are filled first, so the zero counts at the end prove that StartHand emptied them.
  ASSERT_TRUE(state.SetTileLists(list, 3, list, 2));
  state.StartHand();
  EXPECT_TRUE(state.IsStarted());
  for (const test::RecordField& field : test::FieldsOf(record())) {
    bool keep = false;
    for (const char* name : kept) keep |= std::string(name) == field.name;
    if (keep) {
      EXPECT_TRUE(field.IsFilled(0x5A)) << field.name << " is kept";
    } else {
      EXPECT_TRUE(field.IsZero()) << field.name << " is cleared";
    }
  }
  EXPECT_EQ(state.listA.count, 0);
  EXPECT_EQ(state.listB.count, 0);
}

TEST_F(StateTest, AllowedActionGettersReadTheirBytes) {
  uint8_t block[kAllowedActionCount];
  // Each byte is its index plus 10, so a getter that read the wrong place would return a different
  // number. The getters hand back the raw byte: MayPass gives 17 because it reads index 7.
  for (int i = 0; i < kAllowedActionCount; ++i) block[i] = static_cast<uint8_t>(10 + i);
  EXPECT_TRUE(state.SetAllowedActions(block));
  EXPECT_EQ(0, std::memcmp(state.GetAllowedActions(), block, kAllowedActionCount));
  EXPECT_EQ(state.MayDiscard(), 10);
  EXPECT_EQ(state.MayChow(), 11);
  EXPECT_EQ(state.MayPung(), 12);
  EXPECT_EQ(state.MayExposedKong(), 13);
  EXPECT_EQ(state.MayConcealedKong(), 14);
  EXPECT_EQ(state.MayAddedKong(), 15);
  EXPECT_EQ(state.MayPass(), 17);
  EXPECT_EQ(state.MayReady(), 18);
  EXPECT_EQ(state.MayWin(), 19);
  // This getter returns 0 although no byte in the block is zero, so its answer does not come from
  // the block.
  EXPECT_EQ(state.ReservedMay1(), 0);
}

TEST_F(StateTest, SeatValuesMarksAndTileLists) {
  record().seatValuesA[1] = 7;
  record().seatValuesB[0] = 9;
  EXPECT_EQ(state.GetSeatValueA(1), 7);
  EXPECT_EQ(state.GetSeatValueB(0), 9);
  // An out-of-range seat reads as 0, which looks the same as a stored zero. MarkSeat reports such
  // a seat by returning false.
  EXPECT_EQ(state.GetSeatValueA(2), 0);
  EXPECT_EQ(state.GetSeatValueB(-1), 0);
  EXPECT_TRUE(state.MarkSeat(1));
  EXPECT_EQ(record().seatMarks[1], 1);
  EXPECT_FALSE(state.MarkSeat(2));

  // The array has 23 entries so that the refused length below still describes real storage. A list
  // may hold up to 22 tiles.
  MahjongTile tiles[23] = {0x11, 0x12};
  EXPECT_TRUE(state.SetTileLists(tiles, 2, tiles, 22));
  EXPECT_EQ(state.listA.count, 2);
  EXPECT_EQ(state.listB.count, 22);
  // The second list would fit, but the first is one too long, so both keep their earlier contents.
  EXPECT_FALSE(state.SetTileLists(tiles, 23, tiles, 1));
  EXPECT_EQ(state.listA.count, 2) << "refused whole";
  EXPECT_EQ(state.listB.count, 22);
}

}  // namespace
}  // namespace mahjong
