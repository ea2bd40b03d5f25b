// TributeCardsGameUI: the guandan table as the framework's game view. It
// owns the rules object and the table state, builds every control of the
// table, takes the game messages and the framework's callbacks, and keeps
// the seats' controls placed for the view's size.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "guandan/cards.h"
#include "guandan/guandan_rules.h"
#include "guandan/table/chat_lists.h"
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
class LookRequestDialog;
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

// The program's folder: its file name up to its last backslash.
std::string ProgramFolder();
// A chat line of the server as markup: "/NNe" and "/Ne" become the
// pictures "<folder>\Emotion\NN.gif", everything else escaped; at most
// 511 characters, stopping before a piece that does not fit.
std::string EmoticonChatMarkup(const char* text, const std::string& folder);
// The information panel's win rate: "0.0%" without wins and losses.
std::string WinRateText(uint32_t wins, uint32_t losses);

// What the escape penalty of leaving a running hand depends on.
struct EscapeInputs {
  uint32_t highestLevel = 2;  // the highest of 2 and the four levels
  uint32_t silver = 0, configured = 0, anonymous = 0, fixedMultiplier = 0;
  int64_t configuredLevel = 0;
  uint8_t levelPassed = 0;
  uint32_t phase = 0;
};
// The multiplier of the penalty; 0 for none.
int32_t EscapeMultiplier(const EscapeInputs& inputs);
// Every byte outside letters, digits and "-._~" as %XX.
std::string PercentEncode(const std::string& value);
// The player page under the base address (with the charm for the own
// player's side bar); each value percent-encoded.
std::string PlayerPageAddress(const std::string& base, const frame::Player& player, bool own, bool withCharm);
// The typed chat's time stamp back to 0 (tests).
void ResetTypedChatStamp();
// Every sound resource the table plays (the voices of both sexes too).
std::vector<std::string> TableSoundNames();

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
  // A prop used (sender and target keys as area and number id, props id,
  // count, text): its animation, in place or flying to the target.
  int OnHintUseProps(uint32_t senderArea, uint32_t senderNumber, uint32_t targetArea, uint32_t targetNumber,
                     uint32_t props, uint32_t count, const char* text) override;              // 22
  int TestGenderByte1(uint8_t sex) override { return sex == 1 || sex == '1'; }               // 25
  int TestGenderByte0(uint8_t sex) override { return sex == 0 || sex == '0'; }               // 26
  int OnUserRowSelected(uint32_t low, uint32_t high) override;                                // 27
  // The player menu of that player (its mute command).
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
  void PlayTableSound(const char* name);
  void DrawAttention();

  // --- the player's actions (buttons, card activation, automatic acts) ---
  void OnStartClicked();
  void PlaySelected(uint8_t automatic);
  void Pass(uint8_t automatic);
  // The tribute and return buttons are one operation.
  void GiveTribute(uint8_t automatic);
  void ReturnTribute(uint8_t automatic) { GiveTribute(automatic); }
  void SortHandByValue();
  void SortHandByCount();
  void SortHandBySuit();
  void RevokeLooks();
  void RequestLook();
  void OnTrustClicked();
  void ShowLastTrick();
  void ShowHistory();
  void HideHistory();
  // The props list for the player of a view: the four gifts and, under its
  // conditions, the request to leave.
  void OpenPropsList(int view);
  // Where prop animations of a view stand; false for another view.
  bool GetPropsAnchor(int view, int32_t* x, int32_t* y);
  void SoundOn();
  void SoundOff();
  // The sound setting, the mute buttons and the shells' mute follow `on`.
  void SetSound(int32_t on);
  // The selection of the own hand checked against the rules (phase 2) or
  // the required tribute card (phase 1); the hit sound with `sound`.
  void CheckSelection(bool sound);
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  BOOL OnUpdate(float seconds) override;

  // --- the player and paste menus ---
  // A popup menu shown at the cursor (its command comes back as a window
  // message of the framework, hook 13).
  virtual void TrackPopupAtCursor(HMENU menu);
  // The chat target field's menu: "&粘贴" (109).
  void ShowPasteMenu();
  // Whether the own player may mute the remembered player: a member, not
  // watching, on a known player who is no member.
  bool MayMuteMenuPlayer();

  // --- the framework's controls ---
  void LeaveTable();
  int32_t CurrentEscapeMultiplier();
  // Saved as "BugImage\<local time>.jpg" under the base folder; the line
  // only on success.
  bool SaveScreenshot();
  // The chat edit's line sent, unless muted or too soon.
  bool SendTypedChat();
  // A server address (0 to 8) given to the web opener, when set.
  void OpenWebPage(int index);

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
  uint32_t TopCount() const { return topCount_; }
  uint8_t LevelPassed() const { return levelPassed_; }
  bool Closing() const { return closing_ != 0; }
  bool OwnMuted() const { return ownMuted_ != 0; }
  bool ConfigAnswered() const { return configAnswered_ != 0; }
  int64_t LastScore(int seat) const { return lastScores_[seat]; }
  const LevelConfig& LevelConfigRecord() const { return levelConfigRecord_; }
  engine::GUI* TaskNoticePanel() const { return taskNotice_; }
  engine::uiTextCtrl* TaskNoticeName() const { return taskName_; }
  engine::GUI* OurLevelPicture() const { return ourLevel_; }
  engine::GUI* TheirLevelPicture() const { return theirLevel_; }
  engine::GUI* CurrentLevelPicture() const { return currentLevel_; }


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
  PlayerInfoPanel* PlayerInfo() const { return playerInfo_; }
  PropsItemList* PropsList() const { return itemList_; }
  QuickPhraseDialog* Phrases() const { return phrases_.get(); }
  ChatTargetDialog* Targets() const { return targets_.get(); }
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

  // Handlers; each gets its decoded record.
  void OnHandStart(const messages::HandStart& m);
  void OnHandEnd(const messages::HandEnd& m);
  void OnTableSnapshot(const messages::TableSnapshot& m);
  void OnPlayUpdate(const messages::PlayUpdate& m);
  void OnTributeStart(const messages::TributeStart& m);
  void OnTributeHanded(const messages::TributeHanded& m);
  void OnLookAnswer(const messages::LookAnswer& m);
  void OnLookRequest(const messages::LookRequest& m);
  void OnLookRevoke(const messages::LookRevoke& m);
  void OnLookCards(const messages::LookCards& m);
  void OnWealthShortage(const messages::WealthShortage& m);
  void OnWebAddress(const messages::WebAddress& m);
  void OnTableOptions(const messages::TableOptions& m);
  void OnEmoticonChat(const messages::EmoticonChat& m);
  void OnLevelConfigProposal(const messages::LevelConfigProposal& m);
  void OnStartEnable();
  void OnTaskNotice(const messages::TaskNotice& m);
  void OnGiftPrompt(const messages::GiftPrompt& m);
  void OnMuteNotice(const messages::MuteNotice& m);
  void OnCardReveal(const messages::CardReveal& m);
  void OnLevelSide(const messages::LevelSide& m);
  void OnInfoText(const messages::InfoText& m);
  void OnStartCountdown(const messages::StartCountdown& m);

  // --- the hand's shared rules ---
  bool IsWatcher() { return GetOwnState() == kWatcherState; }
  bool OwnTurn() { return turnSeat_ >= 0 && turnSeat_ == static_cast<int32_t>(GetOwnSeat()); }
  // Play and pass shown on the own turn of a seat that can play; pass
  // enabled unless the own seat leads.
  void ApplyTurnButtons();
  // A seat's alarm mark shows while it holds 1 to 9 cards.
  void ApplyAlarms();
  // Frame 1 for 5, 2 for 8; any other value frame 0, visibility kept.
  void SetPlacingMark(int view, uint32_t value);
  void ShowLevels();
  void RefreshHistory();
  // The seat's cards in the area (arranged); the own hand takes the wild
  // card first.
  void ShowCards(CardArea* area, const uint8_t* bytes, uint32_t count, GuandanCard* stored);
  // The expiry of countdowns 5 and 6 counted: false (and the game ended)
  // at the fifth automatic action.
  bool CountAutoAction();
  // The candidate of an automatic tribute (role 1) or return (role 2).
  bool TributeCandidate(GuandanCard* out);
  // The candidate alone raised, checked without sound and handed over.
  void HandOverCandidate(const GuandanCard& card);
  void ClockStep(int id, int seconds);
  template <class Body>
  void SendBody(const Body& body);
  // The level configuration answers (1624 and 1625).
  void AnswerLevelConfig(const LevelConfig* chosen);
  void AgreeLevelConfig();
  // A click of one of the table's buttons carried out; false for another
  // sender.
  bool OnButtonClick(engine::GUI* sender);
  // The own hand's card activation (1525).
  void OnCardActivated();
  // The "LeftBarAd" page and the face windows' player pages.
  void RefreshPlayerPages();
  void NavigateFaces();
  // The own-muted flag of the view and of the quick phrases.
  void SetOwnMuted(bool muted);
  // The chat lists at the game window's lower right (the target list by
  // its entries).
  void PlaceChatLists();
  // "所有人" and every other seated player in seat order.
  void FillChatTargets();
  // The animation put with its bottom 91 pixels below the view's anchor.
  void PlaceAtAnchor(PropAnimation* animation, int view);
  // A look-request dialog's answer (1532) sent; the dialog back to its pool.
  void AnswerLookRequest(LookRequestDialog* dialog, bool allow);
  // An item of the props list (4135): the props used on its player.
  void UseChosenProps(uint32_t props, uint64_t key);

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
  uint8_t closing_ = 0;
  uint32_t taskTick_ = 0;
  bool taskCounting_ = false;
  uint64_t menuPlayer_ = 0;
  // The player menu, made once and destroyed with the view.
  struct OwnedMenu {
    HMENU menu = 0;
    ~OwnedMenu();
  } playerMenu_, pasteMenu_;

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
  engine::uiTextCtrl* taskName_ = nullptr;
  engine::uiTextCtrl* taskText_ = nullptr;
  PropAnimation* propAni_[kViews][4] = {};
  PropsItemList* itemList_ = nullptr;
  engine::GUI* backPicture_ = nullptr;
  LevelConfigDialog* levelConfig_ = nullptr;
  engine::uiTextCtrl* infoLine_ = nullptr;
  std::unique_ptr<QuickPhraseDialog> phrases_;
  std::unique_ptr<ChatTargetDialog> targets_;
};

template <class Body>
void TributeCardsGameUI::SendBody(const Body& body) {
  if (!framework_) return;
  const std::vector<uint8_t> bytes = messages::EncodeBody(body);
  framework_->SendGameData(Body::kId, bytes.data(), static_cast<uint16_t>(bytes.size()));
}

}  // namespace guandan
