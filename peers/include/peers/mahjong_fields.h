// The mahjong game messages as the game peer knows them (the table of
// peers/game_fields.h for mahjong).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "peers/game_fields.h"

namespace peers {

using MahjongFieldKind = GameFieldKind;
using MahjongField = GameField;
using MahjongMessageLayout = GameMessageLayout;

inline size_t MahjongFieldBytes(const MahjongField& field) { return GameFieldBytes(field); }

// Every id of the game, in id order.
const std::vector<MahjongMessageLayout>& MahjongMessageLayouts();
// By id or by name; null when unknown.
const MahjongMessageLayout* FindMahjongLayout(uint16_t id);
const MahjongMessageLayout* FindMahjongLayout(const std::string& name);

// By id of the mahjong table (peers/game_fields.h).
bool EncodeMahjongFields(uint16_t id, const Json::Value& fields, Bytes* body, std::string* error);
bool DecodeMahjongFields(uint16_t id, const uint8_t* body, size_t size, Json::Value* fields, std::string* error);
// The same by a layout of the caller's (a framework message read alike).
inline bool EncodeMahjongFields(const MahjongMessageLayout& layout, const Json::Value& fields, Bytes* body,
                                std::string* error) {
  return EncodeGameFields(layout, fields, body, error);
}
inline bool DecodeMahjongFields(const MahjongMessageLayout& layout, const uint8_t* body, size_t size,
                                Json::Value* fields, std::string* error) {
  return DecodeGameFields(layout, body, size, fields, error);
}

}  // namespace peers
