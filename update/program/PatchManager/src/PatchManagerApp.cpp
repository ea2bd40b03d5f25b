#include "update/patchmanager/PatchManagerApp.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/env.h"
#include "platform/kernel/error.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"
#include "update/patchmanager/CrashReport.h"
#include "update/patchmanager/PanelPainter.h"
#include "update/patchmanager/Startup.h"
#include "update/patchmanager/UpdateController.h"
#include "update/patchmanager/UpgradePanel.h"
#include "update/patchmanager/VersionScript.h"
#include "update/core/InstalledVersionsStore.h"
#include "update/qrlib/Ajax.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"

#include <cstdlib>

namespace update::patchmanager {

namespace {

constexpr UINT kShowPanelCommand = 32775;
constexpr UINT kCloseAskingCommand = 32776;
constexpr UINT kCloseCommand = 32777;
constexpr UINT_PTR kCallerWatchTimer = 4884;
constexpr UINT kTrayMessage = 5121;  // WM_USER + 4097
constexpr UINT kSocketFailureText = 103;
constexpr const char* kMainClass = "PatchManagerDlg";
constexpr const char* kMainProperty = "PatchManagerDlgPtr";

// The program's main window: never seen; it receives the program's
// commands and ends the message loop when it is destroyed.
class MainWindow final : public ControllerHost, public qrlib::AjaxSink {
 public:
  MainWindow(const Startup& startup, SingleInstance& instance, std::string folder)
      : startup_(startup), instance_(instance), folder_(folder), controller_(startup, folder) {}

  bool Create() {
    WNDCLASSA type{};
    type.lpfnWndProc = &MainWindow::WindowProc;
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = kMainClass;
    RegisterClassA(&type);
    window_ = CreateWindowExA(WS_EX_TOOLWINDOW, kMainClass, "Korvale棋牌自动更新", WS_POPUP, 0, 0, 0, 0, 0, 0,
                              type.hInstance, nullptr);
    if (window_ == 0) return false;
    SetPropPtrA(window_, kMainProperty, this);
    return true;
  }

  // The dialog's initialisation by run mode.
  void Start() {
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
    LoadProgramSkin(folder_);
    panel_.Create(owner);
    panel_.SetCommandTarget(window_);
    controller_.Init(this, &panel_);
    if (linked) panel_.AddTrayIcon(window_, kTrayMessage);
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
  }

