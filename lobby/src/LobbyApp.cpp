#include "lobby/LobbyApp.h"

#include "engine/file/paths.h"
#include "engine/file/work_folders.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "engine/pack/pack_password.h"
#include "engine/pack/resource_packs.h"
#include "engine/resource/resource_manager.h"
#include "lobby/ImWindow.h"
#include "lobby/LobbyStartup.h"
#include "lobby/MainFrame.h"
#include "lobby/SplashWindow.h"
#include "lobby/WebViews.h"
#include "webshell/web_shell.h"
#include "platform/user/winuser.h"

#include <memory>

namespace lobby {

namespace {

std::string EnginePath(const char* relative) {
  char path[MAX_PATH] = {};
  return engine::MakeEnginePath(relative, path, sizeof path);
}

}  // namespace

// --- the window ---

LobbyWindow::LobbyWindow() = default;

// The window and its frame go before the contacts host the frame holds.
LobbyWindow::~LobbyWindow() { Destroy(); }

const char* LobbyWindow::GetClassName() { return kLobbyWindowClass; }

void LobbyWindow::PreCreateWindow(engine::ShellCreateParams* params) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  params->largeIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconGroup));
  params->smallIcon = params->largeIcon;
  params->cursor = LoadCursorA(0, IDC_ARROW);
}

BOOL LobbyWindow::OnInitialize(engine::GuiShell* shell) {
  auto made = std::make_unique<MainFrame>();
  if (!contacts_) contacts_ = std::make_unique<ImWindow>();
  made->SetContactsHost(contacts_.get());
  MainFrame* frame = engine::AdoptChild(shell, std::move(made), [shell](MainFrame& e) {
    if (e.Create(MainFrame::kElementName, shell->GetWidth(), shell->GetHeight(), nullptr, 0)) return true;
    engine::WriteLog(0, "Can't create MainFrame!");
    return false;
  });
  if (frame == nullptr) return 0;
  frame_ = frame;
  return 1;
}

BOOL LobbyWindow::OnClose(engine::GuiShell*) { return frame_ != nullptr ? frame_->CanClose() : 1; }

// --- the application ---

LobbyApp::~LobbyApp() { CloseSplash(); }

void LobbyApp::CloseSplash() {
  if (!splash_) return;
  if (HWND window = splash_->GetSafeHwnd()) {
    ShowWindow(window, SW_HIDE);
    splash_->DestroyWindow();
  }
  splash_.reset();
}

BOOL LobbyApp::InitGlobalResources() {
  if (!splash_) {
    splash_ = std::make_unique<SplashWindow>();
    if (splash_->Create(SplashWindow::kTemplateId)) {
      ShowWindow(splash_->GetSafeHwnd(), SW_SHOW);
      splash_->CenterWindow();
    }
  }
  const HWND progress = splash_ ? splash_->GetSafeHwnd() : 0;
  if (!LoadInterfaceResources(progress, kProgressMessage)) return 0;

  const std::string index = EnginePath("Skins\\Lobby\\Index.xml");
  const std::string pack = EnginePath("Skins\\Lobby.skin");
  if (!engine::LoadSkinPack(pack.c_str(), index.c_str(), engine::PackPassword(), "module", progress,
                            kProgressMessage)) {
    return 0;
  }
  engine::DetachPack(pack.c_str(), FALSE);
  engine::LoadResourceFromModule(engine::kResourceTexture, "DEFAULT", instance_, "PNG", kDefaultTexture);

  char toolbar[MAX_PATH] = {};
  engine::GetAreaDirPath("ToolBar\\Index.xml", toolbar, sizeof toolbar);
  if (!engine::LoadResourceIndex(toolbar, 0, nullptr, 1)) {
    engine::WriteLog(1, "Can't load toolbar buttons resources file %s. #1", toolbar);
    return 0;
  }

  const std::string title = GetEnvText("ZK_ENVAR_AREANAME", DefaultLobbyTitle().c_str());
  const HWND window = window_.Create(title.c_str(), kWidth, kHeight, kWindowFlags, 0, 1);
  if (window == 0) return 0;
  SetMainWindow(window);
  return window_.Start(0, 0, 30, 0, 1);
}

BOOL LobbyApp::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && GetMainWindow() != 0 && window_.frame() != nullptr) {
    WebViewElement* view = window_.frame()->mainWebView();
    const HWND host = view != nullptr ? view->hostWindow() : 0;
    if (host != 0 && view->browser() != nullptr) {
      for (HWND window = msg->hwnd; window != 0; window = GetParent(window)) {
        if (window != host) continue;
        if (view->browser()->TranslateAccelerator(msg) == S_OK) return TRUE;
        break;
      }
    }
  }
  return engine::BaseApp::PreTranslateMessage(msg);
}

void LobbyApp::OnRelease() {
  if (GetMainWindow() == 0 && window_.GetWindow() == 0) return;
  window_.ForgetFrame();
  window_.Destroy();
}

BOOL LobbyApp::LoadInterfaceResources(HWND window, UINT message) {
  const std::string index = EnginePath("Skins\\Interface\\Index.xml");
  const std::string pack = EnginePath("Skins\\Interface.skin");
  return engine::LoadSkinPack(pack.c_str(), index.c_str(), engine::PackPassword(), "global", window, message);
}

}  // namespace lobby
