// Tile codes and melds of the table record turned into what the views show:
// tile words with their joker marks, meld display records, and the
// direction and styles of a seat's areas.
#pragma once

#include <cstdint>
#include <vector>

#include "mahjong/rules_state.h"
#include "mahjong/table/meld_view.h"
#include "mahjong/table/tile_sprite.h"

namespace mahjong {

// {code, not raised, standing, no mark}, then MarkJokers.
TileWord MakeTileWord(const RulesState& state, MahjongTile code);
std::vector<TileWord> MakeTileWords(const RulesState& state, const MahjongTile* codes, int count);
// Only while the rules option jokersInPlay is set: each word's mark is 1
// when its code is among the record's joker tiles, else 0.
void MarkJokers(const RulesState& state, TileWord* words, int count);

// The marker frame is the view seat of the meld's seat (0 for a seat of 2
// or more), and back.
MeldDisplayRecord ToMeldDisplay(const RulesState& state, const MeldEntry& entry, int16_t ownSeat);
std::vector<MeldDisplayRecord> ToMeldDisplays(const RulesState& state, const MeldEntry* entries, int count,
                                              int16_t ownSeat);
MeldEntry FromMeldDisplay(const MeldDisplayRecord& record, int16_t ownSeat);

// Direction of an area: 0 the opposite seat at the top, 1 the own seat at
// the bottom, 2 and 3 side places. View seat v gives v for 0, 2 and 3, else 1.
uint8_t GetSeatDirection(int viewSeat);
// The gather of a seat's hand rows, standing or laid open.
uint8_t GetHandGather(int viewSeat, bool laidOpen);

enum class AreaPart { kHandMelds, kHandRows, kDiscardPile, kFlowers };
// The style of a part of a seat's areas in a direction (0 to 3); the
// group is the view's tile size kind.
RowStyle AreaStyle(AreaPart part, uint8_t group, uint8_t direction);

}  // namespace mahjong
