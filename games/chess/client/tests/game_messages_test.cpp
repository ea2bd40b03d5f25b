// The chess game messages on the game area: exact sizes, the move, the
// turn's clocks, sounds, take-backs, the snapshot and the sends.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "client_fixture.h"

namespace chess::client::test {
namespace {

using Cells = std::array<BoardCell, kCellCount>;

// The helpers read the area's own state right after Feed. Index 0 of labels and clocks is the top
// of the view, the opponent, and index 1 the bottom, the own player.
class ChessMessagesTest : public ClientTest {
 protected:
  ChessBoard& Board() { return area_->boardView()->model(); }
  // Copies the model's cells file by file, so that two positions can be compared as a whole. Cell
  // (4, 7) lands at 4 * 10 + 7 = 47.
  Cells CellsNow() {
    Cells cells{};
    for (int f = 0; f < kFiles; ++f)
      for (int r = 0; r < kRanks; ++r) cells[f * kRanks + r] = *Board().CellAt(f, r);
    return cells;
  }
  std::string Label(int view_side) { return area_->screen.lastMoveLabel[view_side]->GetText(); }
  // SetTextColor returns the colour it replaces, so the label is set to 0 for a moment to learn
  // its colour and then put back.
  uint32_t Colour(int view_side) {
    const uint32_t colour = area_->screen.lastMoveLabel[view_side]->SetTextColor(0);
    area_->screen.lastMoveLabel[view_side]->SetTextColor(colour);
    return colour;
  }
  // The state the handlers change, as one comparable text.
  std::string Snapshot() {
    // Arrays are represented by one element each. Clocks and the end panel are not part of the
    // text, so a test that cares about them checks them separately.
    std::string text = std::to_string(area_->tableState) + "|" + std::to_string(area_->redSeat) + "|" +
                       std::to_string(area_->takeBackLeft) + "|" + std::to_string(area_->drawLeft) + "|" +
                       std::to_string(area_->ruleValue[0]) + "|" + std::to_string(area_->moveTime[0]) + "|" +
                       std::to_string(area_->gameTimeLeft[1]) + "|" + Label(0) + "|" + Label(1) + "|" +
                       std::to_string(Board().HistoryCount()) + "|" +
                       std::to_string(area_->manualView()->log().Count()) + "|" +
                       std::to_string(area_->screen.hintPanel->IsVisible()) + "|" +
                       std::to_string(area_->screen.rulePanel->IsVisible());
    // With side at most 2, kind * 3 + side differs for each pair: kind 2 with side 1 gives 7.
    for (const BoardCell& cell : CellsNow()) text += std::to_string(cell.kind * 3 + cell.side);
    return text;
  }
  // The text is copied without a bound and must fit the record's text field.
  static ReplayRecord RecordOf(const char* text, uint8_t side, uint8_t ff, uint8_t fr, uint8_t tf, uint8_t tr) {
    ReplayRecord record;
    record.position.fill(kReplayEmptyCode);
    record.fromFile = ff, record.fromRank = fr, record.toFile = tf, record.toRank = tr;
    std::copy(text, text + std::strlen(text), record.text.begin());
    record.side = side;
    return record;
  }
};

// A delta of -1 cuts the last byte and 1 appends a byte 0x01. The body must not be empty when it
// is cut.
Bytes Resized(Bytes body, int delta) {
  body.resize(body.size() + delta, 0x01);
  return body;
}

// Each handler must take exactly its own size. The game has one move played first, so there is a
// history entry, a label and a moved piece that a wrongly taken message could disturb.
TEST_F(ChessMessagesTest, ABodyOfAnotherSizeChangesNothing) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  const std::string before = Snapshot();
  ManualRecordNotice record{RecordOf("炮二平五", SideRed, 7, 7, 4, 7), 1};
  TableSnapshot snapshot;
  snapshot.used = 1;
  snapshot.moves[0] = {1, 0, 2, 2};
  ChessMove move;
  move.seat = 1, move.fromFile = 1, move.fromRank = 0, move.toFile = 2, move.toRank = 2;
  // The values differ from those StartGame set, for example rules 7, 8, 9 against 10, 20, 30 and
  // times 100 and 10 against 600 and 30, so that a body taken by mistake would show in the
  // snapshot.
  const std::vector<std::pair<uint16_t, Bytes>> bodies = {
      {kMsgIdle, Bytes(4)},
      {kMsgTurn, WriteTurnNotice({1, 5})},
      {kMsgRules, WriteGameRules({{7, 8, 9}, 1, 1, 1, 1})},
      {kMsgStart, WriteGameStartNotice({1, 0})},
      {kMsgUndo, WriteSeatRequest({kRequestAgreed, 1})},
      {kMsgMove, WriteChessMove(move)},
      {kMsgGameOver, WriteGameOverNotice({1, kEndResigned, 0, {5, -5}, 0})},
      {kMsgDraw, WriteSeatRequest({kRequestAsk, 1})},
      {kMsgRuleTalk, WriteRuleTalk({kTalkAskSeat, 0, {1, 2, 3}})},
      {kMsgSnapshot, WriteTableSnapshot(snapshot)},
      {kMsgTableState, WriteTableState(kTableIdle)},
      {kMsgTimes, WriteTimeSettings({100, 0, 10})},
      {kMsgManualRecord, WriteManualRecordNotice(record)},
  };
  for (const auto& [id, body] : bodies) {
    for (int delta : {-1, 1}) {
      // Feed answers 0 for a message that was not taken and 1 for one that was.
      EXPECT_EQ(Feed(id, Resized(body, delta)), 0) << std::hex << id << " " << delta;
      EXPECT_EQ(Snapshot(), before) << std::hex << id << " " << delta;
    }
  }
  // The right size does not help when there is no body.
  EXPECT_EQ(area_->OnGameMessage(kMsgMove, nullptr, kMoveSize), 0);
  // Ids without a handler, in the range and outside it.
  for (uint16_t id : {0x404, 0x405, 0x407, 0x40f, 0x412, 0x414, 0x417, 0x41a, 0x401, 0x41c, 0x1234}) {
    EXPECT_EQ(Feed(id, Bytes(32)), 0) << std::hex << id;
    EXPECT_EQ(Snapshot(), before) << std::hex << id;
  }
  EXPECT_EQ(Feed(kMsgNothing, Bytes(7)), 0);
  // A resignation of the right size is taken, yet changes nothing that the snapshot holds.
  EXPECT_EQ(Feed(kMsgResign, WriteSeatRequest({0, 1})), 1);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(TakeSent().empty());
}

// Only 0 and 1 are seats. The value 0xFFFF stands for an overlarge number and -1 for a negative
// one, which must not end up as an index.
TEST_F(ChessMessagesTest, AMessageNamingAnotherSeatChangesNothing) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  // Gives the turn to seat 1, so the clock at the top is running. A stray turn or game over that
  // got through would be seen to stop it.
  Feed(kMsgTurn, WriteTurnNotice({1, 0}));
  const std::string before = Snapshot();
  const bool running = area_->screen.gameClock[0]->running();
  for (int32_t seat : {2, 0xFFFF, -1}) {
    ChessMove move;
    move.seat = seat, move.fromFile = 1, move.fromRank = 0, move.toFile = 2, move.toRank = 2;
    // The game over notice carries its seat unsigned, so -1 arrives there as 0xFFFFFFFF.
    const std::vector<std::pair<uint16_t, Bytes>> bodies = {
        {kMsgTurn, WriteTurnNotice({seat, 5})},
        {kMsgMove, WriteChessMove(move)},
        {kMsgGameOver, WriteGameOverNotice({static_cast<uint32_t>(seat), kEndResigned, 0, {5, -5}, 0})},
        {kMsgUndo, WriteSeatRequest({kRequestAsk, seat})},
        {kMsgUndo, WriteSeatRequest({kRequestAgreed, seat})},
        {kMsgDraw, WriteSeatRequest({kRequestAsk, seat})},
        {kMsgRuleTalk, WriteRuleTalk({kTalkAskSeat, seat, {1, 2, 3}})},
        {kMsgStart, WriteGameStartNotice({seat, 0})},
    };
    for (const auto& [id, body] : bodies) {
      EXPECT_EQ(Feed(id, body), 0) << std::hex << id << " " << seat;
      EXPECT_EQ(Snapshot(), before) << std::hex << id << " " << seat;
      // Neither the running clock nor the end panel is in the snapshot text, hence these two
      // checks.
      EXPECT_EQ(area_->screen.gameClock[0]->running(), running) << std::hex << id << " " << seat;
      EXPECT_FALSE(area_->screen.endPanel->IsVisible()) << std::hex << id << " " << seat;
    }
  }
}

