// GameFrame: the root element of the doudizhu client. It holds the server
// link, the start record handed over by the room, the seat players, the
// settings and the game view made from the class record the game
// registers before the engine starts, and it is the FrameServices the game
// view calls.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doudizhu/engine/browser/browser_window.h"
#include "doudizhu/engine/frame/frame_server_link.h"
#include "doudizhu/engine/gui/gui.h"
#include "doudizhu/engine/ini/ini_reader.h"
#include "doudizhu/engine/logic/game_logic_area.h"
#include "doudizhu/frame/chat_view.h"
#include "doudizhu/frame/frame_config.h"
#include "doudizhu/frame/title_bar.h"
#include "doudizhu/engine/edit/ui_edit_ctrl.h"
#include "protocol/launch_block.h"
#include "protocol/shared_store_client.h"

namespace doudizhu {

using engine::SeatPlayer;

// The game view's class record: the frame reads only the maker.
struct GameGuiClass {
  engine::GameLogicArea* (*m_pfnCreateObject)() = nullptr;
};

// Before the engine starts: keeps the class record and copies the frame
// record. A null record or maker is a programming error (aborts).
void RegisterGameGui(const FrameConfig& config, const GameGuiClass* game_class);
const FrameConfig& RegisteredFrameConfig();
const GameGuiClass* RegisteredGameGuiClass();

// Chat-line colours by kind.
uint32_t SystemTextColour(int kind);

// Window timers of the countdowns: 100 + the countdown's id.
inline constexpr int32_t kCountdownTimerBase = 100;
inline constexpr size_t kTableRecordSize = 220;
// The inner payload the send area holds.
inline constexpr size_t kGameMessageLimit = 2040;

class GameFrame : public engine::GUI, public engine::FrameServices {
 public:
  static const engine::EngineTypeInfo kTypeInfo;

  GameFrame();
  ~GameFrame() override;
  // The one frame, null before it exists.
  static GameFrame* Current();

  // GUI.
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnCreate(int32_t width, int32_t height) override;
  int OnUpdate(float seconds) override;
  // The advertisement window, the game view and the right panel's parts
  // placed for the size.
  int OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t, int32_t, int32_t) override {}
  void OnRButton(int32_t, int32_t, int32_t) override {}
  void OnMButton(int32_t, int32_t, int32_t) override {}

  // The element "主游戏框架" at the given size.
  int CreateFrame(int32_t width, int32_t height);
  // The game view from the registered class, "游戏UI" 1 x 1; 0 on failure.
  int CreateGameView();
  int StartUp();
  int InitFrame();
  // The right panel's chat view, chat target and score list (right panel
  // width x 100, 75 x 12, the skin's 211 x 115); 0 on failure.
  int CreatePanels();
  // One element per row of the frame record's back-piece table (a part of
  // its texture, or a plain element of its size), taking no mouse; 0 on
  // failure.
  int CreateBackPieces();
  engine::GUI* back_piece(int row) const { return row >= 0 && row < 14 ? back_pieces_[row] : nullptr; }
  // The chat edit, the title bar, the room title and the window buttons;
  // 0 on failure.
  int CreateWindowControls();
  // The restore and maximise buttons' switch between the centred frame
  // size and the work area.
  void ToggleMaximize();
  void OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;
  // A dragged child stays inside the game view.
  void OnChildDragging(engine::GUI* child, int32_t* x, int32_t* y) override;
  // The settings INI of the frame record's file and its [WEB] ADURL; 0
  // when no reader can be made.
  int LoadSettings();
  // 1 when the window may close (11101 sent).
  int OnCloseRequest();
  void Leave();

  // Window events from the main window procedure.
  void OnConnect(int ok);
  void OnDisconnect();
  void OnPacket(WPARAM word, const void* body);
  void OnServerPacket(uint16_t id, const uint8_t* body, uint16_t length);
  void OnTimer(UINT_PTR timer);
  // One parked inner message.
  void PumpInnerMessage();
  void OnFrameMessage(uint16_t id, const uint8_t* payload, uint16_t size);
  void ApplySettingsScript(const uint8_t* payload, size_t size);
  // The pay and shop pages: http and https addresses only, to the shell.
  void OpenPayPage();
  void OpenShopPage();
  void OpenHelpPage();
  // Inner 11 of the text; 0 when there is none.
  int SendChat(const char* text);
  // The chat edit's text, which is then cleared.
  int SendChat();

