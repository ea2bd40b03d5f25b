/*
 * Runs the table: builds its child controls, turns mouse input into cue ball placement, aiming and
 * shots, and reports to its event target through Tell. phase() and mode() decide what an input
 * means. In the aiming phase a left press fixes aim_ and sets released_; OnUpdate then calls Fire,
 * which draws the cue back over a number of updates before handing CurrentShot to physics_. Ball
 * positions live in physics_, so SyncSprites follows when the cue ball is moved here.
 */
#include "billiards/table/table.h"

#include "billiards/physics/fixed_math.h"
#include "engine/animation/animation.h"
#include "engine/shell/gui_shell.h"
#include "platform/user/winuser.h"

#include <cmath>

namespace billiards {
namespace {

// The collision sounds in the order they play, with their physics slots.
struct CollisionSound {
  int slot;
  const char* name;
};
constexpr CollisionSound kCollisionSounds[4] = {{kCushionSound, "Game.snd_CollideEdge"},
                                                {kPocketSound, "Game.snd_DownPocket"},
                                                {kBallContactSound, "Game.snd_CollideBall"},
                                                {kCueStrikeSound, "Game.snd_StickHitBall"}};

constexpr float kPocketArc = 36.5f;
constexpr POINT kTopLeftPocket{44, 43};
constexpr POINT kBottomLeftPocket{44, 402};
constexpr float kGuideSpeed = 0.05f;
constexpr float kGuidePeriod = 12.0f;
constexpr uint32_t kGuideColor = 0xFFFFFFFFu;
constexpr int32_t kCueFadeFrames = 20;

bool FarFrom(POINT p, POINT centre, float distance) {
  const float dx = static_cast<float>(p.x - centre.x), dy = static_cast<float>(p.y - centre.y);
  return std::sqrt(dx * dx + dy * dy) >= distance;
}

// A null look makes a bare 1 by 1 part, as for the balls, whose looks and size are set afterwards.
// A null result means the part could not be made or added.
template <typename T>
T* AddPart(engine::GUI* owner, T* part, const char* name, const char* look, int32_t x, int32_t y) {
  const BOOL made =
      look != nullptr ? part->CreateWithAnimation(name, look, 0, 0, nullptr, 0) : part->Create(name, 1, 1, nullptr, 0);
  if (!made || !owner->AddChild(part, x, y)) return nullptr;
  part->Enable(FALSE);
  return part;
}

}  // namespace

const engine::EngineTypeInfo uiTable::kTypeInfo = {"uiTable", sizeof(uiTable), &GUIEx::kTypeInfo};

const engine::EngineTypeInfo* uiTable::GetTypeInfo() const { return &kTypeInfo; }

BOOL uiTable::OnCreate(int32_t width, int32_t height) {
  SetSize(kWidth, kHeight);
  if ((face_ = AddPart(this, new engine::GUI, "球桌面", "Game.Table_Face", 3, 0)) == nullptr) return FALSE;
  if ((freeArea_ = AddPart(this, new engine::GUI, "自由球区域", "Game.FreeBallArea", 3, 0)) == nullptr) return FALSE;
  face_->SizeToLook(TRUE);
  // The look's own size, the table's: its frames may hold only the box
  // around its marks, drawn at their offset.
  freeArea_->SizeToLook(FALSE);
  freeArea_->Show(FALSE);
  if ((cue_ = AddPart(this, new CueStick, "球杆", nullptr, 0, 0)) == nullptr) return FALSE;
  cue_->Show(FALSE);
  cue_->SetAlphaToChildren(TRUE);
  BallControl* controls[kBallCount];
  for (int i = 0; i < kBallCount; ++i) {
    uiBall* ball = AddPart(this, new uiBall, "球", nullptr, 0, 0);
    if (ball == nullptr) return FALSE;
    ball->SetLooks("Game.Balls", i, "Game.Ball_AlphaMask", 0, "Game.Ball_Light", 0, "Game.Ball_Shadow", 0);
    ball->SetSize(25, TRUE);
    balls_[static_cast<size_t>(i)] = ball;
    // physics_ reaches the ball controls through these sprites, whose addresses are collected in
    // ball order and handed over at the end of OnCreate. Index 0 is the cue ball.
    sprites_[static_cast<size_t>(i)].Attach(ball);
    controls[i] = &sprites_[static_cast<size_t>(i)];
  }
  for (int k = 0; k < kMarkers; ++k) {
    solidMarks_[static_cast<size_t>(k)] = AddPart(this, new engine::GUI, "色球标志", "Game.SolidMark", 0, 0);
    stripeMarks_[static_cast<size_t>(k)] = AddPart(this, new engine::GUI, "花球标志", "Game.StripeMark", 0, 0);
    if (solidMarks_[static_cast<size_t>(k)] == nullptr || stripeMarks_[static_cast<size_t>(k)] == nullptr)
      return FALSE;
    for (engine::GUI* mark : {solidMarks_[static_cast<size_t>(k)], stripeMarks_[static_cast<size_t>(k)]}) {
      mark->SizeToLook(TRUE);
      mark->Show(FALSE);
    }
  }
  if ((shortcut_ = AddPart(this, new uiProgressBar, "击球力度快捷方式", nullptr, 0, 0)) == nullptr) return FALSE;
  shortcut_->SetLook("Game.SC_HitPower_ProgressBar");
  shortcut_->SetOrigin(1);
  shortcut_->SetLength(92);
  shortcut_->ShowText(TRUE);
  shortcut_->SetTextPosition(34, 1);
  shortcut_->Show(FALSE);
  // The balls, marks and power bar were added after the cue, so it has to be raised above them
  // again.
  cue_->MoveToFront();
  physics_.SetBallControls(controls);
  return GUIEx::OnCreate(width, height);
}

// Mouse position relative to the table's corner: a mouse at x 500 over a table at screen x 120
// gives 380. Without a shell the result is (0, 0).
POINT uiTable::MouseInTable() const {
  engine::GuiShell* shell = GetShell();
  if (shell == nullptr) return POINT{0, 0};
  const POINT mouse = shell->lastMousePosition();
  return POINT{mouse.x - GetScreenX(), mouse.y - GetScreenY()};
}

BOOL uiTable::IsMouseInside() const {
  const POINT p = MouseInTable();
  return p.x >= 0 && p.y >= 0 && p.x < GetSize().cx && p.y < GetSize().cy;
}

BOOL uiTable::IsValidPlacement() const {
  const POINT p = MouseInTable();
  if (p.x < kPlacement.left || p.x > kPlacement.right || p.y < kPlacement.top || p.y > kPlacement.bottom) return FALSE;
  if (p.x < 100 && p.y < 100 && !FarFrom(p, kTopLeftPocket, kPocketArc)) return FALSE;
  if (p.x < 100 && p.y >= 346 && !FarFrom(p, kBottomLeftPocket, kPocketArc)) return FALSE;
  return TRUE;
}

BOOL uiTable::IsPlacementAccepted() const {
  const POINT p = MouseInTable();
  return IsValidPlacement() && physics_.BallAt(p.x, p.y) == kNoBall;
}

void uiTable::Tell(uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (engine::GUI* target = GetEventTarget()) target->OnNotify(this, code, wparam, lparam);
}

void uiTable::AimCue(POINT at) {
  const TablePoint ball = physics_.GetCueBallPos();
  cue_->SetCueBall(POINT{ball.x, ball.y});
  cue_->AimAt(at.x, at.y);
}

// Both forms drop a shot in progress and restart the timers. The full form also hides every child
// except the face, so whatever should be seen next must be shown again.
void uiTable::Reset(BOOL full) {
  released_ = FALSE;
  drawBack_ = 0;
  stage_ = Stage::kDrawBack;
  guideTime_ = 0;
  aimReportTime_ = 0;
  moves_ = 0;
  recording_ = FALSE;
  shortcutTime_ = 0;
  inputEnabled_ = TRUE;
  if (!full) return;
  for (engine::GUI* child = GetNextChild(nullptr); child != nullptr; child = GetNextChild(child))
    if (child != face_) child->Show(FALSE);
  Invalidate(nullptr, TRUE);
  if (shortcut_ != nullptr) shortcut_->Show(FALSE);
}

void uiTable::StartPlacing() {
  Tell(kNotifyPhase, kPhaseBallInHand, 0);
  Tell(kNotifyCursor, kCursorHand, 1);
  // With the mouse outside, the cue ball is taken out for now; OnMouseEnter puts it back while the
  // ball-in-hand phase lasts.
  if (IsMouseInside())
    physics_.PutBack(0);
  else
    physics_.TakeOut(0);
  const POINT mouse = MouseInTable();
  physics_.SetCueBallPos(TablePoint{mouse.x, mouse.y});
  balls_[0]->MoveToFront();
  physics_.SyncSprites(0, 0);
  freeArea_->Show(TRUE);
  if (engine::AnimationState* state = freeArea_->GetAnimationState()) state->Play(-1, 1, FALSE);
  cue_->Show(FALSE);
}

// The order matters: sending the face back last puts it beneath the free-ball area, and OnPaint
// needs it at the bottom to draw the guide line above it.
void uiTable::RestoreLayers() {
  freeArea_->MoveToBack();
  face_->MoveToBack();
  cue_->MoveToFront();
}

// Kind 0 marks both groups, 1 the solids and 2 the stripes; any other value, such as the 3 passed
// by callers, hides all marks. Step k covers balls 1 + k and 9 + k, so k = 0 handles balls 1 and
// 9.
void uiTable::ShowMarkers(int32_t kind) {
  for (int k = 0; k < kMarkers; ++k) {
    struct Set {
      engine::GUI* mark;
      int ball;
      bool wanted;
    };
    const Set sets[2] = {{solidMarks_[static_cast<size_t>(k)], 1 + k, kind == 0 || kind == 1},
                         {stripeMarks_[static_cast<size_t>(k)], 9 + k, kind == 0 || kind == 2}};
    for (const Set& s : sets) {
      const BallRecord& ball = physics_.Ball(s.ball);
      const bool on = s.wanted && ball.state == kOnTable;
      // Shifts from the ball's centre to the mark's corner: a ball at (100, 200) puts the mark at
      // (88, 188). Positions are taken once per call, so marks do not follow a moving ball.
      if (on) s.mark->SetPosition(fixed_math::Trunc(ball.x - 12.0), fixed_math::Trunc(ball.y - 12.0));
      s.mark->Show(on);
    }
  }
}

void uiTable::OnMouseEnter() {
  if (phase() == kPhaseBallInHand) physics_.PutBack(0);
  GUIEx::OnMouseEnter();
}

void uiTable::OnMouseEvent(int32_t x, int32_t y, uint32_t code) {
  if (!OwnTurn() || mode() == kModeReplay) return;
  const bool online = mode() == kModeOnline;
  switch (code) {
    case engine::kMouseMove:
      if (phase() == kPhaseBallInHand) {
        physics_.SetCueBallPos(TablePoint{x, y});
        physics_.SyncSprites(0, 0);
        Tell(kNotifyCursor, IsPlacementAccepted() ? kCursorHand : kCursorHandErr, 0);
      } else if (phase() == kPhaseAiming && !released_ && cue_->IsVisible()) {
        // Moves are just counted here; OnUpdate uses up one per update and turns the cue then.
        ++moves_;
      }
      break;
    case engine::kMouseLDown:
      if (phase() == kPhaseBallInHand) {
        if (!IsPlacementAccepted()) return;
        // Offline the ball is set down and aiming starts at once. Online the spot is merely
        // reported, and phase, cue and free-ball area stay as they are here.
        if (!online) {
          if (engine::AnimationState* state = freeArea_->GetAnimationState()) state->Play(0, 1, FALSE);
          freeArea_->Show(FALSE);
          physics_.SetCueBallPos(TablePoint{x, y});
          physics_.SyncSprites(0, 0);
          Tell(kNotifyCursor, kCursorAim, 0);
          Tell(kNotifyPhase, kPhaseAiming, 0);
          cue_->Show(TRUE);
          cue_->SetAlpha(255);
          AimCue(MouseInTable());
        } else {
          Tell(kNotifyCueBallPlaced, static_cast<WPARAM>(x), static_cast<LPARAM>(y));
        }
      } else if (phase() == kPhaseAiming) {
        ShowMarkers(3);
        Tell(kNotifyCursor, kCursorNormal, 0);
        // From here OnUpdate runs Fire. aim_ keeps the pressed point, so moving the mouse during
        // the draw-back does not change the shot.
        released_ = TRUE;
        drawBack_ = 0;
        aim_ = POINT{x, y};
        if (online && ownState_ != kSpectatorState) {
          aimReportTime_ = 0;
          Tell(kNotifyAimReport, static_cast<WPARAM>(x), static_cast<LPARAM>(y));
          Tell(kNotifyReleasedOnline, 0, 0);
        }
        // Fire looks for kShooterNone in online mode to decide whether to keep the shot in
        // seats[0].saved.
        if (online && links_.shooter != nullptr) *links_.shooter = kShooterNone;
        if (mode() != kModeReplay) Tell(kNotifyCaptureFrame, 0, 0);
      }
      break;
    case engine::kMouseRDown:
      if (mode() == kModeNone) break;
      if (shortcut_->IsVisible()) shortcut_->Show(FALSE);
      if (phase() == kPhaseBallsMoving) break;
      if (phase() == kPhaseBallInHand) {
        // The pointer is moved along with the ball, to 22 below its centre. SetCursorPos takes
        // screen coordinates, hence the conversion first.
        physics_.PlaceCueBall();
        physics_.SyncSprites(0, 0);
        const TablePoint ball = physics_.GetCueBallPos();
        POINT pointer{ball.x, ball.y + 22};
        ClientToScreen(GetShellWindow(), &pointer);
        SetCursorPos(pointer.x, pointer.y);
      } else if (links_.seats != nullptr) {
        const int32_t group = links_.seats[0].group;
        if (group == kGroupNone) ShowMarkers(0);
        if (group == kGroupSolids) ShowMarkers(1);
        if (group == kGroupStripes) ShowMarkers(2);
      }
      break;
    case engine::kMouseRUp:
      ShowMarkers(3);
      break;
    default:
      break;
  }
  GUIEx::OnMouseEvent(x, y, code);
}

void uiTable::OnMouseWheel(int32_t x, int32_t y, BOOL up) {
  if (links_.power != nullptr) {
    links_.power->Step(up);
    shortcut_->SetValue(links_.power->GetPercent());
  }
  shortcut_->SetPosition(x - 50, y - 35);
  // Each wheel step restarts the two seconds that OnUpdate counts down before it hides the bar.
  shortcutTime_ = 2.0f;
  shortcut_->Show(TRUE);
  shortcut_->MoveToFront();
  GUIEx::OnMouseWheel(x, y, up);
}

void uiTable::PlayCue(const char* name, int32_t volume) { PlaySound(name, volume, 0, 1.0f, FALSE); }

void uiTable::PlaySounds() {
  for (const CollisionSound& sound : kCollisionSounds) {
    SoundCue& cue = physics_.Sound(sound.slot);
    if (cue.pending != 0) PlayCue(sound.name, cue.volume);
  }
  // Clears all slots, including those without a sound in the table above, so that a cue is not
  // played again on the next update.
  for (int slot = 0; slot < kSoundCueCount; ++slot) physics_.Sound(slot) = SoundCue{};
}

// Works without the linked controls: a missing power control means 100, a missing angle control 0,
// and a missing pad leaves the hit point at its ShotParams default.
ShotParams uiTable::CurrentShot() const {
  ShotParams shot;
  shot.aimX = aim_.x;
  shot.aimY = aim_.y;
  if (links_.pad != nullptr) {
    shot.hitX = links_.pad->hitX();
    shot.hitY = links_.pad->hitY();
  }
  shot.power = static_cast<float>(links_.power != nullptr ? links_.power->GetPercent() : 100);
  shot.angle = links_.angle != nullptr ? links_.angle->angle() : 0;
  return shot;
}

// Advances the shot by one update. With power 60 the pull grows until it reaches 60 and is capped
// there, so the cue is seen fully drawn; the next update strikes. released_ is cleared on the
// strike, which stops OnUpdate from calling this again.
void uiTable::Fire(float seconds) {
  if (stage_ == Stage::kDrawBack) {
    const int32_t power = links_.power != nullptr ? links_.power->GetPercent() : 100;
    drawBack_ = fixed_math::Trunc(static_cast<float>(drawBack_) + seconds * kDrawBackRate);
    if (drawBack_ >= power) {
      drawBack_ = power;
      stage_ = Stage::kFire;
    }
  } else {
    drawBack_ = 0;
    released_ = FALSE;
    const ShotParams shot = CurrentShot();
    physics_.CueShot(shot);
    Tell(kNotifyShotFired, 1, 0);
    if (mode() == kModeOnline && shooter() == kShooterNone && links_.seats != nullptr) links_.seats[0].saved = shot;
    Tell(kNotifyPhase, kPhaseBallsMoving, 0);
    stage_ = Stage::kDrawBack;
  }
  cue_->SetPull(drawBack_);
  AimCue(aim_);
  // After the strike the pull is back at 0, and the cue fades out over kCueFadeFrames.
  if (drawBack_ == 0) cue_->FadeAlpha(255, 0, kCueFadeFrames, TRUE, FALSE);
}

BOOL uiTable::OnUpdate(float seconds) {
  // Plays what physics_ has left in its sound slots since the last update, before Fire can start
  // another shot.
  PlaySounds();
  if (shortcut_ != nullptr) {
    if (shortcutTime_ <= 0) {
      if (shortcut_->IsVisible()) {
        shortcut_->Show(FALSE);
        Invalidate(nullptr, TRUE);
      }
    } else {
      shortcutTime_ -= seconds;
    }
  }
  const bool online = mode() == kModeOnline;
  if (moves_ > 0) {
    --moves_;
    // While a shot is being drawn back Fire aims the cue at aim_, so the mouse must not turn it; a
    // fading cue is left alone as well.
    if (!released_ && !cue_->IsFading()) AimCue(MouseInTable());
    Invalidate(nullptr, TRUE);
    // Limits online aim reports to about one a second, and sends them only while mouse moves are
    // being used up. A still mouse sends none.
    if (online && aimReportTime_ >= 1.0f) {
      aimReportTime_ = 0;
      const POINT mouse = MouseInTable();
      Tell(kNotifyAimReport, static_cast<WPARAM>(mouse.x), static_cast<LPARAM>(mouse.y));
    }
  }
  const bool aiming = phase() == kPhaseAiming && !released_ && shooter() == kShooterOwn;
  if (aiming && ownState_ != kSpectatorState) aimReportTime_ += seconds;
  // guideTime_ drives the guide line's animation, so it advances only while the cue is visible and
  // the mouse is over the table.
  if (aiming && IsMouseInside() && cue_->IsVisible()) guideTime_ += seconds;
  if (released_) Fire(seconds);
  return GUIEx::OnUpdate(seconds);
}

bool uiTable::GuideLineWanted() const {
  return mode() != kModeReplay && inputEnabled_ && OwnTurn() && phase() == kPhaseAiming && !released_ &&
         IsMouseInside() && cue_->IsVisible();
}

BOOL uiTable::OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) {
  GUIEx::OnPaint(x, y, width, height);
  engine::GUI* after_face = face_ != nullptr ? GetNextChild(face_) : nullptr;
  // Paints up to and including the face, so the guide line lands on the cloth but beneath balls
  // and cue. If nothing follows the face, this call paints all children, which is why the second
  // one is skipped for a null after_face.
  PaintChildren(this, nullptr, after_face);
  guideMarks_ = 0;
  if (GuideLineWanted()) {
    const TablePoint pivot = physics_.GetCueBallPos();
    const POINT mouse = MouseInTable();
    // The cue ball and mouse positions are relative to the table, so the paint origin is added:
    // with x 40, a ball at 200 is drawn from 240.
    guideMarks_ = DrawGuideLine(GetShellSurface(), POINT{x + pivot.x, y + pivot.y}, POINT{x + mouse.x, y + mouse.y},
                                guideTime_, kGuideSpeed, 0, 0, kGuidePeriod, kGuideColor, 1);
    // Asks for another paint so that the line keeps moving even when the mouse is still.
    Invalidate(nullptr, FALSE);
  } else {
    guideTime_ = 0;
  }
  if (after_face != nullptr) PaintChildren(this, after_face, nullptr);
  return FALSE;
}

}  // namespace billiards
