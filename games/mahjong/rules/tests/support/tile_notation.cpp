/*
 * Converts between the text form of tiles, lists of tile codes and counts per code. Parsing
 * collects digits until a suit letter arrives and applies that letter to all of them; formatting
 * writes the codes in hex, so its output is for messages and cannot be parsed back.
 */
#include "tile_notation.h"

#include <stdexcept>

namespace mahjong::test {

namespace {

MahjongTile Code(char suit, int digit) {
  switch (suit) {
    case 'm': return static_cast<MahjongTile>(0x10 + digit);
    case 's': return static_cast<MahjongTile>(0x20 + digit);
    case 'p': return static_cast<MahjongTile>(0x30 + digit);
    // Honours span two suits: 4z is 0x44, while 5z becomes 0x50 + 5 - 4 = 0x51.
    case 'z': return static_cast<MahjongTile>(digit <= 4 ? 0x40 + digit : 0x50 + digit - 4);
    case 'f': return static_cast<MahjongTile>(0x60 + digit);
    default: throw std::invalid_argument(std::string("bad suit letter ") + suit);
  }
}

}  // namespace

std::vector<MahjongTile> ParseTiles(const std::string& text) {
  std::vector<MahjongTile> tiles;
  std::string digits;
  for (char ch : text) {
    if (ch == ' ') continue;
    if (ch >= '0' && ch <= '9') {
      digits += ch;
      continue;
    }
    if (digits.empty()) throw std::invalid_argument("suit letter without digits in " + text);
    for (char d : digits) tiles.push_back(Code(ch, d - '0'));
    digits.clear();
  }
  // Catches text such as "12m3", whose last digit would otherwise vanish.
  if (!digits.empty()) throw std::invalid_argument("digits without suit letter in " + text);
  return tiles;
}

std::string FormatTiles(const std::vector<MahjongTile>& tiles) {
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (MahjongTile t : tiles) {
    if (!text.empty()) text += ' ';
    text += kHex[t >> 4];
    text += kHex[t & 15];
  }
  return text;
}

std::vector<uint8_t> CountsOf(const std::vector<MahjongTile>& tiles) {
  std::vector<uint8_t> counts(kTileCells, 0);
  for (MahjongTile t : tiles) {
    // Codes beyond the table are skipped, which keeps the write inside counts.
    if (t < kTileCells) ++counts[t];
  }
  return counts;
}

}  // namespace mahjong::test
