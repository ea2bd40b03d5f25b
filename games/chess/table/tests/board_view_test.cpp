// The chessboard on the headless desktop: carrying pieces with injected
// mouse input, the model's refusals, the flipped view, the layouts and the
// pictures of the board.
#include "chess/table/board_view.h"
#include "chess/table/resources.h"
#include "position_text.h"
#include "shell_fixture.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace chess::table {
namespace {

using chess::test::BoardFromFen;
using test::Note;
using test::Recorder;

// Squares are file then rank, files 0 to 8 and ranks 0 to 9, with Black's home row at rank 0 and
// Red's at rank 9.
struct Move {
  int32_t f1, r1, f2, r2;
  bool operator==(const Move&) const = default;
};

// Accepts each move by returning 1 but does not play it on the model. The model therefore still
// has the piece on its old square, and a later Refresh draws it there again.
class RecordingSender : public MoveSender {
 public:
  int SendMove(int32_t f1, int32_t r1, int32_t f2, int32_t r2) override {
    sent.push_back({f1, r1, f2, r2});
    return 1;
  }
  std::vector<Move> sent;
};

// The view lies off the window's corner, so a mix-up of view and window coordinates shows as a
// miss of 20 and 30 pixels.
constexpr int32_t kViewX = 20, kViewY = 30;

// Puts a board view and the channel that carries pieces into a real window, with a recorder for
// notifications and a sender for moves. The view and the channel are raw pointers because the
// fixture does not delete them itself; they go with the elements in TearDown.
class ChessBoardViewTest : public test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    OpenWindow(640, 700);
    target_ = std::make_unique<Recorder>();
    ASSERT_TRUE(target_->Create("棋盘面板", 1, 1, nullptr, 0));
  }
  void TearDown() override {
    owner_.reset();  // the elements go before the target they notify
    target_.reset();
    TableTest::TearDown();
  }

  // A view in the layout with the channel over the window, own side red.
  void MakeView(bool small_layout, bool flipped = false) {
    view_ = new ChessBoardView;
    view_->SetLayoutFlag(small_layout);
    ASSERT_TRUE(view_->Create("m_lpChessBoard", 376, 419, target_.get(), 0));
    ASSERT_TRUE(shell()->AddChild(view_, kViewX, kViewY));
    // The index runs against the flag: 0 is the small layout and 1 the large one.
    const BoardLayout& layout = LayoutOf(small_layout ? 0 : 1);
    view_->SetSize(layout.viewWidth, layout.viewHeight);
    channel_ = new ChessmanChannel;
    ASSERT_TRUE(channel_->Create("棋子通道", 640, 700, nullptr, 0));
    // As large as the window, so the pointer stays over the channel wherever a piece is carried.
    // It is hidden here and becomes visible while a piece is in hand.
    ASSERT_TRUE(shell()->AddChild(channel_, 0, 0));
    channel_->Show(FALSE);
    channel_->BringToFront();
    channel_->SetListener(view_);
    view_->channel = channel_;
    view_->listener = &sender_;
    view_->flipped = flipped;
    // The own side changes together with the flip, so the player's pieces are at the bottom in
    // both views and can be picked up.
    view_->ownSide = flipped ? SideBlack : SideRed;
    view_->model().NewGame();
    view_->Refresh();
    view_->ShowFileNumbers(TRUE);
    view_->SetInputEnabled(TRUE);
  }
  // A client point of a display square's grid point, moved by (dx, dy).
  POINT At(int32_t df, int32_t dr, int32_t dx = 0, int32_t dy = 0) const {
    // GridPoint is relative to the view, while the injected mouse works in window coordinates,
    // hence the added screen position.
    const POINT p = view_->GridPoint(df, dr);
    return {view_->GetScreenX() + p.x + dx, view_->GetScreenY() + p.y + dy};
  }
  // From one pixel beside, so the shell sees the pointer arrive.
  void Click(POINT p, bool left = true) {
    Over(p.x + 1, p.y);
    Over(p.x, p.y);
    Press(left);
  }
  // A failed ASSERT here leaves this helper but not the calling test, so later failures in the
  // same test may only follow from it.
  void PickUp(int32_t df, int32_t dr) {
    Click(At(df, dr));
    ASSERT_EQ(view_->carried(), view_->chessman(df, dr));
  }
  // The chessman's centre in view coordinates.
  static POINT Centre(const GUI* man) {
    auto* m = const_cast<GUI*>(man);
    return {m->GetX() + m->GetWidth() / 2, m->GetY() + m->GetHeight() / 2};
  }
  std::vector<Note> BoardNotes() const { return target_->Of(kNotifyBoard); }
  // Also expects that no move was sent, so it suits tests in which every drop so far was refused.
  void ExpectPutBack(int32_t df, int32_t dr) {
    EXPECT_EQ(view_->carried(), nullptr);
    EXPECT_FALSE(channel_->IsVisible());
    const POINT centre = Centre(view_->chessman(df, dr));
    const POINT grid = view_->GridPoint(df, dr);
    EXPECT_EQ(centre.x, grid.x);
    EXPECT_EQ(centre.y, grid.y);
    EXPECT_TRUE(sender_.sent.empty());
  }

  std::unique_ptr<Recorder> target_;
  ChessBoardView* view_ = nullptr;
  ChessmanChannel* channel_ = nullptr;
  RecordingSender sender_;
};

