// Short tile notation for tests: digits followed by a suit letter, m
// characters, s bamboos, p dots, z honours (1..4 winds, 5..7 dragons), f
// flowers (1..8); spaces are ignored. "123m 55z" is 0x11 0x12 0x13 0x51 0x51.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mahjong/tiles.h"

namespace mahjong::test {

std::vector<MahjongTile> ParseTiles(const std::string& text);
std::string FormatTiles(const std::vector<MahjongTile>& tiles);
// Plain per-code counts (no joker mapping).
std::vector<uint8_t> CountsOf(const std::vector<MahjongTile>& tiles);

}  // namespace mahjong::test