TEST_F(ChessMessagesTest, PrepareResetsTheTableBeforeItsSizeIsChecked) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  // The body is one byte too long: the answer is 0, but the table has already been reset.
  EXPECT_EQ(Feed(kMsgPrepare, Bytes(2)), 0);
  EXPECT_EQ(area_->tableState, kTableIdle);
  EXPECT_EQ(Board().HistoryCount(), 0);
  // Reads the pieces of the view, not the model, since the reset has to reach what is drawn as
  // well.
  for (int f = 0; f < kFiles; ++f)
    for (int r = 0; r < kRanks; ++r) EXPECT_EQ(area_->boardView()->chessman(f, r)->cell(), BoardCell{});
  EXPECT_EQ(Label(1), "");
  EXPECT_FALSE(area_->screen.lastMoveLabel[1]->IsVisible());
  // The whole body also empties the manual for the live game.
  area_->manualView()->AddRecord(RecordOf("炮二平五", SideRed, 7, 7, 4, 7));
  EXPECT_EQ(Feed(kMsgPrepare, Bytes(1)), 1);
  EXPECT_EQ(area_->manualView()->log().Count(), 0);
  EXPECT_EQ(area_->manualView()->gameRunning(), 1u);
}

// Both moves come as the server's message, and the own one must take the same path as the
// opponent's: model, label and colour.
TEST_F(ChessMessagesTest, TheOwnMoveChangesTheBoardLikeTheOpponents) {
  StartGame();
  const Cells start = CellsNow();
  ASSERT_EQ(Board().CellAt(7, 7)->kind, static_cast<uint32_t>(PieceKind::Cannon));
  Move(0, 7, 7, 4, 7);
  EXPECT_EQ(Board().CellAt(4, 7)->kind, static_cast<uint32_t>(PieceKind::Cannon));
  // Red counts files from its own right: file 7 is 9 - 7 = 2 and file 4 is 9 - 4 = 5. The rank
  // stays the same, so the move is a sideways one.
  EXPECT_EQ(Label(1), "炮二平五");
  EXPECT_EQ(Colour(1), 0xFFB70707u);
  Move(1, 1, 0, 2, 2);
  EXPECT_EQ(Board().CellAt(2, 2)->kind, static_cast<uint32_t>(PieceKind::Horse));
  // Black counts from the other end: file 1 is 1 + 1 = 2 and file 2 is 3. The rank grows from 0 to
  // 2, which is forward for black.
  EXPECT_EQ(Label(0), "马２进３");
  EXPECT_EQ(Colour(0), 0xFF000000u);
  EXPECT_EQ(Board().HistoryCount(), 2);

  // The same two moves on a board that sees them as its own and the other's.
  ChessBoard model;
  model.NewGame();
  ASSERT_TRUE(model.PlayMove(7, 7, 4, 7));
  ASSERT_TRUE(model.PlayMove(1, 0, 2, 2));
  for (int f = 0; f < kFiles; ++f)
    for (int r = 0; r < kRanks; ++r) EXPECT_EQ(*Board().CellAt(f, r), *model.CellAt(f, r)) << f << "," << r;
  EXPECT_NE(CellsNow(), start);
}

