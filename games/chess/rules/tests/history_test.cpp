// Move history (play, step, take back, new game) and the long-check and
// long-chase limits as scenarios of moves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chess/board.h"
#include "model_moves.h"
#include "position_text.h"
#include "random_games.h"

namespace chess {
namespace {

using test::BoardFromFen;
using test::FenOf;
using test::Move;

// A fatal assertion returns from the function it stands in, so a refused move ends this helper but
// not the calling test; the message names the move and the position.
void Play(ChessBoard& board, const std::vector<Move>& moves) {
  for (const Move& m : moves) ASSERT_TRUE(board.PlayMove(m.f1, m.r1, m.f2, m.r2)) << m << " in " << FenOf(board);
}

// What LastMove gives when no move lies behind the shown position; -1 is neither a file nor a
// rank.
const std::array<int32_t, 4> kNoMove = {-1, -1, -1, -1};

// ---- history

class HistoryTest : public ::testing::Test {
 protected:
  // A game of 20 half-moves with three captures, and the position after each.
  void SetUp() override {
    // The seed is fixed, so the game is the same in each run and the counts asserted here hold for
    // the tests that build on them.
    game = test::RandomGame(17, 20);
    ASSERT_EQ(game.size(), 20u);
    board.NewGame();
    // Stored before the first move, so positions[i] is the position after i half-moves and the
    // list has 21 entries.
    positions.push_back(FenOf(board));
    int captures = 0;
    for (const Move& m : game) {
      // Looked up before PlayMove, which puts the moving piece on this cell.
      captures += board.CellAt(m.f2, m.r2)->kind != 0;
      ASSERT_TRUE(board.PlayMove(m.f1, m.r1, m.f2, m.r2));
      positions.push_back(FenOf(board));
    }
    // The captures matter to the stepping tests: going back over them has to bring the taken
    // pieces back.
    ASSERT_EQ(captures, 3);
  }

