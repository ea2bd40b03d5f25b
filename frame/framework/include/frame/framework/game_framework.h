// The root element of every game client: fills the main window, owns the
// framework panel, the game view, the start record and the game server
// link, and offers the game its services (in binding order).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/tick_timer.h"
#include "frame/core/control_config.h"
#include "frame/core/countdown_table.h"
#include "frame/core/game_server_link.h"
#include "frame/core/players.h"
#include "frame/core/props.h"
#include "frame/framework/adapter.h"
#include "frame/framework/fw_panel.h"
#include "frame/framework/item_list.h"
#include "protocol/launch_block.h"
#include "protocol/shared_store_client.h"

namespace frame {

class GameArea;
class GameHookTable;
class ItemView;
struct MediaState;
class uiVideoPanel;

// Colours of the framework's texts.
inline constexpr uint32_t kTextRed = 0xFFFF0000u;
inline constexpr uint32_t kTextBlack = 0xFF000000u;
inline constexpr uint32_t kTextYellow = 0xFFFFFF00u;

// The kinds of web area ShowWebArea knows, each an HtmlView named by its
// keyword: a web area (2) and the HtmlView's own control kind (3), which a
// table names for its side page.
inline constexpr int kWebAreaKind = 2;
inline constexpr int kWebViewAreaKind = 3;

// Timers of the main window.
inline constexpr UINT_PTR kTimerAutoClose = 100;
inline constexpr UINT_PTR kTimerReady = 200;
inline constexpr UINT_PTR kTimerCountdowns = 400;

// What the framework needs of the process: set by the runner.
struct FrameworkContext {
  GameHookTable* hooks = nullptr;
  QTPInterfaceFn transport = nullptr;
  // Reads a value of the layout file; false when absent.
  LayoutReader layout;
  std::string base_directory;
  adapter::Shell* shell = nullptr;  // the main window's
};

class UserList;
class EmotionPanel;

class GameFramework : public adapter::Element, public GameServerLink, public PlayerOwner {
 public:
  explicit GameFramework(FrameworkContext context);
  ~GameFramework() override;

