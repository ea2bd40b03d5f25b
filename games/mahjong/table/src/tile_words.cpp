/*
 * Builds the display data of tiles and melds, and picks the style for the areas of a seat. Both
 * word builders end in MarkJokers, and ToMeldDisplay uses them to turn a meld entry into a record
 * for the screen; FromMeldDisplay goes the other way. The style functions depend only on their
 * arguments.
 */
#include "mahjong/table/tile_words.h"

#include "mahjong/table/game_messages.h"
#include "mahjong/tile_rules.h"

namespace mahjong {

TileWord MakeTileWord(const RulesState& state, MahjongTile code) {
  TileWord word{code, 0, 0, 0};
  MarkJokers(state, &word, 1);
  return word;
}

std::vector<TileWord> MakeTileWords(const RulesState& state, const MahjongTile* codes, int count) {
  std::vector<TileWord> words;
  for (int i = 0; i < count; ++i) words.push_back({codes[i], 0, 0, 0});
  MarkJokers(state, words.data(), count);
  return words;
}

void MarkJokers(const RulesState& state, TileWord* words, int count) {
  // Without jokers in play, or with part of the state absent, the marks stay as they are and are
  // not reset.
  if (state.options == nullptr || state.options->jokersInPlay == 0 || state.table == nullptr ||
      state.rules == nullptr)
    return;
  for (int i = 0; i < count; ++i)
    words[i].markMode = state.rules->Contains(state.table->jokerTiles, state.table->jokerCount, words[i].code) ? 1 : 0;
}

MeldDisplayRecord ToMeldDisplay(const RulesState& state, const MeldEntry& entry, int16_t ownSeat) {
  MeldDisplayRecord record;
  record.kind = entry.kind;
  record.count = entry.tileCount;
  // All four slots are converted even for a meld of three; count tells how many matter.
  std::vector<TileWord> words = MakeTileWords(state, entry.tiles, 4);
  for (int i = 0; i < 4; ++i) record.tiles[i] = words[i];
  // Only seats 0 and 1 are translated. A higher seat becomes 0, so FromMeldDisplay cannot restore
  // it.
  record.markerFrame = entry.seat < 2 ? messages::ViewSeatOf(entry.seat, ownSeat) : 0;
  return record;
}

std::vector<MeldDisplayRecord> ToMeldDisplays(const RulesState& state, const MeldEntry* entries, int count,
                                              int16_t ownSeat) {
  std::vector<MeldDisplayRecord> records;
  for (int i = 0; i < count; ++i) records.push_back(ToMeldDisplay(state, entries[i], ownSeat));
  return records;
}

MeldEntry FromMeldDisplay(const MeldDisplayRecord& record, int16_t ownSeat) {
  MeldEntry entry;
  entry.kind = record.kind;
  entry.tileCount = record.count;
  // Only the codes go back; marks and other display state are dropped.
  for (int i = 0; i < 4; ++i) entry.tiles[i] = record.tiles[i].code;
  entry.seat = record.markerFrame < 2 ? messages::ServerSeatOf(record.markerFrame, ownSeat) : 0;
  return entry;
}

uint8_t GetSeatDirection(int viewSeat) {
  // Everything except 0, 2 and 3 becomes 1, so the result is a direction that AreaStyle has a
  // table row for.
  return viewSeat == 0 || viewSeat == 2 || viewSeat == 3 ? static_cast<uint8_t>(viewSeat) : 1;
}

// Has to agree with the table in AreaStyle: a closed hand uses its hand rows column, a laid open
// one its hand melds column.
uint8_t GetHandGather(int viewSeat, bool laidOpen) {
  switch (viewSeat) {
    case 0:
      return 2;
    case 2:
      return laidOpen ? 9 : 8;
    case 3:
      return laidOpen ? 6 : 5;
    default:
      return laidOpen ? 2 : 1;
  }
}

RowStyle AreaStyle(AreaPart part, uint8_t group, uint8_t direction) {
  // Gathers per direction: hand melds, hand rows, discard pile, flowers.
  static constexpr uint8_t kGathers[4][4] = {{2, 2, 2, 2}, {2, 1, 2, 2}, {9, 8, 9, 0}, {6, 5, 6, 0}};
  RowStyle style;
  style.group = group;
  if (direction > 3) return style;
  // The value of part is the column, so AreaPart has to keep the column order. Hand rows in
  // direction 2 get gather 8, vertical 1 and frontInsert 1.
  style.gather = kGathers[direction][static_cast<int>(part)];
  style.vertical = direction >= 2 ? 1 : 0;
  style.frontInsert = direction == 0 || direction == 2 ? 1 : 0;
  return style;
}

}  // namespace mahjong
