// The mahjong game messages as the game peer knows them: every id with its
// size and fields at their byte offsets. Scripts name fields instead of
// writing hex, and the record shows what the client sent field by field.
// This table is the peer's own reading of the layouts, kept apart from the
// client's codecs so that a field the client misplaces shows up.
//
// JSON forms: numbers for numeric fields, arrays of numbers for tile lists
// and other arrays (shorter arrays are zero-filled), strings for texts, and
// for melds arrays of {"kind", "count", "tiles": [..], "seat"}.
// Fields a script leaves out are 0; bytes no field covers are 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

// Numbers of any kind with a count above 1 are arrays of numbers; kBytes is
// an array of byte values (tile lists, flags); kFans is an array of
// {"id", "count"} in 8-byte entries (u32 id, u8 count, 3 bytes unused).
enum class MahjongFieldKind { kU8, kU16, kU32, kI32, kI64, kBytes, kText, kMelds, kFans };

struct MahjongField {
  const char* name;
  size_t offset;
  MahjongFieldKind kind;
  size_t count = 1;  // entries of an array, bytes of a text
};

struct MahjongMessageLayout {
  uint16_t id;
  int size;  // -1: any size, no fields
  const char* name;
  std::vector<MahjongField> fields;
};

// Bytes a field takes in the body.
size_t MahjongFieldBytes(const MahjongField& field);

// Every id of the game, in id order.
const std::vector<MahjongMessageLayout>& MahjongMessageLayouts();
// By id or by name; null when unknown.
const MahjongMessageLayout* FindMahjongLayout(uint16_t id);
const MahjongMessageLayout* FindMahjongLayout(const std::string& name);

// A body of the layout's size from named fields. False with a reason for an
// unknown id, an unknown field name, a value of the wrong form, a list longer
// than its field, or fields given for an any-size id.
bool EncodeMahjongFields(uint16_t id, const Json::Value& fields, Bytes* body, std::string* error);
// Every field of a body. False with a reason for an unknown id or a body of
// another size (any-size ids give an empty object).
bool DecodeMahjongFields(uint16_t id, const uint8_t* body, size_t size, Json::Value* fields, std::string* error);
// The same by a layout of the caller's (a framework message read alike).
bool EncodeMahjongFields(const MahjongMessageLayout& layout, const Json::Value& fields, Bytes* body,
                         std::string* error);
bool DecodeMahjongFields(const MahjongMessageLayout& layout, const uint8_t* body, size_t size, Json::Value* fields,
                         std::string* error);

}  // namespace peers
