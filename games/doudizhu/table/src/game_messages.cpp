/*
 * Decodes the bodies of the table's game messages into structs and encodes the bodies of some of
 * them, byte by byte, so struct padding and the host's byte order play no part. GameMessageSize is
 * the one table of body lengths. Each decoder compares its input with that table through Exact
 * before it reads, and the fixed offsets further down rely on this. A null body, a wrong length or
 * a card count beyond the list's room gives nullopt.
 */
#include "doudizhu/table/game_messages.h"

#include <cstring>

namespace doudizhu {
namespace {

// Slots in a card list. The list takes all 20 bytes in the body whatever its count byte says.
constexpr size_t kCardList = 20;
constexpr size_t kScoreStateSize = 28;

// Checks no bounds, so the body must have passed Exact and card counts must be tested before Cards
// is called.
struct Reader {
  const uint8_t* body;
  uint8_t U8(size_t at) const { return body[at]; }
  // Low byte first, and no alignment needed: the bytes 2C 01 00 00 give 300.
  int32_t I32(size_t at) const {
    return static_cast<int32_t>(static_cast<uint32_t>(body[at]) | static_cast<uint32_t>(body[at + 1]) << 8 |
                                static_cast<uint32_t>(body[at + 2]) << 16 | static_cast<uint32_t>(body[at + 3]) << 24);
  }
  std::array<int32_t, kSeats> Words(size_t at) const { return {I32(at), I32(at + 4), I32(at + 8)}; }
  std::vector<CardNumber> Cards(size_t at, size_t count) const {
    return std::vector<CardNumber>(body + at, body + at + count);
  }
};

// The test for > 0 rejects unknown ids, which have size 0, and kMsgNothing, whose -1 would turn
// into a huge size_t.
bool Exact(int32_t id, const uint8_t* body, size_t size) {
  return body != nullptr && GameMessageSize(id) > 0 && size == static_cast<size_t>(GameMessageSize(id));
}

// `at` is 0 when the score state is the whole body and 1 inside a snapshot. Bytes 9 to 12 and 21
// to 24 from there are not read.
ScoreState ReadScoreState(const Reader& r, size_t at) {
  ScoreState s;
  s.landlord = r.U8(at);
  s.base_score = r.I32(at + 1);
  s.base_wealth = r.I32(at + 5);
  s.bid = r.I32(at + 13);
  s.multiple = r.I32(at + 17);
  for (int i = 0; i < kSeats; ++i) s.doubled[static_cast<size_t>(i)] = r.U8(at + 25 + static_cast<size_t>(i));
  return s;
}

// The counterpart of Reader::I32. Going through unsigned makes -1 come out as FF FF FF FF.
void PutI32(std::vector<uint8_t>& out, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace

// -1 stands for any length and 0 for an unknown id. Where a body holds card lists, their full room
// counts: a card packet is 3 + 20 = 23 bytes, a snapshot 100 + 3 * 20 = 160.
int32_t GameMessageSize(int32_t id) {
  switch (id) {
    case kMsgFloatingText: return 281;
    case kMsgShowStart: return 1;
    case kMsgTableOptions: return 12;
    case kMsgGameStart: return 1;
    case kMsgGameEnd: return 87;
    case kMsgLandlord: return 17;
    case kMsgClearPlays: return 1;
    case kMsgSnapshot: return 160;
    case kMsgPeekBottom: return 3;
    case kMsgPhase: return 1;
    case kMsgTurn: return 13;
    case kMsgCardPacket: return 23;
    case kMsgPlay: return 22;
    case kMsgBid: return 2;
    case kMsgRob:
    case kMsgDouble:
    case kMsgMultiple: return 5;
    case kMsgShowCards: return 1;
    case kMsgScoreState: return static_cast<int32_t>(kScoreStateSize);
    case kMsgNothing: return -1;
    default: return 0;
  }
}

// An unknown id fails even with an empty body, because an expected size of 0 is never accepted.
bool IsAcceptedSize(int32_t id, size_t size) {
  const int32_t expected = GameMessageSize(id);
  return expected == -1 || (expected > 0 && size == static_cast<size_t>(expected));
}

std::optional<FloatingTextMessage> DecodeFloatingText(const uint8_t* body, size_t size) {
  if (!Exact(kMsgFloatingText, body, size)) return std::nullopt;
  const Reader r{body};
  FloatingTextMessage m;
  m.mode = r.U8(0);
  m.x = r.I32(1), m.y = r.I32(5), m.dx = r.I32(9), m.dy = r.I32(13), m.steps = r.I32(17);
  m.colour = static_cast<uint32_t>(r.I32(21));
  const char* text = reinterpret_cast<const char*>(body + 25);
  // The text may fill its 255 bytes without a terminator, so the search stops there. It ends at
  // offset 280, which leaves the last byte of the body unread.
  m.text.assign(text, strnlen(text, 255));
  return m;
}

// Only the first 4 of the 12 bytes are used.
std::optional<int32_t> DecodeTableOptions(const uint8_t* body, size_t size) {
  if (!Exact(kMsgTableOptions, body, size)) return std::nullopt;
  return Reader{body}.I32(0);
}

// Byte 1, bytes 15 to 26 and bytes 75 to 86 are not read. Each Words call covers 12 bytes, one
// word per seat.
std::optional<GameEndMessage> DecodeGameEnd(const uint8_t* body, size_t size) {
  if (!Exact(kMsgGameEnd, body, size)) return std::nullopt;
  const Reader r{body};
  GameEndMessage m;
  m.result = r.U8(0);
  m.cards_shown = r.U8(2);
  m.base_score = r.I32(3), m.base_wealth = r.I32(7), m.bottom_score = r.I32(11);
  m.doubles = r.Words(27);
  m.won = r.Words(39);
  m.score_change = r.Words(51);
  m.wealth_change = r.Words(63);
  return m;
}

std::optional<LandlordMessage> DecodeLandlord(const uint8_t* body, size_t size) {
  if (!Exact(kMsgLandlord, body, size)) return std::nullopt;
  const Reader r{body};
  return LandlordMessage{r.U8(0), r.I32(1), r.I32(5), r.I32(9), r.I32(13)};
}

// Byte 0 is not read. Three hand counts at 34 precede the hands at 37, and three played counts at
// 97 precede the played cards at 100. Lists lie 20 bytes apart, so the hand of seat 1 starts at
// 57.
std::optional<SnapshotMessage> DecodeSnapshot(const uint8_t* body, size_t size) {
  if (!Exact(kMsgSnapshot, body, size)) return std::nullopt;
  const Reader r{body};
  SnapshotMessage m;
  m.score = ReadScoreState(r, 1);
  m.turn_seat = r.U8(29);
  m.leader = r.U8(30);
  for (size_t i = 0; i < 3; ++i) m.bottom[i] = r.U8(31 + i);
  for (size_t seat = 0; seat < kSeats; ++seat) {
    const size_t hand = r.U8(34 + seat);
    const size_t played = r.U8(97 + seat);
    // A larger count would run into the next list or, for the last one, past the end of the body,
    // so the whole message is refused.
    if (hand > kCardList || played > kCardList) return std::nullopt;
    m.hands[seat] = r.Cards(37 + seat * kCardList, hand);
    m.played[seat] = r.Cards(100 + seat * kCardList, played);
  }
  return m;
}

std::optional<PeekBottomMessage> DecodePeekBottom(const uint8_t* body, size_t size) {
  if (!Exact(kMsgPeekBottom, body, size)) return std::nullopt;
  return PeekBottomMessage{body[0], body[2]};
}

std::optional<uint8_t> DecodePhase(const uint8_t* body, size_t size) {
  if (!Exact(kMsgPhase, body, size)) return std::nullopt;
  return body[0];
}

std::optional<TurnMessage> DecodeTurn(const uint8_t* body, size_t size) {
  if (!Exact(kMsgTurn, body, size)) return std::nullopt;
  const Reader r{body};
  return TurnMessage{r.U8(0), r.I32(1), r.I32(5), r.I32(9)};
}

std::optional<CardPacketMessage> DecodeCardPacket(const uint8_t* body, size_t size) {
  // Exact must stand first: it ensures that body[2] exists before the count is read.
  if (!Exact(kMsgCardPacket, body, size) || body[2] > kCardList) return std::nullopt;
  const Reader r{body};
  return CardPacketMessage{r.U8(0), r.U8(1), r.Cards(3, body[2])};
}

std::optional<PlayMessage> DecodePlay(const uint8_t* body, size_t size) {
  if (!Exact(kMsgPlay, body, size) || body[1] > kCardList) return std::nullopt;
  const Reader r{body};
  return PlayMessage{r.U8(0), r.Cards(2, body[1])};
}

std::optional<SeatValueMessage> DecodeBid(const uint8_t* body, size_t size) {
  if (!Exact(kMsgBid, body, size)) return std::nullopt;
  return SeatValueMessage{body[0], body[1]};
}

// Three messages share this layout of a seat byte and a word. Other ids are refused even if their
// length would fit.
std::optional<SeatValueMessage> DecodeSeatWord(int32_t id, const uint8_t* body, size_t size) {
  if ((id != kMsgRob && id != kMsgDouble && id != kMsgMultiple) || !Exact(id, body, size)) return std::nullopt;
  const Reader r{body};
  return SeatValueMessage{r.U8(0), r.I32(1)};
}

std::optional<uint8_t> DecodeShowCards(const uint8_t* body, size_t size) {
  if (!Exact(kMsgShowCards, body, size)) return std::nullopt;
  return body[0];
}

std::optional<ScoreState> DecodeScoreState(const uint8_t* body, size_t size) {
  if (!Exact(kMsgScoreState, body, size)) return std::nullopt;
  return ReadScoreState(Reader{body}, 0);
}

// The count is clamped to 0 to 20 and the body is always 22 bytes, with unused slots 0. Cards are
// converted to card numbers, the form DecodePlay returns.
std::vector<uint8_t> EncodePlay(uint8_t seat, const CardByte* cards, int32_t count) {
  const size_t n = count <= 0 ? 0 : count > static_cast<int32_t>(kCardList) ? kCardList : static_cast<size_t>(count);
  std::vector<uint8_t> out(2 + kCardList, 0);
  out[0] = seat;
  out[1] = static_cast<uint8_t>(n);
  for (size_t k = 0; k < n; ++k) out[2 + k] = CardToNumber(cards[k]);
  return out;
}

std::vector<uint8_t> EncodeBid(uint8_t seat, uint8_t bid) { return {seat, bid}; }

// Seat 2 with value 300 becomes 02 2C 01 00 00, which DecodeSeatWord reads back.
std::vector<uint8_t> EncodeSeatWord(uint8_t seat, int32_t value) {
  std::vector<uint8_t> out{seat};
  PutI32(out, value);
  return out;
}

std::vector<uint8_t> EncodeShowCards(uint8_t seat) { return {seat}; }

}  // namespace doudizhu
