// The chess client's game view, `RiverBoardGameArea`: the element the hook
// table creates as "GameArea". It owns the chess screen (board panel, side
// clocks and labels, the hint, rule and end panels, the manual window),
// keeps the table's rules, counters and state, turns the chess game
// messages into screen changes and the buttons and panel answers into
// game messages, and follows the players' seat events.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chess/client/client_settings.h"
#include "chess/client/game_buttons.h"
#include "chess/client/game_messages.h"
#include "chess/client/screen_layout.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"
#include "chess/framework/game_area.h"
#include "chess/framework/game_framework.h"
#include "chess/table/board_view.h"
#include "chess/table/digit_clock.h"
#include "chess/table/manual_window.h"
#include "chess/table/panels.h"

namespace chess::client {

using chess::engine::GUI;
using chess::engine::uiButton;
using chess::engine::uiTextCtrl;
using chess::framework::PlayerRecord;
using chess::framework::uiGameFramework;

inline constexpr uint32_t kGameVersion = 120110804;
inline constexpr uint32_t kSystemTextColour = 0xFFFF00FF;
// The system text colour the game area appends itself (in white).
inline constexpr uint32_t kOwnLineColour = 0xFF000000;
inline constexpr int32_t kLargeWidth = 1024;
inline constexpr int32_t kLargeHeight = 738;
// A view side or seat that names no side.
inline constexpr int32_t kNoSide = 0xFFFF;

// Table states of 0x418.
enum TableState : uint32_t { kTableIdle = 0, kTableRuleTalk = 1, kTableRunning = 2 };

// End kinds of 0x40e.
enum EndKind : uint32_t { kEndByRule = 0, kEndDrawAgreed = 1, kEndResigned = 2, kEndOnTime = 3, kEndDraw = 4 };

// The end flag's frame for an outcome (the own seat decides a resignation's).
int32_t EndFlagFrame(int32_t winner, uint32_t end_kind, uint32_t reason, int32_t red_seat, int32_t own_seat);
// Draws as the end display treats them.
bool IsDrawOutcome(uint32_t end_kind, uint32_t reason);

class RiverBoardGameArea : public chess::framework::GameArea,
                           public chess::table::MoveSender,
                           public GameActions {
 public:
  static const ::engine::EngineTypeInfo kTypeInfo;
  const ::engine::EngineTypeInfo* GetTypeInfo() const override { return &kTypeInfo; }

  RiverBoardGameArea();
  ~RiverBoardGameArea() override;

  // --- element slots ---
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t, int32_t, int32_t) override {}
  void OnRButton(int32_t, int32_t, int32_t) override {}
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;
  void OnKeyDown(WPARAM key, LPARAM flags) override;

