// Cards as words for tests and the benchmark: "3 3 3 4", "10 J Q K A",
// "SJ BJ" (the jokers), a suit as a letter after the rank where it matters
// ("9h", "As": s spades, h hearts, c clubs, d diamonds), "+" before a card
// for a raised one. A rank without a suit takes the highest suit not yet
// used for that rank.
#pragma once

#include <string>
#include <vector>

#include "doudizhu/rules/cards.h"

namespace doudizhu::test {

// Throws std::invalid_argument for a word that is no card.
std::vector<CardByte> Cards(const std::string& text);
// The words of the cards, every face with its suit ("9h +As SJ").
std::string Notation(const CardByte* cards, int n);
std::string Notation(const std::vector<CardByte>& cards);

}  // namespace doudizhu::test
