// The guandan game messages carried inside the framework's game data: ids,
// sizes and the byte-exact bodies (little-endian, packed). A body is decoded
// only at its id's exact size (1055 at any size); a seat that indexes
// per-seat data outside 0 to 3, or a card count above 27, refuses the body.
// Texts are read up to their first NUL or their field's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/v10/codec.h"

namespace guandan::messages {

// The values travel on the wire, so each one is written out and must keep its number. The sequence
// has gaps, for example after 1029 and after 1041, so an id cannot serve as an index into a dense
// array. kStartEnable has an id here but no body structure below.
enum GameMessageId : uint16_t {
  kHandStart = 1028,
  kHandEnd = 1029,
  kTableSnapshot = 1034,
  kPlayUpdate = 1036,
  kSubmitTributeCard = 1037,
  kPlayCards = 1038,
  kPassTurn = 1039,
  kTributeStart = 1040,
  kTributeHanded = 1041,
  kLookAnswer = 1045,
  kLookRequest = 1046,
  kLookRevoke = 1047,
  kLookCards = 1048,
  kWealthShortage = 1049,
  kWebAddress = 1050,
  kTableOptions = 1051,
  kEmoticonChat = 1052,
  kLevelConfigProposal = 1053,
  kLevelConfigAnswer = 1054,
  kStartEnable = 1055,
  kTaskNotice = 1056,
  kGiftPrompt = 1057,
  kMuteRequest = 1058,
  kMuteNotice = 1059,
  kCardReveal = 1060,
  kLevelSide = 1061,
  kInfoText = 1062,
  kStartCountdown = 1063,
};

// Bit values, so that the directions byte of a GameMessageSpec can hold both at once: 1 | 2 = 3
// marks an id that travels either way. Test it with a mask, not with equality.
enum GameMessageDirection : uint8_t { kFromServer = 1, kFromClient = 2 };
// Negative, so it cannot collide with a real body size, 0 included. This is why
// GameMessageSpec::size is a signed int; compare with kAnySize before comparing with a size_t,
// where -1 would turn into a huge number.
constexpr int kAnySize = -1;

struct GameMessageSpec {
  uint16_t id;
  int size;  // kAnySize: not checked
  uint8_t directions;
  const char* name;
};

// Every id of the game, in id order.
const std::vector<GameMessageSpec>& GameMessageTable();
const GameMessageSpec* FindGameMessage(uint16_t id);

constexpr int kSeats = 4;
// Room for a full hand: 4 seats of 27 cards are the 108 cards of two decks with their jokers.
// Every card row travels at this full width and the count beside it tells how many entries are in
// use, so changing it changes the sizes of the bodies that carry cards.
constexpr uint32_t kHandRoom = 27;
constexpr int kWebAddresses = 9;

using Hand = uint8_t[kHandRoom];

// The parameter is unsigned, so a signed -1 passed here becomes 4294967295 and is refused along
// with 4 and above.
inline bool IsSeat(uint32_t seat) { return seat < kSeats; }
// The reference to an array of exactly kSeats makes the compiler reject a wrongly sized array. A
// count of 27 passes and 28 fails, because a loop over 28 cards would leave the 27-byte row of its
// seat.
inline bool CountsFit(const uint32_t (&counts)[kSeats]) {
  for (uint32_t c : counts)
    if (c > kHandRoom) return false;
  return true;
}

// Seat-indexed blocks travel seat 0 first.
template <class F, class T>
void Each(F& f, T (&values)[kSeats]) {
  // T is deduced with its constness and each element is taken by reference, so one helper serves
  // both a body being filled and a const body being written. The width on the wire follows from T:
  // 16 bytes for four uint32_t, 32 for four int64_t.
  for (auto& v : values) f.num(v);
}
template <class F, class H>
void Hands(F& f, H& hands) {
  // H must stay a reference to the array. Passed by value it would decay to a pointer, and sizeof
  // would give the pointer's size instead of 4 * 27 = 108 bytes.
  f.bytes(hands, sizeof hands);
}

// Fields is the single description of the wire layout, shared by decoding and encoding: F is the
// reader or writer and S the body, const when it is written. The order of the calls in it decides
// the layout, and kSize must equal their sum: 12 + 1 + 108 + 48 + 4 + 64 + 4 = 241. The bodies
// below follow the same pattern, so a changed field means a changed Fields and kSize together.
struct HandStart {
  static constexpr uint16_t kId = kHandStart;
  static constexpr size_t kSize = 241;
  uint32_t trickOwner, turnSeat, phase;
  uint8_t levelCard;
  uint8_t hands[kSeats][kHandRoom];
  uint32_t handCounts[kSeats], seatStates[kSeats], tributeRoles[kSeats];
  uint8_t receivedCards[kSeats];
  int64_t lastScores[kSeats], totalScores[kSeats];
  uint32_t watcherSeesReceived;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.trickOwner);
    f.num(s.turnSeat);
    f.num(s.phase);
    f.num(s.levelCard);
    Hands(f, s.hands);
    Each(f, s.handCounts);
    Each(f, s.seatStates);
    Each(f, s.tributeRoles);
    f.bytes(s.receivedCards, sizeof s.receivedCards);
    Each(f, s.lastScores);
    Each(f, s.totalScores);
    f.num(s.watcherSeesReceived);
  }
  // Checks the hand counts alone; trickOwner and turnSeat pass with whatever value they came with.
  bool Valid() const { return CountsFit(handCounts); }
};

