// The login dialog: the root element of the login panel's window, with
// every control of the login screen, the two fold-out areas (proxy
// settings, soft keyboard), the message window and the state of a login.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/controls/button.h"
#include "engine/controls/style_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "engine/shell/base_wnd.h"
#include "panel/AutoLoginRecord.h"
#include "panel/LoginRecord.h"
#include "panel/LoginServerRecord.h"
#include "outside/transport.h"
#include "signin/DialogElements.h"
#include "signin/LoginConnection.h"
#include "signin/LoginSettings.h"
#include "signin/ProxyPanel.h"
#include "signin/PushedFiles.h"
#include "signin/RememberedAccounts.h"
#include "signin/ServerLineTest.h"
#include "signin/ServerLists.h"
#include "signin/SkinComboBox.h"
#include "signin/WebViewerLaunch.h"
#include "widgets/MsgDlg.h"
#include "widgets/VirtualKeyboard.h"

class GameCatalogObject;
class TiXmlDocument;

namespace signin {

// The dialog's message box: a popup window of its own holding the login
// build of MsgDlg, made on first use, hidden between uses.
class MessagePanel : public engine::BaseWnd {
 public:
  static constexpr int32_t kWidth = 398;
  static constexpr int32_t kHeight = 169;
  BOOL OnInitialize(engine::GuiShell* shell) override;
  BOOL ShowOnStart(engine::GuiShell* shell) override;
  BOOL OnClose(engine::GuiShell* shell) override;
  // Makes the window on first use (owned by `parent`); 1 when it shows.
  int32_t Show(HWND parent, const char* text, uint32_t flags, widgets::MsgDlgListener* listener);
  void Hide();
  // 6 x the bytes of the longest line + 140 from 20 bytes on, never below 320.
  static int32_t WidthFor(const char* text);
  widgets::MsgDlg* box() const { return box_; }

 private:
  widgets::MsgDlg* box_ = nullptr;
};

// The registry key whose subkeys a login into areas 1056 and 1088 leaves
// behind; the dialog deletes them when it goes.
inline constexpr const char* kRememberedNamesKey = "Software\\QMH系统\\Login\\UserName";
// Deletes the key's subkeys one by one, stopping at the first that cannot
// be enumerated (32-character buffer) or deleted.
void DeleteRememberedNames();

// Opens a web address with the shell's "open" verb, only http or https;
// false (and logged) for anything else.
bool OpenWebAddress(HWND owner, const std::string& address);

// Questions the message box may be asking.
enum PendingQuestion : int32_t {
  kNoQuestion = 0,
  kSavePasswordQuestion = 1,
  kInputNotice = 3,
  kDeleteAccountQuestion = 4,
};

class SignInDialog : public engine::GUI,
                     public ProxyMessageTarget,
                     private widgets::MsgDlgListener,
                     private LoginEvents {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static constexpr int32_t kFoldHeight = 155;
  static constexpr int32_t kDragBand = 75;
  static constexpr uint32_t kTextColour = 0xFF000000u;
  static constexpr uint32_t kTitleColour = 0xFF7B3D00u;

  // The transport's factory; the module keeps it.
  explicit SignInDialog(QTPInterfaceFn transport);
  ~SignInDialog() override;

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t local_x, int32_t local_y, int32_t state) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // One queued packet of the login connection, the two server tests, then
  // the element's own update.
  BOOL OnUpdate(float seconds) override;

  // ---- what the panel asks of the dialog
  void SetOwnerWindow(HWND owner) { owner_ = owner; }
  HWND ownerWindow() const { return owner_; }
  // Before the panel is shown (server lists, boxes, hints).
  void Refresh();
  void SetLobbyValue(int value) { lobbyValue_ = value; }
  int lobbyValue() const { return lobbyValue_; }
  void ApplyShowKeys();
  LoginRecord& loginRecord() { return loginRecord_; }
  LoginServerRecord& serverRecord() { return serverRecord_; }
  int32_t selectedNetworkType() const { return selectedNetworkType_; }
  void SetGameCatalog(GameCatalogObject* catalog) { catalog_ = catalog; }
  // The player closed the panel: 0x5001 to the owner.
  void NotifyLoginCancel();
  // The panel is hidden: inputs back, accounts and settings saved.
  void SaveAccountsAndSettings();

