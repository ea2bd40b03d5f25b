// Moves played for real: the history with stepping and take-back, and the
// long-check and long-chase bookkeeping.
#include <algorithm>

#include "chess/board.h"
#include "move_made.h"

namespace chess {

namespace {

// A run goes on while some piece of the run is found again; otherwise the
// pieces found start a new one.
void ExtendRun(PieceIds& set, int32_t& run, PieceIds found) {
  // The set narrows as the run goes on. With set {3, 5} and found {5, 9} it becomes {5} and the
  // run grows by one; if {9} is found next, the set becomes {9} and the run 0. Finding nothing
  // leaves an empty set and run 0, so run counts repeats after the first find.
  PieceIds still = IntersectIds(set, found);
  if (!still.empty()) {
    set = std::move(still);
    ++run;
  } else {
    set = std::move(found);
    run = 0;
  }
}

}  // namespace

PieceIds IntersectIds(const PieceIds& a, const PieceIds& b) {
  PieceIds common;
  for (int32_t id : a) {
    if (std::find(b.begin(), b.end(), id) != b.end()) common.push_back(id);
  }
  return common;
}

bool ChessBoard::PlayMove(int f1, int r1, int f2, int r2) {
  // Returns to the newest position first, so that the move is judged there and its record goes at
  // the end of the history. The board stays at that position even when the move is then refused.
  GoToStep(historyCount_);
  if (!IsLegalMove(f1, r1, f2, r2)) return false;
  ApplyMove(f1, r1, f2, r2);
  RecordLastMove();
  return true;
}

void ChessBoard::ApplyMove(int f1, int r1, int f2, int r2) {
  const Side mover = turn_;
  // The notation and both cells are taken before the board changes, since they describe the
  // position the move was made from. Nothing is tested here, and the record keeps number -1 until
  // RecordLastMove stores it.
  lastNotation_ = MakeNotation(f1, r1, f2, r2);
  lastMove_ = {f1, r1, f2, r2};
  liveRecord_ = MoveRecord{-1, f1, r1, f2, r2, Cell(f1, r1), Cell(f2, r2), lastNotation_};

  const BoardCell moved = Cell(f1, r1);
  Cell(f2, r2) = moved;
  Cell(f1, r1) = BoardCell{};

  Repetition& own = sides_[SlotOf(mover)];
  // Compared before lastMovedId is overwritten: true when this side moved the same piece on its
  // previous turn.
  own.repeatMover = own.lastMovedId == static_cast<int32_t>(moved.pieceId);
  own.lastMovedId = static_cast<int32_t>(moved.pieceId);
  turn_ = turn_ == SideRed ? SideBlack : SideRed;
}

void ChessBoard::RecordLastMove() {
  // ApplyMove has already passed the turn, so turn_ is now the opponent and the runs to update
  // belong to the other side.
  const Side movedAgainst = turn_;
  Repetition& mover = sides_[SlotOf(OtherSide(movedAgainst))];

  ++historyPos_;
  MoveRecord record;
  record.CopyFrom(liveRecord_);
  // Move numbers count from 1, so move n is stored at index n - 1.
  record.moveNumber = historyPos_;
  history_.push_back(std::move(record));
  historyCount_ = historyPos_;

  PieceIds checking;
  ListCheckingPieces(movedAgainst, checking);
  ExtendRun(mover.checkSet, mover.checkRun, std::move(checking));

  // While long check is judged, a run of checks near its limit leaves the
  // chase runs as they were. With long check off (limit below 2) the chase
  // runs are always kept, so long chase is still judged on its own.
  if (checkLimit >= 2 && mover.checkRun >= checkLimit - 1) return;

  const BoardCell& captured = liveRecord_.captured;
  // A capture or a change of moving piece ends the chase. The first move of a newly chosen piece
  // therefore lists nothing; its second can start a set at run 0, and its third can raise the run
  // to 1.
  if ((captured.kind != 0 && captured.side != 0) || !mover.repeatMover) {
    mover.chaseSet.clear();
    mover.chaseRun = 0;
    return;
  }
  PieceIds chased;
  ListChasedPieces(liveRecord_.toFile, liveRecord_.toRank, chased);
  ExtendRun(mover.chaseSet, mover.chaseRun, std::move(chased));
}

bool ChessBoard::WouldBeLongCheck(int f1, int r1, int f2, int r2) {
  if (!IsPseudoLegalMove(f1, r1, f2, r2)) return false;
  const Repetition& own = sides_[SlotOf(turn_)];
  // The run is 0 at the first check, so with a limit of 6 a run of 4 means five checks so far, and
  // this move would be the sixth. A limit below 2 asks for a negative run, which never occurs.
  if (own.checkRun != checkLimit - 2) return false;
  return WithMoveMade(f1, r1, f2, r2, [&] {
    PieceIds checking;
    // The turn has not passed during this trial, so the checked king is the other side's, whereas
    // RecordLastMove asks about turn_ itself.
    ListCheckingPieces(OtherSide(turn_), checking);
    return !IntersectIds(own.checkSet, checking).empty();
  });
}

bool ChessBoard::WouldBeLongChase(int f1, int r1, int f2, int r2) {
  if (!IsPseudoLegalMove(f1, r1, f2, r2)) return false;
  const Repetition& own = sides_[SlotOf(turn_)];
  // Counts like the check run: with a limit of 6, only a run of 4 goes on to the trial move.
  if (own.chaseRun != chaseLimit - 2) return false;
  return WithMoveMade(f1, r1, f2, r2, [&] {
    PieceIds chased;
    ListChasedPieces(f2, r2, chased);
    return !IntersectIds(own.chaseSet, chased).empty();
  });
}

void ChessBoard::ListCheckingPieces(Side side, PieceIds& ids) {
  int kingFile = 0, kingRank = 0;
  // Ids are added to the list without clearing it, and a missing king adds none.
  if (!FindKing(side, kingFile, kingRank)) return;
  const Side attacker = OtherSide(side);
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      const BoardCell& cell = Cell(f, r);
      if (cell.side == attacker && IsLegalMove(f, r, kingFile, kingRank))
        ids.push_back(static_cast<int32_t>(cell.pieceId));
    }
  }
}

