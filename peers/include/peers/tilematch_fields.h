// The tile-matching game's inner messages as the game peer knows them (the
// table of peers/game_fields.h for "tilematch", ids 1 to 22): the 145-byte
// player record, chat, ready, start and end, seat names, links, boards,
// combos, items and their counts.
#pragma once

#include "peers/game_fields.h"

namespace peers {

const GameFieldTable& TileMatchFieldTable();

}  // namespace peers