TEST_F(ChessBoardViewTest, CannonCarriedAndDroppedSendsTheMoveOnce) {
  MakeView(true);
  PickUp(7, 7);
  EXPECT_TRUE(channel_->IsVisible());
  EXPECT_TRUE(view_->chessman(7, 7)->focusMark()->IsVisible());
  // TakeSounds hands over the sounds and empties the list, so each check sees just what was played
  // since the one before.
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Sound.snd_mousedown"});
  // The offset of 3 and -4 lies within the small layout's half width of 10, so the piece jumps to
  // the point instead of following the pointer.
  const POINT target = At(4, 7, 3, -4);  // near the point: the piece snaps to it
  Over(target.x, target.y);
  const POINT carried = Centre(view_->chessman(7, 7));
  EXPECT_EQ(carried.x, view_->GridPoint(4, 7).x);
  EXPECT_EQ(carried.y, view_->GridPoint(4, 7).y);
  Press();
  EXPECT_EQ(BoardNotes(), (std::vector<Note>{{view_, kNotifyBoard, kBoardMoveSent, 0}}));
  EXPECT_EQ(sender_.sent, (std::vector<Move>{{7, 7, 4, 7}}));
  EXPECT_FALSE(channel_->IsVisible());
  EXPECT_EQ(view_->carried(), nullptr);
  const POINT left = Centre(view_->chessman(7, 7));
  EXPECT_EQ(left.x, view_->GridPoint(4, 7).x) << "stays on the target point until the next refresh";
  EXPECT_TRUE(TakeSounds().empty());
  // The model was never told of the move, so a refresh brings the cannon back to (7, 7).
  view_->Refresh();
  EXPECT_EQ(Centre(view_->chessman(7, 7)).x, view_->GridPoint(7, 7).x);
}

TEST_F(ChessBoardViewTest, CarriedPieceFollowsThePointerBetweenPoints) {
  MakeView(true);
  PickUp(7, 7);
  // 19 pixels on both axes is beyond the half width of 10, so no point attracts the piece and its
  // centre sits under the pointer.
  const POINT between = At(5, 5, 19, 19);
  Over(between.x, between.y);
  const POINT centre = Centre(view_->chessman(7, 7));
  EXPECT_EQ(centre.x, between.x - view_->GetScreenX());
  EXPECT_EQ(centre.y, between.y - view_->GetScreenY());
}

struct RefusedDrop {
  const char* name;
  int32_t df, dr;
};

// The cannon on (7, 7) is dropped where the rules forbid it. In contrast to a self-check or a
// repetition, the piece goes back at once and the target hears nothing.
class ChessRefusedDrops : public ChessBoardViewTest, public ::testing::WithParamInterface<RefusedDrop> {};

