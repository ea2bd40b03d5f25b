/*
 * Lists the moves of a game and shows the position of a chosen step on a board. log_ holds the
 * records, list_ one row for each, and lines_ maps a row's key to its step number, counted from 1;
 * the three have to change together. Moves arrive through AddRecord or ReadManual, and both use
 * AddMoveLine for the row. Buttons and list clicks reach OnNotify, which leads to ShowStep, where
 * board, selection and scroll bar are brought in line. ManualWindow creates the view and puts it
 * in its starting state.
 */
#include "chess/table/manual_window.h"

#include "chess/table/replay_files.h"
#include "chess/table/resources.h"
#include "elements.h"

#include <cstdio>

namespace chess::table {

using chess::engine::kButtonDown;
using chess::engine::kNotifyButtonClick;
using chess::engine::kNotifyList;
using chess::engine::kNotifyScrollChanged;
using chess::engine::ScrollBarStyle;
using detail::AddButton;

namespace {

constexpr uint32_t kRedMoveColour = 0xFFB70707;
constexpr uint32_t kBlackMoveColour = 0xFF000000;
constexpr uint32_t kRowColour = 0x00C9B100;  // alpha 0: not filled
constexpr int32_t kScrollPage = 20;

// The buttons share one y, so only x is kept here.
struct ButtonSpec {
  const char* name;
  const char* skin;
  int32_t x;
};
// In the order of ManualView::ButtonIndex.
constexpr ButtonSpec kButtons[] = {
    {"开局", "Game.Btn_ManualStart", 20}, {"上一步", "Game.Btn_ManualPre", 120}, {"下一步", "Game.Btn_ManualNext", 220},
    {"终局", "Game.Btn_ManualLast", 320}, {"保存", "Game.Btn_ManualSave", 420}, {"载入", "Game.Btn_ManualRead", 520},
};

}  // namespace

// Returns nullptr for a result that needs no message; ReadManual then shows nothing.
const char* LoadResultNotice(ReplayLoadResult result) {
  switch (result) {
    case kReplayLoaded: return "读取复盘文件成功。";
    case kReplayVersionMismatch: return "文件版本与游戏版本不符。";
    case kReplayDamaged: return "文件格式错误或文件已损坏。";
    case kReplayLoadNotAllowed: return "游戏已经开始，不可读盘。";
    default: return nullptr;
  }
}

// ---- ManualView

BOOL ManualView::OnCreate(int32_t, int32_t) {
  if ((close_ = AddButton(this, "关闭", "Framework.ButtonClose", 600, 2, 0)) == nullptr) return FALSE;
  // The table and buttons_ share one index, and OnNotify tells the buttons apart by it, so a new
  // entry needs the same place in both.
  for (int i = 0; i < kButtonCount; ++i)
    if ((buttons_[i] = AddButton(this, kButtons[i].name, kButtons[i].skin, kButtons[i].x, 510, 0)) == nullptr) return FALSE;

  auto* board = new ChessBoardView;
  board->SetLayoutFlag(TRUE);
  if (!board->Create("棋盘", 406, 453, this, 0) || !AddChild(board, 25, 64)) {
    delete board;
    return FALSE;
  }
  // Each member is set only after the child was added, so a null pointer elsewhere means that the
  // child was not built.
  board_ = board;
  board_->SetInputEnabled(FALSE);

  auto* scroll = new uiScrollBar;
  if (!scroll->Create("纵向滚动", ScrollBarStyle{1, "Framework.ScrollBarV"}, 254, this) || !AddChild(scroll, 613, 237)) {
    delete scroll;
    return FALSE;
  }
  scroll_ = scroll;

  auto* list = new uiListCtrl;
  if (!list->Create("棋谱列表", 187, 254, this, 0) || !AddChild(list, 422, 237)) {
    delete list;
    return FALSE;
  }
  list_ = list;
  list_->SetTextOffset(8, 5);
  list_->SetSelectedFillColor(0x80664D35);
  list_->SetSelectedTextColor(0xFFF4D892);
  list_->SetHeaderClicks(FALSE);
  if (list_->AddColumn(nullptr) < 0) return FALSE;
  list_->SetColumnWidth(0, 180);

  auto* notice = new HintPanel;
  if (!notice->Create("提示面板", 0, 0, this, 0) || !AddChild(notice, 0, 0)) {
    delete notice;
    return FALSE;
  }
  notice_ = notice;
  notice_->SetOwner(this);
  notice_->Show(FALSE);
  notice_->Enable(TRUE);
  notice_->SetDragFlag2(TRUE);
  return TRUE;
}

void ManualView::OnSize(int32_t width, int32_t height) {
  if (notice_ != nullptr) notice_->CenterOn(this, 0, 0);
  GUI::OnSize(width, height);
}

void ManualView::OnParentSize(int32_t width, int32_t height) {
  SetSize(width, height);
  SetStretch(TRUE);
}

void ManualView::OnLButton(int32_t, int32_t y, int32_t state) {
  if (state == kButtonDown && y < kTitleHeight) DragShellWindow();
}

void ManualView::OnMouseWheel(int32_t, int32_t, BOOL up) {
  if (scroll_ == nullptr) return;
  // The position is read back from the bar in FollowScrollBar, so the list uses what the bar holds
  // and not the sum computed here.
  scroll_->SetPos(scroll_->GetPos() + (up ? -kWheelStep : kWheelStep));
  FollowScrollBar();
}

void ManualView::FollowScrollBar() {
  // The two run in opposite directions: position 60 becomes offset -60, which moves the rows up.
  if (list_ != nullptr && scroll_ != nullptr) list_->SetScrollOffset(0, -scroll_->GetPos());
}

void ManualView::SendToGameWindow(UINT message, LPARAM lparam) {
  HWND window = GetShellWindow();
  if (window == 0) return;
  // The game window is the parent of the shell window. SendMessageA returns only after that window
  // has handled the message, and the WPARAM tells it which window is speaking.
  SendMessageA(::GetParent(window), message, static_cast<WPARAM>(window), lparam);
}

// Searches the map backwards, from step to key. The result 0 stands for no row, which TakeBackTwo
// checks before deleting.
RowKey ManualView::LineOfStep(int32_t step) const {
  for (const auto& [key, line_step] : lines_)
    if (line_step == step) return key;
  return 0;
}

void ManualView::Reset() {
  log_.Clear();
  lines_.clear();
  if (list_ != nullptr) list_->ClearRows();
  if (board_ != nullptr) {
    board_->Clear();
    board_->ShowFileNumbers(FALSE);
  }
  // Orientation goes back to 0, and saving stays disabled until AddMoveLine adds a row.
  orientation_ = 0;
  if (buttons_[kSave] != nullptr) buttons_[kSave]->SetEnable(FALSE);
}

void ManualView::AddRecord(const ReplayRecord& record) {
  log_.Append(record);
  AddMoveLine(record);
}

// Adds only the row and leaves the log alone, so ReadManual can call it for records that the log
// already holds.
void ManualView::AddMoveLine(const ReplayRecord& record) {
  if (list_ == nullptr) return;
  // The number comes from the size of lines_, so the map must be emptied before a new game is
  // listed.
  const int32_t number = static_cast<int32_t>(lines_.size()) + 1;
  char text[64];
  std::snprintf(text, sizeof text, "%2d  %s", number, ShownMoveText(record).c_str());
  const RowKey key = list_->AddRow(text, TRUE);
  if (record.side == SideRed) list_->SetRowTextColor(key, kRedMoveColour);
  if (record.side == SideBlack) list_->SetRowTextColor(key, kBlackMoveColour);
  list_->SetRowColor(key, kRowColour);
  lines_[key] = number;
  // The first record is shown at once; later ones leave the board on the step being viewed. The
  // key has to be in lines_ by now, because ShowStep looks it up to select the row.
  if (log_.Count() == 1) ShowStep(1);
  if (buttons_[kSave] != nullptr) buttons_[kSave]->SetEnable(TRUE);
}

// Drops the last two moves from list, map and log. With 10 moves and step 9 or 10 selected, the
// view goes to step 8 first, so the selection is off the rows about to go. A selection at step 8
// or earlier stays.
void ManualView::TakeBackTwo() {
  const int32_t lines = static_cast<int32_t>(lines_.size());
  if (log_.Count() != 2) {
    auto selected = lines_.find(list_->GetSelected());
    if (selected != lines_.end() && selected->second > lines - 2) ShowStep(lines - 2);
  } else {
    // With exactly two moves no step is left to show, so the board is emptied.
    board_->Clear();
  }
  for (int i = 0; i < 2; ++i) {
    // The log's count names the last step, so the row is found before DropLast shortens the log:
    // first step 10, then step 9.
    const RowKey line = LineOfStep(log_.Count());
    if (line != 0) {
      lines_.erase(line);
      list_->DeleteRow(line);
    }
    log_.DropLast();
  }
}

void ManualView::SetOrientation(uint32_t orientation, BOOL refresh) {
  orientation_ = orientation;
  if (refresh) ShowStep(log_.position);
}

void ManualView::SetGameRunning(uint32_t state) {
  gameRunning_ = state;
  // States above 1 are stored but leave loading as it was. State 0 allows it and state 1 forbids
  // it, in the log and on the button alike.
  if (state > 1) return;
  log_.loadAllowed = state == 0;
  if (buttons_[kRead] != nullptr) buttons_[kRead]->SetEnable(state == 0);
}

void ManualView::ShowStep(int32_t step) {
  // Steps outside 1 to Count are ignored, so the previous and next buttons do nothing at either
  // end and callers need no check of their own.
  if (board_ == nullptr || step < 1 || step > log_.Count()) return;
  const ReplayRecord* record = log_.RecordAt(step);
  if (record == nullptr) return;
  board_->Clear();
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      // The position is stored file by file, with kRanks entries for each file.
      const BoardCell cell = CellFromPieceCode(record->position[f * kRanks + r]);
      if (orientation_ == 0) board_->SetCell(f, r, cell.kind, cell.side, cell.pieceId);
      // Orientation 1 turns the board by half a turn: file 2, rank 7 is drawn at file 6, rank 2.
      // The move marks below need the same mapping to stay on their pieces.
      if (orientation_ == 1) board_->SetCell(8 - f, 9 - r, cell.kind, cell.side, cell.pieceId);
    }
  }
  const int32_t ff = record->fromFile, fr = record->fromRank, tf = record->toFile, tr = record->toRank;
  if (orientation_ == 0) {
    board_->ownSide = SideRed;
    board_->MarkTo(tf, tr);
    board_->MarkFrom(ff, fr);
  } else if (orientation_ == 1) {
    board_->ownSide = SideBlack;
    board_->MarkTo(8 - tf, 9 - tr);
    board_->MarkFrom(8 - ff, 9 - fr);
  }
  // ScrollIntoViewDistance takes no row, so the selection comes first.
  list_->SelectRow(LineOfStep(step));
  // The offset is minus the position: the position moves against the offset's change.
  scroll_->SetPos(scroll_->GetPos() - list_->ScrollIntoViewDistance());
  FollowScrollBar();
  board_->ShowFileNumbers(TRUE);
}

