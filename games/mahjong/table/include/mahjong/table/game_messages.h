// The mahjong game messages carried inside the framework's game data: ids,
// sizes and the byte-exact bodies (little-endian, packed). A body is decoded
// only at its id's exact size; a list count above its room refuses the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>
#include <vector>

#include "mahjong/rule_options.h"
#include "mahjong/tiles.h"
#include "protocol/v10/codec.h"

namespace mahjong::messages {

enum GameMessageId : uint16_t {
  kReserved1027 = 1027,
  kNewHand = 1028,
  kHandResult = 1029,
  kRulesOptions = 1034,
  kHandSetup = 1035,
  kLastAction = 1036,
  kTableConfig = 1037,
  kBaseScore = 1038,
  kDealTiles = 1039,
  kGamePhase = 1040,
  kActionAnnounce = 1041,
  kJokerTiles = 1042,
  kDiceResult = 1043,
  kDiceShown = 1044,
  kDealShown = 1045,
  kThrowDice = 1046,
  kFlowerList = 1047,
  kSeatHand = 1048,
  kDiscardList = 1049,
  kActionOptions = 1050,
  kFlowerReplace = 1051,
  kTileDiscard = 1052,
  kDrawTile = 1053,
  kPageAddresses = 1054,
  kClaimMeld = 1055,
  kReserved1056 = 1056,
  kPendingDiscard = 1057,
  kWallTiles = 1058,
  kTurnTimer = 1059,
  kReserved1060 = 1060,
  kTrustState = 1061,
  kReserved1062 = 1062,
  kWaitDeclared = 1063,
  kExchangeWait = 1064,
  kExchangeTiles = 1065,
  kAllowedDiscards = 1066,
  kSeaBottomOffer = 1067,
  kSeaBottomAnswer = 1068,
  kReserved1069 = 1069,
};

// Direction flags of an id.
enum GameMessageDirection : uint8_t { kFromServer = 1, kFromClient = 2 };

constexpr int kAnySize = -1;

struct GameMessageSpec {
  uint16_t id;
  int size;  // kAnySize: not checked
  uint8_t directions;
  const char* name;
};

// Every id of the game, in id order.
const std::vector<GameMessageSpec>& GameMessageTable();
// The entry of an id; null for an id the game does not list.
const GameMessageSpec* FindGameMessage(uint16_t id);
// Whether a received body may be handled: the id is listed for the server,
// the body is there (any size ids: also none) and has the id's exact size.
bool AcceptsServerBody(uint16_t id, const uint8_t* body, size_t size);

// Seats: the server numbers them 0 and 1; the view puts the own seat at 1
// (bottom) and the other at 0 (top). 16-bit signed arithmetic, results 0 or 1.
int16_t ViewSeatOf(int16_t server_seat, int16_t own_seat);
int16_t ServerSeatOf(int16_t view_seat, int16_t own_seat);

// The list rooms of the wire layouts.
constexpr size_t kEntryRoom = 7;
constexpr size_t kJokerRoom = 8;
constexpr size_t kProxyRoom = 16;
constexpr size_t kMeldRoom = 5;
constexpr size_t kConcealedRoom = 22;
constexpr size_t kFlowerRoom = 52;
constexpr size_t kDiscardRoom = 80;
constexpr size_t kWallRoom = 160;
constexpr size_t kAddressBytes = 256;

// Melds travel as MeldEntry's 8-byte wire form.
template <class F, class M>
void MeldFields(F& f, M& m) {
  f.num(m.kind);
  f.num(m.tileCount);
  f.bytes(m.tiles, sizeof m.tiles);
  f.num(m.seat);
}

// A scoring fan of a hand result: the fan table's id and how many times
// it applies.
struct FanEntry {
  uint32_t id;
  uint8_t count;
};

// The end of a hand. Its counts are not bounded by the wire's fields:
// CapCounts brings each to its room, so a body of the right size is never
// refused for them.
struct HandResult {
  static constexpr uint16_t kId = kHandResult;
  static constexpr size_t kSize = 753;
  static constexpr size_t kFanRoom = 81;
  static constexpr size_t kWinningRoom = 8;
  enum Kind : uint8_t { kSelfDrawn = 1, kOnDiscard = 2, kOnKong = 3, kDrawn = 5 };
  uint16_t winnerSeat;  // a server seat
  uint8_t kind;
  uint32_t fanCount;
  FanEntry fans[kFanRoom];
  uint8_t meldCount;
  MeldEntry melds[kMeldRoom];  // seats are server seats
  uint8_t concealedCount;
  MahjongTile concealed[kConcealedRoom];
  uint8_t winningCount;
  MahjongTile winning[kWinningRoom];
  int32_t points[2];  // by server seat
  int64_t totals[2];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    uint8_t unread[3] = {};
    f.num(s.winnerSeat);
    f.num(s.kind);
    f.num(s.fanCount);
    for (auto& fan : s.fans) {
      f.num(fan.id);
      f.num(fan.count);
      f.bytes(unread, 3);
    }
    f.num(s.meldCount);
    for (auto& meld : s.melds) MeldFields(f, meld);
    f.num(s.concealedCount);
    f.bytes(s.concealed, sizeof s.concealed);
    f.num(s.winningCount);
    f.bytes(s.winning, sizeof s.winning);
    f.bytes(unread, 1);
    for (auto& p : s.points) f.num(p);
    for (auto& t : s.totals) f.num(t);
  }
  void CapCounts() {
    if (fanCount > kFanRoom) fanCount = kFanRoom;
    if (meldCount > kMeldRoom) meldCount = kMeldRoom;
    if (concealedCount > kConcealedRoom) concealedCount = kConcealedRoom;
    if (winningCount > kWinningRoom) winningCount = kWinningRoom;
  }
};

