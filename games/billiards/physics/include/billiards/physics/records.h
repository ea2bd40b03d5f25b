// The byte-exact records of a shot as they travel in game messages and replay
// files: little-endian fields written one by one, never by casting a pointer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace billiards {

inline constexpr int kBallCount = 16;

struct BallStateEntry {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::uint8_t onTable = 0;
};

// Sixteen entries of {i32 x, i32 y, u8 onTable} in ball-number order, 9 bytes
// each, so the words after the first entry are unaligned.
struct BallStateRecord {
  static constexpr std::size_t kEntrySize = 4 + 4 + 1;
  static constexpr std::size_t kSize = kBallCount * kEntrySize;
  std::array<BallStateEntry, kBallCount> balls{};
};
static_assert(BallStateRecord::kSize == 144);

struct ShotParams {
  static constexpr std::size_t kSize = 4 + 4 + 4 + 4 + 4 + 4;
  std::int32_t aimX = 0;
  std::int32_t aimY = 0;
  std::int32_t hitX = 0;
  std::int32_t hitY = 0;
  float power = 0.0f;
  std::int32_t angle = 0;
};
static_assert(ShotParams::kSize == 24);

inline constexpr std::uint8_t kNoBall = 16;

// What the cue shot did, reset by every cue shot; sent unchanged to the server.
struct ShotOutcome {
  static constexpr std::size_t kSize = 1 + kBallCount + 1 + 1 + 1;
  std::uint8_t firstHit = kNoBall;
  std::array<std::uint8_t, kBallCount> pocketed{};
  std::uint8_t pocketedCount = 0;
  std::uint8_t cushionBalls = 0;
  std::uint8_t cueCushion = 0;

  ShotOutcome() { pocketed.fill(kNoBall); }
};
static_assert(ShotOutcome::kSize == 20);

using BallStateBytes = std::array<std::uint8_t, BallStateRecord::kSize>;
using ShotParamsBytes = std::array<std::uint8_t, ShotParams::kSize>;
using ShotOutcomeBytes = std::array<std::uint8_t, ShotOutcome::kSize>;

BallStateBytes Encode(const BallStateRecord& record);
ShotParamsBytes Encode(const ShotParams& params);
ShotOutcomeBytes Encode(const ShotOutcome& outcome);

// Each decoder takes exactly the record's size; any other size leaves `out`
// unchanged and returns false.
bool Decode(const std::uint8_t* data, std::size_t size, BallStateRecord* out);
bool Decode(const std::uint8_t* data, std::size_t size, ShotParams* out);
bool Decode(const std::uint8_t* data, std::size_t size, ShotOutcome* out);

// The records as hex text of their message layouts (lower case), and back:
// false for an odd length or a character that is no hex digit.
std::string ToHex(const std::uint8_t* data, std::size_t size);
template <std::size_t N>
std::string ToHex(const std::array<std::uint8_t, N>& bytes) {
  return ToHex(bytes.data(), N);
}
bool FromHex(std::string_view text, std::vector<std::uint8_t>* out);

}  // namespace billiards
