// Tile codes, names, melds on the wire, the table record and the options.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mahjong/game_state.h"
#include "mahjong/rule_options.h"
#include "mahjong/table_record.h"
#include "mahjong/tile_rules.h"
#include "record_fields.h"

namespace mahjong {
namespace {

// Both objects are called through the RulesObject base, so the rules and the game state must
// agree. Suits outside 1 to 7 answer 0 for both ends.
TEST(SuitTable, EveryRulesObjectAnswersTheSameSuitTable) {
  struct Row {
    int suit;
    MahjongTile first, last;
  };
  const Row rows[] = {{-1, 0, 0},      {0, 0, 0},       {1, 0x11, 0x19}, {2, 0x21, 0x29},
                      {3, 0x31, 0x39}, {4, 0x41, 0x44}, {5, 0x51, 0x53}, {6, 0x61, 0x68},
                      {7, 0x71, 0x76}, {8, 0, 0},       {200, 0, 0}};
  FanRules rules;
  MahjongGameState state;
  const RulesObject* objects[] = {&rules, &state};
  for (const RulesObject* object : objects) {
    EXPECT_EQ(object->GetSeatCount(), 2);
    for (const Row& row : rows) {
      EXPECT_EQ(object->GetFirstTile(row.suit), row.first) << "suit " << row.suit;
      EXPECT_EQ(object->GetLastTile(row.suit), row.last) << "suit " << row.suit;
    }
  }
}

// The 43 names are 27 suit tiles, 4 winds, 3 dragons, 8 flowers and the blank at 0x71. The codes
// 0x72 and 0x76 lie inside suit 7 of the suit table, yet they get the error name.
TEST(TileNames, FortyThreeNamesInFaceOrderAndAnErrorName) {
  struct Row {
    MahjongTile tile;
    const char* name;
  };
  const Row rows[] = {{0x11, "一万"}, {0x19, "九万"}, {0x25, "五条"}, {0x37, "七筒"},
                      {0x41, "东风"}, {0x44, "北风"}, {0x51, "红中"}, {0x52, "发财"},
                      {0x53, "白板"}, {0x61, "梅花"}, {0x68, "冬花"}, {0x71, "空白"},
                      {0x00, "错误"}, {0x10, "错误"}, {0x1A, "错误"}, {0x45, "错误"},
                      {0x72, "错误"}, {0x76, "错误"}, {0xFF, "错误"}};
  for (const Row& row : rows) {
    EXPECT_STREQ(TileName(row.tile), row.name) << std::hex << int(row.tile);
  }
  EXPECT_EQ(TileNameIndex(0x11), 0);
  EXPECT_EQ(TileNameIndex(0x71), kTileNameCount - 1);
  // Checks that the code list and TileNameIndex are inverses over the whole table.
  for (int i = 0; i < kTileNameCount; ++i) EXPECT_EQ(TileNameIndex(kTileNameCodes[i]), i);
}

TEST(MeldEntryWire, RoundTripsWithALittleEndianSignedSeat) {
  MeldEntry meld;
  meld.kind = kMeldChow;
  meld.tileCount = 3;
  meld.tiles[0] = 0x24;
  meld.tiles[1] = 0x22;
  meld.tiles[2] = 0x23;
  meld.tiles[3] = 0x22;
  // As a signed 16-bit value -2 is 0xFFFE, hence the bytes FE FF at the end, low byte first.
  meld.seat = -2;
  uint8_t bytes[kMeldEntryBytes];
  EncodeMeldEntry(meld, bytes);
  const uint8_t expected[] = {1, 3, 0x24, 0x22, 0x23, 0x22, 0xFE, 0xFF};
  EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof(expected)));
  const MeldEntry back = DecodeMeldEntry(bytes);
  // Comparing raw memory also covers the fourth tile, which must survive although tileCount is 3.
  EXPECT_EQ(0, std::memcmp(&back, &meld, sizeof(meld)));
  // The seat bytes 02 01 read as 2 + 1 * 256 = 258; swapped bytes would give 513.
  const uint8_t seat258[] = {2, 3, 0x15, 0x15, 0x15, 0x15, 0x02, 0x01};
  EXPECT_EQ(DecodeMeldEntry(seat258).seat, 258);
  FanRules rules;
  // The tiles come in the order 4, 2, 3, so taking the first one would not pass.
  EXPECT_EQ(rules.LowestOfChow(meld.tiles[0], meld.tiles[1], meld.tiles[2]), 0x22);
}

