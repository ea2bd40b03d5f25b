// The game area's screen: built, placed and laid out by the screen library,
// the settings, the title bar's own buttons and the game buttons.
#include <string>

#include "chess/client/river_board_game_area.h"
#include "player_facts.h"

namespace chess::client {

namespace {

std::string SettingsFile() {
  char path[MAX_PATH] = {};
  return SettingsPath(path, sizeof path);
}

}  // namespace

bool RiverBoardGameArea::BuildScreenParts() {
  // Fetched first because building, placing, layout and the settings box all work on controls_.
  controls_ = FrameworkControls(framework);
  return BuildScreen(this, this, framework, controls_, &screen);
}

// The framework's parts are built before the start settings are applied. The settings read here
// are the ones that layout uses and the destructor writes back.
void RiverBoardGameArea::PlaceScreenParts() {
  BuildFrameworkParts(this, controls_, &screen);
  ApplyStartSettings(this, controls_, SettingsFile().c_str(), &settings);
}

// Ignores the size it is given and works from the framework's width.
void RiverBoardGameArea::LayOutScreenParts(int32_t, int32_t) {
  if (framework == nullptr) return;
  LayoutScreen(this, framework, controls_, framework->GetWidth(), &screen, &settings);
}

void RiverBoardGameArea::SaveScreenSettings() { SaveSettings(SettingsFile().c_str(), settings); }

void RiverBoardGameArea::OnScreenButton(const std::string& key) {
  if (key == "TitleBarBtnSetup")
    ShowSettingsBox(controls_, settings);
  else if (key == "TitleBarBtnHelp")
    OpenHelp(screen.helpUrl);
  else if (key == "KW_MESSAGE_BOX_OK")
    ApplySettingsBox(controls_, this, SettingsFile().c_str(), &settings);
}

int RiverBoardGameArea::OnCloseButton() {
  AskToClose(screen, tableState, IsSpectator(SelfPlayer()));
  // The hidden manual window gives its buttons back.
  OnWindowMessage(chess::table::kManualClosedMessage, 0, 0);
  // OnFrameworkControlEvent hands this 1 on as its own result, where other clicks return 0.
  return 1;
}

// Does nothing without an own record. The call is fully qualified because the bare name would find
// this method instead of the free function.
void RiverBoardGameArea::ReshowRulePanel() {
  const PlayerRecord* self = SelfPlayer();
  if (self == nullptr) return;
  ::chess::client::ReshowRulePanel(screen.rulePanel, tableState, IsSpectator(self), SeatOf(*self));
}

void RiverBoardGameArea::RequestTakeBack() {
  const chess::table::ChessBoardView* view = boardView();
  // Without a board view the history counts as empty. The cast is needed because model() is
  // reached through a pointer to const.
  const size_t history = view != nullptr ? static_cast<size_t>(const_cast<chess::table::ChessBoardView*>(view)
                                                                   ->model()
                                                                   .HistoryCount())
                                         : 0;
  // The remaining tries go by address, so the helper can change the count that EnableActionButtons
  // reads.
  OnTakeBackButton(screen.takeBackButton, history, OwnSeat(), &takeBackLeft, *this);
}

void RiverBoardGameArea::OfferDraw() { OnDrawButton(screen.drawButton, OwnSeat(), &drawLeft, *this); }

// The helper gets no area to send through, unlike those for take-back and draw; the answer to the
// hint panel arrives in OnNotify.
void RiverBoardGameArea::AskResign() { OnResignButton(screen.resignButton, screen.hintPanel); }

void RiverBoardGameArea::OnKeyDown(WPARAM key, LPARAM flags) {
  // The base class still gets the key afterwards, whatever OnGameKey did with it.
  OnGameKey(static_cast<uint32_t>(key), static_cast<uint32_t>(flags), 1);
  GameArea::OnKeyDown(key, flags);
}

void RiverBoardGameArea::OnGameKey(uint32_t key, uint32_t, uint32_t state) {
  if (IsSpaceKeyPress(key, state)) ShowSystemText(kSpaceKeyColour, kSpaceKeyText);
}

}  // namespace chess::client
