// The shared operations of the guandan view: seats, the layout, the clock,
// the resets, the voice of a play and the player's attention.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/core/players.h"
#include "frame/framework/web_view_registry.h"
#include "guandan/table/card_area.h"
#include "guandan/table/card_sprite.h"
#include "guandan/table/settings_panel.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"
#include "guandan/table/tribute_cards_game_ui.h"

namespace guandan {

namespace {

// Countdown ids that run without the clock shown.
bool IsSilentCountdown(int id) { return id == 3 || id == 8 || id == 9; }

// A missing control is skipped, so Layout can place a whole row without testing each control
// first.
void PlaceAt(engine::GUI* control, int32_t x, int32_t y) {
  if (control) control->SetPosition(x, y);
}

// A missing control counts as zero wide, which keeps the centring sums below valid.
int32_t WidthOf(engine::GUI* c) { return c ? c->GetWidth() : 0; }
int32_t HeightOf(engine::GUI* c) { return c ? c->GetHeight() : 0; }

// Centred on a width x height view with an offset.
void CentreIn(engine::GUI* c, int32_t width, int32_t height, int32_t dx = 0, int32_t dy = 0) {
  // The offset is added after centring: a control 200 wide in a view 800 wide with dx 30 stands at
  // (800 - 200) / 2 + 30 = 330. A control larger than the view gets a negative start and overhangs
  // both sides equally.
  if (c) c->SetPosition((width - WidthOf(c)) / 2 + dx, (height - HeightOf(c)) / 2 + dy);
}

}  // namespace

// --- seats ---

uint8_t TributeCardsGameUI::GetOwnSeat() {
  // Falls back to seat 0 when there is no framework, no own id or no player for it. Zero is also a
  // real seat, so the result alone does not tell a caller that the lookup failed.
  frame::Player* own = nullptr;
  uint32_t low = 0, high = 0;
  if (!framework_ || !framework_->GetSelfId(&low, &high)) return 0;
  if (!framework_->GetPlayer(low, high, &own) || own == nullptr) return 0;
  return static_cast<uint8_t>(own->GetSeat());
}

uint16_t TributeCardsGameUI::GetOwnState() {
  frame::Player* own = nullptr;
  uint32_t low = 0, high = 0;
  if (!framework_ || !framework_->GetSelfId(&low, &high)) return 0;
  if (!framework_->GetPlayer(low, high, &own) || own == nullptr) return 0;
  return own->GetState();
}

// Turns the table so that the own seat lands in view 1, the bottom one; views 0, 2 and 3 are left,
// right and top. With own seat 2, seat 3 gives (3 - 2 + 4) % 4 + 1 = 2 (right), seat 0 gives 3
// (top) and seat 1 gives 4 % 4 = 0 (left). The + 4 keeps the difference from going negative for
// own seats 0 to 3.
int TributeCardsGameUI::SeatToView(uint32_t seat) {
  const int own = GetOwnSeat();
  return ((static_cast<int>(seat % 4) - own + 4) % 4 + 1) % 4;
}

// The inverse of SeatToView: with own seat 2, view 2 gives (2 + 2 - 1 + 4) % 4 = 3. The + 4 covers
// view 0 with own seat 0, which would otherwise be -1.
int TributeCardsGameUI::ViewToSeat(int view) { return (view + GetOwnSeat() - 1 + 4) % 4; }

// States above 4 count as finished. ResetTable zeroes seatStates_, so this is false again after
// any reset.
bool TributeCardsGameUI::OwnSeatFinished() { return seatStates_[GetOwnSeat() % 4] > 4; }

// --- layout ---

void TributeCardsGameUI::PlaceClock(int32_t width, int32_t height) {
  // Reads the view from the clock itself, so SetView has to come before this call, as it does in
  // StartClock.
  if (!clock_) return;
  const int32_t w = WidthOf(clock_), h = HeightOf(clock_);
  switch (clock_->GetView()) {
    case 0: PlaceAt(clock_, 170, height / 2 - 10); break;
    case 1:
      // In phase 1 the own clock stands in the middle of the table; in other phases it sits 280
      // above the bottom edge.
      if (phase_ == 1) PlaceAt(clock_, width / 2 - w / 2, height / 2 - h / 2);
      else PlaceAt(clock_, width / 2 - w / 2, height - 280);
      break;
    case 2: PlaceAt(clock_, width - 220, height / 2 - 10); break;
    // Moves down by 100 once the own seat has finished, in step with the top view's played cards
    // in Layout.
    case 3: PlaceAt(clock_, width / 2 - w / 2, OwnSeatFinished() ? 170 : 70); break;
    // StartClock lets view 4 through, and it ends up here, in the centre.
    default: CentreIn(clock_, width, height); break;
  }
}

// Recomputes the positions from the view's size and the controls' current sizes. Call it again
// after a change that alters a control's width, as OnLookCards does after showing new hands.
// Before creation it does nothing.
void TributeCardsGameUI::Layout(int32_t Wd, int32_t Ht) {
  if (!created_) return;
  const int32_t cx = Wd / 2, cy = Ht / 2;
  const bool finished = OwnSeatFinished();
  // The own panel's width for the top rows.
  const int32_t ownPanelX = cx - WidthOf(playerPanel_[1]) / 2;
  for (int v = 0; v < kViews; ++v) {
    CardArea* hand = handArea_[v];
    const int32_t panelX = cx - WidthOf(playerPanel_[v]) / 2;
    switch (v) {
      case 0:
        PlaceAt(hand, 10, cy - HeightOf(hand) / 2 - 60);
        // The current play and the last trick share one place, so showing both at once would
        // overlap them. The other views do the same.
        for (CardArea* a : {outArea_[0], lastTrickArea_[0]}) PlaceAt(a, 10, cy - HeightOf(a) / 2 - 20);
        PlaceAt(readyMark_[0], 10, cy + 100);
        PlaceAt(waiting_[0], 35, cy - 75);
        PlaceAt(playerPanel_[0], 10, cy + 52);
        PlaceAt(sexMark_[0], 10, cy + 82);
        PlaceAt(nickname_[0], 40, cy + 60);
        PlaceAt(propsButton_[0], 13, cy + 53);
        PlaceAt(cardCount_[0], 135, cy + 59);
        PlaceAt(placingMark_[0], 40, cy + 82);
        // The resist mark and the small cards also share a place in each view.
        PlaceAt(resistMark_[0], 115, cy + 82);
        PlaceAt(smallCards_[0], 115, cy + 82);
        PlaceAt(tributeMark_[0], 145, cy + 87);
        PlaceAt(alarmMark_[0], 10, cy + 110);
        break;
      case 1:
        // The bottom view hangs from the lower edge: in a view 600 high the hand starts at 410 and
        // the panel at 540, whatever the middle is.
        PlaceAt(hand, cx - WidthOf(hand) / 2, Ht - 190);
        for (CardArea* a : {outArea_[1], lastTrickArea_[1]}) PlaceAt(a, cx - WidthOf(a) / 2, Ht - 345);
        PlaceAt(readyMark_[1], cx - WidthOf(readyMark_[1]) / 2, Ht - 92);
        PlaceAt(waiting_[1], cx - WidthOf(waiting_[1]) / 2, Ht - 110);
        PlaceAt(playerPanel_[1], panelX, Ht - 60);
        PlaceAt(sexMark_[1], panelX - 25, Ht - 55);
        PlaceAt(nickname_[1], panelX + 30, Ht - 52);
        PlaceAt(propsButton_[1], panelX + 3, Ht - 59);
        PlaceAt(cardCount_[1], panelX + 125, Ht - 53);
        PlaceAt(placingMark_[1], cx + WidthOf(playerPanel_[1]) / 2 + 5, Ht - 56);
        PlaceAt(resistMark_[1], panelX - 80, Ht - 64);
        PlaceAt(smallCards_[1], panelX - 80, Ht - 64);
        PlaceAt(tributeMark_[1], panelX - 50, Ht - 59);
        PlaceAt(alarmMark_[1], panelX - 130, Ht - 80);
        break;
      case 2:
        PlaceAt(hand, Wd - WidthOf(hand) - 10, cy - HeightOf(hand) / 2 - 60);
        for (CardArea* a : {outArea_[2], lastTrickArea_[2]}) PlaceAt(a, Wd - WidthOf(a) - 10, cy - HeightOf(a) / 2 - 20);
        PlaceAt(readyMark_[2], Wd - 90, cy + 100);
        PlaceAt(waiting_[2], Wd - 95, cy - 75);
        PlaceAt(playerPanel_[2], Wd - 164, cy + 52);
        PlaceAt(sexMark_[2], Wd - 30, cy + 82);
        PlaceAt(nickname_[2], Wd - 115, cy + 60);
        PlaceAt(propsButton_[2], Wd - 142, cy + 53);
        PlaceAt(cardCount_[2], Wd - 161, cy + 59);
        PlaceAt(placingMark_[2], Wd - 105, cy + 82);
        PlaceAt(resistMark_[2], Wd - 160, cy + 82);
        PlaceAt(smallCards_[2], Wd - 160, cy + 82);
        PlaceAt(tributeMark_[2], Wd - 130, cy + 87);
        PlaceAt(alarmMark_[2], Wd - 50, cy + 110);
        break;
      default:
        PlaceAt(hand, cx - WidthOf(hand) / 2, 30);
        // With the own seat finished the played cards start at 150 instead of 50, which leaves
        // more room below the top hand's start at 30.
        for (CardArea* a : {outArea_[3], lastTrickArea_[3]}) PlaceAt(a, cx - WidthOf(a) / 2, finished ? 150 : 50);
        PlaceAt(readyMark_[3], cx + 80, 40);
        PlaceAt(waiting_[3], cx - WidthOf(waiting_[3]) / 2, 25);
        PlaceAt(playerPanel_[3], panelX, 10);
        PlaceAt(sexMark_[3], panelX - 25, 15);
        PlaceAt(nickname_[3], panelX + 50, 18);
        PlaceAt(propsButton_[3], panelX + 23, 11);
        PlaceAt(cardCount_[3], panelX + 5, 17);
        // This mark and the three below measure from the own panel's width, not the top panel's,
        // so the top and bottom rows line up even if the two panels differ in width.
        PlaceAt(placingMark_[3], cx + WidthOf(playerPanel_[1]) / 2 + 5, 14);
        PlaceAt(resistMark_[3], ownPanelX - 80, 6);
        PlaceAt(smallCards_[3], ownPanelX - 80, 6);
        PlaceAt(tributeMark_[3], ownPanelX - 50, 11);
        PlaceAt(alarmMark_[3], ownPanelX - 80, 50);
        break;
    }
  }
  // Face windows, in the game window's coordinates.
  static constexpr int32_t kFaceWidth = 120, kFaceHeight = 150;
  // Indexed by view. View 1 has no place of its own, so its entry is just the view's origin.
  const POINT face[kViews] = {{25, cy - 81}, {0, 0}, {Wd - 145, cy - 81}, {cx - 60, 70}};
  for (int v = 0; v < kViews; ++v) {
    HWND window = faceWindow_[v].get();
    if (!window) continue;
    // The outer window is moved within the game window, hence the added view origin. The web view
    // is then placed relative to that outer window, so its own origin stays 0, 0.
    MoveWindow(window, GetScreenX() + face[v].x, GetScreenY() + face[v].y, kFaceWidth, kFaceHeight, TRUE);
    frame::WebViewRegistry::Move(window, 0, 0, kFaceWidth, kFaceHeight);
  }
  // Hangs on the left of the own hand, so it has to follow the loop that places handArea_[1].
  if (dragMarker_) PlaceAt(dragMarker_, handArea_[1]->GetX() - WidthOf(dragMarker_), handArea_[1]->GetY() + 18);
  PlaceClock(Wd, Ht);
  CentreIn(tableBack_, Wd, Ht);
  PlaceAt(infoBack_, 2, 2);
  PlaceAt(ourLevel_, 57, 6);
  PlaceAt(theirLevel_, 133, 6);
  PlaceAt(currentLevel_, 209, 6);
  for (engine::GUI* hint : {trustHint_, configHint_}) PlaceAt(hint, cx - WidthOf(hint) / 2, cy - 100);
  for (NoticeDialog* d : notice_) CentreIn(d, Wd, Ht);
  if (backPicture_) backPicture_->SetSize(Wd, Ht);
  const int32_t startX = cx - WidthOf(buttons_[kStart]) / 2;
  PlaceAt(buttons_[kStart], startX, Ht - 130);
  // Tribute and return share one place, and play and pass stand 50 to either side of it. Showing
  // tribute or return together with play or pass would crowd the same row.
  PlaceAt(buttons_[kTribute], startX, Ht - 225);
  PlaceAt(buttons_[kReturn], startX, Ht - 225);
  PlaceAt(buttons_[kPlay], startX - 50, Ht - 225);
  PlaceAt(buttons_[kPass], startX + 50, Ht - 225);
  // The two look buttons share a place, as do the mute pair and the history pair below. Code that
  // shows one of a pair has to hide the other, as ResetForNewHand does for the look buttons.
  PlaceAt(buttons_[kRevokeLook], 10, Ht - 115);
  PlaceAt(buttons_[kLookRequest], 10, Ht - 115);
  PlaceAt(buttons_[kSortHelp], 10, Ht - 85);
  PlaceAt(buttons_[kMute], 10, Ht - 55);
  PlaceAt(buttons_[kSoundOn], 10, Ht - 55);
  PlaceAt(buttons_[kSortValue], Wd - 75, Ht - 160);
  PlaceAt(buttons_[kSortCount], Wd - 75, Ht - 130);
  PlaceAt(buttons_[kSortSuit], Wd - 75, Ht - 100);
  PlaceAt(buttons_[kLastTrickButton], Wd - 75, Ht - 70);
  PlaceAt(buttons_[kTrust], Wd - 75, Ht - 40);
  for (Button b : {kShowHistory, kHideHistory}) PlaceAt(buttons_[b], Wd - WidthOf(buttons_[b]) - 1, 0);
  PlaceAt(playerInfo_, Wd - WidthOf(playerInfo_) - 1, 120);
  CentreIn(levelConfig_, Wd, Ht);
  for (ConfirmDialog* d : leaveDialog_) CentreIn(d, Wd, Ht, 30, 0);
  CentreIn(gift_, Wd, Ht, 280, 200);
  CentreIn(endPanel_, Wd, Ht, 0, -70);
  // A prop's animation stands at the anchor of the view it was sent to.
  for (auto& row : propAni_)
    for (PropAnimation* ani : row) {
      // Movement is stopped first, since a flight in progress heads for an anchor computed for the
      // old size. The anchors come from the nicknames' positions, so this has to run after the
      // loop that places them.
      if (!ani) continue;
      ani->StopMoving();
      PlaceAtAnchor(ani, ani->targetView % kViews);
    }
}

// The base class takes the new size before anything here reads it. Sizes that arrive before
// creation stop at the created_ test.
void TributeCardsGameUI::OnSize(int32_t width, int32_t height) {
  GameArea::OnSize(width, height);
  if (!created_) return;
  OnShellReady();
  if (framework_) settings_.screen = framework_->IsTitleBarMaximized() ? 1 : 0;
  Layout(width, height);
  PlaceChatLists();
  if (history_) {
    history_->StopMoving();
    // With the hide button visible the history counts as open and sits at 20; otherwise it is
    // tucked up to -90. Stopping its movement first keeps an unfinished slide from overriding the
    // new place.
    history_->SetPosition(width - WidthOf(history_) - 1, buttons_[kHideHistory]->IsVisible() ? 20 : -90);
  }
}

void TributeCardsGameUI::OnChildDragging(engine::GUI* sender, POINT* p) {
  if (sender && p) {
    const int32_t left = GetScreenX(), top = GetScreenY();
    const int32_t right = left + GetWidth(), bottom = top + GetHeight();
    // Keeps the dragged child inside the view, with a margin of 10 on the left and at the bottom.
    // With the view's left at 100, a width of 800 and a child 200 wide, x stays between 110 and
    // 700. The upper limits are applied last, so they win if the child is too large for both. The
    // base class then receives the corrected point.
    p->x = std::max<LONG>(p->x, left + 10);
    p->y = std::max<LONG>(p->y, top);
    p->x = std::min<LONG>(p->x, right - sender->GetWidth());
    p->y = std::min<LONG>(p->y, bottom - sender->GetHeight() - 10);
  }
  GameArea::OnChildDragging(sender, p);
}

void TributeCardsGameUI::ShowLevelFinger(int32_t side) {
  if (!levelFinger_) return;
  if (side == 0) {
    levelFinger_->Show(FALSE);
    return;
  }
  // Negative points at ourLevel_ and positive at theirLevel_: 10 and 87 lie 47 and 46 to the left
  // of where Layout puts those two numbers.
  levelFinger_->SetPosition(side < 0 ? 10 : 87, 7);
  levelFinger_->Show(TRUE);
}

// --- clocks ---

void TributeCardsGameUI::StartClock(int view, int id, int seconds) {
  // View 4 is accepted and means the centre of the table; a higher view starts neither the clock
  // nor the countdown.
  if (view > 4) return;
  if (!IsSilentCountdown(id) && clock_) {
    clock_->Show(TRUE);
    clock_->SetView(view);
    clock_->SetTime(seconds);
    PlaceClock(GetWidth(), GetHeight());
  }
  // Set for silent ids too. They leave the visible clock as it was, so a silent countdown can run
  // beside a shown one.
  if (framework_) framework_->SetCountdown(id, seconds);
}

// Hides the clock whichever id is stopped, silent ones included. A caller that wants a clock on
// screen has to start it after its StopClock calls.
void TributeCardsGameUI::StopClock(int id) {
  if (clock_) clock_->Show(FALSE);
  if (framework_) framework_->SetCountdown(id, 0);
}

// --- resets ---

void TributeCardsGameUI::ResetTable(bool full) {
  // Clears the data of one hand and touches no controls. Card rows are filled to their full
  // length, not just up to their counts, so no old card is left behind a count of zero.
  rules_.wild = GuandanCard{0, 0, 0};
  // -1 stands for no seat; 0 would name a real one and could make DrawAttention flash for a turn
  // that nobody has.
  trickOwner_ = turnSeat_ = -1;
  for (auto& row : hands_) std::fill(std::begin(row), std::end(row), GuandanCard{});
  // sizeof measures the whole array here. If one of these members became a pointer or a vector,
  // this would no longer clear its elements.
  std::memset(handCounts_, 0, sizeof handCounts_);
  for (auto& row : outCards_) std::fill(std::begin(row), std::end(row), GuandanCard{});
  std::memset(outCounts_, 0, sizeof outCounts_);
  for (auto& row : lastTrick_) std::fill(std::begin(row), std::end(row), GuandanCard{});
  std::memset(lastTrickCounts_, 0, sizeof lastTrickCounts_);
  std::fill(std::begin(topPlay_), std::end(topPlay_), GuandanCard{});
  topCount_ = 0;
  std::memset(seatStates_, 0, sizeof seatStates_);
  std::memset(tributeRoles_, 0, sizeof tributeRoles_);
  std::memset(receivedRoles_, 0, sizeof receivedRoles_);
  std::fill(std::begin(requiredValues_), std::end(requiredValues_), -1);
  // Phase, levels, scores and table options outlast a hand; a full reset returns them to the start
  // of a match, with both the played level and the sides' levels at 2.
  if (!full) return;
  autoPlayCount_ = 0;
  phase_ = 0;
  levelPlayed_ = 2;
  std::fill(std::begin(levels_), std::end(levels_), 2u);
  std::memset(lastScores_, 0, sizeof lastScores_);
  std::memset(totalScores_, 0, sizeof totalScores_);
  tableOptions_ = messages::TableOptions{};
}

// The data is reset even before the controls exist; the part after the created_ test deals with
// the controls.
void TributeCardsGameUI::ResetForNewHand() {
  ResetTable(false);
  if (!created_) return;
  for (Button b : {kTribute, kReturn, kStart, kPlay, kPass}) buttons_[b]->Show(FALSE);
  endPanel_->Show(FALSE);
  for (NoticeDialog* d : notice_) d->Show(FALSE);
  clock_->Show(FALSE);
  for (int v = 0; v < kViews; ++v) {
    readyMark_[v]->Show(FALSE);
    resistMark_[v]->Show(FALSE);
    alarmMark_[v]->Show(FALSE);
    // The own hand area keeps its card sprites here, although ResetTable has already cleared the
    // hands_ data.
    if (v != 1) handArea_[v]->RemoveAll(true);
    handArea_[v]->Show(TRUE);
    outArea_[v]->RemoveAll(true);
    outArea_[v]->Show(TRUE);
    cardCount_[v]->Show(TRUE);
    placingMark_[v]->Show(TRUE);
  }
  // Exactly one of the two buttons is shown: a watcher can ask to look, a player can revoke.
  const bool watcher = GetOwnState() == kWatcherState;
  buttons_[kLookRequest]->Show(watcher ? TRUE : FALSE);
  buttons_[kRevokeLook]->Show(watcher ? FALSE : TRUE);
  for (int id : {5, 6, 4, 9}) StopClock(id);
}

// Does not call ResetTable, and shows the card areas without emptying them, so the hand's data and
// cards stay available after its end.
void TributeCardsGameUI::ResetForHandEnd() {
  if (!created_) return;
  levelFinger_->Show(FALSE);
  for (Button b : {kTribute, kReturn, kStart, kPlay, kPass}) buttons_[b]->Show(FALSE);
  clock_->Show(FALSE);
  for (int v = 0; v < kViews; ++v) {
    handArea_[v]->Show(TRUE);
    outArea_[v]->Show(TRUE);
    placingMark_[v]->Show(TRUE);
    cardCount_[v]->Show(TRUE);
    alarmMark_[v]->Show(FALSE);
  }
  buttons_[kLookRequest]->Show(FALSE);
  buttons_[kRevokeLook]->Show(FALSE);
  trustHint_->Show(FALSE);
  trust_ = 0;
  for (int id : {5, 6, 4, 9}) StopClock(id);
}

// The partial reset leaves autoPlayCount_ alone, so it is cleared separately. Levels, phase and
// scores are kept.
void TributeCardsGameUI::ResetForMatch() {
  ResetTable(false);
  autoPlayCount_ = 0;
  if (!created_) return;
  for (Button b : {kTribute, kReturn, kStart, kPlay, kPass, kLookRequest, kRevokeLook}) buttons_[b]->Show(FALSE);
  for (NoticeDialog* d : notice_) d->Show(FALSE);
  trustHint_->Show(FALSE);
  for (int v = 0; v < kViews; ++v) {
    alarmMark_[v]->Show(FALSE);
    resistMark_[v]->Show(FALSE);
    tributeMark_[v]->Show(FALSE);
  }
  // Walks seats rather than views because handCounts_ is indexed by seat and cardCount_ by view.
  // The counts were just zeroed, so occupied seats show 0.
  for (uint16_t seat = 0; seat < kViews; ++seat) {
    frame::Player* player = nullptr;
    if (!framework_ || !framework_->GetPlayerBySeat(seat, &player) || !player) continue;
    NumberSprite* count = cardCount_[SeatToView(seat)];
    count->SetValue(static_cast<int32_t>(handCounts_[seat]));
    count->Show(TRUE);
  }
}

// --- feedback ---

void TributeCardsGameUI::PlayPlaySound(uint32_t type, uint32_t strength, int male, int voice) {
  // The voice files are named by card value, but the caller passes a strength, so the value is
  // found by trying 2 to 16 in one suit. The first match wins, and 17 remains when none matches.
  int value = 17;
  for (int d = 2; d <= 16; ++d) {
    if (rules_.OrderOf(GuandanCard{3, static_cast<uint8_t>(d), 0}) == strength) {
      value = d;
      break;
    }
  }
  char name[64] = {};
  const char* s = male == 1 ? "Boy" : "Girl";
  // With the voice on, types 1 and 2 also name the value: male 1, type 2 and value 10 give
  // "MainGame.SndBoy_D10". Types 3 to 7 have one sound per voice, and 8 to 11 share the bomb.
  if (voice == 1 && type >= 1 && type <= 11) {
    switch (type) {
      case 1: std::snprintf(name, sizeof name, "MainGame.Snd%s_S%d", s, value); break;
      case 2: std::snprintf(name, sizeof name, "MainGame.Snd%s_D%d", s, value); break;
      case 3: std::snprintf(name, sizeof name, "MainGame.Snd%s_S", s); break;
      case 4: std::snprintf(name, sizeof name, "MainGame.Snd%s_SZ", s); break;
      case 5: std::snprintf(name, sizeof name, "MainGame.Snd%s_ES", s); break;
      case 6: std::snprintf(name, sizeof name, "MainGame.Snd%s_SS", s); break;
      case 7: std::snprintf(name, sizeof name, "MainGame.Snd%s_SDE", s); break;
      default: std::snprintf(name, sizeof name, "MainGame.SndBomb"); break;
    }
  } else if (voice == 1 && type > 11) {
    // The comparison is unsigned, so a negative type passed by a caller counts as huge and stays
    // silent while the voice is on.
    return;
  } else if (static_cast<int32_t>(type) >= 8) {
    // From here on the type is read as signed, so with the voice off a negative one sounds as a
    // pass. Type 0 is a pass with the voice on as well.
    std::snprintf(name, sizeof name, "MainGame.SndBomb");
  } else if (static_cast<int32_t>(type) <= 0) {
    std::snprintf(name, sizeof name, "MainGame.SndPass");
  } else {
    std::snprintf(name, sizeof name, "MainGame.SndOut");
  }
  PlayTableSound(name);
}

void TributeCardsGameUI::PlayTableSound(const char* name) { PlaySound(name, 100, 0, 1.0f, FALSE); }

std::vector<std::string> TableSoundNames() {
  // Has to stay in step with the names PlayPlaySound builds, including its fallback value 17. The
  // result holds 8 common names and 2 x (16 x 2 + 5) = 74 voiced ones, 82 in total.
  std::vector<std::string> names;
  for (const char* name : {"SndBomb", "SndOut", "SndPass", "SndButton", "SndClock", "SndHitCard", "SndStart", "SndWin"})
    names.push_back(std::string("MainGame.") + name);
  for (const char* voice : {"Boy", "Girl"}) {
    const std::string prefix = std::string("MainGame.Snd") + voice + "_";
    for (int d = 2; d <= 17; ++d) {
      names.push_back(prefix + "S" + std::to_string(d));
      names.push_back(prefix + "D" + std::to_string(d));
    }
    for (const char* kind : {"S", "SZ", "ES", "SS", "SDE"}) names.push_back(prefix + kind);
  }
  return names;
}

void TributeCardsGameUI::DrawAttention() {
  const HWND window = GetShellWindow();
  if (!window) return;
  const bool behind = GetForegroundWindow() != window;
  // Flashing waits for the player's own turn, while the raise below happens on any call with the
  // window behind. Windows may refuse the raise to a process that is not in the foreground.
  if (settings_.windowFlash == 1 && behind && turnSeat_ == static_cast<int32_t>(GetOwnSeat()))
    FlashWindow(window, TRUE);
  if (settings_.windowTop == 1 && behind) SetForegroundWindow(window);
}

}  // namespace guandan