class TableRecordTest : public ::testing::Test {
 protected:
  // The record's bytes, to show that a refused call changed nothing.
  std::vector<uint8_t> Snapshot() const {
    // Depends on entryCount being the first member and payerSeat the last. A member placed outside
    // that span would escape the comparison.
    const auto* begin = reinterpret_cast<const uint8_t*>(&record.entryCount);
    const auto* end = reinterpret_cast<const uint8_t*>(&record.payerSeat + 1);
    return std::vector<uint8_t>(begin, end);
  }

  MahjongTableRecord record;
};

TEST_F(TableRecordTest, HandWithDrawnTileAndTheDrawnFlag) {
  const MahjongTile hand[13] = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                                0x18, 0x19, 0x21, 0x22, 0x23, 0x24};
  ASSERT_TRUE(record.SetHand(1, hand, 13));
  struct Row {
    const char* name;
    uint8_t flag;
    MahjongTile drawn;
    uint8_t count;
    MahjongTile last;
  };
  const Row rows[] = {{"drawn tile appended last", 1, 0x35, 14, 0x35},
                      {"no drawn tile", 0, 0x35, 13, 0x24}};
  // Both rows use the same record, so the second also shows that the tile drawn in the first no
  // longer counts: 13 tiles, ending in the hand's own 0x24.
  for (const Row& row : rows) {
    record.SetDrawn(1, row.drawn, row.flag);
    // One cell more than kHandRoom leaves space for the drawn tile after a full hand.
    MahjongTile out[kHandRoom + 1] = {};
    uint8_t count = 99;
    EXPECT_TRUE(record.GetHandWithDrawn(1, out, &count)) << row.name;
    EXPECT_EQ(count, row.count) << row.name;
    EXPECT_EQ(out[count - 1], row.last) << row.name;
    EXPECT_EQ(0, std::memcmp(out, hand, 13)) << row.name;
  }
}

TEST_F(TableRecordTest, DrawnFlagKeepsTheOldTileButReportsNone) {
  record.SetDrawn(0, 0x33, 1);
  record.SetDrawn(0, 0x44, 0);  // flag 0 keeps the tile
  EXPECT_EQ(record.drawnTile[0], 0x33);
  // Both outputs start at 9, so the zeros expected below must have been written by the call,
  // although 0x33 is still stored.
  uint8_t flag = 9;
  MahjongTile tile = 9;
  EXPECT_TRUE(record.GetDrawn(0, &flag, &tile));
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(tile, 0);
  record.SetDrawn(0, 0x44, 1);
  EXPECT_TRUE(record.GetDrawn(0, &flag, &tile));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(tile, 0x44);
}

TEST_F(TableRecordTest, SettersRefuseCountsAboveTheirRoom) {
  // These arrays are the source for the calls with a full count, so they must hold at least as
  // many elements as the largest room tested.
  const uint8_t bytes[200] = {};
  const MeldEntry melds[6] = {};
  struct Row {
    const char* name;
    int room;
    std::function<bool(uint8_t)> set;
  };
  const Row rows[] = {
      {"entries", kMaxEntries, [&](uint8_t n) { return record.SetEntries(bytes, n); }},
      {"wall", kWallRoom, [&](uint8_t n) { return record.SetWall(bytes, n); }},
      {"jokers", kJokerRoom, [&](uint8_t n) { return record.SetJokers(bytes, n); }},
      {"proxies", kProxyRoom, [&](uint8_t n) { return record.SetProxies(bytes, n); }},
      {"discards", kDiscardRoom, [&](uint8_t n) { return record.SetDiscards(0, bytes, n); }},
      {"flowers", kFlowerRoom, [&](uint8_t n) { return record.SetFlowers(1, bytes, n); }},
      {"melds", kMeldRoom, [&](uint8_t n) { return record.SetMelds(0, melds, n); }},
      {"hand", kHandRoom, [&](uint8_t n) { return record.SetHand(1, bytes, n); }},
  };
  // The snapshot is taken anew for each row because the accepted call of the row before has
  // changed the record. Testing room + 1 and then room pins the limit from both sides.
  for (const Row& row : rows) {
    const std::vector<uint8_t> before = Snapshot();
    EXPECT_FALSE(row.set(static_cast<uint8_t>(row.room + 1))) << row.name;
    EXPECT_EQ(Snapshot(), before) << row.name;
    EXPECT_TRUE(row.set(static_cast<uint8_t>(row.room))) << row.name;
  }
  // The first row filled the entries to kMaxEntries, so this also fixes that limit at 7.
  EXPECT_EQ(record.entryCount, 7);
  EXPECT_FALSE(record.SetEntries(bytes, 8));
  EXPECT_EQ(record.entryCount, 7);
}

