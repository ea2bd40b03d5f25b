// The rule options of a table: a head and 26 option bytes.
#pragma once

#include <cstdint>

namespace mahjong {

class MahjongRuleOptions {
 public:
  virtual ~MahjongRuleOptions() = default;
  // Copies the head and all 26 option bytes.
  void CopyFrom(const MahjongRuleOptions& other);

  uint32_t head = 1;
  uint8_t jokersInPlay = 0;
  uint8_t extraOptions[12] = {};  // stored, not read by the rules
  uint8_t allowHonourChow = 0;
  uint8_t allowJokerPung = 0;
  uint8_t allowJokerKong = 0;
  uint8_t allowJokerConcealedKong = 0;
  uint8_t allowJokerAddedKong = 0;
  uint8_t extraSwitches[2] = {};  // stored, not read
  uint8_t wallSize = 136;
  uint8_t handSize = 14;
  uint8_t afterHandSize = 8;      // stored, not read
  uint8_t beforeArrangeMode = 1;  // stored, not read
  uint8_t arrangeMode = 0;        // 0 sort, 2 or 3 arrange, else keep order
  uint8_t lastOption = 1;         // stored, not read
};

}  // namespace mahjong
