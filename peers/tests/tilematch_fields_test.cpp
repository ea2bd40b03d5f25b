/*
 * Checks tile match messages in both directions: bodies built from named JSON fields go through
 * the client's decoders, and bodies the client builds are read back by field name. The field table
 * is also compared with the client's sizes, and script steps that give a seed are compared with a
 * board dealt separately from the same seed. The table logic keeps a copy of a board handed to
 * OnSent and tests links against it, so OnSent has to come before a Confirm that should succeed.
 * Parse and Encode prepare the JSON and bodies for these tests.
 */
#include "peers/game_inner.h"
#include "peers/mahjong_script.h"
#include "peers/script.h"
#include "peers/tilematch_fields.h"
#include "tilematch/board/board_deal.h"
#include "tilematch/game/inner_messages.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

namespace peers {
namespace {

namespace game = tilematch::game;

// Uses EXPECT because gtest's ASSERT macros can't return from a function with a result. After a
// failure the caller goes on with whatever value was left.
Json::Value Parse(const std::string& text) {
  Json::Value v;
  std::string error;
  EXPECT_TRUE(ParseJsonText(text, &v, &error)) << error;
  return v;
}

// An unknown name fails the test and gives an empty body, which the callers' decoders then
// receive. Fields may be left out of the text, as the GameEnd body below does.
Bytes Encode(const std::string& name, const std::string& fields) {
  const GameFieldTable& table = TileMatchFieldTable();
  const GameMessageLayout* layout = table.Find(name);
  EXPECT_NE(layout, nullptr) << name;
  Bytes body;
  std::string error;
  if (layout) {
    EXPECT_TRUE(EncodeGameFields(*layout, Parse(fields), &body, &error)) << error;
  }
  return body;
}

TEST(TileMatchFields, EveryIdHasTheClientsSizeAndFieldsStayInside) {
  const GameFieldTable& table = TileMatchFieldTable();
  EXPECT_EQ(FindGameFieldTable("tilematch"), &table);
  for (uint16_t id = 0; id < 30; ++id) {
    const GameMessageLayout* layout = table.Find(id);
    SCOPED_TRACE(id);
    // An id without a layout must be unknown to the client as well, whose size is then -1. This
    // catches a message missing on either side.
    EXPECT_EQ(layout ? layout->size : -1, game::InnerBodySize(id));
    if (!layout) continue;
    // One flag per byte of the body. A two-byte field at offset 4 would mark 4 and 5, and another
    // field starting at 5 would then fail. Bytes no field covers are not reported.
    std::vector<bool> taken(size_t(layout->size), false);
    for (const GameField& f : layout->fields) {
      size_t end = f.offset + GameFieldBytes(f);
      // Must be an ASSERT, since the loop below indexes taken up to end.
      ASSERT_LE(end, taken.size()) << f.name;
      for (size_t b = f.offset; b < end; ++b) {
        EXPECT_FALSE(taken[b]) << f.name << " overlaps at " << b;
        taken[b] = true;
      }
    }
  }
}

// The peer's bodies read back through the client's decoders: a field either
// side misplaces shows.
TEST(TileMatchFields, BodiesReadBackThroughTheClientsDecoders) {
  // Neighbouring fields mostly get different numbers so that a swap shows. The score is 2 to the
  // power 32, which is lost if either side handles just 32 bits.
  Bytes player = Encode("PlayerInfo", R"({"action": 2, "seatState": 3, "idHigh": 1, "idLow": 7,
      "nickname": "Demo", "member": 1, "wins": 4, "losses": 5, "draws": 6, "escapes": 7,
      "wealth": 1000, "score": 4294967296, "playerState": 5, "seat": 3})");
  auto r = game::DecodePlayerRecord(player.data(), player.size());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->action, 2);
  EXPECT_EQ(r->seatState, 3);
  // High part 1 and low part 7 join to 4294967303, so exchanged halves would give another id.
  EXPECT_EQ(r->Id(), (uint64_t(1) << 32) | 7);
  EXPECT_STREQ(r->nickname, "Demo");
  EXPECT_EQ(r->member, 1u);
  // Each count takes one decimal place: 4000 + 500 + 60 + 7. Two exchanged counts change the sum.
  EXPECT_EQ(r->wins * 1000 + r->losses * 100 + r->draws * 10 + r->escapes, 4567u);
  EXPECT_EQ(r->wealth, 1000);
  EXPECT_EQ(r->score, int64_t(1) << 32);
  EXPECT_TRUE(r->IsLookerOn());
  EXPECT_EQ(r->seat, 3);