struct HandEnd {
  static constexpr uint16_t kId = kHandEnd;
  static constexpr size_t kSize = 377;
  uint32_t phase, endReason, matchOver;
  int32_t escapedSeat;  // -1: none
  // Bytes without a meaning here, but they hold their place: dropping them would move handScores
  // from offset 32 to 16 and every later field with it.
  uint8_t unread[16];
  int64_t handScores[kSeats], totalScores[kSeats];
  char nicknames[kSeats][33];
  uint8_t hands[kSeats][kHandRoom];
  uint32_t handCounts[kSeats], levels[kSeats];
  uint32_t levelPlayed;
  uint8_t levelPassed;
  uint8_t endPanelValues[kSeats];
  uint8_t members[kSeats];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.phase);
    f.num(s.endReason);
    f.num(s.matchOver);
    f.num(s.escapedSeat);
    f.bytes(s.unread, sizeof s.unread);
    Each(f, s.handScores);
    Each(f, s.totalScores);
    // 32 bytes of each 33-byte array travel; the last byte is room in memory for a terminator
    // after a name that fills its field. With sizeof instead of 32 the four names would take 132
    // bytes, not 128, and the body would no longer add up to 377.
    for (auto& name : s.nicknames) f.bytes(name, 32);
    Hands(f, s.hands);
    Each(f, s.handCounts);
    Each(f, s.levels);
    f.num(s.levelPlayed);
    f.num(s.levelPassed);
    f.bytes(s.endPanelValues, sizeof s.endPanelValues);
    f.bytes(s.members, sizeof s.members);
  }
  // escapedSeat is left out of the check because -1 is a legal value for it; test it before using
  // it as an index.
  bool Valid() const { return CountsFit(handCounts); }
};

// The largest of the fixed bodies apart from the chat text. levelCard is a single byte at offset
// 20, so autoPlayCount starts at 21 and the later numbers are mostly unaligned; they have to go
// through Fields rather than a cast of the buffer.
struct TableSnapshot {
  static constexpr uint16_t kId = kTableSnapshot;
  static constexpr size_t kSize = 462;
  uint8_t unread[4];
  uint32_t ownHandLocked, phase, trickOwner, turnSeat;
  uint8_t levelCard;
  uint32_t autoPlayCount, secondsLeft;
  uint8_t outCards[kSeats][kHandRoom];
  uint32_t outCounts[kSeats];
  uint8_t hands[kSeats][kHandRoom];
  uint32_t handCounts[kSeats];
  uint8_t topPlay[kHandRoom];
  uint32_t topCount;
  uint32_t seatStates[kSeats], placings[kSeats], tributeRoles[kSeats];
  int32_t requiredValues[kSeats];
  uint8_t tributeCards[kSeats];
  uint32_t levels[kSeats];
  uint32_t levelPlayed;
  uint8_t levelPassed;
  uint8_t unread2[64];
  uint8_t ownMuted;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.bytes(s.unread, sizeof s.unread);
    f.num(s.ownHandLocked);
    f.num(s.phase);
    f.num(s.trickOwner);
    f.num(s.turnSeat);
    f.num(s.levelCard);
    f.num(s.autoPlayCount);
    f.num(s.secondsLeft);
    Hands(f, s.outCards);
    Each(f, s.outCounts);
    Hands(f, s.hands);
    Each(f, s.handCounts);
    f.bytes(s.topPlay, sizeof s.topPlay);
    f.num(s.topCount);
    Each(f, s.seatStates);
    Each(f, s.placings);
    Each(f, s.tributeRoles);
    Each(f, s.requiredValues);
    f.bytes(s.tributeCards, sizeof s.tributeCards);
    Each(f, s.levels);
    f.num(s.levelPlayed);
    f.num(s.levelPassed);
    f.bytes(s.unread2, sizeof s.unread2);
    f.num(s.ownMuted);
  }
  // topCount is a single number beside one 27-byte row, not a per-seat array, so it needs its own
  // comparison next to the two CountsFit calls.
  bool Valid() const { return CountsFit(outCounts) && CountsFit(handCounts) && topCount <= kHandRoom; }
};

