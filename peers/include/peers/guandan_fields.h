// The guandan game messages as the game peer knows them (the table of
// peers/game_fields.h for guandan, ids 1028 to 1063). Per-seat card lists
// are fields of their own ("hands0" to "hands3": 27 card bytes each), other
// per-seat values arrays of four.
#pragma once

#include "peers/game_fields.h"

namespace peers {

const GameFieldTable& GuandanFieldTable();

}  // namespace peers
