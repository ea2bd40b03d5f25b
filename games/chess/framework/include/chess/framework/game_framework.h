// The framework root of this generation, `uiGameFramework`: the element
// that the runner adds to the main window. Its create callback reads the
// start data, builds the frame and game-area windows (main-view windows of
// "FrameworkConfig.xml"), places the game view and connects; it routes the
// server's messages (inner ids 0, 1 to 255 and from 256), offers requests
// to its windows, keeps the countdowns and the close countdown, and answers
// its windows through its notification interface.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <map>
#include <string>

#include "chess/engine/gui.h"
#include "chess/framework/framework_link.h"
#include "chess/framework/framework_messages.h"
#include "chess/framework/game_area.h"
#include "chess/framework/game_hooks.h"
#include "chess/framework/launch_data.h"
#include "chess/framework/main_view.h"
#include "chess/framework/match_mode.h"
#include "chess/framework/player_item.h"
#include "chess/framework/props_view.h"
#include "chess/framework/social_requests.h"
#include "chess/framework/user_list.h"
#include "frame/core/countdown_table.h"
#include "protocol/shared_store_client.h"

namespace chess::controls {
class uiRichView;
}
namespace chess::engine {
class uiEditCtrl;
}

namespace chess::framework {

inline constexpr char kFrameworkVersion[] = "1.02.11.601";
inline constexpr char kFrameworkConfig[] = "FrameworkConfig.xml";

// Timers of the framework's window.
enum FrameworkTimer : uint32_t { kTimerAutoClose = 100, kTimerReady = 200, kTimerCountdowns = 400 };

// Notification codes the framework answers.
enum FrameworkNotifyCode : uint32_t {
  kNotifyMenuShow = 11,
  kNotifyMenuEvent = 12,
  kNotifyPlayerMenu = 13,
  kNotifyMicroblog = 16,
  kNotifyReleaseCapture = 3010,
  kNotifyToggleMaximize = 3011,
  kNotifyControlEvent = 3012,
};

// A control's notification from a framework window (code 3012).
struct ControlNotifyRecord {
  char name[64];
  uint32_t code;
  uint32_t a;
  uint32_t b;
};
static_assert(sizeof(ControlNotifyRecord) == 76);

class uiGameFramework : public ::chess::engine::GUI, public LinkHandler {
 public:
  struct Context {
    GameHookTable* hooks = nullptr;
    QTPInterfaceFn transport = nullptr;
    std::string baseDirectory;
    std::string commandLine;  // empty: the process's
    std::string storeDirectory;  // where the store library is looked for; empty: the base directory
  };

  explicit uiGameFramework(Context context);
  ~uiGameFramework() override;

  static const ::engine::EngineTypeInfo kTypeInfo;
  const ::engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }

  // The create callback, the size change, the per-frame keep-alive and the
  // window messages.
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnShellMessage(UINT message, WPARAM wparam, LPARAM lparam, BOOL* handled) override;

  // --- services ---
  // Inner ids of 256 and below, a null body and size 0 are refused (0).
  int SendGameData(uint16_t inner_id, const void* body, uint16_t size);
  int SendMatchText(const char* text);
  int SendChatRecord(const ChatMessage& chat);
  int SendPlayerReady();
  int SendPlayerToPlayer12(uint32_t first_low, uint32_t first_high, uint32_t second_low, uint32_t second_high,
                           uint32_t value1, uint32_t value2);
  int SendPlayerToPlayer13(uint32_t first_low, uint32_t first_high, uint32_t second_low, uint32_t second_high,
                           uint32_t value1, uint32_t value2);
  int SendValuePair14(uint32_t first, uint32_t second);
  int GetMessage2Record(Message2Record* out) const;

