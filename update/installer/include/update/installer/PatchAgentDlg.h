// PatchAgent's one window: a caption-less skinned dialog with a status text
// and a progress bar. It waits until no lobby runs, installs the update on
// a thread of its own, records the outcome and starts the lobby again.
#pragma once

#include "platform/kernel/owned.h"
#include "platform/mfc/afxwin.h"
#include "update/installer/LobbyInstall.h"

#include <functional>
#include <string>

namespace patchagent {

// What the window acts on; empty members take the program's own.
struct AgentSetup {
  std::string work_folder;     // holds "Update\Lobby" and "Config.ini"; "" is the current folder
  std::string program_folder;  // where files go and the lobby starts from; "" is the program's folder
  std::function<bool()> lobby_running;                        // IsLobbyRunning
  std::function<bool(const std::string& folder)> start_lobby;  // StartLobby
  std::function<void()> before_install;                       // first on the install thread
};

class PatchAgentDlg : public CDialog {
 public:
  static constexpr UINT kTemplate = 102;
  static constexpr UINT kAboutTemplate = 100;
  static constexpr UINT kAboutText = 101;
  static constexpr UINT kIcon = 128;
  static constexpr int kStatus = 1001;
  static constexpr int kBar = 1002;
  static constexpr UINT kAboutCommand = 0x10;
  static constexpr UINT_PTR kEndTimer = 264499;    // 100 ms: has the install ended?
  static constexpr UINT_PTR kCycleTimer = 264500;  // 200 ms: the turning mark
  static constexpr UINT_PTR kWaitTimer = 264501;   // 100 ms: is a lobby still running?

  explicit PatchAgentDlg(AgentSetup setup = {});
  ~PatchAgentDlg() override;

  BOOL OnInitDialog() override;
  // The window ends only through the restart step.
  void OnOK() override {}
  void OnCancel() override {}

  const InstallOutcome& outcome() const { return outcome_; }
  std::string StatusText() const;

 protected:
  void OnSysCommand(UINT id, LPARAM lparam) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  static DWORD InstallThread(LPVOID parameter);
  void SetStatus(const std::string& text);
  void StartInstall();
  void FinishInstall();

  AgentSetup setup_;
  HICON icon_ = 0;
  platform::OwnedHandle install_thread_;
  InstallOutcome outcome_;
};

}  // namespace patchagent
