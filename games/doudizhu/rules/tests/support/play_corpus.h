// Hands and plays for tests and the benchmark, and a plain classifier by
// rank counts to compare the rules' classification with.
#pragma once

#include <string>
#include <vector>

#include "doudizhu/rules/cards.h"
#include "doudizhu/rules/combinations.h"

namespace doudizhu::test {

struct CorpusPlay {
  std::vector<CardByte> cards;
  PlayType expected;  // as the rules classify it
};

// Every play shape in every length the 20-card limit allows, then as many
// non-combinations again.
std::vector<CorpusPlay> PlayShapeCorpus();

// Fixed hands of 17 and 20 cards in display order.
std::vector<std::vector<CardByte>> HandCorpus();

// The shape by counting the cards of each rank; the key is not computed.
PlayType ReferenceClassify(const CardByte* cards, int n);

}  // namespace doudizhu::test
