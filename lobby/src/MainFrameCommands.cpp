// The lobby commands the frame's components raise (SendLobbyCommand).
#include "lobby/MainFrame.h"

#include "catalog/CatalogPanel.h"
#include "lobby/Binder.h"
#include "lobby/FrameServices.h"
#include "lobby/LabelBar.h"
#include "lobby/LobbyState.h"
#include "lobby/LobbyTooltip.h"
#include "lobby/PanelBar.h"
#include "lobby/PlayerProfileDlg.h"
#include "lobby/ServerSession.h"
#include "lobby/TitleBar.h"
#include "lobby/Toolbar.h"
#include "lobby/WebViews.h"
#include "panel/LoginPanel.h"
#include "panel/SendPanelNotify.h"
#include "platform/kernel/profile.h"
#include "platform/user/winuser.h"

#include <json/json.h>

#include <memory>

namespace lobby {

namespace {

int32_t g_openIm = 0;

// The web entries the toolbar links 0x202 to 0x209 open, in code order.
constexpr int32_t kToolbarLinkEntries[] = {6, 7, 14, 1, 2, 11, 15, 24};
constexpr uint32_t kLoginWelcomeNotify = 0x5010;
constexpr UINT kOnlineCountPeriodMs = 300000;
constexpr const char* kContactsPackage = "LumioMain";
constexpr const char* kContactsTitle = "好友模块";

// "open_im" and "open_maclock" of the text; false (nothing changed) when it
// is no JSON object.
bool ReadSwitches(const std::string& text, int32_t* openIm, int32_t* openMacLock) {
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) return false;
  auto number = [&](const char* key) {
    const Json::Value& value = root[key];
    return value.isInt() ? value.asInt() : 0;
  };
  *openIm = number("open_im");
  *openMacLock = number("open_maclock");
  return true;
}

}  // namespace

int32_t OpenIm() { return g_openIm; }

int32_t MainFrame::OnCommand(uint32_t code, uintptr_t a, uintptr_t b) {
  switch (code) {
    case 1:
      RunLoginSteps(static_cast<int32_t>(a), static_cast<int32_t>(b));
      break;
    case 2:
      if (panelBar_ != nullptr) {
        panelBar_->Show(a != 0);
        OnSize(GetWidth(), GetHeight());
      }
      break;
    case 3:
      if (panelBar_ != nullptr) {
        if (splitBar_ != nullptr) splitBar_->SetFrame(a == 0 ? 1 : 0, FALSE, FALSE);
        SetSideViewTips(a == 0);
        OnSize(GetWidth(), GetHeight());
      }
      break;
    case 0x101:
      if (a == 0) {
        if (loginPanel() != nullptr) loginPanel()->Show(FALSE);
      } else if (patchManager_ != nullptr && (patchManager_->IsUpdateReady() || patchManager_->IsPreUpdateReady())) {
        ShowMessage("请按确定开始更新大厅...", 0x4001, kLobbyUpdateQuestion, 0);
      } else if (loginPanel() != nullptr) {
        loginPanel()->StartLogin(static_cast<int>(GetLobbyVersion()));
      }
      break;
    case 0x102:
      if (MessagePanel* panel = GetMessagePanel()) {
        const HWND window = panel->GetWindow();
        ShowWindow(window, a != 0 ? SW_SHOW : SW_HIDE);
        if (a != 0) SetFocus(window);
        CenterOverMainWindow(window, MessagePanel::kWidth, MessagePanel::kHeight);
      }
      break;
    case 0x103:
      return OpenContacts();
    case 0x401:
      ShowUserInfo();
      break;
    case 0x402:
      if (userInfoPanel_ != nullptr && userInfoPanel_->view() != nullptr) {
        const LoginRecord record = userInfoPanel_->view()->record();
        SetLoginRecord(&record);
      }
      break;
    case lobby_command::kBindMachine:
    case lobby_command::kUnbindMachine:
      if (serverSession_ != nullptr) {
        serverSession_->SetLoginRecord(loginRecord_);
        serverSession_->Start(serverPort_, serverHost_.c_str());
      }
      break;
    case 0x201:
      if (mainWebView_ != nullptr) mainWebView_->Show(a != 0);
      break;
    case 0x202: case 0x203: case 0x204: case 0x205: case 0x206: case 0x207: case 0x208: case 0x209:
      ShowWebView(GetWebUrlText(kToolbarLinkEntries[code - 0x202]).c_str(), nullptr, 0);
      break;
    case 0x803:
    case 0x805:
      if (binder_ != nullptr && binder_->GetWindow() != 0) ShowWindow(binder_->GetWindow(), SW_HIDE);
      loginRecord_.accountFlags = static_cast<uint32_t>(a);
      SetLoginRecord(nullptr);
      ShowMessage(code == 0x803 ? "机器绑定成功！" : "机器解绑成功！", 0x2001, 0, 0);
      break;
    case 0x804:
    case 0x806:
      if (binder_ != nullptr && binder_->GetWindow() != 0) ShowWindow(binder_->GetWindow(), SW_HIDE);
      ShowMessage(code == 0x804 ? "机器绑定失败！" : "机器解绑失败！", 0x4001, 0, 0);
      break;
    default:
      break;
  }
  return 0;
}

