// The card byte and the play type texts.
#include "guandan/cards.h"
#include "guandan/guandan_rules.h"

namespace guandan {

const char* PlayTypeName(PlayType type) {
  // Indexed by the numeric value of PlayType, so the entries must stay in the order of the enum.
  // Bomb (8) and LongBomb (10) share one text.
  static const char* const kNames[kPlayTypeCount] = {
      "",     "单张", "对子",   "三张", "顺子",   "3连对",
      "钢板", "3带2", "炸弹",   "同花顺", "炸弹", "四王炸"};
  const int index = static_cast<int>(type);
  // None is entry 0, the empty text; a value cast from outside 0..11 gets the same empty text
  // instead of reading past the table.
  return index >= 0 && index < kPlayTypeCount ? kNames[index] : "";
}

bool GuandanRules::EncodeCard(const GuandanCard& card, uint8_t* out) {
  if (!IsValidCard(card)) return false;
  if (card.suit == 0 && card.value == 0) {
    *out = kCardBackByte;
  } else if (card.suit == 0 && card.value == kBigJokerValue) {
    *out = kBigJokerByte;
  } else if (card.suit == 0 && card.value == kSmallJokerValue) {
    *out = kSmallJokerByte;
  } else {
    *out = static_cast<uint8_t>((card.suit - 1) * 13 + card.value - 1);
  }
  return true;
}

bool GuandanRules::EncodeCards(const GuandanCard* cards, uint8_t* out, int count) {
  // The result of each card is dropped, so one invalid record keeps its old byte and the cards
  // after it are still encoded.
  for (int i = 0; i < count; ++i) EncodeCard(cards[i], &out[i]);
  return true;
}

void GuandanRules::DecodeCard(uint8_t byte, GuandanCard* out) {
  if (byte < 1 || byte > kCardBackByte) return;
  if (byte == kCardBackByte) {
    *out = kCardBack;
  } else if (byte == kBigJokerByte) {
    *out = kBigJoker;
  } else if (byte == kSmallJokerByte) {
    *out = kSmallJoker;
  } else {
    // The inverse of the formula in EncodeCard: byte 22 gives index 21, so suit 21 / 13 + 1 = 2
    // and value 21 % 13 + 2 = 10. The mark comes out as 0.
    const int index = byte - 1;
    *out = GuandanCard{static_cast<uint8_t>(index / 13 + 1), static_cast<uint8_t>(index % 13 + 2), 0};
  }
}

bool GuandanRules::DecodeCards(const uint8_t* bytes, GuandanCard* out, int count) {
  for (int i = 0; i < count; ++i) DecodeCard(bytes[i], &out[i]);
  return true;
}

}  // namespace guandan