  int GetSelfId(uint32_t* low, uint32_t* high) const;
  int ConnectToGameServer();
  int GetPlayer(uint32_t low, uint32_t high, PlayerRecord** out);
  // The own player (by the start record's id); 1 when found.
  int GetSelfPlayer(PlayerRecord** out);
  // The first player (id order) on the seat who is not a spectator (state
  // 5); 1 when found. The ids of that player.
  int GetPlayerBySeat(int16_t seat, PlayerRecord** out);
  int GetPlayerIdBySeat(int16_t seat, uint32_t* low, uint32_t* high);
  // The first player (id order) for which the game view's filter (game slot
  // 5) answers 0; 1 when found.
  int FindPlayerIf(uint32_t flag, uint32_t seat, uint32_t word, PlayerRecord** out);
  std::map<uint64_t, PlayerRecord>& players() { return players_; }

  int SetCountdown(int32_t id, int32_t seconds);
  int GetCountdown(int32_t id, int32_t* seconds) const;
  int OnTimer(uint32_t id);
  // 0: leave now (1); else the close countdown of that many seconds (0).
  int ExitGame(int32_t reason);
  // 0 when the window stays.
  int OnCloseRequest();
  // The close service: timers stopped, the game view told.
  int OnFrameworkClose();
  int autoCloseLeft() const { return autoClose_; }
  void SetPlaying(bool playing) { playing_ = playing; }

  // Window services: groups "FW", "GV", "MN", "BE" or a window's name.
  ::chess::engine::GUI* FindControl(const char* group, const char* key);
  int ControlRequestA(const char* group, const char* key);
  int ControlRequestB(const char* group, const char* key);
  int SendWindowRequest(const char* group, uint32_t code, void* buffer, uint32_t size);
  int AttachWindowResources(const char* pack, const char* list, const char* disk, const char* password);
  MainViewWindow* CreateNamedWindow(const char* name, const char* config_path, const char* key);
  int MoveNamedWindow(const char* name, int32_t x, int32_t y, int32_t width, int32_t height, BOOL repaint);
  MainViewWindow* WindowOfGroup(const char* group) const;
  MainViewWindow* frameWindow() const { return frame_.get(); }
  MainViewWindow* gameAreaWindow() const { return gameView_.get(); }
  GameArea* gameArea() const { return gameArea_; }

  // Named-control commands offered to every window; 0 taken, -1 not.
  int ShowByName(const char* key, uint32_t visible);
  int SetValuesByName(const char* key, uint32_t a, uint32_t b, uint32_t c);
  int EnableByName(const char* key, uint32_t enabled);
  int SetTextByName(const char* key, const char* text, uint32_t value);

