#include "mahjong/client/mahjong_hooks.h"
#include "pending_game_area.h"

namespace mahjong {

frame::GameArea* CreateMahjongGameArea() { return new PendingGameArea; }

}  // namespace mahjong
