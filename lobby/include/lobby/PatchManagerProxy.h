// The lobby update client as the main frame uses it: the
// operations the lobby services and the room opening call, and the listener
// through which the client reports installed packages and failures. The
// client itself is not built here: the frame's construction makes one with
// the factory that is set (none: the frame runs without a client; the tests
// set one that records).
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lobby {

// One package of a report: status 1 and 2 are failures, any other value
// means installed.
struct PackageResult {
  std::string packageName;
  std::string displayName;
  int32_t status = 0;

  bool Failed() const { return status == 1 || status == 2; }
};

// Called by the update client on the lobby's main thread.
class UpdateListener {
 public:
  virtual void OnPackagesInstalled(const std::vector<PackageResult>& results) = 0;
  virtual void OnUpdateStatus(int32_t code, const char* text) = 0;

 protected:
  ~UpdateListener() = default;
};

class PatchManagerProxy {
 public:
  virtual ~PatchManagerProxy() = default;

  // 0: no update program window is pending.
  virtual uint32_t GetState() = 0;
  // Non-zero when "Games\<name>\<name>.exe" of the base folder exists.
  virtual int IsGameInstalled(const char* shortName) = 0;
  // 0 when the game is current; else `*code` tells why (1: the update
  // server could not be reached).
  virtual int CheckUpdate(const char* shortName, int force, int32_t* code) = 0;
  virtual int CountPendingTasks() = 0;
  virtual void SendWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags) = 0;
  virtual void SetAccountValue(uint32_t value) = 0;
  virtual void SendNotice(int32_t kind, const char* text, int32_t a, int32_t b) = 0;
  virtual void AddPackage(const char* name, int32_t number, int32_t flag) = 0;
  virtual void CheckCombinedPackage(const char* path) = 0;
  virtual void SendClose(int32_t value) = 0;
  // "Update" and "PreUpdate" of [VERSION] in Update\Config.ini are 1.
  virtual int IsUpdateReady() = 0;
  virtual int IsPreUpdateReady() = 0;
  // Starts fetching a package (flag 1: shown to the player).
  virtual void RequestPackage(const char* displayName, const char* packageName, int32_t flag) = 0;
  // The client's start and end, as the frame runs them.
  virtual void SetPlatform(const char* name) = 0;
  virtual void Start() = 0;
  virtual void SetListener(UpdateListener* listener) = 0;
  virtual void SetVersionFile(const char* name) = 0;
  virtual void SetOwnerWindow(HWND window) = 0;
  virtual void Stop() = 0;
  virtual void Release() = 0;
};

// Makes an update client; its Release ends it.
using PatchManagerFactory = PatchManagerProxy* (*)();
// Sets the factory and gives the one before.
PatchManagerFactory SetPatchManagerFactory(PatchManagerFactory factory);
// A new client of the factory, or null without one.
PatchManagerProxy* CreatePatchManagerProxy();

}  // namespace lobby
