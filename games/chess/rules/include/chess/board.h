// The chess board model: ninety cells stored as red sees the board (rank 0 is
// black's back rank, file 0 on red's left, cell index file * 10 + rank), the
// side to move, the move tests, the notation of a move, the move history and
// the long-check and long-chase bookkeeping.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace chess {

using Side = uint32_t;
inline constexpr Side SideNone = 0;
inline constexpr Side SideRed = 1;
inline constexpr Side SideBlack = 2;

inline constexpr Side OtherSide(Side side) { return 3 - side; }

enum class PieceKind : uint32_t {
  None = 0,
  Rook = 1,
  Horse = 2,
  Elephant = 3,
  Advisor = 4,
  King = 5,
  Cannon = 6,
  Pawn = 7,
};

struct BoardCell {
  uint32_t kind = 0;  // PieceKind
  uint32_t side = 0;  // Side
  uint32_t pieceId = 0;

  friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

inline constexpr int kFiles = 9;
inline constexpr int kRanks = 10;
inline constexpr int kCellCount = kFiles * kRanks;

// The bounds test for coordinates that come from outside (network moves, file
// records); every caller holding such coordinates uses it before CellAt.
inline constexpr bool IsOnBoard(int file, int rank) {
  return file >= 0 && file < kFiles && rank >= 0 && rank < kRanks;
}

using Cells = std::array<BoardCell, kCellCount>;
using PieceIds = std::vector<int32_t>;

struct MoveRecord {
  int32_t moveNumber = -1;
  int32_t fromFile = -1;
  int32_t fromRank = -1;
  int32_t toFile = -1;
  int32_t toRank = -1;
  BoardCell moved;
  BoardCell captured;
  std::string notation;

  void CopyFrom(const MoveRecord& other) { *this = other; }
};

// The elements of a that also occur in b, in the order of a.
PieceIds IntersectIds(const PieceIds& a, const PieceIds& b);

// The tests change the cells in place while they run and restore them before
// they return, so they are not const; the position the caller sees never
// changes. The board is copyable, so a driver can play a move on a copy.
class ChessBoard {
 public:
  ChessBoard() = default;

  // ---- cells and side to move
  // Unchecked: the caller keeps to 0..8, 0..9 (see IsOnBoard).
  BoardCell* CellAt(int file, int rank) { return &cells_[file * kRanks + rank]; }
  const BoardCell* CellAt(int file, int rank) const { return &cells_[file * kRanks + rank]; }
  Side SideToMove() const { return turn_; }
  // For positions set up directly through CellAt (fixtures, shown positions).
  void SetSideToMove(Side side) { turn_ = side; }
  void ClearCells();
  void SetUpInitialPosition();
  // Piece ids 1, 2, ... over the occupied cells, ranks 9 to 0, files 0 to 8.
  void NumberPieces();
  static void CopyCells(Cells& destination, const Cells& source) { destination = source; }

  // ---- move tests
  bool IsPseudoLegalMove(int f1, int r1, int f2, int r2) const;
  bool IsLegalMove(int f1, int r1, int f2, int r2);
  bool LeavesOwnKingInCheck(int f1, int r1, int f2, int r2);
  bool IsInCheck(Side side);
  bool IsProtected(int file, int rank);

  // ---- notation of a legal move on the current position (GBK)
  std::string MakeNotation(int f1, int r1, int f2, int r2) const;

  // ---- moves and history
  bool PlayMove(int f1, int r1, int f2, int r2);
  void ApplyMove(int f1, int r1, int f2, int r2);
  void RecordLastMove();
  bool StepBack();
  bool StepForward();
  bool GoToStep(int step);
  bool StepBy(int delta) { return GoToStep(historyPos_ + delta); }
  bool TakeBack();
  void NewGame();
  void ClearHistory();

  const std::string& LastNotation() const { return lastNotation_; }
  const std::array<int32_t, 4>& LastMove() const { return lastMove_; }
  const MoveRecord& LiveRecord() const { return liveRecord_; }
  const std::vector<MoveRecord>& History() const { return history_; }
  int32_t HistoryCount() const { return historyCount_; }
  int32_t HistoryPos() const { return historyPos_; }

  // ---- repetition limits, for a move of the side to move
  bool WouldBeLongCheck(int f1, int r1, int f2, int r2);
  bool WouldBeLongChase(int f1, int r1, int f2, int r2);
  void ListCheckingPieces(Side side, PieceIds& ids);
  void ListChasedPieces(int file, int rank, PieceIds& ids);

  int32_t CheckRun(Side side) const { return sides_[SlotOf(side)].checkRun; }
  int32_t ChaseRun(Side side) const { return sides_[SlotOf(side)].chaseRun; }
  const PieceIds& CheckSet(Side side) const { return sides_[SlotOf(side)].checkSet; }
  const PieceIds& ChaseSet(Side side) const { return sides_[SlotOf(side)].chaseSet; }

  // Written by the game area from the game's rules message; below 2 refuses nothing.
  int32_t checkLimit = 0;
  int32_t chaseLimit = 0;

 private:
  struct Repetition {
    bool repeatMover = false;
    int32_t lastMovedId = -1;
    PieceIds checkSet;
    int32_t checkRun = 0;
    PieceIds chaseSet;
    int32_t chaseRun = 0;
  };

  static size_t SlotOf(Side side) { return side == SideBlack ? 1 : 0; }
  BoardCell& Cell(int file, int rank) { return cells_[file * kRanks + rank]; }
  const BoardCell& Cell(int file, int rank) const { return cells_[file * kRanks + rank]; }

  bool RookMoveOk(int f1, int r1, int f2, int r2) const;
  bool HorseMoveOk(int f1, int r1, int f2, int r2) const;
  bool ElephantMoveOk(int f1, int r1, int f2, int r2) const;
  bool AdvisorMoveOk(int f1, int r1, int f2, int r2) const;
  bool KingMoveOk(int f1, int r1, int f2, int r2) const;
  bool CannonMoveOk(int f1, int r1, int f2, int r2) const;
  bool PawnMoveOk(int f1, int r1, int f2, int r2) const;
  int CountBetween(int f1, int r1, int f2, int r2, bool countSideless) const;

  // The king of side inside its palace; false when there is none.
  bool FindKing(Side side, int& file, int& rank) const;
  // The legal move test with the answer of step 3 chosen by wantCheck.
  bool TestMoveForCheck(int f1, int r1, int f2, int r2, bool wantCheck);
  // The move made on the cells alone, then the test, then the cells restored.
  template <typename Test>
  bool WithMoveMade(int f1, int r1, int f2, int r2, Test test);
  void ShowRecord(const MoveRecord& record);
  void ClearLastMove();
  void ResetRepetition();

  Cells cells_{};
  Side turn_ = SideRed;
  Cells saveCells_{};

  std::string lastNotation_;
  std::array<int32_t, 4> lastMove_{-1, -1, -1, -1};
  MoveRecord liveRecord_;
  std::vector<MoveRecord> history_;
  int32_t historyCount_ = 0;
  int32_t historyPos_ = 0;
  std::array<Repetition, 2> sides_;
};

}  // namespace chess
