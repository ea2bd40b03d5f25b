// The guandan view's countdowns, trust and automatic acts, the table's
// options and level configuration, and the end of a hand.
#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <string>

#include "frame/core/players.h"
#include "frame/framework/rich_view.h"
#include "games/common/format_temp.h"
#include "guandan/table/card_area.h"
#include "guandan/table/table_controls.h"
#include "guandan/table/table_dialogs.h"
#include "guandan/table/tribute_cards_game_ui.h"

namespace guandan {

namespace m = messages;

namespace {

// Turns countdown ticks and table messages into changes on the table view. A tick first updates
// the visible clock, then acts by countdown id once its last second or zero is reached. Expired
// play and tribute countdowns share one counter of automatic acts, which ends the game when it
// reaches this limit. Message handlers keep what they receive in fields that other handlers read
// later: the table options give the configuration countdown its length and decide whether the end
// of a hand starts the next one without a click.
constexpr int kMaxAutoActions = 5;

// Countdowns 3, 8 and 9 also reach OnCountdownTick, but run without touching the clock or its
// warning sound.
bool ShowsClock(int id) { return id == 4 || id == 5 || id == 6 || id == 10; }

}  // namespace

// --- countdowns ---

void TributeCardsGameUI::ClockStep(int id, int seconds) {
  if (seconds > 0) {
    clock_->SetTime(seconds);
  } else {
    clock_->Show(FALSE);
    // A countdown that ran out leaves its clock to the centre.
    clock_->SetView(TurnClock::kMiddleView);
  }
  // Sounds at 4, 3, 2 and 1, not at 0. Under trust the play countdown (5) stays silent; the other
  // clock ids still sound.
  if (seconds > 0 && seconds < 5 && (id != 5 || !trust_)) PlayTableSound("MainGame.SndClock");
}

// Counts one automatic act and tells the caller whether to carry it out, so it must be called
// before acting. With the count at 3 it warns and returns true; with it at 4 it asks for the exit
// and returns false.
bool TributeCardsGameUI::CountAutoAction() {
  ++autoPlayCount_;
  if (autoPlayCount_ >= kMaxAutoActions) {
    ShowText(kColourBlue, "累积托管出牌5次，游戏结束");
    if (framework_) framework_->ExitGame(0);
    return false;
  }
  ShowText(kColourBlue, games::FormatTemp("你已累积托管出牌%d次，累积5次托管出牌视为逃跑", autoPlayCount_));
  return true;
}

// Picks the card to give when the tribute countdown runs out. Role 1 gives a card of the required
// order value, role 2 the lowest one. An empty hand or another role returns false and leaves *out
// untouched.
bool TributeCardsGameUI::TributeCandidate(GuandanCard* out) {
  const uint8_t own = GetOwnSeat() % 4;
  const uint32_t n = std::min<uint32_t>(handCounts_[own], kMaxCards);
  if (n == 0) return false;
  const GuandanCard* hand = hands_[own];
  if (tributeRoles_[own] == 1) {
    *out = hand[0];
    // The wild card is passed over even when its order value matches. Without a match the first
    // card stays the choice.
    for (uint32_t i = 0; i < n; ++i)
      if (rules_.OrderOf(hand[i]) == requiredValues_[own] && !SameCard(hand[i], rules_.wild)) {
        *out = hand[i];
        break;
      }
    return true;
  }
  if (tributeRoles_[own] == 2) {
    *out = hand[0];
    // The strict comparison keeps the first of equal cards: order values 7, 3, 3 pick index 1.
    for (uint32_t i = 1; i < n; ++i)
      if (rules_.OrderOf(hand[i]) < rules_.OrderOf(*out)) *out = hand[i];
    return true;
  }
  return false;
}

// Takes the route of a selection made by hand. Lowering everything first leaves the candidate as
// the only raised card, and CheckSelection is called directly because raising by records sends no
// selection notification.
void TributeCardsGameUI::HandOverCandidate(const GuandanCard& card) {
  handArea_[1]->LowerAll(true);
  handArea_[1]->RaiseCards(&card, 1);
  CheckSelection(false);
  GiveTribute(1);
}

int TributeCardsGameUI::OnCountdownTick(int32_t id, int32_t seconds) {
  if (!created_) return 0;
  if (ShowsClock(id)) ClockStep(id, seconds);
  const bool watcher = IsWatcher();
  switch (id) {
    case 9:
      // This pass skips CountAutoAction and does not switch trust on, unlike the one after
      // countdown 5.
      if (seconds == 1 && !watcher) Pass(0);
      break;
    case 8:
      if (seconds == 1) RefreshHistory();
      break;
    case 3:
      if (seconds == 0 && !watcher)
        for (int v = 0; v < kViews; ++v) {
          outArea_[v]->Show(TRUE);
          lastTrickArea_[v]->Show(FALSE);
        }
      break;
    case 4:
      if (seconds == 0 && !watcher && framework_) {
        frame::Player* own = nullptr;
        // Only a player who is found with status 2 stays; a failed lookup or a null player also
        // leads to the exit.
        if (!framework_->GetSelfPlayer(&own) || !own || own->GetGameStatus() != 2) framework_->ExitGame(0);
      }
      break;
    case 10:
      if (seconds == 0 && !watcher && framework_) framework_->ExitGame(0);
      break;
    case 5:
      if (seconds != 0 || watcher || !OwnTurn()) break;
      // Counted only after the watcher and turn tests, so another seat's expired turn costs
      // nothing. At the limit the break comes before any card is played or trust is set.
      if (!CountAutoAction()) break;
      // The seat that owns the trick is leading and has to put a card down; otherwise a pass will
      // do.
      if (turnSeat_ == trickOwner_) {
        // The lowest card of the stored hand goes out alone.
        const uint8_t own = GetOwnSeat() % 4;
        const uint32_t n = std::min<uint32_t>(handCounts_[own], kMaxCards);
        if (n > 0) {
          GuandanCard lowest = hands_[own][0];
          for (uint32_t i = 1; i < n; ++i)
            if (rules_.OrderOf(hands_[own][i]) < rules_.OrderOf(lowest)) lowest = hands_[own][i];
          handArea_[1]->LowerAll(true);
          handArea_[1]->RaiseCards(&lowest, 1);
          CheckSelection(false);
          PlaySelected(1);
        }
      } else {
        Pass(1);
      }
      trust_ = 1;
      trustHint_->Show(TRUE);
      break;
    case 6: {
      if (seconds != 0 || watcher) break;
      GuandanCard candidate{};
      // Tested before the count, so a seat with nothing to give is not charged with an automatic
      // act.
      if (!TributeCandidate(&candidate)) break;
      if (!CountAutoAction()) break;
      HandOverCandidate(candidate);
      break;
    }
    default: break;
  }
  return 0;
}

// --- the small messages of the table's waiting ---

void TributeCardsGameUI::OnStartEnable() {
  if (!created_ || IsWatcher()) return;
  buttons_[kStart]->Show(TRUE);
  buttons_[kStart]->SetEnable(TRUE);
}

void TributeCardsGameUI::OnStartCountdown(const m::StartCountdown& msg) {
  // A clock already on view is neither restarted nor announced again.
  if (clock_->IsVisible()) return;
  StartClock(TurnClock::kMiddleView, 4, static_cast<int>(msg.seconds));
  if (msg.seat == GetOwnSeat() && !IsWatcher())
    ShowText(kColourBlue, games::FormatTemp("请于%d秒内点击开始按钮，倒计时结束后将自动离开游戏",
                                            static_cast<int>(msg.seconds)));
}

void TributeCardsGameUI::OnWealthShortage(const m::WealthShortage& msg) {
  if (msg.seat != GetOwnSeat()) return;
  closing_ = 1;
  ShowText(kColourRed, "财富不足，游戏即将关闭");
  if (framework_) framework_->ExitGame(10);
}

// --- options and level configuration ---

void TributeCardsGameUI::OnTableOptions(const m::TableOptions& msg) {
  tableOptions_ = msg;
  if (phrases_) phrases_->SetInterval(msg.phraseSeconds);
  if (framework_) framework_->SetHideOtherPlayers(msg.anonymous == 1 ? 1 : 0);
}

void TributeCardsGameUI::OnLevelConfigProposal(const m::LevelConfigProposal& msg) {
  LevelConfig& r = levelConfigRecord_;
  r.baseChoice = msg.baseChoice;
  std::copy(std::begin(msg.baseValues), std::end(msg.baseValues), r.baseValues);
  r.timeChoice = msg.timeChoice;
  std::copy(std::begin(msg.turnTimes), std::end(msg.turnTimes), r.turnTimes);
  r.level = msg.level;
  r.mode = msg.mode;
  r.unused = msg.unread;
  configHint_->Show(r.mode == 1 ? TRUE : FALSE);
  // Mode 0 opens the dialog for each proposal, mode 2 only in phase 0 and until AnswerLevelConfig
  // has run. Other modes just keep the record.
  const bool open = r.mode == 0 || (r.mode == 2 && !configAnswered_ && phase_ == 0);
  if (!open) return;
  levelConfig_->Fill(r);
  levelConfig_->BringToFront();
  endPanel_->CoverBanner(levelConfig_->IsVisible() != 0);
  // Countdown 10 ends in ExitGame for a seated player, so both kinds of answer stop it.
  StartClock(1, 10, static_cast<int>(tableOptions_.configTime));
}

void TributeCardsGameUI::AnswerLevelConfig(const LevelConfig* chosen) {
  if (!chosen) return;
  m::LevelConfigAnswer answer{};
  answer.baseChoice = chosen->baseChoice;
  answer.timeChoice = chosen->timeChoice;
  // The level travels as two 32-bit halves: 0x100000002 gives low 2 and high 1. The unsigned cast
  // keeps sign bits out of the shift.
  answer.levelLow = static_cast<uint32_t>(static_cast<uint64_t>(chosen->level) & 0xFFFFFFFFu);
  answer.levelHigh = static_cast<uint32_t>(static_cast<uint64_t>(chosen->level) >> 32);
  answer.agrees = 0;
  SendBody(answer);
  StopClock(10);
  configAnswered_ = 1;
}

void TributeCardsGameUI::AgreeLevelConfig() {
  SendBody(m::LevelConfigAnswer::Agree());
  StopClock(4);
  StopClock(10);
}

// --- the end of a hand ---

void TributeCardsGameUI::OnHandEnd(const m::HandEnd& msg) {
  ResetForHandEnd();
  SetOwnMuted(false);
  for (int v = 0; v < kViews; ++v) {
    smallCards_[v]->RemoveAll();
    tributeMark_[v]->Show(FALSE);
  }
  levelPlayed_ = msg.levelPlayed;
  std::copy(std::begin(msg.levels), std::end(msg.levels), levels_);
  const uint8_t own = GetOwnSeat() % 4;
  ourLevel_->SetFrame(static_cast<int32_t>(levels_[own]), TRUE, TRUE);
  // Partners sit opposite, so the next seat belongs to the other side; own seat 3 reads
  // levels_[0].
  theirLevel_->SetFrame(static_cast<int32_t>(levels_[(own + 1) % 4]), TRUE, TRUE);
  // The message is indexed by seat, the areas on screen by view; SeatToView joins the two.
  for (uint32_t seat = 0; seat < kViews; ++seat) {
    const int view = SeatToView(seat);
    handCounts_[seat] = msg.handCounts[seat];
    ShowCards(handArea_[view], msg.hands[seat], handCounts_[seat], hands_[seat]);
    outArea_[view]->RemoveAll(true);
    SetPlacingMark(view, seatStates_[seat]);
  }
  const char* names[kViews];
  for (int s = 0; s < kViews; ++s) names[s] = msg.nicknames[s];
  endPanel_->ShowResult(names, msg.handScores, msg.totalScores, msg.handScores[own] >= 0, msg.endPanelValues);
  // Decides both the score lines here and the escape notice below; when the four scores are 0
  // neither appears.
  const bool anyScore = std::any_of(std::begin(msg.handScores), std::end(msg.handScores),
                                    [](int64_t score) { return score != 0; });
  if (anyScore) {
    ShowText(kColourBlue, "游戏输赢");
    for (int s = 0; s < kViews; ++s) {
      const std::string name = frame::EscapeChatText(msg.nicknames[s]);
      ShowText(kColourBlue, games::FormatTemp("%s   %" PRId64, name.c_str(), msg.handScores[s]));
    }
  }
  std::copy(std::begin(msg.handScores), std::end(msg.handScores), lastScores_);
  std::copy(std::begin(msg.totalScores), std::end(msg.totalScores), totalScores_);
  RefreshHistory();
  PlayTableSound("MainGame.SndWin");
  if (!IsWatcher()) {
    buttons_[kStart]->Show(TRUE);
    buttons_[kStart]->SetEnable(TRUE);
  }
  const int32_t escaped = msg.escapedSeat;
  // The seat is checked before it indexes the message's arrays and the stored scores; -1 means
  // nobody escaped.
  if ((msg.endReason == 1 || msg.endReason == 2) && escaped != -1 && m::IsSeat(static_cast<uint32_t>(escaped))) {
    if (anyScore) {
      const char* format = msg.members[escaped] == 1 ? "会员玩家 %s 强行退出，游戏结束" : "%s 强行退出，游戏结束";
      notice_[1]->ShowText(games::FormatTemp(format, msg.nicknames[escaped]));
    }
    for (int v = 0; v < kViews; ++v) {
      readyMark_[v]->Show(FALSE);
      placingMark_[v]->SetFrame(0, TRUE, TRUE);
    }
    // Clears only the stored scores; the end panel has already been given the message's figures.
    lastScores_[escaped] = 0;
    totalScores_[escaped] = 0;
  }
  if (msg.matchOver == 1) {
    int best = 0;
    // On a tie the lowest seat wins: 4, -4, 4, -4 picks seat 0, and its partner is (0 + 2) % 4 =
    // 2.
    for (int s = 1; s < kViews; ++s)
      if (msg.handScores[s] > msg.handScores[best]) best = s;
    const std::string first = frame::EscapeChatText(msg.nicknames[best]);
    const std::string second = frame::EscapeChatText(msg.nicknames[(best + 2) % 4]);
    ShowText(kColourRed, games::FormatTemp("恭喜玩家 %s,%s 过A成功。", first.c_str(), second.c_str()));
  }
  phase_ = msg.phase;
  levelPassed_ = msg.levelPassed;
  Layout(GetWidth(), GetHeight());
  // On an anonymous table the next hand starts without a click, unless the match is over.
  if (buttons_[kStart]->IsVisible() && buttons_[kStart]->IsEnable() && msg.matchOver != 1 &&
      tableOptions_.anonymous == 1)
    OnStartClicked();
  if (gift_->IsVisible()) gift_->BringToFront();
  if (framework_)
    if (auto* send = static_cast<frame::adapter::Button*>(framework_->FindControl("Button", 543, "KW_CHAT_PANEL_BTN_SEND")))
      send->SetEnable(TRUE);
}

void TributeCardsGameUI::OnLevelSide(const m::LevelSide& msg) {
  // Tested while the value is still signed, as the cast below would turn -1 into a huge seat
  // number.
  if (msg.seat < 0 || msg.seat > 3) {
    ShowLevelFinger(0);
    return;
  }
  const int view = SeatToView(static_cast<uint32_t>(msg.seat));
  // Views 1 and 3 face each other, so either partner of a side gives the same direction.
  ShowLevelFinger(view == 1 || view == 3 ? -1 : 1);
}

}  // namespace guandan
