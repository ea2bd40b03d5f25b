// Scratch record of the combination fans: the sets a hand has used for one
// of them, and its melds and tiles still free.
#pragma once

#include <cstdint>

#include "mahjong/tiles.h"

namespace mahjong {

constexpr int kLedgerMelds = 5;
constexpr int kLedgerTiles = 16;
constexpr int kLedgerSets = 5;

enum UsedSetKind : int32_t {
  kUsedChow = 2,
  kUsedPung = 3,
  kUsedKong = 4,
};

struct UsedSet {
  int32_t kind = 0;
  MahjongTile tiles[4] = {};
};

struct SetLedger {
  MeldEntry ledgerMelds[kLedgerMelds];  // a used meld has kind 0
  int32_t ledgerMeldCount = 0;
  MahjongTile ledgerTiles[kLedgerTiles] = {};  // a used tile is 0
  int32_t ledgerTileCount = 0;
  UsedSet usedSets[kLedgerSets];
  int32_t usedCount = 0;
  uint8_t prepared = 0;  // 0: refill from the hand before counting
};

}  // namespace mahjong
