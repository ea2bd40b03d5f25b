// The main window of the tile-matching client: the game window with every
// control of the game screen, the holder of the start record, the owner of
// the game server link, and the game view (seats, boards, the link timer,
// items, the ready clock, practice).
#pragma once

#include <array>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/core/game_server_link.h"
#include "protocol/launch_block.h"
#include "protocol/shared_store_client.h"
#include "tilematch/board/board_record.h"
#include "tilematch/client/tile_board.h"
#include "tilematch/engine/controls/controls.h"
#include "tilematch/engine/gui/gui.h"
#include "tilematch/game/inner_messages.h"
#include "tilematch/game/view_rules.h"

namespace tilematch::client {

// Declares one object that is at once an engine GUI element, the callback target of the game
// server link and the sink for board events. Window input and child notifications arrive through
// the GUI overrides, server traffic through link overrides such as OnGamePayload, and board
// results through OnLinkRequest and OnTilesLeft. These paths share the state kept here: seat
// views, link timer, item counts and game state. Sending, sound, the clock, the command line and
// closing sit behind protected virtuals, so a subclass can replace them without touching the game
// view.
class GamePanel;
class HitPanel;
class OutlineLabel;
class ResultPanel;
class TextView;
class TimeIndicator;
class uiUserList;

inline constexpr uint32_t kClientVersion = 120090702;
// In 0xAARRGGBB order this is alpha 255, red 255, green 0, blue 0; a value without the top byte
// would have alpha 0.
inline constexpr uint32_t kRedText = 0xFFFF0000;
inline constexpr UINT kNotifyButtonClick = 528;
inline constexpr UINT kNotifyEditEnter = 514;
inline constexpr WORD kNormalCursor = 103;
inline constexpr WORD kTargetCursor = 104;

// The values skip 3. SetGameState takes a plain uint32_t, so the compiler accepts numbers that are
// not listed here.
enum GameState : uint32_t { kGameIdle = 0, kGameOn = 1, kGameClosed = 2, kGameClosing = 4 };

// Config.ini of the program folder, section "CLIENT".
struct ClientSettings {
  // The sense is the reverse of the file's key: "FullScreen" 1 gives 0 here. A default-constructed
  // ClientSettings also has 0, whereas a file without the key gives 1.
  uint32_t windowed = 0;  // 1 when "FullScreen" is 0 or absent
  // Off is -1 and not 0, so test for a positive value; a plain truth test would take off as on.
  // The settings panel reports the same choice as bits: its value 1 means sound 1 and music -1
  // here.
  int32_t sound = 1;      // 1 on, -1 off
  int32_t music = 1;
  static ClientSettings Read(const std::string& path);
  void Write(const std::string& path) const;
};

// With three base classes, the GUI, GameServerLink and BoardEventSink parts can lie at different
// addresses. Convert between them with typed casts; a pointer passed through void* or an LPARAM
// must be cast back to the type it was stored as.
class MainWnd : public engine::GUI, public frame::GameServerLink, public BoardEventSink {
 public:
  // Sizes seats_ and the name array of OnSeatNames, so a change in the game rules reaches both at
  // once.
  static constexpr int kSeats = game::kSeats;
  static constexpr int kItems = game::kItems;
  // Lengths of timerCaps_, timerFills_ and timerSegments_. Valid indices end one below, so the
  // last fill is timerFill(26).
  static constexpr int kTimerCaps = 13, kTimerFills = 27, kTimerSegments = 13;

  explicit MainWnd(QTPInterfaceFn transport);
  ~MainWnd() override;
  static const engine::TypeInfo kTypeInfo;
  const engine::TypeInfo* GetTypeInfo() override;

  BOOL OnCreate(int32_t width, int32_t height) override;
  BOOL OnUpdate(float time) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  void OnKey(UINT key, LPARAM lparam, BOOL down) override;
  void OnParentSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, UINT code, WPARAM wparam, LPARAM lparam) override;
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

  void SetWindowMode(uint32_t mode);
  BOOL QueryClose();
  void SetGameState(uint32_t state);
  // The command line's store key gives the start record; then the link
  // connects to its host and port. 1 when the connection was started.
  virtual BOOL LoadLaunchData();
  // The practice maps (the constructor reads "AllMap.map" of the folder).
  void LoadMaps(const std::string& path) {
    // Starting from an empty library keeps layouts of an earlier call from surviving, so a second
    // call replaces the maps even when the new file brings none.
    maps_ = tilematch::LayoutLibrary{};
    // Nothing is returned from here; mapCount() shows how many layouts are held afterwards.
    maps_.Load(path);
  }

  // One inner message of outer 11200; 1 when taken.
  int HandleInnerMessage(uint16_t id, const uint8_t* body, size_t size);

  // BoardEventSink.
  void OnLinkRequest(uint32_t indexA, uint32_t kindA, uint32_t indexB, uint32_t kindB) override;
  void OnTilesLeft(uint32_t seat, uint32_t count) override;

