// The inner messages of the game seat, as the game server writes and reads
// them: 11200 (to the client) and 11201 (from the client) carry {u16 inner
// id, u16 payload size, payload}, little-endian. Ids 1 to 1023 are the
// framework's, the others the game's. The builders write the framework's
// bodies field by field; the readers take the client's apart for the
// recorder and for tests.
//
// Script form of one inner message (an entry of "game": {"inner": [...]}):
// {"id": N, ...fields of that id..., "size": S}. Texts are UTF-8 in the
// script and GBK on the wire; "size" (optional) cuts or zero-pads the
// payload to S bytes, for bodies of a wrong size.
//   1  chat:            "kind" (4), "colour", "speaker", "text"
//   3  user-list columns: "columns": [{"kind": K, "width": W}, ...],
//                         "count" (default: the number of columns)
//   4  player info:     "area_id", "number_id", "nickname", "gender" (a
//                       one-character text), "member", "charm", "face",
//                       "wealth", "score", "experience", "wins", "losses",
//                       "draws", "escapes", "state", "seat", "address_text"
//   5  player status:   "area_id", "number_id", "status"
//   6, 8 player value:  "area_id", "number_id", "value"
//   7  player leaves:   "area_id", "number_id", "rest" (hex)
//   9  player event:    "area_id", "number_id", "a", "b"
//   10, 11 flags:       no fields
//   12, 13 player pair: "second_area_id", "second_number_id",
//                       "first_area_id", "first_number_id", "x", "y"
//   14 two values:      "a", "b"
//   15 media server:    "address", "port", "user", "password", "room_id"
//   16 media user:      "area_id", "number_id", "media_id", "flag"
//   any other id:       "payload" (hex)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers {

inline constexpr size_t kInnerChatSize = 331;
inline constexpr size_t kInnerColumnsSize = 321;
inline constexpr size_t kInnerPlayerInfoSize = 258;
inline constexpr size_t kInnerPlayerStatusSize = 10;
inline constexpr size_t kInnerMediaServerSize = 110;
inline constexpr size_t kInnerMediaUserSize = 13;

struct InnerMessage {
  uint16_t id = 0;
  Bytes payload;
};

// The outer body {id, size, payload}.
Bytes InnerBody(uint16_t id, const Bytes& payload);
// The inner message of an outer 11200 or 11201 body; nothing when the body
// is shorter than its header or than the size it announces.
std::optional<InnerMessage> ReadInnerBody(const Bytes& body);

// --- the framework's bodies (payloads) ---
struct InnerChat {
  uint8_t kind = 4;
  uint32_t colour = 0;
  std::string speaker;  // at most 63 bytes are kept
  std::string text;     // at most 255
};
Bytes ChatPayload(const InnerChat& chat);
// A 331-byte chat payload; nothing for another size.
std::optional<InnerChat> ReadChatPayload(const Bytes& payload);

struct InnerColumn {
  uint8_t kind = 0;
  uint32_t width = 0;
};
// u8 count, 64 kind bytes, 64 u32 widths (at most 64 columns written).
Bytes ColumnsPayload(const std::vector<InnerColumn>& columns, int count = -1);

struct InnerPlayer {
  uint32_t area_id = 0, number_id = 0;
  std::string nickname;  // at most 63 bytes
  uint8_t gender = 0;
  uint32_t member = 0, charm = 0, face = 0;
  int64_t wealth = 0, score = 0;
  uint32_t experience = 0, wins = 0, losses = 0, draws = 0, escapes = 0;
  uint16_t state = 0, seat = 0;
  std::string address_text;  // at most 63 bytes
};
Bytes PlayerInfoPayload(const InnerPlayer& player);
Bytes PlayerStatusPayload(uint32_t area_id, uint32_t number_id, uint16_t status);
// {area id, number id} followed by words (messages 6, 8, 9, 14's pair form).
Bytes PlayerWordsPayload(uint32_t area_id, uint32_t number_id, const std::vector<uint32_t>& words);
Bytes PlayerLeavePayload(uint32_t area_id, uint32_t number_id, const Bytes& rest = {});
Bytes WordsPayload(const std::vector<uint32_t>& words);

struct InnerMediaServer {
  std::string address;  // char[32]
  uint32_t port = 0;
  std::string user;      // char[50]
  std::string password;  // char[20]
  uint32_t room_id = 0;
};
Bytes MediaServerPayload(const InnerMediaServer& server);
Bytes MediaUserPayload(uint32_t area_id, uint32_t number_id, uint32_t media_id, uint8_t flag = 0);

// Hexadecimal text (blanks allowed between digits) into bytes; false for
// another character or an odd digit count.
bool ParseHexBytes(const std::string& text, Bytes* out);

// An inner message of the script form above, as an outer 11200 body.
bool ParseInnerMessage(const Json::Value& spec, Bytes* body, std::string* error);
// An outer message by field: {"id": 101, "title", "text", "colour"} (a
// popup, the room's record) or {"id": 107, "kind", "colour", "area_id",
// "number_id", "text"} (a chat line); texts UTF-8 in the script, GBK on the
// wire, cut to their fields. False with the error for another id or a
// field that is not what it should be.
bool ParseOuterMessage(const Json::Value& spec, uint16_t* id, Bytes* body, std::string* error);

// The fields of a client's 11201 inner message for the recorder, such as
// "{inner 1, kind 4, colour ffff0000, speaker ..., text ...}"; "" for
// another message.
std::string DescribeGameMessage(const Message& message);

}  // namespace peers
