/*
 * Shows update tasks as rows of a popup window and tells a listener how each one ended. Task
 * events reach the window procedure as messages; OnEventMessage and OnTaskEvent apply them to the
 * row, and an event that ends the row is posted on as kRowEndMessage for EndRow. Rows and tasks
 * know each other only by id, so each step looks them up again and copes with one that is gone.
 * Create has to come before AddTask, because the task list notifies this window.
 */
#include "update/patchmanager/UpgradePanel.h"

#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/mfc/menus.h"
#include "platform/user/shellapi.h"
#include "update/patchmanager/Startup.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace update::patchmanager {

namespace {

constexpr const char* kPanelProperty = "UpgradePanelPtr";
constexpr UINT kPanelCloseCommand = 32776;
constexpr UINT kPanelShowCommand = 32775;
constexpr int kListRowsTop = 38 + 25;  // the list's rows start below its header
constexpr int kListRowHeight = 21;

// The halves of lparam are signed: 0xFFFF means -1, as happens on a monitor left of or above the
// main one.
int MouseX(LPARAM lparam) { return static_cast<int16_t>(lparam & 0xFFFF); }
int MouseY(LPARAM lparam) { return static_cast<int16_t>((lparam >> 16) & 0xFFFF); }

}  // namespace

bool UpgradePanel::Create(HWND owner) {
  if (window_ != 0) return true;
  WNDCLASSA type{};
  type.style = 11;
  type.lpfnWndProc = &UpgradePanel::WindowProc;
  type.hInstance = GetModuleHandleA(nullptr);
  type.lpszClassName = kClassName;
  RegisterClassA(&type);
  window_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, kClassName, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
                            0, 0, 0, owner, 0, type.hInstance, nullptr);
  if (window_ == 0) return false;
  // WindowProc finds the panel through this property. Messages sent during CreateWindowExA come
  // earlier and get default handling, so they never reach a half-built panel.
  SetPropPtrA(window_, kPanelProperty, this);
  look_.rows = &rows_;
  SetWindowPos(window_, 0, 0, 0, kWidth, kHeight, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
  tasks_.SetNotifyWindow(window_);
  waitPanel_.Create(window_);
  return true;
}

void UpgradePanel::Destroy() {
  if (window_ == 0) return;
  RemoveTrayIcon();
  // Rows are ended while window and tasks still exist, so the listener hears of each abort that
  // has an outcome. Notifications and the property are cut afterwards, and late messages then find
  // no panel.
  StopAll();
  tasks_.SetNotifyWindow(0);
  if (waitPanel_.m_hWnd != 0) waitPanel_.DestroyWindow();
  RemovePropPtrA(window_, kPanelProperty);
  DestroyWindow(window_);
  window_ = 0;
}

int32_t UpgradePanel::AddTask(const std::string& key, const std::string& title, const std::string& installPath,
                              const std::string& netPath, const std::string& localPath, int32_t serverType,
                              int32_t flags, int32_t speedLimit) {
  // The list address is joined without a separator: netPath "a/" and key "b" give "a/b.xml.zip",
  // so netPath must bring its own slash.
  const int32_t id =
      tasks_.AddTask(key, title, serverType, netPath + key + ".xml.zip", netPath, installPath, localPath, flags);
  const int32_t row = rows_.AddRow();
  if (UpdateTask* task = tasks_.FindTask(id)) {
    // Called before the start to store the task's id and title in the row; EndRow finds the task
    // through that id.
    OnTaskEvent(row, *task);
    if (speedLimit > 0) task->set_speed_limit(speedLimit);
    // Set before Start, because OnEventMessage uses it to find the row for the first event.
    task->set_list_row(row);
    task->Start();
  }
  return id;
}

void UpgradePanel::OnTaskEvent(int32_t rowId, UpdateTask& task) {
  DownloadRow* row = rows_.Find(rowId);
  if (row == nullptr) return;
  row->taskId = task.id();
  row->name = task.title();
  if (row->finished) return;  // kept after the user said No: the rest is ignored
  TaskEvent event;
  // Takes one event from the task per call.
  if (!task.PopEvent(&event)) return;
  // The end is posted, not handled here: EndRow removes the task and row that the callers up the
  // stack are still using. A result of 0 means that the row goes on.
  if (const int32_t end = rows_.Apply(*row, event)) PostMessageA(window_, kRowEndMessage, rowId, end);
  InvalidateRect(window_, nullptr, FALSE);
}

