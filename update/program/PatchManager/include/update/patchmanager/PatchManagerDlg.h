// The program's main window, dialog 102, run modally and never seen: it is
// sized to nothing and has no taskbar button. It owns the upgrade panel, the
// lobby link and the request of the version script, carries out the run
// mode, and takes the program's commands (32775 show the panel, 32776 close
// asking, 32777 close), the tray's callback 5121, the caller watch (timer
// 4884) and the about item of its system menu.
#pragma once

#include "platform/mfc/afxwin.h"
#include "update/patchmanager/Startup.h"
#include "update/patchmanager/UpdateController.h"
#include "update/patchmanager/UpgradePanel.h"
#include "update/patchmanager/VersionScript.h"
#include "update/qrlib/Ajax.h"

#include <string>

namespace update::patchmanager {

class PatchManagerDlg final : public CDialog, public ControllerHost, public qrlib::AjaxSink {
 public:
  static constexpr UINT kTemplate = 102;
  static constexpr UINT kIcon = 128;
  static constexpr UINT kShowPanelCommand = 32775;
  static constexpr UINT kCloseAskingCommand = 32776;
  static constexpr UINT kCloseCommand = 32777;
  static constexpr UINT_PTR kCallerWatchTimer = 4884;
  static constexpr UINT kTrayMessage = 5121;  // WM_USER + 4097

  PatchManagerDlg(const Startup& startup, SingleInstance& instance, std::string programFolder);

  BOOL OnInitDialog() override;
  // The predownload run's decision on the script's text ("" when the
  // request failed).
  void OnResponse(const std::string& text) override;

  void ShowPanel() override { panel_.Show(); }
  void RequestClose() override { PostMessage(WM_CLOSE); }
  void CloseWithoutQuestion() override { PostMessage(WM_COMMAND, kCloseCommand); }
  void ReleaseInstance() override { instance_.Release(); }

 protected:
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  void OnSysCommand(UINT id, LPARAM lparam) override;
  void OnTimer(UINT_PTR id) override;
  void OnDestroy() override;
  BOOL OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) override;

 private:
  void StartVersionRequest();
  void StartPreDownload(const VersionInfo& info);
  void StartInstall(const std::string& source);
  void OnCallerWatch();

  const Startup& startup_;
  SingleInstance& instance_;
  const std::string folder_;
  UpgradePanel panel_;
  UpdateController controller_;
  qrlib::Ajax request_;
  bool predownloadStarted_ = false;
  HICON icon_ = 0;
};

}  // namespace update::patchmanager