  // The cells differ so that their order is tested, and 170 would turn negative if it were read as
  // a signed byte.
  Bytes link = Encode("Link", R"({"cellA": 3, "cellB": 170, "kindA": 9, "kindB": 9, "result": 1, "seat": 2})");
  auto l = game::DecodeLink(link.data(), link.size());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->cellA, 3);
  EXPECT_EQ(l->cellB, 170);
  EXPECT_EQ(l->kindA, 9);
  EXPECT_EQ(l->kindB, 9);
  EXPECT_EQ(l->result, 1u);
  EXPECT_EQ(l->seat, 2);

  Bytes item = Encode("ItemUse", R"({"item": 6, "user": 1, "target": 0, "cellA": 5, "cellB": 6,
      "result": "OK", "hand": 1, "speed": 1})");
  auto u = game::DecodeItemUse(item.data(), item.size());
  ASSERT_TRUE(u);
  EXPECT_EQ(u->item, 6);
  EXPECT_EQ(u->user, 1);
  EXPECT_EQ(u->cellB, 6);
  EXPECT_TRUE(u->Succeeded());
  EXPECT_EQ(u->hand + u->speed, 2);

  // Values for the second seat show that array elements land in the right place, and -10 shows
  // that the sign survives. The key nickname1 fills element 1 of the decoded names.
  Bytes end = Encode("GameEnd", R"({"scores": [10, -10], "nickname1": "East", "counts": [90, 3],
      "places": [1, 2]})");
  auto e = game::DecodeGameEnd(end.data(), end.size());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->scoreChange[1], -10);
  EXPECT_EQ(e->nickname[1], "East");
  EXPECT_EQ(e->count[0], 90);
  EXPECT_EQ(e->place[1], 2);

  // Three kinds are enough for a body of full size: a list shorter than the board is accepted.
  Bytes board = Encode("SeatBoard", R"({"seat": 1, "kinds": [0, 0, 29]})");
  auto b = game::DecodeSeatBoard(board.data(), board.size());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->seat, 1);
  EXPECT_EQ(b->kinds[2], 29);

  Bytes combo = Encode("Combo", R"({"first": 3, "second": 5, "seat": 2})");
  auto c = game::DecodeCombo(combo.data(), combo.size());
  ASSERT_TRUE(c);
  // 3 * 10 + 5 is 35, while exchanged fields would give 53.
  EXPECT_EQ(c->first * 10 + c->second, 35u);
  EXPECT_EQ(c->seat, 2u);
}

TEST(TileMatchFields, TheClientsSentBodiesDecodeByField) {
  const GameFieldTable& table = TileMatchFieldTable();
  Json::Value fields;
  std::string error;
  // The arguments alternate cell and kind, then give the seat: cell 20 of kind 4, cell 38 of kind
  // 4, seat 1. The result is not passed in and reads back as 0.
  Bytes link = game::EncodeLink(20, 4, 38, 4, 1);
  ASSERT_TRUE(table.Decode(15, link.data(), link.size(), &fields, &error)) << error;
  EXPECT_EQ(fields["tag"].asUInt(), 2u);
  EXPECT_EQ(fields["cellA"].asUInt(), 20u);
  EXPECT_EQ(fields["cellB"].asUInt(), 38u);
  EXPECT_EQ(fields["kindA"].asUInt() + fields["kindB"].asUInt(), 8u);
  EXPECT_EQ(fields["result"].asUInt(), 0u);
  EXPECT_EQ(fields["seat"].asUInt(), 1u);

  Bytes item = game::EncodeItemUse(game::kItemSpeed, 1, 3);
  ASSERT_TRUE(table.Decode(21, item.data(), item.size(), &fields, &error)) << error;
  EXPECT_EQ(fields["item"].asUInt(), 6u);
  EXPECT_EQ(fields["user"].asUInt(), 1u);
  EXPECT_EQ(fields["target"].asUInt(), 3u);
  EXPECT_EQ(fields["result"].asString(), "");

  // The %s has to come through as plain text, and the other characters test bytes outside ASCII.
  Bytes chat = game::EncodeChatLine("你好 %s");
  ASSERT_TRUE(table.Decode(1, chat.data(), chat.size(), &fields, &error)) << error;
  EXPECT_EQ(fields["sender"].asUInt(), 1u);
  // Read back as the client's bytes (its code page).
  EXPECT_EQ(fields["text"].asString(), "你好 %s");
  // A body one byte short is refused rather than decoded in part.
  EXPECT_FALSE(table.Decode(15, link.data(), link.size() - 1, &fields, &error));
}

