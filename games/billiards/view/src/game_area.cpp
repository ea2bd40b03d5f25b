/*
 * Builds the billiards play area and routes events among its table, cue controls, dialogs, replay
 * panels and the game framework. OnCreate readies the music player, settings and cursors, then
 * CreateControls adds the children and hands the table the addresses of the view's phase, mode and
 * shooter. From then on OnUpdate steps the physics while balls move and OnShotFinished decides
 * what follows in online, practice or replay mode. Children report through OnNotify, which also
 * turns table actions into outgoing messages. The framework hooks at the end handle title bar and
 * chat buttons, window messages, players coming and going, and countdowns.
 */
#include "billiards/view/game_area.h"

#include <cstdio>
#include <memory>

#include "billiards/view/parts.h"
#include "billiards/view/settings.h"
#include "engine/animation/animation.h"
#include "engine/controls/button_codes.h"
#include "engine/log/engine_log.h"
#include "frame/core/players.h"
#include "frame/framework/game_framework.h"
#include "frame/framework/game_hooks.h"
#include "view_words.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/crt.h"
#include "platform/kernel/shell.h"
#include "platform/user/winuser.h"

namespace billiards::view {

namespace {

constexpr uint32_t kFloatMode = 0x007F;
constexpr uint32_t kNotifyDialog = 16;
constexpr uint32_t kNotifyLeftButton = 36;
constexpr uint32_t kNotifyRightButton = 37;
constexpr uint32_t kNotifyAnimationEnd = 80;
constexpr uint32_t kPropsRose = 50;
constexpr uint32_t kPropsDiamond = 51;
constexpr int32_t kCountdownWatchedLeft = 2;
constexpr int32_t kWatchedLeftSeconds = 5;
// The position in this list is the cursor number SetViewCursor takes, so the order must match the
// cursor constants.
constexpr const char* kCursorFiles[4] = {"Res\\cursor\\normal.cur", "Res\\cursor\\hand.cur",
                                         "Res\\cursor\\handerr.cur", "Res\\cursor\\aim.cur"};

// The pointer to member lets one loop in CreateControls create a button and store it in its own
// field.
struct ButtonPlace {
  uiButtonShade* BilliardsGameArea::*member;
  const char* name;
  const char* look;
  int32_t y;
};

// Centred on the table.
void CentreOnTable(engine::GUI* element, engine::GUI* table) {
  // Either element may still be null, in which case nothing moves.
  if (element != nullptr && table != nullptr) element->CenterOn(table, 0, 0);
}

}  // namespace

// Turns a seat into a row on screen: the viewer's own seat is row 0 and the one opposite is row 1.
// With own seat 1, seat 1 gives (1-1+2)%2 = 0 and seat 0 gives (0-1+2)%2 = 1. The second modulo
// keeps the result at 0 or 1 even when own_seat is out of range; a seat other than 0 or 1 gives
// -1, which callers must test before indexing.
int32_t ViewIndexOfSeat(int32_t seat, int32_t own_seat) {
  const int32_t index = ((seat - own_seat + 2) % 2 + 2) % 2;
  return seat < 0 || seat > 1 ? -1 : index;
}

// The inverse of ViewIndexOfSeat for the same own seat: with own seat 1, index 1 gives (1+1+2)%2 =
// 0, the opposite seat. An index outside 0 and 1 gives -1.
int32_t SeatOfViewIndex(int32_t index, int32_t own_seat) {
  if (index < 0 || index > 1) return -1;
  return ((index + own_seat + 2) % 2 + 2) % 2;
}

// Colours are ARGB with full alpha. A kind outside 0 to 7 and 8 is not rejected but comes out
// white.
uint32_t SystemTextColour(int32_t kind) {
  switch (kind) {
    case 0:
    case 5: return 0xFF000000u;
    case 1: return 0xFF00942Du;
    case 2:
    case 6: return 0xFFFF0000u;
    case 3: return 0xFF0023D7u;
    case 4: return 0xFF00CBBAu;
    case 7: return 0xFFC0C0C0u;
    case 8: return 0xFF0000FFu;
    default: return 0xFFFFFFFFu;
  }
}

BilliardsGameArea::BilliardsGameArea() = default;

BilliardsGameArea::~BilliardsGameArea() {
  // The area owns the cursor handles it loaded. A slot whose load failed holds 0 and is skipped.
  for (HCURSOR& cursor : cursors_) {
    if (cursor != 0) DestroyCursor(cursor);
    cursor = 0;
  }
}

// --- creation ---

BOOL BilliardsGameArea::OnCreate(int32_t width, int32_t height) {
  if (!frame::GameArea::OnCreate(width, height)) return FALSE;
  // GetGameFramework reports success as 0, so any other result stops the creation, as does a null
  // pointer.
  if (frame::GetGameFramework(&framework_) != 0 || framework_ == nullptr) return FALSE;
  SetShellRole(2);
  // This must precede LoadSettings, because applying the settings may switch the music on and a
  // track then needs an element to play through.
  music_.SetPlayer(this);
  LoadSettings();
  // Loaded before CreateControls, whose closing ResetView already assigns cursors to the children.
  // A file that fails to load does not stop the creation.
  for (size_t i = 0; i < cursors_.size(); ++i) cursors_[i] = LoadCursorFromFileA(kCursorFiles[i]);
  if (!CreateControls()) return FALSE;
  SetViewCursor(this, kCursorNormal, TRUE);
  if (settings_.noShowAtStartUp == 0) {
    help_->Open(settings_.noShowAtStartUp);
    CentreOnTable(help_, table_);
  }
  return TRUE;
}

// Stops with FALSE at the first child that cannot be made, leaving the later pointers unset. The
// order matters: the ready signs are placed from the player tags, the table is linked to the three
// cue controls, and the result pictures are children of the settlement window.
BOOL BilliardsGameArea::CreateControls() {
  // The buttons share one column at x 362. The practice pair shares y 493, and Record and Play
  // share y 531, so one of each pair is hidden after the loop.
  const ButtonPlace buttons[] = {{&BilliardsGameArea::start_, "开始", "Game.BtnStart", 455},
                                 {&BilliardsGameArea::practice_, "练习", "Game.BtnPractice", 493},
                                 {&BilliardsGameArea::practiceAgain_, "练习重开", "Game.BtnRePractice", 493},
                                 {&BilliardsGameArea::record_, "录像", "Game.BtnRecord", 531},
                                 {&BilliardsGameArea::play_, "播放", "Game.BtnPlay", 531}};
  for (const ButtonPlace& b : buttons) {
    auto button = std::make_unique<uiButtonShade>();
    // Until AddChild succeeds the unique_ptr still owns the button and destroys it on an early
    // return; the release below passes ownership to the parent.
    if (!button->Create(b.name, b.look, this, TRUE) || !AddChild(button.get(), 362, b.y)) return FALSE;
    this->*b.member = button.release();
  }
  // Play stands in the Record button's place until a game or practice.
  practiceAgain_->Show(FALSE);
  record_->Show(FALSE);
  if ((prompt_ = AddPart(this, std::make_unique<PromptNotice>(), "提示语", nullptr, 0, 100)) == nullptr) return FALSE;
  if ((help_ = AddPart(this, std::make_unique<HelpWindow>(), "帮助窗口", nullptr, 0, 0)) == nullptr) return FALSE;
  help_->Show(FALSE);
  if ((exit_ = AddPart(this, std::make_unique<ExitDialog>(), "退出窗口", nullptr, 0, 0)) == nullptr) return FALSE;
  if ((setup_ = AddPart(this, std::make_unique<SetupDialog>(), "设置窗口", nullptr, 0, 0)) == nullptr) return FALSE;
  if ((settlement_ = AddPart(this, std::make_unique<SettlementDialog>(), "结算窗口", nullptr, 0, 0)) == nullptr)
    return FALSE;
  settlement_->Show(FALSE);
  // With the area as event target, what these windows report arrives in OnNotify, which tells them
  // apart by comparing the sender.
  for (GUI* dialog : std::initializer_list<GUI*>{prompt_, help_, exit_, setup_, settlement_})
    dialog->SetEventTarget(this);

  // Row 0 belongs to the viewer's own seat and row 1 to the opposite one, the numbering of
  // ViewIndexOfSeat.
  const int32_t rows[2] = {450, 471};
  const POINT clocks[2] = {{470, 436}, {470, 460}};
  for (size_t i = 0; i < 2; ++i) {
    BilliardsSeat& s = seats_[i];
    if ((s.info = AddPart(this, std::make_unique<PlayerInfoTag>(), "玩家信息", nullptr, 510, rows[i] - 1)) == nullptr)
      return FALSE;
    s.info->Show(FALSE);
    if ((s.sampleBalls = AddPart(this, std::make_unique<SampleBallStrip>(), "样本球", nullptr, 648, rows[i])) ==
        nullptr)
      return FALSE;
    if ((s.readySign = AddPicture(this, "准备标志", "Game.ReadySign", 0, 0)) == nullptr) return FALSE;
    // The sign's right edge touches the tag's left edge: a sign 30 wide beside the tag at x 510
    // goes to x 480. It needs the size the picture took from its look, so it is added at 0, 0
    // first and moved here.
    s.readySign->SetPosition(s.info->GetPosition().x - s.readySign->GetSize().cx, s.info->GetPosition().y - 4);
    s.readySign->Show(FALSE);
    s.clock = clocks[i];
  }

  if ((hitAngle_ = AddPart(this, std::make_unique<HitAngleSelector>(), "击球角度", nullptr, 551, 493)) == nullptr)
    return FALSE;
  if ((power_ = AddPart(this, std::make_unique<PowerBar>(), "击球力度", nullptr, 614, 503)) == nullptr) return FALSE;
  if ((hitPoint_ = AddPart(this, std::make_unique<HitPointPad>(), "击球点", nullptr, 468, 501)) == nullptr)
    return FALSE;

  if ((table_ = AddPart(this, std::make_unique<uiTable>(), "球桌", nullptr, 0, 0)) == nullptr) return FALSE;
  table_->SetEventTarget(this);
  table_->physics().SetHitPad(hitPoint_);
  // The table receives addresses, not copies, so the cue controls must exist by now, and the
  // seats, shooter, phase and mode must stay in place as long as the table uses them. A change
  // such as the one ResetView makes to the phase is then visible through the link without a call.
  table_->SetLinks(TableLinks{power_, hitPoint_, hitAngle_, tableSeats_.data(), &shooter_, &phase_, &mode_});
  table_->Invalidate(nullptr, TRUE);
  // The table lies under the buttons and the seats.
  table_->MoveToBack();

  if ((startAni_ = AddPicture(this, "开始标志", "Game.Ani_Start", 0, 0)) == nullptr) return FALSE;
  startAni_->Show(FALSE);
  CentreOnTable(startAni_, table_);
  if ((combo_ = AddPart(this, std::make_unique<ComboDisplay>(), "连击", "Game.Combo_Back", 0, 0)) == nullptr)
    return FALSE;
  combo_->Show(FALSE);
  combo_->SetEventTarget(this);
  CentreOnTable(combo_, table_);

  if ((replayPanel_ = AddPart(this, std::make_unique<ReplayControlPanel>(), "录像回放控制面板", nullptr, 550, 390)) ==
      nullptr)
    return FALSE;
  if ((recordPanel_ = AddPart(this, std::make_unique<RecordPanel>(), "录像面板", nullptr, 565, 424)) == nullptr)
    return FALSE;
  replayPanel_->SetEventTarget(this);
  recordPanel_->SetEventTarget(this);

  if ((clock_ = AddPart(this, std::make_unique<BilliardsClock>(), "时钟", nullptr, 0, 0)) == nullptr) return FALSE;
  clock_->Show(FALSE);
  if ((warning_ = AddPart(this, std::make_unique<WarningNotice>(), "游戏警告", nullptr, 0, 0)) == nullptr) return FALSE;
  warning_->SetEventTarget(this);
  // As children of the settlement window, these pictures are positioned relative to it.
  if ((winAni_ = AddPicture(settlement_, "胜利动画", "Game.Ani_Win", 0, 0)) == nullptr) return FALSE;
  if ((loseAni_ = AddPicture(settlement_, "失败动画", "Game.Ani_Lose", 0, 0)) == nullptr) return FALSE;
  // The result stands above the settlement window, centred on it.
  for (GUI* ani : {winAni_, loseAni_}) {
    ani->CenterHorizontally(settlement_, 0);
    // A negative y of half the height puts the picture's middle on the window's top edge: one 80
    // high goes to y -40.
    ani->SetPosition(ani->GetPosition().x, -ani->GetSize().cy / 2);
    ani->Show(FALSE);
  }
  if ((mask_ = AddPart(this, std::make_unique<ProtectMask>(), "保护罩", nullptr, 0, 0)) == nullptr) return FALSE;
  mask_->Show(FALSE);
  // The full reset dereferences nearly every child made above, so it can only run once they all
  // exist.
  ResetView(TRUE);
  return TRUE;
}

// --- settings ---

void BilliardsGameArea::LoadSettings() {
  settings_ = LoadViewSettings(SettingsPath());
  ApplySettings();
}

// Runs after loading and again whenever the setup dialog reports. Repeating it with music already
// on is harmless, since Switch does nothing while the channel plays.
void BilliardsGameArea::ApplySettings() {
  music_.Switch(settings_.bgm != 0);
  SetSoundOn(settings_.snd != 0);
  // The zeros for place and size are ignored because of the two flags; only the stacking order
  // changes.
  SetWindowPos(GetShellWindow(), settings_.wndTop == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
}

void BilliardsGameArea::SaveSettings() {
  // The zoom state is not tracked while running but read from the title bar at the moment of
  // saving. Without a framework the loaded value is kept.
  if (framework_ != nullptr) settings_.wndZoom = framework_->IsTitleBarMaximized();
  SaveViewSettings(settings_, SettingsPath());
}

// --- helpers ---

void BilliardsGameArea::SetViewCursor(engine::GUI* element, int32_t cursor, BOOL recursive) {
  // The cursor number can come straight from a notification, so the range check here is what
  // protects the array index. With `recursive` set, the whole subtree below the element gets the
  // same cursor, depth first.
  if (element == nullptr || cursor < 0 || cursor > 3) return;
  element->SetCursor(cursors_[static_cast<size_t>(cursor)]);
  if (!recursive) return;
  for (engine::GUI* child = element->GetNextChild(nullptr); child != nullptr; child = element->GetNextChild(child))
    SetViewCursor(child, cursor, TRUE);
}

// Gives null both without a framework and for an unknown player, so callers need one test; a
// result that is not null also means framework_ is set.
frame::Player* BilliardsGameArea::PlayerOf(uint32_t low, uint32_t high) const {
  frame::Player* player = nullptr;
  if (framework_ == nullptr || !framework_->GetPlayer(low, high, &player)) return nullptr;
  return player;
}

// An id is two 32-bit halves and both must match.
bool BilliardsGameArea::IsOwnPlayer(uint32_t low, uint32_t high) const {
  uint32_t own_low = 0, own_high = 0;
  return framework_ != nullptr && framework_->GetSelfId(&own_low, &own_high) && own_low == low && own_high == high;
}

int32_t BilliardsGameArea::OwnSeat() const {
  frame::Player* own = nullptr;
  // Callers that map seats replace the unknown value with seat 0, so a view without an own player
  // shows seat 0 in the first row.
  if (framework_ == nullptr || !framework_->GetSelfPlayer(&own) || own == nullptr) return kOwnSeatUnknown;
  return own->GetSeat();
}

int32_t BilliardsGameArea::OwnState() const {
  frame::Player* own = nullptr;
  if (framework_ == nullptr || !framework_->GetSelfPlayer(&own) || own == nullptr) return 0;
  return own->GetState();
}

bool BilliardsGameArea::OwnReadyOrPlaying() const {
  const int32_t state = OwnState();
  return state == kReadyState || state == kPlayingState;
}

void BilliardsGameArea::Send(uint16_t id, const uint8_t* body, size_t size) {
  // The one gate for outgoing game messages. Spectators, and a view whose watched player has left,
  // send nothing, so the callers in OnNotify need no such test. The length is cut to 16 bits, so a
  // body must stay below 65536 bytes.
  if (framework_ == nullptr || Spectator() || watchedLeft_) return;
  framework_->SendGameData(id, body, static_cast<uint16_t>(size));
}

void BilliardsGameArea::ShowSystemText(int32_t kind, const char* text) {
  if (framework_ != nullptr) framework_->ShowSystemText(SystemTextColour(kind), text);
}

void BilliardsGameArea::ShowWarning(const char* text, BOOL with_button, float seconds, const char* sign) {
  // A null sign selects the notice's standard one. Moving to the front afterwards keeps the notice
  // above children that were raised earlier, such as the clock.
  warning_->Show(text, with_button, table_, seconds, sign != nullptr ? sign : WarningNotice::kSign);
  warning_->MoveToFront();
}

void BilliardsGameArea::PlayCue(const char* name, int32_t volume) { PlaySound(name, volume, 0, 1.0f, FALSE); }

void BilliardsGameArea::GetGameVersion(uint32_t* version) {
  if (version != nullptr) *version = kGameVersion;
}

// --- reset and shared operations ---

void BilliardsGameArea::ClearSeats() {
  // Clears the table's seat data and hides the sample balls. The snapshots in seats_ are kept, so
  // a later RefreshSampleBalls still works from the last one stored.
  for (size_t i = 0; i < 2; ++i) {
    tableSeats_[i] = TableSeat{};
    seats_[i].sampleBalls->HideAll();
  }
}

// A partial reset only returns the turn state to idle, with no mode and the own player as shooter.
// A full one also clears the seats, table, cue controls, dialogs, panels and clock, so it needs
// every child created.
void BilliardsGameArea::ResetView(BOOL full) {
  breakPending_ = FALSE;
  shotFrameAvailable_ = FALSE;
  phase_ = kPhaseIdle;
  hintShown_ = FALSE;
  spectatorMoving_ = FALSE;
  mode_ = kModeNone;
  shooter_ = kShooterOwn;
  if (!full) return;
  ClearSeats();
  SetViewCursor(this, kCursorNormal, TRUE);
  table_->Reset(TRUE);
  for (GUI* hidden : std::initializer_list<GUI*>{exit_, settlement_, prompt_, warning_}) hidden->Show(FALSE);
  hitAngle_->Reset();
  power_->Reset();
  hitPoint_->Centre();
  replayPanel_->Show(FALSE);
  recordPanel_->Show(FALSE);
  for (GUI* ani : {winAni_, loseAni_}) {
    if (engine::AnimationState* state = ani->GetAnimationState()) state->Play(0, 1, FALSE);
    ani->Show(FALSE);
  }
  table_->Enable(TRUE);
  StopClock();
}

void BilliardsGameArea::StartSeatClock(int32_t index, int32_t seconds, uint32_t code) {
  // A request without a usable seat or time becomes a stop, so the -1 that ViewIndexOfSeat gives
  // for an invalid seat takes the clock away.
  if ((index != 0 && index != 1) || seconds == 0 || code == 2) {
    StopClock();
    return;
  }
  // Both seats share one clock element, which is moved beside the seat whose time is running.
  const POINT at = seats_[static_cast<size_t>(index)].clock;
  clock_->SetPosition(at.x, at.y);
  clock_->SetSeconds(seconds);
  clock_->Start(code);
  clock_->Show(TRUE);
  clock_->MoveToFront();
}

void BilliardsGameArea::StopClock() {
  clock_->Stop();
  clock_->Show(FALSE);
}

void BilliardsGameArea::LockCueControls(BOOL unlocked) {
  // The parameter reads the opposite way to the method's name: TRUE enables the three cue controls
  // and FALSE locks them.
  hitAngle_->SetEnabled(unlocked);
  hitPoint_->SetEnabled(unlocked);
  power_->SetEnabled(unlocked);
}

void BilliardsGameArea::ShowProtectMask(BOOL show) {
  if (show) {
    // Sized on each showing so that it covers the area at its present size. The mask goes in front
    // and the table's own input is switched off as well.
    mask_->SetSize(GetSize().cx, GetSize().cy);
    mask_->Show(TRUE);
    mask_->MoveToFront();
    table_->SetInputEnabled(FALSE);
    return;
  }
  mask_->Show(FALSE);
  // A visible cue is set again from the physics' cue ball and the table's aim point before input
  // returns, so the player continues from where the table stands now.
  if (table_->cue()->IsVisible()) {
    const TablePoint ball = table_->physics().GetCueBallPos();
    table_->cue()->SetCueBall(POINT{ball.x, ball.y});
    table_->cue()->AimAt(table_->aimPoint().x, table_->aimPoint().y);
  }
  table_->SetInputEnabled(TRUE);
}

void BilliardsGameArea::ShowGameInfo() {
  if (framework_ == nullptr) return;
  // Both controls belong to the framework's layout and may be absent, in which case nothing is
  // shown.
  auto* back = framework_->FindControl("StyleCtrl", 2, "GameInfo_Back");
  auto* text = static_cast<engine::uiTextCtrl*>(framework_->FindControl("TextCtrl", 3, "Txt_GameInfo"));
  if (back == nullptr || text == nullptr) return;
  text->SetText(gameInfo_.c_str(), 0);
  // The text must be set before it is measured. A text 80 wide gives a back 100 wide, and centring
  // leaves 10 pixels on each side.
  back->SetSize(text->GetTextWidth() + 20, back->GetSize().cy);
  text->CenterOn(back, 0, 0);
}

void BilliardsGameArea::RefreshSampleBalls(int index) {
  BilliardsSeat& s = seats_[static_cast<size_t>(index)];
  const int32_t group = tableSeats_[static_cast<size_t>(index)].group;
  // The flags come from the seat's stored snapshot, not from the running physics, so the snapshot
  // must be updated before this is called.
  int32_t flags[kBallCount] = {};
  for (int b = 0; b < kBallCount; ++b) flags[b] = s.snapshot.balls[static_cast<size_t>(b)].onTable;
  // The strip's groups are ball numbers: 1 solids, 9 stripes, 8 the black, 16 none.
  const int32_t shown = group == kGroupSolids ? 1 : group == kGroupStripes ? 9 : group == kGroupBlack ? 8 : 16;
  s.sampleBalls->ShowGroup(shown, flags);
}

// --- the frame ---

BOOL BilliardsGameArea::OnUpdate(float seconds) {
  // The full mask replaces the whole floating-point control word on every update, before any
  // physics runs, so a mode set by other code on this thread does not carry into the simulation.
  _control87(kFloatMode, 0xFFFFFFFFu);
  const bool spectator = Spectator();
  // A player's simulation follows the phase; a spectator's follows its own flag, which
  // kNotifyShotFired sets and OnShotFinished clears.
  if ((!spectator && phase_ == kPhaseBallsMoving) || (spectator && spectatorMoving_)) {
    BilliardsPhysics& physics = table_->physics();
    int32_t moving = 0;
    // Four ticks run per update whatever `seconds` says, so the balls' speed follows the update
    // rate. Only the first tick is passed 1, and the last tick's result decides whether the shot
    // is over.
    for (int tick = 0; tick < 4; ++tick) moving = physics.SimulateTick(tick == 0 ? 1 : 0);
    physics.SyncSprites(0, 0);
    if (moving == 0) OnShotFinished();
    // Handled after OnShotFinished, so if the shot ended in this update the record holds the
    // snapped positions. Each seat's snapshot is stored before its strip is redrawn, and clearing
    // the flag keeps this from repeating on the next update.
    if (physics.RemovedFlag() != 0) {
      table_->Invalidate(nullptr, TRUE);
      const BallStateRecord record = physics.SaveBallStates();
      for (int i = 0; i < 2; ++i) {
        seats_[static_cast<size_t>(i)].snapshot = record;
        RefreshSampleBalls(i);
      }
      physics.ClearRemovedFlag();
    }
  }
  // The start sign goes once its animation has played.
  if (startAni_->IsVisible()) {
    const engine::AnimationState* state = startAni_->GetAnimationState();
    if (state == nullptr || state->remaining == 0) startAni_->Show(FALSE);
  }
  // The replay timer is polled here once per update, so it fires on the first update after its
  // length has passed.
  CheckReplayTimer(GetTickCount());
  return frame::GameArea::OnUpdate(seconds);
}

void BilliardsGameArea::OnShotFinished() {
  // Without this a spectator's OnUpdate would go on simulating balls that are at rest.
  spectatorMoving_ = FALSE;
  BilliardsPhysics& physics = table_->physics();
  // Snapping comes before any SaveBallStates, so the stored and the reported positions are the
  // snapped ones.
  physics.SnapPositions();
  for (int i = 0; i < kBallCount; ++i) {
    // Balls whose size changed during the shot return to 25 before the next one.
    if (table_->ball(i)->GetSize() != 25) table_->ball(i)->SetSize(25, 0);
  }
  switch (mode_) {
    case kModeOnline: {
      phase_ = Spectator() ? kPhaseAiming : kPhaseIdle;
      const BallStateRecord record = physics.SaveBallStates();
      // Only the shooter's client reports where the balls came to rest.
      if (!Spectator() && ownShotRunning_) {
        const auto body = game::EncodeShotResult(record, physics.Outcome());
        Send(game::kMsgShotResult, body.data(), body.size());
      }
      // Cleared after the report; left set, the end of the opponent's next shot would be sent as
      // our own.
      ownShotRunning_ = FALSE;
      for (BilliardsSeat& s : seats_) {
        s.snapshot = record;
        s.snapshotOutcome = physics.Outcome();
      }
      breakPending_ = FALSE;
      break;
    }
    case kModePractice:
      // Ball 0 is the cue ball. If it is still on the table the cue returns to it with the old aim
      // point; otherwise the player has to place it first.
      if (physics.Ball(0).state == kOnTable) {
        table_->cue()->Show(TRUE);
        table_->cue()->SetAlpha(255);
        const TablePoint ball = physics.GetCueBallPos();
        table_->cue()->SetCueBall(POINT{ball.x, ball.y});
        table_->cue()->AimAt(table_->aimPoint().x, table_->aimPoint().y);
        phase_ = kPhaseAiming;
        SetViewCursor(table_, kCursorAim, FALSE);
      } else {
        table_->StartPlacing();
      }
      break;
    case kModeReplay:
      // Once the recorder has reached its end the panel shows the final position and no timer is
      // started, which ends the playback.
      if (table_->recorder().current() >= table_->recorder().Count()) {
        replayPanel_->ShowPosition(replayPanel_->frameCount());
      } else {
        ShowReplayFrame(replayPanel_->position() + 2);
        // While playing, the next shot is released about 900 ms later by CheckReplayTimer; with
        // play off, the frame just stays on show.
        if (replayPanel_->playing()) replayTimer_ = {TRUE, GetTickCount(), 900};
      }
      phase_ = kPhaseAiming;
      break;
    default:
      break;
  }
}

void BilliardsGameArea::CheckReplayTimer(uint32_t now) {
  // The unsigned subtraction stays right when the tick count wraps: start 0xFFFFFF00 and now
  // 0x00000300 differ by 0x400, or 1024 ms, enough for a length of 900. An elapsed timer stays
  // armed until the phase is aiming.
  if (!replayTimer_.active || now - replayTimer_.start < replayTimer_.length || phase_ != kPhaseAiming) return;
  table_->Release();
  table_->cue()->Show(TRUE);
  table_->cue()->SetAlpha(255);
  // The timer fires once; the end of the shot it released arms it again if playback is still on.
  replayTimer_.active = FALSE;
}

// --- notifications of the children ---

ShotParams BilliardsGameArea::CurrentShot() const {
  // Gathers the shot from the table's aim point and the three cue controls as they stand, so it
  // must be read before any of them is reset.
  ShotParams shot;
  shot.aimX = table_->aimPoint().x;
  shot.aimY = table_->aimPoint().y;
  shot.hitX = hitPoint_->hitX();
  shot.hitY = hitPoint_->hitY();
  shot.power = static_cast<float>(power_->GetPercent());
  shot.angle = hitAngle_->angle();
  return shot;
}

LRESULT BilliardsGameArea::OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  // Coordinates and numbers travel in the message parameters and are taken back as signed 32-bit
  // values. Cases that return 0 end here, while those that break go on to the base class.
  const auto w = static_cast<int32_t>(wparam);
  const auto l = static_cast<int32_t>(lparam);
  switch (code) {
    case kNotifyDialog:
      if (sender == exit_ && wparam == 1 && framework_ != nullptr) framework_->ExitGame(0);
      if (sender == setup_) {
        // The setup dialog packs its four switches into bits: 5 is 1 + 4, so sound and topmost are
        // on while music and flashing are off. The change applies at once but reaches the file
        // only when the window is destroyed.
        settings_.snd = (wparam & 1) != 0;
        settings_.bgm = (wparam & 2) != 0;
        settings_.wndTop = (wparam & 4) != 0;
        settings_.wndFlash = (wparam & 8) != 0;
        ApplySettings();
      }
      // A value other than 0 keeps the help window closed at the next start, once the settings
      // have been saved.
      if (sender == help_) settings_.noShowAtStartUp = w;
      return 0;
    case kNotifyLeftButton:
    case kNotifyRightButton:
      // Either mouse button lifts the mask put up on losing focus, and the event still goes on to
      // the base class.
      ShowProtectMask(FALSE);
      break;
    case kNotifyAnimationEnd:
      if (sender == combo_) combo_->Show(FALSE);
      return 0;
    case engine::kNotifyButtonClick:
      if (sender == start_) OnStartClicked();
      if (sender == practice_) OnPracticeClicked(false);
      if (sender == practiceAgain_) OnPracticeClicked(true);
      if (sender == record_) OnRecordClicked();
      if (sender == play_) OnPlayClicked();
      return 0;
    case kNotifyPhase:
      phase_ = w;
      return 0;
    case kNotifyShotFired:
      // Only the spectator's flag is set here; for a player the balls start to move with the
      // phase.
      spectatorMoving_ = TRUE;
      return 0;
    case kNotifyCursor:
      SetViewCursor(sender, w, lparam != 0);
      return 0;
    case kNotifyAimReport: {
      const auto body = game::EncodePoint({w, l});
      Send(game::kMsgAimPoint, body.data(), body.size());
      return 0;
    }
    case kNotifyReleasedOnline: {
      // The shot is encoded from the controls before they are locked. Setting ownShotRunning_ is
      // what later makes OnShotFinished send the result.
      const auto body = game::EncodeShot(CurrentShot(), 0);
      Send(game::kMsgShot, body.data(), body.size());
      ownShotRunning_ = TRUE;
      StopClock();
      LockCueControls(FALSE);
      return 0;
    }
    case kNotifyCueBallPlaced: {
      const auto body = game::EncodePoint({w, l});
      Send(game::kMsgCueBallPlaced, body.data(), body.size());
      StopClock();
      return 0;
    }
    case kNotifyRecordSave:
      // An empty recording is answered with a text instead of being saved.
      if (table_->recorder().Count() == 0)
        ShowSystemText(0, "没有可以保存的数据。");
      else
        SaveReplay(false);
      return 0;
    case kNotifyCaptureFrame:
      CaptureShotFrame();
      return 0;
    case kNotifyRecordStop:
      recordPanel_->Close();
      table_->recorder().Clear();
      // Stopping also ends the recording.
      table_->StopRecording();
      record_->Show(TRUE);
      return 0;
    default:
      // The range test relies on the seven replay codes being consecutive, 1134 to 1140; a new
      // code placed between them would also end up in OnReplayButton.
      if (code >= kNotifyReplayPlay && code <= kNotifyReplayExit) {
        OnReplayButton(code);
        return 0;
      }
      break;
  }
  return frame::GameArea::OnNotify(sender, code, wparam, lparam);
}

// --- framework hooks ---

int BilliardsGameArea::OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) {
  // Once the watched player has left, incoming messages are dropped as well, matching the stop in
  // Send.
  if (watchedLeft_) return 0;
  game::DispatchGameMessage(id, payload, size, *this);
  return 0;
}

