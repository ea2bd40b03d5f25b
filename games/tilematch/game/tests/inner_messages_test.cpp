/*
 * Checks the message codec on hand-built bodies: sizes first, then range checks, field offsets,
 * text limits and finally the encoders. Most bodies start as all zeros, which each decoder accepts
 * because seat 0 and cell 0 are valid, so a test sets just the bytes it is about. Takes lets the
 * table-driven tests reach every decoder through its identifier.
 */
#include "tilematch/game/inner_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace tilematch::game {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, independently of the codec's own helper, so a byte-order mistake
// there would show up here.
void PutU32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Every decoder by its identifier, answering whether it took the body.
bool Takes(uint16_t id, const Bytes& b) {
  const uint8_t* p = b.data();
  size_t n = b.size();
  switch (id) {
    case kChatLine: return DecodeChatLine(p, n).has_value();
    case kPlayerInfo: return DecodePlayerRecord(p, n).has_value();
    case kPlayerReady: return DecodePlayerReady(p, n).has_value();
    case kGameStart:
    case kBoardInput: return DecodeWord(id, p, n).has_value();
    case kGameEnd: return DecodeGameEnd(p, n).has_value();
    case kSeatNames: return DecodeSeatNames(p, n).has_value();
    case kLink: return DecodeLink(p, n).has_value();
    case kBoardTiles: return DecodeBoardTiles(p, n).has_value();
    case kSeatBoard: return DecodeSeatBoard(p, n).has_value();
    case kCombo: return DecodeCombo(p, n).has_value();
    case kItemUse: return DecodeItemUse(p, n).has_value();
    case kItemCounts: return DecodeItemCounts(p, n).has_value();
    // Identifiers that have a size but no decoder end here as well, which is why the size test
    // skips them before calling Takes.
    default: return false;
  }
}

TEST(InnerMessages, EachIdTakesOnlyItsOwnSize) {
  // The identifiers are written as numbers on purpose: renumbering a constant makes this table
  // fail, while using the constants would hide it.
  const struct {
    uint16_t id;
    int size;
  } kSizes[] = {{1, 1029}, {2, 204}, {3, 145}, {4, 8},   {5, 9},    {6, 1},   {7, 1},  {9, 1},  {10, 4},
                {11, 196}, {12, 272}, {14, 4}, {15, 19}, {16, 180}, {17, 181}, {20, 12}, {21, 23}, {22, 6}};
  for (const auto& c : kSizes) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(InnerBodySize(c.id), c.size);
    if (c.id == 2 || c.id == 5 || c.id == 6 || c.id == 7 || c.id == 9) continue;  // no body to read
    EXPECT_TRUE(Takes(c.id, Bytes(size_t(c.size), 0)));
    // One byte too many is refused just like one too few; the length has to match exactly.
    EXPECT_FALSE(Takes(c.id, Bytes(size_t(c.size) + 1, 0)));
    EXPECT_FALSE(Takes(c.id, Bytes(size_t(c.size) - 1, 0)));
  }
  // Gaps between the known identifiers and values beyond them must give -1.
  for (uint16_t ignored : {0, 8, 13, 18, 19, 23, 1024}) EXPECT_EQ(InnerBodySize(ignored), -1) << ignored;
}

