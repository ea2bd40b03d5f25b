// The common part of every fan check: the guard and the derived inputs.
#include <algorithm>
#include <cstring>

#include "fan_hand.h"

namespace mahjong {

namespace fans {

// Runs the rule of one fan for one seat and derives the inputs that rules read. Check passes to
// RunFanRule, which tests the table and the seat, finds the rule and only then builds a FanHand.
// The hand joins the winning tile to the concealed ones and makes tile lists and face counts from
// them; a kong adds three tiles to list3, like a pung. Melds are not copied but pointed to in the
// record, which must outlive the hand.
FanHand::FanHand(FanTable& owner, int16_t seat_)
    : fans(owner),
      record(*owner.checkTable),
      options(*owner.checkOptions),
      rules(*owner.checkRules),
      seat(seat_) {
  switch (record.action) {
    case kActionDraw: winning = record.lastDrawnTile; break;
    case kActionDiscard: winning = record.discardTile; break;
    default: winning = record.kongTile; break;
  }
  n = std::min<int>(record.handCount[seat], kHandRoom);
  std::memcpy(concealed, record.handTiles[seat], n);
  std::memcpy(full, concealed, n);
  full[n] = winning;
  fullCount = n + 1;
  melds = record.melds[seat];
  m = std::min<int>(record.meldCount[seat], kMeldRoom);

  std::memcpy(list3, full, fullCount);
  std::memcpy(list1, full, fullCount);
  list3Count = list1Count = fullCount;
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < 3; ++k) list3[list3Count++] = melds[i].tiles[k];
    list1[list1Count++] = melds[i].tiles[0];
  }
  jokers = Histogram(full, fullCount, H);
  Histogram(concealed, n, Hc);
  Histogram(list3, list3Count, H3);
}

uint8_t FanHand::Histogram(const MahjongTile* tiles, int count, uint8_t* counts) const {
  uint8_t found = 0;
  fans.CountTiles(tiles, static_cast<uint8_t>(count), 0, 0, counts, &found);
  return found;
}

// Both ends are included, so equal arguments count a single kind.
int FanHand::CountKinds(uint8_t low, uint8_t high) const {
  int count = 0;
  for (int i = 0; i < m; ++i) count += melds[i].kind >= low && melds[i].kind <= high;
  return count;
}

uint8_t FanHand::CheckOf(int fanId) const {
  FanCheck* check = fans.GetFanCheck(fanId);
  return check ? check->Check(seat, 0) : 0;
}

namespace {

// The pointer tests must precede FanHand, whose constructor dereferences all three. A fan without
// a rule answers 0.
uint8_t RunFanRule(FanTable* owner, int16_t seat, int fanId) {
  if (!owner || seat < 0 || seat >= 2) return 0;
  if (!owner->checkTable || !owner->checkOptions || !owner->checkRules) return 0;
  FanRule rule = ShapeRule(fanId);
  if (!rule) rule = CombinationRule(fanId);
  if (!rule) return 0;
  FanHand hand(*owner, seat);
  return rule(hand);
}

}  // namespace

}  // namespace fans

template <int Id>
uint8_t FanCheckOf<Id>::Check(int16_t seat, int32_t) {
  return fans::RunFanRule(table, seat, Id);
}

uint8_t NoRuleFanCheck::Check(int16_t, int32_t) { return 0; }

// The template's body is defined in this source, so each id with a rule is instantiated here for
// other units to link.
#define MAHJONG_DEFINE_FAN_CHECK(id) template class FanCheckOf<id>;
MAHJONG_FAN_IDS_WITH_RULES(MAHJONG_DEFINE_FAN_CHECK)
#undef MAHJONG_DEFINE_FAN_CHECK

}  // namespace mahjong