void UpgradePanel::OnEventMessage(int32_t taskId) {
  UpdateTask* task = tasks_.FindTask(taskId);
  if (task == nullptr) return;
  const int32_t row = task->list_row();
  OnTaskEvent(row, *task);
  // Only a self-renewal install drives the wait panel, and only after ShowInstallView.
  if (!installView_ || !RunsAsSelfRenewal() || task->flags() != UpdateTask::kInstall) return;
  if (const DownloadRow* shown = rows_.Find(row)) {
    const TaskEvent& last = shown->last;
    if (last.kind == kEventUpToDate || last.kind == kEventFinished) SetStatus("大厅更新安装成功...");
    if (last.kind == kEventInstalling) {
      waitPanel_.SetProgress(static_cast<int>(last.done), static_cast<int>(last.total));
    }
    if (last.kind == kEventFailed) SetStatus("大厅更新安装失败...");
  }
}

void UpgradePanel::EndRow(int32_t rowId, int32_t kind) {
  DownloadRow* row = rows_.Find(rowId);
  if (row == nullptr) return;
  UpdateTask* task = tasks_.FindTask(row->taskId);
  // With no task left there is no outcome to report, so just the row goes.
  if (task == nullptr) {
    rows_.Remove(rowId);
    return;
  }
  // No value means that this end is not reported; task and row are removed all the same.
  const std::optional<RowOutcome> outcome = OutcomeOfEnd(kind, *row);
  // Held until the listener has seen it; RemoveTask stops and drops it.
  if (outcome && listener_ != nullptr) listener_->OnTaskFinished(outcome->code, *task, outcome->text, kind);
  tasks_.RemoveTask(row->taskId);
  rows_.Remove(rowId);
  // A null window would make RedrawWindow act on the desktop.
  if (window_ != 0) RedrawWindow(window_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void UpgradePanel::CloseSelected() {
  DownloadRow* row = rows_.selected();
  if (row == nullptr) return;
  // The message box runs its own message loop, and the row can be removed meanwhile. The id is
  // copied so that it can be looked up again afterwards.
  const int32_t rowId = row->id;
  if (MessageBoxA(window_, "确定关闭末完成的更新任务吗?", "提示", MB_YESNO) != IDYES) {
    row->finished = true;
    return;
  }
  // Find comes first, so row->taskId is read only if the row is still in the list.
  if (rows_.Find(rowId) == nullptr || tasks_.FindTask(row->taskId) == nullptr) return;
  EndRow(rowId, kEventAborted);
}

void UpgradePanel::StopAll() {
  // The ids are copied first because EndRow removes entries from the list being walked.
  std::vector<int32_t> ids;
  for (const auto& row : rows_.rows()) ids.push_back(row->id);
  for (const int32_t id : ids) EndRow(id, kEventAborted);
  // Also covers tasks that have no row.
  tasks_.StopAll();
}

void UpgradePanel::ShowInstallView() {
  // From here on OnEventMessage passes status and progress to the wait panel, which replaces the
  // hidden main window.
  installView_ = true;
  RemoveTrayIcon();
  ShowWindow(window_, SW_HIDE);
  ::SetWindowPos(waitPanel_.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void UpgradePanel::Show() {
  SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

namespace {

NOTIFYICONDATAA TrayData(HWND window) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = UpgradePanel::kTrayIconId;
  return data;
}

// Cuts the text to fit and always ends it with a null: 10 bytes into a field of 8 copy 7. The size
// must be at least 1, since size - 1 is unsigned.
void CopyText(char* out, size_t size, const std::string& text) {
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

void UpgradePanel::AddTrayIcon(HWND window, UINT callbackMessage) {
  NOTIFYICONDATAA data = TrayData(window);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = callbackMessage;
  data.hIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kTrayIconId));
  CopyText(data.szTip, sizeof data.szTip, "自动更新");
  CopyText(data.szInfo, sizeof data.szInfo, "双击打开自动更新窗口");  // not shown: no balloon flag
  data.uTimeout = 15000;
  // Remembered only on success, so ShowBalloon and RemoveTrayIcon do nothing when there is no
  // icon.
  if (Shell_NotifyIconA(NIM_ADD, &data)) trayWindow_ = window;
}

void UpgradePanel::ShowBalloon(const std::string& text) {
  if (trayWindow_ == 0) return;
  NOTIFYICONDATAA data = TrayData(trayWindow_);
  data.uFlags = NIF_INFO;
  CopyText(data.szInfo, sizeof data.szInfo, text);
  CopyText(data.szInfoTitle, sizeof data.szInfoTitle, "提示");
  data.uTimeout = 3000;
  data.dwInfoFlags = NIIF_NONE;
  // The icon is found by the window and id from TrayData, which must equal those used when it was
  // added.
  Shell_NotifyIconA(NIM_MODIFY, &data);
}

void UpgradePanel::RemoveTrayIcon() {
  if (trayWindow_ == 0) return;
  NOTIFYICONDATAA data = TrayData(trayWindow_);
  Shell_NotifyIconA(NIM_DELETE, &data);
  trayWindow_ = 0;
}

void UpgradePanel::OnTrayNotice(LPARAM mouseMessage) {
  if (mouseMessage == WM_LBUTTONDBLCLK) {
    Show();
  } else if (mouseMessage == WM_RBUTTONDOWN && trayWindow_ != 0) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kPanelShowCommand, "打开自动更新窗口");
    AppendMenuA(menu, MF_STRING, kPanelCloseCommand, "关闭");
    POINT cursor{};
    GetCursorPos(&cursor);
    // The chosen command goes to trayWindow_ as WM_COMMAND, not to this panel's window procedure.
    TrackPopupMenu(menu, TPM_LEFTBUTTON, cursor.x, cursor.y, 0, trayWindow_, nullptr);
    DestroyMenu(menu);
  }
}

int UpgradePanel::Width() const {
  RECT client{};
  GetClientRect(window_, &client);
  return client.right - client.left;
}

void UpgradePanel::OnPaint() {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  PaintUpgradePanel(dc, client.right, client.bottom, look_);
  EndPaint(window_, &paint);
}

void UpgradePanel::OnMouse(UINT message, int x, int y) {
  const PanelButton button = PanelButtonAt(x, y, Width());
  if (message == WM_MOUSEMOVE) {
    look_.hot = button;
    // With scroll 21 and y 70 this gives (21 + 70 - 63) / 21 = 1, the second row. The test on y is
    // needed as well: y 50 without scroll gives -13 / 21, which truncates to 0 and would hit the
    // first row from the header.
    const int index = (look_.scroll + y - kListRowsTop) / kListRowHeight;
    if (y >= kListRowsTop && x >= 5 && x < 455 && index >= 0 && index < static_cast<int>(rows_.rows().size())) {
      rows_.Hover(rows_.rows()[static_cast<size_t>(index)].get());
    }
  } else if (message == WM_LBUTTONDOWN) {
    // Selects the row last hovered; the click point itself is not looked up.
    if (rows_.hot() != nullptr) rows_.Select(rows_.hot());
  } else if (message == WM_LBUTTONUP) {
    // Closing is only requested here; the command target decides what happens.
    if (button == PanelButton::Close && commandTarget_ != 0) PostMessageA(commandTarget_, WM_COMMAND, kPanelCloseCommand, 0);
    if (button == PanelButton::Minimise) {
      ShowWindow(window_, SW_HIDE);
      ShowBalloon("双击打开自动更新窗口!");
    }
    if (button == PanelButton::Cancel) CloseSelected();
  }
  InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK UpgradePanel::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* panel = static_cast<UpgradePanel*>(GetPropPtrA(window, kPanelProperty));
  if (panel != nullptr) {
    if (message == kTaskEventMessage) {
      panel->OnEventMessage(static_cast<int32_t>(wparam));
      return 0;
    }
    if (message == kRowEndMessage) {
      panel->EndRow(static_cast<int32_t>(wparam), static_cast<int32_t>(lparam));
      return 0;
    }
    switch (message) {
      case WM_PAINT:
        panel->OnPaint();
        return 0;
      case WM_ERASEBKGND:
        // Claims the background as erased, which avoids flicker before OnPaint draws.
        return 1;
      case WM_NCHITTEST: {
        POINT point{MouseX(lparam), MouseY(lparam)};
        ScreenToClient(window, &point);
        // HTCAPTION lets the system drag the window, which has no title bar of its own. Hit tests
        // arrive in screen coordinates, hence the conversion.
        return InPanelCaption(point.x, point.y, panel->Width()) ? HTCAPTION : HTCLIENT;
      }
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
        panel->OnMouse(message, MouseX(lparam), MouseY(lparam));
        return 0;
      case WM_MOUSEWHEEL: {
        const int delta = static_cast<int16_t>((wparam >> 16) & 0xFFFF);
        // One notch forward, delta 120, gives -21 / 2 = -10, so the list moves back 10 pixels, but
        // never above its start.
        panel->look_.scroll = std::max(0, panel->look_.scroll + (-21 * delta / 120) / 2);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
      }
      default:
        break;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace update::patchmanager
