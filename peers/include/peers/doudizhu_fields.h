// The doudizhu frame's inner messages 1 to 13 as the game peer knows them,
// carried in 11200 (to the client) and 11201 (from it): the fixed-size ones
// by field at their byte offsets (the player record of 131 bytes among
// them), the chat record (11) by its length-prefixed texts. This is the
// peer's own reading of the layouts, apart from the client's codecs.
//
// Script form: "game": {"doudizhu": [{"id": 3, "action": 0, "kind": 1,
// "nickname": "...", "seat": 1, ...}, {"id": 11, "kind": 2, "speaker": "..",
// "second": "", "text": "..", "flag": 0}, {"id": 20, "payload": "hex"}]},
// sent in 11200 after the "inner" messages; "size" cuts or zero-pads the
// payload (a wrong size). Texts are byte strings (GBK as the script holds
// them). The game's ids 15 to 34 are written by the fields of the doudizhu
// table (`DoudizhuFieldTable`: card lists as arrays of CardNumber codes,
// per-seat lists "hands0" to "hands2", "played0" to "played2"), or as
// "payload"; other ids take "payload".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "peers/game_fields.h"
#include "peers/mahjong_fields.h"
#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

inline constexpr size_t kDoudizhuPlayerSize = 131;

// The doudizhu game messages 15 to 34 (the table of game_fields.h for
// "doudizhu"), both directions under one id where they share it.
const GameFieldTable& DoudizhuFieldTable();

// The fixed-size messages' layouts (1 to 5, 8 to 10, 12, 13); null for the
// others.
const MahjongMessageLayout* FindDoudizhuLayout(uint16_t id);

// The 11200 body {u16 id, u16 size, payload} of one script entry.
bool EncodeDoudizhuInner(const Json::Value& spec, Bytes* body, std::string* error);
// The payload's fields by id: the layout's, the chat record's, or
// "payload" as hex (also for a wrong size, with "size").
Json::Value DecodeDoudizhuInner(uint16_t id, const uint8_t* payload, size_t size);
// The recorder's describer: 11201 as {"inner": id, fields...} in JSON.
std::string DescribeDoudizhuMessage(const Message& m);
// The "doudizhu" list of a game object, appended to `to_client`.
bool ParseDoudizhuInner(const Json::Value& list, std::vector<Bytes>* to_client, std::string* error);

}  // namespace peers