void ChessBoard::ListChasedPieces(int file, int rank, PieceIds& ids) {
  const BoardCell& chaser = Cell(file, rank);
  if (chaser.kind == 0 && chaser.side == 0) return;
  const Side chased = OtherSide(chaser.side);
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      const BoardCell& cell = Cell(f, r);
      // IsProtected scans the whole board, so it is asked last, only for pieces the chaser can
      // take. Both tests change the cells while they run and restore them, so cell again holds the
      // chased piece when its id is read.
      if (cell.side == chased && IsLegalMove(file, rank, f, r) && !IsProtected(f, r))
        ids.push_back(static_cast<int32_t>(cell.pieceId));
    }
  }
}

void ChessBoard::ShowRecord(const MoveRecord& record) {
  lastNotation_ = record.notation;
  lastMove_ = {record.fromFile, record.fromRank, record.toFile, record.toRank};
  liveRecord_.CopyFrom(record);
}

void ChessBoard::ClearLastMove() {
  lastNotation_.clear();
  lastMove_ = {-1, -1, -1, -1};
}

bool ChessBoard::StepBack() {
  if (historyPos_ < 1) return false;
  --historyPos_;
  // After the decrement historyPos_ is the index of the move being undone; the move now shown as
  // the last one is one index lower. The repetition runs are not touched by stepping.
  const MoveRecord& undone = history_[static_cast<size_t>(historyPos_)];
  if (historyPos_ == 0) {
    ClearLastMove();
    liveRecord_.moveNumber = -1;
  } else {
    ShowRecord(history_[static_cast<size_t>(historyPos_ - 1)]);
  }
  Cell(undone.fromFile, undone.fromRank) = undone.moved;
  Cell(undone.toFile, undone.toRank) = undone.captured;
  turn_ = OtherSide(turn_);
  return true;
}

bool ChessBoard::StepForward() {
  if (historyPos_ >= historyCount_) return false;
  const MoveRecord& replayed = history_[static_cast<size_t>(historyPos_)];
  ShowRecord(replayed);
  // Must run before the source cell is cleared; the captured piece is simply overwritten, as its
  // record keeps it for StepBack.
  Cell(replayed.toFile, replayed.toRank) = Cell(replayed.fromFile, replayed.fromRank);
  Cell(replayed.fromFile, replayed.fromRank) = BoardCell{};
  turn_ = OtherSide(turn_);
  ++historyPos_;
  return true;
}

bool ChessBoard::GoToStep(int step) {
  // The range check also ends the loops below: a step outside the history would never be reached.
  // An excessive StepBy is refused whole, not cut to the nearest end.
  if (step > historyCount_ || step < 0) return false;
  while (historyPos_ < step) StepForward();
  while (historyPos_ > step) StepBack();
  return true;
}

bool ChessBoard::TakeBack() {
  if (historyPos_ <= 0) return false;
  StepBack();
  // Removes the move at the current position and all after it: taken back at step 3 of 10, the
  // history keeps 2 moves.
  history_.erase(history_.begin() + historyPos_, history_.end());
  historyCount_ = historyPos_;
  // The runs can't be wound back, as no earlier values are kept, so both sides start counting
  // afresh.
  ResetRepetition();
  return true;
}

void ChessBoard::ResetRepetition() {
  for (Repetition& side : sides_) side = Repetition{};
}

void ChessBoard::ClearHistory() {
  // Leaves the cells, the turn and the runs alone.
  history_.clear();
  historyCount_ = 0;
  historyPos_ = 0;
}

void ChessBoard::NewGame() {
  ClearHistory();
  SetUpInitialPosition();
  lastNotation_.clear();
  turn_ = SideRed;
  lastMove_ = {-1, -1, -1, -1};
  // The pieces have just been numbered again, so ids kept from the last game would match the wrong
  // pieces. The two limits are not part of this and stay as set.
  ResetRepetition();
}

}  // namespace chess
