/*
 * Draws the board in two pixel sizes and turns pointer input into move requests. Chessmen are
 * indexed by display square and stay with it, while each stores the model square it stands for;
 * Turned converts between the two. A press on an own piece reaches OnNotify, which starts a carry
 * and shows the channel. The channel then feeds OnPointerMove, OnPointerPress and OnPointerCancel
 * until the piece is put back or the move is handed to the listener. Refresh brings the sprites in
 * line with the model.
 */
#include "chess/table/board_view.h"

#include "chess/table/resources.h"
#include "elements.h"

#include <cstdio>

namespace chess::table {

using detail::AddLook;
using chess::engine::kButtonDown;
using chess::engine::kNotifyAnimationEnd;
using chess::engine::kNotifyLButton;

namespace {

const BoardLayout kLayouts[2] = {
    {376, 419, 32, 32, 39, 39, 34, 36, 10, {-3, -1}, {-2, -1}, {-16, 2}, {-16, 393}, "Game.Chessman_800",
     "Game.ChessmanFocus_800", "Game.ChessBoardNum_800", "Game.MainBoard_800"},
    {573, 636, 47, 49, 60, 59, 53, 49, 15, {-1, 1}, {0, 0}, {34, 6}, {34, 606}, "Game.Chessman_1024",
     "Game.ChessmanFocus_1024", "Game.ChessBoardNum_1024", "Game.MainBoard_1024"},
};

constexpr int kHoverFrame = 0;
constexpr int kFocusFrame = 1;

// The stored squares use (-1, -1) for none, which this test turns away before they index
// chessmen_.
bool OnBoard(POINT p) { return IsOnBoard(p.x, p.y); }

}  // namespace

const BoardLayout& LayoutOf(int index) { return kLayouts[index == 0 ? 0 : 1]; }

// ---- ChessmanControl

BOOL ChessmanControl::OnCreate(int32_t, int32_t) {
  const BoardLayout& layout = LayoutOf(small_ ? 0 : 1);
  if (sprite_ == nullptr && (sprite_ = AddLook(this, "m_hChessman", layout.pieces, FALSE)) == nullptr) return FALSE;
  // Both marks start with the 800 layout's look whatever the flag says; OnSize gives them the look
  // and offsets of the current layout.
  focus_ = AddLook(this, "焦点", LayoutOf(0).marks, FALSE);
  hover_ = AddLook(this, "盘旋", LayoutOf(0).marks, FALSE);
  if (focus_ == nullptr || hover_ == nullptr) return FALSE;
  focus_->SetFrame(kFocusFrame, TRUE, TRUE);
  hover_->SetFrame(kHoverFrame, TRUE, TRUE);
  return TRUE;
}

void ChessmanControl::OnSize(int32_t width, int32_t height) {
  const BoardLayout& layout = LayoutOf(small_ ? 0 : 1);
  if (sprite_ != nullptr) {
    sprite_->SetAnimationByName(layout.pieces, TRUE);
    // The frame is chosen again because the look has just been replaced.
    ShowPiece();
  }
  if (hover_ != nullptr && focus_ != nullptr) {
    hover_->SetAnimationByName(layout.marks, TRUE);
    focus_->SetAnimationByName(layout.marks, TRUE);
    hover_->SetFrame(kHoverFrame, TRUE, TRUE);
    focus_->SetFrame(kFocusFrame, TRUE, TRUE);
    hover_->SetPosition(layout.hoverOffset.x, layout.hoverOffset.y);
    focus_->SetPosition(layout.focusOffset.x, layout.focusOffset.y);
  }
  GUI::OnSize(width, height);
}

void ChessmanControl::ShowPiece() {
  // Seven frames to a side: side 2, kind 3 gives 7 + 2 = 9. For an empty cell the unsigned
  // subtraction wraps, so the result is used only after the tests below. Callers make sure that
  // sprite_ exists.
  const int32_t frame = static_cast<int32_t>((cell_.side - 1) * 7 + (cell_.kind - 1));
  if (cell_.kind != 0 && cell_.side != 0 && frame >= 0) {
    sprite_->SetFrame(frame, TRUE, TRUE);
    sprite_->Show(TRUE);
    SetCursor(ProgramCursor(kCursorPiece));
  } else {
    SetCursor(0);
    sprite_->Show(FALSE);
  }
}

void ChessmanControl::SetCell(int32_t file, int32_t rank, const BoardCell& cell) {
  file_ = static_cast<uint8_t>(file);
  rank_ = static_cast<uint8_t>(rank);
  // The record is kept even without a sprite, so a later OnSize can still show it.
  cell_ = cell;
  if (sprite_ != nullptr) ShowPiece();
}

void ChessmanControl::ShowHover(BOOL on) {
  if (hover_ != nullptr) hover_->Show(on);
}

void ChessmanControl::ShowFocus(BOOL on) {
  if (focus_ != nullptr) focus_->Show(on);
}

// ---- ChessmanChannel

BOOL ChessmanChannel::OnCreate(int32_t, int32_t) {
  SetCursor(ProgramCursor(kCursorPiece));
  return TRUE;
}

void ChessmanChannel::OnMouseMove(int32_t x, int32_t y) {
  // The board ignores these coordinates and asks the shell for the pointer, so the channel need
  // not share the board's origin.
  if (listener_ != nullptr) listener_->OnPointerMove(x, y);
}

void ChessmanChannel::OnLButton(int32_t x, int32_t y, int32_t state) {
  if (listener_ != nullptr) listener_->OnPointerPress(x, y, state);
}

void ChessmanChannel::OnRButton(int32_t x, int32_t y, int32_t state) {
  if (listener_ != nullptr) listener_->OnPointerCancel(x, y, state);
}

// ---- ChessBoardView

ChessBoardView::ChessBoardView() {
  // Both layouts are worked out once, so switching only changes the index. In the 800 layout file
  // 8, rank 9 lies at (32 + 8 * 39, 32 + 9 * 39) = (344, 383).
  for (int index = 0; index < 2; ++index) {
    const BoardLayout& layout = LayoutOf(index);
    for (int f = 0; f < kFiles; ++f)
      for (int r = 0; r < kRanks; ++r)
        grid_[index][f * kRanks + r] = {layout.originX + f * layout.stepFile, layout.originY + r * layout.stepRank};
  }
}

POINT ChessBoardView::GridPoint(int32_t file, int32_t rank) const { return grid_[LayoutIndex()][file * kRanks + rank]; }

void ChessBoardView::CentreOn(GUI* element, POINT point) const {
  // Positions are top-left corners: a 34 by 36 chessman centred on (32, 32) goes to (15, 14).
  element->SetPosition(point.x - element->GetWidth() / 2, point.y - element->GetHeight() / 2);
}

POINT ChessBoardView::Turned(int32_t file, int32_t rank) const {
  // The turn is its own inverse, (0, 0) to (8, 9) and back, so one method serves both directions.
  // An off-board (-1, -1) becomes (9, 10), which is still off the board.
  return flipped ? POINT{8 - file, 9 - rank} : POINT{file, rank};
}

BOOL ChessBoardView::OnCreate(int32_t, int32_t) {
  const BoardLayout& small = LayoutOf(0);
  if ((background_ = AddLook(this, "棋谱背景", small.background, TRUE)) == nullptr) return FALSE;
  if ((upper_ = AddLook(this, "字", small.numbers, FALSE)) == nullptr) return FALSE;
  if ((lower_ = AddLook(this, "字", small.numbers, FALSE)) == nullptr) return FALSE;
  const int index = LayoutIndex();
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      // Squares that already have a chessman are skipped, so a repeated call keeps them.
      if (chessmen_[f][r] != nullptr) continue;
      auto* man = new ChessmanControl;
      char name[32];
      std::snprintf(name, sizeof name, "m_pChessman[%d][%d]", f, r);
      man->SetLayoutFlag(small_);
      if (!man->Create(name, small.manWidth, small.manHeight, this, 0)) {
        delete man;
        return FALSE;
      }
      const POINT point = grid_[index][f * kRanks + r];
      if (!AddChild(man, point.x - man->GetWidth() / 2, point.y - man->GetHeight() / 2)) {
        // A chessman that could not be added has no parent to release it and is deleted here;
        // chessmen_ receives only those that were added.
        delete man;
        return FALSE;
      }
      man->Show(TRUE);
      man->SetDragFlag2(FALSE);
      const POINT model = Turned(f, r);
      // Even an empty square needs its model coordinates, because OnPointerPress reads the target
      // of a move from the chessman there.
      man->SetCell(model.x, model.y, BoardCell{});
      chessmen_[f][r] = man;
    }
  }
  return TRUE;
}

