// Stand-in until the gift popup lands: the popup is not shown.
#include "frame/framework/game_framework.h"

namespace frame {

int GameFramework::ShowGiftPopup(uint32_t, Player*) { return 0; }

}  // namespace frame