  // Game view operations.
  const game::PlayerRecord* GetSelfPlayer();
  void RefreshSeat(int seat);
  void DrawTimerBar(uint32_t remaining);
  void StartReadyClock();
  void SetCursorMode(WORD cursor);
  void SendReady();
  // Both arguments are single bytes, so a wider index is cut to its low 8 bits: 256 would arrive
  // as 0.
  void SendItemUse(uint8_t item, uint8_t target);
  void SendChat();
  void StartPractice();
  // The attribute counts the implicit object as argument 1, which makes colour 2, format 3 and the
  // values 4. Text from outside, such as a chat line, belongs behind a "%s" format, since a
  // percent sign in it would otherwise be read as a conversion.
  void AppendText(uint32_t colour, const char* format, ...) __attribute__((format(printf, 3, 4)));

  // What the tests and the window's description read.
  struct SeatView {
    TileBoard* board = nullptr;
    // A seat counts as empty until something sets its state, and its pointers stay null until its
    // controls are assigned.
    uint32_t state = game::kSeatEmpty;
    OutlineLabel* nickname = nullptr;
    OutlineLabel* level = nullptr;
    GUI* panel = nullptr;      // "backplayer"
    GUI* stateMark = nullptr;  // "playerstate"
    OutlineLabel* tileCount = nullptr;
    engine::uiButton* handIcon = nullptr;
    engine::uiButton* obstacleIcon = nullptr;
    engine::uiButton* speedIcon = nullptr;
  };
  // Gives a reference into seats_, not a copy, so later changes show through it. The index is not
  // checked and must lie from 0 to kSeats - 1.
  const SeatView& seat(int i) const { return seats_[i]; }
  TileBoard* ownBoard() const { return board_; }
  uiUserList* userList() const { return userList_; }
  TextView* textView() const { return textView_; }
  engine::uiEditCtrl* chatInput() const { return chatInput_; }
  // No range check here or in the other indexed getters; item indices run from 0 to kItems - 1,
  // and the result is null before the button is assigned.
  engine::uiButton* itemButton(int i) const { return itemButtons_[i]; }
  OutlineLabel* itemCountLabel(int i) const { return itemCounts_[i]; }
  engine::uiButton* button(const char* name) const;
  GUI* timerMarker() const { return timerMarker_; }
  GUI* timerCap(int i) const { return timerCaps_[i]; }
  GUI* timerSegment(int i) const { return timerSegments_[i]; }
  GUI* timerFill(int i) const { return timerFills_[i]; }
  TimeIndicator* readyClock() const { return clock_; }
  ResultPanel* endPanel() const { return endPanel_; }
  HitPanel* hintPanel() const { return hintPanel_; }
  GamePanel* settingsPanel() const { return settingsPanel_; }
  GamePanel* helpPanel() const { return helpPanel_; }
  GUI* waitBanner() const { return waitBanner_; }
  GUI* hand() const { return hand_; }
  engine::uiButton* obstacleEffect() const { return obstacleEffect_; }
  engine::uiButton* speedEffect() const { return speedEffect_; }
  const game::LinkTimer& linkTimer() const { return timer_; }
  uint32_t gameState() const { return gameState_; }
  uint32_t itemTargetMode() const { return targetMode_; }
  bool readyClockOn() const { return readyClockOn_; }
  const ClientSettings& settings() const { return settings_; }
  // Not const, unlike the getters around it, so it cannot be called through a const MainWnd.
  int32_t ownSeat();
  const protocol::LaunchBlock& launchBlock() const { return launch_; }
  size_t mapCount() const { return maps_.layouts().size(); }

 protected:
  // Every inner message goes out here (outer 11201); the send result.
  virtual int SendInner(uint16_t id, const std::vector<uint8_t>& body);
  // Every sound of the game view goes through here.
  virtual void PlayGameSound(const char* name);
  // The program's command line.
  virtual const char* CommandLine();
  // The message box of a refused player connect.
  virtual void ShowLoginFailure();
  // The record read, as LoadLaunchData keeps it.
  void SetLaunchBlock(const protocol::LaunchBlock& block) { launch_ = block; }
  // Posts the close message to the window.
  virtual void PostClose();
  // The tick count in milliseconds.
  virtual uint32_t Now();

