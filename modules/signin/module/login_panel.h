// The SignInPanel module: module-wide state, the exports' work, the skin
// packs, the panel object and its engine window.
#pragma once

#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"
#include "panel/LoginPanel.h"
#include "outside/transport.h"

namespace signin {
class SignInDialog;
}

namespace signin_module {

class LoginApp : public engine::BaseApp {
 public:
  BOOL InitGlobalResources() override { return 1; }
};

struct ModuleState {
  QTPInterfaceFn transport = nullptr;  // QTPInterface of the loaded Network
  int started = 0;                     // the engine's start
  bool resources_loaded = false;       // set once, never cleared
  LoginApp app;
};
ModuleState& Module();

int ModelInit();
int ModelExit();
LoginPanelInterface* CreatePanel();

class LoginPanelWindow : public engine::BaseWnd {
 public:
  const char* GetClassName() override { return "DirectUIHWND"; }
  BOOL OnLoadResources(engine::GuiShell* shell) override;
  BOOL OnInitialize(engine::GuiShell* shell) override;
  BOOL ShowOnStart(engine::GuiShell* shell) override;
  BOOL OnClose(engine::GuiShell* shell) override;
  // The global skin pack; 1 on success.
  virtual BOOL LoadGlobalResources(HWND window, UINT message);

  // The dialog among the shell's children, or null.
  signin::SignInDialog* Dialog() const;
};

class LoginPanel : public LoginPanelInterface {
 public:
  LoginPanel() = default;
  virtual ~LoginPanel() = default;

  void Release() override;
  HWND Create(const char* name, HWND parent, int reserved, const char* resource_folder) override;
  HWND GetWindow() override { return window_; }
  int DestroyWindow(int ignored) override;
  int Move(int x, int y, int width, int height) override;
  int Show(BOOL show) override;
  int SetText(const char* text) override;
  const char* GetText() override { return text_[0] ? text_ : nullptr; }
  int Reserved8() override { return 0; }

  int StartLogin(int lobbyValue) override;
  LoginRecord* GetLoginRecord() override;
  int GetLoginValue() override;
  int SetLoginRecord(const LoginRecord* record) override;
  void SetGameCatalog(GameCatalogObject* catalog) override;
  const unsigned char* GetLoginBytes() override;

 private:
  signin::SignInDialog* Dialog() const { return window_ ? window_object_.Dialog() : nullptr; }

  LoginPanelWindow window_object_;
  HWND window_ = 0;
  char text_[256] = {};
};

}  // namespace signin_module
