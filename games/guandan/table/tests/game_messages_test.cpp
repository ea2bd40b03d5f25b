// The guandan message bodies byte for byte: the table of ids and sizes,
// the sent bodies' offsets and the refusals of seats and counts.
#include "guandan/table/game_messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace guandan::messages {
namespace {

// Encodes message structs to bytes and decodes them again, without a window or a connection. The
// tests pin the size of each id's body, the place of single fields in bodies that are sent, and
// the values a decode refuses. Fields lie packed without padding, so numbers may start at any
// offset, and U32At reads them back from there.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  // Copied and not read through a pointer, since offsets such as 37 or 58 are not aligned for a
  // 32-bit read.
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

TEST(GuandanMessages, TheTableOfIdsAndSizes) {
  const struct {
    uint16_t id;
    int size;
  } sizes[] = {{1028, 241}, {1029, 377}, {1034, 462}, {1036, 315}, {1037, 2},  {1038, 71},  {1039, 5},
               {1040, 257}, {1041, 5},   {1045, 41},  {1046, 40},  {1047, 4},  {1048, 74},  {1049, 4},
               {1050, 260}, {1051, 132}, {1052, 521}, {1053, 72},  {1054, 20}, {1055, -1},  {1056, 257},
               {1057, 5},   {1058, 8},   {1059, 16},  {1060, 2},   {1061, 4},  {1062, 64},  {1063, 9}};
  // Comparing the counts first makes an extra entry in the table fail as well as a missing one.
  ASSERT_EQ(GameMessageTable().size(), std::size(sizes));
  for (const auto& s : sizes) {
    const GameMessageSpec* spec = FindGameMessage(s.id);
    ASSERT_NE(spec, nullptr) << s.id;
    EXPECT_EQ(spec->size, s.size) << s.id;
  }
  EXPECT_EQ(FindGameMessage(1030), nullptr);
}

// Each body's fields fill exactly its size, both ways.
template <class Body>
void RoundTrips() {
  // All zero, which every body type must accept: seat 0 and count 0 are valid.
  Body body{};
  const std::vector<uint8_t> bytes = EncodeBody(body);
  // A failure leaves just this helper, so the other types are still tried.
  ASSERT_EQ(bytes.size(), Body::kSize);
  Body back;
  EXPECT_TRUE(DecodeBody(bytes.data(), bytes.size(), &back));
  // One byte short is refused, and so is a null pointer with the right size.
  EXPECT_FALSE(DecodeBody(bytes.data(), bytes.size() - 1, &back));
  EXPECT_FALSE(DecodeBody<Body>(nullptr, Body::kSize, &back));
}

TEST(GuandanMessages, EveryBodyFillsItsSize) {
  RoundTrips<HandStart>();
  RoundTrips<HandEnd>();
  RoundTrips<TableSnapshot>();
  RoundTrips<PlayUpdate>();
  RoundTrips<SubmitTributeCard>();
  RoundTrips<PlayCards>();
  RoundTrips<PassTurn>();
  RoundTrips<TributeStart>();
  RoundTrips<TributeHanded>();
  RoundTrips<LookAnswer>();
  RoundTrips<LookRequest>();
  RoundTrips<LookRevoke>();
  RoundTrips<LookCards>();
  RoundTrips<WealthShortage>();
  RoundTrips<WebAddress>();
  RoundTrips<TableOptions>();
  RoundTrips<EmoticonChat>();
  RoundTrips<LevelConfigProposal>();
  RoundTrips<LevelConfigAnswer>();
  RoundTrips<TaskNotice>();
  RoundTrips<GiftPrompt>();
  RoundTrips<MuteRequest>();
  RoundTrips<MuteNotice>();
  RoundTrips<CardReveal>();
  RoundTrips<LevelSide>();
  RoundTrips<InfoText>();
  RoundTrips<StartCountdown>();
}

// The seat takes bytes 0 to 3, the two card arrays 27 bytes each from 4 and 31, then three numbers
// at 58, 62 and 66 and the flag at 70, which makes 71.
TEST(GuandanMessages, TheSentBodiesAtTheirOffsets) {
  PlayCards play{};
  play.seat = 2;
  play.selected[0] = 41;
  play.recognised[0] = 42;
  play.count = 1;
  play.playType = 1;
  play.strength = 15;
  play.automatic = 1;
  std::vector<uint8_t> b = EncodeBody(play);
  ASSERT_EQ(b.size(), 71u);
  EXPECT_EQ(U32At(b, 0), 2u);
  EXPECT_EQ(b[4], 41);
  EXPECT_EQ(b[31], 42);
  EXPECT_EQ(U32At(b, 58), 1u);
  EXPECT_EQ(U32At(b, 62), 1u);
  EXPECT_EQ(U32At(b, 66), 15u);
  EXPECT_EQ(b[70], 1);
  // Every byte not filled is 0.
  size_t nonzero = 0;
  for (uint8_t x : b) nonzero += x != 0;
  // Seven fields were set, each to a value that fits in one byte, so any stray byte raises the
  // count.
  EXPECT_EQ(nonzero, 7u);

  // The seat comes lowest byte first, followed by the one-byte flag.
  b = EncodeBody(PassTurn{3, 1});
  EXPECT_EQ(b, (std::vector<uint8_t>{3, 0, 0, 0, 1}));
  b = EncodeBody(LevelConfigAnswer::Agree());
  std::vector<uint8_t> agree(20, 0);
  agree[16] = 1;
  EXPECT_EQ(b, agree);
  LookAnswer answer{};
  answer.answer = 1;
  // Four different bytes, so a shifted or partly copied key cannot compare equal.
  answer.requestKey = 0x01020304;
  b = EncodeBody(answer);
  EXPECT_EQ(b[36], 1);
  EXPECT_EQ(U32At(b, 37), 0x01020304u);
}

// Seats run from 0 to 3 and hand counts up to 27. Encoding lets a wrong value through; the decode
// is what refuses it. The turn seat of 7 passes here, so that field is not held to the range.
TEST(GuandanMessages, SeatsAndCountsOutsideTheArraysRefuseTheBody) {
  PlayUpdate update{};
  update.seat = 3;
  update.trickOwner = 0xFFFFFFFF;  // "none" stays
  update.turnSeat = 7;
  std::vector<uint8_t> b = EncodeBody(update);
  PlayUpdate back;
  EXPECT_TRUE(DecodeBody(b.data(), b.size(), &back));
  EXPECT_EQ(back.trickOwner, 0xFFFFFFFFu);
  update.seat = 4;
  b = EncodeBody(update);
  EXPECT_FALSE(DecodeBody(b.data(), b.size(), &back));
  // Put back to a valid seat, so that the count of 28 alone causes the next refusal; 27 is
  // restored below for the same reason.
  update.seat = 0;
  update.handCounts[2] = 28;
  b = EncodeBody(update);
  EXPECT_FALSE(DecodeBody(b.data(), b.size(), &back));
  update.handCounts[2] = 27;
  update.topCount = 28;
  b = EncodeBody(update);
  EXPECT_FALSE(DecodeBody(b.data(), b.size(), &back));

  HandEnd end{};
  end.escapedSeat = -1;
  b = EncodeBody(end);
  HandEnd endBack;
  EXPECT_TRUE(DecodeBody(b.data(), b.size(), &endBack));
  EXPECT_EQ(endBack.escapedSeat, -1);
  // This seat is not range-checked either: 9 arrives as sent.
  LevelSide side{9};
  b = EncodeBody(side);
  LevelSide sideBack;
  EXPECT_TRUE(DecodeBody(b.data(), b.size(), &sideBack));
  EXPECT_EQ(sideBack.seat, 9);
  const uint8_t reveal[2] = {5, 4};
  CardReveal revealBack;
  EXPECT_FALSE(DecodeBody(reveal, 2, &revealBack));
}

TEST(GuandanMessages, TextsWithoutTheirNulAreReadToTheirSize) {
  // No NUL anywhere in the body, so the decoder must end the text itself after the field's 32
  // bytes and not run on into the bytes behind it.
  std::vector<uint8_t> b(40, 'n');
  LookRequest request;
  ASSERT_TRUE(DecodeBody(b.data(), b.size(), &request));
  EXPECT_EQ(std::string(request.nickname), std::string(32, 'n'));
  // The nickname starts at offset 4, so the NUL at 7 leaves three letters; the rest of the field
  // is ignored.
  b[4 + 3] = 0;
  ASSERT_TRUE(DecodeBody(b.data(), b.size(), &request));
  EXPECT_STREQ(request.nickname, "nnn");
}

}  // namespace
}  // namespace guandan::messages
