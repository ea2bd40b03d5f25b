// The room controller: one per open room, the first child element of the
// panel window's shell. It owns the server link and its session, the room
// model (players, tables, rooms), the level table and the room's children.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "QrLib/Painter/SkinFrame.h"
#include "private_chat/private_chat_registry.h"
#include "chat/word_filter.h"
#include "engine/gui/gui.h"
#include "engine/signal/signal.h"
#include "game_launch/channel_server.h"
#include "level_table.h"
#include "notices/room_notices.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/process.h"
#include "props/player_props.h"
#include "private_chat/private_record.h"
#include "panel/RoomRecord.h"
#include "players_model.h"
#include "protocol/shared_store_client.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/room_dispatcher.h"
#include "room_link.h"
#include "room_views.h"
#include "bank/bank_service.h"
#include "loading/component_loaders.h"
#include "loading/load_panel.h"
#include "commands/room_commands.h"
#include "room_dialogs.h"
#include "widgets/MsgDlg.h"

class GameCatalogObject;
namespace QrLib {
class QrScrollText;
}
namespace TableRoomOne {
class TableView;
class TablePasswordDialog;
class uiDeskRule;
class FindPlayerDialog;
class LoudspeakerDialog;
}
class CatalogNode;

namespace TableRoomOne {

class ChatPageView;
class InfoChatPanel;
struct ControllerTips;
class MessageBoxPanel;
class NoticeStrip;
class PrivateChatWindow;
struct ScheduledNotice;
class RoomToolBar;

inline constexpr uint32_t kLoginRecordSize = 732;
inline constexpr uint32_t kReconnectPromptId = 16436;
inline constexpr uint32_t kPlayerDataTimerId = 330035;
inline constexpr DWORD kVipKickIntervalMs = 10000;
inline constexpr uint32_t kKeepAliveSeconds = 60;
// Window messages of the private chat windows to the room window (the
// close message is the window's own).
inline constexpr UINT kPrivateChatFlushMessage = 0x8B0;
// Notifications to the controller: an entered chat text, a due notice.
inline constexpr uint32_t kNotifyChatText = 0x40F;
inline constexpr uint32_t kNotifyBoardNotice = 0x421;
// The chat command words and their colours.
inline constexpr char kRoomChatCommand[] = "CMD:CHAT:ROOM:";
inline constexpr char kServerChatCommand[] = "CMD:CHAT:SERVER:";
inline constexpr uint32_t kRoomChatColour = 0xFF008080u;
inline constexpr uint32_t kServerChatColour = 0xFFFF8040u;

// The client version sent in 113 for a room module file name (with or
// without its folder and extension): 20090420 for "TableRoom2", else 20081117.
uint32_t ClientVersionForModule(const char* file_name);
// A module file name without its folder and extension.
std::string BaseModuleName(const char* path);

// 1 when the server host text, the port text or the game title differ
// (letter case aside), else 0.
int IsOtherRoom(const RoomRecord& a, const RoomRecord& b);

// The one seat request that may be outstanding (answered by 11017).
struct PendingSeatRequest {
  uint8_t action = 0;  // 0: none pending
  uint16_t desk = 0xFFFF;
  uint8_t chair = 0xFF;
  char password[51] = {};
  DWORD sent_at = 0;  // tick of the send
  void Reset(uint16_t no_desk, uint8_t no_chair) {
    action = 0, desk = no_desk, chair = no_chair, sent_at = 0;
    std::memset(password, 0, sizeof password);
  }
};
// A request pending longer than this is dropped at the next click.
inline constexpr DWORD kSeatRequestTimeoutMs = 10000;

// Four parts packed as major 10 bits, minor 13, build 4, revision 5.
struct VersionNumber {
  uint32_t major = 0, minor = 0, build = 0, revision = 0;
  static VersionNumber FromParts(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision);
  static VersionNumber FromPacked(uint32_t packed);
  // The decimal digits AABBBBCCDD of a version answer.
  static VersionNumber FromDecimal(uint32_t value);
  uint32_t Packed() const;
  std::string Text() const;  // "%d.%d.%d.%d"
};

class MainFrame : public engine::SlotReceiver,
                  public engine::GUI,
                  private RoomLinkEvents,
                  public PopupResultCallback,
                  private widgets::MsgDlgListener {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"MainFrame", base GUI}

  // The module's transport factory and the room window's file name.
  MainFrame(QTPInterfaceFn transport, const char* module_file);
  ~MainFrame() override;