void ChessBoardView::OnSize(int32_t width, int32_t height) {
  const BoardLayout& layout = LayoutOf(LayoutIndex());
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      ChessmanControl* man = chessmen_[f][r];
      if (man == nullptr) continue;
      // The flag goes first, since the chessman's OnSize picks its look and mark offsets by it.
      man->SetLayoutFlag(small_);
      man->SetSize(layout.manWidth, layout.manHeight);
      CentreOn(man, GridPoint(f, r));
    }
  }
  if (upper_ != nullptr && lower_ != nullptr) {
    upper_->SetAnimationByName(layout.numbers, TRUE);
    lower_->SetAnimationByName(layout.numbers, TRUE);
    upper_->SetPosition(layout.upperStrip.x, layout.upperStrip.y);
    lower_->SetPosition(layout.lowerStrip.x, layout.lowerStrip.y);
  }
  if (background_ != nullptr && background_->SetAnimationByName(layout.background, TRUE)) {
    background_->SetPosition(0, 0);
    // The number strips have a new look by now, so their frames are set again for the own side;
    // their visibility stays as it was.
    if (upper_ != nullptr) ShowFileNumbers(upper_->IsVisible());
  }
  GUI::OnSize(width, height);
}

void ChessBoardView::Refresh() {
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      ChessmanControl* man = chessmen_[f][r];
      if (man == nullptr) continue;
      // The square is looked up through the current turn, so a change of flipped shows on the
      // pieces only after another Refresh.
      const POINT model = Turned(f, r);
      man->SetCell(model.x, model.y, *model_.CellAt(model.x, model.y));
      // A chessman that was carried away returns to its own grid point here; a move changes the
      // contents of two squares and not the places of their controls.
      CentreOn(man, GridPoint(f, r));
    }
  }
}