// Carries the state of all four seats after a play, not just the change of one: out cards, hands
// and their counts, then the top play with its own count. That makes 20 + 124 + 124 + 31 + 16 =
// 315 bytes.
struct PlayUpdate {
  static constexpr uint16_t kId = kPlayUpdate;
  static constexpr size_t kSize = 315;
  uint32_t seat, playType, strength, trickOwner, turnSeat;
  uint8_t outCards[kSeats][kHandRoom];
  uint32_t outCounts[kSeats];
  uint8_t hands[kSeats][kHandRoom];
  uint32_t handCounts[kSeats];
  uint8_t topPlay[kHandRoom];
  uint32_t topCount;
  uint32_t seatStates[kSeats];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.num(s.playType);
    f.num(s.strength);
    f.num(s.trickOwner);
    f.num(s.turnSeat);
    Hands(f, s.outCards);
    Each(f, s.outCounts);
    Hands(f, s.hands);
    Each(f, s.handCounts);
    f.bytes(s.topPlay, sizeof s.topPlay);
    f.num(s.topCount);
    Each(f, s.seatStates);
  }
  // seat is checked here as well as the counts, unlike trickOwner and turnSeat, which are passed
  // on as received.
  bool Valid() const {
    return IsSeat(seat) && CountsFit(outCounts) && CountsFit(handCounts) && topCount <= kHandRoom;
  }
};

struct SubmitTributeCard {
  static constexpr uint16_t kId = kSubmitTributeCard;
  static constexpr size_t kSize = 2;
  uint8_t card, automatic;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.card);
    f.num(s.automatic);
  }
};

// Two rows of equal width share one count: selected holds the cards as picked and recognised holds
// a second row of card bytes beside them. Both travel in full, so the body is 4 + 27 + 27 + 12 + 1
// = 71 bytes even for a single card.
struct PlayCards {
  static constexpr uint16_t kId = kPlayCards;
  static constexpr size_t kSize = 71;
  uint32_t seat;
  uint8_t selected[kHandRoom];
  uint8_t recognised[kHandRoom];
  uint32_t count, playType, strength;
  uint8_t automatic;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.bytes(s.selected, sizeof s.selected);
    f.bytes(s.recognised, sizeof s.recognised);
    f.num(s.count);
    f.num(s.playType);
    f.num(s.strength);
    f.num(s.automatic);
  }
};

struct PassTurn {
  static constexpr uint16_t kId = kPassTurn;
  static constexpr size_t kSize = 5;
  uint32_t seat;
  uint8_t automatic;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.num(s.automatic);
  }
};

struct TributeStart {
  static constexpr uint16_t kId = kTributeStart;
  static constexpr size_t kSize = 257;
  uint32_t phase;
  uint8_t levelCard;
  uint8_t hands[kSeats][kHandRoom];
  uint32_t handCounts[kSeats], tributeRoles[kSeats], seatStates[kSeats];
  // Signed, unlike the count and role arrays around it, though it takes the same four bytes a seat
  // on the wire.
  int32_t requiredValues[kSeats];
  uint32_t bigJokers[kSeats];
  int64_t lastScores[kSeats], totalScores[kSeats];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.phase);
    f.num(s.levelCard);
    Hands(f, s.hands);
    Each(f, s.handCounts);
    Each(f, s.tributeRoles);
    Each(f, s.seatStates);
    Each(f, s.requiredValues);
    Each(f, s.bigJokers);
    Each(f, s.lastScores);
    Each(f, s.totalScores);
  }
  bool Valid() const { return CountsFit(handCounts); }
};

struct TributeHanded {
  static constexpr uint16_t kId = kTributeHanded;
  static constexpr size_t kSize = 5;
  uint32_t seat;
  uint8_t card;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.num(s.card);
  }
  bool Valid() const { return IsSeat(seat); }
};

// Sent: the answer and the request key; received: byte 36 alone.
struct LookAnswer {
  static constexpr uint16_t kId = kLookAnswer;
  static constexpr size_t kSize = 41;
  uint8_t unread[36];
  uint8_t answer;
  uint32_t requestKey;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.bytes(s.unread, sizeof s.unread);
    f.num(s.answer);
    f.num(s.requestKey);
  }
};