  const engine::EngineTypeInfo* GetTypeInfo() const override;
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  void OnChildDragging(GUI* sender, POINT* shell_position) override;
  // The room's own hit test finds the child under the point.
  GUI* HitTest(int32_t x, int32_t y) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  // --- operations of the panel ---
  void SetLoginRecord(const uint8_t* record);  // 732 bytes
  void SetGameCatalog(GameCatalogObject* catalog);
  void EnterRoomRecord(const RoomRecord* room);
  int ConnectRoom(const RoomRecord* room, int reconnect, int force);
  int CreateSocket();
  // The room style of the resource folder: desk style, style index and
  // chair layout pattern, the table view's background. 1 when the index
  // loaded and its resources were built.
  int LoadRoomStyle();
  // The video chat components of the work folder's "Video" registered.
  void RegisterVideoComponents();
  const std::string& style_index_path() const { return style_index_path_; }
  const std::string& chair_layout_pattern() const { return chair_layout_pattern_; }
  UtilityLibraries& utility_libraries() { return utilities_; }
  int QueryLeave();
  int MayClose(int ignored);
  void OnJsonBroadcast(const char* json) { OnBroadcastJson(json); }
  // A server broadcast (JSON); mode 3 is scheduled on the notice board.
  void OnBroadcastJson(const char* json);
  // The chat input's text: 1 when it was a command word.
  int HandleCommandText(const char* text);
  // The page address macros of the login record replaced in place (0: now).
  void ExpandUrlTemplate(std::string& text, int32_t timestamp) const;
  // The side panel's skinned view again and the notice window repainted.
  void RefreshSkin();

  // --- session (state 0 to 7) ---
  void Step(int state);
  int session_state() const { return link_.state(); }

  // --- request senders (the result of Send where one is given) ---
  void SendChatMessage(const Protocol::V10::ChatMsgBody& chat);
  void SendTrustOption(const uint8_t* option_record);
  int SendPlayerAct(uint8_t action, uint16_t desk, uint8_t chair, const char* password);
  void SendVipKick(const Protocol::V10::ReqVipKickUserBody& kick);
  int SendUseProps(uint32_t props_id, uint32_t count, const char* text, uint32_t server_number);
  void SendJoinQueue(uint32_t value);
  void SendPreventCheatSignup(uint8_t a, uint32_t b, uint32_t c, uint8_t d);
  void SendClientTransfer(const Protocol::V10::ClientTransferBody& transfer);
  void RequestPropsData();
  // 0 within the kick interval (nothing sent), else 1.
  int RequestVipKick(const Protocol::V10::ReqVipKickUserBody& kick);
  void ForwardPopupToGame(const char* title, const char* text);
  // The bank requests 11060, 11062, 11064 and 11066 (BankService builds
  // them); 1 when the frame went out.
  int SendBankRequest(const Protocol::V10::ReqHZBody& body);
  int SendBankRequest(const Protocol::V10::ReqSRBody& body);
  int SendBankRequest(const Protocol::V10::ReqRemitBody& body);
  int SendBankRequest(const Protocol::V10::ReqSetBankPwdBody& body);
  BankService& bank() { return bank_; }

  // --- props use, loudspeakers and the bank window (commands/props_use.cpp) ---
  // The owned count of a props of the catalogue, 0 when it has no entry.
  uint32_t GetPropCount(uint32_t props_id);
  // 0 when the catalogue has no entry; 1 when the stock is short or the
  // count 0 (the player was told, nothing sent); else 1 when sent.
  int UseProps(uint32_t props_id, uint32_t count, uint32_t area_id, uint32_t number_id, const char* text);
  // A props of the player menu used on the player ("您选择的功能或道具暂时还无法使用！" when unknown).
  void UseTargetProp(uint32_t props_id, uint32_t area_id, uint32_t number_id, uint32_t count);
  // 1 when the request for props 5 was sent.
  int ClearNegativeScore();
  bool clearing_negative_score() const { return commands_.clearing_score; }
  // Shows (made on first use) or closes the bank window; showing reloads
  // the props archive when the own money differs from the bank's wallet.
  void ShowBankWindow(int show);
  // The bank refreshed from the user's props archive, then (with the flag)
  // the props catalogue loaded from it.
  void ReloadProps(int with_catalogue);
  // Commands 12829 and 12830.
  void SmallLoudspeaker();
  void LargeLoudspeaker();

