/*
 * Connects the game area to its framework: callbacks, seat arithmetic, control lookup, panel
 * notifications and button clicks. The framework calls in through the On methods, which either
 * pass the event on to the message, layout and button methods or act directly on the controls held
 * in screen. Per-player controls are found by a name that ends in a view side, so the seat
 * displays rest on SeatToViewSide. Outgoing calls go through the framework pointer fetched in the
 * constructor. That pointer and the parts of screen can be null, and new code here has to allow
 * for it.
 */
#include "chess/client/river_board_game_area.h"

#include <algorithm>
#include <string>

#include "chess/framework/game_framework.h"
#include "chess/table/replay_files.h"
#include "player_facts.h"
#include "texts.h"
#include "platform/user/winuser.h"

namespace chess::client {


const ::engine::EngineTypeInfo RiverBoardGameArea::kTypeInfo = {
    "RiverBoardGameArea", sizeof(RiverBoardGameArea), &chess::framework::GameArea::kTypeInfo};

namespace {

// Reasons of end kind 0 that end in a draw.
bool IsDrawReason(uint32_t reason) { return reason == 2 || reason == 5 || reason == 6 || reason == 7; }

// Frame numbers of the end flag's picture, as EndFlagFrame returns them; 5 is not used.
constexpr int32_t kFrameRedWon = 0;
constexpr int32_t kFrameBlackWon = 1;
constexpr int32_t kFrameBlackOnTime = 2;
constexpr int32_t kFrameRedOnTime = 3;
constexpr int32_t kFrameResigned = 4;
constexpr int32_t kFrameDraw = 6;

}  // namespace

// Agreed and plain draws count whatever the reason, while a rule ending is a draw only for reasons
// 2, 5, 6 and 7. The reason means nothing without the kind: a resignation that carries reason 5 is
// still a win.
bool IsDrawOutcome(uint32_t end_kind, uint32_t reason) {
  return end_kind == kEndDrawAgreed || end_kind == kEndDraw || (end_kind == kEndByRule && IsDrawReason(reason));
}

// Starts from the winner's colour and lets a more specific ending replace it. The draw test comes
// first because the winner no longer matters then. The resignation frame appears only to the side
// that won by it; the loser sees the winner's colour. With red_seat 0, winner 1 and kEndOnTime,
// red_won is false and the result is kFrameBlackOnTime, 2.
int32_t EndFlagFrame(int32_t winner, uint32_t end_kind, uint32_t reason, int32_t red_seat, int32_t own_seat) {
  const bool red_won = winner == red_seat;
  int32_t frame = red_won ? kFrameRedWon : kFrameBlackWon;
  if (IsDrawOutcome(end_kind, reason))
    frame = kFrameDraw;
  else if (end_kind == kEndResigned && winner == own_seat)
    frame = kFrameResigned;
  else if (end_kind == kEndOnTime)
    frame = red_won ? kFrameRedOnTime : kFrameBlackOnTime;
  return frame;
}

RiverBoardGameArea::RiverBoardGameArea() {
  chess::framework::uiGameFramework* root = nullptr;
  // GetGameFramework reports success with 0; after any other result the pointer is not taken over.
  if (chess::framework::GetGameFramework(&root) == 0) framework = root;
}

RiverBoardGameArea::~RiverBoardGameArea() { SaveScreenSettings(); }

BOOL RiverBoardGameArea::OnCreate(int32_t width, int32_t height) {
  // The base area is created first, since the screen parts are built onto it; if either step
  // fails, creation fails.
  if (!GameArea::OnCreate(width, height)) return FALSE;
  return BuildScreenParts() ? TRUE : FALSE;
}

void RiverBoardGameArea::OnSize(int32_t width, int32_t height) {
  GameArea::OnSize(width, height);
  LayOutScreenParts(width, height);
}

int RiverBoardGameArea::OnFrameworkPlaced() {
  PlaceScreenParts();
  return 0;
}

int RiverBoardGameArea::OnGamePacket(uint16_t id, const void* data, uint16_t size) {
  OnGameMessage(id, data, size);
  return 0;
}

// Returns 1 even for a null pointer, which is merely skipped.
int RiverBoardGameArea::GetGameVersion(uint32_t* version) {
  if (version != nullptr) *version = kGameVersion;
  return 1;
}

int RiverBoardGameArea::GetMaximizedSize(int32_t* width, int32_t* height) {
  if (width != nullptr) *width = kLargeWidth;
  if (height != nullptr) *height = kLargeHeight;
  return 0;
}

// Takes over lines in kOwnLineColour by adding them to the chat in white and returns 1. A result
// of 0 means the text was not handled here.
int RiverBoardGameArea::OnSystemText(uint32_t colour, const char* text) {
  if (colour != kOwnLineColour || framework == nullptr) return 0;
  framework->AppendChat(true, text, kWhiteText);
  return 1;
}

// Accepts, with 0, only a player who really sits at the asked seat; a null record, another flag or
// another seat gets -1. The spectator test is needed because a spectator's record carries the seat
// being watched, so the number alone would match it too.
int RiverBoardGameArea::FilterPlayer(uint32_t flag, uint32_t seat, uint32_t, const PlayerRecord* player) {
  if (flag == 0 && player != nullptr && SeatOf(*player) == static_cast<int32_t>(seat) && !IsSpectatorRecord(*player))
    return 0;
  return -1;
}

int RiverBoardGameArea::OnWindowMessage(UINT message, WPARAM, LPARAM value) {
  // Gives back the two buttons that were disabled when the manual window was opened.
  if (message == chess::table::kManualClosedMessage) {
    for (uiButton* button : {screen.readManualButton, screen.loadManualButton})
      if (button != nullptr) button->SetEnable(TRUE);
  } else if (message == chess::table::kManualAnswerMessage && framework != nullptr) {
    // Answer 1 reports the player ready, 0 leaves the game, and other values do nothing.
    if (value == 1)
      framework->SendPlayerReady();
    else if (value == 0)
      framework->ExitGame(0);
  }
  return 0;
}

// --- seats and view sides ---

PlayerRecord* RiverBoardGameArea::SelfPlayer() const {
  PlayerRecord* self = nullptr;
  if (framework != nullptr) framework->GetSelfPlayer(&self);
  return self;
}

bool RiverBoardGameArea::IsSpectator(const PlayerRecord* player) const {
  return player != nullptr && IsSpectatorRecord(*player);
}

// Falls back to seat 0 while there is no own record, so view sides can still be computed; seat 0
// then maps to view side 1.
int32_t RiverBoardGameArea::OwnSeat() const {
  const PlayerRecord* self = SelfPlayer();
  return self != nullptr ? SeatOf(*self) : 0;
}

// Turns the table so that the own seat is view side 1 and the other seat is 0. With own seat 1,
// seat 1 gives ((1 - 1 + 2) % 2 + 1) % 2 = 1 and seat 0 gives ((0 - 1 + 2) % 2 + 1) % 2 = 0. The +
// 2 is there because % keeps a negative sign in C++. Seats from 2 up all become 2.
int32_t RiverBoardGameArea::SeatToViewSide(int32_t seat) const {
  if (seat < 0) return kNoSide;
  if (seat >= 2) return 2;
  return ((seat - OwnSeat() + 2) % 2 + 1) % 2;
}

// Inverse of SeatToViewSide for sides 0 and 1, so the two must change together. With own seat 1,
// side 0 gives (1 + 1) % 2 = 0 and side 1 gives (1 + 0) % 2 = 1.
int32_t RiverBoardGameArea::ViewSideToSeat(int32_t view_side) const {
  if (view_side < 0) return kNoSide;
  if (view_side >= 2) return 2;
  return (OwnSeat() + (view_side + 1) % 2) % 2;
}

// --- controls ---

GUI* RiverBoardGameArea::FindViewControl(const char* name, int32_t seat) const {
  if (framework == nullptr) return nullptr;
  // Seat -1 asks for a control whose name has no digit at the end.
  if (seat == -1) return framework->FindControl("GV", name);
  // The suffix is the view side, not the seat: with own seat 0, "Face_" and seat 0 look up
  // "Face_1".
  const std::string full = std::string(name) + std::to_string(SeatToViewSide(seat));
  return framework->FindControl("GV", full.c_str());
}

GUI* RiverBoardGameArea::FindFrameworkControl(const char* key) const {
  return framework != nullptr ? framework->FindControl("", key) : nullptr;
}

void RiverBoardGameArea::ShowFrameworkControl(const char* key, BOOL show) const {
  if (GUI* control = FindFrameworkControl(key)) control->Show(show);
}

void RiverBoardGameArea::ShowPerSeat(const char* prefix, int32_t seat, BOOL show) const {
  for (int32_t s = 0; s < 2; ++s) {
    // Seat -1 addresses both seats.
    if (seat != -1 && seat != s) continue;
    if (GUI* control = FindViewControl(prefix, s)) control->Show(show);
  }
}

void RiverBoardGameArea::ShowStartClock(BOOL show) const {
  if (GUI* clock = FindViewControl("StartClock", -1)) clock->Show(show);
}

void RiverBoardGameArea::ShowWaitRule(BOOL show, uint32_t mode) const {
  GUI* picture = FindViewControl("WaitRule", -1);
  if (picture == nullptr) return;
  // A mode above 3 hides the picture even when show is TRUE. Of the rest, modes 1 and 3 use frame
  // 1, modes 0 and 2 frame 0.
  if (!show || mode > 3) {
    picture->Show(FALSE);
    return;
  }
  picture->SetFrame(mode == 1 || mode == 3 ? 1 : 0, TRUE, TRUE);
  picture->Show(TRUE);
}

void RiverBoardGameArea::ShowSideClocks(int32_t seat, BOOL show) const {
  for (int32_t v = 0; v < 2; ++v) {
    // The clock arrays are indexed by view side while callers pass a seat, hence the conversion;
    // kNoSide addresses both sides.
    if (seat != kNoSide && SeatToViewSide(seat) != v) continue;
    if (screen.gameClock[v] != nullptr) screen.gameClock[v]->Show(show);
    if (screen.moveClock[v] != nullptr) screen.moveClock[v]->Show(show);
  }
}

// Touches nothing unless all three buttons exist. Take-back and draw also need tries left, and the
// answered flags are applied last so that they override on: with on TRUE, takeBackLeft 2 and
// takeBackAnswered set, the take-back button ends up disabled.
void RiverBoardGameArea::EnableActionButtons(BOOL on) {
  if (screen.takeBackButton == nullptr || screen.resignButton == nullptr || screen.drawButton == nullptr) return;
  screen.takeBackButton->SetEnable(on && takeBackLeft > 0);
  screen.resignButton->SetEnable(on);
  screen.drawButton->SetEnable(on && drawLeft > 0);
  if (takeBackAnswered) screen.takeBackButton->SetEnable(FALSE);
  if (drawAnswered) screen.drawButton->SetEnable(FALSE);
}

// Brings the table back to kTableIdle and removes what a game leaves on the screen. The remaining
// take-back and draw tries are not refilled here.
void RiverBoardGameArea::ResetTable() {
  tableState = kTableIdle;
  ShowTurnMark(-1, FALSE);
  ShowWaitRule(FALSE, 0);
  if (screen.endPanel != nullptr) screen.endPanel->Show(FALSE);
  EnableActionButtons(FALSE);
  if (screen.rulePanel != nullptr) screen.rulePanel->Show(FALSE);
  for (uiTextCtrl* label : screen.lastMoveLabel) {
    if (label == nullptr) continue;
    label->SetText("");
    label->Show(FALSE);
  }
  if (chess::table::ChessBoardView* view = boardView()) {
    view->Clear();
    view->ShowFileNumbers(FALSE);
  }
}

// One panel serves every hint, so a new text takes the place of the last one. The player's answer
// returns through OnNotify to OnHintAnswer.
void RiverBoardGameArea::ShowHint(const char* text, uint32_t type) {
  if (screen.hintPanel == nullptr) return;
  screen.hintPanel->ShowMessage(text, type);
  screen.hintPanel->Show(TRUE);
  screen.hintPanel->BringToFront();
}

void RiverBoardGameArea::ShowSystemText(uint32_t colour, const char* text) {
  if (framework != nullptr) framework->ShowSystemText(colour, text);
}

int RiverBoardGameArea::SendGameData(uint16_t id, const void* body, uint16_t size) {
  return framework != nullptr ? framework->SendGameData(id, body, size) : 0;
}

// Lookups return plain GUI pointers, so the runtime type is checked before the cast. Null and
// controls of other classes are ignored, which lets callers pass a lookup result straight in.
void RiverBoardGameArea::SetControlText(GUI* control, const char* text) const {
  if (control != nullptr && control->IsKindOf(&uiTextCtrl::kTypeInfo)) static_cast<uiTextCtrl*>(control)->SetText(text);
}

void RiverBoardGameArea::PlayGameSound(const char* name) { PlaySound(name); }

void RiverBoardGameArea::FlashProgramWindow() const {
  if (framework != nullptr) FlashWindow(framework->GetShellWindow(), TRUE);
}

bool RiverBoardGameArea::IsManualWindowVisible() const {
  const HWND window = ManualWindowHandle();
  return window != 0 && IsWindowVisible(window);
}

void RiverBoardGameArea::EnableManualButton(uiButton* button) const {
  if (button != nullptr) button->SetEnable(!IsManualWindowVisible());
}

// --- end display ---

void RiverBoardGameArea::ShowEndDisplay(BOOL show, int32_t winner, uint32_t end_kind, uint32_t reason) {
  if (screen.endPanel == nullptr || screen.endFlag == nullptr) return;
  if (!show) {
    screen.endPanel->Show(FALSE);
    return;
  }
  // The panel is placed before the flag because the flag is centred on the panel.
  screen.endPanel->CenterOn(framework, -17, 0);
  screen.endPanel->Show(TRUE);
  screen.endPanel->BringToFront();
  screen.endFlag->CenterOn(screen.endPanel, 0, -80);
  screen.endFlag->SetFrame(EndFlagFrame(winner, end_kind, reason, redSeat, OwnSeat()), TRUE, TRUE);
  screen.endFlag->Show(TRUE);
}

// --- notifications of the area's panels ---

LRESULT RiverBoardGameArea::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == chess::table::kNotifyPanelAnswer) {
    // Without the sender test, a null sender would match a panel that does not exist.
    if (sender != nullptr && sender == screen.hintPanel) OnHintAnswer(wparam, lparam);
    if (sender != nullptr && sender == screen.rulePanel) OnRuleAnswer(wparam);
    return 0;
  }
  // When a side's game clock runs out, the same side's move clock is loaded with moveTime and
  // started. A move clock reaching zero matches nothing here. The board panel reports forbidden
  // repetitions under the same code and tells them apart by wparam.
  if (code == chess::table::kNotifyClockZero) {
    for (int v = 0; v < 2; ++v) {
      if (sender != nullptr && sender == screen.gameClock[v] && screen.moveClock[v] != nullptr) {
        // The clamp has to come before the cast: a moveTime of -1 would otherwise become
        // 4294967295.
        screen.moveClock[v]->SetTime(static_cast<uint32_t>(std::max(moveTime[v], 0)));
        screen.moveClock[v]->Start();
        return 0;
      }
    }
    if (sender != nullptr && sender == screen.boardPanel) {
      if (wparam == chess::table::kBoardLongCheck)
        ShowHint("不允许长将！请进行其他操作！", chess::table::kHintInformation);
      else if (wparam == chess::table::kBoardLongChase)
        ShowHint("不允许长捉！请进行其他操作！", chess::table::kHintInformation);
    }
    return 0;
  }
  if (code == chess::table::kNotifyEndSave && sender != nullptr && sender == screen.endPanel) SaveManual();
  return 0;
}