TEST(TileMatchTable, ConfirmsOnlyLinksItsCopyOfTheBoardShows) {
  std::unique_ptr<GameTableLogic> table = MakeTileMatchTable();
  Json::Value board = Parse(R"({"seat": 0, "kinds": [3, 3, 4, 4, 5, 6]})");
  // Fills the list up to 180 entries, leaving cells 0 to 5 as the ones the cases link.
  for (int cell = 6; cell < 180; ++cell) board["kinds"].append(255);
  table->OnSent(17, board);
  struct Case {
    const char* what;
    const char* link;
    bool confirmed;
  };
  // The order matters, because a confirmed link takes its pair off the copy. The second case is
  // refused for that reason. The last succeeds only if the refused tries on cells 2 and 3 left
  // them in place, and it also shows that the cells may come in either order.
  const Case kCases[] = {
      {"a pair the board shows", R"({"cellA": 0, "cellB": 1, "kindA": 3, "kindB": 3, "seat": 0})", true},
      {"the same pair again", R"({"cellA": 0, "cellB": 1, "kindA": 3, "kindB": 3, "seat": 0})", false},
      {"other kinds than shown", R"({"cellA": 2, "cellB": 3, "kindA": 5, "kindB": 5, "seat": 0})", false},
      {"two different kinds", R"({"cellA": 4, "cellB": 5, "kindA": 5, "kindB": 6, "seat": 0})", false},
      {"a seat without a board", R"({"cellA": 2, "cellB": 3, "kindA": 4, "kindB": 4, "seat": 1})", false},
      {"a seat outside the table", R"({"cellA": 2, "cellB": 3, "kindA": 4, "kindB": 4, "seat": 4})", false},
      {"a cell beyond the board", R"({"cellA": 2, "cellB": 200, "kindA": 4, "kindB": 4, "seat": 0})", false},
      {"one cell twice", R"({"cellA": 2, "cellB": 2, "kindA": 4, "kindB": 4, "seat": 0})", false},
      {"the second pair", R"({"cellA": 3, "cellB": 2, "kindA": 4, "kindB": 4, "seat": 0})", true},
  };
  for (const Case& c : kCases) {
    Json::Value answer;
    std::string why;
    EXPECT_EQ(table->Confirm(15, Parse(c.link), &answer, &why), c.confirmed) << c.what << ": " << why;
    // The answer is checked for confirmed links alone; a refusal gives its reason in why.
    if (!c.confirmed) continue;
    EXPECT_EQ(answer["result"].asInt(), 1) << c.what;
    EXPECT_EQ(answer["seat"], Parse(c.link)["seat"]) << c.what;
    EXPECT_EQ(answer["cellA"], Parse(c.link)["cellA"]) << c.what;
  }
  // A link the peer sends itself takes the pair off its copy too.
  table->OnSent(17, board);
  table->OnSent(15, Parse(R"({"cellA": 0, "cellB": 1, "kindA": 3, "kindB": 3, "result": 1, "seat": 0})"));
  Json::Value answer;
  std::string why;
  EXPECT_FALSE(table->Confirm(15, Parse(R"({"cellA": 0, "cellB": 1, "kindA": 3, "kindB": 3, "seat": 0})"), &answer, &why));
  EXPECT_FALSE(table->Confirm(21, Parse("{}"), &answer, &why));
}

// A board step with a seed sends the board dealt from it; a seed beside
// kinds, or one that is not a whole number, is refused when read.
TEST(TileMatchFields, ABoardStepDealsFromItsSeed) {
  const GameFieldTable& table = TileMatchFieldTable();
  MahjongStep step;
  std::string error;
  ASSERT_TRUE(ParseGameStep(table, Parse(R"({"send": "SeatBoard", "fields": {"seat": 1, "seed": 127}})"), &step, &error))
      << error;
  ASSERT_EQ(step.bodies.size(), 1u);
  // The step's body is wrapped with its inner id, so it is unwrapped before the client's decoder
  // sees the payload.
  const std::optional<InnerMessage> inner = ReadInnerBody(step.bodies[0]);
  ASSERT_TRUE(inner);
  auto board = game::DecodeSeatBoard(inner->payload.data(), inner->payload.size());
  ASSERT_TRUE(board);
  EXPECT_EQ(board->seat, 1);
  uint8_t dealt[tilematch::kGridCells];
  // Dealing the same seed separately gives the board to compare with, which relies on a seed
  // giving the same deal each time.
  ASSERT_TRUE(tilematch::DealBoard(127, dealt));
  for (int cell = 0; cell < tilematch::kGridCells; ++cell) EXPECT_EQ(board->kinds[cell], dealt[cell]) << cell;

  for (const char* refused : {R"({"send": "SeatBoard", "fields": {"seat": 0, "seed": 1, "kinds": [0, 0]}})",
                              R"({"send": "SeatBoard", "fields": {"seat": 0, "seed": "one"}})",
                              R"({"send": "SeatBoard", "fields": {"seat": 0, "seed": -3}})"}) {
    // Without this, a message left from the previous case could satisfy the search for "seed".
    error.clear();
    EXPECT_FALSE(ParseGameStep(table, Parse(refused), &step, &error)) << refused;
    EXPECT_NE(error.find("seed"), std::string::npos) << error;
  }
}

