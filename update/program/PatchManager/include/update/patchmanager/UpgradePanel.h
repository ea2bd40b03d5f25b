// The upgrade panel: the window of class "Vantor.UpgradePanel" that owns the
// program's update tasks (its task manager's notify window), feeds each
// task event to the task's row and, when a row ends, reports the outcome to
// the program's outcome listener and drops task and row.
#pragma once

#include "platform/user/winuser.h"
#include "update/core/UpdateTask.h"
#include "update/patchmanager/DownloadRows.h"
#include "update/patchmanager/InstallWaitPanel.h"
#include "update/patchmanager/PanelPainter.h"

#include <cstdint>
#include <string>

namespace update::patchmanager {

class OutcomeListener {
 public:
  // Outcome 0 success, 1 failed, 2 cancelled; `endKind` the event kind that
  // ended the row (3 up to date, 9 finished, 8 failed, 2 aborted).
  virtual void OnTaskFinished(int32_t outcome, UpdateTask& task, const std::string& text, int32_t endKind) = 0;

 protected:
  ~OutcomeListener() = default;
};

class UpgradePanel {
 public:
  static constexpr const char* kClassName = "Vantor.UpgradePanel";
  static constexpr UINT kRowEndMessage = 4346;  // WM_USER + 3322
  static constexpr int kWidth = 460;
  static constexpr int kHeight = 187;

  UpgradePanel() = default;
  ~UpgradePanel() { Destroy(); }
  UpgradePanel(const UpgradePanel&) = delete;
  UpgradePanel& operator=(const UpgradePanel&) = delete;

  // The hidden popup, owned by `owner` (a hint for a foreign window).
  bool Create(HWND owner);
  // Ends every task (their rows go with outcome 2, unasked), then the window.
  void Destroy();
  HWND window() const { return window_; }
  // Where the panel's close button sends command 32776 (the main window).
  void SetCommandTarget(HWND target) { commandTarget_ = target; }

  UpdateTaskManager& tasks() { return tasks_; }
  DownloadRows& rows() { return rows_; }
  PanelLook& look() { return look_; }
  void SetOutcomeListener(OutcomeListener* listener) { listener_ = listener; }

  // Adds a task (list address: net path + key + ".xml.zip") with a row of
  // its own and starts it (with the speed limit, bytes per second, when
  // above 0); the task id.
  int32_t AddTask(const std::string& key, const std::string& title, const std::string& installPath,
                  const std::string& netPath, const std::string& localPath, int32_t serverType, int32_t flags,
                  int32_t speedLimit = 0);
  // One queued event of the task onto its row.
  void OnTaskEvent(int32_t rowId, UpdateTask& task);
  // The user ends the selected row's task: asked first ("确定关闭末完成的更新
  // 任务吗?"); No keeps the row, finished, and its later events are ignored.
  void CloseSelected();
  // Stops every task; their rows end with outcome 2, unasked.
  void StopAll();

  // The tray icon 128 of `window` (tip "自动更新", the callback message to
  // that window), its balloon ("提示", 3000 ms) and its removal.
  static constexpr UINT kTrayIconId = 128;
  void AddTrayIcon(HWND window, UINT callbackMessage);
  void ShowBalloon(const std::string& text);
  void RemoveTrayIcon();
  // The tray's callback at its window: a double click shows the panel, a
  // right click the menu of "打开自动更新窗口" and "关闭" (commands 32775
  // and 32776 to that window); other mouse messages do nothing.
  void OnTrayNotice(LPARAM mouseMessage);
  // The panel on top of the z-order, shown, where it is.
  void Show();

  // The install view: the panel hidden, the wait status shown instead.
  void ShowInstallView();
  void SetStatus(const std::string& text) { waitPanel_.SetStatusText(text); }
  const std::string& status() const { return waitPanel_.status(); }
  InstallWaitPanel& waitPanel() { return waitPanel_; }
  bool installView() const { return installView_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void OnEventMessage(int32_t taskId);
  void EndRow(int32_t rowId, int32_t kind);
  void OnPaint();
  void OnMouse(UINT message, int x, int y);
  int Width() const;

  HWND window_ = 0;
  UpdateTaskManager tasks_;
  DownloadRows rows_;
  OutcomeListener* listener_ = nullptr;
  InstallWaitPanel waitPanel_;
  bool installView_ = false;
  HWND commandTarget_ = 0;
  HWND trayWindow_ = 0;
  PanelLook look_;
};

}  // namespace update::patchmanager
