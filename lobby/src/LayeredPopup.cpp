#include "lobby/LayeredPopup.h"

#include "platform/display/layered.h"
#include "platform/user/winuser.h"

namespace lobby {

HWND LayeredPopup::Open(const char* title, HWND owner) {
  const HWND window = Create(title, 1, 1, engine::kShellPopup, owner, 0);
  if (window == 0) return 0;
  SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, kColourKey, 255, LWA_COLORKEY | LWA_ALPHA);
  if (!Start(0, 0xFF00FF, kFrameRate, 0, 0)) return 0;
  ShowWindow(window, SW_HIDE);
  return window;
}

BOOL LayeredPopup::OnInitialize(engine::GuiShell* shell) {
  RECT area{};
  GetClientRect(GetWindow(), &area);
  return makeRoot_ != nullptr && makeRoot_(shell, area.right - area.left, area.bottom - area.top);
}

}  // namespace lobby
