// The derived inputs every fan rule is stated in, built for one seat.
#pragma once

#include <cstdint>

#include "mahjong/fan_table.h"

namespace mahjong::fans {

constexpr MahjongTile kRangeTiles[34] = {
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
    0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29,
    0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,
    0x41, 0x42, 0x43, 0x44, 0x51, 0x52, 0x53,
};

constexpr int kFullRoom = kHandRoom + 1;
constexpr int kMeldTileRoom = kFullRoom + 3 * kMeldRoom;

// Tile x<number> of a number suit.
constexpr MahjongTile X(int suit, int number) { return static_cast<MahjongTile>(suit << 4 | number); }
constexpr int NumberOf(MahjongTile t) { return t & 0x0F; }

struct FanHand {
  FanHand(FanTable& owner, int16_t seat);

  FanTable& fans;
  const MahjongTableRecord& record;
  const MahjongRuleOptions& options;
  const FanRules& rules;
  int16_t seat;

  MahjongTile winning;
  MahjongTile concealed[kHandRoom];
  int n;
  MahjongTile full[kFullRoom];  // the concealed tiles, then the winning tile
  int fullCount;
  const MeldEntry* melds;
  int m;
  MahjongTile list3[kMeldTileRoom];  // full hand, then bytes 2..4 of every meld
  int list3Count;
  MahjongTile list1[kMeldTileRoom];  // full hand, then byte 2 of every meld
  int list1Count;

  uint8_t H[kTileCells];   // histogram of the full hand
  uint8_t jokers;          // jokers of the full hand
  uint8_t Hc[kTileCells];  // histogram of the concealed tiles
  uint8_t H3[kTileCells];  // histogram of the three-tile meld list

  // Histogram through the fan table (jokers counted apart); returns jokers.
  uint8_t Histogram(const MahjongTile* tiles, int count, uint8_t* counts) const;
  bool Complete(const uint8_t* counts) const { return rules.IsWinningCounts(counts, 0); }
  int SuitOf(MahjongTile t) const { return rules.SuitOf(t); }
  bool IsNumber(MahjongTile t) const { return rules.IsNumber(t); }
  bool IsHonour(MahjongTile t) const {
    const int suit = SuitOf(t);
    return suit == kSuitWinds || suit == kSuitDragons;
  }
  bool IsTerminal(MahjongTile t) const { return rules.IsOne(t) || rules.IsNine(t); }
  int CountKinds(uint8_t low, uint8_t high) const;  // melds of kind low..high
  // The check of another fan for the same seat.
  uint8_t CheckOf(int fanId) const;
};

// Whether a meld is a pung or a kong (kinds 2..5).
inline bool IsSetMeld(const MeldEntry& meld) {
  return meld.kind >= kMeldPung && meld.kind <= kMeldAddedKong;
}

inline MahjongTile LowestTile(const MeldEntry& meld) {
  MahjongTile low = meld.tiles[0];
  if (meld.tiles[1] < low) low = meld.tiles[1];
  if (meld.tiles[2] < low) low = meld.tiles[2];
  return low;
}

using FanRule = uint8_t (*)(FanHand& hand);

// The rules by fan id; nullptr for the fans without a rule.
FanRule ShapeRule(int fanId);
FanRule CombinationRule(int fanId);

}  // namespace mahjong::fans
