// Seat requests from chair clicks against the room peer, and the room
// switching guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/shell/update_timer.h"
#include "notices/message_box_panel.h"
#include "peers/loopback.h"
#include "platform/kernel/clock.h"
#include "protocol/v10/ids.h"
#include "room_dialogs.h"
#include "room_peer.h"
#include "table_view.h"

namespace room_test {
namespace {

namespace V10 = Protocol::V10;
namespace RC = Protocol::V10::Game::RoomClient;
using outside_test::PumpFor;
using outside_test::PumpUntil;
using TableRoomOne::PlayerRecord;

// The text of the room message box ("" while it is hidden).
std::string BoxText(TableRoomOne::MainFrame* frame) {
  const char* text = ShownMessage(frame);
  return text ? text : "";
}

// Both players start in area 3 with table 0xFFFF and seat 0xFF, which stand for no desk and no
// chair. player_act_result goes to the peer unchanged: the tests pass 0 for a request that
// succeeds, 1 for one that fails and -1 where no answer is expected.
peers::RoomPeerConfig SeatConfig(int player_act_result) {
  peers::RoomPeerConfig c;
  c.area_id = 3;
  c.number_id = 1001;
  c.rooms = {{kRoomId, "新手房"}};
  c.player_act_result = player_act_result;
  V10::PlayerInfoRecord p{};
  p.area_id = 3, p.number_id = 1001, p.table = 0xFFFF, p.seat = 0xFF;
  std::strcpy(p.nickname, "me");
  c.players.push_back(p);
  // The second player is the same record with a new number and name, so the area and the empty
  // seat carry over.
  p.number_id = 1002;
  std::strcpy(p.nickname, "other");
  c.players.push_back(p);
  return c;
}

// Zeroing first leaves the fields not set here at 0. The four chairs must agree with the
// SetDeskCount(3, 4) in Open.
V10::TableRecord Table(uint16_t number, uint8_t state, uint8_t lock) {
  V10::TableRecord record;
  std::memset(&record, 0, sizeof record);
  record.table = number;
  record.chairs = 4;
  record.state = state;
  record.lock = lock;
  return record;
}

// A room entered on the peer, three desks of four chairs in its table view.
class SeatRequests : public ::testing::Test {
 protected:
  // Order matters here: the peer has to be listening before the room is entered, and the player
  // records can be looked up only once the peer's list has arrived. Each test calls this before
  // Arrange, which writes through view_, self_ and other_.
  void Open(int player_act_result) {
    peer_ = std::make_unique<RoomPeer>(SeatConfig(player_act_result));
    ASSERT_TRUE(peer_->started());
    e_ = Enter(host_, *peer_);
    ASSERT_NE(e_.frame, nullptr);
    // Waiting for player 1002 as well as for session state 7 is what makes the later lookup of
    // other_ valid without a check of its own.
    ASSERT_TRUE(PumpUntil([&] { return e_.frame->session_state() == 7 && e_.frame->FindPlayer(1002, 3); }, 10000));
    e_.frame->SetViews(&host_.loading, nullptr, &host_.hooks);
    view_ = e_.frame->table_view();
    ASSERT_NE(view_, nullptr);
    ASSERT_EQ(view_->SetDeskCount(3, 4), 1);
    self_ = e_.frame->FindSelf();
    other_ = e_.frame->FindPlayer(1002, 3);
    ASSERT_NE(self_, nullptr);
    // Drops what entering the room logged, so that a test searching the log finds lines from its
    // own clicks.
    TakeLog();
  }
  // The real clock comes back before the timer restarts, because the timer's thread must not run
  // on a frozen clock. Doing it here rather than in the test body restores both even when an
  // ASSERT ends the test early.
  void TearDown() override {
    platform::clock::UseRealClock();
    if (timer_stopped_) engine::UpdateTimer::Instance().Start();
  }

