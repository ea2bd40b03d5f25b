// TributeCardsGameUI: the guandan table as the framework's game view. It
// owns the rules object and the table state, builds every control of the
// table, takes the game messages and the framework's callbacks, and keeps
// the seats' controls placed for the view's size.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "guandan/cards.h"
#include "guandan/guandan_rules.h"
#include "guandan/table/game_messages.h"
#include "guandan/table/level_config_dialog.h"
#include "guandan/table/settings_file.h"
#include "guandan/table/status_controls.h"

namespace engine {
class uiButton;
class uiTextCtrl;
}  // namespace engine

namespace guandan {

class CardArea;
class CardSprite;
class ConfirmDialog;
class EndPanel;
class GiftDialog;
class HistoryPanel;
class NoticeDialog;
class PlayerInfoPanel;
class PropsItemList;
class SettingsPanel;
class SmallCardArea;
class TurnClock;

// The version the view reports to the handshake.
inline constexpr uint32_t kTributeCardsGameVersion = 0x0728704Eu;
inline constexpr int kViews = 4;

// The framework's state of a watcher.
inline constexpr uint16_t kWatcherState = 5;

// A prop's animation; it remembers the view the prop was last sent to.
class PropAnimation : public engine::GUI {
 public:
  uint8_t targetView = 1;
};

class TributeCardsGameUI : public frame::GameArea {
 public:
  TributeCardsGameUI();
  ~TributeCardsGameUI() override;