  // The chat panel: a formatted line (at most 1023 bytes, cut before a
  // double-byte character that would not fit) on a new line; an append; the
  // input line's text.
  void ShowChatLine(uint32_t colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void AppendChat(bool line_break, const char* text, uint32_t colour);
  int SetChatEditText(const char* text);
  int Service158(uint32_t value);

  // --- title bar, chat panel and notifications ---
  // The game view first, then the framework's own table; 1 when handled.
  int OnFrameworkNotify(MainViewWindow* source, const ControlNotifyRecord& record);
  int OnControlEvent(uint32_t code, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const char* name);
  // The input line's text offered to the game view and sent; the line emptied.
  void SendChatInput();
  int SendChat(uint32_t colour, const char* text);
  int ShowSystemText(uint32_t colour, const char* text);
  void OnChatReceived(const ChatMessage& chat);
  void OnSeatButtons(uint8_t flags);
  void OnAdvertView(uint8_t place, const char* address);
  int NavigateControl(const char* name, const char* address);
  ::chess::engine::GUI* GetFrameworkControl(const char* name);
  // Player (low, high); both 0: everybody.
  int SetChatTarget(uint32_t low, uint32_t high);
  controls::uiRichView* GetChatRichView();
  ::chess::engine::uiEditCtrl* GetChatEdit();
  int SetMaximized(BOOL maximized);
  bool maximized() const { return maximized_; }

  // --- pop-up windows, blog and screenshots ---
  // The menu and blog windows, made on first use from "KW_FW_MENU" and
  // "KW_FW_BLOG_EDIT"; 1 when they exist.
  int CreateMenuWindow();
  int CreateBlogWindow();
  int ShowMenu();
  int HideMenu();
  int OnMenuWindowEvent(uint32_t event, uint32_t a, uint32_t b, void* data);
  MainViewWindow* menuWindow() const { return menu_.get(); }
  MainViewWindow* blogWindow() const { return blog_.get(); }
  int OnBlogButton(uint8_t opening);
  int BlogEdit(const char* picture, BOOL attach, BOOL extra);
  int CloseBlogEdit();
  int PlaceBlogWindow();
  // The picture's full path, or empty when the save failed; `out` is left
  // as it is without a game view.
  void TakeScreenshot(std::string* out);
  static bool EmptyFolder(const std::string& folder);

  // The routing of the payload of 11200 and of one framework message.
  void OnGamePayload(uint16_t inner_id, const uint8_t* body, uint16_t size) override;
  void OnFrameworkMessage(uint16_t id, const uint8_t* body, uint16_t size);

  // --- players and the user list (player_events.cpp) ---
  // `data`: the 322-byte data part; `extra`: message 5's record.
  int AddOrUpdatePlayer(uint32_t low, uint32_t high, const uint8_t* data, const PlayerByteMessage* extra);
  int RemovePlayer(uint32_t low, uint32_t high, const void* rest);
  int OnPlayerEventA(uint32_t low, uint32_t high, uint8_t value);
  int OnPlayerEventB(uint32_t low, uint32_t high, uint32_t value);
  UserList& userList() { return userList_; }

  // --- social requests, the player menu and the answers (social_wiring.cpp) ---
  int ReqSignUp();
  int ReqSendTwitterMsg(const char* text, const char* picture);
  int FriendOpMsg(uint32_t low, uint32_t high, const char* name, uint32_t op);
  int ReqQueryFollowState(uint32_t low, uint32_t high);
  int ReqGetUserRecent(uint32_t low, uint32_t high);
  int ReqRelationForce(uint32_t low, uint32_t high, uint8_t op);
  int BuildPlayerMenu(uint32_t low, uint32_t high);
  int OnMenuCommand(int16_t seat, uint32_t command);
  // Control notifications of the face panels, the menu and the match
  // clock (codes 37, 544, 1088, 1105); 1 when handled.
  // Notification 13: a right press on a user-list row {key[64], row key[64],
  // flag} from the frame window opens that player's menu. 0.
  int OnUserListNotify(void* sender, const uint8_t* record, uint32_t size);
  // Notification 16: the blog window's post {picture path at 0, text at 256}.
  int OnMicroblogNotify(const uint8_t* record, uint32_t size);
  int OnPlayerControlNotify(MainViewWindow* source, const char* name, uint32_t code, uint32_t a, uint32_t b);

  // --- face panels (face_panels.cpp) ---
  int ShowPlayerFace(uint32_t low, uint32_t high);
  int HidePlayerFace(uint32_t low, uint32_t high);
  int ShowRecentPost(uint32_t low, uint32_t high, const char* textA, const char* textB);
  int ShowFacePicture(uint32_t low, uint32_t high, const char* path);
  int UpdateDiamondSign(uint32_t low, uint32_t high);
  int UpdateFriendSign(uint32_t low, uint32_t high);
  int ReqPlayerFaceFrame(uint32_t low, uint32_t high, uint8_t type);

  // --- match mode (match_mode.cpp) ---
  void OnExtraData(const uint8_t* body, uint16_t size);
  void OnMatchText(const char* text);
  void ApplyMatchSeatInfo(bool notify);
  void RefreshMatchUserList();
  void OnMatchRestOver();
  void OnMatchRestExpired();
  int SetMovingText(const char* text);
  void ShowControl(const char* key, bool visible, bool enabled);
  const std::map<int32_t, MatchUserEntry>& matchUsers() const { return matchUsers_; }
  bool playing() const { return playing_; }

  // --- props (props_view.cpp) ---
  int RefreshOwnProps();
  // The owned count first, gold for the rest (a system line when it falls
  // short), then the use request; 0 when nothing is sent. The catalogue is
  // "Props.zip" of the base folder, read on first use.
  int UseProps(uint32_t props_id, uint32_t count, uint32_t area_id, uint32_t number_id, const char* target);
  PropsList& propsList() { return propsList_; }

  FrameworkNotify& notify() { return notifier_; }
  FrameworkLink& link() { return link_; }
  bool replayMode() const { return replay_; }

 protected:
  // LinkHandler.
  void OnLinkEvent(int event) override;
  void OnLoginResult(uint8_t result) override;
  uint32_t GetClientVersion() override;
  void OnPlayerLeaveNotice() override { ExitGame(10); }
  void OnErrorText(const char* text) override;
  void OnStreamMessage(uint16_t id, const uint8_t* body, uint16_t size) override;

 private:
  class Notifier : public FrameworkNotify {
   public:
    explicit Notifier(uiGameFramework* owner) : owner_(owner) {}
    int QueryInterface(const GUID& iid, void** out) override;
    int AddRef() override { return 0; }
    int Release() override { return 0; }
    HWND GetWindowHandle() override;
    int Notify(void* sender, uint32_t code, void* data, uint32_t size) override;
    uiGameFramework* owner_;
  };

  bool BuildWindows(int32_t width, int32_t height);
  MainViewWindowPtr MakeWindow(const char* caption, int32_t width, int32_t height);
  int BuildControls(MainViewWindow& window, const std::string& path, const char* key);
  ::chess::engine::GUI* AskWindow(MainViewWindow* window, uint32_t code, const char* key);
  ::chess::engine::GUI* SearchWindows(const char* group, uint32_t code, const char* key, bool* answered);
  int OfferToAllWindows(uint32_t code, void* record, uint32_t size);
  int NamedCommand(uint32_t code, const char* key, const void* values, size_t size, size_t record_size);
  int SendPlayerPair(uint16_t id, uint32_t first_low, uint32_t first_high, uint32_t second_low,
                     uint32_t second_high, uint32_t value1, uint32_t value2);
  int SendFrameworkBody(uint16_t id, const uint8_t* body, size_t size);
  void StartAutoClose(int32_t seconds);
  void CloseNow();
  HWND OwnWindow() const;
  std::string ConfigPath() const;
  int CreatePopupWindow(MainViewWindowPtr& field, const char* node);
  void OnPlayerMessage(uint16_t id, const FrameworkMessage& message);
  void OnPropsMessage(uint16_t id, const uint8_t* body, uint16_t size);
  void OnSocialAnswer(uint16_t id, const uint8_t* body, uint16_t size);
  void OnFaceFrameAnswer(const uint8_t* body, uint16_t size);
  void SendSocial(const SocialRequest& request);
  int16_t ViewPosition(int16_t seat);
  ::chess::engine::GUI* PanelControl(const char* prefix, int16_t seat);
  // The panel control of the player with the id; null without either.
  ::chess::engine::GUI* PlayerPanel(const char* prefix, uint32_t low, uint32_t high);
  void AddMatchUserRow(::chess::engine::GUI* list, int32_t id);
  uint32_t MatchTextColour();

  Context context_;
  Notifier notifier_{this};
  FrameworkLink link_;
  protocol::SharedStoreClient store_;
  bool replay_ = false;
  MainViewWindowPtr frame_;
  MainViewWindowPtr gameView_;
  MainViewWindowPtr menu_;
  MainViewWindowPtr blog_;
  std::map<std::string, MainViewWindowPtr> named_;
  GameArea* gameArea_ = nullptr;
  frame::CountdownTable countdowns_;
  int32_t autoClose_ = 0;
  bool playing_ = false;
  Message2Record message2_;
  std::map<uint64_t, PlayerRecord> players_;
  uint32_t chatTargetLow_ = 0, chatTargetHigh_ = 0;
  bool maximized_ = false;
  RECT normalRect_{};
  uint8_t blogOpening_ = 0;
  UserList userList_{this};
  std::map<int32_t, MatchUserEntry> matchUsers_;
  std::string seatInfo_;
  PropsList propsList_;
};

}  // namespace chess::framework
