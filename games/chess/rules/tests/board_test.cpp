// The board model: the initial position, the move tests on fixture
// positions, and agreement with the reference generator on perft and on
// positions of random play.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

#include "chess/board.h"
#include "model_moves.h"
#include "position_text.h"
#include "random_games.h"
#include "reference_moves.h"

namespace chess {
namespace {

using test::BoardFromFen;
using test::Move;

// Compares the set-up with the start FEN, which shows kinds and sides, and then checks the piece
// numbers, which are compared separately here.
TEST(InitialPosition, PiecesAndNumbersFollowTheSetUpTable) {
  ChessBoard board;
  board.SetUpInitialPosition();
  EXPECT_EQ(test::FenOf(board), test::kStartFen);
  EXPECT_EQ(board.SideToMove(), SideRed);
  struct Expected {
    int file, rank;
    PieceKind kind;
    Side side;
    uint32_t id;
  };
  // Samples the ends of the numbered runs: red's back rank runs from 1 to 9, its cannons are 10
  // and 11, its pawns 12 to 16; black goes on from 17 with its pawns and ends with the rook 32.
  const Expected pieces[] = {
      {0, 9, PieceKind::Rook, SideRed, 1},     {4, 9, PieceKind::King, SideRed, 5},
      {8, 9, PieceKind::Rook, SideRed, 9},     {1, 7, PieceKind::Cannon, SideRed, 10},
      {7, 7, PieceKind::Cannon, SideRed, 11},  {0, 6, PieceKind::Pawn, SideRed, 12},
      {8, 6, PieceKind::Pawn, SideRed, 16},    {0, 3, PieceKind::Pawn, SideBlack, 17},
      {8, 3, PieceKind::Pawn, SideBlack, 21},  {1, 2, PieceKind::Cannon, SideBlack, 22},
      {7, 2, PieceKind::Cannon, SideBlack, 23}, {0, 0, PieceKind::Rook, SideBlack, 24},
      {4, 0, PieceKind::King, SideBlack, 28},  {8, 0, PieceKind::Rook, SideBlack, 32},
  };
  for (const auto& p : pieces) {
    const BoardCell expected{static_cast<uint32_t>(p.kind), p.side, p.id};
    EXPECT_EQ(*board.CellAt(p.file, p.rank), expected) << p.file << "," << p.rank;
  }
  // A set drops duplicates, so 32 different numbers with 1 as the smallest and 32 as the largest
  // mean that each number is used and no occupied cell has 0.
  std::set<uint32_t> ids;
  for (int f = 0; f < kFiles; ++f)
    for (int r = 0; r < kRanks; ++r)
      if (board.CellAt(f, r)->kind != 0) ids.insert(board.CellAt(f, r)->pieceId);
  EXPECT_EQ(ids.size(), 32u);
  EXPECT_EQ(*ids.begin(), 1u);
  EXPECT_EQ(*ids.rbegin(), 32u);
}

// ---- single moves on fixture positions

struct MoveCase {
  // Also becomes part of the test's name, so it must be unique in its table and hold only letters,
  // digits and underscores.
  const char* name;
  const char* fen;
  Move move;
  // Pseudo-legal covers how the piece moves and what stands in its way; legal also asks that the
  // own king is not left open to capture. No row can be legal without being pseudo-legal.
  bool pseudoLegal;
  bool legal;
};

// GoogleTest finds this by argument lookup and prints the case by name instead of as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveRulesTest : public ::testing::TestWithParam<MoveCase> {};

// The third answer follows from the two columns: it is true just for a move that the piece could
// make but the king forbids. The rook leaving the file between the kings gives true; a move off
// the board gives false, because it is not pseudo-legal at all.
TEST_P(MoveRulesTest, PseudoLegalLegalAndLeavesOwnKingInCheck) {
  const MoveCase& c = GetParam();
  ChessBoard board = BoardFromFen(c.fen);
  // The tests may make the move on the cells and put them back, so a copy is kept to show that
  // nothing stays changed.
  const ChessBoard before = board;
  const Move& m = c.move;
  EXPECT_EQ(board.IsPseudoLegalMove(m.f1, m.r1, m.f2, m.r2), c.pseudoLegal) << m;
  EXPECT_EQ(board.IsLegalMove(m.f1, m.r1, m.f2, m.r2), c.legal) << m;
  EXPECT_EQ(board.LeavesOwnKingInCheck(m.f1, m.r1, m.f2, m.r2), c.pseudoLegal && !c.legal) << m;
  EXPECT_EQ(test::FenOf(board), test::FenOf(before)) << "the tests leave the position as it was";
}

// In these strings the first field is rank 0, black's back rank, and each field runs from file 0
// to 8, with digits for empty cells. Capitals are red. In kCannonOne the fourth field, p8,
// therefore puts a black pawn on (0, 3).
constexpr const char* kStart = test::kStartFen;
// Red cannon on (0, 5); black pawn (0, 3), rook (0, 0), horse (3, 5), pawn (5, 5).
constexpr const char* kCannonOne = "r4k3/9/9/p8/9/C2n1p3/9/9/9/3K5 w";
// Red cannon on (0, 5) with black pawns on (0, 3) and (0, 2) before the rook.
constexpr const char* kCannonTwo = "r4k3/9/p8/p8/9/C8/9/9/9/3K5 w";
// Red horse (4, 5) with a black pawn on its leg square (4, 4).
constexpr const char* kHorseLeg = "5k3/9/9/9/4p4/4N4/9/9/9/3K5 w";
// Red elephant at the river (2, 5); a red pawn on the eye (1, 6) in the second.
constexpr const char* kElephant = "5k3/9/9/9/9/2B6/9/9/9/3K5 w";
// The eye is the cell midway: from (2, 5) to (0, 7) it is (1, 6), where the pawn stands. The way
// to (4, 7) passes (3, 6), which is empty, so that move remains.
constexpr const char* kElephantEye = "5k3/9/9/9/9/2B6/1P7/9/9/3K5 w";
// Kings on file 4 with a red rook between.
constexpr const char* kFacingScreen = "4k4/9/9/9/9/4R4/9/9/9/4K4 w";
// Red king beside an open file 4 that the black king stands on.
constexpr const char* kOpenFile = "4k4/9/9/9/9/9/9/9/9/3K5 w";
// Kings facing on an open file (a position judged by the king's capture).
constexpr const char* kFacing = "4k4/9/9/9/9/9/9/9/9/4K4 w";
// Red horse (4, 8) pinned against its king by the black rook (4, 0).
constexpr const char* kPinnedHorse = "3kr4/9/9/9/9/9/9/9/4N4/4K4 w";
// Red king in the palace corner (3, 7); red advisor (4, 8).
constexpr const char* kPalace = "5k3/9/9/9/9/9/9/3K5/4A4/9 w";

// Each move is source file and rank, then target file and rank. Many rows come in pairs that
// differ in one condition: red pawns step sideways from rank 4 but not from rank 6, black ones
// from rank 5 but not from rank 3, as the river lies between ranks 4 and 5. The advisor's target
// (5, 7) is a corner of the palace, files 3 to 5 and ranks 7 to 9, so that move passes. The last
// rows give squares off the board, which must be answered with false.
const MoveCase kMoveCases[] = {
    {"horse_forward_left", kStart, {1, 9, 0, 7}, true, true},
    {"horse_forward_right", kStart, {1, 9, 2, 7}, true, true},
    {"horse_leg_blocked_by_elephant", kStart, {1, 9, 3, 8}, false, false},
    {"horse_no_horse_shape", kStart, {1, 9, 1, 7}, false, false},
    {"horse_leg_blocked_forward", kHorseLeg, {4, 5, 3, 3}, false, false},
    {"horse_leg_free_backward", kHorseLeg, {4, 5, 3, 7}, true, true},
    {"horse_takes_over_free_leg", kHorseLeg, {4, 5, 6, 4}, true, true},
    {"elephant_cannot_cross_river", kElephant, {2, 5, 0, 3}, false, false},
    {"elephant_back_from_river", kElephant, {2, 5, 0, 7}, true, true},
    {"elephant_eye_blocked", kElephantEye, {2, 5, 0, 7}, false, false},
    {"elephant_other_eye_free", kElephantEye, {2, 5, 4, 7}, true, true},
    {"elephant_one_step_diagonal", kElephant, {2, 5, 3, 6}, false, false},
    {"advisor_diagonal_in_palace", kStart, {3, 9, 4, 8}, true, true},
    {"advisor_straight", kPalace, {4, 8, 4, 7}, false, false},
    {"advisor_out_of_palace", kPalace, {4, 8, 5, 7}, true, true},
    {"king_step_in_palace", kPalace, {3, 7, 4, 7}, true, true},
    {"king_out_of_palace", kPalace, {3, 7, 2, 7}, false, false},
    {"king_diagonal", kPalace, {3, 7, 4, 6}, false, false},
    {"pawn_before_river_forward", "5k3/9/9/9/9/9/4P4/9/9/3K5 w", {4, 6, 4, 5}, true, true},
    {"pawn_before_river_sideways", "5k3/9/9/9/9/9/4P4/9/9/3K5 w", {4, 6, 3, 6}, false, false},
    {"pawn_after_river_forward", "5k3/9/9/9/4P4/9/9/9/9/3K5 w", {4, 4, 4, 3}, true, true},
    {"pawn_after_river_sideways", "5k3/9/9/9/4P4/9/9/9/9/3K5 w", {4, 4, 5, 4}, true, true},
    {"pawn_never_backwards", "5k3/9/9/9/4P4/9/9/9/9/3K5 w", {4, 4, 4, 5}, false, false},
    {"pawn_two_steps", "5k3/9/9/9/9/9/4P4/9/9/3K5 w", {4, 6, 4, 4}, false, false},
    {"black_pawn_before_river_sideways", "5k3/9/9/4p4/9/9/9/9/9/3K5 b", {4, 3, 3, 3}, false, false},
    {"black_pawn_before_river_forward", "5k3/9/9/4p4/9/9/9/9/9/3K5 b", {4, 3, 4, 4}, true, true},
    {"black_pawn_after_river_sideways", "5k3/9/9/9/9/4p4/9/9/9/3K5 b", {4, 5, 3, 5}, true, true},
    {"black_pawn_never_backwards", "5k3/9/9/9/9/4p4/9/9/9/3K5 b", {4, 5, 4, 4}, false, false},
    {"rook_open_line", kStart, {0, 9, 0, 7}, true, true},
    {"rook_blocked_by_own_pawn", kStart, {0, 9, 0, 5}, false, false},
    {"cannon_open_line_no_capture", kCannonOne, {0, 5, 0, 4}, true, true},
    {"cannon_takes_with_nothing_between", kCannonOne, {0, 5, 0, 3}, false, false},
    {"cannon_takes_with_one_between", kCannonOne, {0, 5, 0, 0}, true, true},
    {"cannon_moves_past_a_piece", kCannonOne, {0, 5, 0, 1}, false, false},
    {"cannon_takes_along_rank", kCannonOne, {0, 5, 5, 5}, true, true},
    {"cannon_takes_adjacent_on_rank", kCannonOne, {0, 5, 3, 5}, false, false},
    {"cannon_two_between_no_capture", kCannonTwo, {0, 5, 0, 0}, false, false},
    {"cannon_two_between_no_move", kCannonTwo, {0, 5, 0, 1}, false, false},
    {"cannon_one_between_of_two", kCannonTwo, {0, 5, 0, 2}, true, true},
    {"screen_along_the_file", kFacingScreen, {4, 5, 4, 4}, true, true},
    {"screen_leaves_the_file", kFacingScreen, {4, 5, 3, 5}, true, false},
    {"king_onto_open_file", kOpenFile, {3, 9, 4, 9}, true, false},
    {"king_takes_king_on_open_file", kFacing, {4, 9, 4, 0}, true, true},
    {"pinned_horse_moves", kPinnedHorse, {4, 8, 3, 6}, true, false},
    {"capture_of_own_piece", kStart, {0, 9, 1, 9}, false, false},
    {"onto_own_square", kStart, {0, 9, 0, 9}, false, false},
    {"empty_source", kStart, {4, 5, 4, 4}, false, false},
    {"file_9", kStart, {8, 9, 9, 9}, false, false},
    {"rank_10", kStart, {0, 9, 0, 10}, false, false},
    {"negative_file", kStart, {0, 9, -1, 9}, false, false},
    {"negative_rank_source", kStart, {0, -1, 0, 0}, false, false},
    {"source_past_the_last_cell", kStart, {9, 0, 8, 0}, false, false},
    {"far_outside", kStart, {1000000, -1000000, 0, 0}, false, false},
};
INSTANTIATE_TEST_SUITE_P(Fixtures, MoveRulesTest, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// From (1, 9) the jump to (3, 8) is stopped by the elephant on (2, 9), which leaves two targets.
// The lists are compared unsorted, so the order in which ModelMoves gives them counts too.
TEST(MoveRules, StartHorseReachesTwoSquaresOnly) {
  ChessBoard board = BoardFromFen(test::kStartFen);
  std::vector<Move> fromHorse;
  for (const Move& m : test::ModelMoves(board))
    if (m.f1 == 1 && m.r1 == 9) fromHorse.push_back(m);
  EXPECT_EQ(fromHorse, (std::vector<Move>{{1, 9, 0, 7}, {1, 9, 2, 7}}));
}

// Goes two cells past every edge, so that a bound wrong by one shows on either side.
TEST(MoveRules, IsOnBoardIsTheBoundsOfTheCells) {
  for (int f = -2; f <= 10; ++f)
    for (int r = -2; r <= 11; ++r) EXPECT_EQ(IsOnBoard(f, r), f >= 0 && f <= 8 && r >= 0 && r <= 9);
}

// Both sides are asked in each position, whichever side the FEN gives the turn.
struct CheckCase {
  const char* name;
  const char* fen;
  bool redInCheck;
  bool blackInCheck;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class InCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(InCheckTest, IsInCheck) {
  const CheckCase& c = GetParam();
  ChessBoard board = BoardFromFen(c.fen);
  EXPECT_EQ(board.IsInCheck(SideRed), c.redInCheck);
  EXPECT_EQ(board.IsInCheck(SideBlack), c.blackInCheck);
}

// Facing kings count as check for both sides. In the cannon rows the pawn on (3, 8) is the screen
// between the cannon (3, 6) and the king (3, 9); without it the cannon gives no check and merely
// keeps the kings from facing. The horse on (4, 7) needs its leg square (4, 8) free. A king on (3,
// 3) is outside the palace, and both answers are then false although file 3 is open between the
// kings.
const CheckCase kCheckCases[] = {
    {"start", test::kStartFen, false, false},
    {"facing_kings_both", kFacing, true, true},
    {"screen_is_a_rook_giving_check", kFacingScreen, false, true},
    {"rook_on_the_king_file", "5k3/9/9/9/9/9/9/9/9/3Kr4 w", true, false},
    {"cannon_with_screen", "3k5/9/9/9/9/9/3c5/9/3P5/3K5 w", true, false},
    {"cannon_without_screen", "3k5/9/9/9/9/9/3c5/9/9/3K5 w", false, false},
    {"horse_with_free_leg", "5k3/9/9/9/9/9/9/4n4/9/3K5 w", true, false},
    {"horse_with_blocked_leg", "5k3/9/9/9/9/9/9/4n4/4P4/3K5 w", false, false},
    {"pawn_beside_the_king", "5k3/9/9/9/9/9/9/9/9/3Kp4 w", true, false},
    {"king_outside_palace_is_not_found", "9/9/9/3k5/9/9/9/9/9/3KR4 b", false, false},
    {"no_kings", "9/9/9/9/9/9/9/9/9/R8 w", false, false},
};
INSTANTIATE_TEST_SUITE_P(Fixtures, InCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProtectedCase {
  const char* name;
  const char* fen;
  int file, rank;
  bool isProtected;
};

void PrintTo(const ProtectedCase& c, std::ostream* os) { *os << c.name; }

class ProtectedTest : public ::testing::TestWithParam<ProtectedCase> {};

// Asks whether a piece of the same side covers the one on the square, and that the position is the
// same afterwards.
TEST_P(ProtectedTest, IsProtected) {
  const ProtectedCase& c = GetParam();
  ChessBoard board = BoardFromFen(c.fen);
  const std::string before = test::FenOf(board);
  EXPECT_EQ(board.IsProtected(c.file, c.rank), c.isProtected);
  EXPECT_EQ(test::FenOf(board), before);
}

// The cannon rows expect cover along an open line and none across a piece, just like the rook
// rows. The pinned horse on (4, 7) reaches (5, 5) by its shape, but leaving file 4 would open its
// king to the rook, so it does not count. The row on (5, 9) asks about the black king itself, with
// no other black piece on the board. An empty square is not protected.
const ProtectedCase kProtectedCases[] = {
    {"cannon_with_open_line", "5k3/9/9/9/4P4/9/4C4/9/9/3K5 w", 4, 4, true},
    {"cannon_behind_one_piece", "5k3/9/9/9/4P4/4p4/4C4/9/9/3K5 w", 4, 4, false},
    {"rook_with_open_line", "5k3/9/9/9/4P4/9/4R4/9/9/3K5 w", 4, 4, true},
    {"rook_behind_one_piece", "5k3/9/9/9/4P4/4p4/4R4/9/9/3K5 w", 4, 4, false},
    {"horse_covers", "5k3/9/9/9/4P4/9/3N5/9/9/3K5 w", 4, 4, true},
    {"black_pawn_by_its_king", "9/9/9/9/9/9/9/9/9/3K1k3 w", 5, 9, false},
    {"advisor_by_king", "3k5/3a5/9/9/9/9/9/9/9/5K3 w", 3, 1, true},
    {"pinned_horse_does_not_protect", "3kr4/9/9/9/9/5P3/9/4N4/9/4K4 w", 5, 5, false},
    {"empty_square", test::kStartFen, 4, 4, false},
};
INSTANTIATE_TEST_SUITE_P(Fixtures, ProtectedTest, ::testing::ValuesIn(kProtectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- agreement with the reference generator

// The public counts of the start position, depths 1 to 4.
constexpr uint64_t kStartPerft[] = {44, 1920, 79666, 3290240};

// Counts the lines of play of each length, so 44 is the number of first moves and 1920 that of
// moves and replies. A wrong rule that hides at depth 1 tends to show in the deeper counts.
TEST(Perft, StartPositionThroughTheModel) {
  const ChessBoard board = BoardFromFen(test::kStartFen);
  for (int depth = 1; depth <= 4; ++depth)
    EXPECT_EQ(test::ModelPerft(board, depth), kStartPerft[depth - 1]) << "depth " << depth;
}

// The random games below take the reference as their measure, so it has to reach the public counts
// by itself first.
TEST(Perft, StartPositionThroughTheReference) {
  test::ReferencePosition reference;
  ASSERT_TRUE(reference.Load(test::kStartFen));
  for (int depth = 1; depth <= 4; ++depth)
    EXPECT_EQ(reference.Perft(depth), kStartPerft[depth - 1]) << "depth " << depth;
}

// The two generators need not list moves in the same order, so both sides are sorted before they
// are compared. The list is taken by value and the caller's stays as it was.
std::vector<Move> Sorted(std::vector<Move> moves) {
  std::sort(moves.begin(), moves.end());
  return moves;
}

// The moves of the first list that are not in the second, sorted and so ready to compare.
std::vector<Move> Without(const std::vector<Move>& all, const std::vector<Move>& removed) {
  std::vector<Move> rest;
  for (const Move& m : all)
    if (std::find(removed.begin(), removed.end(), m) == removed.end()) rest.push_back(m);
  return Sorted(rest);
}

// Plays up to 200 half-moves from each of 24 fixed seeds on the model and on the reference side by
// side. Fatal assertions are used because, once the two differ, later positions of the game tell
// nothing.
TEST(RandomPlay, ModelAgreesWithReferenceAtEveryPosition) {
  int positions = 0, checks = 0, selfChecks = 0;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    const std::vector<Move> game = test::RandomGame(seed, 200);
    ChessBoard board;
    board.NewGame();
    test::ReferencePosition reference;
    ASSERT_TRUE(reference.Load(test::kStartFen));
    // Runs one turn more than there are moves, so that the final position is compared too; the
    // break below then keeps game[ply] inside the list.
    for (size_t ply = 0; ply <= game.size(); ++ply) {
      // Adds the seed, the half-move and the position to any failure message in this turn, which
      // is enough to find the position again.
      SCOPED_TRACE(::testing::Message() << "seed " << seed << " ply " << ply << " " << test::FenOf(board));
      ++positions;
      const std::vector<Move> legal = Sorted(reference.LegalMoves());
      const std::vector<Move> pseudo = Sorted(reference.PseudoMoves());
      ASSERT_EQ(Sorted(test::ModelPseudoMoves(board)), pseudo);
      ASSERT_EQ(Sorted(test::ModelMoves(board)), legal);
      // ModelMoves is given another member test here and lists the moves for which it answers
      // true. Those must be exactly the pseudo-legal moves that are not legal.
      const std::vector<Move> leaves = test::ModelMoves(board, &ChessBoard::LeavesOwnKingInCheck);
      ASSERT_EQ(Sorted(leaves), Without(pseudo, legal));
      const bool inCheck = reference.KingAttacked(reference.RedToMove());
      ASSERT_EQ(board.IsInCheck(board.SideToMove()), inCheck);
      checks += inCheck;
      selfChecks += !leaves.empty();
      if (ply == game.size()) break;
      const Move& m = game[ply];
      // Both boards make the same move only after all comparisons, so the next turn starts with
      // them in step.
      ASSERT_TRUE(board.PlayMove(m.f1, m.r1, m.f2, m.r2));
      reference.Play(m);
    }
  }
  // The games reach checks and moves refused for the own king.
  EXPECT_GT(checks, 20);
  // Guards the test itself: if the games seldom met a move refused for the king, the comparison
  // above would mostly match empty lists. More than a quarter of the positions must have one.
  EXPECT_GT(selfChecks, positions / 4);
}

}  // namespace
}  // namespace chess
