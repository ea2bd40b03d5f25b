// The update program's link with the lobby that started it: the client end
// of the lobby's pipe, the lobby's blocks turned into tasks of the upgrade
// panel, the watch of the calling process, and what an ended task means:
// a result for the lobby, or, in the self-renewal copy, the lobby-update
// flags, the installed version and the lobby's restart.
#pragma once

#include "platform/kernel/owned.h"
#include "update/channel/Channel.h"
#include "update/channel/MsgDispatcher.h"
#include "update/patchmanager/Startup.h"
#include "update/patchmanager/UpgradePanel.h"

#include <cstdint>
#include <string>

namespace update::patchmanager {

// What the controller asks of the program's main window.
class ControllerHost {
 public:
  virtual void ShowPanel() = 0;            // command 32775
  virtual void RequestClose() = 0;         // a close request to the main window
  virtual void CloseWithoutQuestion() = 0;  // command 32777
  virtual void ReleaseInstance() = 0;       // the single-instance mutex

 protected:
  ~ControllerHost() = default;
};

class UpdateController final : public ChannelListener, public MsgDispatcher::Target, public OutcomeListener {
 public:
  UpdateController(const Startup& startup, std::string programFolder);
  ~UpdateController();
  UpdateController(const UpdateController&) = delete;
  UpdateController& operator=(const UpdateController&) = delete;

  void Init(ControllerHost* host, UpgradePanel* panel);
  // The client end "Vantor.PatchManager.Upgrade.<platform>"; 1 when open.
  int OpenChannel();
  void Close();

  // The caller is opened once, when its id becomes known, and watched
  // through that handle.
  void SetCallerProcess(uint32_t processId);
  void SetCallerProgram(const std::string& path) { callerProgram_ = path; }
  bool IsCallerAlive();
  // Sleeps 100 ms at a time while the caller runs, handling every message.
  void WaitCallerExit();

  void OnTaskFinished(int32_t outcome, UpdateTask& task, const std::string& text, int32_t endKind) override;

  int32_t keyCase() const { return keyCase_; }
  bool ignoresLinkFailure() const { return ignoreLinkFailure_; }
  uint32_t callerProcessId() const { return callerId_; }
  const std::string& callerProgram() const { return callerProgram_; }

  // The channel's events, on its worker thread.
  void OnData(Channel* channel, const void* data, uint32_t size) override;
  void OnConnected(Channel* channel, uint32_t processId) override;
  void OnError(Channel* channel, uint32_t error) override;

 private:
  void OnChannelData(const std::string& block, uint32_t tag) override;
  void OnChannelConnected(uint32_t processId, uint32_t tag) override;
  void OnChannelError(uint32_t error, uint32_t tag) override;

  template <class Block>
  void SendBlock(const Block& block);
  void OnLobbyRequest(const std::string& block);
  void FinishSelfRenewal(int32_t outcome, UpdateTask& task, const std::string& text, int32_t endKind);
  // Starts the caller when it is the lobby program of this folder.
  void StartCaller();

  const Startup& startup_;
  const std::string folder_;
  MsgDispatcher dispatcher_;
  Channel* channel_ = nullptr;
  bool libraryReady_ = false;
  ControllerHost* host_ = nullptr;
  UpgradePanel* panel_ = nullptr;
  std::string callerProgram_;
  uint32_t callerId_ = 0;
  platform::OwnedHandle caller_;
  int32_t keyCase_ = 0;
  bool ignoreLinkFailure_ = false;
};

}  // namespace update::patchmanager