  // FrameServices.
  SeatPlayer* GetPlayerAtView(uint8_t position) override;
  SeatPlayer* GetPlayer(uint8_t seat) override;
  void RefreshScoreList() override;
  int SendReady() override;
  int IsGameOn() override { return game_on_; }
  int SetCountdown(int32_t id, int32_t seconds) override;
  void SetSeatCount(uint8_t count) override;
  void SetScoreColumns(int32_t flags) override { score_columns_ = flags; }
  int SeatToView(int32_t seat) override;
  int ViewToSeat(int32_t position) override;
  int ShowSystemText(const char* text, int kind) override;
  void Quit() override;
  int IsMaximized() override { return maximized_; }
  int SendGameMessage(uint16_t id, const void* data, uint16_t size) override;
  int GetSeatCount() override { return seat_count_; }
  void SetMaximized(int32_t flag) override { maximized_ = flag; }

  // The window of the link's messages and the countdown timers: the
  // engine's main window unless one is given.
  void UseEventWindow(HWND window) { event_window_ = window; }
  HWND EventWindow() const;
  engine::FrameServerLink& link() { return link_; }
  engine::GameLogicArea* game_view() const { return game_view_; }
  void SetLaunchBlock(const protocol::LaunchBlock& block) { launch_ = block; }
  const protocol::LaunchBlock& launch_block() const { return launch_; }
  int own_role() const { return own_role_; }
  uint8_t own_seat() const { return own_seat_; }
  const char* own_name() const { return own_name_; }
  int keep_alive() const { return keep_alive_; }
  int32_t score_columns() const { return score_columns_; }
  const uint8_t* table_record() const { return table_; }
  const std::string& ad_url() const { return ad_url_; }
  const std::string& shop_url() const { return shop_url_; }
  const std::string& pay_url() const { return pay_url_; }
  const std::string& help_url() const { return help_url_; }
  const std::map<int32_t, int32_t>& countdowns() const { return countdowns_; }
  uiTextView* chat_view() const { return chat_view_; }
  engine::uiTextCtrl* chat_target() const { return chat_target_; }
  uiPlayerList* player_list() const { return player_list_; }
  engine::BrowserWindow& advertisement() { return advertisement_; }
  uiTitleBar* title_bar() const { return title_bar_; }
  engine::uiTextCtrl* room_title() const { return room_title_; }
  engine::uiEditCtrl* chat_edit() const { return chat_edit_; }
  enum Button { kClose, kRestore, kMaximize, kMinimize, kPay, kShop, kHelp, kSetup, kSendChat, kButtonCount };
  engine::uiButton* button(Button which) const { return buttons_[which]; }

 protected:
  // Where the system lines go (the chat view).
  virtual void AddChatLine(uint32_t colour, const char* text);
  // The advertisement window's navigation (an http or https address).
  virtual void NavigateAdvertisement(const std::string& address);

 private:
  void OnPlayerState(const uint8_t* payload);
  void OnPlayerReady(uint8_t seat);
  void OnChatMessage(const uint8_t* payload, uint16_t size);
  void SendKeepAliveWhenDue();
  void HandOwnPlayerToView();
  // Opens an http or https address with the shell; others are logged.
  void OpenWebAddress(const std::string& address);
  // Navigates the advertisement window to an http or https address;
  // others are logged, an empty one ignored.
  void ShowAdvertisement(const std::string& address);

  engine::FrameServerLink link_;
  HWND event_window_ = 0;
  FrameConfig config_;
  FrameBackPiece back_rows_[14] = {};
  engine::GUI* back_pieces_[14] = {};
  engine::BrowserWindow advertisement_;
  engine::GameLogicArea* game_view_ = nullptr;
  uiTextView* chat_view_ = nullptr;
  engine::uiTextCtrl* chat_target_ = nullptr;
  uiPlayerList* player_list_ = nullptr;
  uiTitleBar* title_bar_ = nullptr;
  engine::uiTextCtrl* room_title_ = nullptr;
  engine::uiEditCtrl* chat_edit_ = nullptr;
  engine::uiButton* buttons_[kButtonCount] = {};
  int32_t maximized_ = 0;
  std::map<int32_t, int32_t> countdowns_;
  protocol::SharedStoreClient shared_;
  protocol::LaunchBlock launch_{};
  uint8_t table_[kTableRecordSize] = {};
  std::vector<SeatPlayer> players_;
  int32_t game_on_ = 0;
  int32_t score_columns_ = 1;
  uint8_t seat_count_ = 3;
  int32_t own_role_ = 0;
  uint8_t own_seat_ = 0;
  char own_name_[256] = {};
  engine::IniReader* settings_ = nullptr;
  std::string ad_url_, shop_url_, pay_url_, help_url_;
  int32_t keep_alive_ = 0;
  bool keep_alive_sent_ = false;
  DWORD next_keep_alive_ = 0;
};

}  // namespace doudizhu
