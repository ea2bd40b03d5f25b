// Stateless tile and hand analysis: classification, the joker mapping, tile
// and meld lists, counts, the hand sort, the win test, the claim queries and
// the hand arrangement.
#pragma once

#include <cstdint>
#include <vector>

#include "mahjong/tiles.h"

namespace mahjong {

// Operations that copy a list into a fixed working buffer refuse lists of
// this many tiles and more.
constexpr int kListLimit = 160;

// A 12-byte record of three words (CopyRecords).
struct ThreeWordRecord {
  uint32_t words[3];
};

class TileRules : public RulesObject {
 public:
  // Classification (suits 1..6 only; a code of suit 7 is no tile here).
  virtual int SuitOf(MahjongTile t) const;
  virtual bool IsTile(MahjongTile t) const;
  virtual bool IsOne(MahjongTile t) const;
  virtual bool IsNine(MahjongTile t) const;
  virtual bool IsTwo(MahjongTile t) const;
  virtual bool IsEight(MahjongTile t) const;
  virtual bool IsNumber(MahjongTile t) const;
  virtual bool IsWind(MahjongTile t) const;
  virtual bool IsDragon(MahjongTile t) const;
  virtual bool IsFlower(MahjongTile t) const;

  // Jokers: JOKER_MARK for a joker, the first joker tile for a proxy, else
  // the tile itself.
  virtual MahjongTile MapJoker(MahjongTile t, const JokerContext& jokers) const;
  // First tile of the list whose face is `face`; 0 when none.
  virtual MahjongTile FindByFace(MahjongTile face, const MahjongTile* list, uint8_t count,
                                 const JokerContext& jokers) const;

  // Tile lists. Out lists have room for as many entries as the input they are
  // made from; AppendTiles is told the room of its list.
  virtual bool CopyTiles(const MahjongTile* source, uint8_t count, MahjongTile* out,
                         uint8_t* outCount) const;
  virtual bool CopyRecords(const ThreeWordRecord* source, uint8_t count, ThreeWordRecord* out,
                           uint8_t* outCount) const;
  virtual bool Contains(const MahjongTile* list, uint8_t count, MahjongTile tile) const;
  virtual bool ContainsAll(const MahjongTile* list, uint8_t count, const MahjongTile* wanted,
                           uint8_t wantedCount) const;
  virtual int CountOf(const MahjongTile* list, uint8_t count, MahjongTile tile) const;
  // Takes, per tile, the first entry equal to it or a placeholder (0x71, 0x72);
  // all or nothing.
  virtual bool RemoveTiles(MahjongTile* list, uint8_t* count, const MahjongTile* tiles,
                           uint8_t tileCount) const;
  virtual bool RemoveTilesFromVector(std::vector<MahjongTile>& list, const MahjongTile* tiles,
                                     uint8_t tileCount) const;
  virtual bool RemoveTile(MahjongTile* list, uint8_t* count, MahjongTile tile) const;
  // False, list unchanged, when the result would not fit in `room` entries.
  virtual bool AppendTiles(MahjongTile* list, uint8_t* count, int room, const MahjongTile* tiles,
                           uint8_t tileCount) const;
  virtual bool AppendVector(std::vector<MahjongTile>& list,
                            const std::vector<MahjongTile>& more) const;
  virtual bool TilesToVector(const MahjongTile* list, uint8_t count,
                             std::vector<MahjongTile>& out) const;
  virtual bool RecordsToVector(const MeldEntry* list, uint8_t count,
                               std::vector<MeldEntry>& out) const;
  virtual bool CommonTiles(const MahjongTile* a, uint8_t countA, const MahjongTile* b,
                           uint8_t countB, MahjongTile* out, uint8_t* outCount) const;
  virtual bool SubtractCommon(const MahjongTile* a, uint8_t countA, const MahjongTile* b,
                              uint8_t countB, MahjongTile* out, uint8_t* outCount) const;
  virtual bool ContainsAny(const MahjongTile* list, uint8_t count, const MahjongTile* tiles,
                           uint8_t tileCount) const;

  // Meld lists.
  virtual MahjongTile LowestOfChow(MahjongTile a, MahjongTile b, MahjongTile c) const;
  virtual bool HasPungOf(const MeldEntry* melds, uint8_t count, MahjongTile tile) const;
  virtual bool HasKongOf(const MeldEntry* melds, uint8_t count, MahjongTile tile) const;
  virtual bool HasChowFrom(const MeldEntry* melds, uint8_t count, MahjongTile tile) const;

  // Counting and tests. Count arrays have kTileCells cells.
  virtual bool CountTiles(const MahjongTile* list, uint8_t count, const JokerContext& jokers,
                          uint8_t* counts, uint8_t* jokerCount) const;
  virtual int TotalOf(const uint8_t* counts) const;
  virtual bool PairsPossible(const uint8_t* counts, int jokers) const;
  // Standard shape: melds and exactly one pair, jokers filling in.
  virtual bool IsWinningCounts(const uint8_t* counts, int jokers) const;
  // One number suit's nine counts split into pungs and chows with `jokers`
  // jokers filling in.
  virtual bool IsMeldsOnly(const uint8_t* suitCounts, int jokers) const;
  virtual bool SortHand(MahjongTile* list, uint8_t count, const JokerContext& jokers) const;

  // Claim queries; each empties its out list first.
  virtual bool ChowOptions(const MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                           int16_t discardSeat, MahjongTile discard, uint8_t allowHonourChow,
                           std::vector<MeldEntry>& out) const;
  virtual bool PungOption(const MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                          uint8_t allowJokerPung, int16_t discardSeat, MahjongTile discard,
                          std::vector<MeldEntry>& out) const;
  virtual bool ExposedKongOption(const MahjongTile* hand, uint8_t count,
                                 const JokerContext& jokers, uint8_t allowJokerKong,
                                 int16_t discardSeat, MahjongTile discard,
                                 std::vector<MeldEntry>& out) const;
  virtual bool ConcealedKongOptions(const MahjongTile* hand, uint8_t count,
                                    const JokerContext& jokers, uint8_t allowJokerConcealedKong,
                                    int16_t seat, std::vector<MeldEntry>& out) const;
  virtual bool AddedKongOptions(const MeldEntry* melds, uint8_t meldCount,
                                const MahjongTile* hand, uint8_t count,
                                const JokerContext& jokers, uint8_t allowJokerAddedKong,
                                int16_t seat, std::vector<MeldEntry>& out) const;
  // The hand's jokers, sorted; out has room for `count` tiles.
  virtual bool CollectJokers(const MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                             MahjongTile* out, uint8_t* outCount) const;
  // Rewrites the hand as jokers, complete groups of suits 1..5, loose tiles.
  // False, hand unchanged, when the hand does not fit the arrangement (more
  // than 7 groups or 22 loose tiles in a suit, 160 tiles or more, tiles that
  // belong to no suit).
  virtual bool ArrangeHand(MahjongTile* hand, uint8_t count, const JokerContext& jokers,
                           uint8_t allowHonourChow) const;
};

// The concrete analysis object: two seats and the suit table.
class FanRules : public TileRules {
 public:
  int GetSeatCount() const override { return 2; }
  MahjongTile GetFirstTile(int suit) const override { return SuitFirstTile(suit); }
  MahjongTile GetLastTile(int suit) const override { return SuitLastTile(suit); }
};

}  // namespace mahjong
