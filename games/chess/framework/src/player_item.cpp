/*
 * Keeps one player's data as a byte block with fixed offsets, low byte first, and converts to and
 * from it. SetData either copies a whole raw block or writes a decoded message field by field;
 * U16, U32, U64 and Text read values back out. The level names come from looking up wealth, score
 * and experience in the PlayerLevels tables, and SetExtra keeps its three values outside the
 * block.
 */
#include "chess/framework/player_item.h"

#include <cstring>

#include "chess/framework/framework_messages.h"
#include "chess/framework/player_levels.h"

namespace chess::framework {
namespace {

constexpr size_t kTextField = 64;

// Writing 0x1234 in two bytes stores 0x34, then 0x12; the target needs no alignment.
void Put(uint8_t* at, uint64_t value, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutText(uint8_t* at, const char* text) {
  // At most 63 characters are kept, so the cleared field always ends in a zero byte.
  size_t n = strnlen(text, kTextField - 1);
  std::memset(at, 0, kTextField);
  std::memcpy(at, text, n);
}

}  // namespace

void PlayerItem::SetData(const uint8_t* data) { std::memcpy(data_, data, kPlayerDataSize); }

// Bytes outside the fields written here keep their earlier contents.
void PlayerItem::SetData(const PlayerDataMessage& m) {
  uint8_t* d = data_;
  Put(d + kOffBid, m.bid, 4);
  Put(d + kOffNid, m.nid, 4);
  PutText(d + kOffNickname, m.nickname);
  PutText(d + kOffNumberText, m.numberId);
  d[kOffSexCode] = m.sexCode;
  Put(d + kOffDiamondLevel, m.vipLevel, 4);
  Put(d + kOffValue141, m.value64, 8);
  for (size_t i = 0; i < 5; ++i) Put(d + kOffValue149 + 4 * i, m.values1[i], 4);
  Put(d + kOffValue169, m.value16, 2);
  Put(d + kOffValue171, m.value32, 4);
  for (size_t i = 0; i < 4; ++i) Put(d + kOffValue175 + 8 * i, m.values64[i], 8);
  for (size_t i = 0; i < 5; ++i) Put(d + kOffExperience + 4 * i, m.values2[i], 4);
  Put(d + kOffState, m.state, 2);
  Put(d + kOffSeat, m.seat, 2);
}

void PlayerItem::SetExtra(uint32_t first, uint32_t second, uint8_t stateIcon) {
  extraFirst_ = first;
  extraSecond_ = second;
  stateIcon_ = stateIcon;
}

uint16_t PlayerItem::U16(size_t offset) const {
  return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
}

uint32_t PlayerItem::U32(size_t offset) const {
  uint32_t v = 0;
  // The cast comes before the shift because a promoted int could overflow at 24 bits.
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data_[offset + i]) << (8 * i);
  return v;
}

uint64_t PlayerItem::U64(size_t offset) const {
  return U32(offset) | (static_cast<uint64_t>(U32(offset + 4)) << 32);
}

std::string PlayerItem::Text(size_t offset) const {
  const char* text = reinterpret_cast<const char*>(data_ + offset);
  // A raw block may fill all 64 bytes without a terminator, so the read is bounded.
  return std::string(text, strnlen(text, kTextField));
}

uint32_t PlayerItem::CounterSum() const { return U32(kOffCounter1) + U32(kOffCounter2) + U32(kOffCounter3); }

const std::string& PlayerItem::RichLevelName(const PlayerLevels& levels) const {
  return levels.NameOf(LevelTable::kRich, static_cast<int64_t>(Wealth()));
}

const std::string& PlayerItem::LevelName(const PlayerLevels& levels) const {
  return levels.NameOf(LevelTable::kLevel, static_cast<int64_t>(Score()));
}

const std::string& PlayerItem::ExperienceName(const PlayerLevels& levels) const {
  return levels.NameOf(LevelTable::kExperience, Experience());
}

}  // namespace chess::framework