  // --- accessors ---
  Protocol::V10::TableRecord* GetDesk(uint16_t desk) { return tables_->GetTableRecord(desk); }
  PlayerRecord* FindPlayer(uint32_t low, uint32_t high) { return players_.Find(low, high); }
  PlayerRecord* FindSelf();
  uint64_t GetSelfId() const { return players_.GetSelfId(); }
  uint32_t GetNumberId() const;
  const RoomRecord& GetEnteredRoomRecord() const { return entered_room_; }
  const RoomRecord& GetCurrentRoomRecord() const { return current_room_; }
  // --- game launch and the channel servers ---
  // The handler of 11013: start record, environment, the game client.
  void LaunchGameProcess();
  // Resets both servers; the pipe-channel server becomes current when the
  // game's folder ships the channel library, else the socket server.
  void SelectChannelServer();
  // The current server's address for the game client: 1 with host and port
  // texts, 0 (texts unchanged) when there is no bound current server.
  int HaveChannelServer(char* host, size_t host_size, char* port, size_t port_size);
  // Inits both servers on the room socket and connects their request
  // signals to OnChannelRequest; 1.
  int BindChannelSignals(TransportSocket* room_socket);
  int BindCurrentChannelServer();
  int SetChannelServerKey(const uint8_t* key, int length);
  // The game client's requests handled by the room (11050, 11052, 11039).
  void OnChannelRequest(uint16_t id, const uint8_t* body, uint16_t length);
  // A body re-encoded for the game client (only while the current server is bound).
  template <class Body>
  void SendRecordToGame(uint16_t id, const Body& body);
  ChannelServer* current_channel_server() const { return current_server_; }
  SocketServer& socket_server() { return socket_server_; }
  IPCServer& ipc_server() { return ipc_server_; }
  const PROCESS_INFORMATION& game_process() const { return process_info_; }
  bool GameRunning() const;
  PlayerProps& props() { return props_; }
  PlayerPropsStore& props_store() { return props_store_; }
  PlayersModel& players() { return players_; }
  // Clears the players model; the entered room's online count loses them.
  void ClearPlayers();
  LevelTable& levels() { return levels_; }
  const Protocol::V10::RoomInfoRecord* FindRoomInfo(uint32_t room_id) const;
  uint32_t batch_expected() const { return batch_expected_; }
  uint32_t batch_received() const { return batch_received_; }
  const char* session_text() const { return session_text_; }
  RoomLink& link() { return link_; }
  TiXmlDocument& toolbar_document() { return toolbar_document_; }
  // The tooltip frame of the "TipBackground" skin images.
  const QrLib::SkinFrame& tip_frame() const { return tip_frame_; }
  TableView* table_view() const { return table_view_; }
  // The side panel ("ToolPanel"): info, player list, room tree, props, chat.
  InfoChatPanel* side_panel() const { return tool_panel_; }
  // The own player's display on the side panel, then the view hooks.
  void ShowOwnPlayer(const PlayerRecord* record);

  // --- contacts and the chair tips (side/contacts.cpp) ---
  // 0 for the own player (the room message box tells why), else 1, also
  // without a contact service.
  int AddFriend(const PlayerRecord* player);
  int AddToBlacklist(const PlayerRecord* player);
  // The detailed tip (or the mobile-client tip) for the player on a chair,
  // at the centre of the hovered element; only while the room window or an
  // ancestor of it is in the foreground.
  void ShowUserDetailTip(uint16_t desk, uint8_t chair, GUI* element);
  void ShowMobileTip(uint16_t desk, uint8_t chair, GUI* element);
  // The player list's anonymous look (1): "-" in every column but the
  // state for the other players, no member or sex icons, no sorting, menu
  // or tip; 0 clears it.
  void MaskOtherPlayers(int mask);
  // The player list's anonymous flag (0 without a player list).
  int DeskHighlightHidden() const;
  // The tip with the player's face, in grey, owned by the window.
  void ShowPlayerTip(const PlayerRecord* record, HWND owner);
  // The detailed, extended and mobile-client tips (null before OnCreate).
  ControllerTips* player_tips() const { return tips_.get(); }
  RoomToolBar* toolbar() const { return toolbar_; }

  // The views the later windows provide (null: the default, nothing there).
  void SetViews(LoadingPanel* loading, TableViewOps* tables, RoomViewHooks* hooks);