  // --- services, in binding order ---
  // Numbered by the 1.0.928.0 build's table (0 to 32); the 1.0.419.0 build
  // binds the same operations without ShowChatMessage (4) and the three
  // before OnTimer (29 to 31).
  int SendGameData(uint16_t inner_id, const void* payload, uint16_t size);                          // 0
  int OnControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* kind, int id, const char* keyword);  // 1
  int SendChat(uint32_t colour, const char* text);                                                   // 2
  int ShowSystemText(uint32_t colour, const char* text);                                             // 3
  // A chat line: offered to the game view as (text colour, text) first
  // (non-zero: the game showed it); else the name in its colour, then the
  // text with its emotion codes as pictures, on a line of its own. 1 when
  // the chat view showed it.
  int ShowChatMessage(uint32_t text_colour, const char* text, uint32_t name_colour, const char* name);  // 4
  int FindPlayerIf(uint32_t a, uint32_t b, void* context, Player** out);                             // 5
  // The player of that id in the player map; 1 and the player, else 0.
  int GetPlayer(uint32_t low, uint32_t high, Player** out);                                          // 6
  int GetSelfPlayer(Player** out);                                                                   // 7
  int GetPlayerBySeat(uint16_t seat, Player** out);                                                  // 8
  int GetSelfId(uint32_t* low, uint32_t* high);                                                      // 9
  int GetPlayerIdBySeat(uint16_t seat, uint32_t* low, uint32_t* high);                               // 10
  int SendPlayerReady();                                                                             // 11
  int SetCountdown(int32_t id, int32_t seconds);                                                     // 12
  int GetCountdown(int32_t id, int32_t* seconds);                                                    // 13
  int ExitGame(int seconds);                                                                         // 14
  // Asks for `count` props on the player (an empty target text names it as
  // "areaid=%d;numid=%d;"), buying what the gold allows of those not owned;
  // 1 when the request went out.
  int UseProps(uint32_t props_id, uint32_t count, uint32_t area_id, uint32_t number_id,
               const char* target_text);                                                             // 15
  int GetLayoutGroup() const { return config_.group_id; }                                            // 16
  // The group the panels are built from on the next frame; 0 without the
  // framework panel, and in the 1.0.419.0 build for the current group.
  int SwitchLayoutGroup(int group_id);                                                               // 17
  adapter::Element* FindControl(const char* kind, int id, const char* keyword);                      // 18
  int NavigateHtmlView(int id, const char* keyword, const char* address);                            // 19
  uiVideoPanel* GetVideoPanel(uint32_t low, uint32_t high);                                          // 20
  int SetVideoPanelName(uint32_t low, uint32_t high, const char* text, uint32_t colour);             // 21
  int SetVideoPanelInfo(uint32_t low, uint32_t high, const char* picture, int32_t frame);            // 22
  int OnPlayerMenu(uint32_t command, uint32_t low, uint32_t high);                                   // 23
  int SendPlayerMessage12(uint32_t first_low, uint32_t first_high, uint32_t second_low, uint32_t second_high,
                          uint32_t value1, uint32_t value2);                                         // 24
  int SendPlayerMessage13(uint32_t first_low, uint32_t first_high, uint32_t second_low, uint32_t second_high,
                          uint32_t value1, uint32_t value2);                                         // 25
  int SendMessage14(uint32_t value1, uint32_t value2);                                               // 26
  // The player chat lines are addressed to, shown in the chat panel's
  // "KW_CHAT_PANEL_TEXT_CHAT_TO" label; without that label nothing is
  // stored. 1.
  int SetChatTarget(uint32_t low, uint32_t high);                                                    // 27
  int IsTitleBarMaximized();                                                                         // 28
  // The hide-other-players mode: while the flag is 1 the user list masks
  // every player but the own one in the rows it writes. 1.
  int SetHideOtherPlayers(uint32_t flag);                                                            // 29
  // The framework panel built again with the skin flag (0: the configured
  // looks, else their "_New" forms), then the user list filled again: the
  // own player, the members, the others. 0 without the panel or when the
  // build fails.
  int RebuildFramePanel(uint32_t skin);                                                              // 30
  // Of builds whose chat travels as outer 107: the chat line goes to the
  // chat target (kind 0, "你对%s说:%s" shown here) or, without a present
  // target other than the own player, to everybody (kind 1), cut to 500
  // bytes between characters. Game hook 4 first: a negative answer sends
  // nothing (0). 1 when the line went out; without an own player, whether
  // the hook let it through.
  int SendChatToTarget(uint32_t colour, const char* text);                                           // 31
  int OnTimer(UINT_PTR timer);                                                                       // 32
  // --- further services ---
  // A web area the game names (kind 2 or 3: the HtmlView whose keyword is
  // the area's name) keeps the address as its link and loads it; 0 for
  // another kind or without such a view.
  int ShowWebArea(int kind, const char* area, const char* address);
  // The chat page asks whether to show its context menu: for the text
  // selection (menu kind 4) of a member, game hook 32's answer; otherwise
  // 1 (handled: no menu).
  int OnChatPageMenu(uint32_t menu_kind);
  uint64_t chat_target() const { return chat_target_; }
  EmotionPanel* emotion_panel() const { return emotion_panel_; }

  // --- inner messages ---
  // A framework inner message (ids 1 to 1023) received; 0.
  int OnFrameworkMessage(uint16_t id, const uint8_t* data, size_t size);
  // Outer 11258 for the player with size codes 8, 4, 2 and 1; 1.
  int RequestPlayerFaces(uint32_t id_high, uint32_t id_low);
  // The chat edit's text with "<" and ">" written as entities; empty
  // without the edit.
  std::string ChatEditText();

  // --- players (framework messages 4, 5 and 7) ---
  void AddPlayer(uint32_t low, uint32_t high, const uint8_t* info, const GamePlayerStatus* status);
  void RemovePlayer(uint32_t low, uint32_t high, const uint8_t* rest);

