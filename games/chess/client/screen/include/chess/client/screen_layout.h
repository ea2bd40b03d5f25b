// The chess screen: the elements the game area creates (board panel, rule,
// end and hint panels, end flag, clocks and last-move labels of both view
// sides, piece channel, manual window), the framework controls it looks up,
// and the two layouts (800 and 1024) chosen by the framework's width.
#pragma once

#include "chess/client/client_settings.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/text_ctrl.h"
#include "chess/table/board_view.h"
#include "chess/table/digit_clock.h"
#include "chess/table/manual_window.h"
#include "chess/table/panels.h"

#include <cstdint>
#include <memory>
#include <string>

namespace chess::framework {
class uiGameFramework;
}

namespace chess::client {

using ::chess::engine::GUI;
using ::chess::engine::uiButton;
using ::chess::engine::uiTextCtrl;

// Framework controls by group ("GV" the game window's, "" any) and key.
class ControlFinder {
 public:
  virtual ~ControlFinder() = default;
  virtual GUI* FindControl(const char* group, const char* key) = 0;
};

// The finder over the framework root's windows.
class FrameworkControls : public ControlFinder {
 public:
  explicit FrameworkControls(::chess::framework::uiGameFramework* framework) : framework_(framework) {}
  GUI* FindControl(const char* group, const char* key) override;

 private:
  ::chess::framework::uiGameFramework* framework_;
};

// Widths above this are the large layout.
inline constexpr int32_t kSmallLayoutMaxWidth = 1006;
inline bool IsLargeLayout(int32_t framework_width) { return framework_width > kSmallLayoutMaxWidth; }

// Positions of the manual window and the piece channel.
inline constexpr int32_t kManualWindowWidth = 639, kManualWindowHeight = 570;
inline constexpr int32_t kChannelWidth = 1024, kChannelHeight = 738;
inline constexpr POINT kGameClockAt = {60, 185}, kMoveClockAt = {60, 210}, kLastMoveLabelAt = {94, 25};
inline constexpr int32_t kLastMoveLabelWidth = 65, kLastMoveLabelHeight = 94;
inline constexpr POINT kEndFlagAt = {40, -40};

// One layout's values (the control library's Offset, EndOffset and Size
// where named so).
struct ScreenLayout {
  RECT board;  // left, top, width, height
  const char* mainBack;
  const char* rightBack;
  POINT sidePanel[2];
  POINT panelBarEndOffset, panelBarOffset;
  POINT userListSize;
  POINT chatViewOffset;
  int32_t bufferSpacing;
  POINT bufferOffset;
  POINT readManualOffset;
};
// Index 0 the 800 layout, 1 the 1024 layout.
const ScreenLayout& ScreenLayoutOf(bool large);

// Element names.
inline constexpr char kBoardPanelName[] = "m_lpGame";
inline constexpr char kRulePanelName[] = "规则面板";
inline constexpr char kEndPanelName[] = "结算对话框";
inline constexpr char kEndFlagName[] = "结束标语";
inline constexpr char kEndFlagLook[] = "Game.EndFlag";
inline constexpr char kHintPanelName[] = "提示面板";
inline constexpr char kGameClockName[] = "总时间标识";
inline constexpr char kMoveClockName[] = "剩余时间标识";
inline constexpr char kLastMoveLabelName[] = "棋谱";
inline constexpr char kChannelName[] = "棋子通道";
inline constexpr char kManualWindowTitle[] = "棋谱窗口";
inline constexpr char kMainBackName[] = "背景";
inline constexpr char kRightBackName[] = "右边框背景";

// What the game area holds of its screen; elements belong to the element
// tree, the manual window to this record.
struct ChessScreen {
  ChessScreen();
  ~ChessScreen();
  ChessScreen(const ChessScreen&) = delete;
  ChessScreen& operator=(const ChessScreen&) = delete;

  table::ChessBoardPanel* boardPanel = nullptr;
  table::RulePanel* rulePanel = nullptr;
  table::EndPanel* endPanel = nullptr;
  GUI* endFlag = nullptr;
  table::HintPanel* hintPanel = nullptr;
  uiButton* takeBackButton = nullptr;  // KW_BTN_REPENT
  uiButton* resignButton = nullptr;    // KW_BTN_GIVEUP
  uiButton* drawButton = nullptr;      // KW_BTN_PEACE
  uiButton* readManualButton = nullptr;
  uiButton* loadManualButton = nullptr;
  uiButton* startButton = nullptr;
  // Per view side (0 top, 1 bottom).
  table::DigitClock* gameClock[2] = {};
  table::DigitClock* moveClock[2] = {};
  uiTextCtrl* lastMoveLabel[2] = {};
  table::ChessmanChannel* channel = nullptr;
  // Made by BuildFrameworkParts; null when it could not be made.
  std::unique_ptr<table::ManualWindow> manualWindow;
  std::string helpUrl;
  bool large = true;  // the large-layout decision of the last size change
};

// The top-level window an element is drawn in (the game area's window is a
// child of the program window); 0 without one.
HWND ProgramWindowOf(GUI* element);

// "layout.ini" [TITLEBAR] ButtonHelp.URL; empty without the file or key.
std::string ReadHelpUrl(const char* layout_path);

// The area's first part (its OnCreate): help address, board panel (shown,
// `mover` its and its view's listener), the action, manual and start
// buttons, the rule and end panels with the end flag and the hint panel
// (`owner` its framework pointer) three parents up, hidden and draggable.
// False at the first creation that fails; what was made stays recorded.
bool BuildScreen(GUI* area, table::MoveSender* mover, GUI* owner, ControlFinder& finder, ChessScreen* screen);

// The second part (once the framework window exists): the manual window at
// the program window's corner, clocks and labels in both side panels, the
// overlays to the front, the piece channel two parents up. False at the
// first creation that fails (a manual window that cannot be made is
// skipped).
bool BuildFrameworkParts(GUI* area, ControlFinder& finder, ChessScreen* screen);

// The settings loaded from `settings_path` and applied (the shell's sound
// switch, the window on top); with the large layout set, one click on the
// title bar's maximise button.
void ApplyStartSettings(GUI* area, ControlFinder& finder, const char* settings_path, ClientSettings* settings);

// The click the framework's title bar gets from its maximise button; false
// without that button.
bool ClickMaximize(ControlFinder& finder);

// A size change to the framework width: the layout chosen and stored (also
// in `settings` SCREEN when given), the board placed, the framework
// controls laid out when all exist, the panels centred.
void LayoutScreen(GUI* area, GUI* framework_root, ControlFinder& finder, int32_t framework_width,
                  ChessScreen* screen, ClientSettings* settings);

}  // namespace chess::client