  // --- seats ---
  // A click on a chair (desks count from 1).
  void RequestSeat(uint16_t desk, uint8_t chair);
  // 1 when the own player is seated, ready, started or in game; with the
  // message flag the player is told why he cannot leave.
  int IsAtTable(int message_flag);
  const PendingSeatRequest& pending_seat() const { return pending_seat_; }
  const char* desk_password() const { return desk_password_; }
  TablePasswordDialog* password_dialog() const { return password_dialog_; }
  uiDeskRule* desk_rule_panel() const { return desk_rule_; }
  FindPlayerDialog* find_dialog() const { return find_dialog_; }
  LoudspeakerDialog* loudspeaker_dialog() const { return loudspeaker_dialog_; }
  // The notifications of the toolbar, the table view, the side panel, the
  // dialogs and the notice board (commands/room_notify.cpp); the second slot
  // acts on the score reset only.
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  LRESULT OnTargetNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // --- chat, system messages and notices ---
  // The tool panel's public chat view (null: none).
  void SetChatView(ChatPageView* view) { chat_view_ = view; }
  ChatPageView* chat_view() const { return chat_view_; }
  void AddSystemMessage(const char* text, uint32_t colour, int kind);
  // The room message box over the table view; the answer goes to the
  // receiver with the command (nothing without a receiver).
  void ShowRoomMessage(const char* text, uint32_t flags, PopupResultCallback* receiver, uint32_t command);
  void ShowPopupNotice(const Protocol::V10::PopupRecord& record);
  // The room message box in use: the one of its own window once that is
  // made, else the element over the table view.
  MessageBoxPanel* message_box() const;
  MessageWindow& message_window() { return message_window_; }
  NoticeWindow& notice_window() { return notice_; }
  WordFilter& word_filter() { return words_; }
  int MaskWords(std::string& text, const char* replacement, bool same_length) const {
    return words_.MaskWords(text, replacement, same_length);
  }
  PrivateChatRegistry& private_chats() { return private_chats_; }
  PrivateChatRecord* FindPrivateChat(uint64_t partner) { return private_chats_.Find(partner); }
  uint64_t FindPrivateChatPartner(HWND window) const { return private_chats_.FindPartner(window); }
  void CloseAllPrivateChats() { private_chats_.CloseAll(); }
  void NotifyPrivateChatPresence(uint64_t partner, bool entered, bool announce) {
    private_chats_.NotifyPresence(partner, entered, announce);
  }

  // --- private conversations and invitations (partner area id, number id) ---
  PrivateChatWindow* OpenPrivateChat(uint32_t area, uint32_t number, int show);
  // Sequence 0 tracks the record under a new sequence; any other goes untracked.
  int SendPrivateRecord(uint32_t area, uint32_t number, const char* text, uint32_t sequence, uint32_t kind);
  int SendPrivateChat(uint32_t area, uint32_t number, const char* text);
  void SendPrivateAck(uint32_t area, uint32_t number, const char* text, uint32_t sequence);
  void FlushPrivateChatWindow(uint32_t area, uint32_t number);
  int AcceptsPrivateMessages(uint32_t area, uint32_t number);
  void ShowPrivateLine(uint32_t partner_area, uint32_t partner_number, uint32_t speaker_area, uint32_t speaker_number,
                       const char* text, uint32_t colour, int notice);
  int ShowInvitation(uint32_t area, uint32_t number, const char* text);
  int InvitePlayer(uint32_t area, uint32_t number);
  const PrivateOutbox& private_outbox() const { return outbox_; }
  NoticeStrip* notice_board() const { return notice_board_; }

