/*
 * Turns clicks on the game buttons, the settings box and the close button into messages, panel
 * questions and saved settings. Take-back and draw send a seat request through the game area at
 * once, while resigning and closing only put a question on the hint panel. The settings box is
 * looked up anew for showing and for applying, so no control pointers are kept between the two.
 */
#include "chess/client/game_buttons.h"

#include "chess/engine/gui_shell.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"

namespace chess::client {
namespace {

using ::chess::engine::uiPushButton;

struct SeatRequest {
  uint32_t kind;
  uint32_t seat;
};
// The struct goes out as raw bytes, so its size and field order are the message format.
static_assert(sizeof(SeatRequest) == 8);

bool SendSeatRequest(uint16_t id, int32_t own_seat, GameActions& actions) {
  // The kind is 0 for both requests sent from here; the message id tells them apart.
  const SeatRequest body{0, static_cast<uint32_t>(own_seat)};
  return actions.SendGameData(id, &body, sizeof body) != 0;
}

struct SettingsBox {
  GUI* box;
  uiPushButton* sound;
  uiPushButton* top;
  uiPushButton* flash;
};

// A control of another kind counts as missing, which keeps the static_cast valid.
uiPushButton* FindPush(ControlFinder& finder, const char* key) {
  GUI* control = finder.FindControl("GV", key);
  return control != nullptr && control->IsKindOf(&uiPushButton::kTypeInfo) ? static_cast<uiPushButton*>(control)
                                                                           : nullptr;
}

// On false some members may be null, so callers use the box only after true.
bool FindSettingsBox(ControlFinder& finder, SettingsBox* out) {
  *out = {finder.FindControl("GV", "MessageBoxSet"), FindPush(finder, "PushBtnSound"),
          FindPush(finder, "PushBtnWndTop"), FindPush(finder, "PushBtnWndHint")};
  return out->box != nullptr && out->sound != nullptr && out->top != nullptr && out->flash != nullptr;
}

}  // namespace

bool OnTakeBackButton(uiButton* button, size_t history_count, int32_t own_seat, int32_t* take_back_left,
                      GameActions& actions) {
  if (button == nullptr) return false;
  button->SetEnable(FALSE);
  // With two half-moves the player gets the chat line, nothing is sent and the count of take-backs
  // left stays as it was.
  if (history_count < kMinimumTakeBackHistory) {
    actions.ShowSystemText(kTakeBackTooEarlyColour, kTakeBackTooEarly);
    return false;
  }
  const bool sent = SendSeatRequest(kTakeBackRequest, own_seat, actions);
  --*take_back_left;
  return sent;
}

bool OnResignButton(uiButton* button, table::HintPanel* hint) {
  if (button == nullptr) return false;
  button->SetEnable(FALSE);
  if (hint != nullptr) hint->ShowMessage(kResignQuestion, table::kHintConfirmResign);
  // False because no request leaves here; the answer to the question decides that later.
  return false;
}

bool OnDrawButton(uiButton* button, int32_t own_seat, int32_t* draw_left, GameActions& actions) {
  if (button == nullptr) return false;
  button->SetEnable(FALSE);
  const bool sent = SendSeatRequest(kDrawOffer, own_seat, actions);
  --*draw_left;
  return sent;
}

bool ShowSettingsBox(ControlFinder& finder, const ClientSettings& settings) {
  SettingsBox box;
  if (!FindSettingsBox(finder, &box)) return false;
  box.box->Show(TRUE);
  box.sound->SetCheck(settings.sound != 0);
  box.top->SetCheck(settings.windowTop != 0);
  box.flash->SetCheck(settings.windowFlash != 0);
  return true;
}

bool ApplySettingsBox(ControlFinder& finder, GUI* area, const char* settings_path, ClientSettings* settings) {
  SettingsBox box;
  if (!FindSettingsBox(finder, &box)) return false;
  box.box->Show(FALSE);
  // Only these three fields come from the box; effect and large layout are saved with the values
  // the record already holds.
  settings->sound = box.sound->GetCheck() ? 1 : 0;
  settings->windowTop = box.top->GetCheck() ? 1 : 0;
  settings->windowFlash = box.flash->GetCheck() ? 1 : 0;
  if (::chess::engine::GuiShell* shell = area->GetShell()) shell->EnableSound(settings->sound != 0);
  // The area sits in a child window, so the topmost flag goes to the program window above it.
  SetTopmost(ProgramWindowOf(area), settings->windowTop);
  SaveSettings(settings_path, *settings);
  return true;
}

bool OpenHelp(const std::string& url) {
  if (url.empty()) return false;
  // ShellExecute reports success with a value above 32; lower values are error codes.
  return ShellExecuteA(0, "open", "IEXPLORE", url.c_str(), nullptr, SW_SHOWNORMAL) > 32;
}

const char* CloseQuestionText(uint32_t table_state, bool spectator) {
  return table_state != 0 && !spectator ? kCloseDuringGame : kCloseQuestion;
}

void AskToClose(ChessScreen& screen, uint32_t table_state, bool spectator) {
  if (screen.rulePanel != nullptr) screen.rulePanel->Show(FALSE);
  // The record may exist while its window handle is 0, so both are tested.
  if (screen.manualWindow != nullptr && screen.manualWindow->GetWindow() != 0)
    ShowWindow(screen.manualWindow->GetWindow(), SW_HIDE);
  if (screen.hintPanel != nullptr)
    screen.hintPanel->ShowMessage(CloseQuestionText(table_state, spectator), table::kHintQuestion);
}

bool ReshowRulePanel(table::RulePanel* panel, uint32_t table_state, bool spectator, int32_t own_seat) {
  // Only modes up to 3 are shown again, and only if the panel was last set for the own seat.
  if (panel == nullptr || table_state != 1 || spectator || panel->seat != own_seat || panel->mode > 3) return false;
  panel->ShowButtons(panel->mode);
  return true;
}

}  // namespace chess::client
