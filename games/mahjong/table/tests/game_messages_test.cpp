#include "mahjong/table/game_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mahjong::messages {
namespace {

using Bytes = std::vector<uint8_t>;

// Decodes with the body type of an id, as a dispatcher would.
bool DecodeById(uint16_t id, const uint8_t* body, size_t size) {
  switch (id) {
#define DECODE(Type)                 \
  case Type::kId: {                  \
    Type out;                        \
    return DecodeBody(body, size, &out); \
  }
    DECODE(RulesOptions)
    DECODE(HandSetup)
    DECODE(LastAction)
    DECODE(TableConfig)
    DECODE(BaseScore)
    DECODE(DealTiles)
    DECODE(GamePhase)
    DECODE(ActionAnnounce)
    DECODE(JokerTiles)
    DECODE(DiceResult)
    DECODE(DiceShown)
    DECODE(DealShown)
    DECODE(ThrowDice)
    DECODE(FlowerList)
    DECODE(SeatHand)
    DECODE(DiscardList)
    DECODE(ActionOptions)
    DECODE(FlowerReplace)
    DECODE(TileDiscard)
    DECODE(DrawTile)
    DECODE(PageAddresses)
    DECODE(ClaimMeld)
    DECODE(PendingDiscard)
    DECODE(WallTiles)
    DECODE(TurnTimer)
    DECODE(TrustState)
    DECODE(WaitDeclared)
    DECODE(ExchangeWait)
    DECODE(ExchangeTiles)
    DECODE(AllowedDiscards)
    DECODE(SeaBottomOffer)
    DECODE(SeaBottomAnswer)
#undef DECODE
    default:
      return AcceptsServerBody(id, body, size);
  }
}

TEST(MahjongMessages, EveryIdTakesItsExactSizeOnly) {
  for (const GameMessageSpec& spec : GameMessageTable()) {
    SCOPED_TRACE(spec.name);
    if (spec.size == kAnySize) {
      Bytes body(40, 0);
      for (size_t size : {size_t{0}, size_t{1}, size_t{40}}) EXPECT_TRUE(AcceptsServerBody(spec.id, body.data(), size));
      EXPECT_TRUE(AcceptsServerBody(spec.id, nullptr, 0));
      continue;
    }
    const size_t size = static_cast<size_t>(spec.size);
    Bytes body(size + 1, 0);
    bool from_server = (spec.directions & kFromServer) != 0;
    EXPECT_EQ(AcceptsServerBody(spec.id, body.data(), size), from_server);
    EXPECT_FALSE(AcceptsServerBody(spec.id, body.data(), size + 1));
    EXPECT_FALSE(AcceptsServerBody(spec.id, body.data(), size - 1));
    EXPECT_FALSE(AcceptsServerBody(spec.id, nullptr, size));
    EXPECT_TRUE(DecodeById(spec.id, body.data(), size));
    EXPECT_FALSE(DecodeById(spec.id, body.data(), size + 1));
    EXPECT_FALSE(DecodeById(spec.id, body.data(), size - 1));
    EXPECT_FALSE(DecodeById(spec.id, nullptr, size));
  }
  EXPECT_EQ(FindGameMessage(1030), nullptr);
  EXPECT_FALSE(AcceptsServerBody(1030, nullptr, 0));
  EXPECT_FALSE(AcceptsServerBody(kClaimMeld, Bytes(10).data(), 10)) << "a client message never comes from the server";
  EXPECT_EQ(GameMessageTable().size(), 39u);
}

TEST(MahjongMessages, ACountPastItsRoomRefusesTheBody) {
  struct Case {
    const char* name;
    uint16_t id;
    size_t offset;  // of the count
    size_t room;
    bool u32 = false;
  };
  const Case cases[] = {
      {"flowers", kFlowerList, 2, 52},     {"discards", kDiscardList, 2, 80},
      {"melds", kSeatHand, 3, 5},          {"concealed", kSeatHand, 44, 22},
      {"wall", kWallTiles, 3, 160},        {"jokers", kJokerTiles, 0, 8},
      {"proxies", kJokerTiles, 9, 16},     {"allowed discards", kAllowedDiscards, 22, 22, true},
      {"exchange", kExchangeTiles, 22, 22, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes body(static_cast<size_t>(FindGameMessage(c.id)->size), 0);
    body[c.offset] = static_cast<uint8_t>(c.room);
    EXPECT_TRUE(DecodeById(c.id, body.data(), body.size()));
    body[c.offset] = static_cast<uint8_t>(c.room + 1);
    EXPECT_FALSE(DecodeById(c.id, body.data(), body.size()));
    if (c.u32) {
      body[c.offset] = 0;
      body[c.offset + 3] = 1;  // a count of 2^24
      EXPECT_FALSE(DecodeById(c.id, body.data(), body.size()));
    }
  }
  // HandSetup's entry count is not a list count of the wire: the rules keep
  // their entries for 8 or more, the body itself is taken.
  Bytes setup(HandSetup::kSize, 0);
  setup[27] = 9;
  HandSetup decoded;
  EXPECT_TRUE(DecodeBody(setup.data(), setup.size(), &decoded));
  EXPECT_EQ(decoded.entryCount, 9);
}

TEST(MahjongMessages, FieldsSitAtTheirOffsets) {
  {
    Bytes b(HandSetup::kSize, 0);
    b[0] = 7;
    b[2] = 1;            // first seat
    b[17] = 0xEE;        // last byte of the start block
    b[18] = 1;           // start seat 2
    b[21] = 1;           // dealer
    b[23] = 0x44;        // start value 3
    b[27] = 2;
    b[28] = 0x11;        // first entry
    b[44] = 1;           // first entry seat
    b[56] = 1;           // seventh entry seat
    b[58] = b[59] = 0xFF;  // past the listed fields
    HandSetup h;
    ASSERT_TRUE(DecodeBody(b.data(), b.size(), &h));
    EXPECT_EQ(h.wallStartPosition, 7);
    EXPECT_EQ(h.firstSeat, 1);
    EXPECT_EQ(h.startBlock[11], 0xEE);
    EXPECT_EQ(h.startSeat2, 1);
    EXPECT_EQ(h.dealerSeat, 1);
    EXPECT_EQ(h.startValue3, 0x44u);
    EXPECT_EQ(h.entryCount, 2);
    EXPECT_EQ(h.entries[0][0], 0x11);
    EXPECT_EQ(h.entrySeats[0], 1);
    EXPECT_EQ(h.entrySeats[6], 1);
  }
  {
    Bytes b(SeatHand::kSize, 0);
    b[0] = 1;
    b[1] = 1;
    b[3] = 1;
    b[4] = kMeldPung;
    b[5] = 3;
    b[6] = b[7] = b[8] = 0x15;
    b[10] = 0xFF, b[11] = 0xFF;  // meld seat -1
    b[44] = 2;
    b[45] = 0x11, b[46] = 0x19;
    b[67] = 1;
    b[68] = 0x33;
    SeatHand h;
    ASSERT_TRUE(DecodeBody(b.data(), b.size(), &h));
    EXPECT_EQ(h.laidOpen, 1);
    EXPECT_EQ(h.seat, 1);
    EXPECT_EQ(h.melds[0].kind, kMeldPung);
    EXPECT_EQ(h.melds[0].tiles[2], 0x15);
    EXPECT_EQ(h.melds[0].seat, -1);
    EXPECT_EQ(h.concealedCount, 2);
    EXPECT_EQ(h.concealed[1], 0x19);
    EXPECT_EQ(h.drawn, 0x33);
  }
  {
    Bytes b(PageAddresses::kSize, 'x');
    b[0] = b[1] = 1;
    b[2 + 255] = 'y';  // a text filling its field
    b[258] = 'p', b[259] = 0;
    b[514] = 's', b[515] = 0;
    PageAddresses p;
    ASSERT_TRUE(DecodeBody(b.data(), b.size(), &p));
    EXPECT_EQ(PageAddresses::Text(p.advertisement), std::string(255, 'x'));
    EXPECT_EQ(PageAddresses::Text(p.pay), "p");
    EXPECT_EQ(PageAddresses::Text(p.shop), "s");
  }
  {
    Bytes b(TableConfig::kSize, 0);
    b[24] = 0xE8, b[25] = 0x03;  // 1000
    b[37] = 2;
    TableConfig t;
    ASSERT_TRUE(DecodeBody(b.data(), b.size(), &t));
    EXPECT_EQ(t.TileVoiceChance(), 1000u);
    EXPECT_EQ(t.StartRule(), 2);
  }
  {
    Bytes b(SeaBottomOffer::kSize, 0);
    b[0] = 1, b[2] = 1;  // seat 0x10001: its low half is seat 1
    b[4] = 3, b[8] = 2, b[12] = 0x11, b[14] = 0x13, b[15] = 1;
    SeaBottomOffer o;
    ASSERT_TRUE(DecodeBody(b.data(), b.size(), &o));
    EXPECT_EQ(o.seat, 0x10001u);
    EXPECT_EQ(o.chancesLeft, 3u);
    EXPECT_EQ(o.shownTiles, 2u);
    EXPECT_EQ(o.tiles[2], 0x13);
    EXPECT_EQ(o.showWaitOrder, 1);
  }
}

TEST(MahjongMessages, RulesOptionsFillTheOptionsFieldByField) {
  Bytes b(RulesOptions::kSize);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(0x40 + i);
  MahjongRuleOptions options;
  options.extraSwitches[0] = 0xA1;
  options.beforeArrangeMode = 0xA2;
  options.lastOption = 0xA3;
  RulesOptions message;
  ASSERT_TRUE(DecodeBody(b.data(), b.size(), &message));
  message.ApplyTo(&options);
  EXPECT_EQ(options.head, 0x43424140u);
  EXPECT_EQ(options.jokersInPlay, 0x44);
  EXPECT_EQ(options.extraOptions[0], 0x45);
  EXPECT_EQ(options.extraOptions[11], 0x50);
  EXPECT_EQ(options.allowHonourChow, 0x51);
  EXPECT_EQ(options.allowJokerAddedKong, 0x55);
  EXPECT_EQ(options.wallSize, 0x56);
  EXPECT_EQ(options.handSize, 0x57);
  EXPECT_EQ(options.afterHandSize, 0x58);
  EXPECT_EQ(options.arrangeMode, 0x59);
  // Bytes the message does not cover keep their values.
  EXPECT_EQ(options.extraSwitches[0], 0xA1);
  EXPECT_EQ(options.beforeArrangeMode, 0xA2);
  EXPECT_EQ(options.lastOption, 0xA3);
}

TEST(MahjongMessages, ClientBodiesAreWrittenByteForByte) {
  ClaimMeld claim{};
  claim.seat = 1;
  claim.meld.kind = kMeldChow;
  claim.meld.tileCount = 3;
  claim.meld.tiles[0] = 0x11, claim.meld.tiles[1] = 0x12, claim.meld.tiles[2] = 0x13, claim.meld.tiles[3] = 0x12;
  claim.meld.seat = 0;
  EXPECT_EQ(EncodeBody(claim), (Bytes{1, 0, kMeldChow, 3, 0x11, 0x12, 0x13, 0x12, 0, 0}));

  TileDiscard discard{1, 0x25, 0};
  EXPECT_EQ(EncodeBody(discard), (Bytes{1, 0, 0x25, 0}));
  ActionAnnounce pass{0, 4};
  EXPECT_EQ(EncodeBody(pass), (Bytes{0, 0, 4}));
  SeaBottomAnswer answer{1};
  EXPECT_EQ(EncodeBody(answer), (Bytes{1, 0, 0, 0}));

  ExchangeTiles exchange{};
  exchange.tiles[0] = 0x11;
  exchange.count = 13;
  exchange.chosen[2] = 1;
  exchange.seat = 1;
  Bytes e = EncodeBody(exchange);
  ASSERT_EQ(e.size(), 52u);
  EXPECT_EQ(e[0], 0x11);
  EXPECT_EQ(e[22], 13);
  EXPECT_EQ(e[28], 1);
  EXPECT_EQ(e[48], 1);
  exchange.count = 23;
  EXPECT_TRUE(EncodeBody(exchange).empty()) << "a count past the room is never sent";
}

TEST(MahjongMessages, SeatConversions) {
  for (int16_t own : {0, 1}) {
    SCOPED_TRACE(own);
    EXPECT_EQ(ViewSeatOf(own, own), 1);
    EXPECT_EQ(ViewSeatOf(static_cast<int16_t>(1 - own), own), 0);
    EXPECT_EQ(ViewSeatOf(5, own), 0);
    for (int16_t view : {0, 1}) EXPECT_EQ(ViewSeatOf(ServerSeatOf(view, own), own), view);
    EXPECT_EQ(ServerSeatOf(1, own), own);
    EXPECT_EQ(ServerSeatOf(2, own), 0);
    for (int odd : {-1, -2, -3, -32768}) {
      int16_t v = ViewSeatOf(static_cast<int16_t>(odd), own);
      EXPECT_TRUE(v == 0 || v == 1) << odd;
    }
  }
}

}  // namespace
}  // namespace mahjong::messages