  // --- game slots ---
  int OnGamePacket(uint16_t id, const void* data, uint16_t size) override;
  int OnFrameworkControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* name) override;
  int OnSystemText(uint32_t colour, const char* text) override;
  int FilterPlayer(uint32_t flag, uint32_t seat, uint32_t word, const PlayerRecord* player) override;
  int OnPlayerChanged(uint32_t low, uint32_t high, uint32_t) override;  // player info
  int OnPlayerEventA(uint32_t low, uint32_t high, uint32_t) override;   // entered
  int OnPlayerLeaving(uint32_t low, uint32_t high, const void*) override;
  int OnPlayerEventB(uint32_t low, uint32_t high, uint32_t) override;  // ready
  int OnGameValues(uint32_t low, uint32_t high, uint32_t, uint32_t seconds) override;  // start countdown
  int OnWindowMessage(UINT message, WPARAM window, LPARAM value) override;
  int GetGameVersion(uint32_t* version) override;
  int GetMatchTextColour() override { return static_cast<int>(kSystemTextColour); }
  int OnPropsHint(uint32_t giver_high, uint32_t giver_low, uint32_t receiver_high, uint32_t receiver_low,
                  uint32_t props, uint32_t count, uint32_t) override;  // gifts
  int OnRespFriendOp(uint8_t failed, uint32_t, uint32_t low, uint32_t high, Text, uint32_t, Text, Text,
                     Text) override;  // relation
  int OnFrameworkPlaced() override;
  int OnRespGetUserRecent(uint32_t low, uint32_t high, Text text, Text) override;  // blog line
  int OnRespPlayerFaceFrame(uint32_t low, uint32_t high, uint32_t size_code, Text picture) override;
  int GetMaximizedSize(int32_t* width, int32_t* height) override;
  int GetSeatOfPosition(int32_t view_side) override { return ViewSideToSeat(view_side); }
  int16_t GetViewPosition(int32_t seat) override { return static_cast<int16_t>(SeatToViewSide(seat)); }

  // A key (code, flags, state 1 for a press): the space bar's line.
  void OnGameKey(uint32_t key, uint32_t flags, uint32_t state);

  // The chess messages (id, body, size): 1 handled, 0 ignored.
  int OnGameMessage(uint16_t id, const void* body, uint16_t size);
  // The board's accepted drop, in model coordinates: one 0x40d.
  int SendMove(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank) override;

  int32_t SeatToViewSide(int32_t seat) const;
  int32_t ViewSideToSeat(int32_t view_side) const;

  // --- operations used throughout ---
  GUI* FindViewControl(const char* name, int32_t seat) const;
  GUI* FindFrameworkControl(const char* key) const;
  void ShowFrameworkControl(const char* key, BOOL show) const;
  void ShowReadyMark(int32_t seat, BOOL show) const { ShowPerSeat("KW_PLAYER_READY_", seat, show); }
  void ShowTurnMark(int32_t seat, BOOL show) const { ShowPerSeat("JiangShuai_", seat, show); }
  void ShowPlayerName(int32_t seat, BOOL show) const { ShowPerSeat("KW_PLAYER_NAME_", seat, show); }
  void ShowPlayerScore(int32_t seat, BOOL show) const { ShowPerSeat("KW_PLAYER_SCORE_", seat, show); }
  void ShowStartClock(BOOL show) const;
  void ShowWaitRule(BOOL show, uint32_t mode) const;
  void ShowSideClocks(int32_t seat, BOOL show) const;
  void EnableActionButtons(BOOL on);
  void ResetTable();
  void ReshowRulePanel();
  void ShowEndDisplay(BOOL show, int32_t winner, uint32_t end_kind, uint32_t reason);
  // A hint panel message of a type (a question waits 10 seconds).
  void ShowHint(const char* text, uint32_t type);
  void ShowSystemText(uint32_t colour, const char* text) override;
  int SendGameData(uint16_t id, const void* body, uint16_t size) override;

  // --- state ---
  uiGameFramework* framework = nullptr;
  ClientSettings settings;
  std::array<int32_t, 3> ruleValue{};
  int32_t takeBackPerGame = 0;
  int32_t drawPerGame = 0;
  int32_t takeBackLeft = 0;
  int32_t drawLeft = 0;
  uint8_t takeBackAnswered = 0;
  uint8_t drawAnswered = 0;
  std::array<int32_t, 2> gameTimeLeft{};
  std::array<int32_t, 2> timeMiddleValue{};
  std::array<int32_t, 2> moveTime{};
  int32_t checkLimit = 0;
  int32_t chaseLimit = 0;
  int32_t redSeat = -1;
  uint32_t startExtra = 0;
  uint32_t tableState = kTableIdle;
  // The elements and controls of the screen (the element tree owns the
  // elements) and the manual window.
  ChessScreen screen;

  chess::table::ChessBoardView* boardView() const {
    return screen.boardPanel != nullptr ? screen.boardPanel->view() : nullptr;
  }
  chess::table::ManualView* manualView() const {
    return screen.manualWindow != nullptr ? screen.manualWindow->view() : nullptr;
  }
  HWND ManualWindowHandle() const { return screen.manualWindow != nullptr ? screen.manualWindow->GetWindow() : 0; }
  // The own player record, and whether it is a seated player.
  PlayerRecord* SelfPlayer() const;
  bool IsSpectator(const PlayerRecord* player) const;
  int32_t OwnSeat() const;

 private:
  void ShowPerSeat(const char* prefix, int32_t seat, BOOL show) const;
  void SetControlText(GUI* control, const char* text) const;
  void PlayGameSound(const char* name);
  void FlashProgramWindow() const;
  bool IsManualWindowVisible() const;
  void EnableManualButton(uiButton* button) const;

  // Handlers of the chess messages (game_messages.cpp).
  int OnPrepare(uint16_t size);
  int OnIdle();
  int OnTurn(const TurnNotice& turn);
  int OnRules(const GameRules& rules);
  int OnStart(const GameStartNotice& start);
  int OnMove(const ChessMove& move);
  int OnGameOver(const GameOverNotice& over);
  int OnDraw(const SeatRequest& request);
  int OnUndo(const SeatRequest& request);
  int OnRuleTalk(const RuleTalk& talk);
  int OnSnapshot(const TableSnapshot& snapshot);
  int OnTableState(uint32_t state);
  int OnTimes(const TimeSettings& times);
  int OnManualRecord(const ManualRecordNotice& notice);
  void SetLastMoveText(int32_t view_side, const std::string& text, uint32_t side);

  // Senders (game_messages.cpp).
  int SendSeatRequest(uint16_t id, uint32_t kind);
  int SendRuleTalk(const RuleTalk& talk);
  void RequestTakeBack();
  void OfferDraw();
  void AskResign();
  void OnHintAnswer(WPARAM type, LPARAM yes);
  void OnRuleAnswer(WPARAM answer);
  void SaveManual();

  // Seat events (seat_events.cpp).
  void ShowPlayerFace(const PlayerRecord& player) const;
  void ShowFace(int32_t seat, BOOL show) const;
  void AddFriend(int32_t view_side);
  void ShowPlayerMenu(int32_t view_side);

  template <typename Control>
  Control* FindAs(const char* key) const {
    GUI* control = FindFrameworkControl(key);
    return control != nullptr && control->IsKindOf(&Control::kTypeInfo) ? static_cast<Control*>(control) : nullptr;
  }
  PlayerRecord* FindPlayer(uint32_t low, uint32_t high) const;
  void RequestRecentPosts(const PlayerRecord& player);

  // The screen: construction, layouts, settings and the title bar's
  // buttons (screen_calls.cpp).
  bool BuildScreenParts();
  void PlaceScreenParts();
  void LayOutScreenParts(int32_t width, int32_t height);
  void OnScreenButton(const std::string& key);
  void SaveScreenSettings();
  int OnCloseButton();

  FrameworkControls controls_{nullptr};
};

}  // namespace chess::client
