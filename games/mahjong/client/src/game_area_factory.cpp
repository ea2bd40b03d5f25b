/*
 * Makes the default game view; whoever calls it owns it.
 */
#include "mahjong/client/mahjong_hooks.h"
#include "mahjong/table/mahjong_game_area.h"

namespace mahjong {

frame::GameArea* CreateMahjongGameArea() { return new MahjongGameArea; }

}  // namespace mahjong
