// The frame's window: creation steps, the window procedure of the shell
// window, the boss key, the room-window list, closing and WM_DESTROY.
#include "lobby/MainFrame.h"

#include "catalog/CatalogPanel.h"
#include "panel/GameCatalogObject.h"
#include "engine/app/working_set.h"
#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/file/paths.h"
#include "engine/gui/adopt_child.h"
#include "engine/log/engine_log.h"
#include "lobby/Binder.h"
#include "lobby/CommandLineOptions.h"
#include "lobby/FrameServices.h"
#include "lobby/LabelBar.h"
#include "lobby/LobbyStartup.h"
#include "lobby/LobbyTooltip.h"
#include "lobby/NoticeBar.h"
#include "lobby/PanelBar.h"
#include "lobby/PlayerProfileDlg.h"
#include "lobby/RoomOpening.h"
#include "lobby/ServerSession.h"
#include "lobby/SkinChooser.h"
#include "lobby/TitleBar.h"
#include "lobby/UrlTemplates.h"
#include "lobby/WebViews.h"
#include "panel/LoginPanel.h"
#include "panel/PanelNotifyRecord.h"
#include "panel/SendPanelNotify.h"
#include "platform/display/layered.h"
#include "platform/gdi/wingdi.h"
#include "lobby/PlayerCard.h"
#include "platform/kernel/cmdline.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/file.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/module.h"
#include "platform/user/winuser.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lobby {

namespace {

MainFrame* g_frame = nullptr;

constexpr const char* kBossKeyFailure = "ATL+L 老板键初始化失败，请确认是否被其他程序占用。";
constexpr const char* kCloseQuestionText = "还有未退出的游戏房间，确定要关闭大厅吗？";
constexpr uint32_t kMessageErrorOk = 0x4001;
constexpr uint32_t kQuestionFlags = 0x401A;

std::string EnvFolderFile(const char* variable, const char* file) {
  std::string path = GetEnvText(variable, "");
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + file;
}

std::string ReadProfileText(const char* section, const char* key, const std::string& file) {
  char text[1024] = {};
  GetPrivateProfileStringA(section, key, "", text, sizeof text, file.c_str());
  return text;
}

// Adds a made element to the frame; on failure the element is deleted
// unless it has a parent already.
template <class Element>
Element* Adopt(engine::GUI* parent, Element* element, BOOL created) {
  return engine::AdoptChild(
      parent, element, [created](Element&) { return created != FALSE; }, engine::DeleteUnlessParented{});
}

// A frame drawn from its animation (none: no look), taking no mouse input
// unless `mouse`.
template <class Frame = engine::uiStyleCtrl>
Frame* MakeStyleFrame(engine::GUI* parent, const char* name, const char* animation, BOOL mouse) {
  auto* element = new Frame;
  const BOOL created = animation != nullptr ? element->CreateWithAnimation(name, animation, 0, 0, parent, 0)
                                            : element->Create(name, 1, 1, parent, 0);
  element = Adopt(parent, element, created);
  if (element != nullptr && !mouse) element->Enable(FALSE);
  return element;
}

// Two integers separated by a comma; a number that cannot be read is 0.
void ReadSizePair(const std::string& text, int32_t* first, int32_t* second) {
  *first = std::atoi(text.c_str());
  const size_t comma = text.find(',');
  *second = comma != std::string::npos ? std::atoi(text.c_str() + comma + 1) : 0;
}

BOOL CALLBACK ShowEngineWindowsProc(HWND window, LPARAM show) {
  return MainFrame::ShowEngineWindows(window, static_cast<BOOL>(show));
}

}  // namespace

MainFrame* CurrentMainFrame() { return g_frame; }

