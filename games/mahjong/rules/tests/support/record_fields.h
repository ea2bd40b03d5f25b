// Every field of a table record, with its bytes, so tests can fill a record
// and see which fields an operation cleared.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "mahjong/table_record.h"

namespace mahjong::test {

// A view of one field, not a copy: bytes points into the record passed to FieldsOf, so writing
// through it changes that record, and the view must not outlive it.
struct RecordField {
  const char* name;
  uint8_t* bytes;
  size_t size;

  bool IsZero() const {
    for (size_t i = 0; i < size; ++i) {
      if (bytes[i]) return false;
    }
    return true;
  }
  bool IsFilled(uint8_t fill) const {
    for (size_t i = 0; i < size; ++i) {
      if (bytes[i] != fill) return false;
    }
    return true;
  }
};

// The list is kept by hand. A field added to the record has to be added here as well, or
// FillFields and the reset test will pass over it.
inline std::vector<RecordField> FieldsOf(MahjongTableRecord& r) {
// The # operator turns the member name into the text that tests compare against, such as
// "entrySeats". Taking sizeof the member itself covers a whole array, not just its first element.
#define MAHJONG_FIELD(f) RecordField{#f, reinterpret_cast<uint8_t*>(&r.f), sizeof(r.f)}
  return {
      MAHJONG_FIELD(entryCount),     MAHJONG_FIELD(entries),        MAHJONG_FIELD(entrySeats),
      MAHJONG_FIELD(wallCount),      MAHJONG_FIELD(wallTiles),      MAHJONG_FIELD(wallBack),
      MAHJONG_FIELD(wallFront),      MAHJONG_FIELD(drawCount),      MAHJONG_FIELD(wallStartPosition),
      MAHJONG_FIELD(startValue2),    MAHJONG_FIELD(firstSeat),      MAHJONG_FIELD(wallSkipPosition),
      MAHJONG_FIELD(startByte),      MAHJONG_FIELD(jokerCount),     MAHJONG_FIELD(jokerTiles),
      MAHJONG_FIELD(proxyCount),     MAHJONG_FIELD(proxyTiles),     MAHJONG_FIELD(startBlock),
      MAHJONG_FIELD(startSeat2),     MAHJONG_FIELD(startByte2),     MAHJONG_FIELD(dealerSeat),
      MAHJONG_FIELD(startValue3),    MAHJONG_FIELD(meldCount),      MAHJONG_FIELD(melds),
      MAHJONG_FIELD(handCount),      MAHJONG_FIELD(handTiles),      MAHJONG_FIELD(hasDrawnTile),
      MAHJONG_FIELD(drawnTile),      MAHJONG_FIELD(flowerCount),    MAHJONG_FIELD(flowers),
      MAHJONG_FIELD(discardCount),   MAHJONG_FIELD(discards),       MAHJONG_FIELD(spareCount),
      MAHJONG_FIELD(spareTiles),     MAHJONG_FIELD(action),         MAHJONG_FIELD(previousAction),
      MAHJONG_FIELD(actionByte),     MAHJONG_FIELD(discardTile),    MAHJONG_FIELD(lastDrawnTile),
      MAHJONG_FIELD(kongTile),       MAHJONG_FIELD(drawPosition),   MAHJONG_FIELD(discardSeat),
      MAHJONG_FIELD(drawSeat),       MAHJONG_FIELD(seatMarks),      MAHJONG_FIELD(seatValuesA),
      MAHJONG_FIELD(seatValuesB),    MAHJONG_FIELD(resultKind),     MAHJONG_FIELD(winnerSeat),
      MAHJONG_FIELD(payerSeat),
  };
#undef MAHJONG_FIELD
}

// Works field by field, so padding between fields is left alone. The fill is per byte: 0x5A makes
// a two-byte field 0x5A5A.
inline void FillFields(MahjongTableRecord& r, uint8_t fill) {
  for (const RecordField& field : FieldsOf(r)) std::memset(field.bytes, fill, field.size);
}

}  // namespace mahjong::test