TEST(InnerMessages, SeatsAndCellsOutsideTheBoardAreRefused) {
  struct Case {
    const char* what;
    uint16_t id;
    size_t at;
    int width;  // 1, 2 or 4 bytes
    uint32_t value;
    bool taken;
  };
  // The pairs sit on the edges: seat 3 and cell 179 are the last ones taken, seat 4 and cell 180
  // the first refused. The record's seat is a signed 16-bit field, so 0xFFFF stands for -1.
  const Case kCases[] = {
      {"record seat 3", kPlayerInfo, 112, 2, 3, true},      {"record seat 4", kPlayerInfo, 112, 2, 4, false},
      {"record seat -1", kPlayerInfo, 112, 2, 0xFFFF, false}, {"link cell 179", kLink, 4, 1, 179, true},
      {"link cell 180", kLink, 5, 1, 180, false},           {"link cell 255", kLink, 4, 1, 255, false},
      {"link seat 4", kLink, 18, 1, 4, false},              {"board seat 4", kSeatBoard, 0, 1, 4, false},
      {"combo seat 3", kCombo, 8, 4, 3, true},              {"combo seat 4", kCombo, 8, 4, 4, false},
      {"item user 4", kItemUse, 1, 1, 4, false},            {"item target 4", kItemUse, 2, 1, 4, false},
      {"item cell 200", kItemUse, 3, 1, 200, false},        {"item cell 179", kItemUse, 4, 1, 179, true},
  };
  for (const Case& c : kCases) {
    // Only one field differs from an acceptable zero body, so a refusal can come from nothing
    // else.
    Bytes b(size_t(InnerBodySize(c.id)), 0);
    for (int i = 0; i < c.width; ++i) b[c.at + i] = uint8_t(c.value >> (8 * i));
    EXPECT_EQ(Takes(c.id, b), c.taken) << c.what;
  }
}

TEST(InnerMessages, PlayerRecordFieldsAtTheirOffsets) {
  Bytes b(145, 0);
  b[0] = kPlayerUpdate;
  b[2] = 3;
  PutU32(b, 3, 0x01020304);
  PutU32(b, 7, 0x0A0B0C0D);
  // The string comparison below therefore also needs a zero behind the 33 copied bytes in the
  // struct.
  std::memset(b.data() + 11, 'N', 33);  // no terminator in the field
  PutU32(b, 44, 1);
  PutU32(b, 74, 11);
  PutU32(b, 78, 12);
  PutU32(b, 82, 13);
  PutU32(b, 86, 14);
  // A 64-bit value is sent as its low word, then its high word.
  PutU32(b, 90, 0xFFFFFFFE);  // wealth -2
  PutU32(b, 94, 0xFFFFFFFF);
  PutU32(b, 98, 0);  // score 2^32
  PutU32(b, 102, 1);
  b[110] = 5;
  b[112] = 2;
  auto r = DecodePlayerRecord(b.data(), b.size());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->action, kPlayerUpdate);
  EXPECT_EQ(r->seatState, 3);
  EXPECT_EQ(r->idHigh, 0x01020304u);
  EXPECT_EQ(r->idLow, 0x0A0B0C0Du);
  EXPECT_EQ(std::string(r->nickname), std::string(33, 'N'));
  EXPECT_EQ(r->member, 1u);
  EXPECT_EQ(r->wins + r->losses + r->draws + r->escapes, 50u);
  EXPECT_EQ(r->wealth, -2);
  EXPECT_EQ(r->score, int64_t(1) << 32);
  EXPECT_TRUE(r->IsLookerOn());
  EXPECT_EQ(r->seat, 2);
  // Byte 7 of the raw copy is the low byte of idLow, showing that the record is kept in wire
  // order.
  EXPECT_EQ(r->bytes[7], 0x0D);
}

TEST(InnerMessages, TextsAreCutAtTheirFieldsAndTerminated) {
  // No zero anywhere, so only the field's limit can end the text; byte 1024 is an 'x' too and must
  // not be counted.
  Bytes chat(1029, 'x');
  PutU32(chat, 1025, 0xFF00FF00);
  auto line = DecodeChatLine(chat.data(), chat.size());
  ASSERT_TRUE(line);
  EXPECT_EQ(line->text.size(), 1023u);
  EXPECT_EQ(line->colour, 0xFF00FF00u);

  Bytes item(23, 0);
  std::memset(item.data() + 5, 'R', 16);  // a reason filling its field
  item[21] = 'Z';                         // the next byte is no part of it
  auto use = DecodeItemUse(item.data(), item.size());
  ASSERT_TRUE(use);
  EXPECT_EQ(use->result, std::string(16, 'R'));
  EXPECT_FALSE(use->Succeeded());
  // The remaining 'R' bytes stay behind the zero, so success depends on the text stopping there.
  std::memcpy(item.data() + 5, "OK\0", 3);
  EXPECT_TRUE(DecodeItemUse(item.data(), item.size())->Succeeded());

  // Four names of 64 bytes use 256 of the 272; each is cut at 63 so its last byte is left out.
  Bytes names(272, 'n');
  auto seats = DecodeSeatNames(names.data(), names.size());
  ASSERT_TRUE(seats);
  for (const auto& n : *seats) EXPECT_EQ(n.size(), 63u);

  Bytes end(196, 'e');
  auto ended = DecodeGameEnd(end.data(), end.size());
  ASSERT_TRUE(ended);
  EXPECT_EQ(ended->nickname[3].size(), 31u);
}