std::optional<AutoLoginRecord> AutoLoginFromOptions(const CommandLineOptions& options, int distinctOptions,
                                                    std::string* logLine) {
  if (distinctOptions < 4) return std::nullopt;
  auto value = [&](const char* option) -> std::string {
    const std::vector<std::string>* values = options.Values(option);
    return values != nullptr && !values->empty() ? values->front() : std::string();
  };
  const std::string area = value("-a"), name = value("-n"), account = value("-u"), password = value("-s");
  if (area.empty() || name.empty() || account.empty() || password.empty()) return std::nullopt;
  if (logLine != nullptr) {
    *logLine = "CMDLINE: <" + area + "><" + name + "><" + account + "><********>";
  }
  AutoLoginRecord record;
  record.marker = 1;
  record.areaId = static_cast<uint32_t>(std::atoi(GetEnvText("ZK_ENVAR_AREAID", "0").c_str()));
  record.areaTypeId = static_cast<uint32_t>(std::atoi(area.c_str()));
  record.SetAccountName(account);
  record.SetPassword(password);
  return record;
}

void MainFrame::StartPatchManager(PatchManagerProxy* client) {
  patchManager_ = client;
  if (client == nullptr) return;
  char platform[256] = {};
  std::snprintf(platform, sizeof platform, "HALCYONWARE.%u", static_cast<unsigned>(GetTickCount()));
  client->SetPlatform(platform);
  client->Initialize();
  client->SetListener(this);
  client->SetVersionsPath("versions.dat");
  if (client->IsConnected() != 0) PostQuitMessage(0);
}

LRESULT MainFrame::SendAutoLoginRecord(const AutoLoginRecord& record) {
  LoginPanelInterface* panel = loginPanel();
  const HWND window = panel != nullptr ? panel->GetWindow() : 0;
  if (window == 0) return 0;
  AutoLoginRecord copy = record;
  return SendMessageA(window, kAutoLoginMessage, reinterpret_cast<WPARAM>(&copy), 0);
}

void MainFrame::ReadCommandLineLogin() {
  std::vector<std::string> words = commandLine_;
  if (words.empty()) words = platform::SplitCommandLine(GetCommandLineA());
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  CommandLineOptions options;
  const int count = options.Parse(static_cast<int>(argv.size()), argv.data());
  std::string line;
  const std::optional<AutoLoginRecord> record = AutoLoginFromOptions(options, count, &line);
  if (!record) return;
  engine::WriteLog(1, "%s", line.c_str());
  SendAutoLoginRecord(*record);
}

// --- creation ---

