// Tile codes, the suit table, tile names, declared melds and the root of the
// rules classes.
#pragma once

#include <cstdint>

namespace mahjong {

// High nibble = suit, low nibble = number within the suit; 0 is no tile.
using MahjongTile = uint8_t;

constexpr MahjongTile kNoTile = 0;
constexpr MahjongTile kBlankTile = 0x71;   // "空白", also a placeholder
constexpr MahjongTile kHiddenTile = 0x72;  // placeholder for a face-down tile
constexpr MahjongTile JOKER_MARK = 0x76;   // what MapJoker answers for a joker

enum Suit : int {
  kSuitNone = 0,
  kSuitCharacters = 1,
  kSuitBamboos = 2,
  kSuitDots = 3,
  kSuitWinds = 4,
  kSuitDragons = 5,
  kSuitFlowers = 6,
  kSuitSpecial = 7,
};

constexpr int kTileCells = 128;  // cells of a tile-count array, by code

// First and last code of suit 1..7; 0 for any other suit.
constexpr MahjongTile SuitFirstTile(int suit) {
  constexpr MahjongTile first[8] = {0, 0x11, 0x21, 0x31, 0x41, 0x51, 0x61, 0x71};
  return suit >= 1 && suit <= 7 ? first[suit] : 0;
}
constexpr MahjongTile SuitLastTile(int suit) {
  constexpr MahjongTile last[8] = {0, 0x19, 0x29, 0x39, 0x44, 0x53, 0x68, 0x76};
  return suit >= 1 && suit <= 7 ? last[suit] : 0;
}

// The tile name table: 43 codes in face order and their names.
constexpr int kTileNameCount = 43;
extern const MahjongTile kTileNameCodes[kTileNameCount];
// Position of a code in the name table, -1 when it has no name.
int TileNameIndex(MahjongTile tile);
// The tile's name; "错误" for a code outside the table.
const char* TileName(MahjongTile tile);

enum MeldKind : uint8_t {
  kMeldEmpty = 0,  // consumed by an analysis
  kMeldChow = 1,
  kMeldPung = 2,
  kMeldExposedKong = 3,
  kMeldConcealedKong = 4,
  kMeldAddedKong = 5,
};

// A declared set of a seat, or a claim option. A chow holds its three tiles in
// tiles[0..2] in any order and the claimed tile again in tiles[3]; a pung or
// kong holds its tile in all four.
struct MeldEntry {
  uint8_t kind = kMeldEmpty;
  uint8_t tileCount = 0;
  MahjongTile tiles[4] = {};
  int16_t seat = 0;
};
static_assert(sizeof(MeldEntry) == 8);

constexpr int kMeldEntryBytes = 8;
// Wire form: kind, tile count, four tiles, seat as little-endian i16.
void EncodeMeldEntry(const MeldEntry& meld, uint8_t out[kMeldEntryBytes]);
MeldEntry DecodeMeldEntry(const uint8_t in[kMeldEntryBytes]);

// The jokers of a hand: jokerTiles are wild (the first is the main joker);
// proxyTiles take the face of the first joker tile.
struct JokerContext {
  const MahjongTile* jokerTiles = nullptr;
  uint8_t jokerCount = 0;
  const MahjongTile* proxyTiles = nullptr;
  uint8_t proxyCount = 0;
};

// Root of every rules class.
class RulesObject {
 public:
  virtual ~RulesObject() = default;
  virtual int GetSeatCount() const = 0;
  virtual MahjongTile GetFirstTile(int suit) const = 0;
  virtual MahjongTile GetLastTile(int suit) const = 0;
};

}  // namespace mahjong
