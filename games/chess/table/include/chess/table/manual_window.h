// The manual window: a top-level window of its own beside the game window
// holding the manual view, which lists the half-moves of a game, shows the
// position after any of them on an input-less board, steps through them and
// saves or loads replay files.
#pragma once

#include "chess/engine/base_app.h"
#include "chess/engine/base_controls.h"
#include "chess/engine/list_controls.h"
#include "chess/engine/list_ctrl.h"
#include "chess/replay.h"
#include "chess/table/board_view.h"
#include "chess/table/panels.h"

#include <cstdint>
#include <map>

namespace chess::table {

using chess::engine::uiListCtrl;
using chess::engine::uiScrollBar;
using RowKey = uiListCtrl::RowKey;

// Messages to the game window (wParam the manual's window).
inline constexpr UINT kManualClosedMessage = 2024;
inline constexpr UINT kManualAnswerMessage = 2025;

// The texts of the load results, null for none.
const char* LoadResultNotice(ReplayLoadResult result);

class ManualView : public GUI {
 public:
  static constexpr int32_t kTitleHeight = 25;
  static constexpr int32_t kWheelStep = 10;
  static constexpr uint32_t kQuestionSeconds = 30;

  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnParentSize(int32_t width, int32_t height) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnMouseWheel(int32_t x, int32_t y, BOOL up) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void Reset();
  void AddRecord(const ReplayRecord& record);
  void AddMoveLine(const ReplayRecord& record);
  void TakeBackTwo();
  void SetOrientation(uint32_t orientation, BOOL refresh);
  void SetGameRunning(uint32_t state);
  void ShowStep(int32_t step);
  void ReadManual();
  void Save();
  void Close();
  void ShowNotice(const char* text);
  void CloseAll();

  ReplayLog& log() { return log_; }
  ChessBoardView* board() const { return board_; }
  uiListCtrl* moveList() const { return list_; }
  HintPanel* notice() const { return notice_; }
  uiScrollBar* scrollBar() const { return scroll_; }
  uiButton* button(int index) const { return buttons_[index]; }
  uiButton* closeButton() const { return close_; }
  uint32_t orientation() const { return orientation_; }
  uint32_t gameRunning() const { return gameRunning_; }
  const std::map<RowKey, int32_t>& lineMap() const { return lines_; }

  // The six step and file buttons, in the order of `button`.
  enum ButtonIndex { kStart = 0, kPrevious, kNext, kLast, kSave, kRead, kButtonCount };

 private:
  void SendToGameWindow(UINT message, LPARAM lparam);
  void FollowScrollBar();
  RowKey LineOfStep(int32_t step) const;

  uiButton* close_ = nullptr;
  uiScrollBar* scroll_ = nullptr;
  uiListCtrl* list_ = nullptr;
  uiButton* buttons_[kButtonCount] = {};
  ChessBoardView* board_ = nullptr;
  HintPanel* notice_ = nullptr;
  ReplayLog log_;
  std::map<RowKey, int32_t> lines_;
  uint32_t orientation_ = 0;
  uint32_t gameRunning_ = 0;
};

class ManualWindow : public chess::engine::BaseWnd {
 public:
  static constexpr int32_t kWidth = 640;
  static constexpr int32_t kHeight = 560;
  const char* GetWindowClassName() override { return "RiverBoardManual"; }
  void PreCreateWindow(chess::engine::ShellWindowInfo* info) override;
  BOOL OnInitialize(chess::engine::GuiShell* shell) override;
  // Hidden at the start: it would lie over the game window and take its
  // clicks; the game's manual buttons show it.
  BOOL OnShowWindow(chess::engine::GuiShell*) override { return FALSE; }
  ManualView* view() const { return view_; }

 private:
  ManualView* view_ = nullptr;
};

}  // namespace chess::table
