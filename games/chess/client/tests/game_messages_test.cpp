// The chess game messages on the game area: exact sizes, the move, the
// turn's clocks, sounds, take-backs, the snapshot and the sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_fixture.h"

namespace chess::client::test {
namespace {

using Cells = std::array<BoardCell, kCellCount>;

class GameMessagesTest : public ClientTest {
 protected:
  ChessBoard& Board() { return area_->boardView()->model(); }
  Cells CellsNow() {
    Cells cells{};
    for (int f = 0; f < kFiles; ++f)
      for (int r = 0; r < kRanks; ++r) cells[f * kRanks + r] = *Board().CellAt(f, r);
    return cells;
  }
  std::string Label(int view_side) { return area_->lastMoveLabel[view_side]->GetText(); }
  uint32_t Colour(int view_side) {
    const uint32_t colour = area_->lastMoveLabel[view_side]->SetTextColor(0);
    area_->lastMoveLabel[view_side]->SetTextColor(colour);
    return colour;
  }
  // The state the handlers change, as one comparable text.
  std::string Snapshot() {
    std::string text = std::to_string(area_->tableState) + "|" + std::to_string(area_->redSeat) + "|" +
                       std::to_string(area_->takeBackLeft) + "|" + std::to_string(area_->drawLeft) + "|" +
                       std::to_string(area_->ruleValue[0]) + "|" + std::to_string(area_->moveTime[0]) + "|" +
                       std::to_string(area_->gameTimeLeft[1]) + "|" + Label(0) + "|" + Label(1) + "|" +
                       std::to_string(Board().HistoryCount()) + "|" +
                       std::to_string(area_->manualView()->log().Count()) + "|" +
                       std::to_string(area_->hintPanel->IsVisible()) + "|" +
                       std::to_string(area_->rulePanel->IsVisible());
    for (const BoardCell& cell : CellsNow()) text += std::to_string(cell.kind * 3 + cell.side);
    return text;
  }
  static ReplayRecord RecordOf(const char* text, uint8_t side, uint8_t ff, uint8_t fr, uint8_t tf, uint8_t tr) {
    ReplayRecord record;
    record.position.fill(kReplayEmptyCode);
    record.fromFile = ff, record.fromRank = fr, record.toFile = tf, record.toRank = tr;
    std::copy(text, text + std::strlen(text), record.text.begin());
    record.side = side;
    return record;
  }
};

Bytes Resized(Bytes body, int delta) {
  body.resize(body.size() + delta, 0x01);
  return body;
}

TEST_F(GameMessagesTest, ABodyOfAnotherSizeChangesNothing) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  const std::string before = Snapshot();
  ManualRecordNotice record{RecordOf("炮二平五", SideRed, 7, 7, 4, 7), 1};
  TableSnapshot snapshot;
  snapshot.used = 1;
  snapshot.moves[0] = {1, 0, 2, 2};
  ChessMove move;
  move.seat = 1, move.fromFile = 1, move.fromRank = 0, move.toFile = 2, move.toRank = 2;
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
      EXPECT_EQ(Feed(id, Resized(body, delta)), 0) << std::hex << id << " " << delta;
      EXPECT_EQ(Snapshot(), before) << std::hex << id << " " << delta;
    }
  }
  EXPECT_EQ(area_->OnGameMessage(kMsgMove, nullptr, kMoveSize), 0);
  // Ids without a handler, in the range and outside it.
  for (uint16_t id : {0x404, 0x405, 0x407, 0x40f, 0x412, 0x414, 0x417, 0x41a, 0x401, 0x41c, 0x1234}) {
    EXPECT_EQ(Feed(id, Bytes(32)), 0) << std::hex << id;
    EXPECT_EQ(Snapshot(), before) << std::hex << id;
  }
  EXPECT_EQ(Feed(kMsgNothing, Bytes(7)), 0);
  EXPECT_EQ(Feed(kMsgResign, WriteSeatRequest({0, 1})), 1);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GameMessagesTest, PrepareResetsTheTableBeforeItsSizeIsChecked) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  EXPECT_EQ(Feed(kMsgPrepare, Bytes(2)), 0);
  EXPECT_EQ(area_->tableState, kTableIdle);
  EXPECT_EQ(Board().HistoryCount(), 0);
  for (int f = 0; f < kFiles; ++f)
    for (int r = 0; r < kRanks; ++r) EXPECT_EQ(area_->boardView()->chessman(f, r)->cell(), BoardCell{});
  EXPECT_EQ(Label(1), "");
  EXPECT_FALSE(area_->lastMoveLabel[1]->IsVisible());
  // The whole body also empties the manual for the live game.
  area_->manualView()->AddRecord(RecordOf("炮二平五", SideRed, 7, 7, 4, 7));
  EXPECT_EQ(Feed(kMsgPrepare, Bytes(1)), 1);
  EXPECT_EQ(area_->manualView()->log().Count(), 0);
  EXPECT_EQ(area_->manualView()->gameRunning(), 1u);
}

TEST_F(GameMessagesTest, TheOwnMoveChangesTheBoardLikeTheOpponents) {
  StartGame();
  const Cells start = CellsNow();
  ASSERT_EQ(Board().CellAt(7, 7)->kind, static_cast<uint32_t>(PieceKind::Cannon));
  Move(0, 7, 7, 4, 7);
  EXPECT_EQ(Board().CellAt(4, 7)->kind, static_cast<uint32_t>(PieceKind::Cannon));
  EXPECT_EQ(Label(1), "炮二平五");
  EXPECT_EQ(Colour(1), 0xFFB70707u);
  Move(1, 1, 0, 2, 2);
  EXPECT_EQ(Board().CellAt(2, 2)->kind, static_cast<uint32_t>(PieceKind::Horse));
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

TEST_F(GameMessagesTest, MovesOffTheBoardOrRefusedChangeNothing) {
  StartGame();
  Move(0, 7, 7, 4, 7);
  const Cells after_first = CellsNow();
  for (const auto& squares : std::vector<std::array<int32_t, 4>>{
           {9, 0, 1, 0}, {-1, 0, 1, 0}, {1, 10, 1, 0}, {1, 0, 1, -1}, {1, 0, 9, 9}, {0x7FFFFFFF, 0, 0, 0}}) {
    Move(1, squares[0], squares[1], squares[2], squares[3]);
    EXPECT_EQ(CellsNow(), after_first);
  }
  // A move the model refuses: logged, nothing marked, the label empty.
  area_->lastMoveLabel[0]->SetText("");
  TakeLog();
  Move(1, 0, 0, 5, 5);
  EXPECT_EQ(CellsNow(), after_first);
  EXPECT_EQ(Label(0), "");
  EXPECT_EQ(Board().HistoryCount(), 1);
  bool logged = false;
  for (const std::string& line : TakeLog()) logged |= line.find("refused") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace chess::client::test
