/*
 * Translates between card words and card bytes so that tests can state hands as text. Parsing
 * strips the raised mark, then the suit letter, and reads what is left as a rank; writing goes the
 * opposite way and names every suit. Both directions index the same suit letters. Cards written
 * without a suit receive one from a table that lasts for a single call.
 */
#include "card_notation.h"

#include <sstream>
#include <stdexcept>

namespace doudizhu::test {
namespace {

// The position is the suit value, from diamonds at 0 to spades at 3, so the order must match the
// suit constants.
constexpr const char* kSuitLetters = "dchs";

int RankOf(const std::string& word) {
  if (word == "J") return 11;
  if (word == "Q") return 12;
  if (word == "K") return 13;
  if (word == "A") return 14;
  if (word == "10") return 10;
  if (word.size() == 1 && word[0] >= '2' && word[0] <= '9') return word[0] - '0';
  return -1;
}

}  // namespace

std::vector<CardByte> Cards(const std::string& text) {
  std::vector<CardByte> cards;
  bool used[17][4] = {};
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const std::string original = word;
    const bool raised = word[0] == '+';
    // The mark goes first so that "+SJ" still matches the joker words. A lone "+" leaves an empty
    // word, which fails as a rank and throws.
    if (raised) word.erase(0, 1);
    CardByte card = 0;
    if (word == "SJ") {
      card = MakeCard(kSuitDiamonds, kRankSmallJoker);
    } else if (word == "BJ") {
      card = MakeCard(kSuitDiamonds, kRankBigJoker);
    } else {
      int suit = -1;
      if (!word.empty()) {
        const std::string letters = kSuitLetters;
        const size_t at = letters.find(word.back());
        if (at != std::string::npos) {
          suit = static_cast<int>(at);
          word.pop_back();
        }
      }
      const int rank = RankOf(word);
      if (rank < 0) throw std::invalid_argument("no card: " + original);
      // Runs from spades down and skips suits already used, explicit ones included: "3s 3" gives
      // spades, then hearts. An explicit suit skips the loop.
      for (int s = kSuitSpades; suit < 0 && s >= kSuitDiamonds; --s) {
        if (!used[rank][s]) suit = s;
      }
      if (suit < 0) throw std::invalid_argument("a fifth card of a rank: " + original);
      used[rank][suit] = true;
      card = MakeCard(suit, rank);
    }
    cards.push_back(raised ? static_cast<CardByte>(card | kCardRaised) : card);
  }
  return cards;
}

std::string Notation(const CardByte* cards, int n) {
  static const char* const kRanks[15] = {"?", "?", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i > 0) out += ' ';
    if (IsRaised(cards[i])) out += '+';
    const int rank = CardRank(cards[i]);
    if (rank == kRankSmallJoker) {
      out += "SJ";
    } else if (rank == kRankBigJoker) {
      out += "BJ";
    } else if (rank >= 2 && rank <= kRankAce) {
      out += kRanks[rank];
      out += kSuitLetters[CardSuit(cards[i])];
    } else {
      // Other ranks print as the low seven bits, so a failing test still shows which byte it met.
      out += "#" + std::to_string(cards[i] & 0x7F);
    }
  }
  return out;
}

std::string Notation(const std::vector<CardByte>& cards) {
  return Notation(cards.data(), static_cast<int>(cards.size()));
}

}  // namespace doudizhu::test
