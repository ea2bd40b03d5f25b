// The tile-matching game's inner messages as the game peer knows them (the
// table of peers/game_fields.h for "tilematch", ids 1 to 22): the 145-byte
// player record, chat, ready, start and end, seat names, links, boards,
// combos, items and their counts.
#pragma once

#include "peers/game_fields.h"

namespace peers {

const GameFieldTable& TileMatchFieldTable();

// The table logic of the tile-matching steps: the peer's own copy of every
// seat's board (from the boards it deals, message 17), with every linked
// pair taken off. A "confirm" step of "Link" answers the client's link with
// result 1 and its seat when the copy shows those kinds at those two cells,
// and takes them off; else the step fails with the reason.
std::unique_ptr<GameTableLogic> MakeTileMatchTable();

}  // namespace peers
