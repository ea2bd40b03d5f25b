// The guandan view's buttons and the player's actions: start, play, pass,
// tribute, the sorts, looks, trust, the last trick, the history panel,
// sound, and the mouse on the table.
#include <algorithm>
#include <cstring>

#include "frame/core/players.h"
#include "guandan/table/card_area.h"
#include "guandan/table/settings_panel.h"
#include "guandan/table/table_controls.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"
#include "guandan/table/tribute_cards_game_ui.h"

namespace guandan {

namespace m = messages;

namespace {

constexpr char kClickSound[] = "MainGame.SndButton";

}  // namespace

void TributeCardsGameUI::OnStartClicked() {
  if (closing_) {
    ShowText(kColourRed, "客户端即将关闭");
    return;
  }
  ResetForMatch();
  if (framework_) framework_->SendPlayerReady();
  buttons_[kStart]->Show(FALSE);
  // -1 stands for no seat, since 0 is a valid one.
  trickOwner_ = turnSeat_ = -1;
  for (auto& row : hands_) std::fill(std::begin(row), std::end(row), GuandanCard{});
  for (auto& row : outCards_) std::fill(std::begin(row), std::end(row), GuandanCard{});
  std::fill(std::begin(topPlay_), std::end(topPlay_), GuandanCard{});
  std::memset(handCounts_, 0, sizeof handCounts_);
  std::memset(outCounts_, 0, sizeof outCounts_);
  std::memset(seatStates_, 0, sizeof seatStates_);
  topCount_ = 0;
  endPanel_->Show(FALSE);
  for (int v = 0; v < kViews; ++v) {
    handArea_[v]->RemoveAll(true);
    outArea_[v]->RemoveAll(true);
    if (phase_ == 0) placingMark_[v]->Show(FALSE);
  }
  ShowLevels();
  PlayTableSound(kClickSound);
  Layout(GetWidth(), GetHeight());
}

// Sends the raised cards of the own hand, which is view 1. automatic only travels in the message;
// the button and the card activation both pass 0.
void TributeCardsGameUI::PlaySelected(uint8_t automatic) {
  if (phase_ == 0 || !OwnTurn()) return;
  GuandanCard raised[kMaxCards] = {};
  const int32_t n = handArea_[1]->GetRaisedCards(raised);
  if (n <= 0) return;
  rules_.SortByValue(raised, n);
  // Hidden before sending: OnCardActivated requires a visible play button, so activating a card
  // again cannot send the same play twice.
  for (Button b : {kStart, kPlay, kPass}) buttons_[b]->Show(FALSE);
  m::PlayCards play{};
  play.seat = GetOwnSeat();
  GuandanRules::EncodeCards(raised, play.selected, n);
  // The recognised form is read from rules_, not worked out here. rules_.play must therefore
  // already describe exactly these n raised cards when this method is called.
  GuandanRules::EncodeCards(rules_.play.cards, play.recognised, n);
  play.count = static_cast<uint32_t>(n);
  play.playType = static_cast<uint32_t>(rules_.play.type);
  play.strength = static_cast<uint32_t>(rules_.play.strength);
  play.automatic = automatic;
  SendBody(play);
  // Clock 5 is the turn clock; left running, it would go on counting for a turn that has already
  // been answered.
  StopClock(5);
  StopClock(9);
}

void TributeCardsGameUI::Pass(uint8_t automatic) {
  if (phase_ == 0 || !OwnTurn()) return;
  // Cards raised before passing would otherwise stay selected in the hand.
  handArea_[1]->LowerAll(true);
  for (Button b : {kStart, kPlay, kPass}) buttons_[b]->Show(FALSE);
  m::PassTurn pass{};
  pass.seat = GetOwnSeat();
  pass.automatic = automatic;
  SendBody(pass);
  StopClock(5);
  StopClock(9);
}

// Serves both the tribute (role 1) and the return (role 2); other roles are turned away. Exactly
// one card must be raised, otherwise nothing is sent and the buttons stay as they are.
void TributeCardsGameUI::GiveTribute(uint8_t automatic) {
  const uint8_t own = GetOwnSeat() % 4;
  if (phase_ != 1 || (tributeRoles_[own] != 1 && tributeRoles_[own] != 2)) return;
  GuandanCard raised[kMaxCards] = {};
  if (handArea_[1]->GetRaisedCards(raised) != 1) return;
  buttons_[kTribute]->Show(FALSE);
  buttons_[kReturn]->Show(FALSE);
  // Lowering is possible before the message is built, because the chosen card was already copied
  // into raised.
  handArea_[1]->LowerAll(true);
  m::SubmitTributeCard submit{};
  GuandanRules::EncodeCard(raised[0], &submit.card);
  submit.automatic = automatic;
  SendBody(submit);
  PlayTableSound(kClickSound);
}

namespace {

using Sort = bool (GuandanRules::*)(GuandanCard*, int) const;

}  // namespace

// The own hand sorted with its raised marks kept.
static void SortOwnHand(TributeCardsGameUI& view, Sort sort) {
  if (view.Phase() == 0 || view.Phase() == 3) return;
  CardArea* hand = view.Hand(1);
  GuandanCard cards[kMaxCards] = {};
  const int32_t n = hand->GetAllCards(cards);
  // Only cards covered by both the area and the seat's hand count are sorted. With 10 cards in the
  // area and a count of 8, the first 8 are sorted, the last 2 keep their places, and all 10 are
  // set back.
  const int32_t count = std::min<int32_t>(n, static_cast<int32_t>(view.HandCount(view.GetOwnSeat() % 4)));
  (view.Rules().*sort)(cards, count);
  hand->SetCards(cards, n, true);
  view.PlayTableSound(kClickSound);
}

void TributeCardsGameUI::SortHandByValue() { SortOwnHand(*this, &GuandanRules::SortByValue); }
void TributeCardsGameUI::SortHandByCount() { SortOwnHand(*this, &GuandanRules::SortByCount); }
void TributeCardsGameUI::SortHandBySuit() { SortOwnHand(*this, &GuandanRules::SortBySuit); }

// For players only, while RequestLook is for watchers only; both do nothing in phases 0 and 3. The
// notice appears right after sending, without waiting for an answer.
void TributeCardsGameUI::RevokeLooks() {
  if (IsWatcher() || phase_ == 0 || phase_ == 3) return;
  m::LookRevoke revoke{};
  revoke.seat = GetOwnSeat();
  SendBody(revoke);
  ShowText(kColourRed, "您已取消全部旁观玩家对您的旁观权限。");
  PlayTableSound(kClickSound);
}

void TributeCardsGameUI::RequestLook() {
  if (!IsWatcher() || phase_ == 0 || phase_ == 3) return;
  m::LookRequest request{};
  request.seat = GetOwnSeat();
  SendBody(request);
  // Disabled once the request is out, so further clicks do not repeat it.
  buttons_[kLookRequest]->SetEnable(FALSE);
  PlayTableSound(kClickSound);
}

// Switches trust on and at once settles whatever is waiting for this player, instead of letting
// the clock run out first.
void TributeCardsGameUI::OnTrustClicked() {
  if (IsWatcher() || phase_ == 0 || phase_ == 3) return;
  // Set before the calls below, so they already run with trust on.
  trust_ = 1;
  trustHint_->Show(TRUE);
  if (phase_ == 1) {
    GuandanCard candidate{};
    // CountAutoAction is reached only when there is a candidate, so a click with nothing to hand
    // over does not call it.
    if (TributeCandidate(&candidate) && CountAutoAction()) HandOverCandidate(candidate);
  } else if (phase_ == 2 && OwnTurn()) {
    StopClock(5);
    StopClock(9);
    // Takes the same path as clock 5 arriving at 0. The clocks are stopped first, so the turn is
    // not handled a second time by a later tick.
    OnCountdownTick(5, 0);
  }
  PlayTableSound(kClickSound);
}

// Puts the stored trick of each seat into its view's area and shows these areas in place of the
// current ones. Clock 3 is started for the time they stay up.
void TributeCardsGameUI::ShowLastTrick() {
  if (IsWatcher() || phase_ == 0 || phase_ == 3) return;
  for (uint32_t seat = 0; seat < kViews; ++seat)
    lastTrickArea_[SeatToView(seat)]->SetCards(lastTrick_[seat], static_cast<int32_t>(lastTrickCounts_[seat]), true);
  for (int v = 0; v < kViews; ++v) {
    outArea_[v]->Show(FALSE);
    lastTrickArea_[v]->Show(TRUE);
  }
  StartClock(1, 3, 5);
  Layout(GetWidth(), GetHeight());
  PlayTableSound(kClickSound);
}

void TributeCardsGameUI::ShowHistory() {
  buttons_[kShowHistory]->Show(FALSE);
  buttons_[kHideHistory]->Show(TRUE);
  // Keeps the right edge one pixel inside the view: in a view 1000 wide, a panel of 240 goes to x
  // 759. HideHistory uses the same x and changes only the height, so the panel slides straight up
  // and down.
  history_->MoveLinear(GetWidth() - history_->GetWidth() - 1, 20, 10, FALSE);
  PlayTableSound(kClickSound);
}

void TributeCardsGameUI::HideHistory() {
  buttons_[kShowHistory]->Show(TRUE);
  buttons_[kHideHistory]->Show(FALSE);
  history_->MoveLinear(GetWidth() - history_->GetWidth() - 1, -90, 10, FALSE);
  PlayTableSound(kClickSound);
}

void TributeCardsGameUI::SoundOn() { SetSound(1); }
void TributeCardsGameUI::SoundOff() { SetSound(0); }

// The setting is applied before the click is played, so the click already falls under the new
// state. The settings panel is then refreshed, because sound can be switched from the table
// buttons too.
void TributeCardsGameUI::SetSound(int32_t on) {
  settings_.sound = on;
  ApplySound();
  PlayTableSound(kClickSound);
  settingsPanel_->SetValues(settings_.sound, settings_.voice, settings_.windowTop, settings_.windowFlash,
                            settings_.pattern);
}

// A click on the table closes open lists and, for a player under trust, takes control back.
void TributeCardsGameUI::OnLButton(int32_t, int32_t, int32_t) {
  // The two pointers are cast to their common base because the braced list needs a single element
  // type.
  for (ChatListDialog* list : {static_cast<ChatListDialog*>(phrases_.get()), static_cast<ChatListDialog*>(targets_.get())})
    if (list && list->IsShown() && GetFocus() != list->window()) list->Show(false);
  if (levelConfig_) levelConfig_->CloseList();
  if (!trust_ || !trustHint_->IsVisible() || IsWatcher()) return;
  trust_ = 0;
  trustHint_->Show(FALSE);
  const uint8_t own = GetOwnSeat() % 4;
  if (phase_ == 1 && tributeRoles_[own] != 0) {
    StopClock(6);
    // The player gets the full tribute time again, not the rest of the old clock.
    StartClock(1, 6, static_cast<int>(tableOptions_.tributeTime));
  } else if (phase_ == 2 && OwnTurn()) {
    StopClock(5);
    // Full hands at all seats mean that nobody has played yet, so the longer or shorter first turn
    // time applies. As soon as one count differs from kMaxCards, turnTime is used.
    const bool fresh = std::all_of(std::begin(handCounts_), std::end(handCounts_),
                                   [](uint32_t n) { return n == kMaxCards; });
    StartClock(1, 5, static_cast<int>(fresh ? tableOptions_.firstTurnTime : tableOptions_.turnTime));
  }
}

void TributeCardsGameUI::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (state == 1) {
    handArea_[1]->LowerAll(true);
    // With no card raised there is nothing to play or give, so the buttons that need a selection
    // are disabled along with it.
    if (phase_ == 2 && OwnTurn()) buttons_[kPlay]->SetEnable(FALSE);
    if (phase_ == 1) {
      buttons_[kTribute]->SetEnable(FALSE);
      buttons_[kReturn]->SetEnable(FALSE);
    }
  }
  GameArea::OnRButton(x, y, 1);
}