struct RulesOptions {
  static constexpr uint16_t kId = kRulesOptions;
  static constexpr size_t kSize = 26;
  uint32_t head;
  uint8_t jokersInPlay;
  uint8_t extraOptions[12];
  uint8_t allowHonourChow, allowJokerPung, allowJokerKong, allowJokerConcealedKong, allowJokerAddedKong;
  uint8_t wallSize, handSize, afterHandSize, arrangeMode;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.head);
    f.num(s.jokersInPlay);
    f.bytes(s.extraOptions, sizeof s.extraOptions);
    f.num(s.allowHonourChow);
    f.num(s.allowJokerPung);
    f.num(s.allowJokerKong);
    f.num(s.allowJokerConcealedKong);
    f.num(s.allowJokerAddedKong);
    f.num(s.wallSize);
    f.num(s.handSize);
    f.num(s.afterHandSize);
    f.num(s.arrangeMode);
  }
  // Field by field into the options; bytes the message does not cover stay.
  void ApplyTo(MahjongRuleOptions* options) const;
};

struct HandSetup {
  static constexpr uint16_t kId = kHandSetup;
  static constexpr size_t kSize = 60;
  uint8_t wallStartPosition;
  uint8_t startValue2;
  uint16_t firstSeat;  // server seats from here on
  uint8_t wallSkipPosition;
  uint8_t startByte;
  uint8_t startBlock[12];
  uint16_t startSeat2;
  uint8_t startByte2;
  uint16_t dealerSeat;
  uint32_t startValue3;
  uint8_t entryCount;  // not a list count of the wire: 8 or more keeps the old entries
  uint8_t entries[kEntryRoom][2];
  uint16_t entrySeats[kEntryRoom];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.wallStartPosition);
    f.num(s.startValue2);
    f.num(s.firstSeat);
    f.num(s.wallSkipPosition);
    f.num(s.startByte);
    f.bytes(s.startBlock, sizeof s.startBlock);
    f.num(s.startSeat2);
    f.num(s.startByte2);
    f.num(s.dealerSeat);
    f.num(s.startValue3);
    f.num(s.entryCount);
    f.bytes(s.entries, sizeof s.entries);
    uint8_t unread[2] = {};
    f.bytes(unread, sizeof unread);
    for (auto& seat : s.entrySeats) f.num(seat);
    // Bytes 58 and 59 follow the listed fields and are not read.
    f.bytes(unread, sizeof unread);
  }
};

struct LastAction {
  static constexpr uint16_t kId = kLastAction;
  static constexpr size_t kSize = 12;
  uint8_t action, previousAction, actionByte, discardTile, lastDrawnTile, kongTile, drawPosition;
  uint16_t discardSeat, drawSeat;
  uint8_t showDiscardAgain;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.action);
    f.num(s.previousAction);
    f.num(s.actionByte);
    f.num(s.discardTile);
    f.num(s.lastDrawnTile);
    f.num(s.kongTile);
    f.num(s.drawPosition);
    f.num(s.discardSeat);
    f.num(s.drawSeat);
    f.num(s.showDiscardAgain);
  }
};

// Kept whole; the client reads the voice chance and the start rule.
struct TableConfig {
  static constexpr uint16_t kId = kTableConfig;
  static constexpr size_t kSize = 38;
  uint8_t bytes[36];
  uint16_t last;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.bytes(s.bytes, sizeof s.bytes);
    f.num(s.last);
  }
  // Chance in thousandths that a discard is said aloud (u32 at 24).
  uint32_t TileVoiceChance() const;
  // Byte 37: 1 the system starts the game, 2 the late player is removed.
  uint8_t StartRule() const { return static_cast<uint8_t>(last >> 8); }
};

