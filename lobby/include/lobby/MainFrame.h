// The lobby's root element and message hub. This part holds the module
// bindings (login and catalogue), the room-module registry and the open room
// panels, the copy of the login record and the property values the URL
// macros read, and the opening of web pages in the main web view. Its
// children (tab bar, main web view, message panel) are reached through the
// pointers the frame's creation sets.
#pragma once

#include "engine/gui/gui.h"
#include "engine/signal/signal.h"
#include "engine/window/window_helpers.h"
#include "lobby/ContactsHost.h"
#include "lobby/GameLaunch.h"
#include "lobby/InfoCard.h"
#include "lobby/InfoCardPanel.h"
#include "lobby/LobbyServices.h"
#include "lobby/OnlineCountService.h"
#include "lobby/PanelModules.h"
#include "lobby/PatchManagerProxy.h"
#include "lobby/PlayTimeReminder.h"
#include "lobby/SidePanels.h"
#include "lobby/SkinChooser.h"
#include "lobby/TrayIcon.h"
#include "lobby/UrlMacros.h"
#include "panel/AutoLoginRecord.h"
#include "panel/LoginRecord.h"
#include "panel/LoginServerRecord.h"
#include "panel/RoomRecord.h"
#include "room/TableRoomPanel.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CatalogNode;
class CatalogPanelInterface;
class GameCatalogObject;
class LoginPanelInterface;
struct WebUrlEntry;
class ServerSession;

namespace engine {
class uiButton;
class uiStyleCtrl;
class uiTextCtrl;
}  // namespace engine