// The button clicks (528) of the table.
bool TributeCardsGameUI::OnButtonClick(engine::GUI* sender) {
  // Holds the operations without arguments. Those that need one, such as the automatic flag, a
  // page index or a view, are tested one by one below the loop. The result is false only when the
  // sender matches none of them.
  const struct {
    Button button;
    void (TributeCardsGameUI::*operation)();
  } kRoutes[] = {
      {kStart, &TributeCardsGameUI::OnStartClicked},     {kSortValue, &TributeCardsGameUI::SortHandByValue},
      {kSortCount, &TributeCardsGameUI::SortHandByCount}, {kSortSuit, &TributeCardsGameUI::SortHandBySuit},
      {kRevokeLook, &TributeCardsGameUI::RevokeLooks},   {kLookRequest, &TributeCardsGameUI::RequestLook},
      {kTrust, &TributeCardsGameUI::OnTrustClicked},     {kLastTrickButton, &TributeCardsGameUI::ShowLastTrick},
      {kShowHistory, &TributeCardsGameUI::ShowHistory},  {kHideHistory, &TributeCardsGameUI::HideHistory},
      {kSoundOn, &TributeCardsGameUI::SoundOn},          {kMute, &TributeCardsGameUI::SoundOff},
  };
  for (const auto& route : kRoutes)
    if (sender == buttons_[route.button]) {
      (this->*route.operation)();
      return true;
    }
  if (sender == buttons_[kPlay]) PlaySelected(0);
  else if (sender == buttons_[kPass]) Pass(0);
  else if (sender == buttons_[kTribute] || sender == buttons_[kReturn]) GiveTribute(0);
  else if (sender == buttons_[kSortHelp]) OpenWebPage(5);
  else {
    for (int v = 0; v < kViews; ++v)
      if (sender == propsButton_[v]) {
        OpenPropsList(v);
        return true;
      }
    return false;
  }
  return true;
}

// Activating a card acts as a press of the matching button, and only while that button is visible
// and enabled, so it cannot get round a disabled state.
void TributeCardsGameUI::OnCardActivated() {
  const uint8_t own = GetOwnSeat() % 4;
  if (phase_ == 2) {
    if (OwnTurn() && buttons_[kPlay]->IsVisible() && buttons_[kPlay]->IsEnable()) PlaySelected(0);
  } else if (phase_ == 1) {
    // Roles other than 1 also select kReturn here, but the role test in the next condition stops
    // them before the button is used.
    const Button button = tributeRoles_[own] == 1 ? kTribute : kReturn;
    if ((tributeRoles_[own] == 1 || tributeRoles_[own] == 2) && buttons_[button]->IsVisible() &&
        buttons_[button]->IsEnable())
      GiveTribute(0);
  }
}

}  // namespace guandan
