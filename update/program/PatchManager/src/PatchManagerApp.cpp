#include "update/patchmanager/PatchManagerApp.h"

#include "platform/kernel/cmdline.h"
#include "platform/kernel/module.h"
#include "platform/kernel/resource.h"
#include "platform/mfc/commctrl.h"
#include "platform/user/winuser.h"
#include "platform/winsock/winsock.h"
#include "update/patchmanager/CrashReport.h"
#include "update/patchmanager/PanelPainter.h"
#include "update/patchmanager/PatchManagerDlg.h"
#include "utility/FolderFunctions.h"
#include "utility/LogRecord.h"

namespace update::patchmanager {

namespace {

constexpr UINT kSocketFailureText = 103;

// The code of the quit request that ended a modal loop, taken from the
// queue; 0 when the window ended otherwise.
int TakeQuitCode() {
  MSG message{};
  if (PeekMessageA(&message, 0, WM_QUIT, WM_QUIT, PM_REMOVE) && message.message == WM_QUIT) {
    return static_cast<int>(message.wParam);
  }
  return 0;
}

std::string InstalledFolder() {
  InstallCrashHandler();
  return utility::GetModuleFolder(0);
}

}  // namespace

PatchManagerApp::PatchManagerApp() : CWinApp("PatchManager"), folder_(InstalledFolder()) {
  ConfigureProgramLog(folder_);
}

PatchManagerApp::~PatchManagerApp() {
  if (RunsAsSelfRenewal()) RemoveOwnFile();
}

BOOL PatchManagerApp::InitInstance() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  if (!ParseStartup(GetCommandLineA(), &startup_)) return FALSE;
  if (!instance_.Acquire(MutexName(startup_))) return FALSE;
  LoadProgramSkin(folder_);
  WSADATA sockets{};
  if (platform::winsock::WSAStartup(0x0101, &sockets) != 0) {
    char text[256] = {};
    LoadStringA(m_hInstance, kSocketFailureText, text, sizeof text);
    MessageBoxA(0, text, "PatchManager", MB_OK);
    return FALSE;
  }
  {
    PatchManagerDlg dialog(startup_, instance_, folder_);
    m_pMainWnd = &dialog;
    if (dialog.DoModal() == -1) {
      utility::LogRecord(__FILE__, __LINE__, utility::LogError).stream() << "无法创建主窗口";
    }
    m_pMainWnd = nullptr;
    exitCode_ = TakeQuitCode();
  }
  platform::winsock::WSACleanup();
  return FALSE;
}

int PatchManagerApp::ExitInstance() {
  instance_.Release();
  return exitCode_;
}

int RunPatchManager() {
  PatchManagerApp app;
  return platform::mfc::RunProgramApp(app, GetModuleHandleA(nullptr));
}

}  // namespace update::patchmanager
