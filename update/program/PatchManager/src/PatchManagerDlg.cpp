#include "update/patchmanager/PatchManagerDlg.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/error.h"
#include "platform/kernel/resource.h"
#include "update/core/InstalledVersionsStore.h"
#include "update/patchmanager/AboutBox.h"
#include "utility/LogRecord.h"

#include <cstdlib>

namespace update::patchmanager {

PatchManagerDlg::PatchManagerDlg(const Startup& startup, SingleInstance& instance, std::string programFolder)
    : CDialog(kTemplate),
      startup_(startup),
      instance_(instance),
      folder_(std::move(programFolder)),
      controller_(startup, folder_) {}

BOOL PatchManagerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  AddAboutItem(m_hWnd);
  icon_ = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kIcon));
  SendMessage(WM_SETICON, ICON_BIG, static_cast<LPARAM>(icon_));
  SendMessage(WM_SETICON, ICON_SMALL, static_cast<LPARAM>(icon_));
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  const RunMode mode = startup_.mode;
  const bool linked = mode == RunMode::Normal || mode == RunMode::Install;
  if (linked && !controller_.OpenChannel()) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法与主程序建立连接:" << GetLastError();
    PostQuitMessage(0);
  }
  HWND owner = 0;
  if (startup_.parameters.Has("hwnd")) {
    owner = static_cast<HWND>(std::strtoul(startup_.parameters.Get("hwnd").c_str(), nullptr, 10));
    if (owner != 0) utility::LogRecord(__FILE__, __LINE__).stream() << "设置面板窗口主窗口:" << owner;
  }
  char versions[MAX_PATH] = {};
  GetEnvironmentVariableA("VERSIONSDATPATH", versions, sizeof versions);
  utility::LogRecord(__FILE__, __LINE__).stream() << "版本数据文件存放路径:" << versions;
  panel_.Create(owner);
  panel_.SetCommandTarget(m_hWnd);
  controller_.Init(this, &panel_);
  if (linked) panel_.AddTrayIcon(m_hWnd, kTrayMessage);
  ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  const int caller = startup_.parameters.GetInt("callprocessid");
  if (caller != 0) controller_.SetCallerProcess(static_cast<uint32_t>(caller));
  if (mode == RunMode::Install || mode == RunMode::Preinstall) {
    if (startup_.parameters.Has("callapp")) {
      controller_.SetCallerProgram(startup_.parameters.Get("callapp"));
      utility::LogRecord(__FILE__, __LINE__).stream() << "设置调用程序路径:" << controller_.callerProgram();
    }
    StartInstall(mode == RunMode::Install ? "update\\lobby\\" : "update\\predownload\\lobby\\");
  } else if (mode == RunMode::Predownload) {
    StartVersionRequest();
  }
  // Shown at no size, as the modal loop would, but never activated: the
  // lobby keeps the front.
  ModifyStyleEx(0, WS_EX_NOACTIVATE);
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  return TRUE;
}

// The predownload run: the caller watch and the request of the script.
void PatchManagerDlg::StartVersionRequest() {
  const qrlib::ParamMap& p = startup_.parameters;
  if (p.GetInt("showui") == 1) ShowPanel();
  SetTimer(kCallerWatchTimer, 2000);
  utility::LogRecord(__FILE__, __LINE__).stream()
      << "Size:" << p.values().size() << " HasUserid:" << p.Has("userid") << " HasNumid:" << p.Has("numid")
      << " HasMachineid:" << p.Has("machineid");
  if (p.Has("callapp")) controller_.SetCallerProgram(p.Get("callapp"));
  if (!request_.Init(this)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "Initialize Ajax出错";
    PostQuitMessage(22);
    return;
  }
  const std::string address = p.Get("urlversion");
  if (address.empty()) return;  // the caller watch ends the program
  const std::string url = address + (address.find('?') == std::string::npos ? "?tick=" : "&tick=") +
                          std::to_string(static_cast<int32_t>(GetTickCount()));
  if (!request_.Get(url)) {
    utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "Request Ajax出错";
    PostQuitMessage(22);
  }
}

