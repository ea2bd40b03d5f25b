// The frame's player record, payload of inner message 3: 131 bytes,
// little-endian, read field by field.
#pragma once

#include <cstddef>
#include <cstdint>

namespace doudizhu {

inline constexpr size_t kPlayerStateSize = 131;
inline constexpr uint32_t kWatcherKind = 5;

enum PlayerAction : uint8_t { kPlayerEnters = 0, kPlayerLeaves = 1, kPlayerUpdate = 2, kClearSeats = 3 };

namespace player_state {
inline constexpr size_t kAction = 0;
inline constexpr size_t kKind = 1;
inline constexpr size_t kData2 = 21;
inline constexpr size_t kGender = 25;
inline constexpr size_t kData1 = 29;
inline constexpr size_t kWealth = 33;
inline constexpr size_t kPoints = 41;
inline constexpr size_t kData3 = 49;
inline constexpr size_t kName = 53;  // char[32], not always terminated
inline constexpr size_t kSeat = 112;
inline constexpr size_t kIdHigh = 114;
inline constexpr size_t kIdLow = 118;
inline constexpr size_t kSecondFlag = 122;
inline constexpr size_t kStatus = 127;
inline constexpr size_t kGameOn = 129;
inline constexpr size_t kOwn = 130;
}  // namespace player_state

struct PlayerState {
  uint8_t action = 0;
  uint32_t kind = 0;
  int32_t data2 = 0, gender = 0, data1 = 0, wealth = 0, points = 0, data3 = 0;
  char name[32] = {};  // at most 31 bytes, terminated
  int16_t seat = 0;
  uint32_t idHigh = 0, idLow = 0;
  int8_t secondFlag = 0;
  uint16_t status = 0;
  uint8_t gameOn = 0;
  uint8_t own = 0;
};

inline uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// False unless `size` is 131.
bool ReadPlayerState(const uint8_t* payload, size_t size, PlayerState* out);
// The 131-byte image (the tests' and the peer's form).
void WritePlayerState(const PlayerState& state, uint8_t (&image)[kPlayerStateSize]);

}  // namespace doudizhu