  ChessBoard board;
  std::vector<Move> game;
  std::vector<std::string> positions;
};

// A second board follows the game one move behind the records. Its cells and notation are read
// before it plays each move, since a record holds what stood on both squares beforehand.
TEST_F(HistoryTest, RecordsHoldTheMoveItsPiecesAndNotation) {
  ChessBoard replay;
  replay.NewGame();
  ASSERT_EQ(board.HistoryCount(), 20);
  for (int i = 0; i < 20; ++i) {
    const MoveRecord& r = board.History()[static_cast<size_t>(i)];
    const Move& m = game[static_cast<size_t>(i)];
    EXPECT_EQ(r.moveNumber, i + 1);
    EXPECT_EQ((Move{r.fromFile, r.fromRank, r.toFile, r.toRank}), m);
    EXPECT_EQ(r.moved, *replay.CellAt(m.f1, m.r1));
    EXPECT_EQ(r.captured, *replay.CellAt(m.f2, m.r2));
    EXPECT_EQ(r.notation, replay.MakeNotation(m.f1, m.r1, m.f2, m.r2));
    ASSERT_TRUE(replay.PlayMove(m.f1, m.r1, m.f2, m.r2));
  }
  EXPECT_EQ(board.LastNotation(), board.History().back().notation);
  EXPECT_EQ(board.LastMove(), (std::array<int32_t, 4>{game.back().f1, game.back().r1, game.back().f2, game.back().r2}));
}

TEST_F(HistoryTest, GoToStepShowsEachPositionAndKeepsTheHistory) {
  // Mixes long jumps, single steps and both ends in both directions. The last entry leaves the
  // board on step 20, which the checks after the loop rely on.
  for (int step : {0, 5, 20, 13, 1, 19, 0, 20}) {
    ASSERT_TRUE(board.GoToStep(step));
    EXPECT_EQ(FenOf(board), positions[static_cast<size_t>(step)]) << "step " << step;
    EXPECT_EQ(board.HistoryPos(), step);
    EXPECT_EQ(board.HistoryCount(), 20);
    if (step == 0) {
      EXPECT_EQ(board.LastNotation(), "");
      EXPECT_EQ(board.LastMove(), kNoMove);
    } else {
      // Step n shows the position after n moves, so its last move is record n - 1: step 5 shows
      // History()[4].
      EXPECT_EQ(board.LastNotation(), board.History()[static_cast<size_t>(step - 1)].notation);
    }
  }
  // One past either end is refused, and the board stays on step 20.
  EXPECT_FALSE(board.GoToStep(21));
  EXPECT_FALSE(board.GoToStep(-1));
  EXPECT_EQ(FenOf(board), positions[20]);
  EXPECT_EQ(board.HistoryPos(), 20);
  EXPECT_FALSE(board.StepForward());
  ASSERT_TRUE(board.GoToStep(0));
  EXPECT_FALSE(board.StepBack());
  EXPECT_EQ(board.SideToMove(), SideRed);
}

// Showing step 3 does not cut the game: the move is added after the 20 played ones and becomes
// number 21. That is why it is chosen from positions[20] and not from the position on view.
TEST_F(HistoryTest, PlayMoveWhileReviewingPlaysOnTheGamePosition) {
  ChessBoard current = BoardFromFen(positions[20]);
  const Move next = test::ModelMoves(current).front();
  ASSERT_TRUE(board.GoToStep(3));
  ASSERT_TRUE(board.PlayMove(next.f1, next.r1, next.f2, next.r2));
  EXPECT_EQ(board.HistoryCount(), 21);
  EXPECT_EQ(board.HistoryPos(), 21);
  EXPECT_EQ(board.History().back().moveNumber, 21);
  EXPECT_EQ(FenOf(board), FenOf(test::BoardAfter(current, next)));
}

// One move goes nowhere and the other ends off the board; both must be refused before anything is
// recorded.
TEST_F(HistoryTest, IllegalPlayMoveChangesNothing) {
  ASSERT_TRUE(board.GoToStep(20));
  const std::string before = FenOf(board);
  EXPECT_FALSE(board.PlayMove(4, 4, 4, 4));
  EXPECT_FALSE(board.PlayMove(0, 0, 9, 10));
  EXPECT_EQ(FenOf(board), before);
  EXPECT_EQ(board.HistoryCount(), 20);
}

// Stepping back shows step 19, and taking back from there drops the last shown move together with
// the one after it: 20 records become 18. The number is even, so red is to move again.
TEST_F(HistoryTest, StepByMinusOneThenTakeBackRemovesTwoHalfMoves) {
  ASSERT_TRUE(board.StepBy(-1));
  ASSERT_TRUE(board.TakeBack());
  EXPECT_EQ(board.HistoryCount(), 18);
  EXPECT_EQ(board.HistoryPos(), 18);
  EXPECT_EQ(FenOf(board), positions[18]);
  EXPECT_EQ(board.SideToMove(), SideRed);
  EXPECT_EQ(board.LastNotation(), board.History().back().notation);
  // The game goes on from there with the same moves.
  const Move& m = game[18];
  EXPECT_TRUE(board.PlayMove(m.f1, m.r1, m.f2, m.r2));
  EXPECT_EQ(FenOf(board), positions[19]);
}

TEST(History, TakeBackAtTheStart) {
  ChessBoard board;
  board.NewGame();
  EXPECT_FALSE(board.TakeBack());
  ASSERT_TRUE(board.PlayMove(7, 7, 4, 7));
  EXPECT_EQ(board.SideToMove(), SideBlack);
  ASSERT_TRUE(board.TakeBack());
  EXPECT_EQ(FenOf(board), test::kStartFen);
  EXPECT_EQ(board.SideToMove(), SideRed);
  EXPECT_EQ(board.HistoryCount(), 0);
  EXPECT_TRUE(board.History().empty());
  EXPECT_EQ(board.LastMove(), kNoMove);
  EXPECT_EQ(board.LastNotation(), "");
  // The cannon is back with its own number 11, which the FEN text compared above is not relied on
  // to show.
  EXPECT_EQ(*board.CellAt(7, 7), (BoardCell{6, SideRed, 11}));
}

TEST(History, NewGameClearsEverything) {
  ChessBoard board = BoardFromFen("4k4/9/9/1N7/9/R8/9/9/9/5K3 w");
  board.checkLimit = 3;
  // The rook reaches file 4 and checks the king on (4, 0), so there is a check set for NewGame to
  // clear.
  ASSERT_TRUE(board.PlayMove(0, 5, 4, 5));
  EXPECT_EQ(board.CheckSet(SideRed).size(), 1u);
  board.NewGame();
  EXPECT_EQ(FenOf(board), test::kStartFen);
  EXPECT_EQ(board.HistoryCount(), 0);
  EXPECT_EQ(board.HistoryPos(), 0);
  EXPECT_EQ(board.LastMove(), kNoMove);
  EXPECT_TRUE(board.CheckSet(SideRed).empty());
  EXPECT_EQ(board.CheckRun(SideRed), 0);
  EXPECT_EQ(board.checkLimit, 3) << "the limits come from the rules message, not the game";
}

// The copy plays on by itself: its second move must not appear in the history of the board it was
// made from.
TEST(History, CopyKeepsItsOwnRecords) {
  ChessBoard board;
  board.NewGame();
  ASSERT_TRUE(board.PlayMove(7, 7, 4, 7));
  ChessBoard copy = board;
  ASSERT_TRUE(copy.PlayMove(7, 0, 6, 2));
  EXPECT_EQ(board.HistoryCount(), 1);
  EXPECT_EQ(copy.HistoryCount(), 2);
  EXPECT_EQ(copy.History().front().notation, board.History().front().notation);
}

// ---- long check and long chase

struct LimitCase {
  const char* name;
  const char* fen;
  // The rows expect a limit of 0 or 1 to refuse nothing.
  int32_t checkLimit;
  int32_t chaseLimit;
  std::vector<Move> moves;  // played with PlayMove
  Move probe;               // a move of red after them
  bool longCheck;
  bool longChase;
  // A run counts repeats, not moves: the first check leaves it at 0 and the second by the same
  // piece makes it 1. With a limit of 3 the next such check is the third, and it is refused.
  int32_t redCheckRun;  // after the moves
  int32_t redChaseRun;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

// Plays the moves, compares red's runs, then asks about the probe without playing it. The FEN must
// read the same afterwards.
TEST_P(LimitTest, WouldBeLongCheckAndLongChase) {
  const LimitCase& c = GetParam();
  ChessBoard board = BoardFromFen(c.fen);
  board.checkLimit = c.checkLimit;
  board.chaseLimit = c.chaseLimit;
  Play(board, c.moves);
  EXPECT_EQ(board.CheckRun(SideRed), c.redCheckRun);
  EXPECT_EQ(board.ChaseRun(SideRed), c.redChaseRun);
  ASSERT_EQ(board.SideToMove(), SideRed);
  const Move& p = c.probe;
  // The probe has to be legal by the ordinary rules, so that a refusal can come from the limit
  // alone.
  ASSERT_TRUE(board.IsLegalMove(p.f1, p.r1, p.f2, p.r2)) << p;
  const std::string before = FenOf(board);
  EXPECT_EQ(board.WouldBeLongCheck(p.f1, p.r1, p.f2, p.r2), c.longCheck);
  EXPECT_EQ(board.WouldBeLongChase(p.f1, p.r1, p.f2, p.r2), c.longChase);
  EXPECT_EQ(FenOf(board), before);
}

// Black king (4, 0), red rook (0, 5), red horse (1, 3), red king (5, 9).
constexpr const char* kCheck = "4k4/9/9/1N7/9/R8/9/9/9/5K3 w";
// Two rook checks, the black king stepping aside between them.
const std::vector<Move> kTwoRookChecks = {{0, 5, 4, 5}, {4, 0, 3, 0}, {4, 5, 3, 5}, {3, 0, 4, 0}};
// The black king has gone back to (4, 0), so the same rook checks it again from file 4.
constexpr Move kThirdRookCheck = {3, 5, 4, 5};
// From (2, 1) the horse reaches (4, 0) over the free leg (3, 1): also a third check, but by
// another piece.
constexpr Move kHorseCheck = {1, 3, 2, 1};

// Black horse (0, 7) behind a red pawn (2, 7); red cannon (6, 7); kings (4, 0), (3, 9).
constexpr const char* kChase = "4k4/9/9/9/9/9/9/n1P3C2/9/3K5 w";
// As kChase with a black rook on (0, 3) protecting the horse.
constexpr const char* kChaseProtected = "4k4/9/9/r8/9/9/9/n1P3C2/9/3K5 w";
// The cannon on (6, 9) can take a black pawn on (5, 7) over a red pawn on (5, 8).
constexpr const char* kChaseCapture = "4k4/9/9/9/9/9/9/n1P2p3/5P3/3K2C2 w";
// The cannon's first move, then two moves that attack the horse, the black
// king stepping between (4, 0) and (4, 1).
const std::vector<Move> kTwoChases = {{6, 7, 5, 7}, {4, 0, 4, 1}, {5, 7, 4, 7}, {4, 1, 4, 0}, {4, 7, 5, 7}, {4, 0, 4, 1}};
// The cannon again aims at the horse on (0, 7) across the pawn on (2, 7), the one piece between
// them.
constexpr Move kThirdChase = {5, 7, 4, 7};

// Red rook (5, 6) between the red king (5, 9) and a black rook (5, 0); black king (4, 2).
constexpr const char* kPinned = "5r3/9/4k4/9/9/9/5R3/9/9/5K3 w";

// Most rows change one thing against a refused case: the limit, the checking piece, a quiet move
// in between, or a protector. With a limit of 0 or 1 the run is still counted and only the refusal
// is absent. In the protected row the black rook on (0, 3) covers the horse down file 0, so no
// chase is counted at all.
const LimitCase kLimitCases[] = {
    {"third_rook_check_refused", kCheck, 3, 3, kTwoRookChecks, kThirdRookCheck, true, false, 1, 0},
    {"horse_check_allowed", kCheck, 3, 3, kTwoRookChecks, kHorseCheck, false, false, 1, 0},
    {"move_without_check_ends_the_run", kCheck, 3, 3,
     {{0, 5, 4, 5}, {4, 0, 3, 0}, {4, 5, 3, 5}, {3, 0, 4, 0}, {5, 9, 5, 8}, {4, 0, 4, 1}},
     kThirdRookCheck, false, false, 0, 0},
    {"check_limit_1_refuses_nothing", kCheck, 1, 3, kTwoRookChecks, kThirdRookCheck, false, false, 1, 0},
    {"check_limit_0_refuses_nothing", kCheck, 0, 3, kTwoRookChecks, kThirdRookCheck, false, false, 1, 0},
    {"fourth_cannon_move_refused", kChase, 3, 3, kTwoChases, kThirdChase, false, true, 0, 1},
    {"long_chase_with_long_check_off", kChase, 0, 3, kTwoChases, kThirdChase, false, true, 0, 1},
    {"long_chase_before_the_rules_message_of_check", kChase, 1, 3, kTwoChases, kThirdChase, false, true, 0, 1},
    {"chase_limit_1_refuses_nothing", kChase, 3, 1, kTwoChases, kThirdChase, false, false, 0, 1},
    {"chase_limit_0_refuses_nothing", kChase, 3, 0, kTwoChases, kThirdChase, false, false, 0, 1},
    {"protected_horse_is_not_chased", kChaseProtected, 3, 3, kTwoChases, kThirdChase, false, false, 0, 0},
    {"capture_starts_the_run_again", kChaseCapture, 3, 3,
     {{6, 9, 5, 9}, {4, 0, 4, 1}, {5, 9, 5, 7}, {4, 1, 4, 0}, {5, 7, 4, 7}, {4, 0, 4, 1}},
     {4, 7, 5, 7}, false, false, 0, 0},
    {"another_piece_between_starts_again", kChase, 3, 3,
     {{6, 7, 5, 7}, {4, 0, 4, 1}, {5, 7, 4, 7}, {4, 1, 4, 0}, {3, 9, 3, 8}, {4, 0, 4, 1}, {4, 7, 5, 7}, {4, 1, 4, 0}},
     kThirdChase, false, false, 0, 0},
    // The rook gives check twice and is counted each time the move is
    // recorded (check judged for black, whose king is taken), but not by the
    // test before the third move (check judged for red, whose king the rook
    // uncovers when it takes).
    {"pinned_checking_rook", kPinned, 3, 3, {{5, 6, 5, 2}, {4, 2, 4, 1}, {5, 2, 5, 1}, {4, 1, 4, 2}}, {5, 1, 5, 2},
     false, false, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Scenarios, LimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Limits, HorseCheckStartsANewRun) {
  ChessBoard board = BoardFromFen(kCheck);
  board.checkLimit = 3;
  Play(board, kTwoRookChecks);
  // Read before the move, while the horse still stands on (1, 3).
  const int32_t horseId = static_cast<int32_t>(board.CellAt(1, 3)->pieceId);
  ASSERT_TRUE(board.PlayMove(kHorseCheck.f1, kHorseCheck.r1, kHorseCheck.f2, kHorseCheck.r2));
  // The two rook checks had brought the run to 1; a check by another piece sets it back to 0 and
  // leaves the horse alone in the set.
  EXPECT_EQ(board.CheckRun(SideRed), 0);
  EXPECT_EQ(board.CheckSet(SideRed), PieceIds{horseId});
}

// After one step back the run and its set are empty, although earlier chasing moves are still in
// the history. The cannon move that the limit of 3 would have refused is then allowed.
TEST(Limits, TakeBackResetsTheRuns) {
  ChessBoard board = BoardFromFen(kChase);
  board.chaseLimit = 3;
  Play(board, kTwoChases);
  ASSERT_EQ(board.ChaseRun(SideRed), 1);
  ASSERT_TRUE(board.TakeBack());
  EXPECT_EQ(board.ChaseRun(SideRed), 0);
  EXPECT_TRUE(board.ChaseSet(SideRed).empty());
  EXPECT_FALSE(board.WouldBeLongChase(5, 7, 4, 7));
}

TEST(Limits, IntersectIdsKeepsTheOrderOfTheFirst) {
  // 9 comes before 1 because the first list has them in that order; the second list has 1 first.
  EXPECT_EQ(IntersectIds({5, 3, 9, 1}, {1, 9, 7}), (PieceIds{9, 1}));
  EXPECT_TRUE(IntersectIds({}, {1}).empty());
  EXPECT_TRUE(IntersectIds({1}, {}).empty());
}

}  // namespace
}  // namespace chess