void ChessBoardView::SetCell(int32_t file, int32_t rank, uint32_t kind, uint32_t side, uint32_t piece_id) {
  if (!IsOnBoard(file, rank) || kind == 0 || side == 0 || chessmen_[file][rank] == nullptr) return;
  // Only the sprite's record changes, not the model, so the next Refresh overwrites it.
  chessmen_[file][rank]->SetCell(file, rank, BoardCell{kind, side, piece_id});
}

void ChessBoardView::Clear() {
  // The model is set to a new game while the chessmen are emptied, so the starting position
  // appears only with the next Refresh.
  model_.NewGame();
  selected_ = target_ = originMark_ = targetMark_ = selection_ = POINT{-1, -1};
  inputEnabled_ = FALSE;
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      ChessmanControl* man = chessmen_[f][r];
      if (man == nullptr) continue;
      const POINT model = Turned(f, r);
      man->SetCell(model.x, model.y, BoardCell{});
      man->ShowHover(FALSE);
      man->ShowFocus(FALSE);
    }
  }
}

void ChessBoardView::HideMarks() {
  for (auto& file : chessmen_)
    for (ChessmanControl* man : file) {
      if (man == nullptr) continue;
      man->ShowHover(FALSE);
      man->ShowFocus(FALSE);
    }
}

void ChessBoardView::MoveMark(POINT* stored, int32_t file, int32_t rank, bool hover) {
  auto show = [hover](ChessmanControl* man, BOOL on) {
    if (man == nullptr) return;
    if (hover)
      man->ShowHover(on);
    else
      man->ShowFocus(on);
  };
  // The old mark is hidden before the new one is shown, so marking the same square twice leaves it
  // visible. The stored square is a display square: with the board flipped, model (1, 2) is kept
  // as (7, 7). Passing (-1, -1) just removes the mark.
  if (OnBoard(*stored)) show(chessmen_[stored->x][stored->y], FALSE);
  *stored = Turned(file, rank);
  if (OnBoard(*stored)) show(chessmen_[stored->x][stored->y], TRUE);
}

void ChessBoardView::MarkFrom(int32_t file, int32_t rank) { MoveMark(&originMark_, file, rank, true); }

void ChessBoardView::MarkTo(int32_t file, int32_t rank) { MoveMark(&targetMark_, file, rank, false); }