TEST_F(ChessMessagesTest, MovesOffTheBoardOrRefusedChangeNothing) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  const Cells after_first = CellsNow();
  // Files run from 0 to 8 and ranks from 0 to 9, and each entry has exactly one coordinate
  // outside. The last one would overflow if a cell index were computed before the range was
  // checked.
  for (const auto& squares : std::vector<std::array<int32_t, 4>>{
           {9, 0, 1, 0}, {-1, 0, 1, 0}, {1, 10, 1, 0}, {1, 0, 1, -1}, {1, 0, 9, 9}, {0x7FFFFFFF, 0, 0, 0}}) {
    Move(1, squares[0], squares[1], squares[2], squares[3]);
    EXPECT_EQ(CellsNow(), after_first);
  }
  // A move the model refuses: logged, nothing marked, the label empty.
  area_->screen.lastMoveLabel[0]->SetText("炮二平五");
  TakeLog();
  // Both squares are on the board, so the move passes the range check, but the chariot in the
  // corner can't move diagonally and the model turns it down. The old label text must go all the
  // same.
  Move(1, 0, 0, 5, 5);
  EXPECT_EQ(CellsNow(), after_first);
  EXPECT_EQ(Label(0), "");
  EXPECT_EQ(Board().HistoryCount(), 1);
  bool logged = false;
  for (const std::string& line : TakeLog()) logged |= line.find("refused") != std::string::npos;
  EXPECT_TRUE(logged);
}

