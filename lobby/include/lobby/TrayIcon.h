// The lobby's icon in the notification area: one icon id for
// the whole run, switched between the normal state (callback 6581, icon
// resource 107, "游戏大厅") and the unread-message state (6582, 109,
// "你有新的消息") by modifying the same icon.
#pragma once

#include "platform/user/shellapi.h"
#include "platform/wintypes.h"

namespace lobby {

class TrayIcon {
 public:
  static constexpr UINT kNormalCallback = 6581;
  static constexpr UINT kUnreadCallback = 6582;
  static constexpr UINT kNormalIcon = 107;
  static constexpr UINT kUnreadIcon = 109;

  // Record size 488, window, id, flags message + icon + tip; not added.
  void Init(HWND window, UINT id);
  // Callback message, the icon resource of the program, the tip (at most
  // 127 characters); added the first time, modified afterwards.
  void Show(UINT callbackMessage, UINT iconResource, const char* tip);
  void ShowNormal() { Show(kNormalCallback, kNormalIcon, "游戏大厅"); }
  void ShowUnread() { Show(kUnreadCallback, kUnreadIcon, "你有新的消息"); }
  // Deletes the icon and clears the flag; Forget only clears the flag.
  void Remove();
  void Forget() { added_ = false; }

  bool added() const { return added_; }
  const NOTIFYICONDATAA& data() const { return data_; }

 private:
  NOTIFYICONDATAA data_{};
  bool added_ = false;
};

}  // namespace lobby