void PatchManagerDlg::OnResponse(const std::string& text) {
  if (startup_.mode != RunMode::Predownload) return;
  const qrlib::ParamMap& p = startup_.parameters;
  VersionInfo info;
  if (!ReadVersionScript(text, p.Get("userid"), p.Get("numid"), p.Get("machineid"), &info)) {
    PostQuitMessage(1);
    return;
  }
  for (const DownloadServer& server : info.servers) {
    panel_.tasks().AddServer(server.name, server.url, server.type, server.ping);
  }
  if (info.filtered) {
    utility::LogRecord(__FILE__, __LINE__).stream() << "当前玩家暂不需要更新 m_fileter:" << 1;
    PostQuitMessage(6);
    return;
  }
  InstalledVersionsStore store;
  std::string recorded;
  std::string checksum;
  store.Get("Lobby", &recorded, &checksum);
  utility::LogRecord(__FILE__, __LINE__).stream() << "当前预更新版本号:" << info.version;
  if (!recorded.empty() && recorded == info.version) {
    utility::LogRecord(__FILE__, __LINE__).stream() << "预版本更新版本一致,程序退出.";
    PostQuitMessage(5);
    return;
  }
  StartPreDownload(info);
}

void PatchManagerDlg::StartPreDownload(const VersionInfo& info) {
  if (predownloadStarted_) return;
  utility::LogRecord(__FILE__, __LINE__).stream()
      << "开始下载预更新文件 manifestpath:" << info.netPath << "Lobby.xml.zip netpath:" << info.netPath
      << " installpath:" << info.installPath << " localpath:" << info.localPath;
  panel_.AddTask("Lobby", "大厅更新包", info.installPath, info.netPath, info.localPath, 1, UpdateTask::kDownload,
                 info.speedLimit > 0 ? info.speedLimit * 1024 : 0);
  predownloadStarted_ = true;
}

void PatchManagerDlg::StartInstall(const std::string& source) {
  panel_.ShowInstallView();
  panel_.SetStatus("等待大厅程序退出...");
  controller_.WaitCallerExit();
  panel_.SetStatus("正在安装大厅更新...");
  panel_.AddTask("Lobby", "大厅更新包", "", "", source, 1, UpdateTask::kInstall);
  utility::LogRecord(__FILE__, __LINE__).stream() << "开始安装大厅更新,安装源目录:" << source;
}

void PatchManagerDlg::OnCallerWatch() {
  if (controller_.IsCallerAlive()) return;
  utility::LogRecord(__FILE__, __LINE__).stream() << "大厅关闭,自动更新程序自动退出!";
  panel_.StopAll();
  PostQuitMessage(1);
}

BOOL PatchManagerDlg::OnCommand(WPARAM wparam, LPARAM lparam) {
  switch (LOWORD(wparam)) {
    case kShowPanelCommand:
      ShowPanel();
      return TRUE;
    case kCloseAskingCommand:
      if (panel_.tasks().TaskCount() > 0 &&
          MessageBoxA(m_hWnd, "还有末完成的更新任务，确定要退出吗?", "警告", MB_YESNO | MB_ICONWARNING) != IDYES) {
        return TRUE;
      }
      RequestClose();
      return TRUE;
    case kCloseCommand:
      RequestClose();
      return TRUE;
    default:
      return CDialog::OnCommand(wparam, lparam);
  }
}

void PatchManagerDlg::OnSysCommand(UINT id, LPARAM lparam) {
  if ((id & 0xFFF0) == kAboutCommand) {
    ShowAboutBox(m_hWnd);
    return;
  }
  CDialog::OnSysCommand(id, lparam);
}

void PatchManagerDlg::OnTimer(UINT_PTR id) {
  if (id == kCallerWatchTimer) {
    OnCallerWatch();
    return;
  }
  CDialog::OnTimer(id);
}

void PatchManagerDlg::OnDestroy() {
  if (startup_.mode == RunMode::Predownload) {
    KillTimer(kCallerWatchTimer);
    request_.Close();
  }
  controller_.Close();
  panel_.Destroy();
  CDialog::OnDestroy();
}

BOOL PatchManagerDlg::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == kTrayMessage) {
    panel_.OnTrayNotice(lparam);
    *result = 0;
    return TRUE;
  }
  if (message == WM_QUERYDRAGICON) {
    *result = static_cast<LRESULT>(icon_);
    return TRUE;
  }
  return CDialog::OnWndMsg(message, wparam, lparam, result);
}

}  // namespace update::patchmanager
