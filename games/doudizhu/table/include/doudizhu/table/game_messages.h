// The game messages of the doudizhu table (inner ids 15 to 34): byte-exact
// decoders of what the server sends, each accepting only its exact size,
// and encoders of what the client sends. Card lists stay CardNumber codes
// here; the view converts them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doudizhu/rules/cards.h"

namespace doudizhu {

enum GameMessageId : uint16_t {
  kMsgFloatingText = 15,
  kMsgShowStart = 16,
  kMsgTableOptions = 17,
  kMsgGameStart = 18,
  kMsgGameEnd = 19,
  kMsgLandlord = 20,
  kMsgClearPlays = 21,
  kMsgSnapshot = 22,
  kMsgPeekBottom = 23,
  kMsgPhase = 24,
  kMsgTurn = 25,
  kMsgCardPacket = 26,
  kMsgPlay = 27,
  kMsgBid = 28,
  kMsgRob = 29,
  kMsgDouble = 30,
  kMsgMultiple = 31,
  kMsgShowCards = 32,
  kMsgScoreState = 33,
  kMsgNothing = 34,
};

inline constexpr int kSeats = 3;

// The exact body size of a received message; -1 for 34 (any size), 0 for
// ids outside 15 to 34.
int32_t GameMessageSize(int32_t id);
bool IsAcceptedSize(int32_t id, size_t size);

struct FloatingTextMessage {
  uint8_t mode = 0;
  int32_t x = 0, y = 0, dx = 0, dy = 0, steps = 0;
  uint32_t colour = 0;
  std::string text;  // at most 255 bytes, up to the first terminator
};

struct TurnMessage {
  uint8_t seat = 0;
  int32_t seconds = 0;
  int32_t visible = 0;
  int32_t enabled = 0;
};

struct CardPacketMessage {
  uint8_t kind = 0;
  uint8_t place = 0;
  std::vector<CardNumber> cards;
};

struct PlayMessage {
  uint8_t seat = 0;
  std::vector<CardNumber> cards;  // empty for a pass
};

struct SeatValueMessage {  // 28 (u8 value), 29, 30 and 31 (i32 value)
  uint8_t seat = 0;
  int32_t value = 0;
};

struct LandlordMessage {
  uint8_t seat = 0;
  int32_t base_score = 0, base_wealth = 0, bid = 0, multiple = 0;
};

struct ScoreState {
  uint8_t landlord = 0;
  int32_t base_score = 0, base_wealth = 0, bid = 0, multiple = 0;
  std::array<uint8_t, kSeats> doubled{};
};

struct SnapshotMessage {
  ScoreState score;
  uint8_t turn_seat = 0;
  uint8_t leader = 0;
  std::array<CardNumber, 3> bottom{};
  std::array<std::vector<CardNumber>, kSeats> hands;
  std::array<std::vector<CardNumber>, kSeats> played;
};

struct PeekBottomMessage {
  uint8_t seat = 0;
  uint8_t flag = 0;
};

struct GameEndMessage {
  uint8_t result = 0;  // 0 scores follow, 1 the table is reset, 2 nobody bid
  uint8_t cards_shown = 0;
  int32_t base_score = 0, base_wealth = 0, bottom_score = 0;
  std::array<int32_t, kSeats> doubles{}, won{}, score_change{}, wealth_change{};
};

// Each is empty for a body of another size; those with card counts also
// for a count above 20.
std::optional<FloatingTextMessage> DecodeFloatingText(const uint8_t* body, size_t size);
std::optional<int32_t> DecodeTableOptions(const uint8_t* body, size_t size);
std::optional<GameEndMessage> DecodeGameEnd(const uint8_t* body, size_t size);
std::optional<LandlordMessage> DecodeLandlord(const uint8_t* body, size_t size);
std::optional<SnapshotMessage> DecodeSnapshot(const uint8_t* body, size_t size);
std::optional<PeekBottomMessage> DecodePeekBottom(const uint8_t* body, size_t size);
std::optional<uint8_t> DecodePhase(const uint8_t* body, size_t size);
std::optional<TurnMessage> DecodeTurn(const uint8_t* body, size_t size);
std::optional<CardPacketMessage> DecodeCardPacket(const uint8_t* body, size_t size);
std::optional<PlayMessage> DecodePlay(const uint8_t* body, size_t size);
std::optional<SeatValueMessage> DecodeBid(const uint8_t* body, size_t size);
// 29, 30 and 31: a seat byte and an i32.
std::optional<SeatValueMessage> DecodeSeatWord(int32_t id, const uint8_t* body, size_t size);
std::optional<uint8_t> DecodeShowCards(const uint8_t* body, size_t size);
std::optional<ScoreState> DecodeScoreState(const uint8_t* body, size_t size);

// What the client sends. A play of more than 20 cards is cut at 20.
std::vector<uint8_t> EncodePlay(uint8_t seat, const CardByte* cards, int32_t count);
std::vector<uint8_t> EncodeBid(uint8_t seat, uint8_t bid);
// 29 (rob) and 30 (double).
std::vector<uint8_t> EncodeSeatWord(uint8_t seat, int32_t value);
std::vector<uint8_t> EncodeShowCards(uint8_t seat);

}  // namespace doudizhu
