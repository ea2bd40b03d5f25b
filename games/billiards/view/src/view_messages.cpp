// What the view does with each game message of the server.
#include <cstdio>

#include "billiards/view/game_area.h"
#include "engine/animation/animation.h"
#include "engine/log/engine_log.h"
#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "view_words.h"
#include "platform/user/winuser.h"

namespace billiards::view {

namespace {

// Does nothing for an element without an animation state, so callers need not check.
void StopAnimation(engine::GUI* element) {
  if (engine::AnimationState* state = element->GetAnimationState()) state->Play(0, 1, FALSE);
}

void PlayAnimation(engine::GUI* element) {
  if (engine::AnimationState* state = element->GetAnimationState()) state->Play(1, 1, FALSE);
}

// The seat group of a group ball: 1 to 7 solids, 8 the black, 9 to 15 stripes.
int32_t GroupOfBall(uint32_t ball) {
  // Ball 0 and numbers above 15 fall through to kGroupNone, so OnGroups clears a seat's group when
  // it gets such a number.
  if (ball >= 1 && ball <= 7) return kGroupSolids;
  if (ball == 8) return kGroupBlack;
  if (ball >= 9 && ball <= 15) return kGroupStripes;
  return kGroupNone;
}

}  // namespace

void BilliardsGameArea::OnTableReset() { ResetView(TRUE); }

void BilliardsGameArea::OnGameStart(uint32_t no_start_animation) {
  framework_->SetCountdown(kCountdownReady, 0);
  for (int seat = 0; seat < 2; ++seat) {
    frame::Player* player = nullptr;
    framework_->GetPlayerBySeat(static_cast<uint16_t>(seat), &player);
    // Seats here are 0 and 1. An own seat of 2 is neither, so it is replaced by 0 and the table is
    // seen from seat 0; the other handlers do the same.
    const int32_t index = ViewIndexOfSeat(seat, OwnSeat() == 2 ? 0 : OwnSeat());
    seats_[static_cast<size_t>(index)].player = player;
    // The name is kept apart from the player, because OnLinkState falls back on it when the player
    // pointer is null and HeaderFor writes it into replays.
    names_[static_cast<size_t>(index)] = player != nullptr ? player->GetNickname() : "";
  }
  mode_ = kModeOnline;
  for (BilliardsSeat& s : seats_) s.readySign->Show(FALSE);
  for (GUI* hidden : std::initializer_list<GUI*>{start_, practice_, practiceAgain_, play_}) hidden->Show(FALSE);
  record_->Show(TRUE);
  if (no_start_animation == 0) {
    startAni_->Show(TRUE);
    startAni_->MoveToFront();
    PlayAnimation(startAni_);
  }
  for (GUI* hidden : std::initializer_list<GUI*>{settlement_, prompt_, warning_}) hidden->Show(FALSE);
  // Frames left from practice or from a loaded replay must not end up in a recording of this game.
  table_->recorder().Clear();
  replayPanel_->Show(FALSE);
}

void BilliardsGameArea::OnGameOver(const game::GameOver& over) {
  const int32_t own_seat = OwnSeat() == 2 ? 0 : OwnSeat();
  SettlementDialog::Column columns[2];
  for (int seat = 0; seat < 2; ++seat) {
    SettlementDialog::Column& c = columns[ViewIndexOfSeat(seat, own_seat)];
    // A result of 1 becomes column type 0, the winning one, and anything else becomes 1. The test
    // for won further down relies on this.
    c.type = over.results[static_cast<size_t>(seat)] == 1 ? 0 : 1;
    c.name = over.names[static_cast<size_t>(seat)].c_str();
    c.combo = over.combos[static_cast<size_t>(seat)];
    c.comboDiffer = over.comboDiffers[static_cast<size_t>(seat)];
    c.typeScore = over.typeScores[static_cast<size_t>(seat)];
    c.totalScore = over.totalScores[static_cast<size_t>(seat)];
  }
  // Raised one after another, so the later ones lie above the settlement.
  for (GUI* raised : std::initializer_list<GUI*>{settlement_, prompt_, combo_, warning_}) raised->MoveToFront();
  settlement_->Open(columns, this);
  if (!Spectator()) {
    start_->Show(TRUE);
    practice_->Show(TRUE);
    play_->Show(TRUE);
    practiceAgain_->Show(FALSE);
  }
  record_->Show(FALSE);
  // Since mode_ goes back to none here, HeaderFor checks this phase to see that a replay saved now
  // still needs both player names.
  phase_ = kPhaseGameOver;
  mode_ = kModeNone;
  shooter_ = kShooterNone;
  StopAnimation(table_->freeBallArea());
  table_->freeBallArea()->Show(FALSE);
  table_->SetInputEnabled(FALSE);
  SetViewCursor(table_, kCursorNormal, FALSE);
  ShowProtectMask(FALSE);
  table_->SetInputEnabled(FALSE);
  StopClock();
  winAni_->Show(FALSE);
  loseAni_->Show(FALSE);
  // The flag skips just the win or lose animation and its sound; the table has to be shut down in
  // either case, so that is done before.
  if (over.noAnimation != 0) return;
  const bool won = columns[0].type == 0;
  engine::GUI* result = won ? winAni_ : loseAni_;
  result->Show(TRUE);
  PlayAnimation(result);
  PlayCue(won ? "Game.snd_Win" : "Game.snd_Lose", 100);
}

void BilliardsGameArea::OnCloseClient() { framework_->ExitGame(0); }

// Sets up the table for the seat whose turn it is. It reads phase_ to choose the clock, the cursor
// and whether cue or placing area is shown, so OnPhase or OnBreakStart must have set the phase
// before.
void BilliardsGameArea::OnTurn(uint32_t seat, uint32_t start_clock) {
  const int32_t own_seat = OwnSeat() == 2 ? 0 : OwnSeat();
  shooter_ = ViewIndexOfSeat(static_cast<int32_t>(seat), own_seat);
  for (int i = 0; i < 2; ++i) seats_[static_cast<size_t>(i)].info->SetActive(i == shooter_);
  table_->ShowMarkers(3);
  // A spectator sees the table from seat 0, so the shooter index alone can look like an own turn;
  // the second test keeps the controls locked.
  const bool own_turn = shooter_ == kShooterOwn && !Spectator();
  if (!own_turn) {
    table_->SetInputEnabled(FALSE);
    LockCueControls(FALSE);
  } else {
    LockCueControls(TRUE);
    // The power comes back from this seat's last shot, as kept by OnShot, or is 100 after
    // OnBreakStart. Hit point and angle start afresh on each own turn.
    power_->SetPower(static_cast<int32_t>(tableSeats_[static_cast<size_t>(shooter_)].saved.power));
    hitPoint_->Centre();
    hitAngle_->Reset();
    table_->SetInputEnabled(TRUE);
    // This test must stay ahead of the SetForegroundWindow call below, which can make the two
    // windows equal and so keep the mask from being shown.
    if (GetForegroundWindow() != GetShellWindow()) ShowProtectMask(TRUE);
  }
  // The clock depends on the phase: placing has its own time, and aiming uses another one while
  // breakPending_ is set. In other phases no clock is started, even if the message asks for it.
  if (start_clock != 0) {
    if (phase_ == kPhaseBallInHand)
      StartSeatClock(shooter_, static_cast<int32_t>(timings_.ballInHandSeconds), 0);
    else if (phase_ == kPhaseAiming)
      StartSeatClock(shooter_,
                     static_cast<int32_t>(breakPending_ ? timings_.aimSecondsAfterBreak : timings_.aimSeconds), 0);
  }
  if (!own_turn) {
    SetViewCursor(table_, kCursorNormal, FALSE);
    table_->cue()->Show(FALSE);
    if (phase_ == kPhaseBallInHand) table_->freeBallArea()->Show(FALSE);
  } else if (phase_ == kPhaseBallInHand) {
    SetViewCursor(table_, kCursorHand, FALSE);
    table_->freeBallArea()->Show(TRUE);
    if (engine::AnimationState* state = table_->freeBallArea()->GetAnimationState()) state->Play(-1, 1, FALSE);
    table_->cue()->Show(FALSE);
    table_->StartPlacing();
  } else if (phase_ == kPhaseAiming) {
    table_->cue()->Show(TRUE);
    table_->cue()->SetAlpha(255);
    // The position is read from the physics on each turn, as the cue ball may have moved since the
    // cue was last shown.
    const TablePoint ball = table_->physics().GetCueBallPos();
    table_->cue()->SetCueBall(POINT{ball.x, ball.y});
    SetViewCursor(table_, kCursorAim, FALSE);
  }
  if (own_turn && settings_.wndFlash != 0) SetForegroundWindow(GetShellWindow());
  const int32_t group = tableSeats_[0].group;
  // hintShown_ is set only when the hint really appears, so turns before the groups are known, or
  // with the black as target, do not use it up.
  if (own_turn && !hintShown_ && (group == kGroupSolids || group == kGroupStripes)) {
    const bool solids = group == kGroupSolids;
    ShowWarning(solids ? "您击打的是单色球，可按鼠标右键查看" : "您击打的是条纹球，可按鼠标右键查看", FALSE, 3.0f,
                solids ? "Game.SolidSampleBall" : "Game.StripeSampleBall");
    hintShown_ = TRUE;
  }
}

void BilliardsGameArea::OnGameInfo(const game::GameInfo& info) {
  gameInfo_ = info.text;
  ShowGameInfo();
  engine::WriteLog(0, "ServerVersion:%d", static_cast<int>(info.serverVersion));
  // Stored before the countdown below, which reads readySeconds from it. The countdown is for a
  // player who is not ready yet while the opponent already is.
  timings_ = info.timings;
  if (Spectator() || OwnReadyOrPlaying()) return;
  const BilliardsSeat& opponent = seats_[1];
  if (opponent.player != nullptr && opponent.player->GetState() == kReadyState)
    framework_->SetCountdown(kCountdownReady, static_cast<int32_t>(timings_.readySeconds));
}

void BilliardsGameArea::OnShopAddresses(const std::string& shop, const std::string& pay) {
  shop_ = shop;
  pay_ = pay;
}

void BilliardsGameArea::OnLinkState(const game::LinkState& state) {
  const int32_t index = ViewIndexOfSeat(static_cast<int32_t>(state.seat), OwnSeat() == 2 ? 0 : OwnSeat());
  BilliardsSeat& s = seats_[static_cast<size_t>(index)];
  s.disconnected = state.disconnected;
  const char* name = s.player != nullptr ? s.player->GetNickname() : names_[static_cast<size_t>(index)].c_str();
  // snprintf ends the text within 256 bytes, so a long nickname gets the message cut short instead
  // of overrunning the buffer.
  char text[256];
  if (state.disconnected != 0)
    std::snprintf(text, sizeof text, "%s 断线了，请等待%d秒。断线%d次算逃跑。", name, static_cast<int>(state.seconds),
                  static_cast<int>(state.count));
  else
    std::snprintf(text, sizeof text, "%s 进行了重连，游戏继续", name);
  ShowSystemText(2, text);
  ShowWarning(text, state.disconnected != 0, 3.0f, nullptr);
}

void BilliardsGameArea::OnPhase(uint32_t phase) {
  // Just stores the phase and refreshes the markers; clock, cursor and cue follow with the next
  // OnTurn.
  phase_ = static_cast<int32_t>(phase);
  table_->ShowMarkers(3);
}

void BilliardsGameArea::OnBreakStart() {
  breakPending_ = TRUE;
  table_->RestoreLayers();
  table_->physics().ResetBalls(0, 1);
  table_->physics().SyncSprites(0, 0);
  table_->cue()->Show(FALSE);
  SetViewCursor(table_, kCursorNormal, FALSE);
  phase_ = kPhaseBallInHand;
  // The fifth value is the power: both seats start at 100, which OnTurn then puts on the power
  // control for their first shot.
  for (TableSeat& s : tableSeats_) s.saved = ShotParams{0, 0, 0, 0, 100.0f, 0};
}

void BilliardsGameArea::OnCueBallPlaced(game::Point at) {
  if (table_->ball(0)->GetSize() != 25) table_->ball(0)->SetSize(25, 0);
  StopAnimation(table_->freeBallArea());
  table_->freeBallArea()->Show(FALSE);
  table_->physics().SetCueBallPos(TablePoint{at.x, at.y});
  table_->physics().PutBack(0);
  // The sprites are synced after the physics has changed, so that the ball is drawn where the
  // physics has it.
  table_->physics().SyncSprites(0, 0);
  table_->RestoreLayers();
}

void BilliardsGameArea::OnAimPoint(game::Point at) {
  // An aim message that arrives late, when the balls are already moving, must not bring the cue
  // back onto the table.
  if (phase_ != kPhaseAiming) return;
  CueStick* cue = table_->cue();
  cue->Show(TRUE);
  cue->SetAlpha(255);
  const TablePoint ball = table_->physics().GetCueBallPos();
  cue->SetCueBall(POINT{ball.x, ball.y});
  cue->AimAt(at.x, at.y);
}

// Release() takes no arguments, so the shot is first laid into the controls and the aim point.
// CaptureShotFrame later reads it back from the same places. The power loses its fraction on the
// way: 72.9 becomes 72.
void BilliardsGameArea::StartShot(const ShotParams& shot) {
  hitAngle_->SetAngle(shot.angle);
  hitPoint_->ShowOffsets(shot.hitX, shot.hitY);
  power_->SetPower(static_cast<int32_t>(shot.power));
  table_->SetAimPoint(shot.aimX, shot.aimY);
  table_->Release();
}

void BilliardsGameArea::OnShot(const ShotParams& shot, uint8_t shot_fired) {
  // A fired shot is played whatever phase the view is in, so the phase is forced to aiming; with 0
  // the shot counts only if the view is aiming already.
  if (shot_fired != 0) phase_ = kPhaseAiming;
  if (phase_ != kPhaseAiming) return;
  const TablePoint ball = table_->physics().GetCueBallPos();
  table_->cue()->SetCueBall(POINT{ball.x, ball.y});
  // shooter_ may be kShooterNone, which is no valid index, hence the test before the shot is kept
  // for the seat's next turn.
  if (shooter_ == kShooterOwn || shooter_ == kShooterOpponent) tableSeats_[static_cast<size_t>(shooter_)].saved = shot;
  StartShot(shot);
  // A replayed shot is not captured, or it would overwrite the last shot kept for SaveHighlight.
  if (mode_ != kModeReplay) CaptureShotFrame();
  StopClock();
}

void BilliardsGameArea::OnGroups(uint32_t seat0_ball, uint32_t seat1_ball) {
  const uint32_t balls[2] = {seat0_ball, seat1_ball};
  const int32_t own_seat = OwnSeat() == 2 ? 0 : OwnSeat();
  for (int seat = 0; seat < 2; ++seat) {
    const int32_t index = ViewIndexOfSeat(seat, own_seat);
    // The message goes by server seat, the table by view index. With own seat 1 and balls 3 and
    // 12, the opponent gets solids and the own side stripes.
    tableSeats_[static_cast<size_t>(index)].group = GroupOfBall(balls[seat]);
    RefreshSampleBalls(index);
  }
}

void BilliardsGameArea::OnBallPositions(const BallStateRecord& balls) {
  // Positions from the server end a practice or a replay; an online game keeps its mode.
  if (mode_ == kModePractice || mode_ == kModeReplay) mode_ = kModeNone;
  table_->physics().LoadBallStates(balls);
  table_->physics().SyncSprites(0, 0);
  for (BilliardsSeat& s : seats_) s.snapshot = balls;
  spectatorMoving_ = FALSE;
}

void BilliardsGameArea::OnRefereeText(const std::string& text) {
  if (refereeInfo_) ShowSystemText(1, text.c_str());
}

void BilliardsGameArea::OnPrompt(uint32_t code) {
  prompt_->ResetMotion();
  prompt_->MoveToFront();
  // Code 9 is the one prompt that carries a name. The shooter is checked as well, because without
  // one there is no entry in names_ to read.
  const bool named = code == 9 && (shooter_ == kShooterOwn || shooter_ == kShooterOpponent);
  prompt_->Show(static_cast<int32_t>(code), named ? names_[static_cast<size_t>(shooter_)].c_str() : nullptr);
}

void BilliardsGameArea::OnCombo(uint32_t count) {
  combo_->Show(TRUE);
  combo_->MoveToFront();
  combo_->ShowCombo(static_cast<int32_t>(count));
}

void BilliardsGameArea::OnWarning(const std::string& text, uint32_t with_button) {
  ShowWarning(text.c_str(), with_button != 0, 3.0f, nullptr);
}

// Puts balls and controls into a given state without firing: unlike StartShot, it does not call
// Release().
void BilliardsGameArea::OnTableState(const BallStateRecord& balls, const ShotParams& shot) {
  table_->physics().ResetBalls(0, 1);
  table_->physics().LoadBallStates(balls);
  hitAngle_->SetAngle(shot.angle);
  hitPoint_->ShowOffsets(shot.hitX, shot.hitY);
  power_->SetPower(static_cast<int32_t>(shot.power));
  table_->SetAimPoint(shot.aimX, shot.aimY);
}

void BilliardsGameArea::OnShooterClock(uint32_t seconds) {
  // OnShot has stopped the clock for the shot, and a late message must not start it again while
  // the balls roll.
  if (phase_ == kPhaseBallsMoving) return;
  StartSeatClock(shooter_, static_cast<int32_t>(seconds), 0);
}

}  // namespace billiards::view
