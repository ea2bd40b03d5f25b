// The game area's framework slots: the version the link reports, the system
// text hook, the player filter, the manual window's messages, the start for
// either colour, the manual records and the table going idle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_fixture.h"
#include "protocol/v10/ids.h"

namespace chess::client::test {
namespace {

class ChessGameAreaTest : public ClientTest {
 protected:
  int32_t FrameOf(const char* key) {
    GUI* control = Control(key);
    return control != nullptr && control->GetAnimationState() != nullptr ? control->GetAnimationState()->current : -1;
  }
  size_t Received(uint16_t id) {
    size_t count = 0;
    for (const peers::Message& m : server().recorder().Snapshot()) count += m.id == id;
    return count;
  }
};

TEST_F(ChessGameAreaTest, TheLinkReportsTheGamesVersion) {
  bool found = false;
  for (const peers::Message& m : server().recorder().Snapshot()) {
    if (m.id != Protocol::V10::ReqCheckClientVer) continue;
    Protocol::V10::U32Body version;
    Protocol::V10::ReadBody(m.body.data(), m.body.size(), &version);
    EXPECT_EQ(version.value, 120110804u);
    found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(ChessGameAreaTest, TheSystemTextHookTakesOnlyTheOwnColour) {
  TakeChat();
  EXPECT_EQ(area_->OnSystemText(0xFF000000u, "自己的"), 1);
  EXPECT_EQ(TakeChat(), (std::vector<std::string>{"自己的"}));
  EXPECT_EQ(area_->OnSystemText(0xFFFF0000u, "别的"), 0);
  EXPECT_EQ(area_->OnSystemText(0x00000000u, "别的"), 0);
  EXPECT_TRUE(TakeChat().empty());
}

TEST_F(ChessGameAreaTest, ThePlayerFilter) {
  const chess::framework::PlayerRecord& seated = AddPlayer(kOpponentLow, "黑方", 1);
  const chess::framework::PlayerRecord& watcher = AddPlayer(kWatcherLow, "看客", 1, 5);
  struct Case {
    uint32_t flag, seat;
    const chess::framework::PlayerRecord* player;
    int answer;
  };
  for (const Case& c : {Case{0, 1, &seated, 0}, Case{0, 0, &seated, -1}, Case{1, 1, &seated, -1},
                        Case{0, 1, &watcher, -1}, Case{0, 1, nullptr, -1}})
    EXPECT_EQ(area_->FilterPlayer(c.flag, c.seat, 0, c.player), c.answer) << c.flag << " " << c.seat;
  chess::framework::PlayerRecord* found = nullptr;
  ASSERT_EQ(framework_->FindPlayerIf(0, 1, 0, &found), 1);
  EXPECT_EQ(found->Nid(), kOpponentLow);
}

TEST_F(ChessGameAreaTest, TheManualWindowsMessages) {
  area_->screen.readManualButton->SetEnable(FALSE);
  area_->screen.loadManualButton->SetEnable(FALSE);
  area_->OnWindowMessage(chess::table::kManualClosedMessage, 0, 0);
  EXPECT_TRUE(area_->screen.readManualButton->IsEnable());
  EXPECT_TRUE(area_->screen.loadManualButton->IsEnable());
  // "Yes" to the start question: the own start goes to the server.
  TakeSent();
  area_->OnWindowMessage(chess::table::kManualAnswerMessage, 0, 1);
  const std::vector<Sent> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 8);
}

TEST_F(ChessGameAreaTest, TheStartForEitherColour) {
  struct Case {
    int16_t own_seat;
    int32_t red_seat;
    BOOL flipped;
    uint8_t side;
    int32_t top_mark, bottom_mark;
  };
  for (const Case& c : {Case{0, 0, FALSE, SideRed, 0, 1}, Case{0, 1, TRUE, SideBlack, 0, 1},
                        Case{1, 0, TRUE, SideBlack, 0, 1}, Case{1, 1, FALSE, SideRed, 0, 1}}) {
    AddPlayer(kOwnLow, "红方", c.own_seat);
    AddPlayer(kOpponentLow, "黑方", static_cast<int16_t>(1 - c.own_seat));
    TakeSounds();
    StartGame(c.red_seat);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Sound.Start"}));
    chess::table::ChessBoardView* view = area_->boardView();
    EXPECT_EQ(view->flipped, c.flipped);
    EXPECT_EQ(view->ownSide, c.side);
    EXPECT_EQ(area_->redSeat, c.red_seat);
    EXPECT_EQ(area_->takeBackLeft, 3);
    // Frames 1 and 0 on the top and bottom marks when the own side is red.
    EXPECT_EQ(FrameOf("JiangShuai_0"), c.side == SideRed ? 1 : 0);
    EXPECT_EQ(FrameOf("JiangShuai_1"), c.side == SideRed ? 0 : 1);
    EXPECT_TRUE(area_->screen.lastMoveLabel[0]->IsVisible());
    // The own pieces stand at the bottom: red's king at (4, 9) shows there when red is own.
    EXPECT_EQ(view->chessman(4, 9)->cell().side, c.side);
    EXPECT_EQ(area_->manualView()->orientation(), c.side == SideRed ? 0u : 1u);
  }
  // Without an own player record nothing but the sound.
  RemovePlayer(kOwnLow);
  area_->redSeat = -1;
  EXPECT_EQ(Feed(kMsgStart, WriteGameStartNotice({0, 0})), 0);
  EXPECT_EQ(area_->redSeat, -1);
}

TEST_F(ChessGameAreaTest, ManualRecordsAndTheirLabels) {
  StartGame(1);  // the own seat 0 plays black
  ReplayRecord record;
  record.position.fill(kReplayEmptyCode);
  record.fromFile = 7, record.fromRank = 7, record.toFile = 4, record.toRank = 7;
  const std::string text = "炮二平五";
  std::copy(text.begin(), text.end(), record.text.begin());
  record.side = SideRed;
  EXPECT_EQ(Feed(kMsgManualRecord, WriteManualRecordNotice({record, 1})), 1);
  EXPECT_EQ(std::string(area_->screen.lastMoveLabel[0]->GetText()), text);  // red is the other side
  EXPECT_EQ(area_->manualView()->log().Count(), 1);
  record.side = SideBlack;
  Feed(kMsgManualRecord, WriteManualRecordNotice({record, 1}));
  EXPECT_EQ(std::string(area_->screen.lastMoveLabel[1]->GetText()), text);
  area_->screen.lastMoveLabel[1]->SetText("");
  Feed(kMsgManualRecord, WriteManualRecordNotice({record, 0}));
  EXPECT_EQ(std::string(area_->screen.lastMoveLabel[1]->GetText()), "");
  EXPECT_EQ(area_->manualView()->log().Count(), 3);
  // A record whose marks lie off the board is not taken.
  record.toRank = 10;
  EXPECT_EQ(Feed(kMsgManualRecord, WriteManualRecordNotice({record, 1})), 0);
  EXPECT_EQ(area_->manualView()->log().Count(), 3);
}

TEST_F(ChessGameAreaTest, TheTableGoesIdle) {
  StartGame();
  Feed(kMsgPrepare, Bytes(1));
  EXPECT_TRUE(area_->screen.loadManualButton->IsVisible());
  EXPECT_FALSE(area_->screen.readManualButton->IsVisible());
  area_->screen.gameClock[1]->SetTime(100);
  area_->screen.gameClock[1]->Start();
  const size_t asked = Received(11267);
  EXPECT_EQ(Feed(kMsgIdle, Bytes(4)), 1);
  for (int v = 0; v < 2; ++v) {
    EXPECT_FALSE(area_->screen.gameClock[v]->running());
    EXPECT_EQ(area_->screen.gameClock[v]->remaining(), 0u);
    EXPECT_EQ(area_->screen.moveClock[v]->remaining(), 0u);
  }
  EXPECT_TRUE(area_->screen.readManualButton->IsVisible());
  EXPECT_FALSE(area_->screen.loadManualButton->IsVisible());
  EXPECT_EQ(area_->manualView()->gameRunning(), 0u);
  // The recent posts of both seated players.
  EXPECT_TRUE(Pump([&] { return Received(11267) == asked + 2; }));
}

TEST_F(ChessGameAreaTest, ClocksAtZeroAndTheBoardsRefusals) {
  StartGame();
  // A side's game time is used up: its move clock starts at the time per move.
  area_->OnNotify(area_->screen.gameClock[0], chess::table::kNotifyClockZero, 0, 0);
  EXPECT_TRUE(area_->screen.moveClock[0]->running());
  EXPECT_EQ(area_->screen.moveClock[0]->remaining(), 30u);
  // The move time used up: nothing until the server ends the game.
  area_->screen.moveClock[1]->SetTime(0);
  area_->OnNotify(area_->screen.moveClock[1], chess::table::kNotifyClockZero, 0, 0);
  EXPECT_FALSE(area_->screen.moveClock[1]->running());
  EXPECT_FALSE(area_->screen.hintPanel->IsVisible());
  struct Case {
    WPARAM note;
    const char* hint;
  };
  for (const Case& c : {Case{chess::table::kBoardLongCheck, "不允许长将！请进行其他操作！"},
                        Case{chess::table::kBoardLongChase, "不允许长捉！请进行其他操作！"}}) {
    area_->screen.hintPanel->Show(FALSE);
    area_->OnNotify(area_->screen.boardPanel, chess::table::kNotifyBoard, c.note, 0);
    ASSERT_TRUE(area_->screen.hintPanel->IsVisible());
    EXPECT_EQ(std::string(area_->screen.hintPanel->message()->GetText()), c.hint);
    EXPECT_EQ(area_->screen.hintPanel->type(), chess::table::kHintInformation);
  }
  EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
}  // namespace chess::client::test
