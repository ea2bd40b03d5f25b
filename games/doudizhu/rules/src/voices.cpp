/*
 * Turns a play into a sound name, made of a gender prefix and a word for the shape, plus a flag
 * for bombs and rockets. The shape comes from classifying a local copy of the cards, and a shape
 * without a word keeps the default name. Variants are drawn through the caller's generator, so a
 * test can fix the outcome.
 */
#include "doudizhu/rules/voices.h"

#include <algorithm>
#include <cstring>

#include "doudizhu/rules/combinations.h"

namespace doudizhu {
namespace {

constexpr const char* kNoVoice = "game.snd_out";

// Indexed by card rank: ranks 0 and 1 are fillers, and the two jokers sit at 15 and 16.
const char* const kSingleWords[17] = {"", "", "2", "3", "4", "5", "6", "7", "8",
                                      "9", "10", "J", "Q", "K", "A", "queen", "king"};
const char* const kPairWords[15] = {"", "", "22", "33", "44", "55", "66", "77",
                                    "88", "99", "1010", "JJ", "QQ", "KK", "AA"};

// The word of a play, null where it has none.
const char* WordOf(const PlayShape& shape, int n, const VoiceRandom& random) {
  const int rank = CardRank(shape.key);
  switch (shape.type) {
    case kSingle:
      return rank >= 2 && rank <= kRankBigJoker ? kSingleWords[rank] : nullptr;
    case kPair:
      return rank >= 2 && rank <= kRankAce ? kPairWords[rank] : nullptr;
    case kTriple:
      return "sange";
    case kTripleWithWings: {
      // Longer planes leave before any draw: 3 3 3 4 4 4 5 6 has n = 8 and gets no word.
      if (n != 4 && n != 5) return nullptr;
      const int pick = random(0, 2);
      if (pick == 0) return n == 4 ? "3dai1_1" : "3dai2_1";
      if (pick == 1) return n == 4 ? "3dai1_2" : "3dai2_2";
      return nullptr;
    }
    case kStraight:
      return "shunzi";
    case kPairStraight:
      return "duiduishun";
    case kTripleStraight:
      return "sanshun";
    case kFourWithTwo:
      return "4dai2";
    case kBomb:
    case kRocket: {
      static const char* const kBombWords[3] = {"bomb_1", "bomb_2", "bomb_3"};
      // The clamp keeps the index inside the three words whatever the generator answers.
      return kBombWords[std::clamp(random(0, 2), 0, 2)];
    }
    default:
      return nullptr;
  }
}

}  // namespace

const char* VoiceFamily(int gender) { return gender != 0 ? "game.snd_men_" : "game.snd_women_"; }

PlayVoice VoiceOfPlay(const CardByte* cards, int n, int gender, const VoiceRandom& random) {
  PlayVoice voice;
  voice.name = kNoVoice;
  if (n <= 0 || n > kMaxCards) return voice;
  CardByte copy[kMaxCards];
  // ClassifyPlay takes a writable array, so it works on this copy, which the range check above
  // keeps within the buffer.
  std::memcpy(copy, cards, static_cast<size_t>(n));
  PlayShape shape;
  ClassifyPlay(copy, n, &shape);
  voice.bomb = shape.type == kBomb || shape.type == kRocket;
  if (const char* word = WordOf(shape, n, random)) voice.name = std::string(VoiceFamily(gender)) + word;
  return voice;
}

}  // namespace doudizhu