int BilliardsGameArea::MatchPlayer(uint32_t a, uint32_t seat, void*, frame::Player* player) {
  // Gives 0 for a match and -1 otherwise. Spectators are excluded because they carry a seat number
  // too and could be taken for the player sitting there.
  return a == 0 && player != nullptr && player->GetSeat() == seat && player->GetState() != kSpectatorState ? 0 : -1;
}

void BilliardsGameArea::OpenWebAddress(const std::string& address) {
  if (address.empty()) return;
  // The address is passed as the argument of Internet Explorer, so it opens there and not in the
  // user's default browser.
  ShellExecuteA(GetShellWindow(), "open", "IEXPLORE", address.c_str(), nullptr, SW_SHOWNORMAL);
}

int BilliardsGameArea::OnControlEvent(uint32_t code, uint32_t, uint32_t, const char*, int, const char* keyword) {
  if (code != engine::kNotifyButtonClick || keyword == nullptr || framework_ == nullptr) return 0;
  const std::string key = keyword;
  auto control = [this](const char* kind, int id, const char* name) { return framework_->FindControl(kind, id, name); };
  // The looked-up controls may be missing from the layout, so both helpers accept null and do
  // nothing.
  auto enable = [](engine::GUI* button, BOOL on) {
    if (button != nullptr) static_cast<engine::uiButton*>(button)->SetEnable(on);
  };
  auto show = [](engine::GUI* element, BOOL on) {
    if (element != nullptr) element->Show(on);
  };
  if (key == "KW_TITLE_BAR_BTN_CLOSE") {
    // A spectator, or a player without a server link, leaves at once. With the link up, only a
    // player in a running game is asked first, and the exit then comes from OnNotify when the
    // dialog reports 1; in other states this returns 0 without leaving.
    if (!Spectator() && framework_->IsServerLinkUp()) {
      if (OwnState() != kPlayingState) return 0;
      exit_->Open("游戏还没有结束，现在退出将会被扣分。\n              是否退出？", table_);
      return 1;
    }
    framework_->ExitGame(0);
    return 1;
  }
  if (key == "TitleBarBtnSetup") {
    // The order of the values is the order of the bits the dialog reports back: sound, music,
    // topmost, flashing.
    const int32_t values[4] = {settings_.snd, settings_.bgm, settings_.wndTop, settings_.wndFlash};
    setup_->Open(values, table_);
    return 1;
  }
  if (key == "KW_CHAT_PANEL_BTN_PlayJudgeInfo" || key == "KW_CHAT_PANEL_BTN_StopJudgeInfo") {
    const bool play = key == "KW_CHAT_PANEL_BTN_PlayJudgeInfo";
    if (auto* text = static_cast<engine::uiTextCtrl*>(control("TextCtrl", 100, "PlayJudgeInfo"))) {
      text->SetText(play ? "播放裁判信息" : "不播放裁判信息", 0);
      // The text for off is one character longer and starts 12 pixels further left.
      text->SetPosition(play ? 220 : 208, text->GetPosition().y);
    }
    // Only the button for the opposite choice stays visible, so the pair acts as one switch.
    show(control("Button", 101, "KW_CHAT_PANEL_BTN_PlayJudgeInfo"), !play);
    show(control("Button", 101, "KW_CHAT_PANEL_BTN_StopJudgeInfo"), play);
    refereeInfo_ = play;
    return 1;
  }
  if (key == "TitleBarBtnHelp") {
    help_->Open(settings_.noShowAtStartUp);
    CentreOnTable(help_, table_);
    return 0;
  }
  if (key == "TitleBarBtnShop") OpenWebAddress(shop_);
  if (key == "TitleBarBtnPay") OpenWebAddress(pay_);
  if (key == "KW_CHAT_PANEL_BTN_ChatPanel" || key == "KW_CHAT_PANEL_BTN_UserList") {
    const bool chat = key == "KW_CHAT_PANEL_BTN_ChatPanel";
    // The button of the open panel is disabled and the other enabled, while the panels themselves
    // are shown the other way round.
    enable(control("Button", 201, "KW_CHAT_PANEL_BTN_ChatPanel"), !chat);
    enable(control("Button", 202, "KW_CHAT_PANEL_BTN_UserList"), chat);
    show(control("CfgGui", 3, "ChatPanel"), chat);
    show(control("CfgGui", 1, "UserListPanel"), !chat);
  }
  if (key == "TitleBarBtnLastStep") SaveHighlight();
  return 0;
}