TEST_P(ChessRefusedDrops, PlayCannotAndPutThePieceBack) {
  MakeView(true);
  PickUp(7, 7);
  TakeSounds();
  // Off the point's centre, so a press on the own square is no double click.
  Click(At(GetParam().df, GetParam().dr, 6, 6));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Sound.cannot"});
  ExpectPutBack(7, 7);
  EXPECT_TRUE(BoardNotes().empty());
}

// The last case aims at the black cannon on (7, 2). Ranks 3 to 6 of that file are empty, and a
// cannon captures only over exactly one piece in between.
INSTANTIATE_TEST_SUITE_P(Drops, ChessRefusedDrops,
                         ::testing::Values(RefusedDrop{"own_horse", 7, 9}, RefusedDrop{"own_square", 7, 7},
                                           RefusedDrop{"not_a_cannon_move", 6, 6},
                                           RefusedDrop{"capture_without_a_screen", 7, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChessBoardViewTest, DropLeavingTheKingAttackedKeepsThePieceCarried) {
  MakeView(true);
  // Red rook (4, 8) shields the red king (4, 9) from the black rook (4, 1).
  view_->model() = BoardFromFen("3k5/4r4/9/9/9/9/9/9/4R4/4K4 w");
  view_->Refresh();
  PickUp(4, 8);
  // Going sideways to (0, 8) opens the file between the black rook and the red king. The move is
  // refused, but the rook stays in hand so another target can be chosen.
  Click(At(0, 8));
  EXPECT_EQ(BoardNotes(), (std::vector<Note>{{view_, kNotifyBoard, kBoardSelfCheck, 0}}));
  EXPECT_EQ(view_->carried(), view_->chessman(4, 8));
  EXPECT_TRUE(channel_->IsVisible());
  EXPECT_TRUE(sender_.sent.empty());
  Click(At(4, 1));  // taking the attacker is allowed
  EXPECT_EQ(sender_.sent, (std::vector<Move>{{4, 8, 4, 1}}));
}

// played brings the position to the brink, probe is the move that is then refused, and note is the
// reason the board must report. The piece for probe has to stand on its first square once played
// is done.
struct RepetitionCase {
  const char* name;
  const char* fen;
  std::vector<Move> played;
  Move probe;
  WPARAM note;
};

class ChessRepetitions : public ChessBoardViewTest, public ::testing::WithParamInterface<RepetitionCase> {};

// A refused repetition is reported and leaves the piece in hand. A right click then puts it back
// without a sound or a move.
TEST_P(ChessRepetitions, AreRefusedAndTheRightButtonPutsThePieceBack) {
  const RepetitionCase& c = GetParam();
  MakeView(true);
  ChessBoard& model = view_->model();
  model = BoardFromFen(c.fen);
  model.checkLimit = 3;
  model.chaseLimit = 3;
  // These moves go straight into the model, which records the history it judges repetitions by.
  // The sender sees none of them, and the view needs the Refresh that follows.
  for (const Move& m : c.played) ASSERT_TRUE(model.PlayMove(m.f1, m.r1, m.f2, m.r2));
  view_->Refresh();
  PickUp(c.probe.f1, c.probe.r1);
  Click(At(c.probe.f2, c.probe.r2));
  EXPECT_EQ(BoardNotes(), (std::vector<Note>{{view_, kNotifyBoard, c.note, 0}}));
  EXPECT_EQ(view_->carried(), view_->chessman(c.probe.f1, c.probe.r1)) << "the piece stays in hand";
  EXPECT_TRUE(sender_.sent.empty());
  // Drops the sounds of the pick-up and the refusal, so the check at the end covers the right
  // click alone.
  TakeSounds();
  Click(At(c.probe.f2, c.probe.r2), false);
  ExpectPutBack(c.probe.f1, c.probe.r1);
  EXPECT_TRUE(TakeSounds().empty());
}

// In the first case the rook checks from (4, 5) and then from (3, 5), so the probe back to (4, 5)
// would be the third check, which meets the limit of 3. In the second the cannon aims at the horse
// on (0, 7) over the soldier on (2, 7), shuttling along rank 7 while the black king steps to and
// fro.
const RepetitionCase kRepetitions[] = {
    {"perpetual_check", "4k4/9/9/1N7/9/R8/9/9/9/5K3 w", {{0, 5, 4, 5}, {4, 0, 3, 0}, {4, 5, 3, 5}, {3, 0, 4, 0}},
     {3, 5, 4, 5}, kBoardLongCheck},
    {"perpetual_chase", "4k4/9/9/9/9/9/9/n1P3C2/9/3K5 w",
     {{6, 7, 5, 7}, {4, 0, 4, 1}, {5, 7, 4, 7}, {4, 1, 4, 0}, {4, 7, 5, 7}, {4, 0, 4, 1}}, {5, 7, 4, 7},
     kBoardLongChase},
};

INSTANTIATE_TEST_SUITE_P(Limits, ChessRepetitions, ::testing::ValuesIn(kRepetitions),
                         [](const auto& info) { return std::string(info.param.name); });

// A press that hits no point is ignored altogether, without the sound and the return that a
// forbidden square brings.
TEST_F(ChessBoardViewTest, PressFarFromEveryPointKeepsThePieceCarried) {
  MakeView(true);
  PickUp(7, 7);
  TakeSounds();
  Click(At(4, 7, 19, 19));
  EXPECT_EQ(view_->carried(), view_->chessman(7, 7));
  EXPECT_TRUE(sender_.sent.empty());
  EXPECT_TRUE(BoardNotes().empty());
  EXPECT_TRUE(TakeSounds().empty());
}

// An offset from a grid point in one of the layouts, and whether a press there still counts as
// that point.
struct HitCase {
  bool small;
  int32_t dx, dy;
  bool hits;
};

// The small layout reaches 10 pixels from a point on each axis and the large one 15; one pixel
// more misses. Corners count as well, as (-10, 10) and (15, 15) show.
TEST_F(ChessBoardViewTest, HitTestBoundsAreInclusiveAtTheHalfWidth) {
  const HitCase cases[] = {
      {true, 10, 0, true},    {true, -10, 10, true},  {true, 11, 0, false},  {true, 0, -11, false},
      {false, 15, 15, true},  {false, -15, 0, true},  {false, 16, 0, false}, {false, 0, 16, false},
  };
  for (bool small : {true, false}) {
    // This view is never created or attached: grid points and hit tests need nothing but the
    // layout.
    ChessBoardView view;
    view.SetLayoutFlag(small);
    for (const HitCase& c : cases) {
      if (c.small != small) continue;
      const POINT p = view.GridPoint(3, 4);
      // Starts off the board, so a hit that failed to fill in the square would show up as (-1,
      // -1).
      int32_t df = -1, dr = -1;
      const bool hit = view.HitTest(p.x + c.dx, p.y + c.dy, &df, &dr);
      EXPECT_EQ(hit, c.hits) << small << " " << c.dx << "," << c.dy;
      if (c.hits) {
        EXPECT_EQ((Move{df, dr, 0, 0}), (Move{3, 4, 0, 0}));
      }
    }
    int32_t df = 0, dr = 0;
    EXPECT_FALSE(view.HitTest(-20, -20, &df, &dr)) << "negative coordinates never hit";
  }
}

// The same limit as in the hit test, but through real presses: 16 pixels away nothing is sent and
// the piece stays in hand, at 15 it drops.
TEST_F(ChessBoardViewTest, PressAtTheHalfWidthDropsInTheLargeLayout) {
  MakeView(false);
  PickUp(7, 7);
  Click(At(4, 7, 16, 0));
  EXPECT_TRUE(sender_.sent.empty());
  Click(At(4, 7, 15, -15));
  EXPECT_EQ(sender_.sent, (std::vector<Move>{{7, 7, 4, 7}}));
}

// A flipped view turns both axes: the display square is (8 - file, 9 - rank). Display squares go
// into the mouse helpers, while the move sent must hold model squares.
TEST_F(ChessBoardViewTest, FlippedViewSendsModelSquares) {
  MakeView(true, true);
  // Black's rook on model (8, 0) is drawn at display (0, 9), bottom left.
  EXPECT_EQ(view_->chessman(0, 9)->file(), 8);
  EXPECT_EQ(view_->chessman(0, 9)->rank(), 0);
  EXPECT_EQ(view_->chessman(0, 9)->cell().kind, static_cast<uint32_t>(PieceKind::Rook));
  // A new game starts with Red to move, so Black needs the turn before its rook can be lifted.
  view_->model().SetSideToMove(SideBlack);
  PickUp(0, 9);
  EXPECT_EQ(view_->selected().x, 8);
  EXPECT_EQ(view_->selected().y, 0);
  Click(At(0, 7));  // model (8, 2)
  EXPECT_EQ(sender_.sent, (std::vector<Move>{{8, 0, 8, 2}}));
}

// Input is switched off first, then on again, so the second press shows that the side is checked
// apart from the input flag.
TEST_F(ChessBoardViewTest, ViewWithoutInputIgnoresEveryPress) {
  MakeView(true);
  view_->SetInputEnabled(FALSE);
  Click(At(7, 7));
  EXPECT_EQ(view_->carried(), nullptr);
  EXPECT_FALSE(channel_->IsVisible());
  EXPECT_TRUE(TakeSounds().empty());
  view_->SetInputEnabled(TRUE);
  Click(At(7, 0));  // a black piece is not the own side's
  EXPECT_EQ(view_->carried(), nullptr);
}

// A cell is written when it has both a kind and a side and lies on the board. The first three
// calls each break one of these: no kind, no side, and file 9 where 8 is the last.
TEST_F(ChessBoardViewTest, SetCellNeedsKindAndSideAndClearEmpties) {
  MakeView(true);
  view_->Clear();
  view_->SetCell(2, 3, 0, SideRed, 0);
  view_->SetCell(2, 3, 5, 0, 0);
  view_->SetCell(9, 3, 5, 1, 0);
  EXPECT_EQ(view_->chessman(2, 3)->cell(), BoardCell{});
  EXPECT_FALSE(view_->chessman(2, 3)->sprite()->IsVisible());
  view_->SetCell(2, 3, 5, SideBlack, 7);
  EXPECT_EQ(view_->chessman(2, 3)->cell(), (BoardCell{5, SideBlack, 7}));
  EXPECT_TRUE(view_->chessman(2, 3)->sprite()->IsVisible());
  // Kind 5 counts as 4 from zero, and black pieces add 7, which makes picture 11.
  EXPECT_EQ(view_->chessman(2, 3)->sprite()->GetAnimationState()->current, 7 + 4) << "black king";
  EXPECT_NE(ProgramCursor(kCursorPiece), 0u);
  EXPECT_EQ(view_->chessman(2, 3)->GetCursor(), ProgramCursor(kCursorPiece)) << "loaded once, the same handle";
  // An empty square has no cursor of its own; the hand appears just over pieces and over the
  // channel while one is carried.
  EXPECT_EQ(view_->chessman(2, 4)->GetCursor(), 0u);
  EXPECT_EQ(channel_->GetCursor(), ProgramCursor(kCursorPiece));
  // Writing an empty cell does not erase a square, so a caller that wants a square emptied has to
  // use Clear.
  view_->SetCell(2, 3, 0, 0, 0);
  EXPECT_EQ(view_->chessman(2, 3)->cell().kind, 5u) << "an empty record changes nothing";
  view_->Clear();
  EXPECT_EQ(view_->chessman(2, 3)->cell(), BoardCell{});
}

// The numbers are pictures in a strip above and one below the board. A side of 0 gets the same
// pair as Black.
TEST_F(ChessBoardViewTest, FileNumbersFollowTheOwnSide) {
  MakeView(true);
  struct Case {
    uint8_t side;
    int32_t upper, lower;
  };
  for (const Case& c : {Case{SideRed, 3, 0}, Case{SideBlack, 1, 2}, Case{0, 1, 2}}) {
    view_->ownSide = c.side;
    view_->ShowFileNumbers(TRUE);
    EXPECT_TRUE(view_->upperStrip()->IsVisible());
    EXPECT_EQ(view_->upperStrip()->GetAnimationState()->current, c.upper) << int(c.side);
    EXPECT_EQ(view_->lowerStrip()->GetAnimationState()->current, c.lower) << int(c.side);
  }
  view_->ShowFileNumbers(FALSE);
  EXPECT_FALSE(view_->lowerStrip()->IsVisible());
}

// Marks are given in model squares and drawn in display squares: (7, 7) turns into (1, 2) and (4,
// 7) into (4, 2).
TEST_F(ChessBoardViewTest, MarksFollowTheMoveAndSkipSquaresOffTheBoard) {
  MakeView(true, true);
  view_->MarkFrom(7, 7);
  view_->MarkTo(4, 7);
  EXPECT_TRUE(view_->chessman(1, 2)->hoverMark()->IsVisible()) << "turned for the flipped view";
  EXPECT_TRUE(view_->chessman(4, 2)->focusMark()->IsVisible());
  // A square off the board sets no mark but still removes the one before it.
  view_->MarkFrom(255, 255);
  EXPECT_FALSE(view_->chessman(1, 2)->hoverMark()->IsVisible()) << "the old mark goes";
  view_->MarkFrom(1, 1);
  EXPECT_TRUE(view_->chessman(7, 8)->hoverMark()->IsVisible());
  view_->HideMarks();
  EXPECT_FALSE(view_->chessman(4, 2)->focusMark()->IsVisible());
}

TEST_F(ChessBoardViewTest, PicturesOfBothLayoutsTheFlippedBoardAndAMove) {
  // A piece's centre differs from the empty board beside it.
  auto drawn = [this](const char* picture, POINT piece, POINT empty) {
    Draw();
    SavePicture(picture);
    EXPECT_NE(::engine::test::WindowPixel(window_, piece.x, piece.y),
              ::engine::test::WindowPixel(window_, empty.x, empty.y))
        << picture;
  };
  MakeView(false);
  drawn("start_1024.png", At(4, 9), At(4, 8));
  // The same view changes its layout in place, so the picture also covers switching a board that
  // is already filled.
  view_->SetLayoutFlag(TRUE);
  view_->SetSize(376, 419);
  drawn("start_800.png", At(1, 7), At(2, 7));
  // After changing the flag the squares and the number strips have to be renewed separately, by
  // Refresh and by ShowFileNumbers.
  view_->flipped = TRUE;
  view_->ownSide = SideBlack;
  view_->Refresh();
  view_->ShowFileNumbers(TRUE);
  drawn("flipped_800.png", At(4, 9), At(4, 8));
  view_->flipped = FALSE;
  view_->ownSide = SideRed;
  ASSERT_TRUE(view_->model().PlayMove(7, 7, 4, 7));
  view_->Refresh();
  view_->ShowFileNumbers(TRUE);
  view_->MarkFrom(7, 7);
  view_->MarkTo(4, 7);
  drawn("move_marks_800.png", At(4, 7), At(4, 6));
}

// ---- the panel

class ChessBoardPanelTest : public ChessBoardViewTest {
 protected:
  // Here the panel owns the board view. view_ is pointed at that inner view so the mouse helpers
  // of the base fixture work unchanged, while the notifications reach the target by way of the
  // panel.
  void MakePanel() {
    panel_ = new ChessBoardPanel;
    ASSERT_TRUE(panel_->Create("m_lpGame", 1, 1, target_.get(), 0));
    ASSERT_TRUE(shell()->AddChild(panel_, kViewX, kViewY));
    panel_->SetLayoutFlag(TRUE);
    panel_->SetSize(376, 419);
    view_ = panel_->view();
    channel_ = new ChessmanChannel;
    ASSERT_TRUE(channel_->Create("棋子通道", 640, 700, nullptr, 0));
    ASSERT_TRUE(shell()->AddChild(channel_, 0, 0));
    channel_->Show(FALSE);
    channel_->SetListener(view_);
    view_->channel = channel_;
    view_->listener = &sender_;
    view_->ownSide = SideRed;
    view_->SetInputEnabled(TRUE);
  }
  ChessBoardPanel* panel_ = nullptr;
};

// The panel deals with a self-check itself by showing a notice, and does not pass it on. The
// notice goes when a move is accepted or when its animation ends, and the test goes through both.
TEST_F(ChessBoardPanelTest, SelfCheckShowsTheNoticeUntilAMoveIsAccepted) {
  MakePanel();
  ASSERT_FALSE(panel_->notice()->IsVisible());
  view_->model() = BoardFromFen("3k5/4r4/9/9/9/9/9/9/4R4/4K4 w");
  view_->Refresh();
  PickUp(4, 8);
  TakeSounds();
  Click(At(0, 8));
  EXPECT_TRUE(panel_->notice()->IsVisible());
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Sound.cannot"});
  EXPECT_TRUE(BoardNotes().empty()) << "the self-check stays in the panel";
  Click(At(4, 1));
  EXPECT_FALSE(panel_->notice()->IsVisible()) << "an accepted move hides it";
  // The accepted capture never reached the model, so the refresh puts the rook back on (4, 8) and
  // the same refusal can be provoked again.
  view_->Refresh();
  PickUp(4, 8);
  Click(At(0, 8));
  ASSERT_TRUE(panel_->notice()->IsVisible());
  EXPECT_TRUE(Pump([this] { return !panel_->notice()->IsVisible(); })) << "the end of its one play hides it";
}

class ChessPanelRepetitions : public ChessBoardPanelTest, public ::testing::WithParamInterface<RepetitionCase> {};

// Unlike a self-check, a repetition is passed on to the target with the panel as its sender and
// without the panel's own notice.
TEST_P(ChessPanelRepetitions, AreForwardedToTheGameArea) {
  const RepetitionCase& c = GetParam();
  MakePanel();
  ChessBoard& model = view_->model();
  model = BoardFromFen(c.fen);
  model.checkLimit = 3;
  model.chaseLimit = 3;
  for (const Move& m : c.played) ASSERT_TRUE(model.PlayMove(m.f1, m.r1, m.f2, m.r2));
  view_->Refresh();
  PickUp(c.probe.f1, c.probe.r1);
  TakeSounds();
  Click(At(c.probe.f2, c.probe.r2));
  EXPECT_EQ(BoardNotes(), (std::vector<Note>{{panel_, kNotifyBoard, c.note, 0}}));
  EXPECT_EQ(TakeSounds(), std::vector<std::string>{"Sound.cannot"});
  EXPECT_FALSE(panel_->notice()->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Limits, ChessPanelRepetitions, ::testing::ValuesIn(kRepetitions),
                         [](const auto& info) { return std::string(info.param.name); });

// The large board keeps its size of 573 by 636 inside a panel of 600 by 660. Its first point is at
// (47, 49) and the steps are 60 and 59 pixels, so square (8, 9) has its centre at (527, 580).
TEST_F(ChessBoardPanelTest, LayoutsSizeTheViewAndTheAnimationsHideThemselves) {
  MakePanel();
  panel_->SetLayoutFlag(FALSE);
  panel_->SetSize(600, 660);
  EXPECT_EQ(view_->GetWidth(), 573);
  EXPECT_EQ(view_->GetHeight(), 636);
  EXPECT_EQ(view_->chessman(0, 0)->GetWidth(), 53);
  const POINT centre = Centre(view_->chessman(8, 9));
  EXPECT_EQ(centre.x, 47 + 8 * 60);
  EXPECT_EQ(centre.y, 49 + 9 * 59);
  GUI* check = panel_->checkAnimation();
  // The check animation is centred across the panel and 25 pixels above the middle: 600 / 2 = 300
  // and 660 / 2 - 25 = 305.
  EXPECT_EQ(check->GetX() + check->GetWidth() / 2, 300);
  EXPECT_EQ(check->GetY() + check->GetHeight() / 2, 330 - 25);
  check->Show(TRUE);
  // Calling the handler directly takes the place of an animation that has played to its end, so
  // the test need not wait for one.
  panel_->OnNotify(check, chess::engine::kNotifyAnimationEnd, 0, 0);
  EXPECT_FALSE(check->IsVisible());
  panel_->notice()->Show(TRUE);
  panel_->OnNotify(panel_->notice(), chess::engine::kNotifyAnimationEnd, 0, 0);
  EXPECT_FALSE(panel_->notice()->IsVisible());
}

}  // namespace
}  // namespace chess::table
