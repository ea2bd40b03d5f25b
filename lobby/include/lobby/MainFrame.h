// The lobby's root element and message hub. This part holds the module
// bindings (login and catalogue), the room-module registry and the open room
// panels, the copy of the login record and the property values the URL
// macros read, and the opening of web pages in the main web view. Its
// children (tab bar, main web view, message panel) are reached through the
// pointers the frame's creation sets.
#pragma once

#include "engine/gui/gui.h"
#include "lobby/GameLaunch.h"
#include "lobby/LobbyServices.h"
#include "lobby/OnlineCountService.h"
#include "lobby/PanelModules.h"
#include "lobby/PatchManagerProxy.h"
#include "lobby/PlayTimeReminder.h"
#include "lobby/TrayIcon.h"
#include "lobby/UrlMacros.h"
#include "panel/LoginRecord.h"
#include "panel/LoginServerRecord.h"
#include "panel/RoomRecord.h"
#include "room/TableRoomPanel.h"

#include <array>
#include <map>
#include <optional>
#include <string>

class CatalogNode;
class CatalogPanelInterface;
class GameCatalogObject;
class LoginPanelInterface;
struct WebUrlEntry;

namespace widgets {
class MsgDlg;
}

namespace lobby {

class LabelBar;
class TitleBanner;
class WebViewElement;

class MainFrame : public engine::GUI, public LobbyCommandSink, public OnlineCountHandler, public UpdateListener {
 public:
  static constexpr const char* kElementName = "主游戏框架";
  // Message flags of ShowMessage: icon bits and the buttons in the low bits.
  static constexpr uint32_t kMessageError = 0x4000;
  static constexpr uint32_t kMessageInformation = 0x2000;

  // Registers the frame as the process's lobby command handler (the one
  // before it comes back with the frame's end).
  MainFrame();
  ~MainFrame() override;

  // The lobby commands; 0 for every code until the command table lands.
  int32_t OnCommand(uint32_t code, uintptr_t a, uintptr_t b) override;

  // --- children the frame's creation sets ---
  void SetLabelBar(LabelBar* bar) { labelBar_ = bar; }
  void SetMainWebView(WebViewElement* view) { mainWebView_ = view; }
  void SetMessagePanelWindow(HWND window) { messagePanelWindow_ = window; }
  // The message panel's view: ShowMessage hands its messages there.
  void SetMessageView(widgets::MsgDlg* view) { messageView_ = view; }
  void SetTitleBanner(TitleBanner* banner) { titleBanner_ = banner; }
  LabelBar* labelBar() const { return labelBar_; }
  WebViewElement* mainWebView() const { return mainWebView_; }

  // A message to the player with MsgDlg's flags (icon bits, buttons in the
  // low bits), the question id and its context: to the message view, or a
  // system message box while there is none. 1.
  virtual int ShowMessage(const char* text, uint32_t flags, int32_t id, uintptr_t context);

  // --- module bindings ---
  BoundPanelModule& loginModule() { return login_; }
  BoundPanelModule& catalogModule() { return catalog_; }
  CatalogPanelInterface* catalogPanel() const;
  LoginPanelInterface* loginPanel() const;
  ModuleRegistry& moduleRegistry() { return registry_; }

  // --- companions the frame's creation gives (none: their steps are skipped) ---
  void SetPatchManager(PatchManagerProxy* client) { patchManager_ = client; }
  PatchManagerProxy* patchManager() const { return patchManager_; }
  // The frame becomes the service's handler.
  void SetOnlineCountService(OnlineCountService* service);
  OnlineCountService* onlineCountService() const { return onlineCounts_; }
  // The contacts host's session, handed to each new room (host code 2).
  void SetContactsSession(void* session) { contactsSession_ = session; }
  // The skin panel's four colour values, handed to each new room (code 4).
  void SetSkinTint(const SkinTintRecord& tint) { skinTint_ = tint; }

  // --- lobby services ---
  // A finished login: counts it, copies the login block and the record,
  // loads the user's catalogues, announces the packages and hands over the
  // combined package. 0.
  int OnLoginDone(int32_t areaId, int32_t areaTypeId);
  // "gamecatalog_1.zip", or "unattachedgamecatalog_1.zip" for an area type
  // above 0, of the user folder; the banner; the online centres. 1.
  int LoadUserCatalogs(int32_t areaId, int32_t areaTypeId);
  void ReloadCatalogs(int32_t areaId, int32_t areaTypeId);
  // [WEBURL] of the user's Config.ini: DownLoadLobby (28), Question (29),
  // LobbyTop (26), LobbyTopAd (8), LobbyWebSite (9).
  void SaveWebUrls();
  int AnnouncePackages();
  void OnPackagesInstalled(const std::vector<PackageResult>& results) override;
  void OnUpdateStatus(int32_t code, const char* text) override;
  void CheckCombinedPackage();
  void StartOnlineCountQuery();
  void OnOnlineCounts(OnlineCountMap& counts, CatalogNode* node) override;