LRESULT BilliardsGameArea::OnFrameworkWindowMessage(UINT message, WPARAM, LPARAM, int*) {
  switch (message) {
    case WM_DESTROY:
      // Changes from the setup and help windows live only in memory until this point.
      SaveSettings();
      break;
    case WM_KILLFOCUS:
      // Losing focus during the own turn online covers the area and turns the table's input off,
      // until a mouse button notification lifts the mask again.
      if (mode_ == kModeOnline && shooter_ == kShooterOwn && !Spectator()) ShowProtectMask(TRUE);
      break;
    case WM_TIMER:
      // The message's timer id is not looked at, so every WM_TIMER arriving here moves the music
      // on.
      if (settings_.bgm != 0) music_.Tick();
      break;
    default:
      break;
  }
  return 0;
}

// --- players ---

int BilliardsGameArea::OnPlayerEvent6(uint32_t low, uint32_t high, uint32_t) {
  const bool own = IsOwnPlayer(low, high);
  // The own player's arrival starts from a clean view, and the loop below then fills both rows,
  // including an opponent who was already seated.
  if (own) {
    ClearSeats();
    ResetView(TRUE);
  }
  frame::Player* player = PlayerOf(low, high);
  if (player == nullptr) return 0;
  const bool other_player = !own && player->GetState() != kSpectatorState;
  // Another spectator's arrival changes nothing in the view.
  if (!own && !other_player) return 0;
  const int32_t own_seat = OwnSeat();
  for (int i = 0; i < 2; ++i) {
    BilliardsSeat& s = seats_[static_cast<size_t>(i)];
    // Cleared before the lookup, so an empty seat does not keep a pointer to an earlier player.
    s.player = nullptr;
    const int32_t seat = SeatOfViewIndex(i, own_seat == kOwnSeatUnknown ? 0 : own_seat);
    if (seat < 0 || !framework_->GetPlayerBySeat(static_cast<uint16_t>(seat), &s.player) || s.player == nullptr)
      continue;
    s.info->SetName(s.player->GetNickname());
    s.info->Show(TRUE);
    s.readySign->Show(s.player->GetState() == kReadyState);
  }
  if (own) {
    table_->SetOwnState(OwnState());
    if (Spectator()) {
      for (GUI* b : std::initializer_list<GUI*>{start_, practice_, practiceAgain_, play_}) b->Show(FALSE);
    } else {
      record_->Show(FALSE);
      practiceAgain_->Show(FALSE);
      practice_->Show(TRUE);
      play_->Show(TRUE);
    }
  } else if (mode_ != kModeOnline) {
    char text[128];
    std::snprintf(text, sizeof text, "%s 来了", player->GetNickname());
    ShowWarning(text, FALSE, 2.0f, nullptr);
  }
  return 0;
}

