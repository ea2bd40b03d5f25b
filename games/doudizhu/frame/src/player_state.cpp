#include "doudizhu/frame/player_state.h"

#include <cstring>

namespace doudizhu {
namespace {

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }

}  // namespace

bool ReadPlayerState(const uint8_t* p, size_t size, PlayerState* out) {
  using namespace player_state;
  if (p == nullptr || size != kPlayerStateSize) return false;
  PlayerState s;
  s.action = p[kAction];
  s.kind = ReadLe32(p + kKind);
  s.data2 = static_cast<int32_t>(ReadLe32(p + kData2));
  s.gender = static_cast<int32_t>(ReadLe32(p + kGender));
  s.data1 = static_cast<int32_t>(ReadLe32(p + kData1));
  s.wealth = static_cast<int32_t>(ReadLe32(p + kWealth));
  s.points = static_cast<int32_t>(ReadLe32(p + kPoints));
  s.data3 = static_cast<int32_t>(ReadLe32(p + kData3));
  std::memcpy(s.name, p + kName, sizeof s.name - 1);
  s.name[sizeof s.name - 1] = '\0';
  s.seat = static_cast<int16_t>(ReadLe16(p + kSeat));
  s.idHigh = ReadLe32(p + kIdHigh);
  s.idLow = ReadLe32(p + kIdLow);
  s.secondFlag = static_cast<int8_t>(p[kSecondFlag]);
  s.status = ReadLe16(p + kStatus);
  s.gameOn = p[kGameOn];
  s.own = p[kOwn];
  *out = s;
  return true;
}

void WritePlayerState(const PlayerState& s, uint8_t (&image)[kPlayerStateSize]) {
  using namespace player_state;
  std::memset(image, 0, sizeof image);
  image[kAction] = s.action;
  Put32(image + kKind, s.kind);
  Put32(image + kData2, static_cast<uint32_t>(s.data2));
  Put32(image + kGender, static_cast<uint32_t>(s.gender));
  Put32(image + kData1, static_cast<uint32_t>(s.data1));
  Put32(image + kWealth, static_cast<uint32_t>(s.wealth));
  Put32(image + kPoints, static_cast<uint32_t>(s.points));
  Put32(image + kData3, static_cast<uint32_t>(s.data3));
  std::memcpy(image + kName, s.name, strnlen(s.name, sizeof s.name));
  Put16(image + kSeat, static_cast<uint16_t>(s.seat));
  Put32(image + kIdHigh, s.idHigh);
  Put32(image + kIdLow, s.idLow);
  image[kSecondFlag] = static_cast<uint8_t>(s.secondFlag);
  Put16(image + kStatus, s.status);
  image[kGameOn] = s.gameOn;
  image[kOwn] = s.own;
}

}  // namespace doudizhu