void ChessBoardView::ShowFileNumbers(BOOL show) {
  if (upper_ == nullptr || lower_ == nullptr) return;
  // With an own side that is neither red nor black the strips keep their frames and only their
  // visibility changes.
  if (show) {
    if (ownSide == SideRed) {
      upper_->SetFrame(3, TRUE, TRUE);
      lower_->SetFrame(0, TRUE, TRUE);
    } else if (ownSide == SideBlack) {
      upper_->SetFrame(1, TRUE, TRUE);
      lower_->SetFrame(2, TRUE, TRUE);
    }
  }
  upper_->Show(show);
  lower_->Show(show);
}

void ChessBoardView::PutBack() {
  // Needs both carried_ and channel, which the callers check. The focus mark and selected_ stay;
  // the next pick-up replaces them.
  carried_->SetPosition(pickUp_.x, pickUp_.y);
  carried_ = nullptr;
  channel->Show(FALSE);
}

void ChessBoardView::CancelCarry() {
  if (carried_ != nullptr && channel != nullptr) PutBack();
}

bool ChessBoardView::HitTest(int32_t x, int32_t y, int32_t* file, int32_t* rank) const {
  const uint32_t r = static_cast<uint32_t>(LayoutOf(LayoutIndex()).hitHalfWidth);
  const auto ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
  for (int f = 0; f < kFiles; ++f) {
    for (int k = 0; k < kRanks; ++k) {
      const POINT p = GridPoint(f, k);
      const auto px = static_cast<uint32_t>(p.x), py = static_cast<uint32_t>(p.y);
      // Compared unsigned, so a negative pointer coordinate becomes huge and fails. The
      // subtraction cannot wrap, as the smallest grid coordinate, 32, exceeds its half-width of
      // 10. That point accepts 22 to 42 and the next file, at 71, starts at 61, so at most one
      // square matches; on a miss the outputs are left untouched.
      if (px - r <= ux && ux <= px + r && py - r <= uy && uy <= py + r) {
        *file = f;
        *rank = k;
        return true;
      }
    }
  }
  return false;
}

POINT ChessBoardView::PointerInView() const {
  return {GetShellMouseX() - GetScreenX(), GetShellMouseY() - GetScreenY()};
}

LRESULT ChessBoardView::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code != kNotifyLButton || static_cast<int32_t>(wparam) != kButtonDown || !inputEnabled_ ||
      carried_ != nullptr)
    return 0;
  ChessmanControl* picked = nullptr;
  for (auto& file : chessmen_)
    for (ChessmanControl* man : file)
      if (man == sender) picked = man;
  // Only a piece of the own side can be picked up; other presses end here without a sound.
  if (picked == nullptr || picked->cell().kind == 0 || picked->cell().side != ownSide) return 0;
  if (OnBoard(selection_)) chessmen_[selection_.x][selection_.y]->ShowFocus(FALSE);
  // selected_ holds the model square for the rules, selection_ the display square for the sprites.
  selected_ = {picked->file(), picked->rank()};
  selection_ = Turned(picked->file(), picked->rank());
  carried_ = chessmen_[selection_.x][selection_.y];
  carried_->ShowFocus(TRUE);
  carried_->BringToFront();
  // Taken before the first pointer move shifts the sprite, so PutBack can restore the exact
  // corner.
  pickUp_ = {carried_->GetX(), carried_->GetY()};
  if (channel != nullptr) channel->Show(TRUE);
  PlaySound("Sound.snd_mousedown");
  return 0;
}

void ChessBoardView::OnPointerMove(int32_t, int32_t) {
  if (!inputEnabled_ || carried_ == nullptr) return;
  const POINT pointer = PointerInView();
  int32_t f = 0, r = 0;
  // Near a grid point the piece snaps to it; between points it follows the pointer.
  CentreOn(carried_, HitTest(pointer.x, pointer.y, &f, &r) ? GridPoint(f, r) : pointer);
}

