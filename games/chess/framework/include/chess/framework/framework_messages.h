// The framework messages of this generation: inner ids 1 to 18 of outer
// 11200 and 11201, every body in the byte-stream encoding (texts with a
// length prefix, read into fixed fields and shorter than them). Readers take
// exactly the body; a body that ends early or a text at or above its limit
// reads as nothing. No engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

namespace chess::framework {

// Inner ids from this one on are the game's; 0 carries the match text.
inline constexpr uint16_t kFirstGameInnerId = 256;
// The outgoing buffer: the inner header and at most 3072 body bytes.
inline constexpr size_t kInnerBufferSize = 3076;
inline constexpr size_t kMaxInnerBody = kInnerBufferSize - 4;

enum FrameworkMessageId : uint16_t {
  kMsgMatchText = 0,
  kMsgChat = 1,
  kMsgRecord2 = 2,
  kMsgColumns = 3,
  kMsgPlayerData = 4,
  kMsgPlayerExtra = 5,
  kMsgPlayerEventA = 6,
  kMsgPlayerLeft = 7,
  kMsgPlayerEventB = 8,
  kMsgGameValues = 9,
  kMsgMatchRestOver = 10,
  kMsgPlayingOver = 11,
  kMsgPlayerToPlayer12 = 12,
  kMsgPlayerToPlayer13 = 13,
  kMsgValuePair14 = 14,
  kMsgMedia = 15,
  kMsgPlayerLookup = 16,
  kMsgSeatButtons = 17,
  kMsgAdvert = 18,
  kLastFrameworkMessage = 18,
};

struct ChatMessage {  // 1
  uint32_t bid = 0, nid = 0;
  uint8_t kind = 0, reserved1 = 0, reserved2 = 0;
  uint32_t reserved3 = 0;
  uint32_t colour = 0;
  char speaker[64] = {};
  char text[256] = {};
};

struct Message2Record {  // 2, kept whole
  uint32_t a = 0, b = 0;
  uint16_t c = 0, d = 0, e = 0, f = 0;
};

struct ColumnsMessage {  // 3
  uint8_t count = 0;
  char first[64] = {};
  char second[64] = {};
};

// 4: the player data, 231 bytes in order (the player record's data part).
struct PlayerDataMessage {
  uint32_t bid = 0, nid = 0;
  char nickname[64] = {};
  char numberId[64] = {};
  uint8_t sexCode = 0;
  uint32_t vipLevel = 0;
  uint64_t value64 = 0;
  uint32_t values1[5] = {};
  uint16_t value16 = 0;
  uint32_t value32 = 0;
  uint64_t values64[4] = {};
  uint32_t values2[5] = {};
  uint16_t state = 0;
  uint16_t seat = 0;
};

struct PlayerByteMessage {  // 5 and 6
  uint32_t bid = 0, nid = 0;
  uint8_t value = 0;
};

struct PlayerLeftMessage {  // 7
  uint32_t bid = 0, nid = 0;
  char text[64] = {};
};

struct PlayerWordMessage {  // 8
  uint32_t bid = 0, nid = 0;
  uint32_t value = 0;
};

struct GameValuesMessage {  // 9
  uint32_t bid = 0, nid = 0;
  uint32_t a = 0, b = 0, c = 0;
};

struct UnusedWordMessage {  // 10 and 11
  uint32_t value = 0;
};

// 12 and 13: the second player first.
struct PlayerPairMessage {
  uint32_t secondBid = 0, secondNid = 0;
  uint32_t firstBid = 0, firstNid = 0;
  uint32_t value1 = 0, value2 = 0;
};

struct MediaMessage {  // 15
  char first[32] = {};
  uint32_t value = 0;
  char second[50] = {};
  char third[20] = {};
};

struct PlayerLookupMessage {  // 16
  uint32_t bid = 0, nid = 0;
  uint32_t value = 0;
  uint8_t flag = 0;
};

struct SeatButtonsMessage {  // 17
  uint8_t flags = 0;
};

struct AdvertMessage {  // 18
  uint8_t place = 0;
  char address[256] = {};
};

struct IgnoredMessage {};  // 14

using FrameworkMessage =
    std::variant<std::monostate, ChatMessage, Message2Record, ColumnsMessage, PlayerDataMessage, PlayerByteMessage,
                 PlayerLeftMessage, PlayerWordMessage, GameValuesMessage, UnusedWordMessage, PlayerPairMessage,
                 IgnoredMessage, MediaMessage, PlayerLookupMessage, SeatButtonsMessage, AdvertMessage>;

// The record of a framework message (ids 1 to 18) read over exactly `size`
// bytes; monostate for another id, a body that ends early or a text that
// does not fit its field.
FrameworkMessage ReadFrameworkMessage(uint16_t id, const uint8_t* body, size_t size);

// Outgoing bodies, written into `out` (at most kMaxInnerBody bytes); the
// body's size, or 0 when it does not fit.
size_t WriteMatchText(const char* text, uint8_t* out);  // 0: the text and its zero
size_t WriteChatMessage(const ChatMessage& chat, uint8_t* out);  // 1
size_t WritePlayerReady(uint32_t bid, uint32_t nid, uint8_t* out);  // 8: bid, nid, 0
size_t WritePlayerPair(const PlayerPairMessage& pair, uint8_t* out);  // 12, 13
size_t WriteValuePair(uint32_t first, uint32_t second, uint8_t* out);  // 14

}  // namespace chess::framework