  // --- voice and video ---
  // Framework message 15: a new media window connects to the media server.
  void OnMediaServerInfo(const uint8_t* data, size_t size);
  // Framework message 16: a player's media user id.
  void OnMediaUserId(const uint8_t* data, size_t size);
  // The media window's notices 3024 to 3030.
  void OnMediaNotice(UINT message, WPARAM wparam, LPARAM lparam);
  void OnMediaConnected(bool connected);
  void OnMediaLoggedIn(int32_t media_user_id, int32_t error);
  // Places every video panel by the game view's answer or the framework's width.
  void LayoutVideoPanels();

  // --- props ---
  // Outer 11050; asked again every 30 seconds until props data arrive.
  void RequestPropsData();
  bool props_refresh_armed() const { return props_refresh_.IsRunning(); }
  // The own player's holdings of the props table into the props view.
  void RefreshSelfProps();
  // The gift popup for the player: the rose (50) or the diamond (51); 0
  // for other props or without a player.
  int ShowGiftPopup(Player* player, uint32_t props_id = kGiftRose);
  ItemList* item_list() const { return item_list_; }

  // --- the window ---
  int ConnectToGameServer();
  // Asked by the main window's close; true grants it.
  bool OnCloseRequest();
  // A line of the framework in the chat view, the colour's low 24 bits.
  void ShowFrameworkText(uint32_t colour, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Look-ups of the framework panel by kind and keyword (null without one).
  adapter::Element* GetUserList();
  // The user list about to be written, told the mask owner in the hide
  // mode; null without one.
  UserList* UserListForUpdate();
  adapter::Element* GetChatRichView();
  // The props panel (kind 15, "KW_ITEM_VIEW"), or null.
  ItemView* GetItemView();

  GameArea* game_area() const { return game_area_; }
  const protocol::LaunchBlock& launch_block() const { return launch_; }
  bool connected() const { return connected_; }
  // 1 once the game server accepted the link, 0 before and after a failure
  // or a loss.
  uint32_t IsServerLinkUp() const { return connected_ ? 1 : 0; }
  bool leave_refused() const { return leave_refused_; }
  void SetLeaveRefused(bool refused) { leave_refused_ = refused; }
  int auto_close_seconds() const { return auto_close_; }
  const FrameworkConfig& config() const { return config_; }
  FWPanel* panel() const { return panel_; }
  // The framework's own control events that came before its root panel
  // was built (a game view's clicks at its creation), replayed in order
  // once the panel is there.
  struct WaitingControlEvent {
    uint32_t code;
    std::string kind;
    std::string keyword;
  };
  const std::vector<WaitingControlEvent>& waiting_control_events() const { return waiting_events_; }
  // Every player's props holdings.
  PlayerPropsTable& props_table() { return props_table_; }

  // PlayerOwner.
  const PlayerTitles& Titles() const override { return titles_; }
  int TestGenderByte1(uint8_t gender) const override;
  int TestGenderByte0(uint8_t gender) const override;

  // Element operations.
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  // The gift popup's 4135 uses the gift; everything else is ignored.
  LRESULT OnNotify(adapter::Element* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  // The 2.9 line's destroy notice (the core's shell has none: there the
  // window procedure stops the timers on WM_DESTROY).
  void OnWindowDestroyed();

 protected:
  // GameServerLink.
  void OnConnectionState(int event) override;
  void GetClientVersion(uint32_t* version) override;
  void GetPlayerConnectInfo(PlayerConnectInfo* info) override;
  void OnLoginResult(uint8_t result) override;
  void OnPrintErrorInfo(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  void OnGamePayload(uint16_t inner_id, const uint8_t* data, uint16_t size) override;
  // The props messages: dropped without a props view, and when their body
  // does not read (a count or text above its record's room).
  void OnPlayerPropsData(const uint8_t* body, uint16_t length) override;
  void OnUsePropsResult(const uint8_t* body, uint16_t length) override;
  void OnPopupMessage(const Protocol::V10::PopupRecord& popup) override;
  void OnChatMessage(const Protocol::V10::ChatMsgBody& chat) override;
  void OnPropsAttributeUpdate(const uint8_t* body, uint16_t length) override;
  void OnOtherTimeProps(const uint8_t* body, uint16_t length) override;
  void OnHintUseProps(const uint8_t* body, uint16_t length) override;
  void OnPlayerFaceFrame(const uint8_t* body, uint16_t length) override;

  // Where a framework text goes (the chat view; the engine log until the
  // chat view exists). Tests look here.
  virtual void AppendFrameworkText(uint32_t colour, const char* text);
  // For a framework made in process without its start-up (a game view's
  // tests): it becomes the current framework with this start record and
  // game view.
  void StandInProcess(const protocol::LaunchBlock& launch, GameArea* area);

 private:
  int LoadLaunchData();
  // Keeps the address as the link of the HtmlView that matches by the
  // flags (kind always) and loads it; 0 without record or view.
  int NavigateMatchingView(int flags, int id, const char* keyword, const char* address);
  void StartAutoClose(int seconds);
  void TickAutoClose();
  // Stops the auto-close, ready and countdown timers.
  void StopTimers();
  void CarryOutGroupSwitch();
  // The framework panel ("标题栏") of the configured group, built with the
  // skin flag; false (the panel gone again) when it cannot be made.
  bool CreateFramePanel();
  // The chat view's page menu (web shell builds) answered by
  // OnChatPageMenu: the page shows its menu only where that is 0.
  void ConnectChatPageMenu();
  // Config.ini [GAME] "SKIN" of the base folder, 1 without the file or key.
  bool SkinSetting() const;
  // The user list emptied and written again: the own player first, then
  // the members before the others (`members_first`) or every other player
  // in the map's order.
  void RefillUserList(bool members_first);
  // "Props.zip" of the base directory into the props panel's catalogue.
  void LoadPropsLibrary();
  // The hidden gift popup at (0, 0); false when it cannot be made.
  bool CreateItemList();
  // Each frame: the props data again once the armed refresh is due.
  void TickPropsRefresh();
  uint32_t PropsTextColour();
  HWND MainWindow() const;
  // A video panel for a player that joins (not a looker-on), and its end.
  void EnsureVideoPanel(uint32_t low, uint32_t high);
  void RemoveVideoPanel(uint32_t low, uint32_t high);
  uiVideoPanel* FindVideoPanelByMediaId(int32_t media_user_id);
  // Game hook 29 (builds with the table's hooks) for the panel's player.
  void TellMediaUserState(uiVideoPanel* panel, bool camera_open, bool video_shown);
  MediaState& media();
  // The framework's own controls (title bar, props view, chat panel); 1.
  int OnOwnControl(uint32_t code, const char* kind, const char* keyword);
  void SendChatEdit();
  // The chat box's line of builds whose chat travels as outer 107: its
  // colour by the own player (member red, else black; a spectator without
  // membership is refused), then SendChatToTarget.
  void SendChatBoxLine(const std::string& text);
  // The face button: hides a shown emotion panel, else shows it above the
  // chat box (only where the panel has the button).
  void ToggleEmotionPanel();
  // A chosen emotion: its code at the chat edit's caret, the edit active,
  // the panel hidden.
  void InsertEmotion(int code);
  // The ChatColor of the chat edit's configuration, else 0xFFFFFFFF.
  uint32_t ConfiguredChatColour() const;
  int SendPlayerPair(uint16_t inner_id, uint32_t first_low, uint32_t first_high, uint32_t second_low,
                     uint32_t second_high, uint32_t value1, uint32_t value2);

  FrameworkContext context_;
  protocol::LaunchBlock launch_{};
  protocol::SharedStoreClient store_;
  PlayerTitles titles_;
  PlayerRoster players_{this};
  CountdownTable countdowns_;
  PlayerPropsTable props_table_;
  FrameworkConfig config_;
  GameArea* game_area_ = nullptr;
  FWPanel* panel_ = nullptr;
  std::vector<WaitingControlEvent> waiting_events_;
  int auto_close_ = 0;
  int ready_countdown_ = 0;
  bool connected_ = false;
  bool leave_refused_ = false;
  bool switch_pending_ = false;
  int switch_group_ = 0;
  uint64_t chat_target_ = 0;
  uint32_t hide_others_ = 0;
  // The emotion panel of builds with one (a child, hidden until the face
  // button shows it).
  EmotionPanel* emotion_panel_ = nullptr;
  std::unique_ptr<MediaState> media_;
  engine::TickTimer props_refresh_;
  ItemList* item_list_ = nullptr;
};

}  // namespace frame
