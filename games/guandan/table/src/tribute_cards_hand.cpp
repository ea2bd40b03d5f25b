// The play side of the guandan view: a hand's start, every play or pass, a
// running table entered, the tribute phase, the selection check and the
// task notice.
#include <algorithm>
#include <cstring>

#include "engine/controls/edit_ctrl.h"
#include "engine/controls/text_ctrl.h"
#include "frame/core/players.h"
#include "frame/framework/rich_view.h"
#include "games/common/format_temp.h"
#include "guandan/table/card_area.h"
#include "guandan/table/table_controls.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/table_panels.h"
#include "guandan/table/tribute_cards_game_ui.h"
#include "platform/kernel/clock.h"

namespace guandan {

namespace m = messages;

namespace {

// The seat state in which a seat may play. Both the turn buttons and the turn clock of
// OnPlayUpdate depend on it.
constexpr uint32_t kCanPlay = 3;
// How long the task notice rests in the middle of the table before OnUpdate sends it to its
// corner.
constexpr int32_t kTaskGlideMs = 5000;

// The names of the suits and values in the tribute line.
const char* SuitName(uint8_t suit) {
  static const char* const kNames[] = {"", "方块", "梅花", "红桃", "黑桃"};
  // Suit 0 has an empty name, and a suit above 4 gives an empty string as well, so the chat line
  // can be put together for any decoded card.
  return suit <= 4 ? kNames[suit] : "";
}

const char* ValueName(uint8_t value) {
  static const char* const kNames[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "小王", "大王"};
  // Values start at 2, hence the shift: 11 gives index 9, "J", and the two jokers are 15 and 16.
  // Anything outside 2 to 16 gives an empty string.
  return value >= 2 && value <= 16 ? kNames[value - 2] : "";
}

// The frame of a tribute state mark: by role and view.
int32_t TributeMarkFrame(uint32_t role, int view) {
  const bool near = view == 0 || view == 1;
  return role == 1 ? (near ? 2 : 3) : (near ? 0 : 1);
}

}  // namespace

// --- shared rules ---

void TributeCardsGameUI::ApplyTurnButtons() {
  const uint8_t own = GetOwnSeat() % 4;
  if (!OwnTurn() || IsWatcher() || seatStates_[own] != kCanPlay) return;
  buttons_[kPlay]->Show(TRUE);
  buttons_[kPlay]->SetEnable(FALSE);
  buttons_[kPass]->Show(TRUE);
  // The seat that owns the trick is leading and has nothing to pass on, so the pass button stays
  // disabled for it.
  buttons_[kPass]->SetEnable(turnSeat_ != trickOwner_ ? TRUE : FALSE);
}

void TributeCardsGameUI::ApplyAlarms() {
  // The alarm shows for 1 to 9 cards left. A seat with 0 cards is out and gets none. The counts go
  // by seat and the marks by view, which is why the index is converted.
  for (uint32_t seat = 0; seat < kViews; ++seat)
    alarmMark_[SeatToView(seat)]->Show(handCounts_[seat] >= 1 && handCounts_[seat] <= 9 ? TRUE : FALSE);
}

// Values 5 and 8 pick frames 1 and 2 and show the mark. Any other value only sets frame 0 and
// leaves the visibility alone, so a mark that is already showing is not hidden here.
void TributeCardsGameUI::SetPlacingMark(int view, uint32_t value) {
  engine::GUI* mark = placingMark_[view];
  if (value == 5 || value == 8) {
    mark->SetFrame(value == 5 ? 1 : 2, TRUE, TRUE);
    mark->Show(TRUE);
  } else {
    mark->SetFrame(0, TRUE, TRUE);
  }
}

void TributeCardsGameUI::ShowLevels() {
  const uint8_t own = GetOwnSeat() % 4;
  ourLevel_->SetFrame(static_cast<int32_t>(levels_[own]), TRUE, TRUE);
  theirLevel_->SetFrame(static_cast<int32_t>(levels_[(own + 1) % 4]), TRUE, TRUE);
  currentLevel_->SetFrame(static_cast<int32_t>(levelPlayed_), TRUE, TRUE);
}

// Builds one record from both score arrays, so a caller must have stored the total and the last
// hand's scores before calling this.
void TributeCardsGameUI::RefreshHistory() {
  ScoreRecord scores;
  std::copy(std::begin(totalScores_), std::end(totalScores_), scores.totals);
  std::copy(std::begin(lastScores_), std::end(lastScores_), scores.lastHand);
  history_->SetScores(scores);
}

void TributeCardsGameUI::ShowCards(CardArea* area, const uint8_t* bytes, uint32_t count, GuandanCard* stored) {
  GuandanCard cards[kMaxCards] = {};
  // The count is cut to kMaxCards before decoding, which keeps a larger count from running past
  // the local array. Entries beyond it stay zero, and the copy to the caller's array takes them
  // along, clearing any older cards there.
  const uint32_t n = std::min<uint32_t>(count, kMaxCards);
  GuandanRules::DecodeCards(bytes, cards, static_cast<int>(n));
  if (stored) std::copy(cards, cards + kMaxCards, stored);
  area->SetCards(cards, static_cast<int32_t>(n), true);
}

// --- the selection check ---

void TributeCardsGameUI::CheckSelection(bool sound) {
  if (sound) PlayTableSound("MainGame.SndHitCard");
  GuandanCard selected[kMaxCards] = {};
  const int32_t n = handArea_[1]->GetRaisedCards(selected);
  if (phase_ == 1) {
    const int32_t required = requiredValues_[GetOwnSeat() % 4];
    bool usable = n == 1;
    // A required value of -1 means any single card will do. Otherwise the card's order must equal
    // it, and the wild card is refused even if its order matches.
    if (usable && required != -1)
      usable = rules_.OrderOf(selected[0]) == required && !SameCard(selected[0], rules_.wild);
    // Both buttons get the same state, because only the one that fits the player's role is
    // visible.
    buttons_[kTribute]->SetEnable(usable ? TRUE : FALSE);
    buttons_[kReturn]->SetEnable(usable ? TRUE : FALSE);
    return;
  }
  // This comes before the turn test, so lowering all cards disables the play button even out of
  // turn.
  if (n == 0) {
    buttons_[kPlay]->SetEnable(FALSE);
    return;
  }
  if (!OwnTurn()) return;
  GuandanCard out[kMaxCards] = {};
  bool playable;
  // When the own seat leads, any recognised play is enough. Otherwise it has to beat the cards on
  // top: a pair is accepted for a lead, but against a single it is left to CanBeat to decide.
  if (turnSeat_ == trickOwner_) {
    int strength = 0;
    playable = rules_.Recognise(selected, n, out, 6, &strength) != PlayType::None;
  } else {
    playable = rules_.CanBeat(selected, n, topPlay_, static_cast<int>(topCount_));
  }
  buttons_[kPlay]->SetEnable(playable ? TRUE : FALSE);
}

// --- HandStart ---

void TributeCardsGameUI::OnHandStart(const m::HandStart& msg) {
  const uint8_t own = GetOwnSeat() % 4;
  const bool watcher = IsWatcher();
  // The card the own seat received in the tribute, and the one it gave.
  GuandanCard received{}, given{};
  // The card back in the own slot stands for no card received, so the whole comparison of hands
  // below is skipped.
  const bool exchanged = msg.receivedCards[own] != kCardBackByte;
  if (exchanged) {
    GuandanRules::DecodeCard(msg.receivedCards[own], &received);
    GuandanCard old[kMaxCards] = {};
    int32_t oldCount = handArea_[1]->GetAllCards(old);
    GuandanCard fresh[kMaxCards] = {};
    GuandanRules::DecodeCards(msg.hands[own], fresh, kMaxCards);
    int32_t freshCount = static_cast<int32_t>(std::min<uint32_t>(msg.handCounts[own], kMaxCards));
    // The received card is taken out of the new hand first, so that what is left was already in
    // the old one. Only one copy is removed, as guandan is played with two decks and the hand may
    // hold the same card twice.
    for (int32_t i = 0; i < freshCount; ++i)
      if (SameCard(fresh[i], received)) {
        std::copy(fresh + i + 1, fresh + freshCount, fresh + i);
        --freshCount;
        break;
      }
    // Strikes each remaining new card from the old hand once; what is left over is the card given
    // away. With an old hand of 5, 5, 9 and a new one of 5, 5 after the step above, both fives are
    // struck and 9 remains.
    for (int32_t i = 0; i < freshCount; ++i)
      for (int32_t j = 0; j < oldCount; ++j)
        if (SameCard(old[j], fresh[i])) {
          std::copy(old + j + 1, old + oldCount, old + j);
          --oldCount;
          break;
        }
    if (oldCount > 0) given = old[0];
  }
  // The phase is read before the reset and before the message's phase is stored, since the placing
  // marks are hidden only when the hand follows phase 0.
  const uint32_t phaseBefore = phase_;
  ResetForNewHand();
  for (Button b : {kTribute, kReturn}) buttons_[b]->Show(FALSE);
  if (tableOptions_.silverTable > 0)
    ShowText(kColourBlue, games::FormatTemp("本桌游戏底银%d两", static_cast<int>(tableOptions_.baseSilver)));
  else
    ShowText(kColourBlue, games::FormatTemp("本桌游戏底分%d分", static_cast<int>(tableOptions_.baseScore)));
  if (phaseBefore == 0)
    for (engine::GUI* mark : placingMark_) mark->Show(FALSE);
  trickOwner_ = static_cast<int32_t>(msg.trickOwner);
  turnSeat_ = static_cast<int32_t>(msg.turnSeat);
  // The wild card is kept in the rules and also in the own hand area, so both have to be told when
  // the level changes.
  GuandanRules::DecodeCard(msg.levelCard, &rules_.wild);
  handArea_[1]->SetWild(rules_.wild);
  for (uint32_t seat = 0; seat < kViews; ++seat) {
    const int view = SeatToView(seat);
    handCounts_[seat] = msg.handCounts[seat];
    GuandanRules::DecodeCards(msg.hands[seat], hands_[seat], kMaxCards);
    seatStates_[seat] = msg.seatStates[seat];
    tributeRoles_[seat] = msg.tributeRoles[seat];
    cardCount_[view]->SetValue(static_cast<int32_t>(handCounts_[seat]));
    if (tributeRoles_[seat] == 3) resistMark_[view]->Show(TRUE);
    outArea_[view]->RemoveAll(true);
  }
  phase_ = msg.phase;
  // A value of 0 means the card was not found or not sent, and that step is then left out. A
  // watcher takes the other branch and always gets the hand as the message gives it.
  if (exchanged && !watcher) {
    if (given.value != 0) handArea_[1]->RemoveCards(&given, 1, true);
    if (received.value != 0) handArea_[1]->AddCards(&received, 1, true);
  } else {
    // A player whose area already holds a full hand keeps it as it stands; a missing or partial
    // hand is replaced by the one from the message.
    if (handArea_[1]->GetCount() != kMaxCards || watcher)
      handArea_[1]->SetCards(hands_[own], static_cast<int32_t>(handCounts_[own]), true);
    CheckSelection(true);
  }
  std::memset(receivedRoles_, 0, sizeof receivedRoles_);
  ApplyTurnButtons();
  ShowLevels();
  // A turn seat outside the views starts no clock, which also keeps SeatToView from being asked
  // about a seat that does not exist. The shorter trust time counts only for the own turn.
  if (turnSeat_ >= 0 && turnSeat_ < kViews) {
    const uint32_t seconds =
        trust_ && OwnTurn() ? tableOptions_.trustTurnTime : tableOptions_.firstTurnTime;
    StartClock(SeatToView(static_cast<uint32_t>(turnSeat_)), 5, static_cast<int>(seconds));
  }
  PlayTableSound("MainGame.SndStart");
  std::copy(std::begin(msg.lastScores), std::end(msg.lastScores), lastScores_);
  std::copy(std::begin(msg.totalScores), std::end(msg.totalScores), totalScores_);
  RefreshHistory();
  // ApplyTurnButtons has disabled the play button, so the selection is judged again for cards that
  // are already raised, this time without the sound.
  CheckSelection(false);
  Layout(GetWidth(), GetHeight());
}

// --- PlayUpdate ---

void TributeCardsGameUI::OnPlayUpdate(const m::PlayUpdate& msg) {
  for (int id : {5, 6, 4, 9}) StopClock(id);
  buttons_[kPlay]->Show(FALSE);
  buttons_[kPass]->Show(FALSE);
  trickOwner_ = static_cast<int32_t>(msg.trickOwner);
  turnSeat_ = static_cast<int32_t>(msg.turnSeat);
  // The turn coming back to the trick's owner ends the trick. The plays still held from the
  // previous update are saved as the last trick here, before the loop below overwrites them.
  if (trickOwner_ == turnSeat_) {
    std::copy(&outCards_[0][0], &outCards_[0][0] + kViews * kMaxCards, &lastTrick_[0][0]);
    std::copy(std::begin(outCounts_), std::end(outCounts_), lastTrickCounts_);
  }
  bool anyFinished = false;
  for (uint32_t seat = 0; seat < kViews; ++seat) {
    handCounts_[seat] = msg.handCounts[seat];
    GuandanRules::DecodeCards(msg.hands[seat], hands_[seat], kMaxCards);
    outCounts_[seat] = msg.outCounts[seat];
    GuandanRules::DecodeCards(msg.outCards[seat], outCards_[seat], kMaxCards);
    seatStates_[seat] = msg.seatStates[seat];
    cardCount_[SeatToView(seat)]->SetValue(static_cast<int32_t>(handCounts_[seat]));
    anyFinished = anyFinished || seatStates_[seat] == 5;
  }
  // Once some seat has state 5, the marks of all seats are set from their states; before that none
  // of them is touched.
  if (anyFinished)
    for (uint32_t seat = 0; seat < kViews; ++seat) SetPlacingMark(SeatToView(seat), seatStates_[seat]);
  topCount_ = msg.topCount;
  GuandanRules::DecodeCards(msg.topPlay, topPlay_, kMaxCards);
  // The leader of a new trick has nothing to beat, so the top count is cleared even if the message
  // still names a play.
  if (trickOwner_ == turnSeat_) topCount_ = 0;
  const uint8_t own = GetOwnSeat() % 4;
  // Cards are removed only if the area and the message disagree. With 27 cards shown and 25 in the
  // message, the two played cards go; after a pass the counts match and the hand is left alone.
  if (handArea_[1]->GetCount() != static_cast<int32_t>(handCounts_[own]))
    handArea_[1]->RemoveCards(outCards_[own], static_cast<int32_t>(outCounts_[own]), true);
  // A player who is out sees the partner's cards in the area of view 3. The partner sits two seats
  // on, so for own seat 3 it is seat (3 + 2) % 4 = 1.
  if (seatStates_[own] >= 5) {
    const uint8_t partner = (own + 2) % 4;
    GuandanCard sorted[kMaxCards];
    // The sort works on a copy, so hands_ keeps the order in which the message gave the cards.
    std::copy(std::begin(hands_[partner]), std::end(hands_[partner]), sorted);
    rules_.SortByValue(sorted, static_cast<int>(handCounts_[partner]));
    handArea_[3]->SetCards(sorted, static_cast<int32_t>(handCounts_[partner]), true);
  }
  for (uint32_t seat = 0; seat < kViews; ++seat)
    outArea_[SeatToView(seat)]->SetCards(outCards_[seat], static_cast<int32_t>(outCounts_[seat]), true);
  ApplyTurnButtons();
  ApplyAlarms();
  if (turnSeat_ >= 0 && turnSeat_ < kViews && seatStates_[turnSeat_] == kCanPlay) {
    const uint32_t seconds = trust_ && OwnTurn() ? tableOptions_.trustTurnTime : tableOptions_.turnTime;
    StartClock(SeatToView(static_cast<uint32_t>(turnSeat_)), 5, static_cast<int>(seconds));
  }
  frame::Player* actor = nullptr;
  // Used when the acting player cannot be found, so the play's sound is still heard, in the male
  // voice.
  int male = 1;
  if (framework_ && framework_->GetPlayerBySeat(static_cast<uint16_t>(msg.seat), &actor) && actor)
    male = TestGenderByte1(actor->GetGender());
  PlayPlaySound(msg.playType, msg.strength, male, settings_.voice);
  CheckSelection(false);
  Layout(GetWidth(), GetHeight());
  if (OwnTurn()) DrawAttention();
  // With fewer than four cards no bomb is possible, and a hand smaller than the top play cannot
  // match it, so the seat cannot beat it. Two cards against a play of three start clock 9 with 3
  // seconds; four cards against five do not, since they might be a bomb.
  if (OwnTurn() && !IsWatcher() && seatStates_[own] == kCanPlay && turnSeat_ != trickOwner_ &&
      handCounts_[own] < 4 && handCounts_[own] < topCount_)
    StartClock(1, 9, 3);
}

// --- TableSnapshot ---

void TributeCardsGameUI::OnTableSnapshot(const m::TableSnapshot& msg) {
  if (framework_)
    if (auto* target = static_cast<frame::adapter::EditCtrl*>(
            framework_->FindControl("EditCtrl", 6, "KW_CHAT_PLAYERLIST"))) {
      static constexpr char kEverybody[] = "所有人";
      // The target is filled in only when it is empty, so an earlier choice stays. The size counts
      // the terminating zero, hence the minus one.
      if (target->GetText()[0] == 0) target->SetText(kEverybody, static_cast<int32_t>(sizeof kEverybody - 1), FALSE);
      target->SetReadOnly(TRUE);
    }
  if (msg.ownMuted == 1) SetOwnMuted(true);
  levelPassed_ = msg.levelPassed;
  configAnswered_ = 0;
  phase_ = msg.phase;
  std::copy(std::begin(msg.levels), std::end(msg.levels), levels_);
  levelPlayed_ = msg.levelPlayed;
  GuandanRules::DecodeCard(msg.levelCard, &rules_.wild);
  handArea_[1]->SetWild(rules_.wild);
  trickOwner_ = static_cast<int32_t>(msg.trickOwner);
  turnSeat_ = static_cast<int32_t>(msg.turnSeat);
  autoPlayCount_ = static_cast<int32_t>(msg.autoPlayCount);
  topCount_ = msg.topCount;
  GuandanRules::DecodeCards(msg.topPlay, topPlay_, kMaxCards);
  // The lock applies to players. For a watcher the branch below disables the hand again, so it has
  // to stay after this line.
  handArea_[1]->Enable(msg.ownHandLocked == 0 ? TRUE : FALSE);
  for (uint32_t seat = 0; seat < kViews; ++seat) {
    handCounts_[seat] = msg.handCounts[seat];
    outCounts_[seat] = msg.outCounts[seat];
    GuandanRules::DecodeCards(msg.outCards[seat], outCards_[seat], kMaxCards);
    GuandanRules::DecodeCards(msg.hands[seat], hands_[seat], kMaxCards);
    seatStates_[seat] = msg.seatStates[seat];
    tributeRoles_[seat] = msg.tributeRoles[seat];
    requiredValues_[seat] = msg.requiredValues[seat];
  }
  ShowLevels();
  const bool watcher = IsWatcher();
  if (watcher) {
    buttons_[kLookRequest]->Show(TRUE);
    buttons_[kLookRequest]->SetEnable(TRUE);
    buttons_[kRevokeLook]->Show(FALSE);
    buttons_[kRevokeLook]->SetEnable(FALSE);
    for (Button b : {kLastTrickButton, kSortValue, kSortCount, kSortSuit, kTrust}) buttons_[b]->Show(FALSE);
    handArea_[1]->Enable(FALSE);
  } else {
    buttons_[kLookRequest]->Show(FALSE);
    buttons_[kLookRequest]->SetEnable(FALSE);
    buttons_[kRevokeLook]->Show(TRUE);
    buttons_[kRevokeLook]->SetEnable(TRUE);
  }
  // The marks are drawn in phase 2 as well, for seats whose role is still 1 or 2. Role 3, a seat
  // that resists, has its own mark and is handled in showSeats.
  if (phase_ == 1 || phase_ == 2)
    for (uint32_t seat = 0; seat < kViews; ++seat) {
      const uint32_t role = tributeRoles_[seat];
      if (role != 1 && role != 2) continue;
      const int view = SeatToView(seat);
      tributeMark_[view]->SetFrame(TributeMarkFrame(role, view), TRUE, TRUE);
      tributeMark_[view]->Show(TRUE);
    }
  const uint8_t own = GetOwnSeat() % 4;
  // Shared by the tribute and play phases. It reads the outCards_ and outCounts_ arrays when it is
  // called, which lets phase 1 put the tribute cards there first.
  auto showSeats = [&] {
    for (uint32_t seat = 0; seat < kViews; ++seat) {
      const int view = SeatToView(seat);
      cardCount_[view]->SetValue(static_cast<int32_t>(handCounts_[seat]));
      cardCount_[view]->Show(TRUE);
      if (tributeRoles_[seat] == 3) resistMark_[view]->Show(TRUE);
      outArea_[view]->SetCards(outCards_[seat], static_cast<int32_t>(outCounts_[seat]), true);
      SetPlacingMark(view, msg.placings[seat]);
    }
    handArea_[1]->SetCards(hands_[own], static_cast<int32_t>(handCounts_[own]), true);
  };
  // The clock gets at least one second, so a message with 0 seconds left still starts it with 1.
  const int seconds = std::max<int>(1, static_cast<int>(msg.secondsLeft));
  switch (phase_) {
    case 0:
      ResetForMatch();
      if (!watcher) {
        // On a silver table that is also a configuration table the start button is held back,
        // hidden and disabled. The buttons are set after ResetForMatch so that the reset cannot
        // undo them.
        const bool held = tableOptions_.silverTable == 1 && tableOptions_.configTable == 1;
        buttons_[kStart]->Show(held ? FALSE : TRUE);
        buttons_[kStart]->SetEnable(held ? FALSE : TRUE);
      }
      break;
    case 1:
      for (uint32_t seat = 0; seat < kViews; ++seat) {
        // In the tribute phase the out cards stand for the tribute given, not for a play. Each
        // seat gets one card, or a count of 0 if the decoded card has neither value nor suit, and
        // this must be done before showSeats draws them.
        std::fill(std::begin(outCards_[seat]), std::end(outCards_[seat]), GuandanCard{});
        GuandanRules::DecodeCard(msg.tributeCards[seat], &outCards_[seat][0]);
        outCounts_[seat] = outCards_[seat][0].value != 0 || outCards_[seat][0].suit != 0 ? 1 : 0;
      }
      showSeats();
      if (!watcher && tributeRoles_[own] == 1) {
        buttons_[kTribute]->Show(TRUE);
        buttons_[kTribute]->SetEnable(FALSE);
      } else if (!watcher && tributeRoles_[own] == 2) {
        buttons_[kReturn]->Show(TRUE);
        buttons_[kReturn]->SetEnable(FALSE);
      }
      StartClock(1, 6, seconds);
      Layout(GetWidth(), GetHeight());
      break;
    case 2:
      showSeats();
      // The partner's hand is shown only if the own seat is finished by its state and also holds
      // no cards.
      if (seatStates_[own] > 4 && handCounts_[own] == 0) {
        const uint8_t partner = (own + 2) % 4;
        handArea_[3]->SetCards(hands_[partner], static_cast<int32_t>(handCounts_[partner]), true);
      }
      ApplyTurnButtons();
      ApplyAlarms();
      if (turnSeat_ >= 0 && turnSeat_ < kViews) StartClock(SeatToView(static_cast<uint32_t>(turnSeat_)), 5, seconds);
      Layout(GetWidth(), GetHeight());
      break;
    case 3:
      if (!watcher) {
        buttons_[kStart]->Show(TRUE);
        buttons_[kStart]->SetEnable(TRUE);
      }
      break;
    default: break;
  }
  // On an anonymous table the player is started without a click. Testing the button itself leaves
  // out watchers and held tables, for whom it was not shown above in these phases.
  if ((phase_ == 0 || phase_ == 3) && buttons_[kStart]->IsVisible() && buttons_[kStart]->IsEnable() &&
      tableOptions_.anonymous == 1)
    OnStartClicked();
}

// --- TaskNotice ---

void TributeCardsGameUI::OnTaskNotice(const m::TaskNotice& msg) {
  // Indexed by the message's play type, with an empty name for 0. Two of the types, 8 and 10,
  // share one name.
  static const char* const kTypeNames[] = {"",     "单张", "对子", "三张", "顺子", "3连对",
                                           "钢板", "3带2", "炸弹", "同花顺", "炸弹", "四王炸"};
  // An earlier notice may still be on its way to the corner, and that movement would carry the new
  // one off, so it is stopped before the position is set.
  taskNotice_->StopMoving();
  // Centred, then moved 50 to the left and 100 up. In an area 1000 wide a notice 400 wide starts
  // at (1000 - 400) / 2 - 50 = 250.
  taskNotice_->SetPosition((GetWidth() - taskNotice_->GetWidth()) / 2 - 50,
                           (GetHeight() - taskNotice_->GetHeight()) / 2 - 100);
  taskNotice_->Show(TRUE);
  taskNotice_->BringToFront();
  taskTick_ = GetTickCount();
  taskCounting_ = true;
  // A type outside 1 to 11 would run past the names, so the label then keeps its previous text.
  if (msg.playType >= 1 && msg.playType <= 11) taskName_->SetText(kTypeNames[msg.playType], 0);
  taskText_->SetText(msg.text, 0);
}

BOOL TributeCardsGameUI::OnUpdate(float seconds) {
  // The difference is unsigned, so it stays right when the tick count wraps round to 0. The flag
  // is cleared first, so the move to (5, 30), the place the notice was given at creation, starts
  // once.
  if (taskCounting_ && GetTickCount() - taskTick_ > static_cast<uint32_t>(kTaskGlideMs)) {
    taskCounting_ = false;
    taskNotice_->MoveLinear(5, 30, 10, FALSE);
  }
  // While the notice waits, a further frame is asked for, so that OnUpdate runs again to notice
  // that the time is up even if nothing else on the table changes.
  if (taskCounting_) RequestFrameWithin(kTaskGlideMs);
  if (endPanel_ && levelConfig_) endPanel_->CoverBanner(levelConfig_->IsVisible() != 0);
  return GameArea::OnUpdate(seconds);
}

// --- the tribute ---

void TributeCardsGameUI::OnTributeStart(const m::TributeStart& msg) {
  ResetForNewHand();
  phase_ = msg.phase;
  GuandanRules::DecodeCard(msg.levelCard, &rules_.wild);
  handArea_[1]->SetWild(rules_.wild);
  bool anyResists = false;
  for (uint32_t seat = 0; seat < kViews; ++seat) {
    const int view = SeatToView(seat);
    handCounts_[seat] = msg.handCounts[seat];
    GuandanRules::DecodeCards(msg.hands[seat], hands_[seat], kMaxCards);
    // The roles are stored twice because OnTributeHanded clears a seat's entry in tributeRoles_
    // once its card is handed over, while receivedRoles_ keeps the role until OnHandStart clears
    // it.
    tributeRoles_[seat] = receivedRoles_[seat] = msg.tributeRoles[seat];
    seatStates_[seat] = msg.seatStates[seat];
    requiredValues_[seat] = msg.requiredValues[seat];
    cardCount_[view]->SetValue(static_cast<int32_t>(handCounts_[seat]));
    if (tributeRoles_[seat] == 3) {
      anyResists = true;
      resistMark_[view]->Show(TRUE);
      // A seat that resists lays open its big jokers. The message gives only their number, so the
      // array is filled with that card and the first n are shown, with n cut to the array's size.
      GuandanCard jokers[kMaxCards];
      const int32_t n = static_cast<int32_t>(std::min<uint32_t>(msg.bigJokers[seat], kMaxCards));
      std::fill(jokers, jokers + kMaxCards, kBigJoker);
      outArea_[view]->SetCards(jokers, n, true);
    }
    if (tributeRoles_[seat] == 1 || tributeRoles_[seat] == 2) {
      tributeMark_[view]->SetFrame(TributeMarkFrame(tributeRoles_[seat], view), TRUE, TRUE);
      tributeMark_[view]->Show(TRUE);
    }
  }
  const uint8_t own = GetOwnSeat() % 4;
  handArea_[1]->SetCards(hands_[own], static_cast<int32_t>(handCounts_[own]), true);
  const bool watcher = IsWatcher();
  if (tributeRoles_[own] == 1 && !watcher) {
    buttons_[kTribute]->Show(TRUE);
    buttons_[kTribute]->SetEnable(FALSE);
    // A joker in the hand goes at once: the highest one.
    GuandanCard sorted[kMaxCards];
    std::copy(std::begin(hands_[own]), std::end(hands_[own]), sorted);
    rules_.SortByValue(sorted, static_cast<int>(handCounts_[own]));
    // Looks at no more than the first 8 cards of the sorted hand, or fewer if the hand is smaller.
    // The first joker found is sent and ends the loop.
    for (uint32_t i = 0; i < 8 && i < handCounts_[own]; ++i) {
      if (!IsJoker(sorted[i]) || !buttons_[kTribute]->IsVisible()) continue;
      m::SubmitTributeCard submit{};
      GuandanRules::EncodeCard(sorted[i], &submit.card);
      SendBody(submit);
      // The buttons go away with the sending, so the player cannot hand over a second card while
      // the server's answer is on its way.
      buttons_[kTribute]->Show(FALSE);
      buttons_[kReturn]->Show(FALSE);
      break;
    }
  }
  if (tributeRoles_[own] == 2 && !watcher) {
    buttons_[kReturn]->Show(TRUE);
    buttons_[kReturn]->SetEnable(FALSE);
  }
  ShowLevels();
  // If any seat resists, no tribute clock is started. Otherwise clock 6 runs in the own view, with
  // the trust time only when the own seat has a role in the tribute.
  if (!anyResists) {
    const uint32_t seconds =
        trust_ && tributeRoles_[own] != 0 ? tableOptions_.trustTurnTime : tableOptions_.tributeTime;
    StartClock(1, 6, static_cast<int>(seconds));
  }
  std::copy(std::begin(msg.lastScores), std::end(msg.lastScores), lastScores_);
  std::copy(std::begin(msg.totalScores), std::end(msg.totalScores), totalScores_);
  RefreshHistory();
  Layout(GetWidth(), GetHeight());
}

// Shows the card a seat has handed over, both in its play area and in its small card area, and
// then ends that seat's part in the tribute.
void TributeCardsGameUI::OnTributeHanded(const m::TributeHanded& msg) {
  const uint32_t seat = msg.seat;
  const int view = SeatToView(seat);
  GuandanCard card{};
  GuandanRules::DecodeCard(msg.card, &card);
  std::fill(std::begin(outCards_[seat]), std::end(outCards_[seat]), GuandanCard{});
  outCards_[seat][0] = card;
  outArea_[view]->SetCards(&card, 1, true);
  smallCards_[view]->SetCards(&card, 1);
  frame::Player* player = nullptr;
  if (framework_ && framework_->GetPlayerBySeat(static_cast<uint16_t>(seat), &player) && player) {
    // The nickname is free text from a player, so it is escaped before it goes into a chat line
    // that gives some characters a meaning.
    const std::string name = frame::EscapeChatText(player->GetNickname());
    ShowText(kColourBlue, games::FormatTemp("%s %s %s%s", name.c_str(), tributeRoles_[seat] == 1 ? "进贡" : "还贡",
                                            SuitName(card.suit), ValueName(card.value)));
  }
  // Cleared only after the chat line is built, because the line needs the role to tell a tribute
  // from a return.
  tributeRoles_[seat] = 0;
  requiredValues_[seat] = -1;
  Layout(GetWidth(), GetHeight());
}

// Sets only the small card of the seat's view. The hand, the play area and the counts are not
// changed.
void TributeCardsGameUI::OnCardReveal(const m::CardReveal& msg) {
  GuandanCard card{};
  GuandanRules::DecodeCard(msg.card, &card);
  smallCards_[SeatToView(msg.seat)]->SetCards(&card, 1);
}

}  // namespace guandan