// The time used is taken from the game time first, and only what goes beyond it from the move
// time. With 20 left and 30 used the game clock is at 0 and the move clock at 30 - 10 = 20.
TEST_F(ChessMessagesTest, TheTurnSetsTheClocksOfTheSeatToMove) {
  struct Case {
    // Seconds: the game time left before the turn and the time already used in it, then what the
    // two clocks must show.
    int32_t left, used;
    uint32_t game_after, move_after;
    bool move_running;
  };
  // Time per move 30 s.
  const Case cases[] = {
      {600, 0, 600, 30, false},  // game time left: the move clock waits
      {600, 45, 555, 30, false},
      {20, 30, 0, 20, true},     // 10 s beyond the game time: 30 - 10 on the move clock
      {20, 50, 0, 0, false},     // exactly the move time beyond
      {20, 60, 0, 0, false},     // beyond the move time and the time left: clamped at 0
      {0, 0, 0, 30, true},       // no game time: the move clock at the time per move
  };
  for (const Case& c : cases) {
    // Sets the game time afresh, so that no case carries over what the one before used up.
    Feed(kMsgTimes, WriteTimeSettings({c.left, 0, 30}));
    Feed(kMsgTurn, WriteTurnNotice({1, c.used}));
    const std::string where = std::to_string(c.left) + "/" + std::to_string(c.used);
    // Seat 1 is the opponent at the top.
    EXPECT_EQ(area_->screen.gameClock[0]->remaining(), c.game_after) << where;
    EXPECT_EQ(area_->gameTimeLeft[0], static_cast<int32_t>(c.left > 0 && c.used == 0 ? c.left : c.game_after)) << where;
    EXPECT_EQ(area_->screen.moveClock[0]->remaining(), c.move_after) << where;
    EXPECT_EQ(area_->screen.moveClock[0]->running(), c.move_running) << where;
    // The game clock runs only while game time is left. In the cases where both clocks stand at 0,
    // neither runs.
    EXPECT_EQ(area_->screen.gameClock[0]->running(), c.game_after > 0) << where;
    // The seat not to move has both clocks stopped.
    EXPECT_FALSE(area_->screen.gameClock[1]->running()) << where;
    EXPECT_FALSE(area_->screen.moveClock[1]->running()) << where;
  }
}