  // ---- the dialog's own operations
  void ToggleProxyArea() { ToggleArea(true); }
  void ToggleKeyboardArea() { ToggleArea(false); }
  bool proxyOpen() const { return proxyOpen_; }
  bool keyboardOpen() const { return keyboardOpen_; }
  void EnableInputs(bool enabled);
  void LoadPanelSettings();
  void LoadLoginSettings();
  void SaveLoginSettings();
  const PanelSettings& panelSettings() const { return panel_; }
  const LoginSettings& loginSettings() const { return login_; }
  bool guestMode() const { return guest_; }
  // The address of a web address entry of this type ("" when none).
  std::string WebAddressOf(int type) const;
  // ---- server lists and web addresses
  static constexpr int32_t kAccountBoxId = 8213;
  static constexpr int32_t kServerBoxId = 8212;
  // AppConfig.xml of the area folder.
  void LoadAppConfig();
  // The catalogue file of the user folder for the area type; 1 when read.
  int32_t LoadCatalogServers(int32_t areaId, int32_t areaTypeId);
  int32_t ReadCatalogServerXml(int32_t areaTypeId, const TiXmlDocument& document);
  // Probes every login server / every test server at once.
  void StartLobbyServerTest();
  void StartGameServerTest();
  // After the login server's files: the game servers to the catalogue,
  // the game test, then the end of the login (its result).
  int32_t PublishGameServers();
  ServerLists& serverLists() { return lists_; }
  const ServerLists& serverLists() const { return lists_; }
  int32_t currentAreaId() const { return lists_.areaId; }
  int32_t currentAreaTypeId() const { return lists_.areaTypeId; }

  // ---- server box and server-line tests
  int32_t FillServerBox(int32_t area);
  int32_t SelectLastServer(int32_t area);
  bool IsAutoServerLabel(const char* text) const;
  int32_t FindServerEntry(int32_t area, const char* name, ServerEntry* out) const;
  // Selects the entry and starts the login connection to it.
  void ConnectToServer(const ServerEntry& entry);
  void StopLobbyServerTest();
  void StopGameServerTest();
  void TickLobbyServerTest();
  void TickGameServerTest();
  void ChooseBestLobbyServer();
  // Formats (at most 8191 characters), logs the text as it is and shows it
  // in the status line; 1.
  int32_t SetStatusText(const char* format, ...) __attribute__((format(printf, 2, 3)));
  std::string statusText() const;
  const ServerEntry& selectedServer() const { return selected_; }
  bool lobbyTestRunning() const { return lobbyTestStart_ != 0; }
  bool gameTestRunning() const { return gameTestStart_ != 0; }
  struct LobbyProbe {
    std::unique_ptr<ServerLineTest> probe;
    ServerEntry server;
  };
  struct GameProbe {
    std::unique_ptr<ServerLineTest> probe;
    GameServerEntry server;
  };
  const std::vector<LobbyProbe>& lobbyProbes() const { return lobbyProbes_; }
  const std::vector<GameProbe>& gameProbes() const { return gameProbes_; }
  SkinComboBox* accountBox() const { return accountBox_.get(); }
  SkinComboBox* serverBox() const { return serverBox_.get(); }
  LoginConnection* loginConnection() const { return loginLink_.get(); }
  void CreateAccountAndServerBoxes();
  int32_t ReloadLists();
  std::string GetServerText() const;

  // ---- remembered accounts and the account box
  // The account file's key from this computer's hardware text.
  void KeyAccountCodec();
  // Empties the list, then reads CustomInfo.dat (or imports the legacy file).
  void LoadAccounts();
  void SaveAccounts();
  void ReadAccountXml(const char* text, size_t length);
  // PlayNook/Userinfo.dat into the list, then CustomInfo.dat is written.
  void ImportLegacyAccounts();
  AccountList& accounts() { return accounts_; }
  const AccountList& accounts() const { return accounts_; }
  // An entry belongs to the area when its AreaID is the area, or 0 while
  // the area is the current one.
  bool BelongsToArea(const UserInfoEntry& entry, int32_t area) const;
  int32_t FillAccountBox(int32_t area);
  int32_t SelectLastAccount(int32_t area);
  int32_t SelectAccount(const char* name, int32_t area);
  int32_t DeleteSelectedAccount(int32_t area);
  void ClearAccountFields();
  std::string GetAccountText() const;
  std::string GetPasswordText() const;
  void SetAnonymousMode(int32_t inputsEnabled);
  int32_t RememberAccount(LoginRecord& record);
  bool savePasswordChecked() const;
  void SetSavePasswordChecked(bool checked);

