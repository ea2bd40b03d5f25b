// LandlordTableView: the doudizhu game view on the game-logic area. It
// builds the table's elements, lays them out for any size, turns the game
// messages 15 to 34 into what the table shows and says, and the player's
// buttons and cards into the messages it sends through the frame.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "doudizhu/engine/logic/game_logic_area.h"
#include "doudizhu/engine/scene/scene_functions.h"
#include "doudizhu/engine/widgets/widgets.h"
#include "doudizhu/rules/hints.h"
#include "doudizhu/table/card_area.h"
#include "doudizhu/table/game_messages.h"
#include "doudizhu/table/magic_player.h"
#include "doudizhu/table/magic_shows.h"
#include "doudizhu/table/table_dialogs.h"
#include "doudizhu/table/table_panels.h"
#include "doudizhu/table/table_settings.h"
#include "doudizhu/table/table_widgets.h"

namespace doudizhu {

inline constexpr uint32_t kLandlordTableVersion = 120081117;
// One past the last valid position: the per-position arrays have three elements, 0 to 2, so a
// field that may hold this value has to be tested before it is used as an index.
inline constexpr uint8_t kNoPosition = 3;

// The buttons: bits 0 to 11 of the masks of message 25, then the start
// button.
enum TableButton : int {
  // The value of each of the first twelve entries is its bit number in the message's masks, so
  // reordering them or inserting one changes what the server's masks mean. For example kButtonPlay
  // is 10 and answers to 1 << 10, 0x400.
  kButtonNoBid = 0,
  kButtonBidOne,
  kButtonBidTwo,
  kButtonBidThree,
  kButtonNoRob,
  kButtonRob,
  kButtonNoDouble,
  kButtonDouble,
  kButtonShowCards,
  kButtonPass,
  kButtonPlay,
  kButtonHint,
  kButtonStart,
  // Comes to 13 and sizes buttons_, so it has to stay last.
  kButtonCount,
};

using engine::SceneFont;

// Messages name a player by seat, while the elements are kept in arrays by position, so a seat has
// to go through PositionOf before it picks an element. Incoming bodies reach the private handlers
// as the decoded structs of game_messages.h, and the Encode functions there build the bodies for
// Send.
class LandlordTableView : public engine::GameLogicArea {
 public:
  static const engine::EngineTypeInfo kTypeInfo;
  static engine::GameLogicArea* Make();

  LandlordTableView();
  ~LandlordTableView() override;
  const engine::EngineTypeInfo* GetTypeInfo() const override;
  int OnCreate(int32_t width, int32_t height) override;
  int OnUpdate(float seconds) override;
  int OnSize(int32_t width, int32_t height) override;
  // Both dialogs report with the same code, 3026, so the sender has to be looked at as well: a 1
  // is OK from the quit question, but from the settings it is a flag word with only sound on.
  void OnNotify(engine::GUI* sender, int32_t code, WPARAM wparam, LPARAM lparam) override;
  void OnChildDragging(engine::GUI* child, int32_t* x, int32_t* y) override;

  // The bytes come as they were posted with PostGameLogicMsg. The decoders return an empty
  // optional for a body that is not of the exact size, so a result has to be tested before it is
  // read.
  int OnGameLogicMsg(int32_t id, const void* data, int32_t size) override;
  int LoadMagicList() override;
  int ConfirmQuit() override;
  void ShowSettings() override;
  void OpenUrl(const char* text) override;
  void OnSeatChanged(int32_t position, int32_t game_on) override;
  void StartWaitCountdown(int32_t position, int32_t seconds) override;
  void OnCountdown(int32_t timer, int32_t remaining) override;
  void PlayMagicShow(int32_t from, int32_t to, int32_t command) override;
  int GetTitlePosX() override { return 115; }
  int GetTitlePosY() override { return 7; }
  // The one setting outside the settings dialog's flag word, which has bits for the other four
  // only: sound and topmost on give 1 + 4 = 5 whatever this value is.
  int GetScreenSetting() override { return settings_.screen; }
  uint32_t GetGameVersion() override { return kLandlordTableVersion; }