  // --- toolbar commands, room modes, seat finding, menus and closing ---
  // The other windows' operations (null: the defaults, nothing there).
  void SetServices(RoomServices* services);
  // WM_COMMAND 12817 to 12830 of the room window.
  void OnCommand(UINT message, WPARAM wparam, LPARAM lparam);
  // The views' set-up, then (unless entering failed) bank button, desks and mode.
  void SetupRoomView(uint32_t room_id, int code);
  void OnPlayerSeatChanged(const PlayerRecord* record, uint16_t old_desk, uint8_t old_seat);
  void RequestJoinQueue(uint32_t value);
  void RequestPreventCheatSignup();
  void OnRespUserJoinQueue(const Protocol::V10::RespUserJoinQueueBody& body);
  void OnRespPreventCheatSignup(const Protocol::V10::RespPreventCheatSignupBody& body);
  // The join button's arrow part and main part.
  void ShowDeskFinderMenu();
  void QuickJoin();
  // A desk with `wanted` free chairs (0: any) after the last one found.
  void QuickSeat(uint8_t wanted);
  // Message 0x914: a seat at desk `desk`.
  void SeatAtDesk(uint16_t desk);
  // The player's menu at the point (null: the menu target is cleared).
  void ShowPlayerMenu(const PlayerRecord* record, POINT point);
  void ShowSeatMenu(uint16_t desk, uint8_t seat, LPARAM parameter);
  void OnGameTreeNotify(uint32_t code, uintptr_t a, uintptr_t b);
  // The room's close settings text ("key=value;" lines, POSTURL and POSTDATA).
  void SetCloseSettings(const char* text);
  void RequestCloseRoom();
  // The result of destroying the room window, 0 while the game runs.
  int CloseRoomIfNoGame();
  // The status window over the table view ("正在排队中", "正在游戏中").
  void ShowStatus(const char* text);
  void HideStatus();
  RoomCommandState& command_state() { return commands_; }
  AntiCheatPage* anti_cheat_page() const { return commands_.anti_cheat; }
  HWND status_window() const { return status_window_; }
  HWND scroll_text_window() const;

  // PopupResultCallback.
  void OnPopupResult(uint32_t id, int answer) override;

 private:
  // The message box's answer (value 1 carries the command).
  void OnMsgDlgResult(uint32_t result, uint32_t value1, uint32_t value2) override;

  // RoomLinkEvents.
  void OnSocketConnect(int error) override;
  void OnSocketClose(int error) override;
  void OnPacket(uint16_t id, const uint8_t* body, uint16_t length) override;

  void RegisterHandlers();
  void RegisterCommandHandlers();
  // The toolbar's and the table view's notifications of this part; true when handled.
  bool OnRoomCommandNotify(uint32_t code, WPARAM wparam, LPARAM lparam);
  // The room window's messages of this part; true with the result when no
  // default processing follows.
  bool OnRoomWindowMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
  void OnMenuCommand(WPARAM wparam, LPARAM lparam);
  void OnPlayerAction(uint32_t command, const PlayerKeyRecord& key);
  void OnQueuePopupResult(uint32_t id, int answer);
  void OnQueueAnswer(uint8_t result, const Protocol::V10::PopupRecord* popup);
  void ShowQueuePrompt();
  bool MakeCloseWindow();
  bool MakeBankWindow();
  // 0x402, 0x40a and the loudspeaker's text 0x411; true when handled.
  bool OnPropsNotify(uint32_t code, WPARAM wparam, LPARAM lparam);
  void SetBankButton();
  int CurrentRoomMode() const { return commands_.room_mode; }
  void Reset();
  void ApplyProxySettings();
  void CloseRoomWindows();
  void OnWindowDestroy();
  bool CreateChildren();
  // The side panel on the players model, with the props, the catalogue
  // and the member page values (side/side_room.cpp).
  InfoChatPanel* CreateSidePanel();
  GUI* AddElement(GUI* element, const char* name, const char* skin, bool visible);
  // Adds to the entered room node's count (never below 0); with `refresh`
  // the game node above it and the current-game label refresh.
  void ChangeOnlineCount(int delta, bool refresh = true);
  void BatchProgress(const char* text);
  void ShowMessage(const char* text, uint32_t flags, uint32_t id = 0);