  // The message window (Part of the login's answers too).
  void ShowMessage(const char* text, uint32_t flags) override;
  MessagePanel& messagePanel() { return messages_; }
  // 1 first button, 2 second.
  void OnMessageAnswer(uint32_t answer);
  int32_t pendingQuestion() const { return pending_; }
  void SetPendingQuestion(int32_t code) { pending_ = code; }

  // ---- login start, files and completion
  void LoginButtonPressed(bool keepLoginType);
  void ConnectSelectedServer();
  // A file reply of the login server; 1.
  int32_t OnFileChunk(const char* name, uint32_t chunkCount, uint32_t chunkIndex, uint32_t length, const uint8_t* data);
  int32_t NotifySelectedArea();
  int32_t NotifyLoginDone();
  // ---- web pages, the viewer and the lobby's requests
  // Starts WebViewer for the page (owner: the panel window); non-zero when
  // it started.
  int32_t LaunchWebViewer(const char* title, const std::string& url, int width, int height, bool showWindow,
                          bool noScroll);
  void OpenRegisterPage();
  void OpenPasswordRecoveryPage();
  void OpenDownloadPage();
  void OpenQuestionPage();
  // 0x5010 (real-name page) and 0x5011 (skin tint); 0.
  int32_t OnLobbyRequest(uint32_t code, uintptr_t a, uintptr_t b);
  // A viewer this dialog started that still runs.
  bool IsOwnWebViewer(DWORD pid) const;
  const std::vector<WebViewerProcess>& webViewers() const { return viewers_; }
  uint32_t areaTitleColour() const { return titleColour_; }

  // ---- the panel window's messages (the dialog holds the callback role)
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  // A PanelNotifyRecord of message 0x2400 from `source`.
  virtual LRESULT OnHostNotify(HWND source, uint32_t code, uintptr_t a, uintptr_t b);
  // A JSON answer of WebViewer; 1 parsed, 0 not.
  int32_t HandleWebPageRequest(size_t length, const char* data);
  void ApplyAccountInfo(const std::string& username, const std::string& password, const std::string& saveinfo);
  // Message 0x5006; 1.
  int32_t AutoLogin(const AutoLoginRecord* record);

  // ---- hint texts by result code (used before the built-in texts)
  // Config\message.xml of the area folder; 1, or 0 when it cannot be read.
  int32_t LoadAuthHints();
  int32_t SetAuthHintMsg(int32_t code, const char* text);
  std::string GetAuthHintMsg(int32_t code) const;
  bool catalogReloadPending() const { return reloadCatalog_; }
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;

 private:
  void OnMsgDlgResult(uint32_t result, uint32_t value1, uint32_t value2) override;
  void ToggleArea(bool proxy);
  void GrowWindow(int32_t dy);
  void ApplyGuestLook();
  bool CreateControls();

  void SetAccountText(const char* text);
  void SetPasswordText(const char* text);
  // The first entry of the area with the name (letter case ignored).
  AccountList::iterator FindAccount(int32_t area, const char* name);
  void CreateLoginSocket();
  // The props attributes request and the end of a login.
  void RequestPropsAttributes();
  int32_t CompleteLogin() { return NotifyLoginDone(); }
  void PlaceBoxes();
  void StartEnteredLogin();
  void EmptyBoxes();
  void FillBoxes();
  LoginRequest MakeLoginRequest() const;
  void CentreStatus();
  // Enables the panel window's parent and brings it to the front.
  void GiveParentBack();
  void RefuseInput(const char* status, const char* message);
  void OpenWebPage(int type, const char* title, int width, int height, bool noScroll);
  std::string UserFolder() const;