int BilliardsGameArea::OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t*) {
  // The player must still be known to the framework here, since the seat, state and nickname are
  // read from it.
  frame::Player* player = PlayerOf(low, high);
  if (player == nullptr || player->GetState() == kSpectatorState) return 0;
  const int32_t index = ViewIndexOfSeat(player->GetSeat(), OwnSeat() == kOwnSeatUnknown ? 0 : OwnSeat());
  if (index >= 0) {
    seats_[static_cast<size_t>(index)].info->Show(FALSE);
    seats_[static_cast<size_t>(index)].readySign->Show(FALSE);
    seats_[static_cast<size_t>(index)].player = nullptr;
  }
  framework_->SetCountdown(kCountdownReady, 0);
  if (!IsOwnPlayer(low, high) && mode_ != kModeOnline) {
    char text[128];
    std::snprintf(text, sizeof text, "%s 走了", player->GetNickname());
    ShowWarning(text, FALSE, 2.0f, nullptr);
  }
  // Index 0 is the seat whose number the spectator shares: with own seat 1, seat 1 leaving gives 0
  // and ends the watching, while seat 0 leaving gives 1 and only clears its row. The flag stops
  // messages in both directions, and the 5 second countdown closes the game in OnCountdownTick.
  if (Spectator() && index == 0) {
    watchedLeft_ = TRUE;
    framework_->SetCountdown(kCountdownWatchedLeft, kWatchedLeftSeconds);
  }
  return 0;
}

