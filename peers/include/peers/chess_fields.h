// The chess game's messages as the game peer knows them: the table of
// peers/game_fields.h for "chess" (ids 0x402 to 0x41b at their fixed sizes,
// the client's ready 8 of 12 bytes), its own reading of the layouts.
// Squares are (file 0..8, rank 0..9) as red sees the board; the manual
// record's position is its 90 piece codes ("position").
//
// The framework of the chess client writes its own messages (ids 1 to 18)
// in the byte stream (texts with a length prefix), so they are steps of
// their own, written by the builders of peers/chess_framework_bodies.h:
// {"frame": {"id": 4, "bid": 1, "nid": 7, "nickname": "Demo", "seat": 0}}
// (3 "columns": [{"kind", "width"}]; 4 "bid", "nid", "nickname",
// "number_id", "sex", "vip", "wealth", "score", "experience", "state",
// "seat"; 5, 6, 8 "bid", "nid", "value"; 7 "bid", "nid", "text"; 10, 11
// "value"; 17 "flags"; missing ones 0 or empty).
//
// The table logic echoes: a {"confirm": "Move"} step takes the client's
// next move (its "fields" compared as an expect's) and sends it back, as
// the table's server sends every accepted move to all its clients.
#pragma once

#include <string>

#include "peers/game_fields.h"
#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

const GameFieldTable& ChessFieldTable();

// The 11200 body of a chess framework message by field; false with a
// reason for an unknown id or field, a wrong form or a text at or above its
// limit.
bool EncodeChessFrame(const Json::Value& spec, Bytes* body, std::string* error);

}  // namespace peers
