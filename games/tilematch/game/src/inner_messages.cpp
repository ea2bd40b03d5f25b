/*
 * Turns the bodies of the game's inner messages into structs and builds the bodies the client
 * sends. InnerBodySize is the single table of lengths: decoders compare a body against it before
 * reading, and encoders allocate from it. After that each field sits at a fixed offset, with
 * numbers little-endian. A body of the wrong length, or one with a seat or cell off the table or
 * board, comes back as nullopt, so callers can index with the decoded seats and cells.
 */
#include "tilematch/game/inner_messages.h"

#include <algorithm>
#include <cstring>

namespace tilematch::game {

namespace {

// Each byte is widened before the shift; left as an int, a top byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t ReadU32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
int32_t ReadI32(const uint8_t* p) { return int32_t(ReadU32(p)); }
// Going through uint16_t keeps the sign: FF FF reads as -1, which is how DecodePlayerRecord comes
// to see a negative seat.
int16_t ReadI16(const uint8_t* p) { return int16_t(uint16_t(p[0] | p[1] << 8)); }
int64_t ReadI64(const uint8_t* p) { return int64_t(uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32); }

void WriteU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

// The bytes of a text field up to its first zero, at most `capacity`.
std::string BoundedText(const uint8_t* p, size_t capacity) {
  // A field filled to its end has no zero, so memchr gives null and the whole capacity is the
  // text. The caller must have checked that `capacity` bytes are there.
  const void* end = std::memchr(p, 0, capacity);
  size_t n = end ? size_t(static_cast<const uint8_t*>(end) - p) : capacity;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// The decoders call this before touching the body, which is why their fixed offsets carry no
// bounds checks.
bool Sized(uint16_t id, size_t size) { return InnerBodySize(id) == int(size); }
// Compared unsigned, so a wire word of 0xFFFFFFFF is refused instead of passing as -1.
bool SeatOk(uint32_t seat) { return seat < uint32_t(kSeats); }
bool CellOk(uint8_t cell) { return cell < kCells; }

}  // namespace

int InnerBodySize(uint16_t id) {
  switch (id) {
    case kChatLine: return 1029;
    case kFrameworkInfo: return 204;
    case kPlayerInfo: return int(kPlayerRecordSize);
    case kPlayerReady: return 8;
    case kFrameworkFlags: return 9;
    case kGameOn:
    case kGameOff:
    case kWaitStart: return 1;
    case kGameStart: return 4;
    case kGameEnd: return 196;
    case kSeatNames: return 272;
    case kBoardInput: return 4;
    case kLink: return 19;
    case kBoardTiles: return 180;
    case kSeatBoard: return 181;
    case kCombo: return 12;
    case kItemUse: return 23;
    case kItemCounts: return 6;
    default: return -1;
  }
}

std::optional<PlayerRecord> DecodePlayerRecord(const uint8_t* body, size_t size) {
  if (!Sized(kPlayerInfo, size)) return std::nullopt;
  PlayerRecord r;
  // The raw record is kept beside the parsed fields, so bytes not picked out below remain
  // available.
  std::memcpy(r.bytes.data(), body, kPlayerRecordSize);
  r.action = body[0];
  r.seatState = body[2];
  r.idHigh = ReadU32(body + 3);
  r.idLow = ReadU32(body + 7);
  std::memcpy(r.nickname, body + 11, 33);
  r.member = ReadU32(body + 44);
  r.wins = ReadU32(body + 74);
  r.losses = ReadU32(body + 78);
  r.draws = ReadU32(body + 82);
  r.escapes = ReadU32(body + 86);
  r.wealth = ReadI64(body + 90);
  r.score = ReadI64(body + 98);
  r.playerState = ReadI16(body + 110);
  r.seat = ReadI16(body + 112);
  // Both ends are checked because the wire field is signed.
  if (r.seat < 0 || r.seat >= kSeats) return std::nullopt;
  return r;
}

std::optional<ChatLine> DecodeChatLine(const uint8_t* body, size_t size) {
  if (!Sized(kChatLine, size)) return std::nullopt;
  ChatLine line;
  // The text takes bytes 1 to 1023; byte 1024, just before the colour, is not read.
  line.text = BoundedText(body + 1, 1023);
  line.colour = ReadU32(body + 1025);
  return line;
}

std::optional<PlayerReady> DecodePlayerReady(const uint8_t* body, size_t size) {
  if (!Sized(kPlayerReady, size)) return std::nullopt;
  return PlayerReady{ReadU32(body), ReadU32(body + 4)};
}

std::optional<uint32_t> DecodeWord(uint16_t id, const uint8_t* body, size_t size) {
  // The identifier is checked as well as the size: a one-byte message such as kGameOn would match
  // its own size and then be read four bytes deep.
  if ((id != kGameStart && id != kBoardInput) || !Sized(id, size)) return std::nullopt;
  return ReadU32(body);
}

std::optional<GameEnd> DecodeGameEnd(const uint8_t* body, size_t size) {
  if (!Sized(kGameEnd, size)) return std::nullopt;
  GameEnd end;
  // For seat 3 the fields start at 16, 132, 176 and 192, the last ending exactly at 196. Names are
  // 32 bytes apart but at most 31 are text.
  for (int s = 0; s < kSeats; ++s) {
    end.scoreChange[s] = ReadI32(body + 4 + 4 * s);
    end.nickname[s] = BoundedText(body + 36 + 32 * s, 31);
    end.count[s] = ReadI32(body + 164 + 4 * s);
    end.place[s] = ReadI32(body + 180 + 4 * s);
  }
  return end;
}

std::optional<std::array<std::string, kSeats>> DecodeSeatNames(const uint8_t* body, size_t size) {
  if (!Sized(kSeatNames, size)) return std::nullopt;
  std::array<std::string, kSeats> names;
  for (int s = 0; s < kSeats; ++s) names[s] = BoundedText(body + 64 * s, 63);
  return names;
}

std::optional<LinkMessage> DecodeLink(const uint8_t* body, size_t size) {
  if (!Sized(kLink, size)) return std::nullopt;
  LinkMessage m{body[4], body[5], body[9], body[10], ReadU32(body + 14), body[18]};
  // Cells run from 0 to 179. The leading word, which EncodeLink sets to 2, is not looked at.
  if (!CellOk(m.cellA) || !CellOk(m.cellB) || !SeatOk(m.seat)) return std::nullopt;
  return m;
}

std::optional<std::array<uint8_t, kCells>> DecodeBoardTiles(const uint8_t* body, size_t size) {
  if (!Sized(kBoardTiles, size)) return std::nullopt;
  std::array<uint8_t, kCells> kinds;
  std::memcpy(kinds.data(), body, kCells);
  return kinds;
}

std::optional<SeatBoard> DecodeSeatBoard(const uint8_t* body, size_t size) {
  // The size test must come first, since body[0] exists only once it has passed.
  if (!Sized(kSeatBoard, size) || !SeatOk(body[0])) return std::nullopt;
  SeatBoard b;
  b.seat = body[0];
  std::memcpy(b.kinds.data(), body + 1, kCells);
  return b;
}

std::optional<Combo> DecodeCombo(const uint8_t* body, size_t size) {
  if (!Sized(kCombo, size)) return std::nullopt;
  Combo c{ReadU32(body), ReadU32(body + 4), ReadU32(body + 8)};
  if (!SeatOk(c.seat)) return std::nullopt;
  return c;
}

std::optional<ItemUse> DecodeItemUse(const uint8_t* body, size_t size) {
  if (!Sized(kItemUse, size)) return std::nullopt;
  ItemUse u;
  u.item = body[0];
  u.user = body[1];
  u.target = body[2];
  u.cellA = body[3];
  u.cellB = body[4];
  u.result = BoundedText(body + 5, 16);
  u.hand = body[21];
  u.speed = body[22];
  // All four are checked whatever the item is, so an item without cells still has to carry values
  // in range; zeros pass.
  if (!SeatOk(u.user) || !SeatOk(u.target) || !CellOk(u.cellA) || !CellOk(u.cellB)) return std::nullopt;
  return u;
}

std::optional<std::array<uint8_t, kItems>> DecodeItemCounts(const uint8_t* body, size_t size) {
  if (!Sized(kItemCounts, size)) return std::nullopt;
  std::array<uint8_t, kItems> counts;
  std::memcpy(counts.data(), body, kItems);
  return counts;
}

std::vector<uint8_t> EncodeChatLine(const std::string& text) {
  std::vector<uint8_t> body(size_t(InnerBodySize(kChatLine)), 0);
  body[0] = 1;
  // Longer text is cut at 1023 bytes, which leaves byte 1024 as the zero terminator. The colour
  // stays 0.
  std::memcpy(body.data() + 1, text.data(), std::min<size_t>(text.size(), 1023));
  return body;
}

std::vector<uint8_t> EncodeReady() { return std::vector<uint8_t>(size_t(InnerBodySize(kPlayerReady)), 0); }

// The parameters pair each cell with its kind, but the body holds both cells at 4 and 5 and both
// kinds at 9 and 10. The result word at 14 stays 0.
std::vector<uint8_t> EncodeLink(uint8_t cellA, uint8_t kindA, uint8_t cellB, uint8_t kindB, uint8_t seat) {
  std::vector<uint8_t> body(size_t(InnerBodySize(kLink)), 0);
  WriteU32(body.data(), 2);
  body[4] = cellA;
  body[5] = cellB;
  body[9] = kindA;
  body[10] = kindB;
  body[18] = seat;
  return body;
}

std::vector<uint8_t> EncodeItemUse(uint8_t item, uint8_t user, uint8_t target) {
  std::vector<uint8_t> body(size_t(InnerBodySize(kItemUse)), 0);
  body[0] = item;
  body[1] = user;
  body[2] = target;
  return body;
}

}  // namespace tilematch::game
