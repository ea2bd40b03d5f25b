// The rules-side record of one table: wall, jokers, per-seat hands, melds,
// drawn tiles, flowers, discards, the last action and the result.
#pragma once

#include <cstdint>

#include "mahjong/tiles.h"

namespace mahjong {

constexpr int kRecordSeats = 4;  // room per seat array; two seats are used
constexpr int kMaxEntries = 7;
constexpr int kEntryRoom = 8;
constexpr int kWallRoom = 160;
constexpr int kJokerRoom = 8;
constexpr int kProxyRoom = 16;
constexpr int kStartBlockBytes = 12;
constexpr int kMeldRoom = 5;
constexpr int kHandRoom = 22;
constexpr int kFlowerRoom = 52;
constexpr int kDiscardRoom = 80;
constexpr int kLastDrawCount = 70;  // drawCount of the last tile of the wall

enum TableAction : uint8_t {
  kActionDiscard = 2,
  kActionDraw = 3,
  kActionKong6 = 6,
  kActionKong7 = 7,
  kActionAddKong = 8,  // the kong that can be robbed
  kActionPlayEnded = 9,
};

enum ResultKind : uint8_t {
  kResultSelfDrawn = 1,
  kResultOnDiscard = 2,
  kResultOnKong = 3,
  kResultDrawnHand = 5,
};

class MahjongTableRecord {
 public:
  MahjongTableRecord();
  virtual ~MahjongTableRecord() = default;
  virtual int GetSeatCount() const { return 2; }

  // Seat-indexed calls refuse a seat other than 0 and 1 (false, no change);
  // list setters refuse a count above the field's room.
  bool SetEntries(const uint8_t* list, uint8_t count);  // count two-byte entries
  bool SetWall(const MahjongTile* tiles, uint8_t count);
  bool GetWall(MahjongTile* tiles, uint8_t* count) const;  // tiles: room for 160
  bool SetJokers(const MahjongTile* tiles, uint8_t count);
  bool SetProxies(const MahjongTile* tiles, uint8_t count);
  bool SetDiscards(int16_t seat, const MahjongTile* tiles, uint8_t count);
  bool SetFlowers(int16_t seat, const MahjongTile* tiles, uint8_t count);
  bool SetMelds(int16_t seat, const MeldEntry* entries, uint8_t count);
  bool SetHand(int16_t seat, const MahjongTile* tiles, uint8_t count);
  bool GetHand(int16_t seat, MahjongTile* tiles, uint8_t* count) const;  // room for 22
  bool GetHandWithDrawn(int16_t seat, MahjongTile* tiles, uint8_t* count) const;  // room for 23
  bool SetDrawn(int16_t seat, MahjongTile tile, uint8_t flag);
  bool GetDrawn(int16_t seat, uint8_t* flag, MahjongTile* tile) const;
  // Clears every field except entrySeats.
  void Reset();
  // Clears the fields a new hand starts without; keeps entrySeats, the
  // game-start values (startBlock, startSeat2, startByte2, dealerSeat,
  // startValue3), discardTile, kongTile, resultKind and winnerSeat.
  void ClearForNewHand();

  bool IsSeat(int16_t seat) const { return seat == 0 || seat == 1; }
  JokerContext GetJokerContext() const;

  uint8_t entryCount;
  uint8_t entries[kEntryRoom][2];
  int16_t entrySeats[kEntryRoom];
  uint8_t wallCount;
  MahjongTile wallTiles[kWallRoom];
  int32_t wallBack;
  int32_t wallFront;
  uint8_t drawCount;
  uint32_t wallStartPosition;
  uint32_t startValue2;
  int16_t firstSeat;
  uint8_t wallSkipPosition;
  uint8_t startByte;
  uint8_t jokerCount;
  MahjongTile jokerTiles[kJokerRoom];
  uint8_t proxyCount;
  MahjongTile proxyTiles[kProxyRoom];
  uint8_t startBlock[kStartBlockBytes];
  int16_t startSeat2;
  uint8_t startByte2;
  int16_t dealerSeat;
  uint32_t startValue3;
  uint8_t meldCount[kRecordSeats];
  MeldEntry melds[kRecordSeats][kMeldRoom];
  uint8_t handCount[kRecordSeats];
  MahjongTile handTiles[kRecordSeats][kHandRoom];
  uint8_t hasDrawnTile[kRecordSeats];
  MahjongTile drawnTile[kRecordSeats];
  uint8_t flowerCount[kRecordSeats];
  MahjongTile flowers[kRecordSeats][kFlowerRoom];
  uint8_t discardCount[kRecordSeats];
  MahjongTile discards[kRecordSeats][kDiscardRoom];
  uint8_t spareCount;
  MahjongTile spareTiles[kWallRoom];
  uint8_t action;
  uint8_t previousAction;
  uint8_t actionByte;
  MahjongTile discardTile;
  MahjongTile lastDrawnTile;
  MahjongTile kongTile;
  uint8_t drawPosition;
  int16_t discardSeat;
  int16_t drawSeat;
  uint8_t seatMarks[kRecordSeats];
  uint8_t seatValuesA[kRecordSeats];
  uint8_t seatValuesB[kRecordSeats];
  uint8_t resultKind;
  int16_t winnerSeat;
  int16_t payerSeat;
};

}  // namespace mahjong
