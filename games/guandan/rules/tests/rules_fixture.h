// A rules object at level 7 with wild suit 3: the wild card is {3, 7} ("7h").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_notation.h"
#include "guandan/guandan_rules.h"

namespace guandan {

class RulesAtLevelSeven : public ::testing::Test {
 protected:
  RulesAtLevelSeven() { rules.wild = GuandanCard{3, 7, 0}; }

  // The cards of `text` in a full-size array, as the table passes them.
  struct Hand {
    GuandanCard cards[kMaxCards] = {};
    int count = 0;
  };
  static Hand HandOf(const std::string& text) {
    Hand hand;
    const std::vector<GuandanCard> cards = test::ParseCards(text);
    for (const GuandanCard& card : cards) hand.cards[hand.count++] = card;
    return hand;
  }

  GuandanRules rules;
};

}  // namespace guandan