  // The predownload run: the caller watch and the request of the script.
  void StartVersionRequest() {
    const qrlib::ParamMap& p = startup_.parameters;
    if (p.GetInt("showui") == 1) ShowPanel();
    SetTimer(window_, kCallerWatchTimer, 2000, nullptr);
    utility::LogRecord(__FILE__, __LINE__).stream()
        << "Size:" << p.values().size() << " HasUserid:" << p.Has("userid") << " HasNumid:" << p.Has("numid")
        << " HasMachineid:" << p.Has("machineid");
    if (startup_.parameters.Has("callapp")) controller_.SetCallerProgram(p.Get("callapp"));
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

  // The version decision on the script's text ("" when the request failed).
  void OnResponse(const std::string& text) override {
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

  void StartPreDownload(const VersionInfo& info) {
    if (predownloadStarted_) return;
    utility::LogRecord(__FILE__, __LINE__).stream()
        << "开始下载预更新文件 manifestpath:" << info.netPath << "Lobby.xml.zip netpath:" << info.netPath
        << " installpath:" << info.installPath << " localpath:" << info.localPath;
    panel_.AddTask("Lobby", "大厅更新包", info.installPath, info.netPath, info.localPath, 1, UpdateTask::kDownload,
                   info.speedLimit > 0 ? info.speedLimit * 1024 : 0);
    predownloadStarted_ = true;
  }

  void OnCallerWatch() {
    if (controller_.IsCallerAlive()) return;
    utility::LogRecord(__FILE__, __LINE__).stream() << "大厅关闭,自动更新程序自动退出!";
    panel_.StopAll();
    PostQuitMessage(1);
  }

  void StartInstall(const std::string& source) {
    panel_.ShowInstallView();
    panel_.SetStatus("等待大厅程序退出...");
    controller_.WaitCallerExit();
    panel_.SetStatus("正在安装大厅更新...");
    panel_.AddTask("Lobby", "大厅更新包", "", "", source, 1, UpdateTask::kInstall);
    utility::LogRecord(__FILE__, __LINE__).stream() << "开始安装大厅更新,安装源目录:" << source;
  }

  void ShowPanel() override { panel_.Show(); }
  void RequestClose() override { PostMessageA(window_, WM_CLOSE, 0, 0); }
  void CloseWithoutQuestion() override { PostMessageA(window_, WM_COMMAND, kCloseCommand, 0); }
  void ReleaseInstance() override { instance_.Release(); }

  // The message loop until the quit request; its code.
  int Run() {
    MSG message{};
    while (GetMessageA(&message, 0, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    const int code = static_cast<int>(message.wParam);
    Destroy();
    return code;
  }

 private:
  void Destroy() {
    if (window_ == 0) return;
    if (startup_.mode == RunMode::Predownload) {
      KillTimer(window_, kCallerWatchTimer);
      request_.Close();
    }
    controller_.Close();
    panel_.Destroy();
    RemovePropPtrA(window_, kMainProperty);
    DestroyWindow(window_);
    window_ = 0;
  }

  void OnCommand(UINT command) {
    if (command == kShowPanelCommand) ShowPanel();
    if (command == kCloseAskingCommand) {
      if (panel_.tasks().TaskCount() > 0 &&
          MessageBoxA(window_, "还有末完成的更新任务，确定要退出吗?", "警告", MB_YESNO | MB_ICONWARNING) != IDYES) {
        return;
      }
      RequestClose();
    }
    if (command == kCloseCommand) RequestClose();
  }

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = static_cast<MainWindow*>(GetPropPtrA(window, kMainProperty));
    if (self != nullptr) {
      if (message == WM_COMMAND) {
        self->OnCommand(static_cast<UINT>(wparam & 0xFFFF));
        return 0;
      }
      if (message == kTrayMessage) {
        self->panel_.OnTrayNotice(lparam);
        return 0;
      }
      if (message == WM_TIMER && wparam == kCallerWatchTimer) {
        self->OnCallerWatch();
        return 0;
      }
      if (message == WM_CLOSE) {
        // The dialog's end: the loop ends with the code of no request.
        PostQuitMessage(0);
        return 0;
      }
    }
    return DefWindowProcA(window, message, wparam, lparam);
  }

  const Startup& startup_;
  SingleInstance& instance_;
  const std::string folder_;
  UpgradePanel panel_;
  UpdateController controller_;
  qrlib::Ajax request_;
  bool predownloadStarted_ = false;
  HWND window_ = 0;
};

}  // namespace

int RunPatchManager() {
  InstallCrashHandler();
  const std::string folder = utility::GetModuleFolder(0);
  ConfigureProgramLog(folder);
  Startup startup;
  if (!ParseStartup(GetCommandLineA(), &startup)) return 0;
  SingleInstance instance;
  if (!instance.Acquire(MutexName(startup))) return 0;
  WSADATA sockets{};
  if (platform::winsock::WSAStartup(0x0101, &sockets) != 0) {
    char text[256] = {};
    LoadStringA(GetModuleHandleA(nullptr), kSocketFailureText, text, sizeof text);
    MessageBoxA(0, text, "PatchManager", MB_OK);
    return 0;
  }
  int code = 0;
  {
    MainWindow main(startup, instance, folder);
    if (main.Create()) {
      main.Start();
      code = main.Run();
    }
  }
  instance.Release();
  platform::winsock::WSACleanup();
  if (RunsAsSelfRenewal()) RemoveOwnFile();
  return code;
}

}  // namespace update::patchmanager
