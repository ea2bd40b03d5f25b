// The lobby's update client, as the main frame holds it: its operations in
// slot order and the listener through which it reports finished packages
// and a failed lobby update. The frame's construction makes one with the
// factory that is set (the Lobby program sets the real one; none: the
// frame runs without a client; the tests set one that records).
#pragma once

#include "platform/wintypes.h"
#include "update/client/UpdateListener.h"

#include <cstdint>
#include <string>

namespace lobby {

using update::ResultRecord;
using update::UpdateListener;

class PatchManagerProxy {
 public:
  // Non-zero when the channel's server end is open.
  virtual int Initialize() = 0;
  virtual void Shutdown() = 0;
  // 1 when "Games\<key>\<key>.exe" of the program folder exists.
  virtual int IsGameInstalled(const char* key) = 0;
  virtual void SetServerType(int32_t type) = 0;
  // A lobby update (kind 1) or the pre-download family (kind 0); mode 1
  // downloads, 2 installs; stay open 0 lets the lobby quit after it.
  virtual void StartUpdate(int32_t kind, const char* name, int32_t mode, int32_t stayOpen) = 0;
  // 0 requested, 1 no description, 2 nothing to update, 4 the queue is full.
  virtual int DownloadGame(const char* displayName, const char* key, int32_t force) = 0;
  // Modules still pending in the packages handed to the update program.
  virtual int GetActiveCount() = 0;
  virtual int LoadVersionCombine(const char* zipPath) = 0;
  virtual int GetInstalledVersion(const char* key, std::string* version, std::string* checksum) = 0;
  virtual void SendClose(int32_t value) = 0;
  virtual void SendWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) = 0;
  virtual void SetListener(UpdateListener* listener) = 0;
  virtual void AddServer(const char* address, int32_t type, int32_t ping) = 0;
  // [VERSION] Update of Update\Config.ini is 1.
  virtual int IsUpdateReady() = 0;
  // The update program's hello arrived and the link holds.
  virtual int IsConnected() = 0;
  virtual void Release() = 0;
  virtual void SetKeyCase(int32_t lowerCase) = 0;
  virtual void SendValue(int32_t value) = 0;
  virtual void SetPlatform(const char* name) = 0;
  virtual void SetUserInfo(const char* userId, const char* numberId, const char* machineId) = 0;
  virtual void SetUrlVersion(const char* address) = 0;
  virtual void SetHwnd(int32_t window) = 0;
  // [VERSION] PreUpdate of Update\Config.ini is 1.
  virtual int IsPreUpdateReady() = 0;
  virtual int GetLatestVersion(const char* key, std::string* version, std::string* checksum) = 0;
  // 1 when the lobby must ask or tell (`*result`: 1 no server answered, 2
  // an update is needed); 0 when the game is current.
  virtual int CheckGameUpdate(const char* key, int32_t force, int32_t* result) = 0;
  virtual void SetVersionsPath(const char* path) = 0;
  virtual int RefreshServerPings(int32_t hours) = 0;

 protected:
  virtual ~PatchManagerProxy() = default;
};

// Makes an update client; its Release ends it.
using PatchManagerFactory = PatchManagerProxy* (*)();
// Sets the factory and gives the one before.
PatchManagerFactory SetPatchManagerFactory(PatchManagerFactory factory);
// A new client of the factory, or null without one.
PatchManagerProxy* CreatePatchManagerProxy();

}  // namespace lobby
