// MahjongGameArea: the two-player mahjong table as the framework's game
// view. It owns the rules state, builds every control of the table, takes
// the game messages and the framework's player and countdown events, and
// keeps the seats' tile areas filled from the table record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/tick_timer.h"
#include "frame/framework/game_area.h"
#include "frame/framework/game_framework.h"
#include "mahjong/game_state.h"
#include "mahjong/table/deal_animation.h"
#include "mahjong/table/game_messages.h"
#include "mahjong/table/tile_areas.h"
#include "mahjong/table/tile_sprite.h"

namespace engine {
class uiButton;
}

namespace frame {
class GameFramework;
class Player;
}  // namespace frame

namespace mahjong {

class ActionBar;
class AngleLabel;
class ClaimChoiceList;
class ClockPanel;
class LastTilePanel;
class SelectionBandLayer;
class SetupPanel;
class TableMessageBox;
class TipPanel;
class TrustMarker;

// The version the view reports to the handshake.
inline constexpr uint32_t kMahjongGameVersion = 0x07286F34u;

// The client settings (Config.ini [GAME]), constructor values.
struct MahjongSettings {
  int32_t sound = 1;        // SND
  int32_t animation = 0;    // ANI
  int32_t alwaysOnTop = 0;  // WNDTOP
  int32_t flash = 1;        // WNDFLASH
  int32_t jump = 0;         // WNDJUMP
  int32_t screen = 1;       // SCREEN
};

class MahjongGameArea : public frame::GameArea, public DealAnimationView {
 public:
  MahjongGameArea();
  ~MahjongGameArea() override;