BOOL MainFrame::OnCreate(int32_t width, int32_t height) {
  g_frame = this;
  const HWND shell = GetShellWindow();
  SetShellRole(engine::kRoleCallback);
  SetStretch(TRUE);

  LobbyTooltip::Instance().Create(shell);
  SetSiteCookie(LobbySiteAddress().c_str(), "installed");

  engine::GetBaseDirectory(baseDirectory_, sizeof baseDirectory_);
  if (patchManager_ != nullptr) patchManager_->SetHwnd(static_cast<int32_t>(shell));

  const std::string versions = EnvFolderFile("ZK_ENVAR_DIR_WORK", "versions.dat");
  if (GetFileAttributesA(versions.c_str()) == INVALID_FILE_ATTRIBUTES) {
    BuildVersionsFile(GetEnvText("ZK_ENVAR_DIR_GAME", "").c_str(), versions.c_str());
  }

  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  auto bind = [&](BoundPanelModule& binding, const char* file) {
    const std::string path = EnvFolderFile("ZK_ENVAR_DIR_MODULE", file);
    binding.module = LoadLibraryA(path.c_str());
    if (binding.module != 0 && BindPanelModule(&binding)) return true;
    UnbindPanelModule(&binding);
    return false;
  };
  if (bind(login_, "SignInPanel.dll")) {
    loginPanel()->Create("登录对话框", shell, 0, baseDirectory_);
    loginPanel()->Move((screenWidth - 402) / 2, (screenHeight - 282) / 2, 402, 282);
    loginPanel()->Show(FALSE);
  }
  if (bind(catalog_, "GameCatalog.dll")) {
    catalogPanel()->Create("游戏列表", shell, 0, baseDirectory_);
    catalogPanel()->Move(0, 0, 300, 300);
    catalogPanel()->Show(TRUE);
  }

  if (!CreateElements(width, height)) return 0;

  binder_ = std::make_unique<BinderHost>();
  if (!binder_->Create(shell)) binder_.reset();
  ownInfoCard_ = std::make_unique<InfoCardPanel>();
  if (ownInfoCard_->Create(shell)) {
    infoCard_ = ownInfoCard_.get();
  } else {
    ownInfoCard_.reset();
  }

  ReadCommandLineLogin();
  engine::TrimWorkingSet();
  ApplyWebUrlSettings();

  if (loginPanel() != nullptr && catalogPanel() != nullptr) {
    loginPanel()->SetGameCatalog(catalogPanel()->GetGameCatalog());
    loginPanel()->StartLogin(static_cast<int>(GetLobbyVersion()));
  }

  std::string title = GetEnvText("ZK_ENVAR_AREANAME", DefaultLobbyTitle().c_str());
  const std::string typeName = GetEnvText("ZK_ENVAR_AREATYPENAME", "");
  if (!typeName.empty()) title += "(" + typeName + ")";
  if (titleBar_ != nullptr) titleBar_->SetTitle(title.c_str());

  playTime_.Attach(shell, kPlayTimeDisplayTimer, kPlayTimeReminderTimer);
  playTime_.timeTextChanged.Connect(this, &MainFrame::OnReminderText);
  playTime_.reminderRaised.Connect(this, &MainFrame::OnReminderMessage);
  if (panelBar_ != nullptr) panelBar_->itemChosen.Connect(this, &MainFrame::OnPanelBarItem);

  trayIcon_.Init(shell, GetTickCount());
  trayIcon_.ShowNormal();

  bossKeyRegistered_ = RegisterHotKey(shell, kBossKeyId, MOD_ALT, 'L');
  hotKeyWindow_ = shell;
  if (!bossKeyRegistered_) ShowMessage(kBossKeyFailure, kMessageErrorOk, 0, 0);
  return 1;
}