// Sent: the watched seat; received: the watcher's name and the key.
struct LookRequest {
  static constexpr uint16_t kId = kLookRequest;
  static constexpr size_t kSize = 40;
  uint32_t seat;
  char nickname[33];
  uint32_t requestKey;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.bytes(s.nickname, 32);
    f.num(s.requestKey);
  }
};

struct LookRevoke {
  static constexpr uint16_t kId = kLookRevoke;
  static constexpr size_t kSize = 4;
  uint32_t seat;
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.seat); }
};

struct LookCards {
  static constexpr uint16_t kId = kLookCards;
  static constexpr size_t kSize = 74;
  uint32_t seat;
  uint8_t hand[kHandRoom];
  uint32_t count, hasSecond, secondSeat;
  uint8_t secondHand[kHandRoom];
  uint32_t secondCount;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.bytes(s.hand, sizeof s.hand);
    f.num(s.count);
    f.num(s.hasSecond);
    f.num(s.secondSeat);
    f.bytes(s.secondHand, sizeof s.secondHand);
    f.num(s.secondCount);
  }
  // The second seat and its count matter just when hasSecond is exactly 1. With 0, or any other
  // value such as 2, they may hold anything and the body is still accepted, so readers must make
  // the same comparison with 1 before touching secondSeat or secondHand.
  bool Valid() const {
    return IsSeat(seat) && count <= kHandRoom &&
           (hasSecond != 1 || (IsSeat(secondSeat) && secondCount <= kHandRoom));
  }
};

struct WealthShortage {
  static constexpr uint16_t kId = kWealthShortage;
  static constexpr size_t kSize = 4;
  uint32_t seat;
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.seat); }
  bool Valid() const { return IsSeat(seat); }
};

struct WebAddress {
  static constexpr uint16_t kId = kWebAddress;
  static constexpr size_t kSize = 260;
  // There is no range check in this structure, so an index of 9 or more decodes normally; the user
  // of the body compares it with kWebAddresses.
  uint32_t index;  // 0 to 8; others store nothing
  char address[257];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.index);
    f.bytes(s.address, 256);
  }
};

// Five blocks of unread bytes keep the known options at their offsets: trustTurnTime at 44,
// silverTable at 72, configTable at 92 and escapeMultiplier at 112. A block that gains a meaning
// should be split without changing its total length.
struct TableOptions {
  static constexpr uint16_t kId = kTableOptions;
  static constexpr size_t kSize = 132;
  uint32_t baseScore, baseSilver;
  uint8_t unread1[36];
  uint32_t trustTurnTime, firstTurnTime, tributeTime, turnTime, configTime;
  uint8_t unread2[8];
  uint32_t silverTable;
  uint8_t unread3[16];
  uint32_t configTable, anonymous;
  uint8_t unread4[12];
  uint32_t escapeMultiplier, phraseSeconds, memberShareScore, memberShareSilver;
  uint8_t unread5[4];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.baseScore);
    f.num(s.baseSilver);
    f.bytes(s.unread1, sizeof s.unread1);
    f.num(s.trustTurnTime);
    f.num(s.firstTurnTime);
    f.num(s.tributeTime);
    f.num(s.turnTime);
    f.num(s.configTime);
    f.bytes(s.unread2, sizeof s.unread2);
    f.num(s.silverTable);
    f.bytes(s.unread3, sizeof s.unread3);
    f.num(s.configTable);
    f.num(s.anonymous);
    f.bytes(s.unread4, sizeof s.unread4);
    f.num(s.escapeMultiplier);
    f.num(s.phraseSeconds);
    f.num(s.memberShareScore);
    f.num(s.memberShareSilver);
    f.bytes(s.unread5, sizeof s.unread5);
  }
};

struct EmoticonChat {
  static constexpr uint16_t kId = kEmoticonChat;
  static constexpr size_t kSize = 521;
  uint8_t unread1[4];
  uint32_t colour;
  uint8_t unread2;
  char text[513];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.bytes(s.unread1, sizeof s.unread1);
    f.num(s.colour);
    f.num(s.unread2);
    // 512 of the 513 bytes travel, giving 4 + 4 + 1 + 512 = 521; the extra byte leaves room for a
    // terminator.
    f.bytes(s.text, 512);
  }
};