int BilliardsGameArea::OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t) {
  frame::Player* player = PlayerOf(low, high);
  if (player == nullptr) return 0;
  const int32_t index = ViewIndexOfSeat(player->GetSeat(), OwnSeat() == kOwnSeatUnknown ? 0 : OwnSeat());
  if (index >= 0) seats_[static_cast<size_t>(index)].readySign->Show(TRUE);
  // The countdown presses only a seated player who is not yet ready, and only when somebody else
  // has become ready.
  if (!IsOwnPlayer(low, high) && !Spectator() && !OwnReadyOrPlaying())
    framework_->SetCountdown(kCountdownReady, static_cast<int32_t>(timings_.readySeconds));
  return 0;
}

int BilliardsGameArea::OnCountdownTick(int32_t id, int32_t seconds) {
  if (framework_ == nullptr) return 0;
  char text[256];
  if (id == kCountdownReady) {
    // A game that has begun makes the ready countdown pointless, so it is set to 0 without a text
    // or an exit.
    if (mode_ == kModeOnline) {
      framework_->SetCountdown(kCountdownReady, 0);
      return 0;
    }
    std::snprintf(text, sizeof text, "您的对手已经准备，请尽快点击“开始”按钮，否则%d秒后，游戏自动退出", seconds);
    ShowSystemText(1, text);
    frame::Player* own = nullptr;
    // At zero the game closes only while the server link is up and the own player is known and not
    // playing.
    if (seconds == 0 && framework_->IsServerLinkUp() && framework_->GetSelfPlayer(&own) && own != nullptr &&
        own->GetState() != kPlayingState)
      framework_->ExitGame(0);
  } else if (id == kCountdownWatchedLeft) {
    std::snprintf(text, sizeof text, "您旁观的玩家已经退出%d秒后，游戏自动关闭", seconds);
    ShowSystemText(1, text);
    if (seconds == 0) framework_->ExitGame(0);
  }
  return 0;
}