  // GameServerLink.
  void OnConnectionState(int event) override;
  // Writes straight through the pointer, which therefore must not be null.
  void GetClientVersion(uint32_t* version) override { *version = kClientVersion; }
  void GetPlayerConnectInfo(frame::PlayerConnectInfo* info) override;
  void OnLoginResult(uint8_t result) override;
  // Here the format is argument 2 and the values start at 3, again counting the implicit object as
  // 1.
  void OnPrintErrorInfo(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  // The size is 16 bits wide, so one payload holds at most 65535 bytes; data must be read within
  // that size.
  void OnGamePayload(uint16_t inner_id, const uint8_t* data, uint16_t size) override;
  // This and the five overrides after it have empty bodies: such payloads are accepted and change
  // nothing in the window.
  void OnPlayerPropsData(const uint8_t*, uint16_t) override {}
  void OnUsePropsResult(const uint8_t*, uint16_t) override {}
  void OnPropsAttributeUpdate(const uint8_t*, uint16_t) override {}
  void OnOtherTimeProps(const uint8_t*, uint16_t) override {}
  void OnHintUseProps(const uint8_t*, uint16_t) override {}
  void OnPlayerFaceFrame(const uint8_t*, uint16_t) override {}

 private:
  BOOL CreateControls();
  int OnFrameworkMessage(uint16_t id, const uint8_t* body, size_t size);
  int OnGameMessage(uint16_t id, const uint8_t* body, size_t size);
  void OnChatLine(const game::ChatLine& line);
  void OnPlayerInfo(const game::PlayerRecord& record);
  void OnPlayerReady(const game::PlayerReady& ready);
  void OnWaitStart();
  void OnGameStart(uint32_t mode);
  void OnGameEnd(const game::GameEnd& end);
  void OnSeatNames(const std::array<std::string, kSeats>& names);
  void OnLink(const game::LinkMessage& link);
  void OnSeatBoard(const game::SeatBoard& board);
  void OnCombo(const game::Combo& combo);
  void OnItemUse(const game::ItemUse& use);
  // The array type fixes the length, so a caller passes a count for every item, not just those
  // that changed.
  void OnItemCounts(const std::array<uint8_t, kItems>& counts);

  void PlaceOtherSeats();
  TileBoard* CreateSmallBoard(int seat);
  void EndIntro();
  void UseBoardItem(int index, bool fromButton);
  void OnItemButton(int index);
  void ChooseTarget(int32_t x, int32_t y);
  void ApplySettings(uint32_t value);
  void StartMusic();
  void StopMusic();
  void HideTimerPieces();
  void SetItemButtonsInput(bool on);
  void FrameCountdown();

  std::string FolderPath(const char* name) const;

  ClientSettings settings_;
  protocol::SharedStoreClient store_;
  // Value-initialised, so launchBlock() can be read before a start record has been stored by
  // SetLaunchBlock.
  protocol::LaunchBlock launch_{};
  tilematch::LayoutLibrary maps_;
  tilematch::BoardRecord record_{};

  uint32_t gameState_ = kGameIdle;
  uint32_t countdown_ = 10;
  uint32_t countdownStamp_ = 0;
  uint32_t musicChannel_ = 0;
  engine::XFont* font_ = nullptr;

  std::array<SeatView, kSeats> seats_{};
  game::LinkTimer timer_;
  bool running_ = false;  // the link timer runs
  // Starts at 255, the opaque end of an 8-bit alpha. Being a signed 32-bit value, it can step
  // below 0 or above 255 without wrapping, so it needs limiting before it is narrowed to a byte.
  int32_t fadeAlpha_ = 255;
  bool fading_ = false;
  uint32_t targetMode_ = 0;
  // One byte per item, so a count tops out at 255, and taking one from 0 would wrap to 255.
  std::array<uint8_t, kItems> counts_{};
  bool readyClockOn_ = false;
  bool intro_ = true;
  HCURSOR normalCursor_ = 0;
  HCURSOR targetCursor_ = 0;

  // These are plain pointers that start null. Code that can run before the controls exist has to
  // test them first.
  GamePanel* settingsPanel_ = nullptr;  // children from here on
  GamePanel* helpPanel_ = nullptr;
  GUI* waitBanner_ = nullptr;
  GUI* back_ = nullptr;
  engine::uiButton* btnMinimize_ = nullptr;
  engine::uiButton* btnRestore_ = nullptr;
  engine::uiButton* btnClose_ = nullptr;
  GUI* startAnimation1_ = nullptr;
  GUI* startAnimation2_ = nullptr;
  GUI* hand_ = nullptr;
  uiUserList* userList_ = nullptr;
  std::array<engine::uiButton*, kItems> itemButtons_{};
  engine::uiButton* obstacleEffect_ = nullptr;
  engine::uiButton* speedEffect_ = nullptr;
  engine::uiButton* scrollUp_ = nullptr;
  engine::uiButton* scrollDown_ = nullptr;
  engine::uiButton* btnHelp_ = nullptr;
  engine::uiButton* btnSetup_ = nullptr;
  TextView* textView_ = nullptr;
  engine::uiEditCtrl* chatInput_ = nullptr;
  std::array<OutlineLabel*, kItems> itemCounts_{};
  TimeIndicator* clock_ = nullptr;
  std::array<GUI*, kTimerCaps> timerCaps_{};
  std::array<GUI*, kTimerFills> timerFills_{};
  std::array<GUI*, kTimerSegments> timerSegments_{};
  GUI* timerMarker_ = nullptr;
  ResultPanel* endPanel_ = nullptr;
  HitPanel* hintPanel_ = nullptr;
  engine::uiButton* btnStart_ = nullptr;
  engine::uiButton* btnPractice_ = nullptr;
  engine::uiButton* btnSendChat_ = nullptr;
  TileBoard* board_ = nullptr;
  // Holds 1023 characters and the terminator. There is one buffer per window, so text in it lasts
  // only until the next write; copy it if it must be kept.
  char printBuffer_[1024] = {};
};

}  // namespace tilematch::client