  // handlers
  void OnEncryptVer(const Protocol::V10::EncryptVerBody& body);
  void OnRespKey(const Protocol::V10::RespKeyBody& body);
  void OnRespCheckClientVer(const Protocol::V10::RespCheckClientVerBody& body);
  void OnPlayerData(const Protocol::V10::PlayerDataBody& body);
  void OnRespRoomInfo(const Protocol::V10::RespRoomInfoBody& body);
  void OnRespJoinRoom(const Protocol::V10::RespJoinRoomBody& body);
  void OnBatch(const Protocol::V10::BatchProtocolBody& body);
  void OnPlayerInfo(const Protocol::V10::PlayerInfoRecord& body);
  void OnPlayerStateInfo(const Protocol::V10::PlayerStateInfoBody& body);
  void OnPlayerNumInfo(const Protocol::V10::PlayerNumInfoBody& body);
  void OnUserLeaveRoom(const Protocol::V10::UserLeaveRoomBody& body);
  void OnTableInfo(const Protocol::V10::TableRecord& body);
  void OnTableState(const Protocol::V10::TableStateBody& body);
  void OnRespPlayerAct(const Protocol::V10::RespPlayerActBody& body);
  void OnRoomPlayerCount(const Protocol::V10::RoomPlayerCountBody& body);
  void OnReportSpeed(const Protocol::V10::ReportSpeedBody& body);
  void OnPlayerLeaveEx(const Protocol::V10::PopupRecord& body);
  void OnPlayerPropsData(const Protocol::V10::PlayerPropsRecord& body);
  void RegisterAnswerHandlers();
  void OnChatMsg(const Protocol::V10::ChatMsgBody& body);
  void OnRespVipKickUser(const Protocol::V10::RespVipKickUserBody& body);
  void OnRespDoTrustOpt(const Protocol::V10::RespDoTrustOptBody& body);
  void OnEnterRoomFinish();
  void OnRespUseProps(const Protocol::V10::RespUsePropsBody& body);
  void OnAttributeUpdate(const Protocol::V10::RptAttUpdateBody& body);
  void OnTimedProps(const Protocol::V10::OtherTimePropsBody& body);
  void OnHintUseProps(const Protocol::V10::HintUsePropsBody& body);
  void OnRespClientTransfer(const Protocol::V10::RespClientTransferBody& body);
  void OnClientTransfer(const Protocol::V10::ClientTransferBody& body);
  // A system line (red, kind 1) and the same text as a game notice.
  void SystemLineAndGameNotice(const std::string& text);
  // The catalogue's name of a props id (then of a set id); "" when unknown.
  std::string PropsName(uint32_t id);
  // 1 when the notification was the chat input's or the notice board's.
  bool OnChatNotify(uint32_t code, WPARAM wparam, LPARAM lparam);
  void SendCommandChat(const char* text, uint8_t channel, uint32_t colour);
  void OnNoticeDue(uint32_t type, const ScheduledNotice* notice);
  int TransferPrivateRecord(uint32_t area, uint32_t number, const std::string& text, uint32_t sequence, uint32_t kind,
                            bool track);
  void ClosePrivateChat(HWND window);
  LRESULT OnPrivateChatMessage(UINT message, LPARAM lparam);
  void PassToGameClient(uint16_t id, const uint8_t* body, uint16_t length);
  void CloseGameHandles();
  // A started client whose process ends before it links: the game seat is
  // told it has gone (the server frees the seat) and the player is told.
  // True while such a client is watched.
  bool WatchGameClient();
  // The environment block and its log text (session masked).
  std::string BuildGameEnvironment(const char* host, const char* port, std::string* log_text);

  template <class Body>
  int SendBounded(uint16_t id, const Body& body, size_t body_capacity);

  QTPInterfaceFn transport_;
  std::string module_file_;
  RoomLink link_;
  Protocol::V10::RoomDispatcher dispatcher_;
  DWORD connect_tick_ = 0;
  uint8_t login_[kLoginRecordSize] = {};
  RoomRecord current_room_{};
  RoomRecord entered_room_{};
  uint32_t own_id_a_ = 0, own_id_b_ = 0;
  char session_text_[260] = {};
  PlayersModel players_;
  LevelTable levels_;
  std::map<uint32_t, std::unique_ptr<Protocol::V10::RoomInfoRecord>> room_info_;
  protocol::SharedStoreClient shared_store_;
  SocketServer socket_server_;
  IPCServer ipc_server_;
  ChannelServer* current_server_ = nullptr;
  PlayerProps props_;
  PlayerPropsStore props_store_;
  BankService bank_;
  STARTUPINFOA startup_info_{};
  PROCESS_INFORMATION process_info_{};
  platform::OwnedProcess game_handles_;  // owns process_info_'s two handles
  TiXmlDocument toolbar_document_;
  QrLib::SkinFrame tip_frame_;
  GameCatalogObject* catalog_ = nullptr;
  CatalogNode* found_game_node_ = nullptr;
  uint8_t seat_action_ = 0;
  uint16_t own_table_ = 0xFFFF;
  uint8_t own_seat_ = 0xFF;
  uint16_t previous_table_ = 0xFFFF;
  uint8_t previous_seat_ = 0xFF;
  uint32_t batch_expected_ = 0;
  uint32_t batch_received_ = 0;
  DWORD vip_kick_interval_ = kVipKickIntervalMs;
  DWORD last_vip_kick_ = 0;
  bool vip_kicked_ = false;
  uint32_t next_keep_alive_ = 0;
  DWORD unlinked_client_ = 0;  // the started client's process until it links
  PendingSeatRequest pending_seat_;
  char desk_password_[64] = {};
  uint16_t clicked_desk_ = 0xFFFF;
  uint8_t clicked_chair_ = 0xFF;

