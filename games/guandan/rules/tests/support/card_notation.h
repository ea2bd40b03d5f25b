// Card notation for tests and benchmarks: a value (2..9, 10 or T, J, Q, K,
// A) followed by a suit letter, d c h s for suits 1 to 4; SJ and BJ the
// jokers, XX the back; spaces separate the cards. "10h Ad SJ" is {3, 10},
// {1, 14}, {0, 15}.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "guandan/cards.h"

namespace guandan::test {

std::vector<GuandanCard> ParseCards(const std::string& text);
GuandanCard ParseCard(const std::string& token);
std::string FormatCards(const GuandanCard* cards, int count);
std::string FormatCards(const std::vector<GuandanCard>& cards);

// The 108 cards of two packs, suits 1..4 from 2 to A twice, then the jokers.
std::vector<GuandanCard> DoublePack();

// A shuffled selection of `size` cards of the two packs holding exactly
// `wildCount` (0..2) copies of `wild` and no other.
std::vector<GuandanCard> RandomSelection(std::mt19937& random, int size, int wildCount,
                                         const GuandanCard& wild);

}  // namespace guandan::test