BOOL MainFrame::CreateElements(int32_t width, int32_t height) {
  background_ = MakeStyleFrame<LobbyStyleCtrl>(this, "大厅主背景", "Default.LobbyBGStyle", FALSE);
  if (background_ == nullptr) return 0;
  backgroundMask_ = MakeStyleFrame(this, "大厅主背景蒙板", "Default.LobbyBGMaskStyle", FALSE);
  if (backgroundMask_ == nullptr) return 0;
  backgroundMask_->SetStyle(0);
  listBackground_ = MakeStyleFrame(this, "游戏列表的背景", "Default.TreeStyle", FALSE);
  if (listBackground_ == nullptr) return 0;
  listBackground_->Show(FALSE);
  statusBar_ = MakeStyleFrame<LobbyStyleCtrl>(this, "状态栏背景", "Default.LobbyStatusBar", FALSE);
  if (statusBar_ == nullptr) return 0;

  engine::WriteLog(0, "开始加载用户列表面板！！！");
  registry_.SetFolder(GetEnvText("ZK_ENVAR_DIR_MODULE", "").c_str());
  auto* title = new TitleBar;
  titleBar_ = Adopt(this, title, title->Create("标题栏", 1, 1, this, 0));
  if (titleBar_ == nullptr) return 0;
  SetTitleBanner(titleBar_);
  engine::WriteLog(0, "开始加载用户列表面板成功！！！");

  auto* split = new SplitBar;
  splitBar_ = Adopt(this, split, split->Create("uiSplitBar", 5, height, this, 0));
  if (splitBar_ == nullptr) return 0;
  splitBar_->Show(TRUE);

  auto* panel = new PanelBar;
  panelBar_ = Adopt(this, panel, panel->Create("uiPanelBar", 1, 1, this, 0));
  if (panelBar_ == nullptr) return 0;
  panelBar_->SetStyle(1);
  if (catalog_.panel != nullptr) panelBar_->SetPanel(catalog_.panel);

  mainView_ = MakeStyleFrame<LobbyStyleCtrl>(this, "uiMainView", nullptr, TRUE);
  if (mainView_ == nullptr) return 0;

  auto* tabs = new LabelBar;
  labelBar_ = Adopt(this, tabs, tabs->Create("uiLabelBar", 1, 1, this, 0));
  if (labelBar_ == nullptr) return 0;
  labelBar_->SetStretch(TRUE);

  auto* web = new WebViewElement;
  mainWebView_ = Adopt(this, web, web->CreateWithAnimation("uiMainView", "Default.HtmlViewBack", 0, 0, this, 0));
  if (mainWebView_ == nullptr) return 0;
  mainWebView_->Show(TRUE);

  auto* notice = new NoticeBar;
  announcement_ = Adopt(this, notice, notice->Create("公告", 1, 1, this, 0));
  if (announcement_ == nullptr) return 0;
  announcement_->Show(TRUE);

  auto* label = new engine::uiTextCtrl;
  playTimeLabel_ = Adopt(this, label, label->Create("游戏时间", 1, 1, this, 0));
  if (playTimeLabel_ == nullptr) return 0;
  playTimeLabel_->Enable(FALSE);
  playTimeLabel_->SetTextColor(0xFF000000u);
  playTimeLabel_->SetAutoSize(FALSE);
  playTimeLabel_->SetAlign(1, 0);

  splitBar_->SetFrame(1, FALSE, FALSE);
  labelBar_->SelectTab(0);

  auto* skins = new SkinChooser;
  skinPanel_ = skins;  // a stored choice is reported while the chooser is made
  skinPanel_ = Adopt(this, skins, skins->CreateWithAnimation("皮肤设置面板", "Default.SkinPanel", 0, 0, this, 0));
  if (skinPanel_ != nullptr) {
    skinPanel_->Show(TRUE);
    skinPanel_->SetDraggable(TRUE);
  }

  auto* button = new engine::uiButton;
  skinButton_ = Adopt(this, button, button->Create("按钮", "Default.SkinButton", this));
  if (skinButton_ == nullptr) return 0;
  skinButton_->Show(TRUE);
  skinButton_->Enable(TRUE);
  (void)width;
  return 1;
}

void MainFrame::ApplyWebUrlSettings() {
  const std::string config = EnvFolderFile("ZK_ENVAR_DIR_USER", "Config.ini");
  const std::string top = FillAreaPlaceholders(ReadProfileText("WEBURL", "LobbyTop", config));
  const std::string topAd = FillAreaPlaceholders(ReadProfileText("WEBURL", "LobbyTopAd", config));
  const std::string site = FillAreaPlaceholders(ReadProfileText("WEBURL", "LobbyWebSite", config));
  if (titleBanner_ != nullptr) titleBanner_->ShowTopAd(topAd.empty() ? FALSE : TRUE, topAd.c_str());
  if (!site.empty() && mainWebView_ != nullptr) mainWebView_->Navigate(site.c_str());
  if (!top.empty() && loginPanel() != nullptr) {
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    loginPanel()->Move((screenWidth - 404) / 2, (screenHeight - 344) / 2, 404, 344);
    loginPanel()->Show(FALSE);
  }
}

// --- the window procedure ---


