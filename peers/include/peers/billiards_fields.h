// The billiards game's messages as the game peer knows them (the table of
// peers/game_fields.h for "billiards", ids 1027 to 1081, and the framework's
// seat and ready notices 6 and 8): its own reading of the layouts. Ball records travel as their 144 bytes ("balls"), the shot's
// power as a number.
#pragma once

#include "peers/game_fields.h"

namespace peers {

const GameFieldTable& BilliardsFieldTable();

}  // namespace peers