TEST_F(TableRecordTest, EverySeatIndexedCallRefusesSeatsOutsideZeroAndOne) {
  const uint8_t bytes[4] = {0x11, 0x12, 0x13, 0x14};
  const MeldEntry meld{};
  // The seats are one below the range, the first two above it and one far beyond. A call that
  // skipped the check could write into neighbouring fields, which the snapshot comparison would
  // show.
  for (int16_t seat : {int16_t(-1), int16_t(2), int16_t(3), int16_t(1000)}) {
    const std::vector<uint8_t> before = Snapshot();
    MahjongTile out[kHandRoom + 1];
    uint8_t count = 7, flag = 7;
    MahjongTile tile = 7;
    EXPECT_FALSE(record.SetDiscards(seat, bytes, 1));
    EXPECT_FALSE(record.SetFlowers(seat, bytes, 1));
    EXPECT_FALSE(record.SetMelds(seat, &meld, 1));
    EXPECT_FALSE(record.SetHand(seat, bytes, 1));
    EXPECT_FALSE(record.SetDrawn(seat, 0x11, 1));
    EXPECT_FALSE(record.GetHand(seat, out, &count));
    EXPECT_EQ(count, 0);
    // Set back to 7 so that the next getter has to write the 0 itself, even when it refuses the
    // seat.
    count = 7;
    EXPECT_FALSE(record.GetHandWithDrawn(seat, out, &count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(record.GetDrawn(seat, &flag, &tile));
    EXPECT_EQ(Snapshot(), before) << "seat " << seat;
  }
}

TEST_F(TableRecordTest, ResetClearsEverythingButTheEntrySeats) {
  // Every byte must be nonzero beforehand, or a field that Reset leaves out could pass as cleared.
  test::FillFields(record, 0x5A);
  record.Reset();
  for (const test::RecordField& field : test::FieldsOf(record)) {
    if (std::string(field.name) == "entrySeats") {
      EXPECT_TRUE(field.IsFilled(0x5A)) << field.name;
    } else {
      EXPECT_TRUE(field.IsZero()) << field.name;
    }
  }
}

TEST(RuleOptions, DefaultsAndCopyOfAllTwentySixBytes) {
  MahjongRuleOptions defaults;
  EXPECT_EQ(defaults.head, 1u);
  EXPECT_EQ(defaults.jokersInPlay, 0);
  EXPECT_EQ(defaults.wallSize, 136);
  EXPECT_EQ(defaults.handSize, 14);
  EXPECT_EQ(defaults.afterHandSize, 8);
  EXPECT_EQ(defaults.beforeArrangeMode, 1);
  EXPECT_EQ(defaults.arrangeMode, 0);
  EXPECT_EQ(defaults.lastOption, 1);

  MahjongRuleOptions other;
  other.head = 0x01020304;
  // Treats the 26 options as consecutive bytes starting at jokersInPlay, so none may be moved
  // before it or widened. They receive 100 to 125, all different, so a byte copied to the wrong
  // place shows up.
  uint8_t* bytes = &other.jokersInPlay;
  for (int i = 0; i < 26; ++i) bytes[i] = static_cast<uint8_t>(100 + i);
  defaults.CopyFrom(other);
  EXPECT_EQ(defaults.head, 0x01020304u);
  EXPECT_EQ(0, std::memcmp(&defaults.jokersInPlay, &other.jokersInPlay, 26));
  // 124 is 100 + 24, which pins arrangeMode to offset 24 in the block.
  EXPECT_EQ(defaults.arrangeMode, 124);
}

}  // namespace
}  // namespace mahjong