  // The folder Config.ini and "swf\list.xml" are read from (the client's;
  // tests give their own).
  static void UseClientFolder(const std::string& folder);

  // The own actions (the buttons' and the right click's).
  void PressButton(int button);
  void OnOwnHandRightClick();

  // What the tests look at.
  engine::GUI* logo() const { return logo_; }
  // Like the other accessors by position, this indexes without a check: only 0 to 2 are valid, and
  // kNoPosition is not.
  engine::GUI* waiting(int position) const { return waiting_[position]; }
  engine::GUI* start_sign(int position) const { return start_signs_[position]; }
  engine::GUI* rob_sign(int position) const { return rob_signs_[position]; }
  engine::GUI* double_sign(int position) const { return double_signs_[position]; }
  engine::GUI* auto_sign() const { return auto_sign_; }
  engine::GUI* landlord_sign() const { return landlord_sign_; }
  engine::GUI* bid_number() const { return bid_number_; }
  engine::GUI* double_animation() const { return double_animation_; }
  engine::GUI* magic_path() const { return magic_path_; }
  MagicPlayer* magic_player(int position) const { return magic_players_[position]; }
  CardArea* hand(int position) const { return hands_[position]; }
  CardArea* played(int position) const { return played_[position]; }
  CardArea* bottom() const { return bottom_; }
  PlayerInfo* info(int position) const { return infos_[position]; }
  TableClock* clock() const { return clock_; }
  engine::uiTextCtrl* info_line() const { return info_line_; }
  engine::GlyphFont* float_font() const { return float_font_.get(); }
  engine::uiButton* button(int which) const { return buttons_[which]; }
  EndPanel* end_panel(bool wealth) const { return end_panels_[wealth ? 1 : 0]; }
  MessageDialog* quit_dialog() const { return quit_dialog_; }
  SettingsDialog* settings_dialog() const { return settings_dialog_; }
  const TableSettings& settings() const { return settings_; }
  const std::vector<CardByte>& last_play() const { return last_play_; }
  uint8_t last_leader() const { return last_leader_; }
  uint8_t phase() const { return phase_; }
  uint8_t turn_seat() const { return turn_seat_; }
  uint8_t landlord_position() const { return landlord_position_; }
  uint8_t start_wait_position() const { return start_wait_position_; }
  int32_t bid() const { return bid_; }
  int32_t multiple() const { return multiple_; }
  const HintList& hints() const { return hints_; }
  size_t deal_queue(int position) const { return deal_queues_[position].size(); }

 private:
  // Asked for anew at each call, so the view keeps no pointer that could go stale when the
  // services change.
  engine::FrameServices* Frame() const { return engine::GetFrameServices(); }
  void Say(const std::string& text, int kind);
  engine::SeatPlayer* PlayerAt(int position) const;
  int PositionOf(int seat) const;
  bool OwnTurnBlocked() const { return GetOwnRole() == 0 || GetOwnRole() == 3; }
  void ResetTable();
  void HideMaskButtons();
  void RewriteInfoLine();
  // The landlord and the scores of 20, 33 and the snapshot; the info line.
  void SetScores(uint8_t landlord_seat, int32_t base_score, int32_t base_wealth, int32_t bid, int32_t multiple);
  void SortHand(int position);
  void Send(uint16_t id, const std::vector<uint8_t>& body);
  // EncodePlay cuts a play at 20 cards, so a larger count would not be sent whole.
  void SendPlay(const CardByte* cards, int32_t count);
  bool OwnPlayAllowed() const;
  void UpdatePlayButton();