// The buttons need both the own turn and at least six half moves, so the two conditions are met
// together only after the last move of the list.
TEST_F(ChessMessagesTest, TheOwnTurnEnablesTheButtonsAfterSixHalfMoves) {
  StartGame();
  const std::array<std::array<int32_t, 4>, 6> moves = {{{7, 7, 4, 7}, {1, 0, 2, 2}, {7, 9, 6, 7}, {7, 0, 6, 2},
                                                        {8, 9, 7, 9}, {8, 0, 7, 0}}};
  for (size_t i = 0; i < moves.size(); ++i) {
    Move(static_cast<int32_t>(i % 2), moves[i][0], moves[i][1], moves[i][2], moves[i][3]);
    // The turn passes to the other seat after each move. At i = 1 and i = 3 the own player is to
    // move, but with only 2 and 4 half moves played; i = 5 is the first time that resigning is
    // possible.
    Feed(kMsgTurn, WriteTurnNotice({static_cast<int32_t>((i + 1) % 2), 0}));
    const bool own_turn = (i + 1) % 2 == 0;
    EXPECT_EQ(area_->boardView()->IsInputEnabled(), own_turn) << i;
    EXPECT_EQ(area_->screen.resignButton->IsEnable(), own_turn && i + 1 >= 6) << i;
    EXPECT_EQ(Control("JiangShuai_1")->IsVisible(), own_turn) << i;
    EXPECT_EQ(Control("JiangShuai_0")->IsVisible(), !own_turn) << i;
  }
  EXPECT_TRUE(area_->screen.takeBackButton->IsEnable());
  EXPECT_TRUE(area_->screen.drawButton->IsEnable());
  // A spectator's board takes no input; the marks follow the turn.
  AddPlayer(kOwnLow, "红方", 0, 5);
  // The turn goes to the opponent and back, so that the marks have to change while the own player
  // is a spectator.
  Feed(kMsgTurn, WriteTurnNotice({1, 0}));
  Feed(kMsgTurn, WriteTurnNotice({0, 0}));
  EXPECT_FALSE(area_->boardView()->IsInputEnabled());
  EXPECT_FALSE(area_->screen.resignButton->IsEnable());
  EXPECT_TRUE(Control("JiangShuai_1")->IsVisible());
  EXPECT_FALSE(Control("JiangShuai_0")->IsVisible());
  AddPlayer(kOwnLow, "红方", 0);
  Feed(kMsgTurn, WriteTurnNotice({0, 0}));
  // After answering a draw offer the draw button stays off until the next move.
  Feed(kMsgDraw, WriteSeatRequest({kRequestAsk, 1}));
  // The last argument is the answer given in the panel; 0 goes out as a refusal in the name of the
  // own seat.
  area_->OnNotify(area_->screen.hintPanel, chess::table::kNotifyPanelAnswer, chess::table::kHintDrawOffered, 0);
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgDraw, WriteSeatRequest({kRequestRefused, 0})}}));
  // A new turn notice alone does not bring the draw button back. The resign button shows that the
  // turn itself was accepted.
  Feed(kMsgTurn, WriteTurnNotice({0, 0}));
  EXPECT_FALSE(area_->screen.drawButton->IsEnable());
  EXPECT_TRUE(area_->screen.resignButton->IsEnable());
  // One step forward by each side's chariot, which stand on file 7 since the last two moves of the
  // list. These moves lift the block on the draw button.
  Move(0, 7, 9, 7, 8);
  Move(1, 7, 0, 7, 1);
  Feed(kMsgTurn, WriteTurnNotice({0, 0}));
  EXPECT_TRUE(area_->screen.drawButton->IsEnable());
}

// A plain move, a capture and a check each have their own sound, and exactly one is played per
// move: a capture that also gives check sounds as a check.
TEST_F(ChessMessagesTest, SoundsOfAMove) {
  StartGame();
  struct Step {
    int32_t seat, ff, fr, tf, tr;
    const char* sound;
  };
  // The steps build on each other. The black advisor steps to (4, 1) and becomes the one piece
  // between the red cannon on (4, 3) and the king on (4, 0), without which there would be no
  // check. Its next move ends that check. In the last step the black cannon jumps the red one on
  // (1, 7) to reach the horse.
  const Step steps[] = {
      {0, 7, 7, 4, 7, "Sound.sndPa"},
      {1, 3, 0, 4, 1, "Sound.sndPa"},
      {0, 4, 7, 4, 3, "Sound.sndJiang"},  // takes the pawn over its own and checks over the advisor
      {1, 4, 1, 3, 2, "Sound.sndPa"},
      {0, 0, 6, 0, 5, "Sound.sndPa"},
      {1, 1, 2, 1, 9, "Sound.sndPata"},  // takes the horse
  };
  for (const Step& step : steps) {
    TakeSounds();
    // Hidden before each move, so that it is visible afterwards only if this move showed it.
    area_->screen.boardPanel->checkAnimation()->Show(FALSE);
    Move(step.seat, step.ff, step.fr, step.tf, step.tr);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{step.sound})) << step.ff << step.fr;
    EXPECT_EQ(area_->screen.boardPanel->checkAnimation()->IsVisible(), std::string(step.sound) == "Sound.sndJiang");
  }
  // All six moves were accepted; a refused one would be missing here.
  EXPECT_EQ(Board().HistoryCount(), 6);
}

