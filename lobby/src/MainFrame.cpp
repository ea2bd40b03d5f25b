#include "lobby/MainFrame.h"

#include "catalog/CatalogPanel.h"
#include "engine/log/engine_log.h"
#include "lobby/Binder.h"
#include "lobby/LabelBar.h"
#include "lobby/LobbyStartup.h"
#include "lobby/ServerSession.h"
#include "lobby/UrlTemplates.h"
#include "lobby/WebViews.h"
#include "platform/user/winuser.h"
#include "room/TableRoomPanel.h"

#include <cstring>

namespace lobby {

namespace {

constexpr UINT kCloseRoomMessage = 0x2300;

std::string Trimmed(const char* text) {
  std::string s = text != nullptr ? text : "";
  const char* blanks = " \t\r\n\v\f";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

MainFrame::MainFrame() : previousSink_(SetLobbyCommandSink(this)) {
  if (const QTPInterfaceFn transport = LobbyTransportFactory()) {
    ownOnlineCounts_ = std::make_unique<OnlineCountService>(transport);
    SetOnlineCountService(ownOnlineCounts_.get());
    ownServerSession_ = std::make_unique<ServerSession>(transport);
    serverSession_ = ownServerSession_.get();
  }
  StartPatchManager(CreatePatchManagerProxy());
  ownsPatchManager_ = patchManager_ != nullptr;
}

MainFrame::~MainFrame() {
  engine::SlotReceiver::DisconnectAll();
  if (bossKeyRegistered_ && hotKeyWindow_ != 0) UnregisterHotKey(hotKeyWindow_, kBossKeyId);
  serverSession_ = nullptr;
  ownServerSession_.reset();
  roomWindows_.clear();
  if (trayIcon_.added()) trayIcon_.Remove();
  ReleasePanelModules();
  if (userInfoPanel_ != nullptr) userInfoPanel_->Destroy();
  if (ownInfoCard_ != nullptr) ownInfoCard_->Destroy();
  // A client of the construction that no WM_DESTROY ended.
  SetPatchManager(nullptr);
  if (onlineCounts_ != nullptr && onlineCounts_ == ownOnlineCounts_.get()) {
    onlineCounts_->CancelAll();
    onlineCounts_->ReleaseAll();
  }
  onlineCounts_ = nullptr;
  ownOnlineCounts_.reset();
  // The handler before this frame comes back; one registered after it stays.
  LobbyCommandSink* current = SetLobbyCommandSink(previousSink_);
  if (current != this) SetLobbyCommandSink(current);
}


void MainFrame::SetPatchManager(PatchManagerProxy* client) {
  if (ownsPatchManager_ && patchManager_ != nullptr && patchManager_ != client) {
    patchManager_->Shutdown();
    patchManager_->Release();
  }
  patchManager_ = client;
  ownsPatchManager_ = false;
}

int MainFrame::ShowMessage(const char* text, uint32_t flags, int32_t id, uintptr_t context) {
  if (MessagePanel* panel = GetMessagePanel()) {
    // The context is a pointer, wider than the box's values: the frame
    // keeps it by id.
    if (id != 0) questionContexts_[id] = context;
    if (panel->ShowMessage(text, flags, this, static_cast<uint32_t>(id), 0) != nullptr) return 1;
  }
  UINT type = MB_OK;
  if (flags & kMessageError) type |= MB_ICONERROR;
  else if (flags & kMessageInformation) type |= MB_ICONINFORMATION;
  MessageBoxA(GetShellWindow(), text, "提示", type);
  return 1;
}

void MainFrame::OnMsgDlgResult(uint32_t result, uint32_t id, uint32_t) {
  const int32_t question = static_cast<int32_t>(id);
  OnQuestionAnswer(question, result, QuestionContext(question));
}

MessagePanel* MainFrame::GetMessagePanel() {
  if (messagePanel_ == nullptr) {
    auto panel = std::make_unique<MessagePanel>();
    if (!panel->Create(GetShellWindow()) || panel->view() == nullptr) return nullptr;
    messagePanel_ = std::move(panel);
  }
  return messagePanel_.get();
}

UserInfoPanel* MainFrame::GetUserInfoPanel() {
  if (userInfoPanel_ == nullptr) {
    auto panel = std::make_unique<UserInfoPanel>();
    if (!panel->Create(GetShellWindow()) || panel->view() == nullptr) return nullptr;
    userInfoPanel_ = std::move(panel);
  }
  return userInfoPanel_.get();
}

void MainFrame::CenterOverMainWindow(HWND window, int32_t width, int32_t height) {
  RECT main{};
  GetWindowRect(GetShellWindow(), &main);
  SetWindowPos(window, 0, main.left + (main.right - main.left - width) / 2,
               main.top + (main.bottom - main.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CatalogPanelInterface* MainFrame::catalogPanel() const {
  return static_cast<CatalogPanelInterface*>(catalog_.panel);
}

// --- room panels ---

int MainFrame::AddRoomPanel(HWND window, TableRoomPanelInterface* panel) {
  if (window == 0 || panel == nullptr) return 0;
  return roomPanels_.emplace(window, panel).second ? 1 : 0;
}

int MainFrame::CloseAllRoomPanels() {
  if (labelBar_ != nullptr) labelBar_->CloseAllTabs(TRUE);
  while (!roomPanels_.empty()) {
    TableRoomPanelInterface* panel = roomPanels_.begin()->second;
    roomPanels_.erase(roomPanels_.begin());
    panel->Release();
  }
  return 1;
}

void MainFrame::MoveRoomPanels(int32_t x, int32_t y, int32_t width, int32_t height) {
  for (const auto& [window, panel] : roomPanels_) panel->Move(x, y, width, height);
}

int MainFrame::CanCloseRooms() {
  for (const auto& [window, panel] : roomPanels_) {
    if (panel->OnHostNotify(GetShellWindow(), room_host_code::kMayClose, 0, nullptr) != 0) {
      ShowMessage("请先关闭游戏客户端或退出房间游戏！", kMessageError | 1, 0, 0);
      return 0;
    }
  }
  return 1;
}

int MainFrame::RoomMayLeave(HWND window) {
  TableRoomPanelInterface* panel = nullptr;
  return FindRoomPanel(window, &panel) ? panel->QueryLeave() : 1;
}

void MainFrame::RequestRoomClose(HWND window) {
  if (roomPanels_.count(window) != 0) PostMessageA(window, kCloseRoomMessage, 0, 0);
}

int MainFrame::FindRoomPanel(HWND window, TableRoomPanelInterface** panel) {
  const auto it = roomPanels_.find(window);
  if (it == roomPanels_.end()) return 0;
  if (panel != nullptr) *panel = it->second;
  return 1;
}

int MainFrame::RemoveRoomPanel(HWND window) { return roomPanels_.erase(window) != 0 ? 1 : 0; }

void MainFrame::ReleasePanelModules() {
  while (!roomPanels_.empty()) {
    TableRoomPanelInterface* panel = roomPanels_.begin()->second;
    roomPanels_.erase(roomPanels_.begin());
    panel->Release();
  }
  registry_.UnloadAll();
  if (messagePanel_ != nullptr) messagePanel_->Destroy();
  messagePanel_.reset();
  UnbindPanelModule(&catalog_);
  UnbindPanelModule(&login_);
}

// --- the account and pages ---

int MainFrame::ExpandUrlMacros(std::string& text, uint32_t timestamp) const {
  return lobby::ExpandUrlMacros(text, timestamp, macroValues());
}

std::string MainFrame::GetWebUrlText(int32_t number) const { return lobby::GetWebUrlText(catalogPanel(), number); }

int MainFrame::GetWebUrlRecord(int32_t number, WebUrlEntry* record) const {
  return lobby::GetWebUrlRecord(catalogPanel(), number, record);
}

void MainFrame::ShowWebView(const char* url_template, const char* post_data, uint32_t flags) {
  if (url_template == nullptr || url_template[0] == 0) return;
  engine::WriteLog(0, "ShowWebView(%s)", url_template);
  std::string address = url_template;
  if (ReplaceAll(address, "$POPUP$", "") > 0) flags |= kOpenInNewWindow;
  std::string post = post_data != nullptr ? post_data : "";
  ExpandUrlTemplate(address, post, flags);
  NavigateMainView(address.c_str(), post.c_str(), flags);
}

void MainFrame::NavigateMainView(const char* url, const char* post_data, uint32_t flags) {
  if (url == nullptr || url[0] == 0) return;
  const std::string trimmed = Trimmed(url);
  const std::string raw_post = post_data != nullptr ? post_data : "";
  std::string address = trimmed;
  lobby::ExpandUrlMacros(address, 0, macroValues());
  std::string post = raw_post;
  if (!post.empty()) lobby::ExpandUrlMacros(post, 0, macroValues());
  const bool new_window = (flags & kOpenInNewWindow) != 0;
  if (mainWebView_ != nullptr) {
    mainWebView_->NavigatePost(address.c_str(), post.empty() ? nullptr : post.c_str(), new_window ? TRUE : FALSE,
                               nullptr);
  }
  if (labelBar_ != nullptr) labelBar_->SelectTab(0);
  // The log line shows the address as expanded, the secrets masked.
  std::string logged_address = trimmed;
  lobby::ExpandUrlMacros(logged_address, 0, macroValues(), MacroSecrets::kHideForLog);
  std::string logged_post = raw_post;
  if (!logged_post.empty()) lobby::ExpandUrlMacros(logged_post, 0, macroValues(), MacroSecrets::kHideForLog);
  engine::WriteLog(0, "Navigate2(URL: %s, POSTDATA: %s, OpenNewWindow: %s)", logged_address.c_str(),
                   logged_post.c_str(), new_window ? "TRUE" : "FALSE");
}

}  // namespace lobby