void ChessBoardView::OnPointerPress(int32_t, int32_t, int32_t state) {
  if (!inputEnabled_ || state != kButtonDown || carried_ == nullptr) return;
  const POINT pointer = PointerInView();
  int32_t df = 0, dr = 0;
  // A press between grid points is ignored and the carry goes on.
  if (!HitTest(pointer.x, pointer.y, &df, &dr)) return;
  ChessmanControl* at = chessmen_[df][dr];
  const BoardCell& held = at->cell();
  // The origin square still holds its record during the carry, so dropping the piece where it came
  // from also ends here and puts it back. The test for a non-empty record keeps an empty square
  // from matching an ownSide of 0.
  if ((held.kind != 0 || held.side != 0) && held.side == ownSide) {
    PlaySound("Sound.cannot");
    CancelCarry();
    return;
  }
  target_ = {at->file(), at->rank()};
  if (!OnBoard(selected_)) return;
  const int32_t sf = selected_.x, sr = selected_.y, tf = target_.x, tr = target_.y;
  if (model_.IsLegalMove(sf, sr, tf, tr)) {
    // Asked only for legal moves. Both refusals return with the piece still carried, so another
    // square can be tried at once.
    if (model_.WouldBeLongCheck(sf, sr, tf, tr)) {
      Notify(kNotifyBoard, kBoardLongCheck, 0);
      return;
    }
    if (model_.WouldBeLongChase(sf, sr, tf, tr)) {
      Notify(kNotifyBoard, kBoardLongChase, 0);
      return;
    }
    Notify(kNotifyBoard, kBoardMoveSent, 0);
    // The move is not played on the model here and the result of SendMove is not used. The sprite
    // is left where it was dropped, and its square keeps the old record until it is set anew.
    if (listener != nullptr) listener->SendMove(sf, sr, tf, tr);
    if (channel != nullptr) channel->Show(FALSE);
    carried_ = nullptr;
    return;
  }
  // Tells a move that exposes the own king from other illegal ones: it is reported and the piece
  // stays in hand, while the rest sound a refusal and go back.
  if (model_.LeavesOwnKingInCheck(sf, sr, tf, tr)) {
    Notify(kNotifyBoard, kBoardSelfCheck, 0);
    return;
  }
  PlaySound("Sound.cannot");
  CancelCarry();
}

void ChessBoardView::OnPointerCancel(int32_t, int32_t, int32_t) {
  // Unlike CancelCarry, this does nothing while input is disabled.
  if (inputEnabled_ && carried_ != nullptr && channel != nullptr) PutBack();
}

// ---- ChessBoardPanel

BOOL ChessBoardPanel::OnCreate(int32_t, int32_t) {
  auto* view = new ChessBoardView;
  // Set before Create, because the view places its chessmen by the flag while it is being created.
  view->SetLayoutFlag(small_);
  if (!view->Create("m_lpChessBoard", 376, 419, this, 0) || !AddChild(view, 0, 0)) {
    delete view;
    return FALSE;
  }
  view_ = view;
  view_->Show(TRUE);
  view_->Enable(TRUE);
  notice_ = AddLook(this, "通知", "Game.Notice_JiangJun", FALSE);
  check_ = AddLook(this, "将军动画", "Game.AniJiangJun", FALSE);
  return notice_ != nullptr && check_ != nullptr;
}

void ChessBoardPanel::OnSize(int32_t width, int32_t height) {
  if (view_ != nullptr) {
    const BoardLayout& layout = LayoutOf(small_ ? 0 : 1);
    view_->SetLayoutFlag(small_);
    view_->SetSize(layout.viewWidth, layout.viewHeight);
  }
  if (check_ != nullptr) check_->CenterOn(this, 0, -25);
  GUI::OnSize(width, height);
}

void ChessBoardPanel::HideNotice() {
  if (notice_ != nullptr) notice_->Show(FALSE);
}

LRESULT ChessBoardPanel::OnNotify(GUI* sender, uint32_t code, WPARAM wparam, LPARAM) {
  if (code == kNotifyAnimationEnd) {
    // The null test keeps a null sender from matching a missing animation; HideNotice makes its
    // own test.
    if (sender == check_ && check_ != nullptr) check_->Show(FALSE);
    if (sender == notice_) HideNotice();
    return 0;
  }
  if (code != kNotifyBoard || sender != view_) return 0;
  switch (wparam) {
    case kBoardSelfCheck:
      if (notice_ != nullptr) {
        notice_->CenterOn(this, 0, -25);
        notice_->Show(TRUE);
        // The notice is hidden again when its animation end arrives above, or earlier by an
        // accepted move.
        notice_->PlayAnimation(1, 1, FALSE);
      }
      PlaySound("Sound.cannot");
      break;
    case kBoardMoveSent:
      HideNotice();
      break;
    case kBoardLongCheck:
    case kBoardLongChase:
      PlaySound("Sound.cannot");
      // These two refusals are passed on with the same code and wParam; the self-check and the
      // accepted move are dealt with here and go no further.
      Notify(kNotifyBoard, wparam, 0);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace chess::table
