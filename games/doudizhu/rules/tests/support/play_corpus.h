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

// The shape by counting the cards of each rank.
PlayType ReferenceClassify(const CardByte* cards, int n);

// The shape as above and the strength of its key: the strongest rank of the
// largest group (0 for no combination).
struct ReferenceShape {
  PlayType type;
  int key;
};
ReferenceShape ReferenceShapeOf(const CardByte* cards, int n);

// Whether `cards` may be played on `last` by those shapes: the same type and
// length with a stronger key, a bomb on anything but a bomb or a rocket, a
// rocket on anything but a rocket.
bool ReferenceBeats(const CardByte* cards, int n, const CardByte* last, int last_count);

}  // namespace doudizhu::test
