// The login module's panel (SignInPanel): the common slots 0 to 8 and the
// module's own slots 9 to 14, in this order.
#pragma once

#include "panel/LoginRecord.h"
#include "panel/PanelInterface.h"

class GameCatalogObject;

class LoginPanelInterface : public PanelInterface {
 public:
  // Disables the lobby window, shows the panel and starts a login; 0
  // without the dialog.
  virtual int StartLogin(int lobbyValue) = 0;                           // 9
  virtual LoginRecord* GetLoginRecord() = 0;                            // 10
  // Network type of the selected server entry.
  virtual int GetLoginValue() = 0;                                      // 11
  // Copies 732 bytes; 0 for null or without the dialog.
  virtual int SetLoginRecord(const LoginRecord* record) = 0;            // 12
  virtual void SetGameCatalog(GameCatalogObject* catalog) = 0;          // 13
  // The 92-byte LoginServerRecord.
  virtual const unsigned char* GetLoginBytes() = 0;                     // 14

 protected:
  ~LoginPanelInterface() = default;
};

// Notification codes of the login panel (message 0x2400 to its owner).
namespace login_notify {
inline constexpr uint32_t kCancelled = 0x5001;
inline constexpr uint32_t kLoggedIn = 0x5003;
inline constexpr uint32_t kVersionRefused = 0x5004;
inline constexpr uint32_t kLoginStarted = 0x5005;
inline constexpr uint32_t kAutoLogin = 0x5006;  // lobby to panel
inline constexpr uint32_t kConnectFailure = 0x5007;
inline constexpr uint32_t kPropsStored = 0x5008;
inline constexpr uint32_t kNewPlayer = 0x5009;
}  // namespace login_notify
