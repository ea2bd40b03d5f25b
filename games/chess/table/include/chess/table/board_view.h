// The chessboard: the panel that holds the board control with its check
// notice and check animation, the board control with ninety chessmen and
// its own rules model, and the transparent channel that feeds pointer
// input to the board while a piece is carried.
#pragma once

#include "chess/board.h"
#include "chess/engine/gui.h"

#include <array>
#include <cstdint>

namespace chess::table {

using chess::engine::GUI;

// The one operation of the game area's move sending (model coordinates).
class MoveSender {
 public:
  virtual ~MoveSender() = default;
  virtual int SendMove(int32_t from_file, int32_t from_rank, int32_t to_file, int32_t to_rank) = 0;
};

// What the channel forwards; the board reads the pointer from the shell.
class PointerListener {
 public:
  virtual ~PointerListener() = default;
  virtual void OnPointerMove(int32_t x, int32_t y) = 0;
  virtual void OnPointerPress(int32_t x, int32_t y, int32_t state) = 0;
  virtual void OnPointerCancel(int32_t x, int32_t y, int32_t state) = 0;
};

// Notification 18: the board's refusals and the accepted move (wParam).
inline constexpr uint32_t kNotifyBoard = 18;
enum BoardNote : WPARAM {
  kBoardSelfCheck = 1,
  kBoardMoveSent = 2,
  kBoardLongCheck = 3,
  kBoardLongChase = 4,
};

// One of the two pixel layouts.
struct BoardLayout {
  int32_t viewWidth, viewHeight;
  int32_t originX, originY;
  int32_t stepFile, stepRank;
  int32_t manWidth, manHeight;
  int32_t hitHalfWidth;
  POINT hoverOffset, focusOffset;
  POINT upperStrip, lowerStrip;
  const char* pieces;
  const char* marks;
  const char* numbers;
  const char* background;
};
// Index 0 the 800 layout, 1 the 1024 layout.
const BoardLayout& LayoutOf(int index);

// One grid point's piece sprite with its hover and focus marks.
class ChessmanControl : public GUI {
 public:
  ChessmanControl() = default;
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  void OnMouseEnter() override {}
  void OnMouseLeave() override {}

  void SetLayoutFlag(BOOL small_layout) { small_ = small_layout; }
  // Model coordinates and the record; an empty record hides the sprite.
  void SetCell(int32_t file, int32_t rank, const BoardCell& cell);
  void ShowHover(BOOL on);
  void ShowFocus(BOOL on);
  const BoardCell& cell() const { return cell_; }
  int32_t file() const { return file_; }
  int32_t rank() const { return rank_; }
  GUI* sprite() const { return sprite_; }
  GUI* hoverMark() const { return hover_; }
  GUI* focusMark() const { return focus_; }

 private:
  void ShowPiece();
  BOOL small_ = TRUE;
  GUI* sprite_ = nullptr;
  GUI* hover_ = nullptr;
  GUI* focus_ = nullptr;
  uint8_t file_ = 0;
  uint8_t rank_ = 0;
  BoardCell cell_{};
};

// Covers the game window while a piece is carried.
class ChessmanChannel : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnMouseMove(int32_t x, int32_t y) override;
  void OnLButton(int32_t x, int32_t y, int32_t state) override;
  void OnRButton(int32_t x, int32_t y, int32_t state) override;
  void SetListener(PointerListener* listener) { listener_ = listener; }

 private:
  PointerListener* listener_ = nullptr;
};

class ChessBoardView : public GUI, public PointerListener {
 public:
  using GUI::HitTest;
  ChessBoardView();
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void SetLayoutFlag(BOOL small_layout) { small_ = small_layout; }
  BOOL IsSmallLayout() const { return small_; }
  // The model's position on the chessmen, each on its grid point.
  void Refresh();
  // A record on display square (file, rank), unturned; an empty one changes nothing.
  void SetCell(int32_t file, int32_t rank, uint32_t kind, uint32_t side, uint32_t piece_id);
  void Clear();
  void HideMarks();
  void SetInputEnabled(BOOL enabled) { inputEnabled_ = enabled; }
  BOOL IsInputEnabled() const { return inputEnabled_; }
  void MarkFrom(int32_t file, int32_t rank);
  void MarkTo(int32_t file, int32_t rank);
  void ShowFileNumbers(BOOL show);
  void CancelCarry();
  // The display square whose grid point lies within the hit half-width.
  bool HitTest(int32_t x, int32_t y, int32_t* file, int32_t* rank) const;

  void OnPointerMove(int32_t x, int32_t y) override;
  void OnPointerPress(int32_t x, int32_t y, int32_t state) override;
  void OnPointerCancel(int32_t x, int32_t y, int32_t state) override;

  ChessmanControl* chessman(int32_t file, int32_t rank) const { return chessmen_[file][rank]; }
  ChessmanControl* carried() const { return carried_; }
  POINT GridPoint(int32_t file, int32_t rank) const;
  GUI* upperStrip() const { return upper_; }
  GUI* lowerStrip() const { return lower_; }
  ChessBoard& model() { return model_; }
  POINT selected() const { return selected_; }
  POINT target() const { return target_; }

  // Written by the game area.
  MoveSender* listener = nullptr;
  GUI* channel = nullptr;
  BOOL flipped = FALSE;
  uint8_t ownSide = 0;

 private:
  int LayoutIndex() const { return small_ ? 0 : 1; }
  // Display square of a model square and back (the same turn).
  POINT Turned(int32_t file, int32_t rank) const;
  POINT PointerInView() const;
  void CentreOn(GUI* element, POINT point) const;
  void PutBack();
  void MoveMark(POINT* stored, int32_t file, int32_t rank, bool hover);

  BOOL small_ = TRUE;
  POINT selected_ = {-1, -1};
  POINT target_ = {-1, -1};
  POINT originMark_ = {-1, -1};
  POINT targetMark_ = {-1, -1};
  POINT selection_ = {-1, -1};
  BOOL inputEnabled_ = FALSE;
  std::array<std::array<POINT, kCellCount>, 2> grid_{};
  ChessmanControl* chessmen_[kFiles][kRanks] = {};
  ChessmanControl* carried_ = nullptr;
  GUI* upper_ = nullptr;
  GUI* lower_ = nullptr;
  GUI* background_ = nullptr;
  POINT pickUp_ = {0, 0};
  ChessBoard model_;
};

class ChessBoardPanel : public GUI {
 public:
  BOOL OnCreate(int32_t width, int32_t height) override;
  void OnSize(int32_t width, int32_t height) override;
  LRESULT OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM lparam) override;

  void SetLayoutFlag(BOOL small_layout) { small_ = small_layout; }
  void HideNotice();
  ChessBoardView* view() const { return view_; }
  GUI* notice() const { return notice_; }
  GUI* checkAnimation() const { return check_; }

  MoveSender* listener = nullptr;

 private:
  BOOL small_ = TRUE;
  GUI* notice_ = nullptr;
  ChessBoardView* view_ = nullptr;
  GUI* check_ = nullptr;
};

}  // namespace chess::table