  // Own state and seat, the other player on (1, 1) in `other_state` (-1:
  // nobody), desk 2 playing or not.
  void Arrange(uint16_t own_state, uint16_t own_table, uint8_t own_seat, int other_state, uint8_t desk2_state = 0) {
    // Desks count from 1 and chairs from 0. The states are written straight into the frame's
    // records and view, so the peer hears nothing of them. The own player is not put on a chair in
    // the view even when own_table names one; the "own chair shown empty" case depends on that.
    for (uint16_t d = 1; d <= 3; ++d) {
      view_->UpdateTable(d, Table(d, d == 2 ? desk2_state : 0, 0));
      for (uint8_t c = 0; c < 4; ++c) view_->SetChairPlayer(d, c, nullptr);
    }
    self_->info.state = own_state, self_->info.table = own_table, self_->info.seat = own_seat;
    // With -1 the other player's record keeps its earlier values; he is merely absent from the
    // chairs, which were emptied above.
    if (other_state >= 0) {
      other_->info.state = static_cast<uint16_t>(other_state), other_->info.table = 1, other_->info.seat = 1;
      view_->SetChairPlayer(1, 1, other_);
    }
    // A box left from the previous case would otherwise be read as the answer to the next click.
    e_.frame->message_box()->Show(FALSE);
  }
  size_t Acts() const { return peer_->Count(RC::ReqPlayerAct); }
  // Waits for one more request and its answer.
  std::string NextAct(size_t before) {
    // `before` has to be read ahead of the click, or a fast request would already be counted and
    // the wait would run out. "(none)" cannot equal any expected field text, so a missing request
    // fails the caller's comparison.
    if (!PumpUntil([&] { return Acts() > before; }, 5000)) return "(none)";
    // The answer clears the pending action, and a click made before that would be held back as a
    // second request.
    if (peer_answers_) PumpUntil([&] { return e_.frame->pending_seat().action == 0; }, 5000);
    return peer_->Last(RC::ReqPlayerAct)->fields;
  }

