// The chess framework's messages as its game server writes them: the
// framework messages (inner ids 1 to 18 of 11200) and the room-stream
// answers (11259 to 11272), every body in the byte-stream encoding (u32 and
// u64 little-endian, texts with a length prefix and no terminator).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "peers/peer_server.h"

namespace Json {
class Value;
}

namespace peers::chess {

// The fields of framework message 4 (231 bytes in the client's record).
struct PlayerFields {
  uint32_t bid = 0, nid = 0;
  std::string nickname, numberText;
  uint8_t sexCode = 0;
  uint32_t vipLevel = 0;
  uint64_t wealth = 0, score = 0;
  int32_t experience = 0;
  uint16_t state = 0, seat = 0;
};

// 11200's body: {u16 id, u16 size, payload}.
Bytes Inner(uint16_t id, const Bytes& payload);
// 3: the column kinds and their widths.
Bytes Columns(const std::vector<std::pair<uint8_t, uint8_t>>& columns);
Bytes PlayerData(const PlayerFields& player);            // 4
Bytes PlayerByte(uint32_t bid, uint32_t nid, uint8_t value);    // 5, 6
Bytes PlayerLeft(uint32_t bid, uint32_t nid, const std::string& text);  // 7
Bytes PlayerWord(uint32_t bid, uint32_t nid, uint32_t value);   // 8
Bytes Word(uint32_t value);                              // 10, 11
// 1: a chat record (flag2, flag3 and value 0).
Bytes Chat(uint32_t bid, uint32_t nid, uint8_t kind, uint32_t colour, const std::string& speaker,
           const std::string& text);
Bytes SeatButtons(uint8_t flags);                         // 17
Bytes Advert(uint8_t place, const std::string& address);  // 18

// The three texts of a server notice (the other fields zero).
struct Notice {
  std::string text1, text2, text3;
};
Bytes MicroblogAnswer(uint8_t result, const Notice& notice);  // 11262
Bytes FriendOpAnswer(uint8_t result, uint32_t bid, uint32_t nid, const std::string& text, uint32_t op,
                     std::optional<uint64_t> ptnumid);        // 11264
Bytes FollowStateAnswer(uint32_t bid, uint32_t nid, uint8_t relation, std::optional<uint64_t> ptnumid);  // 11266
Bytes UserRecentAnswer(uint32_t bid, uint32_t nid, const std::string& textA, const std::string& textB,
                       std::optional<uint64_t> ptnumid);      // 11268
Bytes FaceFrameAnswer(uint32_t bid, uint32_t nid, uint32_t kind, const std::string& text);  // 11259
Bytes ExtraData(const std::string& text);                     // 11272

// The script's "chess_framework" list: entries {"id": N, fields...} with
// texts in UTF-8 (GBK on the wire). Inner id 0 is a match text ("text"),
// 1 a chat record ("bid", "nid", "kind", "colour", "speaker", "text"), 18
// an advertisement ("place", "address"); the other ids below 256 are the
// framework messages by the fields of the chess steps' "frame" entries
// (peers/chess_fields.h). Outer answers: 11259 "bid", "nid",
// "kind", "text"; 11262 "result", "text2"; 11264 "result", "bid", "nid",
// "op", "ptnumid"; 11266 "bid", "nid", "relation", "ptnumid"; 11268 "bid",
// "nid", "a", "b", "ptnumid"; 11272 "text". A missing "ptnumid" is left out
// of the answer.
bool ParseFrameworkScript(const Json::Value& list, std::vector<Bytes>* to_client,
                          std::vector<std::pair<uint16_t, Bytes>>* outer, std::string* error);

}  // namespace peers::chess
