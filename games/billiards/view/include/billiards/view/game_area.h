// BilliardsGameArea: the billiards game view the framework places in its
// window. It builds the table, the cue controls, buttons, clock, dialogs and
// replay panels; keeps the game's phase and mode; turns the server's game
// messages and the table's notifications into what the player sees and what
// is sent; runs practice and replay playback. The server decides turns,
// fouls and results; the view never does.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "billiards/game/messages.h"
#include "billiards/game/replay_file.h"
#include "billiards/table/aiming.h"
#include "billiards/table/clock.h"
#include "billiards/table/controls.h"
#include "billiards/table/dialogs.h"
#include "billiards/table/help.h"
#include "billiards/table/notices.h"
#include "billiards/table/protect_mask.h"
#include "billiards/table/table.h"
#include "billiards/view/music.h"
#include "billiards/view/replay_panels.h"
#include "frame/framework/game_area.h"

namespace frame {
class GameFramework;
class Player;
}  // namespace frame

namespace billiards::view {

// The client version sent in the version check.
inline constexpr uint32_t kGameVersion = 0x07286F34;  // 120090420

// The settings of Config.ini [GAME].
struct ViewSettings {
  int32_t snd = 1;
  int32_t bgm = 1;
  int32_t wndTop = 0;
  int32_t wndFlash = 1;
  int32_t wndZoom = 1;
  int32_t noShowAtStartUp = 0;
};

// One seat in view order (0 the own side, a spectator's the watched one).
struct BilliardsSeat {
  PlayerInfoTag* info = nullptr;
  frame::Player* player = nullptr;
  POINT clock{0, 0};
  engine::GUI* readySign = nullptr;
  uint32_t disconnected = 0;
  SampleBallStrip* sampleBalls = nullptr;
  BallStateRecord snapshot;
  ShotOutcome snapshotOutcome;
};

// Seat and view index: the view index of seat s seen from the own seat, and
// back; -1 for an index above 1.
int32_t ViewIndexOfSeat(int32_t seat, int32_t own_seat);
int32_t SeatOfViewIndex(int32_t index, int32_t own_seat);
// The colour of a system text by its kind.
uint32_t SystemTextColour(int32_t kind);

class BilliardsGameArea : public frame::GameArea, private game::GameMessageSink {
 public:
  BilliardsGameArea();
  ~BilliardsGameArea() override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // The framework's hooks.
  int OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) override;
  int Reserved2(uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* kind, int id, const char* keyword) override;
  int OnChatSend(uint32_t, const char*) override { return 0; }
  int OnSystemText(uint32_t, const char*) override { return 0; }
  int MatchPlayer(uint32_t a, uint32_t seat, void* context, frame::Player* player) override;
  int OnPlayerEnter(uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnPlayerEvent6(uint32_t low, uint32_t high, uint32_t value) override;  // seated
  int OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t* rest) override;
  int OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t value) override;  // ready
  int OnPlayerEvent9(uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
  int OnCountdownTick(int32_t id, int32_t seconds) override;
  int Reserved13(uint32_t, uint32_t, uint32_t) override { return 0; }
  LRESULT OnFrameworkWindowMessage(UINT message, WPARAM wparam, LPARAM lparam, int* handled) override;
  int GetVideoPanelPlacement(uint32_t, uint32_t, frame::VideoPanelPlacement*) override { return 0; }
  int OnPlayerMenu(uint32_t, uint32_t, uint32_t) override { return 0; }
  void GetGameVersion(uint32_t* version) override;
  void OnLayoutChanged() override {}
  // A props use: the rose and diamond gifts as a system text.
  int OnHintUseProps(uint32_t sender_area, uint32_t sender_number, uint32_t target_area, uint32_t target_number,
                     uint32_t props, uint32_t count, const char* text) override;
  void AfterRelayout() override { ShowGameInfo(); }

  // Operations of the replays and the table.
  void ResetView(BOOL full);
  void ShowSystemText(int32_t kind, const char* text);
  void StartSeatClock(int32_t index, int32_t seconds, uint32_t code);
  void StopClock();
  void LockCueControls(BOOL unlocked);
  void ShowProtectMask(BOOL show);
  void ShowReplayFrame(int32_t n);
  void CaptureShotFrame();
  void ShowGameInfo();

  // What tests and the program look at.
  int32_t phase() const { return phase_; }
  int32_t mode() const { return mode_; }
  int32_t shooter() const { return shooter_; }
  const ViewSettings& settings() const { return settings_; }
  const game::GameTimings& timings() const { return timings_; }
  const BilliardsSeat& seat(int i) const { return seats_[static_cast<size_t>(i)]; }
  const std::string& shopAddress() const { return shop_; }
  const std::string& payAddress() const { return pay_; }
  BOOL watchedPlayerLeft() const { return watchedLeft_; }
  BOOL shotFrameAvailable() const { return shotFrameAvailable_; }
  game::ReplayRecorder& recorder() { return table_->recorder(); }
  uiTable* table() const { return table_; }
  PowerBar* power() const { return power_; }
  HitPointPad* hitPoint() const { return hitPoint_; }
  HitAngleSelector* hitAngle() const { return hitAngle_; }
  BilliardsClock* clock() const { return clock_; }
  ExitDialog* exitWindow() const { return exit_; }
  SetupDialog* setupWindow() const { return setup_; }
  SettlementDialog* settlementWindow() const { return settlement_; }
  HelpWindow* helpWindow() const { return help_; }
  PromptNotice* prompt() const { return prompt_; }
  WarningNotice* warning() const { return warning_; }
  ComboDisplay* combo() const { return combo_; }
  ProtectMask* protectMask() const { return mask_; }
  ReplayControlPanel* replayPanel() const { return replayPanel_; }
  RecordPanel* recordPanel() const { return recordPanel_; }
  engine::GUI* startAnimation() const { return startAni_; }
  engine::GUI* winAnimation() const { return winAni_; }
  engine::GUI* loseAnimation() const { return loseAni_; }
  uiButtonShade* startButton() const { return start_; }
  uiButtonShade* practiceButton() const { return practice_; }
  uiButtonShade* practiceAgainButton() const { return practiceAgain_; }
  uiButtonShade* recordButton() const { return record_; }
  uiButtonShade* playButton() const { return play_; }
  MusicRotation& music() { return music_; }

 protected:
  // Sounds of the view (speed 1, not looped).
  virtual void PlayCue(const char* name, int32_t volume);

 private:
  // GameMessageSink.
  void OnTableReset() override;
  void OnGameStart(uint32_t no_start_animation) override;
  void OnGameOver(const game::GameOver& over) override;
  void OnCloseClient() override;
  void OnTurn(uint32_t seat, uint32_t start_clock) override;
  void OnGameInfo(const game::GameInfo& info) override;
  void OnShopAddresses(const std::string& shop, const std::string& pay) override;
  void OnLinkState(const game::LinkState& state) override;
  void OnPhase(uint32_t phase) override;
  void OnBreakStart() override;
  void OnCueBallPlaced(game::Point at) override;
  void OnAimPoint(game::Point at) override;
  void OnShot(const ShotParams& shot, uint8_t shot_fired) override;
  void OnGroups(uint32_t seat0_ball, uint32_t seat1_ball) override;
  void OnBallPositions(const BallStateRecord& balls) override;
  void OnRefereeText(const std::string& text) override;
  void OnPrompt(uint32_t code) override;
  void OnCombo(uint32_t count) override;
  void OnWarning(const std::string& text, uint32_t with_button) override;
  void OnTableState(const BallStateRecord& balls, const ShotParams& shot) override;
  void OnShooterClock(uint32_t seconds) override;

  BOOL CreateControls();
  void LoadSettings();
  void SaveSettings();
  void ApplySettings();
  void SetViewCursor(engine::GUI* element, int32_t cursor, BOOL recursive);
  // Own seat (2 unknown) and state (0 unknown) from the framework.
  int32_t OwnSeat() const;
  int32_t OwnState() const;
  bool Spectator() const { return OwnState() == kSpectatorState; }
  bool OwnReadyOrPlaying() const;
  frame::Player* PlayerOf(uint32_t low, uint32_t high) const;
  bool IsOwnPlayer(uint32_t low, uint32_t high) const;
  void Send(uint16_t id, const uint8_t* body, size_t size);
  void OnShotFinished();
  void CheckReplayTimer(uint32_t now);
  void StartShot(const ShotParams& shot);
  ShotParams CurrentShot() const;
  void RefreshSampleBalls(int index);
  void ClearSeats();
  void ShowWarning(const char* text, BOOL with_button, float seconds, const char* sign);
  void OpenWebAddress(const std::string& address);
  frame::GameFramework* Framework() const { return framework_; }

  // Buttons and replays.
  void OnStartClicked();
  void OnPracticeClicked(bool again);
  void OnRecordClicked();
  void OnPlayClicked();
  void OnReplayButton(uint32_t code);
  void SaveReplay(bool automatic);
  void SaveHighlight();
  game::ReplayHeader HeaderFor(uint32_t save_kind) const;
  // The file dialogs and the file: 0 saved, 1 not written, 2 cancelled.
  int SaveReplayFile(const game::ReplayHeader& header, const std::vector<game::ReplayFrame>& frames, bool automatic,
                     const char* tag, std::string* path);
  int LoadReplayFile(game::ReplayHeader* header, std::vector<game::ReplayFrame>* frames);
  void StartPlayback();

  frame::GameFramework* framework_ = nullptr;
  ViewSettings settings_;
  game::GameTimings timings_;
  int32_t shooter_ = kShooterOwn;
  int32_t phase_ = kPhaseIdle;
  std::array<BilliardsSeat, 2> seats_{};
  std::array<TableSeat, 2> tableSeats_{};
  int32_t mode_ = kModeNone;
  std::array<std::string, 2> names_;

  ProtectMask* mask_ = nullptr;
  BilliardsClock* clock_ = nullptr;
  engine::GUI* winAni_ = nullptr;
  engine::GUI* loseAni_ = nullptr;
  HelpWindow* help_ = nullptr;
  ExitDialog* exit_ = nullptr;
  SetupDialog* setup_ = nullptr;
  SettlementDialog* settlement_ = nullptr;
  HitAngleSelector* hitAngle_ = nullptr;
  PowerBar* power_ = nullptr;
  HitPointPad* hitPoint_ = nullptr;
  uiTable* table_ = nullptr;
  PromptNotice* prompt_ = nullptr;
  ComboDisplay* combo_ = nullptr;
  ReplayControlPanel* replayPanel_ = nullptr;
  RecordPanel* recordPanel_ = nullptr;
  WarningNotice* warning_ = nullptr;
  uiButtonShade* start_ = nullptr;
  uiButtonShade* practice_ = nullptr;
  uiButtonShade* practiceAgain_ = nullptr;
  uiButtonShade* record_ = nullptr;
  uiButtonShade* play_ = nullptr;
  engine::GUI* startAni_ = nullptr;
  std::array<HCURSOR, 4> cursors_{};  // by TableCursor

  BOOL watchedLeft_ = FALSE;
  BOOL hintShown_ = FALSE;
  BOOL spectatorMoving_ = FALSE;
  BOOL refereeInfo_ = TRUE;
  BOOL breakPending_ = FALSE;
  BOOL shotFrameAvailable_ = FALSE;
  // The own online shot whose rest is to be reported.
  BOOL ownShotRunning_ = FALSE;
  struct {
    BOOL active = FALSE;
    uint32_t start = 0;
    uint32_t length = 900;
  } replayTimer_;
  MusicRotation music_;
  std::string shop_, pay_, gameInfo_;
};

}  // namespace billiards::view
