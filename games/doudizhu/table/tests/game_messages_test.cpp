// The table's messages byte by byte: sizes, field offsets (every field a
// value of its own), counts beyond the card lists, and what the client
// sends.
#include "doudizhu/table/game_messages.h"

#include <gtest/gtest.h>

#include <vector>

#include "card_notation.h"

namespace doudizhu {
namespace {

// A body of `size` zero bytes written at offsets.
struct Body {
  // The setters return the body, so that writes can be chained.
  explicit Body(size_t size) : bytes(size, 0) {}
  Body& U8(size_t at, uint8_t v) {
    // at() throws for an offset outside the body, so a wrong offset ends the test instead of
    // writing past the end.
    bytes.at(at) = v;
    return *this;
  }
  Body& I32(size_t at, int32_t v) {
    // Writes the low byte first: -20 is 0xFFFFFFEC and becomes EC FF FF FF. The cast to unsigned
    // comes before the shift so that no sign bits are involved.
    for (size_t k = 0; k < 4; ++k) bytes.at(at + k) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
    return *this;
  }
  const uint8_t* data() const { return bytes.data(); }
  size_t size() const { return bytes.size(); }
  std::vector<uint8_t> bytes;
};

TEST(GameMessageSizes, OnlyTheExactSizeIsAccepted) {
  // Pairs of message id and body size; one byte more or less must be refused.
  const std::pair<int32_t, size_t> sizes[] = {{15, 281}, {16, 1}, {17, 12}, {18, 1}, {19, 87}, {20, 17}, {21, 1},
                                              {22, 160}, {23, 3},  {24, 1},  {25, 13}, {26, 23}, {27, 22}, {28, 2},
                                              {29, 5},   {30, 5},  {31, 5},  {32, 1},  {33, 28}};
  for (const auto& [id, size] : sizes) {
    EXPECT_TRUE(IsAcceptedSize(id, size)) << id;
    EXPECT_FALSE(IsAcceptedSize(id, size + 1)) << id;
    EXPECT_FALSE(IsAcceptedSize(id, size - 1)) << id;
  }
  // Id 34 has no fixed size, so even an empty body is accepted.
  for (size_t size : {0u, 1u, 500u}) EXPECT_TRUE(IsAcceptedSize(34, size));
  // These ids are refused even with the size that GameMessageSize itself reports for them.
  for (int32_t id : {0, 8, 14, 35, 11201}) EXPECT_FALSE(IsAcceptedSize(id, static_cast<size_t>(GameMessageSize(id))));
  // One byte short of the 22 that a play takes.
  const Body play(21);
  EXPECT_FALSE(DecodePlay(play.data(), play.size()));
  // Five bytes is the right size for a seat word, so it is the id that gets this refused.
  EXPECT_FALSE(DecodeSeatWord(28, Body(5).data(), 5)) << "a bid is not a seat word";
}

TEST(GameMessageDecoders, FieldsAtTheirOffsets) {
  // 25 bytes of numbers are followed by 256 bytes of text.
  Body text(281);
  text.U8(0, 1).I32(1, -20).I32(5, 30).I32(9, 4).I32(13, -5).I32(17, 12).I32(21, static_cast<int32_t>(0xFFA0B0C0));
  for (size_t k = 25; k < 281; ++k) text.U8(k, 'w');  // no terminator
  const auto floating = DecodeFloatingText(text.data(), text.size());
  // ASSERT rather than EXPECT, since the lines below read the optional and it must hold a value.
  ASSERT_TRUE(floating);
  EXPECT_EQ(floating->mode, 1);
  EXPECT_EQ(floating->x, -20);
  EXPECT_EQ(floating->y, 30);
  EXPECT_EQ(floating->dx, 4);
  EXPECT_EQ(floating->dy, -5);
  EXPECT_EQ(floating->steps, 12);
  EXPECT_EQ(floating->colour, 0xFFA0B0C0u);
  // With all 256 bytes filled, the last one is given up and 255 characters remain.
  EXPECT_EQ(floating->text, std::string(255, 'w'));

  Body end(87);
  // The 9 at offset 1 belongs to no checked field; it would show up if a neighbour were read one
  // byte off.
  end.U8(0, 0).U8(1, 9).U8(2, 1).I32(3, 10).I32(7, 20).I32(11, 30);
  for (size_t i = 0; i < 3; ++i) {
    // From offset 15 on, each group is three 4-byte values, one a seat, so groups start 12 bytes
    // apart. The 99s at 15 to 26 must not appear in any result, and doubles starts at 27 with 2,
    // 3, 4.
    end.I32(15 + 4 * i, 99).I32(27 + 4 * i, 2 + static_cast<int32_t>(i)).I32(39 + 4 * i, i == 1 ? 1 : 0);
    end.I32(51 + 4 * i, -100 * static_cast<int32_t>(i)).I32(63 + 4 * i, 1000 + static_cast<int32_t>(i));
  }
  const auto over = DecodeGameEnd(end.data(), end.size());
  ASSERT_TRUE(over);
  EXPECT_EQ(over->result, 0);
  EXPECT_EQ(over->cards_shown, 1);
  EXPECT_EQ(over->base_score, 10);
  EXPECT_EQ(over->base_wealth, 20);
  EXPECT_EQ(over->bottom_score, 30);
  EXPECT_EQ(over->doubles, (std::array<int32_t, 3>{2, 3, 4}));
  EXPECT_EQ(over->won, (std::array<int32_t, 3>{0, 1, 0}));
  EXPECT_EQ(over->score_change, (std::array<int32_t, 3>{0, -100, -200}));
  EXPECT_EQ(over->wealth_change, (std::array<int32_t, 3>{1000, 1001, 1002}));

  Body landlord(17);
  landlord.U8(0, 2).I32(1, 5).I32(5, 500).I32(9, 3).I32(13, 6);
  const auto decided = DecodeLandlord(landlord.data(), landlord.size());
  ASSERT_TRUE(decided);
  EXPECT_EQ(decided->seat, 2);
  EXPECT_EQ(decided->base_score, 5);
  EXPECT_EQ(decided->base_wealth, 500);
  EXPECT_EQ(decided->bid, 3);
  EXPECT_EQ(decided->multiple, 6);

  Body score(28);
  // The 99 at offset 9 is a value to be skipped: bid comes from 13 and multiple from 17. The
  // doubled flags are single bytes at 25 to 27.
  score.U8(0, 1).I32(1, 7).I32(5, 70).I32(9, 99).I32(13, 2).I32(17, 8).U8(25, 1).U8(26, 0).U8(27, 4);
  const auto state = DecodeScoreState(score.data(), score.size());
  ASSERT_TRUE(state);
  EXPECT_EQ(state->landlord, 1);
  EXPECT_EQ(state->base_score, 7);
  EXPECT_EQ(state->base_wealth, 70);
  EXPECT_EQ(state->bid, 2);
  EXPECT_EQ(state->multiple, 8);
  EXPECT_EQ(state->doubled, (std::array<uint8_t, 3>{1, 0, 4}));

  Body turn(13);
  // The two masks differ in one bit, so reading them in the wrong order would be noticed.
  turn.U8(0, 1).I32(1, 15).I32(5, 0xE00).I32(9, 0x600);
  const auto own_turn = DecodeTurn(turn.data(), turn.size());
  ASSERT_TRUE(own_turn);
  EXPECT_EQ(own_turn->seat, 1);
  EXPECT_EQ(own_turn->seconds, 15);
  EXPECT_EQ(own_turn->visible, 0xE00);
  EXPECT_EQ(own_turn->enabled, 0x600);

  // The temporary body lives until the end of the full expression, so data() stays valid
  // throughout the call.
  const auto peek = DecodePeekBottom(Body(3).U8(0, 2).U8(1, 9).U8(2, 1).data(), 3);
  ASSERT_TRUE(peek);
  EXPECT_EQ(peek->seat, 2);
  EXPECT_EQ(peek->flag, 1);
  // The first number is the result; the 77 after it must be ignored.
  EXPECT_EQ(DecodeTableOptions(Body(12).I32(0, 2).I32(4, 77).data(), 12), 2);
  EXPECT_EQ(DecodePhase(Body(1).U8(0, 3).data(), 1), 3);
  EXPECT_EQ(DecodeShowCards(Body(1).U8(0, 2).data(), 1), 2);
  const auto bid = DecodeBid(Body(2).U8(0, 1).U8(1, 3).data(), 2);
  ASSERT_TRUE(bid);
  EXPECT_EQ(bid->seat, 1);
  EXPECT_EQ(bid->value, 3);
  // Three ids share one layout: a seat byte and a signed 4-byte value.
  for (int32_t id : {29, 30, 31}) {
    const auto word = DecodeSeatWord(id, Body(5).U8(0, 2).I32(1, -3).data(), 5);
    ASSERT_TRUE(word) << id;
    EXPECT_EQ(word->seat, 2);
    EXPECT_EQ(word->value, -3);
  }
}

TEST(GameMessageDecoders, CardListsAndTheirCounts) {
  struct Case {
    size_t count;
    bool accepted;
  };
  // A list has room for 20 cards. A count of 21 or 255 is refused outright, not cut down, even
  // though the body has the right size.
  for (const Case c : {Case{0, true}, Case{3, true}, Case{20, true}, Case{21, false}, Case{255, false}}) {
    Body packet(23);
    packet.U8(0, 1).U8(1, 3).U8(2, static_cast<uint8_t>(c.count));
    // All 20 slots are filled whatever the count, so a decoder that read too far would return
    // extra cards.
    for (size_t k = 0; k < 20; ++k) packet.U8(3 + k, static_cast<uint8_t>(k + 1));
    const auto cards = DecodeCardPacket(packet.data(), packet.size());
    EXPECT_EQ(cards.has_value(), c.accepted) << c.count;
    if (cards) {
      EXPECT_EQ(cards->kind, 1);
      EXPECT_EQ(cards->place, 3);
      ASSERT_EQ(cards->cards.size(), c.count);
      if (c.count > 0) {
        // Slot k holds k + 1, so the last card equals the count: 3 cards end in 3.
        EXPECT_EQ(cards->cards.back(), c.count);
      }
    }
    Body play(22);
    play.U8(0, 2).U8(1, static_cast<uint8_t>(c.count));
    for (size_t k = 0; k < 20; ++k) play.U8(2 + k, static_cast<uint8_t>(30 + k));
    const auto played = DecodePlay(play.data(), play.size());
    EXPECT_EQ(played.has_value(), c.accepted) << c.count;
    if (played) {
      EXPECT_EQ(played->seat, 2);
      ASSERT_EQ(played->cards.size(), c.count);
      if (c.count > 0) {
        EXPECT_EQ(played->cards.front(), 30);
      }
    }
  }

  Body snapshot(160);
  // A 28-byte score state sits at offsets 1 to 28, so its landlord is at 1 and its base score at
  // 2. The turn, the leader and the three bottom cards follow up to 33.
  snapshot.U8(1, 2).I32(2, 9).U8(29, 1).U8(30, 2).U8(31, 53).U8(32, 54).U8(33, 1);
  const uint8_t hands[3] = {17, 20, 0};
  const uint8_t played[3] = {0, 2, 5};
  for (size_t seat = 0; seat < 3; ++seat) {
    // Three counts stand before three lists of 20 slots: hands have counts at 34 and cards from
    // 37, played cards have counts at 97 and cards from 100, which ends at byte 159.
    snapshot.U8(34 + seat, hands[seat]).U8(97 + seat, played[seat]);
    for (size_t k = 0; k < 20; ++k) {
      // Each seat has its own range, so a wrong stride shows: seat 1 holds 21 to 40.
      snapshot.U8(37 + seat * 20 + k, static_cast<uint8_t>(seat * 20 + k + 1));
      snapshot.U8(100 + seat * 20 + k, static_cast<uint8_t>(seat * 10 + k + 1));
    }
  }
  const auto table = DecodeSnapshot(snapshot.data(), snapshot.size());
  ASSERT_TRUE(table);
  EXPECT_EQ(table->score.landlord, 2);
  EXPECT_EQ(table->score.base_score, 9);
  EXPECT_EQ(table->turn_seat, 1);
  EXPECT_EQ(table->leader, 2);
  EXPECT_EQ(table->bottom, (std::array<CardNumber, 3>{53, 54, 1}));
  EXPECT_EQ(table->hands[0].size(), 17u);
  EXPECT_EQ(table->hands[1].front(), 21);
  EXPECT_EQ(table->hands[1].back(), 40);
  EXPECT_TRUE(table->hands[2].empty());
  EXPECT_EQ(table->played[1], (std::vector<CardNumber>{11, 12}));
  // Seat 2 starts at 21 in the played lists, so its fifth card is 25.
  EXPECT_EQ(table->played[2].back(), 25);
  for (size_t at : {34u, 35u, 36u, 97u, 98u, 99u}) {
    // Breaks a fresh copy each time, so that exactly one count is out of range.
    Body broken = snapshot;
    broken.U8(at, 21);
    EXPECT_FALSE(DecodeSnapshot(broken.data(), broken.size())) << "a count of 21 at " << at;
  }
}

TEST(GameMessageEncoders, WhatTheClientSends) {
  const std::vector<CardByte> cards = test::Cards("+As 3d BJ");
  std::vector<uint8_t> play(22, 0);
  // Seat, count, then the card numbers; the unused slots stay zero and the body keeps its 22
  // bytes.
  play[0] = 1, play[1] = 3, play[2] = 40, play[3] = 3, play[4] = 54;
  EXPECT_EQ(EncodePlay(1, cards.data(), 3), play);
  std::vector<uint8_t> pass(22, 0);
  // A pass is a play of no cards, so the seat is the one byte set and a null list is fine with a
  // count of 0.
  pass[0] = 2;
  EXPECT_EQ(EncodePlay(2, nullptr, 0), pass);
  const std::vector<CardByte> many(25, MakeCard(kSuitHearts, 5));
  // Sending cuts the list to 20 cards, where decoding refuses a larger count.
  EXPECT_EQ(EncodePlay(0, many.data(), 25)[1], 20);
  EXPECT_EQ(EncodeBid(1, 3), (std::vector<uint8_t>{1, 3}));
  EXPECT_EQ(EncodeSeatWord(1, 0), (std::vector<uint8_t>{1, 0, 0, 0, 0}));
  // The value goes out low byte first, so 1 is 01 00 00 00 after the seat.
  EXPECT_EQ(EncodeSeatWord(0, 1), (std::vector<uint8_t>{0, 1, 0, 0, 0}));
  EXPECT_EQ(EncodeShowCards(2), (std::vector<uint8_t>{2}));
}

}  // namespace
}  // namespace doudizhu
