/*
 * Stores a table's state in plain fields and fixed arrays. Setters reject a list that is too long
 * before writing anything, and hand reads are capped at the array size. Two levels of clearing
 * exist: ClearForNewHand wipes the play of one hand, and Reset also wipes what outlasts it, such
 * as the dealer and the result. Lists are copied in and out, but GetJokerContext lends pointers
 * into the record.
 */
#include "mahjong/table_record.h"

#include <cstring>

namespace mahjong {

namespace {

template <typename T>
void Clear(T& field) {
  // Taking the field by reference keeps its array type, so sizeof covers the whole array; a
  // pointer member would have only the pointer zeroed.
  std::memset(&field, 0, sizeof(field));
}

}  // namespace

MahjongTableRecord::MahjongTableRecord() {
  // Reset does not touch entrySeats, so it is cleared once here and survives later resets.
  Clear(entrySeats);
  Reset();
}

void MahjongTableRecord::Reset() {
  ClearForNewHand();
  Clear(startBlock);
  startSeat2 = 0;
  startByte2 = 0;
  dealerSeat = 0;
  startValue3 = 0;
  discardTile = 0;
  kongTile = 0;
  resultKind = 0;
  winnerSeat = 0;
}

// Leaves dealerSeat, discardTile, kongTile, resultKind and winnerSeat alone, so the last result
// outlives the start of the next hand. The payer is cleared.
void MahjongTableRecord::ClearForNewHand() {
  action = 0;
  previousAction = 0;
  actionByte = 0;
  entryCount = 0;
  Clear(entries);
  wallCount = 0;
  Clear(wallTiles);
  wallBack = 0;
  wallFront = 0;
  drawCount = 0;
  wallStartPosition = 0;
  startValue2 = 0;
  firstSeat = 0;
  wallSkipPosition = 0;
  startByte = 0;
  jokerCount = 0;
  Clear(jokerTiles);
  proxyCount = 0;
  Clear(proxyTiles);
  Clear(meldCount);
  Clear(melds);
  Clear(handCount);
  Clear(handTiles);
  Clear(hasDrawnTile);
  Clear(drawnTile);
  Clear(flowerCount);
  Clear(flowers);
  Clear(discardCount);
  Clear(discards);
  spareCount = 0;
  Clear(spareTiles);
  lastDrawnTile = 0;
  drawPosition = 0;
  discardSeat = 0;
  drawSeat = 0;
  Clear(seatMarks);
  Clear(seatValuesA);
  Clear(seatValuesB);
  payerSeat = 0;
}

bool MahjongTableRecord::SetEntries(const uint8_t* list, uint8_t count) {
  if (count > kMaxEntries) return false;
  entryCount = count;
  // Each entry takes two bytes, so a count of 3 copies 6 bytes from the list.
  if (count) std::memcpy(entries, list, count * 2u);
  return true;
}

bool MahjongTableRecord::SetWall(const MahjongTile* tiles, uint8_t count) {
  if (count > kWallRoom) return false;
  wallCount = count;
  // A count of 0 skips the copy, so a null list is acceptable then. Places beyond count keep their
  // earlier tiles.
  if (count) std::memcpy(wallTiles, tiles, count);
  return true;
}

bool MahjongTableRecord::GetWall(MahjongTile* tiles, uint8_t* count) const {
  *count = wallCount;
  if (wallCount) std::memcpy(tiles, wallTiles, wallCount);
  return true;
}

bool MahjongTableRecord::SetJokers(const MahjongTile* tiles, uint8_t count) {
  if (count > kJokerRoom) return false;
  jokerCount = count;
  if (count) std::memcpy(jokerTiles, tiles, count);
  return true;
}

bool MahjongTableRecord::SetProxies(const MahjongTile* tiles, uint8_t count) {
  if (count > kProxyRoom) return false;
  proxyCount = count;
  if (count) std::memcpy(proxyTiles, tiles, count);
  return true;
}

bool MahjongTableRecord::SetDiscards(int16_t seat, const MahjongTile* tiles, uint8_t count) {
  if (!IsSeat(seat) || count > kDiscardRoom) return false;
  discardCount[seat] = count;
  if (count) std::memcpy(discards[seat], tiles, count);
  return true;
}

bool MahjongTableRecord::SetFlowers(int16_t seat, const MahjongTile* tiles, uint8_t count) {
  if (!IsSeat(seat) || count > kFlowerRoom) return false;
  flowerCount[seat] = count;
  if (count) std::memcpy(flowers[seat], tiles, count);
  return true;
}

bool MahjongTableRecord::SetMelds(int16_t seat, const MeldEntry* entries_, uint8_t count) {
  if (!IsSeat(seat) || count > kMeldRoom) return false;
  meldCount[seat] = count;
  for (int i = 0; i < count; ++i) melds[seat][i] = entries_[i];
  return true;
}

bool MahjongTableRecord::SetHand(int16_t seat, const MahjongTile* tiles, uint8_t count) {
  if (!IsSeat(seat) || count > kHandRoom) return false;
  handCount[seat] = count;
  if (count) std::memcpy(handTiles[seat], tiles, count);
  return true;
}

bool MahjongTableRecord::GetHand(int16_t seat, MahjongTile* tiles, uint8_t* count) const {
  *count = 0;
  if (!IsSeat(seat)) return false;
  // Capping the count keeps the copy inside the array even if handCount holds a larger value.
  const uint8_t n = handCount[seat] <= kHandRoom ? handCount[seat] : kHandRoom;
  if (n) std::memcpy(tiles, handTiles[seat], n);
  *count = n;
  return true;
}

// The buffer needs room for kHandRoom + 1 tiles, as the drawn tile goes after a full hand. Only a
// flag of exactly 1 counts as holding one.
bool MahjongTableRecord::GetHandWithDrawn(int16_t seat, MahjongTile* tiles,
                                          uint8_t* count) const {
  if (!GetHand(seat, tiles, count)) return false;
  if (hasDrawnTile[seat] == 1) tiles[(*count)++] = drawnTile[seat];
  return true;
}

bool MahjongTableRecord::SetDrawn(int16_t seat, MahjongTile tile, uint8_t flag) {
  if (!IsSeat(seat)) return false;
  hasDrawnTile[seat] = flag;
  // A zero flag leaves the old tile stored, so the flag must be checked before drawnTile is
  // trusted.
  if (flag) drawnTile[seat] = tile;
  return true;
}

bool MahjongTableRecord::GetDrawn(int16_t seat, uint8_t* flag, MahjongTile* tile) const {
  *flag = 0;
  *tile = 0;
  if (!IsSeat(seat)) return false;
  *flag = hasDrawnTile[seat];
  if (*flag == 1) *tile = drawnTile[seat];
  return true;
}

// The tile pointers refer to this record and must not outlive it. The counts are a snapshot, so a
// context taken before SetJokers would pair new tiles with the old count.
JokerContext MahjongTableRecord::GetJokerContext() const {
  JokerContext context;
  context.jokerTiles = jokerTiles;
  context.jokerCount = jokerCount <= kJokerRoom ? jokerCount : kJokerRoom;
  context.proxyTiles = proxyTiles;
  context.proxyCount = proxyCount <= kProxyRoom ? proxyCount : kProxyRoom;
  return context;
}

}  // namespace mahjong