LRESULT MainFrame::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  const HWND shell = GetShellWindow();
  LRESULT taken = 0;
  if (grip_.FilterMessage(shell, message, wparam, lparam, &taken)) return 0;
  switch (message) {
    case WM_HOTKEY:
      ToggleBossKey();
      break;
    case kModuleNotify: {
      const auto* record = reinterpret_cast<const PanelNotifyRecord*>(lparam);
      if (record == nullptr) return 0;
      return OnModuleNotify(wparam, record->code, record->a, record->b);
    }
    case WM_GETMINMAXINFO:
      if (!IsZoomed(shell)) {
        return engine::FillMinMaxToWorkArea(shell, reinterpret_cast<MINMAXINFO*>(lparam), kMinWidth, kMinHeight);
      }
      break;
    case WM_NCDESTROY:
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_PARENTNOTIFY:
      if (LOWORD(wparam) == WM_DESTROY) OnRoomWindowDestroyed(wparam, static_cast<HWND>(lparam));
      return 0;
    case WM_TIMER:
      if (wparam == kPlayTimeDisplayTimer || wparam == kPlayTimeReminderTimer) {
        OnPlayTimeTimer(wparam);
      } else if (wparam == kOnlineCountTimer) {
        StartOnlineCountQuery();
      }
      break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
      NotifyRoomWindowsMoved(wparam, lparam);
      break;
    case kRegisterRoomWindow:
      roomWindows_.push_back(static_cast<HWND>(wparam));
      break;
    case kUnregisterRoomWindow:
      for (auto it = roomWindows_.begin(); it != roomWindows_.end(); ++it) {
        if (*it == static_cast<HWND>(wparam)) {
          roomWindows_.erase(it);
          break;
        }
      }
      break;
    case kReleaseRoomPanel:
      ReleaseRoomPanel(static_cast<HWND>(lparam));
      return 0;
    case kCloseAllRooms:
      CloseAllRoomPanels();
      return 0;
    case kUnreadTrayCallback:
      if (lparam == WM_LBUTTONDBLCLK && contactsHost_ != nullptr) contactsHost_->OpenNextUnread();
      break;
    case WM_COMMAND:
      OnMenuCommand(message, wparam, lparam);
      break;
    default:
      break;
  }
  return engine::GUI::WindowProc(message, wparam, lparam);
}

void MainFrame::NotifyRoomWindowsMoved(WPARAM wparam, LPARAM lparam) {
  // A room window destroyed without unregistering would keep receiving.
  std::erase_if(roomWindows_, [](HWND window) { return !IsWindow(window); });
  const std::vector<HWND> windows = roomWindows_;
  for (HWND window : windows) SendMessageA(window, kRoomWindowMoved, wparam, lparam);
}

BOOL MainFrame::ShowEngineWindows(HWND window, BOOL show) {
  if (::GetParent(window) != 0) return TRUE;
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  engine::WriteLog(0, "EnumWindows:%s", name);
  const std::string_view className(name);
  auto startsWith = [&](std::string_view prefix) {
    return className.size() >= prefix.size() && platform::EqualsNoCase(className.substr(0, prefix.size()), prefix);
  };
  if (startsWith("VeskGuiWindow") || startsWith("VESK'S GAME ENGINE")) {
    ShowWindow(window, show ? SW_SHOWNORMAL : SW_HIDE);
  }
  return TRUE;
}

void MainFrame::ToggleBossKey() {
  const HWND shell = GetShellWindow();
  if (IsWindowVisible(shell)) {
    ShowWindow(shell, SW_MINIMIZE);
    ShowWindow(shell, SW_HIDE);
    EnumWindows(ShowEngineWindowsProc, FALSE);
    trayIcon_.Remove();
  } else {
    ShowWindow(shell, SW_SHOW);
    ShowWindow(shell, SW_RESTORE);
    EnumWindows(ShowEngineWindowsProc, TRUE);
    trayIcon_.ShowNormal();
  }
}

// --- closing ---

int MainFrame::CanClose() {
  if (!CanCloseRooms()) return 0;
  if (labelBar_ == nullptr || labelBar_->CountTabs() < 2) return 1;
  ShowMessage(kCloseQuestionText, kQuestionFlags, kCloseQuestion,
              static_cast<uintptr_t>(labelBar_->GetCurrentWindow()));
  return 0;
}