// The same fields in the same order as LevelConfig of the dialog, which packs to 4 and so is 72
// bytes in memory too. This structure has no such packing, and alignment may pad it before the
// 64-bit values, so copy between the two field by field and not with memcpy.
struct LevelConfigProposal {
  static constexpr uint16_t kId = kLevelConfigProposal;
  static constexpr size_t kSize = 72;
  uint32_t baseChoice;
  int64_t baseValues[3];
  uint32_t timeChoice;
  int64_t turnTimes[3];
  int64_t level;
  uint32_t mode, unread;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.baseChoice);
    for (auto& v : s.baseValues) f.num(v);
    f.num(s.timeChoice);
    for (auto& v : s.turnTimes) f.num(v);
    f.num(s.level);
    f.num(s.mode);
    f.num(s.unread);
  }
};

struct LevelConfigAnswer {
  static constexpr uint16_t kId = kLevelConfigAnswer;
  static constexpr size_t kSize = 20;
  uint32_t baseChoice, timeChoice, levelLow, levelHigh, agrees;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.baseChoice);
    f.num(s.timeChoice);
    f.num(s.levelLow);
    f.num(s.levelHigh);
    f.num(s.agrees);
  }
  // An agreement: 16 zero bytes and 1.
  static LevelConfigAnswer Agree() { return {0, 0, 0, 0, 1}; }
};

struct TaskNotice {
  static constexpr uint16_t kId = kTaskNotice;
  static constexpr size_t kSize = 257;
  uint8_t playType;
  char text[257];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.playType);
    f.bytes(s.text, 256);
  }
};

// Five bytes on the wire, while the structure normally takes eight in memory because seconds is
// aligned after kind. Use kSize and not sizeof for the length of a body.
struct GiftPrompt {
  static constexpr uint16_t kId = kGiftPrompt;
  static constexpr size_t kSize = 5;
  uint8_t kind;
  uint32_t seconds;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.kind);
    f.num(s.seconds);
  }
};

struct MuteRequest {
  static constexpr uint16_t kId = kMuteRequest;
  static constexpr size_t kSize = 8;
  uint32_t numberId, areaId;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.numberId);
    f.num(s.areaId);
  }
};

// The two numbers come first and then the two areas, so a player is put together from fields that
// are not neighbours: mutedNumber at offset 0 with mutedArea at 8, mutingNumber at 4 with
// mutingArea at 12.
struct MuteNotice {
  static constexpr uint16_t kId = kMuteNotice;
  static constexpr size_t kSize = 16;
  uint32_t mutedNumber, mutingNumber, mutedArea, mutingArea;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.mutedNumber);
    f.num(s.mutingNumber);
    f.num(s.mutedArea);
    f.num(s.mutingArea);
  }
};

// The card comes before the seat, the reverse of TributeHanded, and the seat is one byte here
// instead of four.
struct CardReveal {
  static constexpr uint16_t kId = kCardReveal;
  static constexpr size_t kSize = 2;
  uint8_t card, seat;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.card);
    f.num(s.seat);
  }
  bool Valid() const { return IsSeat(seat); }
};

// Without a Valid check on purpose of the value range: a seat outside 0 to 3 is a message in
// itself, so the receiver must tell "none" from a seat before indexing.
struct LevelSide {
  static constexpr uint16_t kId = kLevelSide;
  static constexpr size_t kSize = 4;
  int32_t seat;  // outside 0 to 3: none
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.seat); }
};

struct InfoText {
  static constexpr uint16_t kId = kInfoText;
  static constexpr size_t kSize = 64;
  char text[65];
  template <class F, class S>
  static void Fields(F& f, S& s) { f.bytes(s.text, 64); }
};

// The leading byte shifts the numbers to offsets 1 and 5, which makes 1 + 4 + 4 = 9 bytes.
struct StartCountdown {
  static constexpr uint16_t kId = kStartCountdown;
  static constexpr size_t kSize = 9;
  uint8_t unread;
  uint32_t seconds, seat;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.unread);
    f.num(s.seconds);
    f.num(s.seat);
  }
  bool Valid() const { return IsSeat(seat); }
};

// Protocol::V10::DecodeExactBody and EncodeExactBody under the game's names.
template <class Body>
bool DecodeBody(const uint8_t* body, size_t size, Body* out) {
  // Body is deduced from `out`, so the caller must choose the structure by message id first. The
  // size cannot tell bodies apart: 5 bytes fit PassTurn, TributeHanded and GiftPrompt, and 257
  // bytes fit TributeStart and TaskNotice. Use `out` only after true is returned.
  return Protocol::V10::DecodeExactBody(body, size, out);
}
template <class Body>
std::vector<uint8_t> EncodeBody(const Body& body) {
  // Yields the body alone; the message id is not among its Fields, so the sender has to pass
  // Body::kId along with it.
  return Protocol::V10::EncodeExactBody(body);
}

}  // namespace guandan::messages
