// The inner messages of the tile-matching game inside outer 11200 and
// 11201: identifiers, their one fixed body size, decoders that take a body
// of exactly that size, and the bodies the client sends.
//
// A decoder answers nothing for a body of another size, for a seat outside
// 0 to 3 and for a cell number beyond the 180 cells. Texts are copied
// bounded and always terminated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tilematch::game {

inline constexpr int kSeats = 4;
inline constexpr int kCells = 180;
inline constexpr int kItems = 6;

enum InnerId : uint16_t {
  kChatLine = 1,
  kFrameworkInfo = 2,
  kPlayerInfo = 3,
  kPlayerReady = 4,
  kFrameworkFlags = 5,
  kGameOn = 6,
  kGameOff = 7,
  kWaitStart = 9,
  kGameStart = 10,
  kGameEnd = 11,
  kSeatNames = 12,
  kBoardInput = 14,
  kLink = 15,
  kBoardTiles = 16,
  kSeatBoard = 17,
  kCombo = 20,
  kItemUse = 21,
  kItemCounts = 22,
};

// The fixed body size of an identifier the client takes; -1 for the others
// (0, 8, 13, 18, 19, 23 and above).
int InnerBodySize(uint16_t id);

inline constexpr size_t kPlayerRecordSize = 145;

enum PlayerAction : uint8_t { kPlayerAdd = 0, kPlayerRemove = 1, kPlayerUpdate = 2 };
inline constexpr int16_t kLookerOn = 5;

// Message 3: the player record, kept whole (the user list keeps its bytes).
struct PlayerRecord {
  uint8_t action = 0;
  uint8_t seatState = 0;
  uint32_t idHigh = 0;
  uint32_t idLow = 0;
  char nickname[34] = {};  // 33 bytes on the wire, terminated here
  uint32_t member = 0;
  uint32_t wins = 0;
  uint32_t losses = 0;
  uint32_t draws = 0;
  uint32_t escapes = 0;
  int64_t wealth = 0;
  int64_t score = 0;
  int16_t playerState = 0;
  int16_t seat = 0;
  std::array<uint8_t, kPlayerRecordSize> bytes{};

  bool IsLookerOn() const { return playerState == kLookerOn; }
  uint64_t Id() const { return (uint64_t(idHigh) << 32) | idLow; }
};

struct ChatLine {
  std::string text;  // at most 1023 bytes
  uint32_t colour = 0;
};

struct PlayerReady {
  uint32_t idHigh = 0;
  uint32_t idLow = 0;
};

struct GameEnd {
  std::array<int32_t, kSeats> scoreChange{};
  std::array<std::string, kSeats> nickname;  // at most 31 bytes each
  std::array<int32_t, kSeats> count{};
  std::array<int32_t, kSeats> place{};  // 1 the winner, 0 no part
};

struct LinkMessage {
  uint8_t cellA = 0;
  uint8_t cellB = 0;
  uint8_t kindA = 0;
  uint8_t kindB = 0;
  uint32_t result = 0;  // 1 accepted
  uint8_t seat = 0;
};

struct SeatBoard {
  uint8_t seat = 0;
  std::array<uint8_t, kCells> kinds{};
};

struct Combo {
  uint32_t first = 0;
  uint32_t second = 0;
  uint32_t seat = 0;
};

enum Item : uint8_t { kItemHint = 1, kItemReset = 2, kItemBomb = 3, kItemHand = 4, kItemObstacle = 5, kItemSpeed = 6 };

struct ItemUse {
  uint8_t item = 0;
  uint8_t user = 0;
  uint8_t target = 0;
  uint8_t cellA = 0;
  uint8_t cellB = 0;
  std::string result;  // at most 16 bytes
  uint8_t hand = 0;    // 1 starts, 0 ends
  uint8_t speed = 0;   // 1 starts, 0 ends
  bool Succeeded() const { return result == "OK"; }
};

std::optional<PlayerRecord> DecodePlayerRecord(const uint8_t* body, size_t size);
std::optional<ChatLine> DecodeChatLine(const uint8_t* body, size_t size);
std::optional<PlayerReady> DecodePlayerReady(const uint8_t* body, size_t size);
// Messages 10 (start mode) and 14 (input switch): one u32.
std::optional<uint32_t> DecodeWord(uint16_t id, const uint8_t* body, size_t size);
std::optional<GameEnd> DecodeGameEnd(const uint8_t* body, size_t size);
// Message 12: four names of at most 63 bytes.
std::optional<std::array<std::string, kSeats>> DecodeSeatNames(const uint8_t* body, size_t size);
std::optional<LinkMessage> DecodeLink(const uint8_t* body, size_t size);
std::optional<std::array<uint8_t, kCells>> DecodeBoardTiles(const uint8_t* body, size_t size);
std::optional<SeatBoard> DecodeSeatBoard(const uint8_t* body, size_t size);
std::optional<Combo> DecodeCombo(const uint8_t* body, size_t size);
std::optional<ItemUse> DecodeItemUse(const uint8_t* body, size_t size);
std::optional<std::array<uint8_t, kItems>> DecodeItemCounts(const uint8_t* body, size_t size);

// Bodies the client sends.
std::vector<uint8_t> EncodeChatLine(const std::string& text);  // {1, text of at most 1023 bytes, colour 0}
std::vector<uint8_t> EncodeReady();                             // {0, 0}
std::vector<uint8_t> EncodeLink(uint8_t cellA, uint8_t kindA, uint8_t cellB, uint8_t kindB, uint8_t seat);
std::vector<uint8_t> EncodeItemUse(uint8_t item, uint8_t user, uint8_t target);

}  // namespace tilematch::game