// Of three half moves the last two go, on the board and in the manual alike. The cannon stays on
// (4, 7) and the black horse is back on (1, 0). The second pass does the same as a spectator, for
// whom only the hints differ.
TEST_F(ChessMessagesTest, AnAgreedTakeBackRemovesTwoHalfMovesForEveryone) {
  for (bool spectator : {false, true}) {
    if (spectator) AddPlayer(kOwnLow, "红方", 0, 5);
    StartGame();
    // Drops the record left over from the first pass, so that the count of 3 below holds in both.
    area_->manualView()->Reset();
    Move(0, 7, 7, 4, 7);
    Feed(kMsgManualRecord, WriteManualRecordNotice({RecordOf("炮二平五", SideRed, 7, 7, 4, 7), 1}));
    Move(1, 1, 0, 2, 2);
    Feed(kMsgManualRecord, WriteManualRecordNotice({RecordOf("马２进３", SideBlack, 1, 0, 2, 2), 1}));
    Move(0, 7, 9, 6, 7);
    Feed(kMsgManualRecord, WriteManualRecordNotice({RecordOf("马二进三", SideRed, 7, 9, 6, 7), 1}));
    ASSERT_EQ(area_->manualView()->log().Count(), 3);
    area_->screen.hintPanel->Show(FALSE);
    // The answer of seat 1 to seat 0's request.
    Feed(kMsgUndo, WriteSeatRequest({kRequestAgreed, 1}));
    EXPECT_EQ(Board().HistoryCount(), 1) << spectator;
    EXPECT_EQ(Board().CellAt(4, 7)->kind, static_cast<uint32_t>(PieceKind::Cannon)) << spectator;
    EXPECT_EQ(Board().CellAt(1, 0)->kind, static_cast<uint32_t>(PieceKind::Horse)) << spectator;
    // The manual must lose as many records as the board loses half moves, or the two would no
    // longer match.
    EXPECT_EQ(area_->manualView()->log().Count(), 1) << spectator;
    EXPECT_EQ(Label(0), "");
    EXPECT_EQ(Label(1), "");
    // The requester is told; a spectator is not.
    EXPECT_EQ(area_->screen.hintPanel->IsVisible(), !spectator);
    area_->screen.hintPanel->Show(FALSE);
    // The requester's own answer (seat 0) is not shown to itself.
    Feed(kMsgUndo, WriteSeatRequest({kRequestRefused, 0}));
    EXPECT_FALSE(area_->screen.hintPanel->IsVisible());
    Feed(kMsgUndo, WriteSeatRequest({kRequestRefused, 1}));
    EXPECT_EQ(area_->screen.hintPanel->IsVisible(), !spectator);
    area_->screen.hintPanel->Show(FALSE);
  }
}

TEST_F(ChessMessagesTest, TheTakeBackButtonNeedsThreeHalfMoves) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  Move(1, 1, 0, 2, 2);
  TakeChat();
  // With two half moves played the click only yields a chat line: no message is sent and none of
  // the three take-backs is used up.
  area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_BTN_REPENT");
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"前三步不能悔棋!"}));
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(area_->takeBackLeft, 3);
  Move(0, 7, 9, 6, 7);
  area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_BTN_REPENT");
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgUndo, WriteSeatRequest({kRequestAsk, 0})}}));
  // The take-back is counted when it is asked for, before any answer has come.
  EXPECT_EQ(area_->takeBackLeft, 2);
  EXPECT_FALSE(area_->screen.takeBackButton->IsEnable());
}