struct BaseScore {
  static constexpr uint16_t kId = kBaseScore;
  static constexpr size_t kSize = 4;
  uint32_t score;
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.score); }
};

struct DealTiles {
  static constexpr uint16_t kId = kDealTiles;
  static constexpr size_t kSize = 2;
  uint8_t must_be_zero, mode;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.must_be_zero);
    f.num(s.mode);
  }
};

struct GamePhase {
  static constexpr uint16_t kId = kGamePhase;
  static constexpr size_t kSize = 1;
  uint8_t phase;
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.phase); }
};

// A seat and one byte: ActionAnnounce, FlowerReplace, TurnTimer, TrustState.
template <uint16_t Id>
struct SeatAndByte {
  static constexpr uint16_t kId = Id;
  static constexpr size_t kSize = 3;
  uint16_t seat;
  uint8_t value;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.num(s.value);
  }
};
using ActionAnnounce = SeatAndByte<kActionAnnounce>;  // value: the action
using FlowerReplace = SeatAndByte<kFlowerReplace>;    // value: the flower tile
using TurnTimer = SeatAndByte<kTurnTimer>;            // value: the seconds
using TrustState = SeatAndByte<kTrustState>;          // value: the state

// A seat alone: DiceShown, DealShown, ThrowDice.
template <uint16_t Id>
struct SeatOnly {
  static constexpr uint16_t kId = Id;
  static constexpr size_t kSize = 2;
  uint16_t seat;
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.seat); }
};
using DiceShown = SeatOnly<kDiceShown>;
using DealShown = SeatOnly<kDealShown>;
using ThrowDice = SeatOnly<kThrowDice>;

struct JokerTiles {
  static constexpr uint16_t kId = kJokerTiles;
  static constexpr size_t kSize = 26;
  uint8_t jokerCount;
  MahjongTile jokerTiles[kJokerRoom];
  uint8_t proxyCount;
  MahjongTile proxyTiles[kProxyRoom];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.count8(s.jokerCount, kJokerRoom);
    f.bytes(s.jokerTiles, sizeof s.jokerTiles);
    f.count8(s.proxyCount, kProxyRoom);
    f.bytes(s.proxyTiles, sizeof s.proxyTiles);
  }
};

struct DiceResult {
  static constexpr uint16_t kId = kDiceResult;
  static constexpr size_t kSize = 4;
  uint8_t first, second;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.first);
    f.num(s.second);
    uint8_t unread[2] = {};
    f.bytes(unread, sizeof unread);
  }
};

// A seat and a counted tile list: FlowerList, DiscardList.
template <uint16_t Id, size_t Room>
struct SeatTileList {
  static constexpr uint16_t kId = Id;
  static constexpr size_t kSize = 3 + Room;
  uint16_t seat;
  uint8_t count;
  MahjongTile tiles[Room];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.count8(s.count, Room);
    f.bytes(s.tiles, sizeof s.tiles);
  }
};
using FlowerList = SeatTileList<kFlowerList, kFlowerRoom>;
using DiscardList = SeatTileList<kDiscardList, kDiscardRoom>;

struct SeatHand {
  static constexpr uint16_t kId = kSeatHand;
  static constexpr size_t kSize = 69;
  uint8_t laidOpen;
  uint16_t seat;
  uint8_t meldCount;
  MeldEntry melds[kMeldRoom];
  uint8_t concealedCount;
  MahjongTile concealed[kConcealedRoom];
  uint8_t hasDrawn;
  MahjongTile drawn;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.laidOpen);
    f.num(s.seat);
    f.count8(s.meldCount, kMeldRoom);
    for (auto& meld : s.melds) MeldFields(f, meld);
    f.count8(s.concealedCount, kConcealedRoom);
    f.bytes(s.concealed, sizeof s.concealed);
    f.num(s.hasDrawn);
    f.num(s.drawn);
  }
};

// What the own player may do now; the bytes in wire order.
struct ActionOptions {
  static constexpr uint16_t kId = kActionOptions;
  static constexpr size_t kSize = 10;
  enum Byte { kDiscard, kChow, kPung, kExposedKong, kConcealedKong, kAddedKong, kFlower, kPass, kWait, kWin };
  uint8_t allowed[10];
  template <class F, class S>
  static void Fields(F& f, S& s) { f.bytes(s.allowed, sizeof s.allowed); }
};

// TileDiscard (its last byte 0 when sent, not read) and DrawTile (the wall
// position, 0 the first tile).
template <uint16_t Id>
struct SeatTileByte {
  static constexpr uint16_t kId = Id;
  static constexpr size_t kSize = 4;
  uint16_t seat;
  MahjongTile tile;
  uint8_t extra;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.num(s.tile);
    f.num(s.extra);
  }
};
using TileDiscard = SeatTileByte<kTileDiscard>;
using DrawTile = SeatTileByte<kDrawTile>;

