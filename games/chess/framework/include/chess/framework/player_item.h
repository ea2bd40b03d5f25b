// The full player item of this generation (the player record): the 322-byte data part (framework
// message 4 fills its first 231 bytes), the 9-byte extra part (message 5),
// the friend and follow bytes of the social answers and five match values.
// Fields are read and written at their byte offsets, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace chess::framework {

struct PlayerDataMessage;
class PlayerLevels;

inline constexpr size_t kPlayerDataSize = 322;
inline constexpr size_t kPlayerMessageDataSize = 231;
inline constexpr size_t kPlayerExtraSize = 9;
inline constexpr int16_t kPlayerStateGone = 5;

// Byte offsets of the data part.
enum PlayerDataOffset : size_t {
  kOffBid = 0,
  kOffNid = 4,
  kOffNickname = 8,
  kOffNumberText = 72,
  kOffSexCode = 136,
  kOffDiamondLevel = 137,
  kOffValue141 = 141,
  kOffValue149 = 149,
  kOffValue153 = 153,
  kOffValue157 = 157,
  kOffValue161 = 161,
  kOffValue165 = 165,
  kOffValue169 = 169,  // i16
  kOffValue171 = 171,
  kOffValue175 = 175,
  kOffWealth = 183,
  kOffScore = 191,
  kOffValue199 = 199,
  kOffExperience = 207,  // i32
  kOffCounter1 = 211,
  kOffCounter2 = 215,
  kOffCounter3 = 219,
  kOffValue223 = 223,
  kOffState = 227,  // i16
  kOffSeat = 229,   // i16
  kOffValue231 = 231,
  kOffValue235 = 235,
  kOffText239 = 239,  // char[64]
  kOffValue303 = 303,  // i16
  kOffValue305 = 305,
  kOffValue309 = 309,
  kOffValue313 = 313,
  kOffRobot = 317,
  kOffAnonymous = 321,  // u8
};

class PlayerItem {
 public:
  // Copies the whole data part (kPlayerDataSize bytes).
  void SetData(const uint8_t* data);
  // Writes message 4's fields over the first 231 bytes; the rest stays.
  void SetData(const PlayerDataMessage& message);
  void SetExtra(uint32_t first, uint32_t second, uint8_t stateIcon);
  const uint8_t* Data() const { return data_; }

  uint32_t U32(size_t offset) const;
  uint64_t U64(size_t offset) const;
  int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
  uint16_t U16(size_t offset) const;
  uint8_t U8(size_t offset) const { return data_[offset]; }
  // A text field of 64 bytes up to its first zero (never past the field).
  std::string Text(size_t offset) const;

  uint32_t Bid() const { return U32(kOffBid); }
  uint32_t Nid() const { return U32(kOffNid); }
  uint64_t Id() const { return (static_cast<uint64_t>(Bid()) << 32) | Nid(); }
  std::string Nickname() const { return Text(kOffNickname); }
  std::string NumberText() const { return Text(kOffNumberText); }
  uint8_t SexCode() const { return U8(kOffSexCode); }
  uint32_t DiamondLevel() const { return U32(kOffDiamondLevel); }
  uint64_t Wealth() const { return U64(kOffWealth); }
  uint64_t Score() const { return U64(kOffScore); }
  int32_t Experience() const { return static_cast<int32_t>(U32(kOffExperience)); }
  int16_t State() const { return I16(kOffState); }
  int16_t Seat() const { return I16(kOffSeat); }
  bool Robot() const { return U32(kOffRobot) != 0; }
  bool Anonymous() const { return U8(kOffAnonymous) != 0; }
  // The sum of the three counters (wrapping like the u32 it is).
  uint32_t CounterSum() const;

  // Names from the level tables: wealth, score and experience.
  const std::string& RichLevelName(const PlayerLevels& levels) const;
  const std::string& LevelName(const PlayerLevels& levels) const;
  const std::string& ExperienceName(const PlayerLevels& levels) const;

  uint32_t ExtraFirst() const { return extraFirst_; }
  uint32_t ExtraSecond() const { return extraSecond_; }
  uint8_t StateIcon() const { return stateIcon_; }
  uint8_t friendState = 0;
  uint8_t followRelation = 0;
  int32_t matchValues[5] = {};

 private:
  uint8_t data_[kPlayerDataSize] = {};
  uint32_t extraFirst_ = 0;
  uint32_t extraSecond_ = 0;
  uint8_t stateIcon_ = 0;
};

// The framework's player record.
using PlayerRecord = PlayerItem;

}  // namespace chess::framework