void ManualView::ReadManual() {
  const ReplayLoadResult result = LoadReplayFile(log_, GetShellWindow());
  if (const char* text = LoadResultNotice(result)) notice_->ShowMessage(text, kHintInformation);
  // After a failed load the list, the map and the board keep what they showed.
  if (result != kReplayLoaded) return;
  orientation_ = 0;
  list_->ClearRows();
  lines_.clear();
  for (const ReplayRecord& record : log_.Records()) AddMoveLine(record);
  ShowStep(1);
}

void ManualView::Save() {
  const ReplaySaveResult result = SaveReplayFile(log_, GetShellWindow());
  if (result == kReplaySaved) notice_->ShowMessage("保存成功！", kHintInformation);
  if (result == kReplaySaveFailed) notice_->ShowMessage("保存失败！", kHintInformation);
}

void ManualView::Close() {
  // The window is only hidden, so its moves are still there when it is shown again.
  if (HWND window = GetShellWindow()) ShowWindow(window, SW_HIDE);
}

// Asks a question with a time limit. The answer comes back through OnNotify, which passes it on to
// the game window.
void ManualView::ShowNotice(const char* text) {
  if (notice_ == nullptr) return;
  notice_->ShowMessage(text, kHintQuestion);
  notice_->SetCountdown(kQuestionSeconds);
}