// Zero-terminated texts of 256 bytes; a server's text may fill its field, so
// read them through Text.
struct PageAddresses {
  static constexpr uint16_t kId = kPageAddresses;
  static constexpr size_t kSize = 770;
  uint8_t hasAddresses;
  uint8_t hasAdvertisement;
  char advertisement[kAddressBytes];
  char pay[kAddressBytes];
  char shop[kAddressBytes];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.hasAddresses);
    f.num(s.hasAdvertisement);
    f.bytes(s.advertisement, kAddressBytes);
    f.bytes(s.pay, kAddressBytes);
    f.bytes(s.shop, kAddressBytes);
  }
  // At most 255 characters, up to the first terminator.
  static std::string Text(const char (&field)[kAddressBytes]) {
    return std::string(field, strnlen(field, kAddressBytes - 1));
  }
};

struct ClaimMeld {
  static constexpr uint16_t kId = kClaimMeld;
  static constexpr size_t kSize = 10;
  uint16_t seat;
  MeldEntry meld;  // its seat a server seat
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    MeldFields(f, s.meld);
  }
};

struct PendingDiscard {
  static constexpr uint16_t kId = kPendingDiscard;
  static constexpr size_t kSize = 6;
  uint8_t kind;  // 0 into flight, 1 hidden
  uint16_t seat;
  uint16_t secondSeat;
  MahjongTile tile;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.kind);
    f.num(s.seat);
    f.num(s.secondSeat);
    f.num(s.tile);
  }
};

struct WallTiles {
  static constexpr uint16_t kId = kWallTiles;
  static constexpr size_t kSize = 164;
  uint8_t count;
  MahjongTile tiles[kWallRoom];
  template <class F, class S>
  static void Fields(F& f, S& s) {
    uint8_t unread[3] = {};
    f.bytes(unread, sizeof unread);
    f.count8(s.count, kWallRoom);
    f.bytes(s.tiles, sizeof s.tiles);
  }
};

struct WaitDeclared {
  static constexpr uint16_t kId = kWaitDeclared;
  static constexpr size_t kSize = 3;
  uint8_t kind;
  uint16_t seat;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.kind);
    f.num(s.seat);
  }
};

struct ExchangeWait {
  static constexpr uint16_t kId = kExchangeWait;
  static constexpr size_t kSize = 1;
  uint8_t waiting;  // 0: the waiting label shows
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.waiting); }
};

struct ExchangeTiles {
  static constexpr uint16_t kId = kExchangeTiles;
  static constexpr size_t kSize = 52;
  MahjongTile tiles[kConcealedRoom];  // exchange order
  uint32_t count;
  uint8_t chosen[kConcealedRoom];
  int32_t seat;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.bytes(s.tiles, sizeof s.tiles);
    f.count32(s.count, kConcealedRoom);
    f.bytes(s.chosen, sizeof s.chosen);
    f.num(s.seat);
  }
};

struct AllowedDiscards {
  static constexpr uint16_t kId = kAllowedDiscards;
  static constexpr size_t kSize = 26;
  MahjongTile tiles[kConcealedRoom];
  uint32_t count;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.bytes(s.tiles, sizeof s.tiles);
    f.count32(s.count, kConcealedRoom);
  }
};

struct SeaBottomOffer {
  static constexpr uint16_t kId = kSeaBottomOffer;
  static constexpr size_t kSize = 16;
  uint32_t seat;  // the own-seat test compares all 32 bits
  uint32_t chancesLeft;
  uint32_t shownTiles;
  MahjongTile tiles[3];
  uint8_t showWaitOrder;
  template <class F, class S>
  static void Fields(F& f, S& s) {
    f.num(s.seat);
    f.num(s.chancesLeft);
    f.num(s.shownTiles);
    f.bytes(s.tiles, sizeof s.tiles);
    f.num(s.showWaitOrder);
  }
};

struct SeaBottomAnswer {
  static constexpr uint16_t kId = kSeaBottomAnswer;
  static constexpr size_t kSize = 4;
  int32_t seat;
  template <class F, class S>
  static void Fields(F& f, S& s) { f.num(s.seat); }
};

// Protocol::V10::DecodeExactBody and EncodeExactBody under the game's names.
template <class Body>
bool DecodeBody(const uint8_t* body, size_t size, Body* out) {
  return Protocol::V10::DecodeExactBody(body, size, out);
}
template <class Body>
std::vector<uint8_t> EncodeBody(const Body& body) {
  return Protocol::V10::EncodeExactBody(body);
}

}  // namespace mahjong::messages
