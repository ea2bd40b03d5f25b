// The buttons of the skinned message boxes: shown by flag bits and placed
// along the bottom edge of the box.
#pragma once

#include "engine/controls/button.h"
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

// The close button and the six answer buttons of a message box.
struct MsgButtonSet {
  engine::uiButton* close = nullptr;
  engine::uiButton* ok = nullptr;
  engine::uiButton* cancel = nullptr;
  engine::uiButton* yes = nullptr;
  engine::uiButton* no = nullptr;
  engine::uiButton* exitLobby = nullptr;
  engine::uiButton* exitRoom = nullptr;
  MsgButtons answers() const { return MsgButtons{ok, cancel, yes, no, exitLobby, exitRoom}; }
};

// Makes the buttons from the "MsgDlg" skin ("关闭按钮" "MsgDlg.Btnclose",
// "确定按钮" "MsgDlg.BtnOK", ... "退出房间按钮" "MsgDlg.BtnExitRoom") and
// attaches them to `parent` in that order; false at the first that cannot
// be made.
bool CreateMsgButtons(engine::GUI* parent, MsgButtonSet* out);

// Shows each button whose flag bit (MsgDlgFlag) is set and hides the others.
void ShowMsgButtons(const MsgButtons& buttons, uint32_t flags);

// Places the buttons of a box of `width` x `height` for the flags: OK left
// of cancel, yes left of no, exit lobby, exit room and cancel in a row, or
// a lone OK centred; other combinations keep their places. Hidden buttons
// count as 0 x 0.
void PlaceMsgButtons(const MsgButtons& buttons, int32_t width, int32_t height, uint32_t flags);

}  // namespace widgets
