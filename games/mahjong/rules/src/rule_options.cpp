/*
 * Copies one set of rule options into another, one field at a time; a field added to the class
 * must be added here too, or it keeps its old value after a copy.
 */
#include "mahjong/rule_options.h"

namespace mahjong {

void MahjongRuleOptions::CopyFrom(const MahjongRuleOptions& other) {
  head = other.head;
  jokersInPlay = other.jokersInPlay;
  // Copies indices 0 to 11, so a longer extraOptions would need a larger bound.
  for (int i = 0; i < 12; ++i) extraOptions[i] = other.extraOptions[i];
  allowHonourChow = other.allowHonourChow;
  allowJokerPung = other.allowJokerPung;
  allowJokerKong = other.allowJokerKong;
  allowJokerConcealedKong = other.allowJokerConcealedKong;
  allowJokerAddedKong = other.allowJokerAddedKong;
  extraSwitches[0] = other.extraSwitches[0];
  extraSwitches[1] = other.extraSwitches[1];
  wallSize = other.wallSize;
  handSize = other.handSize;
  afterHandSize = other.afterHandSize;
  beforeArrangeMode = other.beforeArrangeMode;
  arrangeMode = other.arrangeMode;
  lastOption = other.lastOption;
}

}  // namespace mahjong