  // --- element ---
  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float seconds) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnKey(UINT key, LPARAM lparam, BOOL down) override;
  // Keeps a dragged panel within the view.
  void OnChildDragging(engine::GUI* sender, POINT* shellPosition) override;
  LRESULT OnNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  // --- game view (names of the framework's contract) ---
  int OnGamePacket(uint16_t id, const uint8_t* payload, uint16_t size) override;
  int Reserved2(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;
  int OnControlEvent(uint32_t code, uint32_t a, uint32_t b, const char* kind, int id,
                     const char* keyword) override;
  int OnChatSend(uint32_t colour, const char* text) override;
  int OnSystemText(uint32_t colour, const char* text) override;
  // 0 when flag is 0, the player sits at `seat` and is not a looker-on.
  int MatchPlayer(uint32_t flag, uint32_t seat, void* context, frame::Player* player) override;
  // A player added or updated: name label and start sign.
  int OnPlayerEnter(uint32_t low, uint32_t high, uint32_t zero) override;
  // A player came in: the chat line and the start button.
  int OnPlayerEvent6(uint32_t low, uint32_t high, uint32_t value) override;
  int OnPlayerLeave(uint32_t low, uint32_t high, const uint8_t* rest) override;
  // A player is ready: his start sign.
  int OnPlayerEvent8(uint32_t low, uint32_t high, uint32_t value) override;
  // A player's start countdown begins; `a` is the seconds.
  int OnPlayerEvent9(uint32_t low, uint32_t high, uint32_t b, uint32_t a) override;
  int OnCountdownTick(int32_t id, int32_t seconds) override;
  int Reserved13(uint32_t a, uint32_t b, uint32_t c) override;
  // Where the framework puts a player's video window.
  int GetVideoPanelPlacement(uint32_t low, uint32_t high, frame::VideoPanelPlacement* out) override;
  int OnPlayerMenu(uint32_t command, uint32_t low, uint32_t high) override;
  void GetGameVersion(uint32_t* version) override;
  void OnLayoutChanged() override;
  // The title bar's help button is disabled while there is no help address.
  void OnFrameworkPanelsCreated() override;

  // The game messages: 1 taken, 0 refused or not listed.
  int OnGameMessage(uint16_t id, const uint8_t* body, uint16_t size);

  // --- seats and players ---
  int16_t GetSelfSeat();
  int16_t ToViewSeat(int16_t serverSeat);
  int16_t ToServerSeat(int16_t viewSeat);
  frame::Player* GetSelfPlayer();
  frame::Player* GetSeatPlayer(int16_t serverSeat);
  frame::Player* GetViewSeatPlayer(int16_t viewSeat);
  // 1 large tiles (framework window at least 1014 x 758), else 2.
  uint8_t GetTileSizeKind();
  void RelayoutSeat(int viewSeat);
  void ResetTableView();

  // --- the seats' tile areas ---
  void ShowSeatHand(int viewSeat, const MeldEntry* melds, int meldCount, const MahjongTile* concealed,
                    int concealedCount, MahjongTile drawn, int drawnFlag);
  void RefreshHand(int viewSeat);
  void RefreshFlowers(int viewSeat);
  void RebuildDiscardPile(int viewSeat);
  void RestyleAreas();

  // --- voices and table sounds ---
  // "game.snd_W_"/"game.snd_M_" + name by the speaker's gender; nothing for
  // a null speaker.
  void PlayVoice(frame::Player* speaker, std::string_view name);
  // An engine sound resource by its full name ("game.snd_end").
  void PlayTableSound(std::string_view name);
  // A discard said aloud by the chance of the table's configuration.
  void SayTile(MahjongTile tile, frame::Player* speaker);

  // --- deal animation and discard flight ---
  void ShowFrame(const DealFrame& frame) override;
  void Finished() override;
  const DealAnimation& Deal() const { return deal_; }
  MahjongTile PendingTile(int v) const { return pendingTile_[v]; }
  const engine::TickTimer& PendingTimer(int v) const { return pendingTimer_[v]; }

  // --- settings and title bar ---
  // Config.ini [GAME] over the values held (kept when the file cannot be
  // read), then the sound switch and the topmost state applied.
  void LoadSettings();
  // SCREEN from the framework's width, the six keys written into
  // Config.ini, every other key and section kept.
  void SaveSettings();
  void ApplyTopmost(int32_t flag);
  void ApplySound();
  // Brings the window forward and flashes it as the settings ask.
  void NoticeTurn();
  // A web address of the title bar opened through the shell's "open";
  // anything but an http or https address is refused and logged.
  void OpenAddress(const std::string& address);
  const std::string& HelpAddress() const { return helpAddress_; }
  TableMessageBox* ExitPanel() const { return exitPanel_; }
  SetupPanel* SettingsPanel() const { return settingsPanel_; }

  // --- state, for the table's other parts and the tests ---
  MahjongGameState& GameState() { return gameState_; }
  const MahjongSettings& Settings() const { return settings_; }
  frame::GameFramework* Framework() const { return framework_; }
  uint8_t Phase() const { return phase_; }
  uint8_t CountdownSeat() const { return countdownSeat_; }
  int32_t TurnSeconds() const { return turnSeconds_; }
  uint32_t BaseScoreValue() const { return baseScore_; }
  const messages::TableConfig& TableConfiguration() const { return tableConfig_; }
  const std::string& AdAddress() const { return adAddress_; }
  const std::string& PayAddress() const { return payAddress_; }
  const std::string& ShopAddress() const { return shopAddress_; }
  bool ExchangeClosed() const { return exchangeClosed_ != 0; }
  bool TrustOn() const { return trustOn_ != 0; }
  bool Busy() const { return busy_ != 0; }
  bool DealArmed() const { return deal_.IsArmed(); }

  HandArea* Hand(int v) const { return handArea_[v]; }
  DiscardPile* Pile(int v) const { return discardPile_[v]; }
  ShowingTile* Showing(int v) const { return showingTile_[v]; }
  WallArea* Wall(int v) const { return wall_[v]; }
  HandRow* Flowers(int v) const { return flowerArea_[v]; }
  engine::GUI* BankerSign(int v) const { return bankerSign_[v]; }
  engine::GUI* StartSign(int v) const { return startSign_[v]; }
  engine::GUI* WaitSign(int v) const { return waitSign_[v]; }
  AngleLabel* NameLabel(int v) const { return nameLabel_[v]; }
  engine::GUI* SeatWindSign(int v) const { return seatWindSign_[v]; }
  ClockPanel* Clock() const { return clock_; }
  engine::uiButton* StartButton() const { return startButton_; }
  engine::uiButton* ExchangeButton() const { return exchangeButton_; }
  engine::uiButton* StartSortButton() const { return startSortButton_; }
  engine::uiButton* EndSortButton() const { return endSortButton_; }
  engine::uiButton* ThrowDiceButton() const { return throwDiceButton_; }
  ActionBar* Actions() const { return actionBar_; }
  TableMessageBox* NoticePanel() const { return noticePanel_; }
  TrustMarker* TrustPanel() const { return trustPanel_; }
  engine::GUI* ExchangeWaitLabel() const { return exchangeWaitLabel_; }
  engine::GUI* AutoPlayLabel() const { return autoPlayLabel_; }

  // --- the player's actions (mahjong_game_area_actions.cpp) ---
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  // The start button's action: reset, ready, the button hidden.
  void PressStart();
  // The picture of action 0 chow, 1 pung, 2 kong, 5 ready hand or 6 win in
  // the female or male look; false (nothing shown) for other actions.
  bool ShowActionPicture(int action, bool female);
  void StopAutoPlay();
  // The concealed-tile clicks of the open exchange; the tiles collected.
  const int32_t* ExchangeClicks() const { return exchangeClicks_; }
  int ExchangeCount() const { return exchangeCount_; }
  ClaimChoiceList* ClaimList() const { return claimList_; }
  TrustMarker* AutoPlayPanel() const { return trustPanel_; }
  LastTilePanel* SeaBottomDialog() const { return seaBottomDialog_; }
  engine::GUI* ActionPicture() const { return actionPicture_; }
  engine::GUI* Die(int i) const { return die_[i]; }
  engine::GUI* WaitOrderSign(int v) const { return waitOrderSign_[v]; }
  engine::GUI* SortReminder() const { return sortReminder_; }
  engine::GUI* ResultPanel() const { return resultPanel_; }
  TipPanel* TipBubble(int i) const { return tipBubble_[i]; }
  SelectionBandLayer* Cover() const { return cover_; }
  // A body sent to the server through the framework; 0 without one.
  template <class Body>
  int SendToServer(const Body& body) {
    const std::vector<uint8_t> bytes = messages::EncodeBody(body);
    if (!framework_ || bytes.empty()) return 0;
    return framework_->SendGameData(Body::kId, bytes.data(), static_cast<uint16_t>(bytes.size()));
  }

 private:
  bool CreateControls();
  template <class T>
  T* AddControl(T* control, const char* name, const char* look, bool visible, bool enabled);
  engine::GUI* AddPicture(const char* name, const char* look, bool visible, bool enabled);
  engine::uiButton* AddButton(const char* name, const char* style);
  void LayoutTable(int32_t width, int32_t height);
  void PlaceButtons();
  int32_t FrameworkWidth();
  // The first x of the view clear of the video panels of a wide window
  // (with a gap); 0 in a narrow window, which shows none.
  int32_t ClearOfVideoPanels();
  int32_t FrameworkHeight();
  void ShowChatLine(uint32_t colour, const std::string& text);
  bool SelfIsSeated();
  int ViewSeatOfPlayer(frame::Player* player);

  // Handlers; each gets a body of its id's exact size.
  int OnNewHand();
  int OnRulesOptions(const messages::RulesOptions& m);
  int OnHandSetup(const messages::HandSetup& m);
  int OnLastAction(const messages::LastAction& m);
  int OnTableConfig(const messages::TableConfig& m);
  int OnDealTiles(const messages::DealTiles& m);
  int OnGamePhase(const messages::GamePhase& m);
  int OnActionAnnounce(const messages::ActionAnnounce& m);
  int OnJokerTiles(const messages::JokerTiles& m);
  int OnDiceResult(const messages::DiceResult& m);
  int OnThrowDice(const messages::ThrowDice& m);
  int OnFlowerList(const messages::FlowerList& m);
  int OnSeatHand(const messages::SeatHand& m);
  int OnDiscardList(const messages::DiscardList& m);
  int OnActionOptions(const messages::ActionOptions& m);
  int OnFlowerReplace(const messages::FlowerReplace& m);
  int OnTileDiscard(const messages::TileDiscard& m);
  int OnDrawTile(const messages::DrawTile& m);
  int OnPageAddresses(const messages::PageAddresses& m);
  int OnPendingDiscard(const messages::PendingDiscard& m);
  int OnWallTiles(const messages::WallTiles& m);
  int OnTurnTimer(const messages::TurnTimer& m);
  int OnTrustState(const messages::TrustState& m);
  int OnWaitDeclared(const messages::WaitDeclared& m);
  int OnExchangeWait(const messages::ExchangeWait& m);
  int OnAllowedDiscards(const messages::AllowedDiscards& m);
  int OnSeaBottomOffer(const messages::SeaBottomOffer& m);
  int OnHandResult(const messages::HandResult& m);
  // The player's actions (mahjong_game_area_actions.cpp).
  bool OnActionNotify(engine::GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam);
  bool HandInPlay();
  void EnterSortMode();
  void LeaveSortMode();
  void OpenExchange();
  void OnOwnTileClicked(HandRow* row, TileSprite* sprite);
  void SendExchange();
  void DiscardTile(MahjongTile tile);
  // The candidates of chow (0), pung (1) or kong (2); false when the hand
  // or the option does not allow the action.
  bool ClaimCandidates(int index, std::vector<MeldEntry>* out);
  // One candidate: highlighted, or claimed; several: the choice list.
  void PreviewOrClaim(int index, bool claim);
  void SendClaim(const MeldEntry& candidate);
  void HighlightCandidate(const MeldEntry& candidate);
  void FillClaimList(const std::vector<MeldEntry>& candidates);
  void OnActionButton(int index);
  // The picture of a seat's action in its player's look.
  void AnnounceSeatAction(int16_t serverSeat, int action);
  void OnAnimationEnded(engine::GUI* sender);
  // The seat's discard in flight into its pile at once.
  void FlushDiscard(int viewSeat);
  void AppendToPile(int viewSeat, MahjongTile tile);
  // The settings panel took its values (1574).
  void TakeSettingsPanel();
  // The settings panel with the five values, centred and raised.
  void ShowSettingsPanel();
  // Layout.ini [TITLEBAR] "ButtonHelp.Url".
  void ReadHelpAddress();
  // The settings panel's OK (1574); true when taken.
  bool OnSettingsNote(engine::GUI* sender, uint32_t code);

  frame::GameFramework* framework_ = nullptr;
  MahjongSettings settings_;
  uint8_t countdownSeat_ = 2;
  int32_t turnSeconds_ = 0;
  MahjongTile pendingTile_[2] = {};
  engine::TickTimer pendingTimer_[2];
  std::string adAddress_, payAddress_, shopAddress_;
  uint8_t busy_ = 0;
  DealAnimation deal_;
  int32_t exchangeClosed_ = 1;
  uint8_t exchangeCount_ = 0;
  MahjongTile exchangeTiles_[messages::kConcealedRoom] = {};
  int32_t exchangeClicks_[messages::kConcealedRoom] = {};
  messages::TableConfig tableConfig_{};
  uint32_t baseScore_ = 0;
  uint8_t phase_ = 0;
  uint8_t trustOn_ = 0;
  MahjongGameState gameState_;
  std::string helpAddress_;

  // Controls, in creation order; per-seat ones are indexed by view seat.
  engine::GUI* background_[9] = {};
  engine::GUI* logo_ = nullptr;
  SelectionBandLayer* cover_ = nullptr;
  AngleLabel* nameLabel_[2] = {};
  engine::GUI* startSign_[2] = {};
  engine::GUI* seatWindSign_[2] = {};
  engine::GUI* die_[2] = {};
  ClockPanel* clock_ = nullptr;
  engine::uiButton* startButton_ = nullptr;
  engine::uiButton* startSortButton_ = nullptr;
  engine::uiButton* endSortButton_ = nullptr;
  engine::uiButton* throwDiceButton_ = nullptr;
  ActionBar* actionBar_ = nullptr;
  TableMessageBox* exitPanel_ = nullptr;
  TableMessageBox* noticePanel_ = nullptr;
  ClaimChoiceList* claimList_ = nullptr;
  WallArea* wall_[2] = {};
  DiscardPile* discardPile_[2] = {};
  HandArea* handArea_[2] = {};
  HandRow* flowerArea_[2] = {};
  engine::GUI* bankerSign_[2] = {};
  engine::GUI* waitSign_[2] = {};
  ShowingTile* showingTile_[2] = {};
  engine::GUI* actionPicture_ = nullptr;
  engine::GUI* exchangeWaitLabel_ = nullptr;
  engine::GUI* autoPlayLabel_ = nullptr;
  engine::uiButton* exchangeButton_ = nullptr;
  engine::GUI* resultPanel_ = nullptr;
  SetupPanel* settingsPanel_ = nullptr;
  TrustMarker* trustPanel_ = nullptr;
  TipPanel* tipBubble_[4] = {};
  engine::GUI* sortReminder_ = nullptr;
  engine::GUI* waitOrderSign_[2] = {};
  LastTilePanel* seaBottomDialog_ = nullptr;
  bool created_ = false;
};

}  // namespace mahjong
