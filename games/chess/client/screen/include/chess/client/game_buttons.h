// The game buttons (take-back, resign, draw), the settings box, the help
// button, the close question and the rule panel brought back after it.
#pragma once

#include "chess/client/client_settings.h"
#include "chess/client/screen_layout.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace chess::client {

// What the buttons need of the game area: sending a game message and a
// system line in the chat.
class GameActions {
 public:
  virtual ~GameActions() = default;
  virtual int SendGameData(uint16_t id, const void* body, uint16_t size) = 0;
  virtual void ShowSystemText(uint32_t colour, const char* text) = 0;
};

inline constexpr uint16_t kTakeBackRequest = 0x40C;
inline constexpr uint16_t kDrawOffer = 0x410;
inline constexpr size_t kMinimumTakeBackHistory = 3;
inline constexpr char kTakeBackTooEarly[] = "前三步不能悔棋!";
inline constexpr uint32_t kTakeBackTooEarlyColour = 0x00FFFFFFu;
inline constexpr char kResignQuestion[] = "你确定要认输吗？";
inline constexpr char kCloseDuringGame[] = "正在游戏中，退出将被扣分？";
inline constexpr char kCloseQuestion[] = "你确定退出吗？";

// Each returns whether a request went out. The button is disabled first, so
// a second click sends nothing until the game area enables it again.
// Fewer than three half-moves in the history: the line "前三步不能悔棋!".
bool OnTakeBackButton(uiButton* button, size_t history_count, int32_t own_seat, int32_t* take_back_left,
                      GameActions& actions);
// The hint panel's question (type 2); the game area sends on its answer.
bool OnResignButton(uiButton* button, table::HintPanel* hint);
bool OnDrawButton(uiButton* button, int32_t own_seat, int32_t* draw_left, GameActions& actions);

// "TitleBarBtnSetup": "MessageBoxSet" shown, its push buttons set to the
// sound, on-top and flash settings; false unless all four exist.
bool ShowSettingsBox(ControlFinder& finder, const ClientSettings& settings);
// "KW_MESSAGE_BOX_OK": the box hidden, the push buttons read back, the
// shell's sound switch and the window on top applied, the settings saved to
// `settings_path`; false unless the box and its buttons exist.
bool ApplySettingsBox(ControlFinder& finder, GUI* area, const char* settings_path, ClientSettings* settings);

// "TitleBarBtnHelp": a non-empty address to the layer's opener; whether it
// was handed on.
bool OpenHelp(const std::string& url);

// The close button's question: during a game (table state not 0) for a
// player, else the plain one.
const char* CloseQuestionText(uint32_t table_state, bool spectator);
// The rule panel hidden, the manual window hidden, the hint panel's leave
// question (type 5) shown.
void AskToClose(ChessScreen& screen, uint32_t table_state, bool spectator);
// After "no" to the leave question: the rule panel shown again in its mode
// while the negotiation (table state 1) waits for the own seat.
bool ReshowRulePanel(table::RulePanel* panel, uint32_t table_state, bool spectator, int32_t own_seat);

}  // namespace chess::client