void MainFrame::OnQuestionAnswer(int32_t id, uint32_t answer, uintptr_t context) {
  if (id == kCloseQuestion) {
    const HWND room = static_cast<HWND>(context);
    if (answer == 8) {
      DestroyShellWindow();
    } else if (answer == 16) {
      if (RoomMayLeave(room)) RequestRoomClose(room);
    }
    return;
  }
  if (answer != 1) return;
  if (id == kContactsDownloadQuestion) {
    if (contactsHost_ != nullptr) contactsHost_->Logout();
    if (patchManager_ != nullptr) {
      patchManager_->DownloadGame("好友模块", "LumioMain", 1);
      pendingInstalls_["LumioMain"] = nullptr;
    }
  } else if (id == kGameDownloadQuestion) {
    auto* item = reinterpret_cast<CatalogNode*>(context);
    const GameEntry* game = GameOf(item);
    if (game == nullptr) return;
    const std::string title = ItemTitle(item);
    if (patchManager_ != nullptr) {
      patchManager_->DownloadGame(title.c_str(), game->keyword.c_str(), 1);
      pendingInstalls_[game->keyword] = item;
    }
  } else if (id == kLobbyUpdateQuestion && patchManager_ != nullptr) {
    if (patchManager_->IsPreUpdateReady()) {
      patchManager_->StartUpdate(0, "", 2, 0);
    } else if (patchManager_->IsUpdateReady()) {
      patchManager_->StartUpdate(1, "", 2, 0);
    } else {
      return;
    }
    exitPromotions_ = false;
    PostQuitMessage(0);
  }
}

void MainFrame::OnDestroy() {
  playTime_.Save();
  if (patchManager_ != nullptr) {
    patchManager_->Shutdown();
    patchManager_->Release();
    patchManager_ = nullptr;
    ownsPatchManager_ = false;
  }
  if (onlineCounts_ != nullptr) {
    onlineCounts_->CancelAll();
    onlineCounts_->ReleaseAll();
    onlineCounts_ = nullptr;
  }
  LaunchExitPromotions();
}

void MainFrame::LaunchExitPromotions() {
  if (!exitPromotions_) return;
  for (const int32_t number : {16, 36, 37, 38, 39, 40}) {
    WebUrlEntry entry;
    if (!GetWebUrlRecord(number, &entry)) continue;
    PromoWindowPlacement placement;
    placement.align = 5;
    if (number == 40) {
      ReadSizePair(entry.config, &placement.height, &placement.width);
    } else {
      ReadSizePair(entry.config, &placement.width, &placement.height);
    }
    if (entry.url.empty()) continue;
    std::string address = entry.url;
    ExpandUrlMacros(address, 0);
    LaunchPromoPopup(placement, address.c_str());
  }
}

// --- layout and the side views ---

namespace {

int32_t VisibleHeight(engine::GUI* element) {
  return element != nullptr && element->IsVisible() ? element->GetHeight() : 0;
}
int32_t VisibleWidth(engine::GUI* element) {
  return element != nullptr && element->IsVisible() ? element->GetWidth() : 0;
}

}  // namespace

int32_t GetElementRight(engine::GUI* element) {
  return element != nullptr ? element->GetPosition().x + VisibleWidth(element) : 0;
}
int32_t GetElementBottom(engine::GUI* element) {
  return element != nullptr ? element->GetPosition().y + VisibleHeight(element) : 0;
}

void MainFrame::OnParentSize(int32_t width, int32_t height) { SetSize(width, height); }