// A link step with a seed and a pair number sends that pair of the scan's
// order on the seed's board: a seat linking pairs 0, 1, 2 ... clears it.
TEST(TileMatchFields, ALinkStepTakesItsPairOfTheSeedsBoard) {
  const GameFieldTable& table = TileMatchFieldTable();
  uint8_t dealt[tilematch::kGridCells];
  ASSERT_TRUE(tilematch::DealBoard(21, dealt));
  const auto order = tilematch::LinkablePairOrder(dealt);
  // 90 pairs of two cells make 180, so the order covers the full board.
  ASSERT_EQ(order.size(), 90u);
  // The first, second and last pair: 89 is the highest number the 90 pairs allow.
  for (size_t k : {size_t(0), size_t(1), size_t(89)}) {
    SCOPED_TRACE(k);
    MahjongStep step;
    std::string error;
    const std::string text =
        R"({"send": "Link", "fields": {"seat": 1, "seed": 21, "result": 1, "pair": )" + std::to_string(k) + "}}";
    ASSERT_TRUE(ParseGameStep(table, Parse(text), &step, &error)) << error;
    ASSERT_EQ(step.bodies.size(), 1u);
    const std::optional<InnerMessage> inner = ReadInnerBody(step.bodies[0]);
    ASSERT_TRUE(inner);
    Json::Value fields;
    ASSERT_TRUE(table.Decode(15, inner->payload.data(), inner->payload.size(), &fields, &error)) << error;
    EXPECT_EQ(fields["cellA"].asInt(), order[k].first);
    EXPECT_EQ(fields["cellB"].asInt(), order[k].second);
    // The step named neither cells nor kinds. Both come from the seed's board as dealt, before any
    // pair is taken off.
    EXPECT_EQ(fields["kindA"].asInt(), dealt[order[k].first]);
    EXPECT_EQ(fields["kindB"].asInt(), dealt[order[k].second]);
    EXPECT_EQ(fields["seat"].asInt(), 1);
    EXPECT_EQ(fields["result"].asInt(), 1);
  }
  // Refused are a pair number one past the last, a seed without a pair, and a pair beside a cell
  // given by hand.
  for (const char* refused : {R"({"send": "Link", "fields": {"seat": 1, "seed": 21, "pair": 90}})",
                              R"({"send": "Link", "fields": {"seat": 1, "seed": 21}})",
                              R"({"send": "Link", "fields": {"seat": 1, "seed": 21, "pair": 0, "cellA": 3}})"}) {
    MahjongStep step;
    std::string error;
    EXPECT_FALSE(ParseGameStep(table, Parse(refused), &step, &error)) << refused;
    EXPECT_TRUE(error.find("pair") != std::string::npos || error.find("seed") != std::string::npos) << error;
  }
}

// The echo of a chat line the client sent without a colour comes back in
// the chat's black; a line with its own colour, or of another size, comes
// back as it was.
TEST(TileMatchFields, TheChatEchoGetsAColourWhereTheLineHasNone) {
  const GameFieldTable& table = TileMatchFieldTable();
  ASSERT_NE(table.fill_echo, nullptr);
  // Builds a full chat body that differs in its colour alone, so a comparison also shows whether
  // filling the echo touched anything else.
  auto line = [&](uint32_t colour) {
    Json::Value fields;
    fields["sender"] = 1;
    fields["text"] = "hi";
    fields["colour"] = colour;
    Bytes payload;
    std::string error;
    EXPECT_TRUE(table.Encode(1, fields, &payload, &error)) << error;
    return payload;
  };
  // Colour 0 becomes 0xFF000000, while 0xFFFF0000 stays. The 12 zero bytes stay zero, which shows
  // that the size is looked at before a colour is filled in.
  const struct {
    Bytes sent, echoed;
  } cases[] = {
      {line(0), line(0xFF000000)},
      {line(0xFFFF0000), line(0xFFFF0000)},
      {Bytes(12), Bytes(12)},
  };
  for (const auto& c : cases) {
    // fill_echo changes the payload in place, so it gets a copy and the case stays as written.
    Bytes payload = c.sent;
    table.fill_echo(&payload);
    EXPECT_EQ(payload, c.echoed);
  }
}

}  // namespace
}  // namespace peers
