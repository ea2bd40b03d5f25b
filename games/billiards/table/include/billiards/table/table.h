// uiTable: the billiards table control. It holds the physics, the ball
// sprites, the cue, the group markers and the power shortcut bar; it turns
// the player's mouse into placing the cue ball, aiming and releasing a shot,
// fires shots with the cue's draw-back, plays the collision sounds and draws
// the guide line. The view steps the physics; the table reports to it with
// notifications 1125 to 1132.
#pragma once

#include "billiards/game/replay_file.h"
#include "billiards/physics/physics.h"
#include "billiards/physics/records.h"
#include "billiards/table/aiming.h"
#include "billiards/table/ball.h"
#include "billiards/table/controls.h"
#include "billiards/table/gui_ex.h"

#include <array>
#include <cstdint>

namespace billiards {

// The view's words the table reads.
enum TablePhase : int32_t {
  kPhaseIdle = 0,
  kPhaseBallInHand = 1,
  kPhaseAiming = 2,
  kPhaseBallsMoving = 3,
  kPhaseGameOver = 4,
};
enum TableMode : int32_t { kModeOnline = 0, kModePractice = 1, kModeReplay = 2, kModeNone = 4 };
enum TableShooter : int32_t { kShooterOwn = 0, kShooterOpponent = 1, kShooterNone = 2 };
enum SeatGroup : int32_t { kGroupSolids = 1, kGroupStripes = 2, kGroupBlack = 3, kGroupNone = 4 };
inline constexpr int32_t kSpectatorState = 5;

// The cursors the table asks for (notification 1127).
enum TableCursor : int32_t { kCursorNormal = 0, kCursorHand = 1, kCursorHandErr = 2, kCursorAim = 3 };

// The table's notifications to the view.
inline constexpr uint32_t kNotifyPhase = 1125;            // the new phase
inline constexpr uint32_t kNotifyShotFired = 1126;        // 1
inline constexpr uint32_t kNotifyCursor = 1127;           // cursor, recursive flag
inline constexpr uint32_t kNotifyAimReport = 1128;        // x, y
inline constexpr uint32_t kNotifyReleasedOnline = 1129;   // 0, 0
inline constexpr uint32_t kNotifyCueBallPlaced = 1130;    // x, y
inline constexpr uint32_t kNotifyCaptureFrame = 1132;     // 0, 0

// What the table keeps of a seat: its group and its last shot.
struct TableSeat {
  int32_t group = kGroupNone;
  ShotParams saved{0, 0, 0, 0, 100.0f, 0};
};

// One shot as a replay holds it: who shot, the balls before, the cue.
using ShotFrame = game::ReplayFrame;

// The view's controls and words the table works with (null until set).
struct TableLinks {
  PowerBar* power = nullptr;
  HitPointPad* pad = nullptr;
  HitAngleSelector* angle = nullptr;
  TableSeat* seats = nullptr;  // two, view order
  int32_t* shooter = nullptr;
  const int32_t* phase = nullptr;
  const int32_t* mode = nullptr;
};

class uiTable : public GUIEx {
 public:
  static const engine::EngineTypeInfo kTypeInfo;  // {"uiTable", base "GUIEx"}
  static constexpr int32_t kWidth = 800;
  static constexpr int32_t kHeight = 445;
  static constexpr RECT kPlacement{67, 67, 227, 377};
  static constexpr int32_t kMarkers = 7;
  // Draw-back speed: power percent per second.
  static constexpr float kDrawBackRate = 250.0f;

  const engine::EngineTypeInfo* GetTypeInfo() const override;

  void SetLinks(const TableLinks& links) { links_ = links; }
  void SetOwnState(int32_t state) { ownState_ = state; }
  void SetInputEnabled(BOOL on) { inputEnabled_ = on; }
  void SetAimPoint(int32_t x, int32_t y) { aim_ = POINT{x, y}; }