  // LoginEvents
  void LoginStatus(const std::string& text) override;
  void LoginNotify(uint32_t code, int32_t a, int32_t b) override;
  void LoginLook(bool busy) override;
  void LoginInputsEnabled() override { EnableInputs(true); }
  void DownloadCenters(const Protocol::V10::RespPatchAgentListBody& list) override;
  bool VersionRefused(uint32_t serverVersion) override;
  void SignedIn(LoginRecord& record) override;
  void SignInRefused(int code, const std::string& text) override;
  void FileVersions(const Protocol::V10::RespFileVerBody& versions) override;
  void FileChunk(const Protocol::V10::RespFileBody& chunk) override;
  void PropsReady(LoginRecord&) override {}
  void LoginLinkLost(const protocol::LinkEvent& event) override;
  void LoginTimedOut() override;


  QTPInterfaceFn transport_;
  HWND owner_ = 0;
  DWORD font_ = 0;
  bool proxyOpen_ = false;
  bool keyboardOpen_ = false;
  bool guest_ = false;
  int lobbyValue_ = 0;
  int32_t selectedNetworkType_ = 0;
  GameCatalogObject* catalog_ = nullptr;
  LoginRecord loginRecord_{};
  LoginServerRecord serverRecord_{};
  PanelSettings panel_;
  LoginSettings login_;
  ServerLists lists_;
  AccountFile accountFile_;
  bool accountKeyed_ = false;
  AccountList accounts_;
  std::string savedAccountText_;
  std::string savedPasswordText_;
  ServerEntry selected_;
  uint32_t lobbyTestStart_ = 0;
  uint32_t gameTestStart_ = 0;
  std::vector<LobbyProbe> lobbyProbes_;
  std::vector<GameProbe> gameProbes_;
  std::unique_ptr<LoginConnection> loginLink_;
  std::string enteredName_;
  std::string enteredPassword_;
  std::string typedAccount_;  // of the last successful sign-in
  int32_t pending_ = kNoQuestion;
  bool reloadCatalog_ = false;
  bool restartLogin_ = false;
  bool forceLoginType_ = false;  // the player's login: login type 1
  DownloadTaskList tasks_;
  std::map<std::string, std::string> fileChecksums_;  // file-version list: name to checksum text
  std::vector<WebViewerProcess> viewers_;
  std::map<int, std::string> hints_;
  uint32_t titleColour_ = kTitleColour;
  bool settingAccountText_ = false;  // no completion of the dialog's own texts
  std::unique_ptr<SkinComboBox> accountBox_;
  std::unique_ptr<SkinComboBox> serverBox_;
  CFont boxFont_;
  MessagePanel messages_;

  WebViewElement* topWeb_ = nullptr;
  WebViewElement* web_ = nullptr;
  engine::uiStyleCtrl* background_ = nullptr;
  engine::GUI* topPicture_ = nullptr;
  ProgressElement* progress_ = nullptr;
  engine::uiTextCtrl* status_ = nullptr;
  engine::uiTextCtrl* areaTitle_ = nullptr;
  engine::GUI* titlePicture_ = nullptr;
  engine::uiButton* close_ = nullptr;
  engine::uiStyleCtrl* formBack_ = nullptr;
  engine::uiTextCtrl* accountLabel_ = nullptr;
  engine::uiTextCtrl* passwordLabel_ = nullptr;
  engine::uiTextCtrl* serverLabel_ = nullptr;
  ItemRow* accountRow_ = nullptr;
  ItemRow* passwordRow_ = nullptr;
  ItemRow* serverRow_ = nullptr;
  PasswordEdit* password_ = nullptr;
  engine::uiButton* register_ = nullptr;
  engine::uiButton* login_button_ = nullptr;
  engine::uiButton* recover_ = nullptr;
  engine::uiButton* download_ = nullptr;
  engine::uiButton* questions_ = nullptr;
  CheckButton* savePassword_ = nullptr;
  CheckButton* autoLogin_ = nullptr;
  CheckButton* anonymous_ = nullptr;
  CheckButton* settings_ = nullptr;
  CheckButton* keyboard_ = nullptr;
  ProxyPanel* proxy_ = nullptr;
  widgets::uiVirtualKeyboard* softKeyboard_ = nullptr;
};

}  // namespace signin