  // --- element ---
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnChildDragging(engine::GUI* sender, POINT* shellPosition) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // --- the framework's game hooks ---
  int OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) override;               // 0
  int Reserved2(uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }                 // 1
  int OnControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* kind, int id,
                     const char* keyword) override;                                            // 3
  int OnChatSend(uint32_t, const char*) override { return 0; }                                 // 4
  int OnSystemText(uint32_t, const char*) override { return 0; }                               // 5
  int MatchPlayer(uint32_t kind, uint32_t seat, void* context, frame::Player* player) override;  // 6
  int OnPlayerEnter(uint32_t low, uint32_t high, uint32_t zero) override;                     // 7
  int OnPlayerEvent6(uint32_t, uint32_t, uint32_t) override { return 0; }                     // 8
  int OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t* rest) override;               // 9
  int OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t value) override;                   // 10
  int OnPlayerEvent9(uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }           // 11
  int OnCountdownTick(int32_t id, int32_t seconds) override;                                  // 12
  int Reserved13(uint32_t, uint32_t, uint32_t) override { return 0; }
  LRESULT OnFrameworkWindowMessage(UINT message, WPARAM wparam, LPARAM lparam, int* handled) override;  // 13
  int GetVideoPanelPlacement(uint32_t low, uint32_t high, frame::VideoPanelPlacement* out) override;    // 14
  int OnPlayerMenu(uint32_t command, uint32_t low, uint32_t high) override;                   // 15
  void GetGameVersion(uint32_t* version) override;                                            // 17
  void OnLayoutChanged() override {}                                                          // 18
  uint32_t GetPropsTextColour() override { return 0xFFFF0000u; }                              // 21
  int OnHintUseProps(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f,
                     const char* text) override;                                              // 22
  int TestGenderByte1(uint8_t sex) override { return sex == 1 || sex == '1'; }               // 25
  int TestGenderByte0(uint8_t sex) override { return sex == 0 || sex == '0'; }               // 26
  int OnUserRowSelected(uint32_t low, uint32_t high) override;                                // 27
  int OnUserRowActivated(uint32_t low, uint32_t high) override;                               // 28
  int OnMediaUserState(uint32_t, uint32_t, uint8_t, uint8_t) override { return 1; }           // 29
  int OnChatPageMenu() override { return 1; }                                                 // 32

  // The game messages; every id at its exact size (1055 at any size).
  int OnGameMessage(uint16_t id, const void* body, uint16_t size);

  // --- seats ---
  uint8_t GetOwnSeat();
  uint16_t GetOwnState();
  int SeatToView(uint32_t seat);
  int ViewToSeat(int view);
  bool IsPlaying() const { return phase_ != 0; }

  // --- layout ---
  bool BuildCardAreas();
  void Layout(int32_t width, int32_t height);
  void ShowLevelFinger(int32_t side);

  // --- clocks and resets ---
  void StartClock(int view, int id, int seconds);
  void StopClock(int id);
  void ResetTable(bool full);
  void ResetForNewHand();
  void ResetForHandEnd();
  void ResetForMatch();

  // --- feedback ---
  void PlayPlaySound(uint32_t type, uint32_t strength, int male, int voice);
  // A sound resource of the skin at volume 100 and normal speed.
  virtual void PlayTableSound(const char* name);
  void DrawAttention();

  // --- settings and skin ---
  void LoadSettings();
  void ApplySound();
  void SetSkin(uint8_t skin);
  // The settings dialog's OK with its bit set.
  void TakeSettings(uint32_t bits);

  // --- state, for the table's other parts and the tests ---
  frame::GameFramework* Framework() const { return framework_; }
  GuandanRules& Rules() { return rules_; }
  const GuandanSettings& Settings() const { return settings_; }
  GuandanSettings& MutableSettings() { return settings_; }
  uint32_t Phase() const { return phase_; }
  void SetPhase(uint32_t phase) { phase_ = phase; }
  int32_t TrickOwner() const { return trickOwner_; }
  int32_t TurnSeat() const { return turnSeat_; }
  void SetTurnSeat(int32_t seat) { turnSeat_ = seat; }
  uint32_t SeatStateOf(int seat) const { return seatStates_[seat]; }
  void SetSeatState(int seat, uint32_t state) { seatStates_[seat] = state; }
  uint32_t HandCount(int seat) const { return handCounts_[seat]; }
  void SetHandCount(int seat, uint32_t n) { handCounts_[seat] = n; }
  uint32_t OutCount(int seat) const { return outCounts_[seat]; }
  int32_t RequiredValue(int seat) const { return requiredValues_[seat]; }
  uint32_t TributeRoleOf(int seat) const { return tributeRoles_[seat]; }
  uint32_t Level(int seat) const { return levels_[seat]; }
  uint32_t LevelPlayed() const { return levelPlayed_; }
  int64_t TotalScore(int seat) const { return totalScores_[seat]; }
  int32_t AutoPlayCount() const { return autoPlayCount_; }
  void SetAutoPlayCount(int32_t n) { autoPlayCount_ = n; }
  const messages::TableOptions& Options() const { return tableOptions_; }
  void SetOptions(const messages::TableOptions& options) { tableOptions_ = options; }
  bool TrustOn() const { return trust_ != 0; }
  void SetTrust(bool on) { trust_ = on ? 1 : 0; }
  const std::string& WebAddressAt(int i) const { return webAddresses_[i]; }

  // The controls (per-view ones by view).
  CardArea* Hand(int v) const { return handArea_[v]; }
  SmallCardArea* SmallCards(int v) const { return smallCards_[v]; }
  CardArea* Out(int v) const { return outArea_[v]; }
  CardArea* LastTrick(int v) const { return lastTrickArea_[v]; }
  CardArea* DragArea() const { return dragArea_; }
  CardSprite* DragMarker() const { return dragMarker_; }
  engine::GUI* ReadyMark(int v) const { return readyMark_[v]; }
  engine::GUI* WaitingAnimation(int v) const { return waiting_[v]; }
  engine::GUI* PlayerPanel(int v) const { return playerPanel_[v]; }
  engine::GUI* SexMark(int v) const { return sexMark_[v]; }
  engine::uiTextCtrl* Nickname(int v) const { return nickname_[v]; }
  engine::uiButton* PropsButton(int v) const { return propsButton_[v]; }
  engine::GUI* PlacingMark(int v) const { return placingMark_[v]; }
  engine::GUI* ResistMark(int v) const { return resistMark_[v]; }
  engine::GUI* TributeStateMark(int v) const { return tributeMark_[v]; }
  engine::GUI* AlarmMark(int v) const { return alarmMark_[v]; }
  NumberSprite* CardCount(int v) const { return cardCount_[v]; }
  HWND FaceWindow(int v) const { return faceWindow_[v].get(); }
  PropAnimation* PropAni(int v, int kind) const { return propAni_[v][kind]; }
  engine::GUI* LevelFinger() const { return levelFinger_; }
  engine::GUI* TrustHint() const { return trustHint_; }
  engine::GUI* ConfigHint() const { return configHint_; }
  engine::GUI* TableBackground() const { return tableBack_; }
  engine::GUI* BackgroundPicture() const { return backPicture_; }
  engine::uiTextCtrl* InfoLine() const { return infoLine_; }
  TurnClock* Clock() const { return clock_; }
  EndPanel* End() const { return endPanel_; }
  SettingsPanel* SettingsDialog() const { return settingsPanel_; }
  HistoryPanel* History() const { return history_; }
  ConfirmDialog* LeaveDialog(int i) const { return leaveDialog_[i]; }
  NoticeDialog* Notice(int i) const { return notice_[i]; }
  GiftDialog* Gift() const { return gift_; }
  LevelConfigDialog* LevelConfigPanel() const { return levelConfig_; }
  enum Button {
    kTribute, kReturn, kStart, kPlay, kPass, kMute, kSoundOn, kSortHelp, kLookRequest, kRevokeLook,
    kLastTrickButton, kSortValue, kSortCount, kSortSuit, kTrust, kShowHistory, kHideHistory, kButtonCount
  };
  engine::uiButton* ButtonOf(Button b) const { return buttons_[b]; }

 private:
  bool CreateControls();
  // The view is made before it joins the framework's window: the face
  // windows and the window-on-top state wait for the first size in it.
  void CreateFaceWindows();
  void OnShellReady();
  void ApplyBackground(bool show);
  bool RegisterBackImage(const char* file);
  // The clock at the spot of its remembered view (the view's centre above 3).
  void PlaceClock(int32_t width, int32_t height);
  bool OwnSeatFinished();
  void ShowText(uint32_t colour, const char* text);

  // Handlers; each gets its decoded record (the effects: the table's
  // behaviours).
  void OnHandStart(const messages::HandStart&) {}
  void OnHandEnd(const messages::HandEnd&) {}
  void OnTableSnapshot(const messages::TableSnapshot&) {}
  void OnPlayUpdate(const messages::PlayUpdate&) {}
  void OnTributeStart(const messages::TributeStart&) {}
  void OnTributeHanded(const messages::TributeHanded&) {}
  void OnLookAnswer(const messages::LookAnswer&) {}
  void OnLookRequest(const messages::LookRequest&) {}
  void OnLookRevoke(const messages::LookRevoke&) {}
  void OnLookCards(const messages::LookCards&) {}
  void OnWealthShortage(const messages::WealthShortage&) {}
  void OnWebAddress(const messages::WebAddress& m);
  void OnTableOptions(const messages::TableOptions& m) { tableOptions_ = m; }
  void OnEmoticonChat(const messages::EmoticonChat&) {}
  void OnLevelConfigProposal(const messages::LevelConfigProposal&) {}
  void OnStartEnable() {}
  void OnTaskNotice(const messages::TaskNotice&) {}
  void OnGiftPrompt(const messages::GiftPrompt&) {}
  void OnMuteNotice(const messages::MuteNotice&) {}
  void OnCardReveal(const messages::CardReveal&) {}
  void OnLevelSide(const messages::LevelSide&) {}
  void OnInfoText(const messages::InfoText& m);
  void OnStartCountdown(const messages::StartCountdown&) {}

  frame::GameFramework* framework_ = nullptr;
  GuandanRules rules_{};
  GuandanSettings settings_;
  bool created_ = false;
  bool shellReady_ = false;

  // Table state, by server seat.
  uint32_t phase_ = 0;
  int32_t trickOwner_ = -1, turnSeat_ = -1;
  GuandanCard hands_[kViews][27] = {};
  uint32_t handCounts_[kViews] = {};
  GuandanCard outCards_[kViews][27] = {};
  uint32_t outCounts_[kViews] = {};
  GuandanCard lastTrick_[kViews][27] = {};
  uint32_t lastTrickCounts_[kViews] = {};
  GuandanCard topPlay_[27] = {};
  uint32_t topCount_ = 0;
  uint32_t seatStates_[kViews] = {};
  uint32_t tributeRoles_[kViews] = {};
  uint32_t receivedRoles_[kViews] = {};
  int32_t requiredValues_[kViews] = {-1, -1, -1, -1};
  uint32_t levels_[kViews] = {2, 2, 2, 2};
  uint32_t levelPlayed_ = 2;
  uint8_t levelPassed_ = 0;
  uint8_t configAnswered_ = 0;
  int32_t autoPlayCount_ = 0;
  uint8_t trust_ = 0;
  int64_t lastScores_[kViews] = {};
  int64_t totalScores_[kViews] = {};
  messages::TableOptions tableOptions_{};
  LevelConfig levelConfigRecord_{};
  std::array<std::string, messages::kWebAddresses> webAddresses_;
  uint8_t ownMuted_ = 0;
  uint64_t menuPlayer_ = 0;

  // Controls, in creation order.
  engine::GUI* readyMark_[kViews] = {};
  engine::GUI* playerPanel_[kViews] = {};
  engine::GUI* sexMark_[kViews] = {};
  engine::uiTextCtrl* nickname_[kViews] = {};
  engine::uiButton* propsButton_[kViews] = {};
  engine::GUI* placingMark_[kViews] = {};
  engine::GUI* resistMark_[kViews] = {};
  engine::GUI* tributeMark_[kViews] = {};
  engine::GUI* alarmMark_[kViews] = {};
  NumberSprite* cardCount_[kViews] = {};
  engine::GUI* waiting_[kViews] = {};
  ChildWindow faceWindow_[kViews];
  engine::GUI* tableBack_ = nullptr;
  engine::GUI* infoBack_ = nullptr;
  engine::GUI* ourLevel_ = nullptr;
  engine::GUI* theirLevel_ = nullptr;
  engine::GUI* currentLevel_ = nullptr;
  engine::GUI* levelFinger_ = nullptr;
  engine::GUI* trustHint_ = nullptr;
  engine::GUI* configHint_ = nullptr;
  HistoryPanel* history_ = nullptr;
  SettingsPanel* settingsPanel_ = nullptr;
  ConfirmDialog* leaveDialog_[2] = {};
  GiftDialog* gift_ = nullptr;
  EndPanel* endPanel_ = nullptr;
  TurnClock* clock_ = nullptr;
  NoticeDialog* notice_[2] = {};
  PlayerInfoPanel* playerInfo_ = nullptr;
  CardArea* handArea_[kViews] = {};
  SmallCardArea* smallCards_[kViews] = {};
  CardArea* dragArea_ = nullptr;
  CardSprite* dragMarker_ = nullptr;
  CardArea* outArea_[kViews] = {};
  CardArea* lastTrickArea_[kViews] = {};
  engine::uiButton* buttons_[kButtonCount] = {};
  engine::GUI* taskNotice_ = nullptr;
  PropAnimation* propAni_[kViews][4] = {};
  PropsItemList* itemList_ = nullptr;
  engine::GUI* backPicture_ = nullptr;
  LevelConfigDialog* levelConfig_ = nullptr;
  engine::uiTextCtrl* infoLine_ = nullptr;
};

}  // namespace guandan
