#include "update/patchmanager/UpgradePanel.h"

#include "platform/kernel/module.h"
#include "update/patchmanager/Startup.h"

#include <vector>

namespace update::patchmanager {

namespace {

constexpr const char* kPanelProperty = "UpgradePanelPtr";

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
  SetPropPtrA(window_, kPanelProperty, this);
  SetWindowPos(window_, 0, 0, 0, kWidth, kHeight, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
  tasks_.SetNotifyWindow(window_);
  return true;
}

void UpgradePanel::Destroy() {
  if (window_ == 0) return;
  StopAll();
  tasks_.SetNotifyWindow(0);
  RemovePropPtrA(window_, kPanelProperty);
  DestroyWindow(window_);
  window_ = 0;
}

int32_t UpgradePanel::AddTask(const std::string& key, const std::string& title, const std::string& installPath,
                              const std::string& netPath, const std::string& localPath, int32_t serverType,
                              int32_t flags, int32_t speedLimit) {
  const int32_t id =
      tasks_.AddTask(key, title, serverType, netPath + key + ".xml.zip", netPath, installPath, localPath, flags);
  const int32_t row = rows_.AddRow();
  if (UpdateTask* task = tasks_.FindTask(id)) {
    OnTaskEvent(row, *task);
    if (speedLimit > 0) task->set_speed_limit(speedLimit);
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
  if (!task.PopEvent(&event)) return;
  if (const int32_t end = rows_.Apply(*row, event)) PostMessageA(window_, kRowEndMessage, rowId, end);
  InvalidateRect(window_, nullptr, FALSE);
}

void UpgradePanel::OnEventMessage(int32_t taskId) {
  UpdateTask* task = tasks_.FindTask(taskId);
  if (task == nullptr) return;
  const int32_t row = task->list_row();
  OnTaskEvent(row, *task);
  if (!installView_ || !RunsAsSelfRenewal() || task->flags() != UpdateTask::kInstall) return;
  if (const DownloadRow* shown = rows_.Find(row)) {
    const int32_t kind = shown->last.kind;
    if (kind == kEventUpToDate || kind == kEventFinished) status_ = "大厅更新安装成功...";
    if (kind == kEventFailed) status_ = "大厅更新安装失败...";
  }
}

void UpgradePanel::EndRow(int32_t rowId, int32_t kind) {
  DownloadRow* row = rows_.Find(rowId);
  if (row == nullptr) return;
  UpdateTask* task = tasks_.FindTask(row->taskId);
  if (task == nullptr) {
    rows_.Remove(rowId);
    return;
  }
  const std::optional<RowOutcome> outcome = OutcomeOfEnd(kind, *row);
  // Held until the listener has seen it; RemoveTask stops and drops it.
  if (outcome && listener_ != nullptr) listener_->OnTaskFinished(outcome->code, *task, outcome->text, kind);
  tasks_.RemoveTask(row->taskId);
  rows_.Remove(rowId);
  if (window_ != 0) RedrawWindow(window_, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void UpgradePanel::CloseSelected() {
  DownloadRow* row = rows_.selected();
  if (row == nullptr) return;
  const int32_t rowId = row->id;
  if (MessageBoxA(window_, "确定关闭末完成的更新任务吗?", "提示", MB_YESNO) != IDYES) {
    row->finished = true;
    return;
  }
  if (rows_.Find(rowId) == nullptr || tasks_.FindTask(row->taskId) == nullptr) return;
  EndRow(rowId, kEventAborted);
}

void UpgradePanel::StopAll() {
  std::vector<int32_t> ids;
  for (const auto& row : rows_.rows()) ids.push_back(row->id);
  for (const int32_t id : ids) EndRow(id, kEventAborted);
  tasks_.StopAll();
}

void UpgradePanel::ShowInstallView() {
  installView_ = true;
  ShowWindow(window_, SW_HIDE);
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
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace update::patchmanager