  // children (plain elements and windows until their own classes arrive)
  RoomToolBar* toolbar_ = nullptr;
  GUI* table_view_element_ = nullptr;
  TableView* table_view_ = nullptr;
  TablePasswordDialog* password_dialog_ = nullptr;
  uiDeskRule* desk_rule_ = nullptr;
  FindPlayerDialog* find_dialog_ = nullptr;
  LoudspeakerDialog* loudspeaker_dialog_ = nullptr;
  InfoChatPanel* tool_panel_ = nullptr;
  GUI* split_bar_ = nullptr;
  std::unique_ptr<ControllerTips> tips_;
  MessageBoxPanel* message_box_ = nullptr;
  PopupResultCallback* message_receiver_ = nullptr;
  ChatPageView* chat_view_ = nullptr;
  NoticeWindow notice_;
  MessageWindow message_window_;
  WordFilter words_;
  PrivateChatRegistry private_chats_;
  PrivateOutbox outbox_;
  Protocol::V10::ReqPlayerOptionBody player_options_{};
  NoticeStrip* notice_board_ = nullptr;
  GUI* chat_web_view_ = nullptr;
  HWND status_window_ = 0;
  HWND loading_window_ = 0;
  std::unique_ptr<QrLib::QrScrollText> scroll_text_;
  bool registered_ = false;
  RoomCommandState commands_;

  std::unique_ptr<LoadPanel> load_panel_;
  UtilityLibraries utilities_;
  std::string style_index_path_;
  std::string chair_layout_pattern_;
  LoadPanelView default_loading_;
  TableViewOps default_tables_;
  RoomViewHooks default_hooks_;
  LoadingPanel* loading_ = &default_loading_;
  TableViewOps* tables_ = &default_tables_;
  RoomViewHooks* hooks_ = &default_hooks_;

  // --- room view set-up and layout (src/room_setup.cpp, src/room_layout.cpp) ---
 public:
  // Side panel, split bar, left frame, toolbar, web view, table view, notice
  // board and pages; then the windows over the table view.
  void OnSize(int32_t width, int32_t height) override;
  // The room fills the panel window: a new window size lays it out again.
  void OnParentSize(int32_t width, int32_t height) override;
  // "您的位置:" and the path from the game down to the entered room on the
  // toolbar (nothing while no room id is set).
  void UpdateLocationText();
  // The entered room node's page address ("" when it is no room node).
  const std::string& room_page() const { return room_page_; }
  GUI* left_frame() const { return left_frame_; }
  GUI* split_bar() const { return split_bar_; }
  GUI* room_web_view() const { return chat_web_view_; }
  // The values of the room's page addresses: login area, number and
  // account, the entered room's game and room.
  MemberPageValues PageValues() const;

 private:
  // The mode steps of a set-up (bank button and desks done).
  void ApplyRoomMode(int mode, int seats);
  GUI* left_frame_ = nullptr;
  GUI* background_ = nullptr;
  GUI* background_mask_ = nullptr;
  std::string room_page_;
};

template <class Body>
int MainFrame::SendBounded(uint16_t id, const Body& body, size_t body_capacity) {
  return link_.Sent(link_.SendRequest(
      id, [&](PacketStream& out) { Protocol::V10::WriteBody(out, body); }, body_capacity));
}

template <class Body>
void MainFrame::SendRecordToGame(uint16_t id, const Body& body) {
  if (!current_server_ || !current_server_->IsBound()) return;
  std::vector<uint8_t> bytes(protocol::kMaxBodySize);
  PacketStream out = PacketStream::Writer(bytes.data(), bytes.size());
  Protocol::V10::WriteBody(out, body);
  current_server_->SendToClient(id, bytes.data(), static_cast<uint16_t>(out.Position()));
}

// The module's current controller (the last one created), for static callbacks.
MainFrame* CurrentController();

// Writes printf-style through the engine log (mode 1); returns 1.
int RoomLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace TableRoomOne
