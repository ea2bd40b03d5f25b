// The lobby's engine application object and its main window.
#pragma once

#include "engine/app/base_app.h"
#include "engine/shell/base_wnd.h"

#include <memory>

namespace lobby {

class ImWindow;
class MainFrame;
class SplashWindow;

// The lobby's engine window: class "HALCYONWARE_LOBBY", icon group 107, and
// the frame element filling the shell, given the contacts module's host.
class LobbyWindow : public engine::BaseWnd {
 public:
  static constexpr int kIconGroup = 107;

  LobbyWindow();
  ~LobbyWindow() override;

  const char* GetClassName() override;
  void PreCreateWindow(engine::ShellCreateParams* params) override;
  BOOL OnInitialize(engine::GuiShell* shell) override;
  BOOL OnClose(engine::GuiShell* shell) override;

  MainFrame* frame() const { return frame_; }
  void ForgetFrame() { frame_ = nullptr; }

 private:
  MainFrame* frame_ = nullptr;  // owned by the shell once added
  std::unique_ptr<ImWindow> contacts_;
};

class LobbyApp : public engine::BaseApp {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 738;
  static constexpr uint32_t kWindowFlags = 0x161;
  static constexpr UINT kProgressMessage = WM_USER + 100;
  static constexpr WORD kDefaultTexture = 135;  // PNG resource, texture "DEFAULT"

  explicit LobbyApp(HINSTANCE instance) : instance_(instance) {}
  ~LobbyApp() override;

  // The splash, both skins, the default texture, the toolbar index, then the
  // main window, started at 30 frames a second.
  BOOL InitGlobalResources() override;
  // Keys inside the main web view's host window go to the browser first.
  BOOL PreTranslateMessage(MSG* msg) override;
  // The main window destroyed and its shell deleted.
  void OnRelease() override;

  // The interface skin ("Skins\Interface"), progress to `window`.
  virtual BOOL LoadInterfaceResources(HWND window, UINT message);

  // Hidden, destroyed and deleted.
  void CloseSplash();
  LobbyWindow& window() { return window_; }

 private:
  HINSTANCE instance_;
  std::unique_ptr<SplashWindow> splash_;
  LobbyWindow window_;
};

}  // namespace lobby
