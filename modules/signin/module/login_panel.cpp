#include "login_panel.h"

#include <cstring>
#include <new>

#include "QrLib/Painter/SkinImage.h"
#include "engine/base/engine_globals.h"
#include "engine/base/text.h"
#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/pack/skin_packs.h"
#include "engine/shell/gui_shell.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"
#include "signin/SignInDialog.h"

namespace signin_module {

using signin::SignInDialog;

ModuleState& Module() {
  static ModuleState* state = new ModuleState;  // lives as long as the module
  return *state;
}

int ModelInit() {
  static const bool themed = [] {
    char path[MAX_PATH] = {};
    if (engine::GetWorkDirPath("Theme\\Mics\\Load.xml", path, sizeof path)) QrLib::SkinImageManager::Instance().LoadXml(path);
    return true;
  }();
  (void)themed;
  ModuleState& m = Module();
  const HMODULE network = GetModuleHandleA("Network.dll");
  if (!network) {
    MessageBoxA(0, "网络通讯模块加载失败!", "提示", MB_OK);
    return 0;
  }
  m.transport = reinterpret_cast<QTPInterfaceFn>(GetProcAddress(network, "QTPInterface"));
  engine::EngineStartInfo info;
  info.flags = engine::EngineStartInfo::kNoLogFile;
  info.logName = "SignInPanel";
  m.started = m.app.Initialize(engine::ThisModuleHandle(), &info, nullptr);
  return m.started;
}

int ModelExit() {
  Module().app.Release(nullptr);
  Module().started = 0;
  return 1;
}

LoginPanelInterface* CreatePanel() { return new (std::nothrow) LoginPanel; }

// ---- panel window ----------------------------------------------------------

BOOL LoginPanelWindow::LoadGlobalResources(HWND, UINT) { return engine::LoadGlobalSkin(); }

BOOL LoginPanelWindow::OnLoadResources(engine::GuiShell*) {
  ModuleState& m = Module();
  if (m.resources_loaded) return 1;
  if (!LoadGlobalResources(0, 0) || !engine::LoadModuleSkin("SignInPanel")) return 0;
  m.resources_loaded = true;
  return 1;
}

BOOL LoginPanelWindow::OnInitialize(engine::GuiShell* shell) {
  SignInDialog* dialog = engine::AdoptChild(
      shell, std::unique_ptr<SignInDialog>(new (std::nothrow) SignInDialog(Module().transport)), [&](SignInDialog& d) {
        if (!d.CreateWithAnimation("MainFrame", "SignInPanel.RemindPass", 0, 0, nullptr, 0)) return false;
        const SIZE size = shell->GetSize();
        d.SetSize(size.cx, size.cy);
        return true;
      });
  return dialog ? 1 : 0;
}

BOOL LoginPanelWindow::ShowOnStart(engine::GuiShell* shell) {
  InvalidateRect(shell->GetShellWindow(), nullptr, TRUE);
  return 0;
}

BOOL LoginPanelWindow::OnClose(engine::GuiShell* shell) {
  const HWND parent = ::GetParent(shell->GetShellWindow());
  if (parent) EnableWindow(parent, TRUE);
  if (SignInDialog* dialog = Dialog()) dialog->NotifyLoginCancel();
  return 0;
}

SignInDialog* LoginPanelWindow::Dialog() const {
  engine::GuiShell* shell = GetShell();
  if (!shell) return nullptr;
  for (engine::GUI* child = shell->GetNextChild(nullptr); child; child = shell->GetNextChild(child)) {
    if (child->IsKindOf(&SignInDialog::kTypeInfo)) return static_cast<SignInDialog*>(child);
  }
  return nullptr;
}

// ---- panel -----------------------------------------------------------------

void LoginPanel::Release() {
  DestroyWindow(0);
  delete this;
}

HWND LoginPanel::Create(const char*, HWND parent, int, const char* resource_folder) {
  if (window_) return 0;
  engine::SetBaseDirectory(resource_folder);
  const HWND window = window_object_.Create("登录对话框", 300, 480, 65, parent, 0);
  if (!window) return 0;
  window_ = window;
  window_object_.Start(1, 0, 30, 0, 1);
  if (SignInDialog* dialog = Dialog()) dialog->SetOwnerWindow(parent);
  return window;
}

int LoginPanel::DestroyWindow(int) {
  if (!window_) return 0;
  window_object_.Destroy();
  window_ = 0;
  return 1;
}

int LoginPanel::Move(int x, int y, int width, int height) {
  if (!window_) return 0;
  return window_object_.SetWindowRect(x, y, width, height, TRUE, FALSE);
}

int LoginPanel::Show(BOOL show) {
  // Showing the panel makes it modal to the lobby; hiding gives the lobby back.
  if (window_) {
    if (const HWND parent = ::GetParent(window_)) {
      EnableWindow(parent, show ? FALSE : TRUE);
      if (!show) SetForegroundWindow(parent);
    }
  }
  if (!window_) return 0;
  const int result = ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
  if (show) SetFocus(window_);
  if (SignInDialog* dialog = Dialog()) {
    if (show) {
      dialog->Refresh();
    } else {
      dialog->SaveAccountsAndSettings();
    }
  }
  return result;
}

int LoginPanel::SetText(const char* text) {
  if (!text || !*text) return 0;
  engine::CopyText(text_, sizeof text_, text);
  return 1;
}

int LoginPanel::StartLogin(int lobbyValue) {
  if (window_) {
    if (const HWND parent = ::GetParent(window_)) EnableWindow(parent, FALSE);
  }
  SignInDialog* dialog = Dialog();
  if (!dialog) return 0;
  dialog->Refresh();
  dialog->SetLobbyValue(lobbyValue);
  dialog->ShowShellWindow(TRUE);
  dialog->ApplyShowKeys();
  return 1;
}

LoginRecord* LoginPanel::GetLoginRecord() {
  SignInDialog* dialog = Dialog();
  return dialog ? &dialog->loginRecord() : nullptr;
}

int LoginPanel::GetLoginValue() {
  SignInDialog* dialog = Dialog();
  return dialog ? dialog->selectedNetworkType() : 0;
}

int LoginPanel::SetLoginRecord(const LoginRecord* record) {
  SignInDialog* dialog = Dialog();
  if (!record || !dialog) return 0;
  dialog->loginRecord() = *record;
  return 1;
}

void LoginPanel::SetGameCatalog(GameCatalogObject* catalog) {
  if (SignInDialog* dialog = Dialog()) dialog->SetGameCatalog(catalog);
}

const unsigned char* LoginPanel::GetLoginBytes() {
  SignInDialog* dialog = Dialog();
  return dialog ? reinterpret_cast<const unsigned char*>(&dialog->serverRecord()) : nullptr;
}

}  // namespace signin_module