  int32_t loginCount() const { return loginCount_; }
  const LoginServerRecord& loginBlock() const { return loginBlock_; }
  // Package name -> the game-tree item that asked for it (or none).
  std::map<std::string, CatalogNode*>& pendingInstalls() { return pendingInstalls_; }
  // The context of the latest question with that id (0 when none).
  uintptr_t QuestionContext(int32_t id) const {
    const auto it = questionContexts_.find(id);
    return it != questionContexts_.end() ? it->second : 0;
  }

  // --- room opening (Parts 4.108, 4.110) ---
  // A double click on a game (4), site (6) or room (7) item: 1 when handled
  // (every update question included), 0 when nothing could be opened.
  int EnterFromTree(CatalogNode* item);
  // 1 when the room is shown (new tab, switched tab, or the limit message),
  // 0 when the module or the panel cannot be made.
  int OpenRoomPanel(const RoomRecord* record);
  // The room server of the room's group on the first tested line. 1.
  int ChooseFastestServer(RoomRecord* record);
  // WM_PARENTNOTIFY of a destroyed room window: its tab is dropped and 0x451
  // posted to the shell window.
  void OnRoomWindowDestroyed(WPARAM wparam, HWND window);
  // 0x451: the room's panel leaves the map and is released.
  void ReleaseRoomPanel(HWND window);
  // Notification 0 of a room window: when its panel agrees, 0x2300 is posted.
  void LeaveRoom(HWND window);

  // --- play time (Parts 4.111, 4.217) ---
  PlayTimeReminder& playTime() { return playTime_; }
  TrayIcon& trayIcon() { return trayIcon_; }
  // WM_TIMER 20000 and 20001 of the shell window.
  void OnPlayTimeTimer(UINT_PTR id);

  // --- room panels: room window -> its panel ---
  // For the room opening; a window already present keeps its panel (0).
  int AddRoomPanel(HWND window, TableRoomPanelInterface* panel);
  int CloseAllRoomPanels();
  void MoveRoomPanels(int32_t x, int32_t y, int32_t width, int32_t height);
  // 1 when every room may close; the first refusal shows
  // "请先关闭游戏客户端或退出房间游戏！" and gives 0.
  int CanCloseRooms();
  int RoomMayLeave(HWND window);
  void RequestRoomClose(HWND window);
  int FindRoomPanel(HWND window, TableRoomPanelInterface** panel);
  // The panel is not released: the caller does that.
  int RemoveRoomPanel(HWND window);
  size_t RoomPanelCount() const { return roomPanels_.size(); }
  // Rooms, registry, message panel, catalogue, login: in this order.
  void ReleasePanelModules();

  // --- the account ---
  void SetLoginRecord(const LoginRecord& record) { loginRecord_ = record; }
  const LoginRecord& loginRecord() const { return loginRecord_; }
  void SetPropertyValues(const std::array<int32_t, 3>& values) { propertyValues_ = values; }
  const std::array<int32_t, 3>& propertyValues() const { return propertyValues_; }
  // The record copy and the charm (the second property value).
  MacroValues macroValues() const { return MacroValues{&loginRecord_, propertyValues_[1]}; }
  int ExpandUrlMacros(std::string& text, uint32_t timestamp) const;

  // --- web addresses and pages ---
  std::string GetWebUrlText(int32_t number) const;
  int GetWebUrlRecord(int32_t number, WebUrlEntry* record) const;
  // "$POPUP$" anywhere asks for a new window; then the template forms.
  void ShowWebView(const char* url_template, const char* post_data, uint32_t flags);
  // Trimmed, macros expanded, navigated; the tab bar goes to the lobby tab.
  void NavigateMainView(const char* url, const char* post_data, uint32_t flags);

  // A game without rooms, with the account's values.
  int StartGameProcess(const GameLaunch& launch) const { return lobby::StartGameProcess(launch, macroValues()); }

 private:
  LobbyCommandSink* previousSink_ = nullptr;
  LabelBar* labelBar_ = nullptr;
  WebViewElement* mainWebView_ = nullptr;
  HWND messagePanelWindow_ = 0;
  widgets::MsgDlg* messageView_ = nullptr;
  TitleBanner* titleBanner_ = nullptr;
  PatchManagerProxy* patchManager_ = nullptr;
  OnlineCountService* onlineCounts_ = nullptr;
  void* contactsSession_ = nullptr;
  std::optional<SkinTintRecord> skinTint_;

  BoundPanelModule login_;
  BoundPanelModule catalog_;
  ModuleRegistry registry_;
  std::map<HWND, TableRoomPanelInterface*> roomPanels_;

  LoginRecord loginRecord_{};
  std::array<int32_t, 3> propertyValues_{};

  int32_t loginCount_ = 0;
  LoginServerRecord loginBlock_{};
  std::map<std::string, CatalogNode*> pendingInstalls_;
  std::map<int32_t, uintptr_t> questionContexts_;  // question id -> its context
  PlayTimeReminder playTime_;
  TrayIcon trayIcon_;

  int RunUpdateGate(CatalogNode* gameItem, const std::string& gameTitle);
};

}  // namespace lobby
