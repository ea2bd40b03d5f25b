#include "lobby/LobbyTooltip.h"

#include "platform/kernel/module.h"
#include "platform/mfc/commctrl.h"
#include "platform/user/winuser.h"

LobbyTooltip& LobbyTooltip::Instance() {
  static LobbyTooltip tooltip;
  return tooltip;
}

BOOL LobbyTooltip::Create(HWND owner) {
  window_ = CreateWindowExA(WS_EX_TOOLWINDOW, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX |
                                                                           TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, 0,
                            GetModuleHandleA(nullptr), nullptr);
  if (window_ == 0) return FALSE;
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

BOOL LobbyTooltip::AddTool(int left, int top, int right, int bottom, const char* text, HWND window, UINT id,
                           UINT flags) {
  texts_.push_back(std::make_unique<std::string>(text != nullptr ? text : ""));
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.uFlags = flags;
  info.hwnd = window;
  info.uId = id;
  info.rect = RECT{left, top, right, bottom};
  info.hinst = GetModuleHandleA(nullptr);
  info.lpszText = texts_.back()->data();
  return SendMessageA(window_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) != 0 ? TRUE : FALSE;
}

BOOL LobbyTooltip::SetToolRect(int left, int top, int right, int bottom, HWND window, UINT id) {
  TOOLINFOA info{};
  info.cbSize = sizeof info;
  info.hwnd = window;
  info.uId = id;
  info.rect = RECT{left, top, right, bottom};
  SendMessageA(window_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
  return TRUE;
}

void LobbyTooltip::SetToolRectFromElement(engine::GUI* element, HWND window, UINT id) {
  if (element == nullptr) return;
  RECT at{};
  element->GetScreenRect(&at, nullptr);
  if (!element->IsVisible()) at.right = at.left, at.bottom = at.top;
  SetToolRect(at.left, at.top, at.right, at.bottom, window, id);
}
