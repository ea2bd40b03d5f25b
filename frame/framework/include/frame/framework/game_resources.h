// The game pack of a client's hook table: Config.ini [GAME] "DataFrom" read
// from "Game.Dat" with the game's password, or the disk index "ResFrom" when
// the pack cannot be attached; then every indexed resource built. The
// refusals are logged as the clients log them; the password never is.
#pragma once

#include "platform/wintypes.h"

namespace frame {

struct GamePackNames {
  const char* pack = "Game.Dat";
  const char* packIndex = "Game.xml";
  const char* diskIndex = "Resource\\Game.xml";
};

BOOL AttachGamePack(const char* password, const GamePackNames& names = {});

}  // namespace frame