void MainFrame::OnSize(int32_t w, int32_t h) {
  engine::GUI::OnSize(w, h);
  if (skinButton_ == nullptr) return;  // before the creation steps
  skinButton_->SetPosition(w - 120, 4);
  if (skinPanel_ != nullptr) {
    skinPanel_->SetSize(50, 30);
    skinPanel_->BringToFront();
    skinPanel_->SetPosition(w - 170, 20);
  }
  titleBar_->SetPosition(0, 0);
  titleBar_->SetSize(w, 102);
  const int32_t top = GetElementBottom(titleBar_);
  const int32_t status = VisibleHeight(statusBar_);
  const int32_t statusAlways = statusBar_->GetHeight();
  statusBar_->SetPosition(0, h - status);
  statusBar_->SetSize(w, statusBar_->GetHeight());
  labelBar_->SetPosition(5, h - status - 4);
  labelBar_->SetSize(w - 4, 33);
  // The backgrounds were made first, so they lie behind the other elements.
  backgroundMask_->SetPosition(3, top);
  backgroundMask_->SetSize(w - 6, h - top);
  background_->SetPosition(0, top - 20);
  background_->SetSize(w, h - top + 20);
  const bool panelShown = panelBar_->IsVisible() != FALSE;
  if (panelShown) {
    panelBar_->SetPosition(-2, top);
    panelBar_->SetSize(281, h - top - statusAlways - 3);
  }
  splitBar_->SetPosition(panelBar_->GetPosition().x + VisibleWidth(panelBar_), top);
  splitBar_->SetSize(5, h - status - top);
  splitBar_->Enable(FALSE);
  const int32_t left = panelShown ? splitBar_->GetPosition().x + VisibleWidth(splitBar_) : 3;
  const int32_t width = panelShown ? w - left - 3 : w - 6;
  mainView_->SetPosition(left, top);
  mainView_->SetSize(width, h - top - statusAlways - 3);
  mainWebView_->SetPosition(left, top);
  mainWebView_->SetSize(VisibleWidth(mainView_), VisibleHeight(mainView_));
  if (playTimeLabel_ != nullptr) {
    const POINT at = labelBar_->GetPosition();
    playTimeLabel_->SetPosition(at.x, at.y);
    playTimeLabel_->SetSize(labelBar_->GetWidth() - 20, labelBar_->GetHeight());
    playTimeLabel_->BringToFront();
  }
  RECT view{};
  mainWebView_->GetScreenRect(&view, nullptr);
  MoveRoomPanels(view.left, view.top, view.right - view.left, view.bottom - view.top);
  announcement_->SetPosition(290, (playTimeLabel_ != nullptr ? playTimeLabel_->GetPosition().y : 0) + 5);
  announcement_->SetSize(500, 26);
  if (const HWND shell = GetShellWindow()) SetWindowRgn(shell, CreateRoundRectRgn(0, 0, w + 1, h + 1, 12, 12), TRUE);
}

LRESULT MainFrame::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (sender != nullptr && sender == skinButton_ && code == kSkinButtonClick) {
    if (skinPanel_ != nullptr) skinPanel_->Show(TRUE);
  } else if (sender != nullptr && sender == skinPanel_ && code == kSkinColourChosen) {
    const HWND shell = GetShellWindow();
    // The chooser's five words become the six-word record the modules read.
    if (const auto* tint = reinterpret_cast<const SkinTint*>(lparam)) skinTint_ = MakeSkinTintNotice(*tint);
    const uintptr_t record = lparam != 0 ? reinterpret_cast<uintptr_t>(&*skinTint_) : 0;
    if (loginPanel() != nullptr && loginPanel()->GetWindow() != 0)
      SendPanelNotify(loginPanel()->GetWindow(), shell, kLoginSkinNotify, wparam, record);
    if (catalogPanel() != nullptr && catalogPanel()->GetWindow() != 0)
      SendPanelNotify(catalogPanel()->GetWindow(), shell, kCatalogSkinNotify, wparam, record);
    if (contactsHost_ != nullptr && contactsHost_->GetWindow() != 0) contactsHost_->ApplySkin(0);
    for (engine::BaseWnd* panel : {static_cast<engine::BaseWnd*>(messagePanel_.get()),
                                   static_cast<engine::BaseWnd*>(userInfoPanel_.get())}) {
      if (panel != nullptr && panel->GetWindow() != 0) RedrawWindow(panel->GetWindow(), nullptr, 0, RDW_INVALIDATE);
    }
    for (const auto& [window, panel] : roomPanels_) {
      panel->OnHostNotify(shell, room_host_code::kSkinTint, static_cast<int>(wparam), reinterpret_cast<void*>(record));
    }
  }
  return 0;
}

