// The lobby's update client: the proxy of the update program. It owns the
// server end of the pipe to `PatchManager`, starts the program (or its
// self-renewal copy), hands it servers and packages, and turns its answers
// into calls of the lobby's listener. Every operation runs on the lobby's
// user-interface thread; the channel's events reach it through the hidden
// dispatcher window.
#pragma once

#include "lobby/PatchManagerProxy.h"
#include "platform/kernel/owned.h"
#include "update/channel/Channel.h"
#include "update/channel/MsgDispatcher.h"
#include "update/client/PackageBook.h"
#include "update/client/ServerPing.h"
#include "update/client/UpdaterStart.h"
#include "update/client/VersionCombine.h"
#include "update/core/ServerQueue.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace lobby {

class PatchManagerClient final : public PatchManagerProxy,
                                 public update::ChannelListener,
                                 public update::MsgDispatcher::Target {
 public:
  static constexpr UINT kPingDoneMessage = 6368;
  static constexpr DWORD kPingStopMs = 3000;

  PatchManagerClient();
  ~PatchManagerClient() override;

  int Initialize() override;
  void Shutdown() override;
  int IsGameInstalled(const char* key) override;
  void SetServerType(int32_t type) override { serverType_ = type; }
  void StartUpdate(int32_t kind, const char* name, int32_t mode, int32_t stayOpen) override;
  int DownloadGame(const char* displayName, const char* key, int32_t force) override;
  int GetActiveCount() override { return book_.ActiveCount(); }
  int LoadVersionCombine(const char* zipPath) override;
  int GetInstalledVersion(const char* key, std::string* version, std::string* checksum) override;
  void SendClose(int32_t value) override;
  void SendWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) override;
  void SetListener(UpdateListener* listener) override { listener_ = listener; }
  void AddServer(const char* address, int32_t type, int32_t ping) override;
  int IsUpdateReady() override;
  int IsConnected() override { return connected_; }
  void Release() override { delete this; }
  void SetKeyCase(int32_t lowerCase) override;
  void SendValue(int32_t value) override;
  void SetPlatform(const char* name) override { platform_ = name != nullptr ? name : ""; }
  void SetUserInfo(const char* userId, const char* numberId, const char* machineId) override;
  void SetUrlVersion(const char* address) override { urlVersion_ = address != nullptr ? address : ""; }
  void SetHwnd(int32_t window) override { windowNumber_ = window; }
  int IsPreUpdateReady() override;
  int GetLatestVersion(const char* key, std::string* version, std::string* checksum) override;
  int CheckGameUpdate(const char* key, int32_t force, int32_t* result) override;
  void SetVersionsPath(const char* path) override { versionsPath_ = path != nullptr ? path : ""; }
  int RefreshServerPings(int32_t hours) override;

  // The channel's events, on its worker thread: posted to the window.
  void OnData(update::Channel* channel, const void* data, uint32_t size) override;
  void OnConnected(update::Channel* channel, uint32_t processId) override;
  void OnError(update::Channel* channel, uint32_t error) override;

  // What tests look at.
  HWND dispatcherWindow() const { return dispatcher_.window(); }
  HANDLE stopEvent() const { return stopEvent_ ? stopEvent_.get() : 0; }
  HANDLE pingThread() const { return pingThread_ ? pingThread_.get() : 0; }
  bool hasChannel() const { return channel_ != nullptr; }
  uint32_t renewalProcessId() const { return renewalProcessId_; }
  uint32_t programProcessId() const { return programProcessId_; }
  std::vector<update::DownloadServer> servers();
  const std::string& programFolder() const { return folder_; }

 private:
  void OnChannelData(const std::string& block, uint32_t tag) override;
  void OnChannelConnected(uint32_t processId, uint32_t tag) override;
  void OnChannelError(uint32_t error, uint32_t tag) override;
  void OnDispatcherMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  template <class Block>
  void SendBlock(const Block& block);
  void SendInstallRequest(int32_t kind, const std::string& name, int32_t mode, int32_t stayOpen);
  void SendPackage(std::unique_ptr<update::PackageRecord> package);
  void OnPackageResult(const std::string& block);
  void OnLobbyStatus(const std::string& block);
  // Closes the channel (its queue written first when `drain`) and opens a
  // new server end of the same name.
  void ReopenServerEnd(bool drain);
  void CloseChannel(bool drain);
  bool OpenServerEnd();
  uint32_t StartUpdater(const std::string& program, const std::string& parameters);
  std::unique_ptr<update::PackageRecord> FindRecord(const std::string& key);
  update::UpdaterContext Context() const;
  std::string VersionsFilePath() const { return folder_ + versionsPath_; }
  std::string SchedulePath() const { return folder_ + "Config\\serverschedule.xml"; }

  update::MsgDispatcher dispatcher_;
  update::PackageBook book_;
  update::VersionCombine combine_;
  // Shared with the ping thread, which may outlive the client when it does
  // not stop in time.
  std::shared_ptr<update::ServerList> list_ = std::make_shared<update::ServerList>();
  int32_t serverType_ = 1;
  uint32_t programProcessId_ = 0;
  uint32_t renewalProcessId_ = 0;
  std::string requestName_;
  int32_t stayOpen_ = 0;
  int32_t requestKind_ = 0;
  int32_t requestMode_ = 0;
  int32_t keyCase_ = 0;
  UpdateListener* listener_ = nullptr;
  update::Channel* channel_ = nullptr;
  std::atomic<update::Channel*> current_{nullptr};  // the channel whose events count
  std::atomic<uint32_t> generation_{0};
  int connected_ = 0;
  int lobbyUpdateRunning_ = 0;
  platform::OwnedHandle pingThread_;
  platform::OwnedHandle stopEvent_;
  std::map<std::string, int32_t> storedPings_;
  uint64_t storedTime_ = 0;
  std::string platform_;
  std::string machineId_;
  std::string userId_;
  std::string numberId_;
  std::string urlVersion_;
  std::string versionsPath_ = "config\\versions.dat";
  int32_t windowNumber_ = 0;
  const std::string folder_;
};

// The factory the Lobby program sets (SetPatchManagerFactory).
PatchManagerProxy* NewPatchManagerClient();

}  // namespace lobby
