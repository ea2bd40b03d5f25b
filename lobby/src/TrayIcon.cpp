#include "lobby/TrayIcon.h"

#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

#include <cstring>

namespace lobby {

void TrayIcon::Init(HWND window, UINT id) {
  data_ = NOTIFYICONDATAA{};
  data_.cbSize = sizeof(NOTIFYICONDATAA);
  data_.hWnd = window;
  data_.uID = id;
  data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  added_ = false;
}

void TrayIcon::Show(UINT callbackMessage, UINT iconResource, const char* tip) {
  data_.uCallbackMessage = callbackMessage;
  data_.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(iconResource));
  std::memset(data_.szTip, 0, sizeof data_.szTip);
  if (tip != nullptr) std::strncpy(data_.szTip, tip, sizeof data_.szTip - 1);
  // The flag follows the lobby's calls, not the shell's answer.
  if (!added_) {
    Shell_NotifyIconA(NIM_ADD, &data_);
    added_ = true;
  } else {
    Shell_NotifyIconA(NIM_MODIFY, &data_);
  }
}

void TrayIcon::Remove() {
  Shell_NotifyIconA(NIM_DELETE, &data_);
  added_ = false;
}

}  // namespace lobby
