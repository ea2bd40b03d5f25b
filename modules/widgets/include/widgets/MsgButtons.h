// The buttons of the skinned message boxes: shown by flag bits and placed
// along the bottom edge of the box.
#pragma once

#include "engine/gui/gui.h"

#include <cstdint>

namespace widgets {

struct MsgButtons {
  engine::GUI* ok = nullptr;
  engine::GUI* cancel = nullptr;
  engine::GUI* yes = nullptr;
  engine::GUI* no = nullptr;
  engine::GUI* exitLobby = nullptr;
  engine::GUI* exitRoom = nullptr;
};

// Shows each button whose flag bit (MsgDlgFlag) is set and hides the others.
void ShowMsgButtons(const MsgButtons& buttons, uint32_t flags);

// Places the buttons of a box of `width` x `height` for the flags: OK left
// of cancel, yes left of no, exit lobby, exit room and cancel in a row, or
// a lone OK centred; other combinations keep their places. Hidden buttons
// count as 0 x 0.
void PlaceMsgButtons(const MsgButtons& buttons, int32_t width, int32_t height, uint32_t flags);

}  // namespace widgets