  RoomHost host_;
  std::unique_ptr<RoomPeer> peer_;
  Entered e_;
  TableRoomOne::TableView* view_ = nullptr;
  PlayerRecord* self_ = nullptr;
  PlayerRecord* other_ = nullptr;
  // Set to false when the peer stays silent; NextAct would otherwise spend its full 5 seconds
  // waiting for the pending action to clear.
  bool peer_answers_ = true;
  // True if the timer was running when the test stopped it, so TearDown does not start a timer
  // that was off before.
  bool timer_stopped_ = false;
};

// The peer's fields read as action, desk, chair and password. For example, a player seated at (2,
// 1) who clicks the empty chair (1, 2) sends "{7, 1, 2, }", with the password left empty. The same
// click in own state 3 gives action 5, and in state 4 it gives 5 while desk 2 has state 1 but a
// refusal once it has state 2.
TEST_F(SeatRequests, ClicksGiveTheirActionOrTheirRefusal) {
  Open(0);
  struct Case {
    const char* what;
    uint16_t own_state, own_table;
    uint8_t own_seat;
    int other_state;  // on (1, 1); -1 nobody
    uint8_t desk2_state;
    uint16_t desk;
    uint8_t chair;
    const char* act;   // fields seen by the peer, or nullptr
    const char* text;  // text shown, or nullptr
  };
  const Case cases[] = {
      {"idle on an empty chair", 0, 0xFFFF, 0xFF, -1, 0, 1, 0, "{1, 1, 0, }", nullptr},
      {"own chair shown empty", 1, 2, 1, -1, 0, 2, 1, "{2, 2, 1, }", nullptr},
      {"idle on a playing player", 0, 0xFFFF, 0xFF, 4, 0, 1, 1, "{4, 1, 1, }", nullptr},
      {"seated on another empty chair", 1, 2, 1, -1, 0, 1, 2, "{7, 1, 2, }", nullptr},
      {"ready on another empty chair", 2, 2, 1, -1, 0, 1, 2, "{7, 1, 2, }", nullptr},
      {"started on another empty chair", 3, 2, 1, -1, 0, 1, 2, "{5, 1, 2, }", nullptr},
      {"in game at a waiting desk", 4, 2, 1, -1, 1, 1, 2, "{5, 1, 2, }", nullptr},
      {"seated on a playing player", 1, 2, 1, 4, 0, 1, 1, nullptr, "请先关闭游戏客户端，再旁观游戏!"},
      {"idle on a seated player", 0, 0xFFFF, 0xFF, 1, 0, 1, 1, nullptr, "该玩家未在游戏状态中,无法旁观!"},
      {"in game at a playing desk", 4, 2, 1, -1, 2, 1, 2, nullptr, "游戏中请先关闭客户端，再切换座位！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange(c.own_state, c.own_table, c.own_seat, c.other_state, c.desk2_state);
    const size_t before = Acts();
    e_.frame->RequestSeat(c.desk, c.chair);
    if (c.act) {
      // Taking a seat from idle is shown at once: the chair already holds the own player while his
      // state is still 0. This has to be checked before NextAct pumps, since the answer may change
      // both.
      if (std::string(c.act).rfind("{1,", 0) == 0) {
        // Seen on the chair before any answer.
        EXPECT_EQ(view_->GetChairPlayer(c.desk, c.chair), self_);
        EXPECT_EQ(self_->info.state, 0);
      }
      EXPECT_EQ(NextAct(before), c.act);
      EXPECT_EQ(BoxText(e_.frame), "");
    } else {
      // A refusal gives no event to wait for, so the pump leaves 100 ms in which a wrongly sent
      // request would reach the peer.
      PumpFor(100);
      EXPECT_EQ(Acts(), before);
      EXPECT_EQ(BoxText(e_.frame), c.text);
    }
  }
  // The own player on his own chair: nothing.
  Arrange(1, 1, 0, -1);
  // Here the view does show the own player on his chair, which separates this from the "own chair
  // shown empty" case, where the same kind of click sends action 2.
  view_->SetChairPlayer(1, 0, self_);
  const size_t before = Acts();
  e_.frame->RequestSeat(1, 0);
  PumpFor(100);
  EXPECT_EQ(Acts(), before);
  EXPECT_EQ(BoxText(e_.frame), "");
}

TEST_F(SeatRequests, ALockedDeskAsksForThePasswordAndSendsItOnce) {
  Open(0);
  Arrange(0, 0xFFFF, 0xFF, -1);
  // Arrange writes all three desks with lock 0, so the lock has to be set after it.
  view_->UpdateTable(3, Table(3, 0, 1));
  TableRoomOne::TablePasswordDialog* dialog = e_.frame->password_dialog();
  ASSERT_NE(dialog, nullptr);
  const size_t before = Acts();
  e_.frame->RequestSeat(3, 2);
  PumpFor(100);
  EXPECT_EQ(Acts(), before);
  EXPECT_TRUE(dialog->IsVisible());
  EXPECT_EQ(dialog->table(), 3);
  EXPECT_EQ(dialog->chair(), 2);
  dialog->edit()->SetText("secret", 0, FALSE);
  dialog->ok_button()->Click();  // 1047 to the controller
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(NextAct(before), "{1, 3, 2, secret}");
  // The password is dropped once sent; a kept one could go out with the next click without the
  // dialog.
  EXPECT_STREQ(e_.frame->desk_password(), "");
  // The next click at the locked desk asks again.
  Arrange(0, 0xFFFF, 0xFF, -1);
  view_->UpdateTable(3, Table(3, 0, 1));
  e_.frame->RequestSeat(3, 1);
  PumpFor(100);
  // Still one request in total, the one sent with the password: the second click has so far opened
  // just the dialog.
  EXPECT_EQ(Acts(), before + 1);
  EXPECT_TRUE(dialog->IsVisible());
}

// A seat request puts the own player on the chair ahead of the answer, so a failure has to take
// him off again. A look-on, action 4, leaves the chair to the player being watched, and clearing
// it on failure would wipe him from the view.
TEST_F(SeatRequests, AFailedAnswerClearsThePendingChairButNotALookOn) {
  Open(1);
  Arrange(0, 0xFFFF, 0xFF, 4);
  size_t before = Acts();
  e_.frame->RequestSeat(1, 0);
  EXPECT_EQ(view_->GetChairPlayer(1, 0), self_);
  EXPECT_EQ(NextAct(before), "{1, 1, 0, }");
  EXPECT_EQ(view_->GetChairPlayer(1, 0), nullptr);
  before = Acts();
  e_.frame->RequestSeat(1, 1);
  EXPECT_EQ(NextAct(before), "{4, 1, 1, }");
  EXPECT_EQ(view_->GetChairPlayer(1, 1), other_);
}

TEST_F(SeatRequests, AnUnansweredRequestBlocksForTenSeconds) {
  // The frozen clock must not be driven by the frame timer's thread.
  timer_stopped_ = engine::UpdateTimer::Instance().Running();
  // The timer stops before the clock is frozen, and both happen before Open, so the room is
  // entered on the test clock too.
  engine::UpdateTimer::Instance().Stop();
  platform::clock::SetTestClock(5'000'000, 0.001);
  peer_answers_ = false;
  Open(-1);
  Arrange(0, 0xFFFF, 0xFF, -1);
  size_t before = Acts();
  e_.frame->RequestSeat(1, 0);
  EXPECT_EQ(NextAct(before), "{1, 1, 0, }");
  // Empties the log so the search below sees what the second click wrote.
  TakeLog();
  platform::clock::Advance(9'000);
  e_.frame->RequestSeat(2, 0);
  PumpFor(100);
  EXPECT_EQ(Acts(), before + 1);
  EXPECT_NE(TakeLog().find("已有请求动作，等待回复。Action:1 Desk:1 Seat:0"), std::string::npos);
  // The two steps add up to 10,001 ms since the first request, just past the limit; at 9,000 ms
  // the click was still held back.
  platform::clock::Advance(1'001);
  e_.frame->RequestSeat(2, 0);
  EXPECT_EQ(NextAct(before + 1), "{1, 2, 0, }");
  // The line names the abandoned request at desk 1, not the new one for desk 2.
  EXPECT_NE(TakeLog().find("Action:1 Desk:1 Seat:0"), std::string::npos);
}

TEST_F(SeatRequests, SwitchingRoomsWhileAtATableIsRefused) {
  Open(0);
  const struct {
    uint16_t state;
    const char* text;
  } cases[] = {{1, "您必须站起来才能切换房间"},
               {2, "正在游戏中,无法切换房间,请先退出游戏!"},
               {3, "您必须站起来才能切换房间"},
               {4, "正在游戏中,无法切换房间,请先退出游戏!"}};
  RoomRecord other = MakeRoom(peer_->port(), 6);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Arrange(c.state, 1, 0, -1);
    // A result of 0 with the current room unchanged shows that the refusal comes before anything
    // of the present connection is given up.
    EXPECT_EQ(e_.frame->ConnectRoom(&other, 0, 0), 0);
    EXPECT_EQ(e_.frame->GetCurrentRoomRecord().room_id, kRoomId);
    EXPECT_EQ(BoxText(e_.frame), c.text);
    ExpectOkBox(e_.frame, 2);  // 0x4001
  }
  // An idle player passes the guard silently: result 0 and no message box.
  Arrange(0, 0xFFFF, 0xFF, -1);
  EXPECT_EQ(e_.frame->IsAtTable(1), 0);
  EXPECT_EQ(BoxText(e_.frame), "");
}

// The host is compared without regard to case, and a different room id alone does not count as
// another room, since it can be reached on the same server in the same game.
TEST(SeatRequestsOffline, OtherRoomMeansAnotherServerOrGame) {
  const RoomRecord base = MakeRoom(4000, 5, "Room.Example");
  const struct {
    const char* what;
    void (*change)(RoomRecord&);
    int other;
  } cases[] = {
      {"same", [](RoomRecord&) {}, 0},
      {"host case", [](RoomRecord& r) { std::strcpy(r.host, "room.example"); }, 0},
      {"room id", [](RoomRecord& r) { r.room_id = 6; }, 0},
      {"host", [](RoomRecord& r) { std::strcpy(r.host, "other.example"); }, 1},
      {"port", [](RoomRecord& r) { std::strcpy(r.port, "4001"); }, 1},
      {"game title", [](RoomRecord& r) { std::strcpy(r.game_title, "围棋"); }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row changes a fresh copy of base, so the differences do not add up from row to row.
    RoomRecord other = base;
    c.change(other);
    EXPECT_EQ(TableRoomOne::IsOtherRoom(base, other), c.other);
  }
}

TEST(SeatRequestsOffline, ALostConnectionOffersTheReconnect) {
  RoomHost host;
  TableRoomPanelInterface* panel = host.Open();
  ASSERT_NE(panel, nullptr);
  TableRoomOne::MainFrame* frame = host.Attach(panel);
  ASSERT_NE(frame, nullptr);
  frame->SetViews(&host.loading, nullptr, &host.hooks);
  // The frame has no session here, so the click ends in the reconnect prompt and leaves no pending
  // action behind to block later clicks.
  frame->RequestSeat(1, 0);
  EXPECT_EQ(BoxText(frame), "您已经与服务器失去连接，请检查网络状况后点击确定进行重连！");
  ExpectOkBox(frame, 0);  // 0x2001
  EXPECT_EQ(frame->pending_seat().action, 0);
  // The answer is the reconnect prompt's (16436): OK connects again.
  host.loading.shown.clear();
  TableRoomOne::MessageBoxPanel* box = frame->message_box();
  box->OnNotify(box->okButton(), engine::kNotifyButtonClick, 1, 0);
  EXPECT_FALSE(box->IsVisible());
  EXPECT_NE(std::find(host.loading.shown.begin(), host.loading.shown.end(), Shown{"正在连接服务器", 0, 0}),
            host.loading.shown.end());
  frame->SetViews(&host.loading, &host.tables, &host.hooks);
  host.Close(panel);
}

}  // namespace
}  // namespace room_test