void RiverBoardGameArea::SaveManual() {
  chess::table::ManualView* view = manualView();
  if (view == nullptr) return;
  const chess::table::ReplaySaveResult result =
      chess::table::SaveReplayFile(view->log(), framework != nullptr ? framework->GetShellWindow() : HWND{0});
  // Only success and failure are reported; any other result ends without a hint.
  if (result == chess::table::kReplaySaved)
    ShowHint("保存成功！", chess::table::kHintInformation);
  else if (result == chess::table::kReplaySaveFailed)
    ShowHint("保存失败！", chess::table::kHintInformation);
}

// --- framework control events ---

int RiverBoardGameArea::OnFrameworkControlEvent(uint32_t code, uint32_t a, uint32_t, const char* name) {
  const std::string key = name != nullptr ? name : "";
  if (code == chess::engine::kNotifyButtonClick) {
    if (key == "BtnFriend_0" || key == "BtnFriend_1") {
      // The digit in the button's name is a view side; AddFriend turns it into a seat.
      AddFriend(key.back() - '0');
    } else if (key == "KW_BTN_REPENT") {
      RequestTakeBack();
    } else if (key == "KW_BTN_GIVEUP") {
      AskResign();
    } else if (key == "KW_BTN_PEACE") {
      OfferDraw();
    } else if (key == "KW_BTN_READ_MANUAL" || key == "KW_BTN_LOAD_MANUAL") {
      // Both buttons bring up the same window and go off together until OnWindowMessage receives
      // kManualClosedMessage. Only the read button also calls ReadManual.
      if (const HWND window = ManualWindowHandle()) {
        ShowWindow(window, SW_RESTORE);
        ShowWindow(window, SW_SHOW);
      }
      if (screen.readManualButton != nullptr) screen.readManualButton->SetEnable(FALSE);
      if (screen.loadManualButton != nullptr) screen.loadManualButton->SetEnable(FALSE);
      if (key == "KW_BTN_READ_MANUAL" && manualView() != nullptr) manualView()->ReadManual();
    } else if (key == "KW_TITLE_BAR_BTN_CLOSE") {
      return OnCloseButton();
    } else {
      OnScreenButton(key);
    }
    return 0;
  }
  // A length of 6 leaves exactly one character after "Face_", so key.back() is the view side.
  // "Face_1" opens a menu, while "Face_7" fails the range test below.
  if (code == chess::engine::kNotifyRButton && a == 2 && key.size() == 6 && key.starts_with("Face_")) {
    const int32_t side = key.back() - '0';
    if (side == 0 || side == 1) ShowPlayerMenu(side);
  }
  return 0;
}

}  // namespace chess::client
