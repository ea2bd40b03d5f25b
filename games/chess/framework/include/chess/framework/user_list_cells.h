// The user list's cells: one per configured column kind (0 to 38; other
// kinds give an empty cell), built from a player record and the level
// tables.
#pragma once

#include <cstdint>
#include <string>

namespace chess::framework {

class PlayerLevels;
class PlayerItem;

struct UserListCell {
  std::string key;        // "%d" of the kind
  std::string text;
  std::string iconGroup;  // empty: no icon
  int icon = 0;
};

// `sexTestAnswersOne`: what the game's second sex test (game slot 25)
// answers for the record's sex code; it picks the half of "Icons.SexVip".
UserListCell BuildUserListCell(uint8_t kind, const PlayerItem& player, const PlayerLevels& levels,
                               bool sexTestAnswersOne);

}  // namespace chess::framework
