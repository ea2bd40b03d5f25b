// The contacts module's host as the main frame drives it: its window (the
// sender of the unread count 0x3001 and the broadcasts 0x3002), the set-up
// with the lobby window as owner, the log-in of the signed-in account, the
// skin, and the contacts window. The frame holds whatever host it is given
// (the tests give a recording one).
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

namespace lobby {

class ContactsHost {
 public:
  static constexpr int kLoggedIn = 1;
  static constexpr int kShowContacts = 5;  // shown, or the pending conversation opened

  virtual ~ContactsHost() = default;

  // The host's window; 0 until it is created.
  virtual HWND GetWindow() = 0;
  // The contacts session; null until the module is connected.
  virtual void* GetSession() = 0;
  // Its window and the contacts module, owned by `owner`; 0 on failure.
  virtual int Setup(HWND owner) = 0;
  virtual int GetLoginState() = 0;
  // Area id, number id, the account text and the 16 session bytes.
  virtual int Login(int32_t areaId, int32_t numberId, const char* account, const uint8_t* session) = 0;
  virtual void ApplySkin(int32_t value) = 0;
  virtual int Logout() = 0;
  // Mode 5, or a ShowWindow mode.
  virtual void ShowContactsWindow(int mode) = 0;
  virtual void OpenNextUnread() = 0;
};

}  // namespace lobby