void MainFrame::RunLoginSteps(int32_t areaId, int32_t areaTypeId) {
  const HWND shell = GetShellWindow();
  CloseAllRoomPanels();
  if (loginPanel() != nullptr) loginPanel()->Show(FALSE);
  OnLoginDone(areaId, areaTypeId);
  StartOnlineCountQuery();
  if (shell != 0) SetTimer(shell, kOnlineCountTimer, kOnlineCountPeriodMs, nullptr);

  if (!LoginRecord::Text(loginRecord_.resultWord).empty()) {
    std::string welcome = GetWebUrlText(30);
    if (!welcome.empty() && loginPanel() != nullptr && loginPanel()->GetWindow() != 0) {
      ExpandUrlMacros(welcome, 0);
      SendPanelNotify(loginPanel()->GetWindow(), shell, kLoginWelcomeNotify, welcome.size(),
                      reinterpret_cast<uintptr_t>(welcome.c_str()));
    }
  }
  playTime_.Start(0, loginRecord_.numberId, loginRecord_.answerValues[0]);
  if (binder_ != nullptr && catalogPanel() != nullptr) binder_->SetGameCatalog(catalogPanel()->GetGameCatalog());
  if (loginPanel() != nullptr && loginPanel()->GetLoginRecord() != nullptr) SetLoginRecord(loginPanel()->GetLoginRecord());

  const std::string switches = GetWebUrlText(17);
  int32_t openIm = 0, openMacLock = 0;
  if (!switches.empty() && ReadSwitches(switches, &openIm, &openMacLock)) {
    g_openIm = openIm;
    SetOpenMacLock(openMacLock);
  }
  // The contacts button follows "open_im"; its unread count starts at 0.
  bool contactsButton = false;
  if (titleBar_ != nullptr && titleBar_->toolbar() != nullptr) {
    titleBar_->SetToolbarButtonFlag(TitleBar::kContactsCommand, g_openIm != 0 ? 1 : 0);
    contactsButton = titleBar_->FindToolbarButton(TitleBar::kContactsCommand) != nullptr;
    if (contactsButton) titleBar_->SetMessageCount(0);
  }
  if (contactsButton) LoginContactsHost();
  if (loginPanel() != nullptr && loginPanel()->GetLoginRecord() != nullptr) SetLoginRecord(loginPanel()->GetLoginRecord());

  PromoWindowPlacement placement;
  placement.align = 9;
  for (const int32_t number : {31, 32, 33, 34, 35}) {
    const std::string address = GetWebUrlText(number);
    if (!address.empty()) LaunchPromoPopup(placement, address.c_str());
  }
  if (titleBar_ != nullptr) titleBar_->SetSize(titleBar_->GetWidth(), titleBar_->GetHeight());
}

void MainFrame::LoginContactsHost() {
  if (contactsHost_ == nullptr) return;
  contactsHost_->Setup(GetShellWindow());
  if (patchManager_ != nullptr && patchManager_->IsGameInstalled(kContactsPackage)) {
    contactsHost_->Login(loginRecord_.areaId, loginRecord_.numberId, loginRecord_.typedAccount, loginRecord_.sessionId);
  }
}

int MainFrame::OpenContacts() {
  const std::optional<int> force = ForceUpdateFlag();
  if (!force) return 0;
  // Without an update client the companion program counts as present and current.
  const int installed = patchManager_ != nullptr ? patchManager_->IsGameInstalled(kContactsPackage) : 1;
  int32_t code = 0;
  if (installed && (!contactsFirstCheck_ || patchManager_ == nullptr ||
                    patchManager_->CheckGameUpdate(kContactsPackage, *force, &code) == 0)) {
    contactsFirstCheck_ = false;
    if (contactsHost_ == nullptr) return 0;
    if (contactsHost_->GetLoginState() != ContactsHost::kLoggedIn) {
      contactsHost_->Login(loginRecord_.areaId, loginRecord_.numberId, loginRecord_.typedAccount,
                           loginRecord_.sessionId);
      if (contactsHost_->GetSession() != nullptr) contactsHost_->ApplySkin(0);
    }
    contactsHost_->ShowContactsWindow(ContactsHost::kShowContacts);
    return 0;
  }
  return AskForPackage(installed, code, kContactsTitle, kContactsDownloadQuestion, 0);
}

void MainFrame::ShowUserInfo() {
  if (loginCount_ == 0) return;
  const HWND window = GetUserInfoPanel() != nullptr ? GetUserInfoPanel()->GetWindow() : 0;
  if (window == 0 || IsWindowVisible(window)) return;
  SetLoginRecord(nullptr);
  RECT at{};
  GetWindowRect(window, &at);
  const int width = at.right - at.left, height = at.bottom - at.top;
  SetWindowPos(window, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
}

}  // namespace lobby
