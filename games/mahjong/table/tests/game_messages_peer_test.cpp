// The client's bodies against the game peer's own field table: a field the
// client misplaces reads back wrong here.
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>

#include "mahjong/table/game_messages.h"
#include "peers/mahjong_fields.h"

namespace mahjong::messages {
namespace {

Json::Value Parse(const std::string& text) {
  Json::Value v;
  Json::CharReaderBuilder builder;
  std::string errors;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &v, &errors)) << errors;
  return v;
}

template <class Body>
std::function<void(const peers::Bytes&)> Check(std::function<void(const Body&)> check) {
  return [check](const peers::Bytes& bytes) {
    Body body;
    ASSERT_TRUE(DecodeBody(bytes.data(), bytes.size(), &body));
    check(body);
  };
}

TEST(MahjongMessages, ThePeersFieldsReadBackInTheClient) {
  struct Case {
    uint16_t id;
    const char* fields;
    std::function<void(const peers::Bytes&)> check;
  };
  const Case cases[] = {
      {kRulesOptions, R"({"head": 7, "allowJokerAddedKong": 1, "arrangeMode": 3})", Check<RulesOptions>([](auto& b) {
         EXPECT_EQ(b.head, 7u);
         EXPECT_EQ(b.allowJokerAddedKong, 1);
         EXPECT_EQ(b.arrangeMode, 3);
       })},
      {kHandSetup, R"({"firstSeat": 1, "dealerSeat": 1, "startValue3": 9, "entryCount": 2, "entrySeats": [0, 0, 0, 0, 0, 0, 1]})",
       Check<HandSetup>([](auto& b) {
         EXPECT_EQ(b.firstSeat, 1);
         EXPECT_EQ(b.dealerSeat, 1);
         EXPECT_EQ(b.startValue3, 9u);
         EXPECT_EQ(b.entryCount, 2);
         EXPECT_EQ(b.entrySeats[6], 1);
       })},
      {kLastAction, R"({"action": 2, "discardTile": 17, "discardSeat": 1, "drawSeat": 1, "showAgain": 11})",
       Check<LastAction>([](auto& b) {
         EXPECT_EQ(b.action, 2);
         EXPECT_EQ(b.discardTile, 17);
         EXPECT_EQ(b.discardSeat, 1);
         EXPECT_EQ(b.drawSeat, 1);
         EXPECT_EQ(b.showDiscardAgain, 11);
       })},
      {kTableConfig, R"({"tileVoiceChance": 500, "startRule": 2})", Check<TableConfig>([](auto& b) {
         EXPECT_EQ(b.TileVoiceChance(), 500u);
         EXPECT_EQ(b.StartRule(), 2);
       })},
      {kJokerTiles, R"({"jokerCount": 1, "jokerTiles": [53], "proxyCount": 2, "proxyTiles": [113, 114]})",
       Check<JokerTiles>([](auto& b) {
         EXPECT_EQ(b.jokerCount, 1);
         EXPECT_EQ(b.jokerTiles[0], 53);
         EXPECT_EQ(b.proxyCount, 2);
         EXPECT_EQ(b.proxyTiles[1], 114);
       })},
      {kSeatHand, R"({"laidOpen": 1, "seat": 1, "meldCount": 1, "melds": [{"kind": 3, "count": 4, "tiles": [18, 18, 18, 18], "seat": 1}],
                     "concealedCount": 1, "concealed": [25], "hasDrawn": 1, "drawn": 41})",
       Check<SeatHand>([](auto& b) {
         EXPECT_EQ(b.seat, 1);
         EXPECT_EQ(b.melds[0].kind, kMeldExposedKong);
         EXPECT_EQ(b.melds[0].tiles[3], 18);
         EXPECT_EQ(b.melds[0].seat, 1);
         EXPECT_EQ(b.concealed[0], 25);
         EXPECT_EQ(b.drawn, 41);
       })},
      {kDiscardList, R"({"seat": 1, "count": 2, "tiles": [17, 18]})", Check<DiscardList>([](auto& b) {
         EXPECT_EQ(b.seat, 1);
         EXPECT_EQ(b.count, 2);
         EXPECT_EQ(b.tiles[1], 18);
       })},
      {kDrawTile, R"({"seat": 1, "tile": 33, "wallPosition": 7})", Check<DrawTile>([](auto& b) {
         EXPECT_EQ(b.tile, 33);
         EXPECT_EQ(b.extra, 7);
       })},
      {kPageAddresses, R"({"hasAddresses": 1, "hasAdvertisement": 1, "advertisement": "http://a", "pay": "http://p", "shop": "http://s"})",
       Check<PageAddresses>([](auto& b) {
         EXPECT_EQ(PageAddresses::Text(b.advertisement), "http://a");
         EXPECT_EQ(PageAddresses::Text(b.pay), "http://p");
         EXPECT_EQ(PageAddresses::Text(b.shop), "http://s");
       })},
      {kPendingDiscard, R"({"kind": 1, "seat": 1, "secondSeat": 0, "tile": 19})", Check<PendingDiscard>([](auto& b) {
         EXPECT_EQ(b.kind, 1);
         EXPECT_EQ(b.seat, 1);
         EXPECT_EQ(b.tile, 19);
       })},
      {kWallTiles, R"({"count": 3, "tiles": [1, 2, 3]})", Check<WallTiles>([](auto& b) {
         EXPECT_EQ(b.count, 3);
         EXPECT_EQ(b.tiles[2], 3);
       })},
      {kWaitDeclared, R"({"kind": 1, "seat": 1})", Check<WaitDeclared>([](auto& b) {
         EXPECT_EQ(b.kind, 1);
         EXPECT_EQ(b.seat, 1);
       })},
      {kAllowedDiscards, R"({"tiles": [17, 18], "count": 2})", Check<AllowedDiscards>([](auto& b) {
         EXPECT_EQ(b.count, 2u);
         EXPECT_EQ(b.tiles[1], 18);
       })},
      {kSeaBottomOffer, R"({"seat": 1, "chancesLeft": 2, "shownTiles": 3, "tiles": [1, 2, 3], "showWaitOrder": 1})",
       Check<SeaBottomOffer>([](auto& b) {
         EXPECT_EQ(b.chancesLeft, 2u);
         EXPECT_EQ(b.shownTiles, 3u);
         EXPECT_EQ(b.tiles[2], 3);
         EXPECT_EQ(b.showWaitOrder, 1);
       })},
      {kExchangeTiles, R"({"count": 13, "chosen": [0, 1], "seat": 1})", Check<ExchangeTiles>([](auto& b) {
         EXPECT_EQ(b.count, 13u);
         EXPECT_EQ(b.chosen[1], 1);
         EXPECT_EQ(b.seat, 1);
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    peers::Bytes body;
    std::string error;
    ASSERT_TRUE(peers::EncodeMahjongFields(c.id, Parse(c.fields), &body, &error)) << error;
    c.check(body);
  }
  // Every fixed size agrees.
  for (const GameMessageSpec& spec : GameMessageTable()) {
    const peers::MahjongMessageLayout* layout = peers::FindMahjongLayout(spec.id);
    ASSERT_NE(layout, nullptr) << spec.name;
    EXPECT_EQ(layout->size, spec.size) << spec.name;
  }
}

}  // namespace
}  // namespace mahjong::messages
