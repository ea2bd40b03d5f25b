/*
 * Converts between card text and GuandanCard values, and builds card sets for tests and
 * benchmarks. Parsing and formatting index the same two tables, so text survives a round trip
 * except that T comes back as 10 and extra spaces are dropped. Malformed text throws
 * std::invalid_argument, whereas formatting prints unknown cards in a fallback form. The `mark`
 * field is not part of the notation: ordinary cards are parsed with 0 and it is never printed.
 */
#include "card_notation.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace guandan::test {

namespace {

// The position plus 1 is the suit number, so the order of the letters matters.
constexpr char kSuitLetters[] = "dchs";
// Indexed by value minus 2, with the ace at 14 as the last entry.
const char* const kValueWords[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};

}  // namespace

GuandanCard ParseCard(const std::string& token) {
  // Jokers and the back carry no suit letter, so they must be matched before the suit lookup
  // rejects them. "10h" goes on to give suit 3 from the last character and value 10 from the rest.
  if (token == "SJ") return kSmallJoker;
  if (token == "BJ") return kBigJoker;
  if (token == "XX") return kCardBack;
  if (token.size() < 2) throw std::invalid_argument("bad card " + token);
  const char* suit = std::strchr(kSuitLetters, token.back());
  // strchr also finds the terminating zero of the table, so a token ending in a zero character
  // needs its own test or it would pass as suit 5.
  if (suit == nullptr || token.back() == 0) throw std::invalid_argument("bad suit in " + token);
  std::string value = token.substr(0, token.size() - 1);
  if (value == "T") value = "10";
  for (int v = 2; v <= kAceValue; ++v) {
    if (value == kValueWords[v - 2]) {
      return GuandanCard{static_cast<uint8_t>(suit - kSuitLetters + 1), static_cast<uint8_t>(v), 0};
    }
  }
  throw std::invalid_argument("bad value in " + token);
}

std::vector<GuandanCard> ParseCards(const std::string& text) {
  std::vector<GuandanCard> cards;
  size_t at = 0;
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    // For the last token find returns npos, which min cuts to the text's length.
    const size_t end = std::min(text.find(' ', at), text.size());
    cards.push_back(ParseCard(text.substr(at, end - at)));
    at = end;
  }
  return cards;
}

std::string FormatCards(const GuandanCard* cards, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const GuandanCard& card = cards[i];
    if (!text.empty()) text += ' ';
    if (card.suit == 0 && card.value == kSmallJokerValue) {
      text += "SJ";
    } else if (card.suit == 0 && card.value == kBigJokerValue) {
      text += "BJ";
    } else if (card.suit == 0 && card.value == 0) {
      text += "XX";
    } else if (card.suit >= 1 && card.suit <= 4 && card.value >= 2 && card.value <= kAceValue) {
      text += kValueWords[card.value - 2];
      text += kSuitLetters[card.suit - 1];
    } else {
      text += "?" + std::to_string(card.suit) + "," + std::to_string(card.value);
    }
  }
  return text;
}

std::string FormatCards(const std::vector<GuandanCard>& cards) {
  return FormatCards(cards.data(), static_cast<int>(cards.size()));
}

// Callers slice the pack by position, so the order matters: each copy takes 54 places, suit by
// suit with the jokers last, and the first 27 cards are all of suits 1 and 2 plus the 2 of suit 3.
std::vector<GuandanCard> DoublePack() {
  std::vector<GuandanCard> pack;
  for (int copy = 0; copy < 2; ++copy) {
    for (uint8_t suit = 1; suit <= 4; ++suit) {
      for (uint8_t value = 2; value <= kAceValue; ++value) pack.push_back({suit, value, 0});
    }
    pack.push_back(kSmallJoker);
    pack.push_back(kBigJoker);
  }
  return pack;
}

// Needs 0 <= wildCount <= size, and no more than size - wildCount other cards may be asked for
// than remain once both copies of `wild` are taken out, 106 for a card of the pack.
std::vector<GuandanCard> RandomSelection(std::mt19937& random, int size, int wildCount,
                                         const GuandanCard& wild) {
  std::vector<GuandanCard> rest;
  for (const GuandanCard& card : DoublePack()) {
    if (!SameCard(card, wild)) rest.push_back(card);
  }
  std::shuffle(rest.begin(), rest.end(), random);
  std::vector<GuandanCard> selection(wildCount, wild);
  selection.insert(selection.end(), rest.begin(), rest.begin() + (size - wildCount));
  // The wild cards were put in front, so a second shuffle spreads them.
  std::shuffle(selection.begin(), selection.end(), random);
  return selection;
}

}  // namespace guandan::test