TEST(InnerMessages, GameEndAndLinkFields) {
  Bytes end(196, 0);
  for (int s = 0; s < 4; ++s) {
    // Negative changes travel as two's complement: seat 3 sends 0xFFFFFFE2 for -30.
    PutU32(end, 4 + 4 * s, uint32_t(-10 * s));
    std::memcpy(end.data() + 36 + 32 * s, "ab", 2);
    // Gives each seat its own name, so reading with a wrong stride would show.
    end[36 + 32 * s + 2] = char('0' + s);
    PutU32(end, 164 + 4 * s, 100 + s);
    PutU32(end, 180 + 4 * s, s == 1 ? 1 : 2);
  }
  auto e = DecodeGameEnd(end.data(), end.size());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->scoreChange[3], -30);
  EXPECT_EQ(e->nickname[2], "ab2");
  EXPECT_EQ(e->count[1], 101);
  EXPECT_EQ(e->place[1], 1);
  EXPECT_EQ(e->place[0], 2);

  Bytes link(19, 0);
  // Every field gets a different value from its neighbour, so swapped cells or kinds would be
  // noticed.
  link[4] = 17;
  link[5] = 163;
  link[9] = 4;
  link[10] = 5;
  PutU32(link, 14, 1);
  link[18] = 3;
  auto l = DecodeLink(link.data(), link.size());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->cellA, 17);
  EXPECT_EQ(l->cellB, 163);
  EXPECT_EQ(l->kindA, 4);
  EXPECT_EQ(l->kindB, 5);
  EXPECT_EQ(l->result, 1u);
  EXPECT_EQ(l->seat, 3);
}

TEST(InnerMessages, SentBodiesHoldTheirFieldsAndZerosElsewhere) {
  // Arguments go cell, kind, cell, kind, whereas the expected body below groups cells and kinds.
  // Comparing whole vectors also catches a stray byte outside the named fields.
  Bytes link = EncodeLink(12, 7, 150, 8, 2);
  Bytes wantLink(19, 0);
  wantLink[0] = 2;
  wantLink[4] = 12;
  wantLink[5] = 150;
  wantLink[9] = 7;
  wantLink[10] = 8;
  wantLink[18] = 2;
  EXPECT_EQ(link, wantLink);

  Bytes item = EncodeItemUse(kItemHand, 1, 3);
  Bytes wantItem(23, 0);
  // kItemHand is 4 on the wire, one more than its button index.
  wantItem[0] = 4;
  wantItem[1] = 1;
  wantItem[2] = 3;
  EXPECT_EQ(item, wantItem);

  EXPECT_EQ(EncodeReady(), Bytes(8, 0));

  Bytes chat = EncodeChatLine(std::string(2000, 'c'));
  ASSERT_EQ(chat.size(), 1029u);
  EXPECT_EQ(chat[0], 1);
  EXPECT_EQ(chat[1023], 'c');
  EXPECT_EQ(chat[1024], 0);  // at most 1023 bytes, terminated
  EXPECT_EQ(Bytes(chat.begin() + 1025, chat.end()), Bytes(4, 0));
  // Reading the body back closes the loop: the cut text survives unchanged.
  EXPECT_EQ(DecodeChatLine(chat.data(), chat.size())->text, std::string(1023, 'c'));
}

}  // namespace
}  // namespace tilematch::game
