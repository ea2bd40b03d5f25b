/*
 * Supplies the view factory that TributeCardsHooks uses unless given another.
 */
#include "guandan/client/tribute_cards_hooks.h"
#include "guandan/table/tribute_cards_game_ui.h"

namespace guandan {

frame::GameArea* CreateTributeCardsGameArea() { return new TributeCardsGameUI; }

}  // namespace guandan