namespace lobby {

class BinderHost;
class CommandLineOptions;
class NoticeBar;
class PanelBar;
class SkinChooser;
class SplitBar;
class TitleBar;
class LabelBar;
class TitleBanner;
class WebViewElement;

class MainFrame : public engine::GUI,
                  public engine::SlotReceiver,
                  public LobbyCommandSink,
                  public OnlineCountHandler,
                  public UpdateListener,
                  public widgets::MsgDlgListener {
 public:
  static constexpr const char* kElementName = "主游戏框架";
  // Message flags of ShowMessage: icon bits and the buttons in the low bits.
  static constexpr uint32_t kMessageError = 0x4000;
  static constexpr uint32_t kMessageInformation = 0x2000;

  // Registers the frame as the process's lobby command handler (the one
  // before it comes back with the frame's end); with the lobby's transport
  // it makes its online-count service and its server session; it makes and
  // starts the update client (CreatePatchManagerProxy).
  MainFrame();
  ~MainFrame() override;

  // The lobby commands of the frame's components; 0.
  int32_t OnCommand(uint32_t code, uintptr_t a, uintptr_t b) override;

  // --- the window (Part of the frame's window handling) ---
  static constexpr int32_t kMinWidth = 1024;
  static constexpr int32_t kMinHeight = 738;
  static constexpr int kGripSize = 15;
  static constexpr int kBossKeyId = 1000;
  static constexpr UINT kRegisterRoomWindow = 0x18CA;
  static constexpr UINT kUnregisterRoomWindow = 0x18CB;
  static constexpr UINT kRoomWindowMoved = 0x18CC;
  static constexpr UINT kCloseAllRooms = 0x450;
  static constexpr UINT kReleaseRoomPanel = 0x451;
  static constexpr UINT kModuleNotify = 0x2400;
  static constexpr UINT kAutoLoginMessage = 0x5006;
  static constexpr UINT_PTR kPlayTimeDisplayTimer = 20000;
  static constexpr UINT_PTR kPlayTimeReminderTimer = 20001;
  static constexpr UINT_PTR kOnlineCountTimer = 10000;
  static constexpr UINT kTrayCallback = 6581;
  static constexpr UINT kUnreadTrayCallback = 6582;
  static constexpr int32_t kCloseQuestion = 1379;
  static constexpr int32_t kGameDownloadQuestion = 1380;
  static constexpr int32_t kContactsDownloadQuestion = 1382;
  static constexpr int32_t kLobbyUpdateQuestion = 22117;
  static constexpr int32_t kReminderMessageId = 0x7777;
  static constexpr uint32_t kUnreadCount = 0x3001;
  static constexpr uint32_t kBroadcast = 0x3002;
  static constexpr uint32_t kPropsReceived = 0x5008;
  static constexpr UINT kReloginCommand = 20000;     // menu commands of the window
  static constexpr UINT kFirstLinkCommand = 20001;   // .. 20008: commands 0x202 .. 0x209
  static constexpr UINT kContactsCommand = 21000;
  static constexpr UINT kSideViewTipCollapse = 2004;  // the panel bar's two tooltip tools
  static constexpr UINT kSideViewTipExpand = 2005;
  static constexpr uint32_t kSkinButtonClick = 544;
  static constexpr uint32_t kSkinColourChosen = 2024;
  static constexpr uint32_t kLoginSkinNotify = 0x5011;
  static constexpr uint32_t kCatalogSkinNotify = 0x2005;

  // The frame's creation steps; 0 when a fatal element cannot be made.
  BOOL OnCreate(int32_t width, int32_t height) override;
  // The frame fills its window: a new window size lays it out again.
  void OnParentSize(int32_t width, int32_t height) override;
  // The layout of the frame's elements and the window's rounded region.
  void OnSize(int32_t width, int32_t height) override;
  // The skin button's click and the skin panel's colour choice (2024).
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  engine::uiStyleCtrl* mainViewFrame() const { return mainView_; }
  engine::uiStyleCtrl* statusBar() const { return statusBar_; }
  // Every message of the shell window (the frame is its callback element).
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Module notifications (0x2400) by their source window: the message
  // panel, the login panel, the catalogue panel, else a room. 0.
  virtual LRESULT OnModuleNotify(WPARAM sender, uint32_t code, uintptr_t a, uintptr_t b);
  // A click on a link (5), root (1) or game (4) of the game tree. 1; 0 for null.
  int OnGameTreeClick(CatalogNode* item);
  int OnGameTreeMenu(CatalogNode* item);
  // The contacts broadcast: (a, b) to every room first (code 3); the JSON
  // text is a, or b when a is 0 (the contacts host sends {0x3002, 0, text});
  // "mode" 1 queues its text on the announcement strip. 1 for a text that
  // is no JSON.
  LRESULT OnBroadcast(uintptr_t a, uintptr_t b);
  // WM_DESTROY: play time saved, update client and online counts stopped,
  // exit promotions started.
  void OnDestroy();
  // 1 when the lobby may close now; with rooms open the question 1379 is
  // asked and the answer decides.
  int CanClose();
  // The answer of a question the frame asked.
  virtual void OnQuestionAnswer(int32_t id, uint32_t answer, uintptr_t context);
  // WM_COMMAND of the window: relogin, the toolbar links and the contacts
  // window as lobby commands.
  void OnMenuCommand(UINT message, WPARAM command, LPARAM lparam);
  // The play-time reminder's display and message signals.
  void OnReminderText(uint32_t colour, const char* text);
  void OnReminderMessage(uint32_t colour, const char* text);
  // The side panel's item signal: the information card shown for the item
  // and its window centred over the lobby window, its size unchanged.
  void OnPanelBarItem(void* item);
  // The information card (not owned; none: its steps are skipped).
  void SetInfoCard(InfoCard* card) { infoCard_ = card; }
  // The card in use: the frame's own unless another was set.
  InfoCard* infoCard() const { return infoCard_; }
  // Tools 2005 and 2004 of the window: their places while the side panel is
  // shown, empty otherwise.
  void SetSideViewTips(BOOL shown);
  // The keys only reach the debugger output.
  void OnKey(UINT key, LPARAM lparam, BOOL down) override;
  void OnChar(UINT character, LPARAM lparam) override;
  void OnSysKey(UINT key, LPARAM lparam, BOOL down) override;
  void OnSysChar(UINT character, LPARAM lparam) override;
  // 0x5008: the props values of the login record and the props page.
  void OnPropsReceived();
  // 0x3001 of the contacts host: the badge and the tray icon follow.
  void OnUnreadCount(uint32_t count);
  engine::uiTextCtrl* playTimeLabel() const { return playTimeLabel_; }
  // The boss key: hides or brings back the lobby, the engine windows of the
  // desktop and the tray icon.
  void ToggleBossKey();
  // A top-level window of an engine ("VeskGuiWindow..." or "VESK'S GAME
  // ENGINE..."): hidden, or shown normal. 1 to go on enumerating.
  static BOOL ShowEngineWindows(HWND window, BOOL show);
  BOOL bossKeyRegistered() const { return bossKeyRegistered_; }
  // Room windows registered with 0x18CA, in order (duplicates kept).
  const std::vector<HWND>& roomWindows() const { return roomWindows_; }
  // 0x5006 to the login panel's window, synchronous; 0 without a window.
  LRESULT SendAutoLoginRecord(const AutoLoginRecord& record);
  // The update client's start: platform name, start, listener, versions
  // file; WM_QUIT is posted when it asks to quit.
  void StartPatchManager(PatchManagerProxy* client);
  // The command line the frame reads at creation (the process's own when
  // none is given).
  void SetCommandLine(std::vector<std::string> words) { commandLine_ = std::move(words); }
  TitleBar* titleBar() const { return titleBar_; }
  PanelBar* panelBar() const { return panelBar_; }
  SplitBar* splitBar() const { return splitBar_; }
  NoticeBar* announcement() const { return announcement_; }
  SkinChooser* skinPanel() const { return skinPanel_; }

  // --- children the frame's creation sets ---
  void SetLabelBar(LabelBar* bar) { labelBar_ = bar; }
  void SetMainWebView(WebViewElement* view) { mainWebView_ = view; }
  // The message panel and the user information panel, made on first use
  // (null when they cannot be made).
  MessagePanel* GetMessagePanel();
  UserInfoPanel* GetUserInfoPanel();
  // The window at the middle of the main window, its size unchanged.
  void CenterOverMainWindow(HWND window, int32_t width, int32_t height);
  // A button of the message panel ended a question: OnQuestionAnswer.
  void OnMsgDlgResult(uint32_t result, uint32_t id, uint32_t) override;
  void SetTitleBanner(TitleBanner* banner) { titleBanner_ = banner; }
  LabelBar* labelBar() const { return labelBar_; }
  WebViewElement* mainWebView() const { return mainWebView_; }

  // A message to the player with MsgDlg's flags (icon bits, buttons in the
  // low bits), the question id and its context: to the message panel (the
  // answer comes to OnQuestionAnswer), or a system message box when the
  // panel cannot be made. 1.
  virtual int ShowMessage(const char* text, uint32_t flags, int32_t id, uintptr_t context);

  // --- module bindings ---
  BoundPanelModule& loginModule() { return login_; }
  BoundPanelModule& catalogModule() { return catalog_; }
  CatalogPanelInterface* catalogPanel() const;
  LoginPanelInterface* loginPanel() const;
  ModuleRegistry& moduleRegistry() { return registry_; }

  // --- companions the frame's creation gives (none: their steps are skipped) ---
  // A client given here is not ended by the frame's destruction.
  void SetPatchManager(PatchManagerProxy* client);
  PatchManagerProxy* patchManager() const { return patchManager_; }
  // The frame becomes the service's handler.
  void SetOnlineCountService(OnlineCountService* service);
  OnlineCountService* onlineCountService() const { return onlineCounts_; }
  // The contacts module's host (not owned; none: its steps are skipped).
  void SetContactsHost(ContactsHost* host) { contactsHost_ = host; }
  ContactsHost* contactsHost() const { return contactsHost_; }
  // The lobby server session of the binding commands 0x801 and 0x802, and
  // the server it connects to (each login's server, see OnLoginDone).
  void SetServerSession(ServerSession* session) { serverSession_ = session; }
  void SetServerAddress(uint16_t port, const std::string& host) {
    serverPort_ = port;
    serverHost_ = host;
  }
  uint16_t serverPort() const { return serverPort_; }
  const std::string& serverHost() const { return serverHost_; }
  ServerSession* serverSession() const { return serverSession_; }
  // The contacts host's session, handed to each new room (host code 2).
  void SetContactsSession(void* session) { contactsSession_ = session; }
  // The skin panel's latest colour, handed to each new room (code 4).
  void SetSkinTint(const SkinTintNotice& tint) { skinTint_ = tint; }
  const std::optional<SkinTintNotice>& skinTint() const { return skinTint_; }

  // --- lobby services ---
  // A finished login: counts it, copies the login block (its server is the
  // server session's from now on) and the record,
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
  void OnPackagesDone(const std::vector<ResultRecord>& results) override;
  void OnUpdateFailed(int32_t code, const char* text) override;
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
  // Copies the record (null: the copy as it is) and hands it to the player
  // card and the catalogue panel; the area values go to the environment.
  int SetLoginRecord(const LoginRecord* record);
  int SetLoginRecord(const LoginRecord& record) { return SetLoginRecord(&record); }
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
  std::unique_ptr<MessagePanel> messagePanel_;
  std::unique_ptr<UserInfoPanel> userInfoPanel_;
  std::unique_ptr<InfoCardPanel> ownInfoCard_;  // the card the frame makes for itself
  TitleBanner* titleBanner_ = nullptr;
  PatchManagerProxy* patchManager_ = nullptr;
  OnlineCountService* onlineCounts_ = nullptr;
  void* contactsSession_ = nullptr;
  ContactsHost* contactsHost_ = nullptr;
  InfoCard* infoCard_ = nullptr;
  bool contactsFirstCheck_ = true;
  bool exitPromotions_ = true;  // cleared when a lobby update is installed
  ServerSession* serverSession_ = nullptr;
  bool ownsPatchManager_ = false;  // made by the construction
  std::unique_ptr<OnlineCountService> ownOnlineCounts_;
  std::unique_ptr<ServerSession> ownServerSession_;
  uint16_t serverPort_ = 0;
  std::string serverHost_;
  std::optional<SkinTintNotice> skinTint_;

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
  // A package that is missing or outdated: the queue check and the question
  // (id and context) to download or update it. 1 for a question.
  int AskForPackage(int installed, int32_t code, const std::string& title, int32_t questionId, uintptr_t context);
  // Command 0x103.
  int OpenContacts();
  void LoginContactsHost();
  // Command 0x401.
  void ShowUserInfo();
  BOOL CreateElements(int32_t width, int32_t height);
  // Command 1: a finished login.
  void RunLoginSteps(int32_t areaId, int32_t areaTypeId);
  void ReadCommandLineLogin();
  void ApplyWebUrlSettings();
  void NotifyRoomWindowsMoved(WPARAM wparam, LPARAM lparam);
  void LaunchExitPromotions();

  engine::ResizeGrip grip_{0, kGripSize};
  std::vector<HWND> roomWindows_;
  std::vector<std::string> commandLine_;
  BOOL bossKeyRegistered_ = FALSE;
  HWND hotKeyWindow_ = 0;
  char baseDirectory_[MAX_PATH] = {};
  LobbyStyleCtrl* background_ = nullptr;
  engine::uiStyleCtrl* backgroundMask_ = nullptr;
  engine::uiStyleCtrl* listBackground_ = nullptr;
  LobbyStyleCtrl* statusBar_ = nullptr;
  LobbyStyleCtrl* mainView_ = nullptr;
  TitleBar* titleBar_ = nullptr;
  SplitBar* splitBar_ = nullptr;
  PanelBar* panelBar_ = nullptr;
  NoticeBar* announcement_ = nullptr;
  engine::uiTextCtrl* playTimeLabel_ = nullptr;
  SkinChooser* skinPanel_ = nullptr;
  engine::uiButton* skinButton_ = nullptr;
  std::unique_ptr<BinderHost> binder_;
};

// '%' and two hexadecimal digits give that byte, '+' a blank.
std::string PercentDecode(const std::string& text);

// "open_im" of web entry 17 at the latest login (0 before).
int32_t OpenIm();

// x + visible width and y + visible height (0 for a hidden size); 0 for null.
int32_t GetElementRight(engine::GUI* element);
int32_t GetElementBottom(engine::GUI* element);

// The frame while one is created (set at the start of its creation).
MainFrame* CurrentMainFrame();

// The record of the four options "-a", "-n", "-u" and "-s", all given and
// non-empty, with the area of ZK_ENVAR_AREAID; nothing otherwise. The log
// line shows the password as "********".
std::optional<AutoLoginRecord> AutoLoginFromOptions(const CommandLineOptions& options, int distinctOptions,
                                                    std::string* logLine);

}  // namespace lobby
