// A game's messages as the game peer knows them: every id with its size and
// fields at their byte offsets, one table per game (mahjong_fields.h,
// guandan_fields.h). Scripts name fields instead of writing hex, and the
// record shows what the client sent field by field. Each table is the
// peer's own reading of the layouts, kept apart from the client's codecs so
// that a field the client misplaces shows up.
//
// JSON forms: numbers for numeric fields, arrays of numbers for card and
// tile lists and other arrays (shorter arrays are zero-filled), strings for
// texts, and for melds arrays of {"kind", "count", "tiles": [..], "seat"}.
// Fields a script leaves out are 0; bytes no field covers are 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
// kF32 is one IEEE single, written from and read as a JSON number.
enum class GameFieldKind { kU8, kU16, kU32, kI32, kI64, kBytes, kText, kMelds, kFans, kF32 };

struct GameField {
  const char* name;
  size_t offset;
  GameFieldKind kind;
  size_t count = 1;  // entries of an array, bytes of a text
};

struct GameMessageLayout {
  uint16_t id;
  int size;  // -1: any size, no fields
  const char* name;
  std::vector<GameField> fields;
};

// Bytes a field takes in the body.
size_t GameFieldBytes(const GameField& field);

// A body of the layout's size from named fields. False with a reason for an
// unknown field name, a value of the wrong form, a list longer than its
// field, or fields given for an any-size id.
bool EncodeGameFields(const GameMessageLayout& layout, const Json::Value& fields, Bytes* body, std::string* error);
// Every field of a body; false with a reason for a body of another size
// (any-size ids give an empty object).
bool DecodeGameFields(const GameMessageLayout& layout, const uint8_t* body, size_t size, Json::Value* fields,
                      std::string* error);

// A game's table logic for the steps: it follows what the peer sends and
// answers a client's message of a "confirm" step.
class GameTableLogic {
 public:
  virtual ~GameTableLogic() = default;
  // A game message the peer sent, by field.
  virtual void OnSent(uint16_t id, const Json::Value& fields) = 0;
  // The answer's fields to a client's message (sent back with its id), or
  // false with the reason it is refused.
  virtual bool Confirm(uint16_t id, const Json::Value& fields, Json::Value* answer, std::string* why) = 0;
};

// One game's table: its name (the key of its steps in a game script) and
// every id in id order.
struct GameFieldTable {
  const char* game;
  std::vector<GameMessageLayout> layouts;
  // The first inner id of the game's own messages (the framework's below).
  uint16_t first_game_id = 1024;
  // A new table logic for a run of steps; none for games without one.
  std::unique_ptr<GameTableLogic> (*make_logic)() = nullptr;
  // The client's ready message where the game's frame has its own (null:
  // the framework's 12-byte one).
  const GameMessageLayout* ready = nullptr;
  // The 11200 body of a step {"frame": {...}}: a message of the game's own
  // frame (null: the game has none).
  bool (*encode_frame)(const Json::Value& spec, Bytes* body, std::string* error) = nullptr;
  // The inner id of a chat line (the framework's 1 unless the game's frame
  // has its own), which echo_chat sends back.
  uint16_t chat_id = 1;
  // The key of the game's steps in a game script (null: `game`).
  const char* steps_key = nullptr;
  // Fills in what a send step leaves to the game (a board dealt from a
  // seed) before its fields are encoded; false with the reason when it
  // cannot (null: the game has nothing to fill).
  bool (*fill_fields)(uint16_t id, Json::Value* fields, std::string* error) = nullptr;
  // What the server adds to a client's chat line (inner payload) before
  // echo_chat sends it back (null: it goes back as it came).
  void (*fill_echo)(Bytes* payload) = nullptr;
  const char* StepsKey() const { return steps_key ? steps_key : game; }
  // By id or by name; null when unknown.
  const GameMessageLayout* Find(uint16_t id) const;
  const GameMessageLayout* Find(const std::string& name) const;
  // As EncodeGameFields and DecodeGameFields, also false for an unknown id.
  bool Encode(uint16_t id, const Json::Value& fields, Bytes* body, std::string* error) const;
  bool Decode(uint16_t id, const uint8_t* body, size_t size, Json::Value* fields, std::string* error) const;
};

// The tables the peer knows.
const GameFieldTable& MahjongFieldTable();
const GameFieldTable& GuandanFieldTable();
// By the game's name ("mahjong", "guandan", "tilematch", "doudizhu"); null when unknown.
const GameFieldTable* FindGameFieldTable(const std::string& game);

}  // namespace peers