  // Clears the shot state; full hides every child but the face.
  void Reset(BOOL full);
  // Ball in hand: the cue ball follows the mouse until it is placed.
  void StartPlacing();
  // The free-ball area and the face to the back, the cue to the front.
  void RestoreLayers();
  // 0 both groups, 1 solids, 2 stripes: a marker on each ball of the group
  // still on the table; 3 hides them all.
  void ShowMarkers(int32_t kind);
  // Fires the shot whose settings are in force.
  void Release() { released_ = TRUE; }
  void StartRecording() { recording_ = TRUE; }
  void StopRecording() { recording_ = FALSE; }
  // Appends the current shot frame to the recorder.
  void AppendFrame() { recorder_.Add(shotFrame_); }
  game::ReplayRecorder& recorder() { return recorder_; }
  BOOL IsMouseInside() const;
  // The mouse's table point lies in the placement area, clear of the two
  // left pockets' arcs.
  BOOL IsValidPlacement() const;
  // Valid, and no object ball within 25 pixels.
  BOOL IsPlacementAccepted() const;

  BilliardsPhysics& physics() { return physics_; }
  CueStick* cue() const { return cue_; }
  uiBall* ball(int i) const { return balls_[static_cast<size_t>(i)]; }
  engine::GUI* face() const { return face_; }
  engine::GUI* freeBallArea() const { return freeArea_; }
  engine::GUI* solidMarker(int k) const { return solidMarks_[static_cast<size_t>(k)]; }
  engine::GUI* stripeMarker(int k) const { return stripeMarks_[static_cast<size_t>(k)]; }
  uiProgressBar* shortcutBar() const { return shortcut_; }
  BOOL released() const { return released_; }
  int32_t drawBack() const { return drawBack_; }
  float guideLineTime() const { return guideTime_; }
  BOOL recording() const { return recording_; }
  BOOL inputEnabled() const { return inputEnabled_; }
  POINT aimPoint() const { return aim_; }
  ShotFrame& shotFrame() { return shotFrame_; }
  // The guide line's marks drawn by the last paint (0 when it was not drawn).
  int32_t guideMarks() const { return guideMarks_; }

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  BOOL OnPaint(int32_t x, int32_t y, int32_t width, int32_t height) override;
  void OnMouseEnter() override;
  void OnMouseEvent(int32_t x, int32_t y, uint32_t code) override;
  void OnMouseWheel(int32_t x, int32_t y, BOOL up) override;

 protected:
  // Plays a collision sound (speed 1, not looped).
  virtual void PlayCue(const char* name, int32_t volume);

 private:
  enum class Stage { kDrawBack, kFire };
  int32_t Word(const int32_t* word, int32_t fallback) const { return word != nullptr ? *word : fallback; }
  int32_t phase() const { return Word(links_.phase, kPhaseIdle); }
  int32_t mode() const { return Word(links_.mode, kModeNone); }
  int32_t shooter() const { return Word(links_.shooter, kShooterOwn); }
  bool OwnTurn() const { return shooter() == kShooterOwn && ownState_ != kSpectatorState; }
  // The shell's mouse in table coordinates.
  POINT MouseInTable() const;
  void Tell(uint32_t code, WPARAM wparam, LPARAM lparam);
  void AimCue(POINT at);
  void PlaySounds();
  void Fire(float seconds);
  ShotParams CurrentShot() const;
  bool GuideLineWanted() const;

  BilliardsPhysics physics_;
  TableLinks links_;
  int32_t ownState_ = 0;
  BOOL inputEnabled_ = TRUE;
  BOOL released_ = FALSE;
  int32_t drawBack_ = 0;
  Stage stage_ = Stage::kDrawBack;
  float guideTime_ = 0;
  float aimReportTime_ = 0;
  int32_t moves_ = 0;
  POINT aim_{0, 0};
  BOOL recording_ = FALSE;
  ShotFrame shotFrame_;
  game::ReplayRecorder recorder_;
  float shortcutTime_ = 0;
  int32_t guideMarks_ = 0;

  engine::GUI* face_ = nullptr;
  engine::GUI* freeArea_ = nullptr;
  CueStick* cue_ = nullptr;
  std::array<uiBall*, kBallCount> balls_{};
  std::array<BallSprite, kBallCount> sprites_;
  std::array<engine::GUI*, kMarkers> solidMarks_{};
  std::array<engine::GUI*, kMarkers> stripeMarks_{};
  uiProgressBar* shortcut_ = nullptr;
};

}  // namespace billiards