int BilliardsGameArea::OnHintUseProps(uint32_t sender_area, uint32_t sender_number, uint32_t target_area,
                                      uint32_t target_number, uint32_t props, uint32_t count, const char*) {
  if (props != kPropsRose && props != kPropsDiamond) return 0;
  // The ids arrive here as area then number, but PlayerOf takes the number first, so the two are
  // swapped in both lookups.
  frame::Player* target = PlayerOf(target_number, target_area);
  if (target == nullptr) return 0;
  frame::Player* sender = PlayerOf(sender_number, sender_area);
  const bool rose = props == kPropsRose;
  char text[256];
  // An unknown target drops the message, while an unknown sender is still announced by number.
  // Within each branch the two formats take the same arguments in the same order, and a change to
  // one must be made to the other.
  if (sender != nullptr) {
    std::snprintf(text, sizeof text, rose ? "%s(%d)送%s(%d)玫瑰%d朵" : "%s(%d)送%s(%d)钻石%d颗",
                  sender->GetNickname(), static_cast<int>(sender_number), target->GetNickname(),
                  static_cast<int>(target_number), static_cast<int>(count));
  } else {
    std::snprintf(text, sizeof text, rose ? "玩家(%d)送%s(%d)玫瑰%d朵" : "玩家(%d)送%s(%d)钻石%d颗",
                  static_cast<int>(sender_number), target->GetNickname(), static_cast<int>(target_number),
                  static_cast<int>(count));
  }
  ShowSystemText(0, text);
  return 0;
}

}  // namespace billiards::view