// Takes down an open question along with its countdown, then hides the window. The game window
// gets no closed message this way; only the close button sends one.
void ManualView::CloseAll() {
  if (notice_ != nullptr) {
    notice_->Show(FALSE);
    notice_->SetCountdown(0);
  }
  Close();
}

LRESULT ManualView::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) {
  if (code == kNotifyButtonClick && wparam != 0) {
    if (sender == close_) {
      Close();
      SendToGameWindow(kManualClosedMessage, 0);
    } else if (sender == buttons_[kRead]) {
      ReadManual();
    } else if (sender == buttons_[kSave]) {
      Save();
    } else if (sender == buttons_[kStart]) {
      ShowStep(1);
    } else if (sender == buttons_[kLast]) {
      ShowStep(log_.Count());
    } else if (sender == buttons_[kPrevious]) {
      ShowStep(log_.position - 1);
    } else if (sender == buttons_[kNext]) {
      ShowStep(log_.position + 1);
    }
  } else if (code == kNotifyList && list_ != nullptr && sender == list_) {
    if (wparam == ::frame::kListLeftSelect || wparam == ::frame::kListRightSelect ||
        wparam == ::frame::kListDoubleClick) {
      // The list reports a row key, which lines_ turns into a step; a key without an entry is
      // ignored.
      auto line = lines_.find(static_cast<RowKey>(lparam));
      if (line != lines_.end()) ShowStep(line->second);
    } else if (wparam == ::frame::kListLayout && scroll_ != nullptr) {
      // The range follows the rows whenever the list reports a new layout.
      scroll_->SetRange(list_->GetScrollExtent().y, kScrollPage, kScrollPage);
    }
  } else if (code == kNotifyScrollChanged && sender == scroll_) {
    FollowScrollBar();
  } else if (code == kNotifyPanelAnswer && sender == notice_) {
    // Information notices share the panel, but their answers stay here.
    if (wparam == kHintQuestion) SendToGameWindow(kManualAnswerMessage, lparam);
  }
  return 0;
}

// ---- ManualWindow

void ManualWindow::PreCreateWindow(chess::engine::ShellWindowInfo* info) {
  info->cursor = ProgramCursor(kCursorButton);
}

BOOL ManualWindow::OnInitialize(chess::engine::GuiShell* shell) {
  auto* view = new ManualView;
  if (!view->CreateWithTexture("棋谱", "Game.ManualWnd", 0, 0, 0, 0, nullptr, 0) || !shell->AddChild(view, 0, 0)) {
    delete view;
    return FALSE;
  }
  view_ = view;
  // Reset does not touch the load button, so SetGameRunning has to set it.
  view_->Reset();
  view_->SetGameRunning(0);  // no game yet: replay files may be read
  return TRUE;
}

}  // namespace chess::table
