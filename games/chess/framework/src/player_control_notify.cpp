// The framework's notifications that the players' side answers: the
// change-seat button's sign-up, the friend buttons, the face panels' menu,
// the menu window's commands and the match rest time. None is wired yet.
#include "chess/framework/game_framework.h"

namespace chess::framework {

int uiGameFramework::OnPlayerControlNotify(MainViewWindow*, const ControlNotifyRecord&) { return 0; }

}  // namespace chess::framework