  void OnFloatingText(const FloatingTextMessage& m);
  void OnGameStart();
  // Scores follow only with result 0; results 1 and 2 have to be told apart before the score
  // arrays are used.
  void OnGameEnd(const GameEndMessage& m);
  void OnLandlord(const LandlordMessage& m);
  // The hands and played lists are in seat order, while hands_ and played_ are in position order,
  // so copying index to index would show cards at the wrong player.
  void OnSnapshot(const SnapshotMessage& m);
  void OnScoreState(const ScoreState& m);
  void OnPeekBottom(const PeekBottomMessage& m);
  void OnPhase(uint8_t phase);
  // The two masks are separate, so a button can be shown yet disabled. With seat 1, seconds 15 and
  // both masks 7, bits 0 to 2 are set: no bid, bid one and bid two are visible and enabled for
  // seat 1's 15 seconds.
  void OnTurn(const TurnMessage& m);
  void OnCardPacket(const CardPacketMessage& m);
  // An empty card list is a pass, not a malformed message.
  void OnPlay(const PlayMessage& m);
  void OnBid(const SeatValueMessage& m);
  // Messages 29, 30 and 31 share one layout and one struct with the bid, so the compiler cannot
  // catch a message handed to the wrong handler; only the id tells them apart.
  void OnRob(const SeatValueMessage& m);
  void OnDouble(const SeatValueMessage& m);
  void OnMultiple(const SeatValueMessage& m);
  void OnShowCards(uint8_t seat);
  void DealStep();
  void LayoutPosition(int position);

  // A picture of `animation` (its first frame), hidden unless asked.
  engine::GUI* AddPicture(const char* name, const char* animation, bool shown, bool mouse);
  void PlaceSigns();

  engine::GUI* logo_ = nullptr;
  std::array<engine::GUI*, 3> waiting_{};
  std::array<engine::GUI*, 3> start_signs_{};
  std::array<engine::GUI*, 3> rob_signs_{};
  std::array<engine::GUI*, 3> double_signs_{};
  engine::GUI* auto_sign_ = nullptr;
  engine::GUI* landlord_sign_ = nullptr;
  engine::GUI* bid_number_ = nullptr;
  engine::GUI* double_animation_ = nullptr;
  engine::GUI* magic_path_ = nullptr;
  std::array<MagicPlayer*, 3> magic_players_{};
  std::array<PlayerInfo*, 3> infos_{};
  std::array<CardArea*, 3> hands_{};
  std::array<CardArea*, 3> played_{};
  CardArea* bottom_ = nullptr;
  engine::uiTextCtrl* info_line_ = nullptr;
  TableClock* clock_ = nullptr;
  std::array<EndPanel*, 2> end_panels_{};
  std::array<engine::uiButton*, kButtonCount> buttons_{};
  MessageDialog* quit_dialog_ = nullptr;
  SettingsDialog* settings_dialog_ = nullptr;

  // 宋体 12 of the name boxes and end panels, 黑体 16 of the info line,
  // 宋体 24 of the floating texts (null where the scene cannot make them).
  SceneFont small_font_;
  // Members are destroyed before the base class's destructor runs, and SetFont of the name boxes
  // and end panels takes a plain pointer, so no element may use these fonts once the view's
  // members are gone.
  SceneFont info_font_;
  SceneFont float_font_;
  TableSettings settings_;
  std::vector<MagicShow> magic_shows_;
  // Plain pointers: clearing or destroying a queue frees no card, so each card taken out has to be
  // given a parent or go back through ReleaseCard, which wants it without one.
  std::array<std::deque<CardElement*>, 3> deal_queues_;
  HintList hints_;
  int32_t options_ = 0;
  uint8_t phase_ = 0;
  uint8_t start_wait_position_ = kNoPosition;
  uint8_t landlord_position_ = kNoPosition;
  int32_t base_score_ = 0;
  int32_t base_wealth_ = 0;
  int32_t bid_ = 0;
  int32_t multiple_ = 0;
  // Holds a seat, not a position; 3 serves as the empty value here too because seats also run from
  // 0 to 2.
  uint8_t turn_seat_ = kNoPosition;
  // In CardByte form, while a play message carries CardNumber codes, so its cards have to be
  // converted before they are stored or compared here.
  std::vector<CardByte> last_play_;
  uint8_t last_leader_ = kNoPosition;
};

}  // namespace doudizhu
