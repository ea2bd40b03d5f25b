// The hint list: candidate plays from the player's hand against the last
// play, without two of the same rank counts, cycled by the hint button.
#pragma once

#include <cstdint>
#include <deque>

#include "doudizhu/rules/cards.h"

namespace doudizhu {

struct HintUnit {
  uint8_t size = 0;
  CardByte cards[kMaxCards] = {};
  char signature[32] = {};  // one digit per rank 2 to 16, set when listed
};

class HintList {
 public:
  // Rebuilds the list from `hand` against the last play (free lead when
  // last_count is 0); the index restarts at 0.
  void Build(const CardByte* hand, int hand_count, const CardByte* last, int last_count);
  // Appends the unit unless a listed unit has the same rank counts; true
  // when appended.
  bool Add(HintUnit unit);
  // The unit the hint button raises next, null when the list is empty (the
  // player passes); the index wraps.
  const HintUnit* Next();
  void Clear();

  const std::deque<HintUnit>& Units() const { return units_; }
  uint32_t Index() const { return index_; }

 private:
  std::deque<HintUnit> units_;
  uint32_t index_ = 0;
};

}  // namespace doudizhu