TEST_F(ChessMessagesTest, UnansweredQuestionsTimeOut) {
  // Set before the game starts, so that each panel opened later takes its starting time from the
  // test clock.
  platform::clock::SetTestClock(1000000, 0.0);
  StartGame();
  // Moves the clock 21 s on, just past the 20 s limit, and calls the panels' updates by hand,
  // since that is where they notice the time. The frame time passed is 0, so only the clock
  // counts.
  auto tick = [this] {
    platform::clock::Advance(21000);
    area_->screen.rulePanel->OnUpdate(0.0f);
    area_->screen.hintPanel->OnUpdate(0.0f);
  };
  // A proposal to review, unanswered for 20 s: agreed with its values.
  Feed(kMsgTableState, WriteTableState(kTableRuleTalk));
  Feed(kMsgRuleTalk, WriteRuleTalk({kTalkPropose, 0, {5, 6, 7}}));
  EXPECT_TRUE(area_->screen.rulePanel->IsVisible());
  tick();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgRuleTalk, WriteRuleTalk({kTalkAgree, 0, {5, 6, 7}})}}));
  EXPECT_FALSE(area_->screen.rulePanel->IsVisible());
  // Take-back and draw requests of the opponent, unanswered: refused.
  Feed(kMsgUndo, WriteSeatRequest({kRequestAsk, 1}));
  tick();
  Feed(kMsgDraw, WriteSeatRequest({kRequestAsk, 1}));
  tick();
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgUndo, WriteSeatRequest({kRequestRefused, 0})},
                                           {kMsgDraw, WriteSeatRequest({kRequestRefused, 0})}}));
  // A refusal by timeout counts as an answer given, just like one made by hand.
  EXPECT_EQ(area_->takeBackAnswered, 1);
  EXPECT_EQ(area_->drawAnswered, 1);
  // A cancelled resignation brings the button back only while a game state is set.
  for (uint32_t state : {kTableRunning, kTableIdle}) {
    Feed(kMsgTableState, WriteTableState(state));
    // The click turns the button off at once and opens a question. Letting that time out is a
    // cancel, so no resignation is sent in either pass.
    area_->OnFrameworkControlEvent(chess::engine::kNotifyButtonClick, 1, 0, "KW_BTN_GIVEUP");
    EXPECT_FALSE(area_->screen.resignButton->IsEnable());
    tick();
    EXPECT_EQ(area_->screen.resignButton->IsEnable(), state != kTableIdle) << state;
  }
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ChessMessagesTest, TheRuleTalk) {
  Feed(kMsgRules, WriteGameRules({{10, 20, 30}, 3, 3, 3, 3}));
  Feed(kMsgTableState, WriteTableState(kTableRuleTalk));
  // Seat 0 is asked to propose: the panel with the stored values.
  Feed(kMsgRuleTalk, WriteRuleTalk({kTalkAskSeat, 0, {0, 0, 0}}));
  ASSERT_TRUE(area_->screen.rulePanel->IsVisible());
  int32_t a = 0, b = 0, c = 0;
  // The request itself carried zeros, so 10, 20, 30 can only come from the rules message fed at
  // the start.
  area_->screen.rulePanel->GetValues(&a, &b, &c);
  EXPECT_EQ((std::array<int32_t, 3>{a, b, c}), (std::array<int32_t, 3>{10, 20, 30}));
  // Clicking OK without a change proposes the values shown, in the name of the own seat.
  area_->screen.rulePanel->OnNotify(area_->screen.rulePanel->okButton(), chess::engine::kNotifyButtonClick, 1, 0);
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgRuleTalk, WriteRuleTalk({kTalkPropose, 0, {10, 20, 30}})}}));
  // The other seat's turn: the waiting picture.
  Feed(kMsgRuleTalk, WriteRuleTalk({kTalkAskSeat, 1, {0, 0, 0}}));
  EXPECT_FALSE(area_->screen.rulePanel->IsVisible());
  EXPECT_TRUE(Control("WaitRule")->IsVisible());
  // A proposal to review, rejected.
  Feed(kMsgRuleTalk, WriteRuleTalk({kTalkPropose, 0, {1, 2, 3}}));
  // A rejection sends zeros, not the values that were rejected.
  area_->OnNotify(area_->screen.rulePanel, chess::table::kNotifyPanelAnswer, chess::table::kRuleRejected, 0);
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgRuleTalk, WriteRuleTalk({kTalkRefuse, 0, {0, 0, 0}})}}));
  // A spectator sees only the waiting picture.
  AddPlayer(kOwnLow, "红方", 0, 5);
  // Hidden first, so that only the next message can be what shows it again.
  Control("WaitRule")->Show(FALSE);
  Feed(kMsgRuleTalk, WriteRuleTalk({kTalkAskSeat, 0, {0, 0, 0}}));
  EXPECT_FALSE(area_->screen.rulePanel->IsVisible());
  EXPECT_TRUE(Control("WaitRule")->IsVisible());
}