int MainFrame::SetLoginRecord(const LoginRecord* record) {
  if (record != nullptr) loginRecord_ = *record;
  if (panelBar_ != nullptr && panelBar_->card() != nullptr) panelBar_->card()->UpdateCard(loginRecord_);
  if (infoCard_ != nullptr) infoCard_->SetLoginRecord(loginRecord_);
  if (serverSession_ != nullptr) serverSession_->SetLoginRecord(loginRecord_);
  if (catalogPanel() != nullptr) catalogPanel()->SetLoginRecord(&loginRecord_);
  if (binder_ != nullptr) binder_->SetLoginRecord(loginRecord_);
  if (UserInfoPanel* panel = GetUserInfoPanel()) panel->view()->SetRecord(&loginRecord_);
  SetEnvInt("ZK_ENVAR_AREAID", loginRecord_.areaId);
  SetEnvInt("ZK_ENVAR_AREATYPEID", loginRecord_.areaTypeId);
  return 0;
}

// --- menu commands, the reminder, the tips and the keys ---

void MainFrame::OnMenuCommand(UINT message, WPARAM command, LPARAM) {
  if (message != WM_COMMAND) return;
  const UINT id = LOWORD(command);
  if (id == kReloginCommand) {
    SendLobbyCommand(0x101, 1, 0);
  } else if (id >= kFirstLinkCommand && id < kFirstLinkCommand + 8) {
    SendLobbyCommand(0x202 + (id - kFirstLinkCommand), 1, 0);
  } else if (id == kContactsCommand) {
    SendLobbyCommand(0x103, 1, 0);
  }
}

void MainFrame::OnReminderText(uint32_t colour, const char* text) {
  if (playTimeLabel_ == nullptr || text == nullptr || text[0] == 0) return;
  playTimeLabel_->SetTextColor(colour);
  playTimeLabel_->SetText(text, 0);
}

void MainFrame::OnReminderMessage(uint32_t, const char* text) {
  if (text == nullptr || text[0] == 0) return;
  ShowMessage(text, 0x2083, kReminderMessageId, 0);
}

void MainFrame::OnPanelBarItem(void* item) {
  if (infoCard_ == nullptr) return;
  infoCard_->Show(1, item);
  const HWND window = infoCard_->GetWindow();
  if (window == 0) return;
  RECT at{};
  GetWindowRect(window, &at);
  CenterOverMainWindow(window, at.right - at.left, at.bottom - at.top);
}

void MainFrame::SetSideViewTips(BOOL shown) {
  const HWND shell = GetShellWindow();
  LobbyTooltip& tips = LobbyTooltip::Instance();
  if (shown) {
    tips.SetToolRect(72, 84, 88, 102, shell, kSideViewTipExpand);
    tips.SetToolRect(250, 85, 280, 105, shell, kSideViewTipCollapse);
  } else {
    tips.SetToolRect(0, 0, 0, 0, shell, kSideViewTipExpand);
    tips.SetToolRect(0, 0, 0, 0, shell, kSideViewTipCollapse);
  }
}

void MainFrame::OnKey(UINT, LPARAM, BOOL) { OutputDebugStringA("OnKeyMsg"); }
void MainFrame::OnChar(UINT, LPARAM) { OutputDebugStringA("OnCharMsg"); }
void MainFrame::OnSysKey(UINT, LPARAM, BOOL) { OutputDebugStringA("OnSysKeyMsg"); }
void MainFrame::OnSysChar(UINT, LPARAM) { OutputDebugStringA("OnSysCharMsg"); }

}  // namespace lobby
