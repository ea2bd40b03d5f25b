#include "QrLib/Widget/WidgetEvent.h"

#include "platform/kernel/clock.h"
#include "platform/user/winuser.h"

namespace QrLib {

uint32_t WidgetKeyFlagsFromMouse(UINT key_state) {
  uint32_t flags = 0;
  if (key_state & MK_SHIFT) flags |= kWidgetShift;
  if (key_state & MK_CONTROL) flags |= kWidgetCtrl;
  if (GetKeyState(VK_MENU) < 0) flags |= kWidgetAlt;
  if (key_state & MK_LBUTTON) flags |= kWidgetLButton;
  if (key_state & MK_MBUTTON) flags |= kWidgetMButton;
  if (key_state & MK_RBUTTON) flags |= kWidgetRButton;
  return flags;
}

uint32_t WidgetKeyFlagsFromKeyboard() {
  uint32_t flags = 0;
  if (GetKeyState(VK_MENU) < 0) flags |= kWidgetAlt;
  if (GetKeyState(VK_SHIFT) < 0) flags |= kWidgetShift;
  if (GetKeyState(VK_CONTROL) < 0) flags |= kWidgetCtrl;
  return flags;
}

WidgetEvent MakeWidgetEvent(int32_t kind, uint32_t flags, int32_t x, int32_t y, int32_t extra) {
  WidgetEvent event;
  event.kind = kind;
  event.time = GetTickCount();
  event.flags = flags;
  event.x = x;
  event.y = y;
  event.extra = extra;
  return event;
}

}  // namespace QrLib