TEST_F(ChessMessagesTest, TheSnapshotRestoresARunningGameForALateSpectator) {
  AddPlayer(kOwnLow, "看客", 0, 5);
  TableSnapshot snapshot;
  // Only the first two entries of the move list count.
  snapshot.used = 2;
  snapshot.moves[0] = {7, 7, 4, 7};
  snapshot.moves[1] = {1, 0, 2, 2};
  snapshot.gameTimeLeft = {500, 400};
  // States 0 and 1 change nothing.
  for (uint32_t state : {kTableIdle, kTableRuleTalk}) {
    Feed(kMsgTableState, WriteTableState(state));
    // Answered with 1 because size and content are fine, although the table state makes the
    // handler leave everything as it is.
    EXPECT_EQ(Feed(kMsgSnapshot, WriteTableSnapshot(snapshot)), 1);
    EXPECT_EQ(Board().HistoryCount(), 0);
    EXPECT_EQ(area_->gameTimeLeft[1], 0);
  }
  // The spectator never saw 0x40b: the board is empty before the snapshot.
  Board().ClearCells();
  Feed(kMsgTableState, WriteTableState(kTableRunning));
  EXPECT_EQ(Feed(kMsgSnapshot, WriteTableSnapshot(snapshot)), 1);
  // Both moves can be played only from the opening position, so the handler must have set that up
  // itself on the emptied board.
  EXPECT_EQ(Board().HistoryCount(), 2);
  EXPECT_EQ(Board().CellAt(4, 7)->kind, static_cast<uint32_t>(PieceKind::Cannon));
  EXPECT_EQ(Board().CellAt(2, 2)->kind, static_cast<uint32_t>(PieceKind::Horse));
  EXPECT_EQ(area_->boardView()->chessman(2, 2)->cell().kind, static_cast<uint32_t>(PieceKind::Horse));
  // The times in the snapshot go by seat and the clocks by side of the view: the 500 of seat 0
  // belongs to clock 1.
  EXPECT_EQ(area_->screen.gameClock[1]->remaining(), 500u);  // seat 0 at the bottom
  EXPECT_EQ(area_->screen.gameClock[0]->remaining(), 400u);
  // A move off the board ends the replay there.
  snapshot.moves[1] = {1, 0, 2, 12};
  Feed(kMsgSnapshot, WriteTableSnapshot(snapshot));
  // Rank 12 is off the board, so only the first move is played. The count of 1 also shows that a
  // second snapshot starts over and does not add to the two moves already there.
  EXPECT_EQ(Board().HistoryCount(), 1);
}

TEST_F(ChessMessagesTest, TheMoveSentIsOneMessageInModelCoordinates) {
  StartGame();
  EXPECT_EQ(area_->SendMove(7, 7, 4, 7), 1);
  ChessMove move;
  move.seat = 0, move.fromFile = 7, move.fromRank = 7, move.toFile = 4, move.toRank = 7;
  EXPECT_EQ(TakeSent(), (std::vector<Sent>{{kMsgMove, WriteChessMove(move)}}));
  // Spells out the bytes: eight little-endian values of 32 bits, 32 bytes in all. The leading 1 is
  // a default of ChessMove that the test does not set; 7, 7, 4, 7 are the squares.
  EXPECT_EQ(WriteChessMove(move), (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 7, 0, 0, 0,
                                         4, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The board moves only with the server's echo.
  EXPECT_EQ(Board().HistoryCount(), 0);
}

// Sends 30 rounds of 14 messages, 420 in all, each of the size its handler expects, so that the
// content checks are what is put to the test.
TEST_F(ChessMessagesTest, ArbitraryBodiesOfTheRightSizesKeepTheTableSound) {
  StartGame();
  // A fixed seed makes each run send the same bytes, so a failure can be repeated.
  std::mt19937 random(20110804);
  const uint16_t ids[] = {kMsgIdle,   kMsgTurn,     kMsgRules, kMsgStart,     kMsgUndo,       kMsgMove,
                          kMsgGameOver, kMsgDraw,   kMsgResign, kMsgRuleTalk, kMsgSnapshot,   kMsgTableState,
                          kMsgTimes,  kMsgManualRecord};
  for (int round = 0; round < 30; ++round) {
    // Nothing is reset between messages, so each one meets the state that the earlier ones left.
    for (uint16_t id : ids) {
      Bytes body(GameMessageSize(id));
      // Small values make seats, squares and kinds that mean something.
      for (uint8_t& byte : body) byte = static_cast<uint8_t>(random() % 4 == 0 ? random() : random() % 11);
      // The answer is not checked, since a message may be taken or refused here.
      Feed(id, body);
    }
  }
  // Whatever came, the board holds a position the model can go on from.
  for (int f = 0; f < kFiles; ++f) {
    for (int r = 0; r < kRanks; ++r) {
      const BoardCell* cell = Board().CellAt(f, r);
      // These bounds are also what Snapshot needs to give each kind and side a number of its own.
      EXPECT_LE(cell->kind, 7u);
      EXPECT_LE(cell->side, 2u);
    }
  }
}

}  // namespace
}  // namespace chess::client::test
