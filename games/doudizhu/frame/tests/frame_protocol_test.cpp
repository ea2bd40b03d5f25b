// The frame's protocol against a peer of the test: the handshake, the
// version answers, the keep-alive, the inner messages and the frame's own
// messages 1 to 13.
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "platform/kernel/clock.h"

namespace doudizhu::test {
namespace {

// The body that message 113 must carry, compared whole, so an extra or missing byte fails as well
// as a wrong number.
const std::string kVersionBytes = Le32(120081117);

// One length byte, then the text without a terminator. The length counts bytes, not characters:
// "更新" is 6 bytes in UTF-8, so the result is 7 bytes long. Texts must stay below 256 bytes, or the
// length byte wraps.
std::string ShortText(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

// 114 with a notice for results 1 to 3.
std::string VersionAnswer(uint8_t result, uint32_t server_version) {
  // For a result outside 1 to 3 the message ends here, after five bytes: the result and the
  // server's version.
  std::string body = std::string(1, static_cast<char>(result)) + Le32(server_version);
  if (result >= 1 && result <= 3)
    body += std::string(1, '\x01') + ShortText("更新") + ShortText("请下载新版本") + Le32(0) + std::string(1, '\0') +
            Le32(0) + ShortText("") + std::string(1, '\0');
  return body;
}

// The body of 11100: 32 characters without a length or terminator, then three numbers of four
// bytes, 44 bytes in all. The order of the numbers is part of the check, so each has a different
// value.
std::string ExpectedLogin() {
  return std::string("0123456789abcdef0123456789ABCDEF") + Le32(0x76767676) + Le32(0x80808080) + Le32(0x72727272);
}

// Plays the peer's side by hand. Each client message is read before the peer answers it, so a
// message sent too early or in another order fails at the next id check.
TEST_F(FrameTest, HandshakeByMessage) {
  TestPeer peer;
  ConnectTo(peer);
  ASSERT_EQ(frame_->lines[0].text, "网络连接成功!");
  EXPECT_EQ(frame_->lines[0].colour, 0xFFFF0000u);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 1);
  EXPECT_EQ(body, Le32(1));
  peer.Send(1, "");
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 11);
  EXPECT_TRUE(body.empty());
  const std::string key = "sixteen-byte-key";
  // The key message leaves before the peer changes its own key, because the client can read it
  // only under the key it still holds. From 113 on, both sides use the new one.
  peer.Send(12, ShortText(key));
  peer.UseKey(key.data(), 16);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 113);
  EXPECT_EQ(body, kVersionBytes);
  peer.Send(114, VersionAnswer(0, 120081117));
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 11100);
  EXPECT_EQ(body, ExpectedLogin());
  // Still only the connect line: version result 0 leads to the login without a word in the chat.
  EXPECT_EQ(frame_->lines.size(), 1u);
}

// The client answers 12 with 113 even when the key has the wrong length. The peer never calls
// UseKey here, so a readable 113 shows that the client has not switched either.
TEST_F(FrameTest, AKeyOfTwentyBytesKeepsTheDefaultKey) {
  TestPeer peer;
  ConnectTo(peer);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  peer.Send(12, ShortText(std::string(20, 'k')));
  ASSERT_TRUE(NextFrame(peer, &id, &body));  // read under the default key
  EXPECT_EQ(id, 113);
  EXPECT_EQ(body, kVersionBytes);
}

// Notice and login are independent: result 1 gives both, 0 only the login, 2 and 3 only the
// notice, 4 and 255 neither.
TEST_F(FrameTest, VersionAnswers) {
  struct Case {
    uint8_t result;
    bool lines;
    bool login;
  } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {3, true, false}, {4, false, false}, {255, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    // The previous case's peer has gone: its close is reported before this
    // case counts lines.
    if (&c != &cases[0]) Pump([&] { return HasLine("[系统提示]网络连接断开!"); }, 1000);
    frame_->lines.clear();
    TestPeer peer;
    ConnectTo(peer);
    // Drops the line about the successful connect, so that the counts below see only what 114
    // adds.
    frame_->lines.clear();
    uint16_t id = 0;
    std::string body;
    ASSERT_TRUE(NextFrame(peer, &id, &body));
    // Version 7 differs from the client's own number, so the second chat line shows which of the
    // two is printed as the server's.
    peer.Send(114, VersionAnswer(c.result, 7));
    peer.Send(1, "");  // the answer 11 marks the end of what 114 caused
    ASSERT_TRUE(NextFrame(peer, &id, &body));
    // The login is caused by 114 and so comes ahead of the 11. Without a login, the first frame
    // read is already the 11, which proves that no 11100 went before it.
    if (c.login) {
      EXPECT_EQ(id, 11100);
      EXPECT_EQ(body, ExpectedLogin());
      ASSERT_TRUE(NextFrame(peer, &id, &body));
    }
    EXPECT_EQ(id, 11);
    if (c.lines) {
      ASSERT_EQ(frame_->lines.size(), 2u);
      EXPECT_EQ(frame_->lines[0].text, "更新:请下载新版本");
      EXPECT_EQ(frame_->lines[1].text, "服务器当前版本:7，你的游戏当前版本:120081117");
      EXPECT_EQ(frame_->lines[1].colour, 0xFF966400u);
    } else {
      EXPECT_TRUE(frame_->lines.empty());
    }
  }
}

TEST_F(FrameTest, FailedAndLostConnectionsAreChatLines) {
  // Connect returns 1 even for a port that refuses. The failure arrives later, while the messages
  // are pumped.
  ASSERT_EQ(frame_->link().Connect("127.0.0.1", std::to_string(peers::RefusedPort()).c_str(), window_), 1);
  ASSERT_TRUE(Pump([&] { return HasLine("网络连接失败!"); }));
  {
    // The inner block ends the peer's life, and with it the connection; that is the loss awaited
    // below.
    TestPeer peer;
    ConnectTo(peer);
  }
  ASSERT_TRUE(Pump([&] { return HasLine("[系统提示]网络连接断开!"); }));
  EXPECT_FALSE(quit_);
}

// A record with fixed numbers for the tests to look for. The three data values differ, so that a
// mix-up of the fields shows.
PlayerState Player(uint8_t action, int16_t seat, const char* name, uint32_t kind = 1, uint8_t own = 0) {
  PlayerState s;
  s.action = action;
  s.kind = kind;
  s.seat = seat;
  std::strncpy(s.name, name, sizeof s.name - 1);
  s.own = own;
  s.gender = 1;
  s.data1 = 11, s.data2 = 22, s.data3 = 33;
  s.points = 1200;
  s.wealth = 5000;
  s.status = 1;
  return s;
}

// Time is moved by hand. The first 2 goes out in the update that handles the player; 30 s later
// nothing is due, and at 61 s the second follows.
TEST_F(FrameTest, KeepAliveAfterTheFirstEnteringPlayer) {
  platform::clock::SetTestClock(1000000, 1.0);
  TestPeer peer;
  ConnectTo(peer);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(peer, &id, &body));  // 1
  frame_->OnUpdate(0.03f);
  EXPECT_EQ(frame_->keep_alive(), 0);
  // Another player's record starts it, not only the own one.
  peer.SendInner(3, PlayerImage(Player(kPlayerEnters, 1, "other")));
  // An update takes only what has already been queued, so the test waits for the record to arrive
  // before it calls OnUpdate.
  ASSERT_TRUE(WaitQueued(1));
  frame_->OnUpdate(0.03f);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 2);
  EXPECT_EQ(body, Le16(1));
  frame_->OnUpdate(0.03f);
  platform::clock::Advance(30000);
  frame_->OnUpdate(0.03f);
  platform::clock::Advance(31000);
  frame_->OnUpdate(0.03f);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 2);
  // The frame just read was the only one waiting. A keep-alive sent at 30 s as well would leave
  // one over here.
  EXPECT_EQ(peer.pending(), 0u);
  platform::clock::UseRealClock();
}

// Five messages need five updates. The dropped ids 0 and 14 each use up an update too, though
// nothing can be seen of them.
TEST_F(FrameTest, InnerMessagesOnePerFrame) {
  TestPeer peer;
  ConnectTo(peer);
  // Two in one write, and the dropped ids 0 and 14, and a game message.
  peer.SendInner(10, std::string(1, '\1'));
  peer.SendInner(13, Le32(2));
  peer.SendInner(0, "x");
  peer.SendInner(14, "x");
  peer.SendInner(20, "game");
  ASSERT_TRUE(WaitQueued(5));
  frame_->OnUpdate(0.03f);
  EXPECT_EQ(frame_->IsGameOn(), 1);
  // The 13 with the value 2 is already queued but not yet handled, which shows that one update
  // takes one message.
  EXPECT_EQ(frame_->score_columns(), 1);
  frame_->OnUpdate(0.03f);
  EXPECT_EQ(frame_->score_columns(), 2);
  frame_->OnUpdate(0.03f);
  frame_->OnUpdate(0.03f);
  EXPECT_TRUE(calls_.empty());
  frame_->OnUpdate(0.03f);  // queued to the view, which takes it in the same update
  EXPECT_EQ(calls_, (std::vector<std::string>{"game 20 4"}));
  EXPECT_EQ(frame_->link().QueuedCount(), 0u);
}

// The stream may cut a frame anywhere or join several, so the client has to put frames together by
// their length field.
TEST_F(FrameTest, FramesInPiecesAndSeveralInOneWrite) {
  TestPeer peer;
  ConnectTo(peer);
  AesCfbCodec codec;
  auto frame = [&](uint16_t inner, const std::string& payload) {
    std::string body = TestPeer::Inner(inner, payload);
    // Only the body is encrypted. The length and the id 11200 in front stay readable, since the
    // receiver needs them to find the end of the frame.
    codec.EncryptBody(body.data(), body.size());
    return Le16(static_cast<uint16_t>(body.size())) + Le16(11200) + body;
  };
  const std::string bytes = frame(10, std::string(1, '\1')) + frame(13, Le32(2)) + frame(13, Le32(1));
  // The header is 4 bytes, so the single-byte writes break it up first and then go on into the
  // body.
  for (size_t at = 0; at < 11; ++at) peer.WriteRaw(bytes.substr(at, 1));  // a split header, a split body
  peer.WriteRaw(bytes.substr(11));
  ASSERT_TRUE(WaitQueued(3));
  uint16_t id = 0, length = 0;
  // Peeking leaves the message in the queue: the three updates below still handle all three.
  ASSERT_NE(frame_->link().PeekInnerMessage(&id, &length), nullptr);
  EXPECT_EQ(id, 10);
  for (int i = 0; i < 3; ++i) frame_->OnUpdate(0.03f);
  EXPECT_EQ(frame_->IsGameOn(), 1);
  // The two 13s carry 2 and then 1. Ending at 2 would mean that they were handled in the wrong
  // order.
  EXPECT_EQ(frame_->score_columns(), 1);
}

class FrameMessageTest : public FrameTest {
 protected:
  // Hands a payload straight to the frame's handler, without peer, queue or update, so its effect
  // can be checked on the next line.
  void Deliver(uint16_t id, const std::string& payload) {
    frame_->OnFrameMessage(id, reinterpret_cast<const uint8_t*>(payload.data()), static_cast<uint16_t>(payload.size()));
  }
};

// The own role follows from the record marked as own: 1 for a player, 2 with the second flag, 3
// for a watcher. It stays 0 while only others have come in.
TEST_F(FrameMessageTest, PlayerStates) {
  struct Case {
    const char* name;
    std::vector<PlayerState> states;
    int role;
    std::string line;  // the last chat line
    std::vector<std::string> seated;  // names of seats 0 to 2
  };
  PlayerState own = Player(kPlayerEnters, 2, "me", 1, 1);
  PlayerState own_second = own;
  own_second.secondFlag = 1;
  PlayerState own_watcher = Player(kPlayerEnters, 0, "me", kWatcherKind, 1);
  // With three seats the valid numbers are 0 to 2. Seats 3 and -1 lie just outside on either side;
  // the field is signed, so both ends need a check.
  PlayerState far = Player(kPlayerEnters, 3, "far");
  PlayerState negative = Player(kPlayerEnters, -1, "neg");
  PlayerState long_name = Player(kPlayerEnters, 0, "");
  std::memset(long_name.name, 'N', sizeof long_name.name);  // no terminator in the record
  const std::vector<Case> cases = {
      {"own player", {own}, 1, "【系统提示】me 进来了。", {"", "", "me"}},
      {"own player, second flag", {own_second}, 2, "【系统提示】me 进来了。", {"", "", "me"}},
      {"own watcher", {own_watcher}, 3, "【系统提示】me 进来观战了。", {"", "", ""}},
      {"another player", {Player(kPlayerEnters, 1, "two")}, 0, "【系统提示】two 进来了。", {"", "two", ""}},
      {"a watcher leaves", {Player(kPlayerLeaves, 0, "w", kWatcherKind)}, 0, "【系统提示】w 退出观战了。", {"", "", ""}},
      {"a player leaves", {Player(kPlayerEnters, 1, "two"), Player(kPlayerLeaves, 1, "two")}, 0,
       "【系统提示】two 退出了。", {"", "", ""}},
      {"the watched player leaves", {own_watcher, Player(kPlayerEnters, 1, "two"), Player(kPlayerLeaves, 1, "two")}, 3,
       "【系统提示】two 退出了。", {"", "", ""}},
      {"update", {Player(kPlayerEnters, 0, "one"), Player(kPlayerUpdate, 0, "one")}, 0, "更新玩家one的数据",
       {"one", "", ""}},
      {"clear all", {Player(kPlayerEnters, 0, "one"), Player(kPlayerEnters, 1, "two"), Player(kClearSeats, 0, "")}, 0,
       "【系统提示】two 进来了。", {"", "", ""}},
      {"seat outside the count", {far, negative}, 0, "", {"", "", ""}},
      {"name of 32 bytes", {long_name}, 0, "【系统提示】" + std::string(31, 'N') + " 进来了。",
       {std::string(31, 'N'), "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds the frame anew for each case, since seats, role and chat lines would otherwise carry
    // over from the one before.
    TearDown();
    SetUp();
    for (const PlayerState& s : c.states) Deliver(3, PlayerImage(s));
    EXPECT_EQ(frame_->own_role(), c.role);
    EXPECT_EQ(frame_->lines.empty() ? "" : frame_->lines.back().text, c.line);
    for (uint8_t seat = 0; seat < 3; ++seat) EXPECT_EQ(frame_->GetPlayer(seat)->name, c.seated[seat]) << int(seat);
    // This notice is written before the line about leaving, so it is not the last line and has to
    // be searched for among all of them.
    if (std::string(c.name) == "the watched player leaves") {
      EXPECT_TRUE(HasLine("【系统提示】你旁观的玩家退出！"));
    }
  }
}

TEST_F(FrameMessageTest, OwnRecordReachesTheViewAndSeatsMapToViews) {
  PlayerState own = Player(kPlayerEnters, 2, "me", 1, 1);
  Deliver(3, PlayerImage(own));
  auto* view = frame_->game_view();
  EXPECT_EQ(view->GetOwnRole(), 1);
  EXPECT_EQ(view->GetOwnSeat(), 2);
  EXPECT_STREQ(view->GetOwnName(), "me");
  // The own seat is view position 1; the next seat 2, the one before 0.
  EXPECT_EQ(calls_, (std::vector<std::string>{"seat 1 0"}));
  // With the own seat 2, seats 0, 1, 2 stand at view positions 2, 0, 1. Mapping there and back
  // must give the same seat.
  for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(frame_->ViewToSeat(frame_->SeatToView(seat)), seat);
  // A seat outside the count gives 0, which is also a valid position; the result alone does not
  // tell the two apart.
  EXPECT_EQ(frame_->SeatToView(3), 0);
  const SeatPlayer* player = frame_->GetPlayerAtView(1);
  ASSERT_NE(player, nullptr);
  EXPECT_STREQ(player->name, "me");
  EXPECT_EQ(player->points, 1200);
  EXPECT_EQ(player->wealth, 5000);
  EXPECT_EQ(player->data2, 22);
  EXPECT_EQ(player->status, 1);
}

// The gains add up in the client's record of the seat. An update must renew the peer's values
// without wiping them; only entering again clears them.
TEST_F(FrameMessageTest, AnUpdateKeepsTheGains) {
  Deliver(3, PlayerImage(Player(kPlayerEnters, 0, "one")));
  frame_->GetPlayer(0)->scoreGained = 40;
  frame_->GetPlayer(0)->wealthGained = 400;
  PlayerState update = Player(kPlayerUpdate, 0, "one");
  update.points = 1300;
  Deliver(3, PlayerImage(update));
  EXPECT_EQ(frame_->GetPlayer(0)->points, 1300);
  EXPECT_EQ(frame_->GetPlayer(0)->scoreGained, 40);
  EXPECT_EQ(frame_->GetPlayer(0)->wealthGained, 400);
  Deliver(3, PlayerImage(Player(kPlayerEnters, 0, "one")));  // entering again starts them at 0
  EXPECT_EQ(frame_->GetPlayer(0)->scoreGained, 0);
}

// For most ids a good payload is paired with one of the wrong size, which must leave the state as
// it was.
TEST_F(FrameMessageTest, SmallMessagesAndWrongSizes) {
  Deliver(3, PlayerImage(Player(kPlayerEnters, 0, "one")));
  calls_.clear();
  frame_->lines.clear();
  // Seats run from 0, so 3 is the first number past the last seat.
  Deliver(8, std::string(1, '\3'));  // the seat count: ignored
  Deliver(8, std::string(2, '\0'));  // wrong size
  EXPECT_TRUE(calls_.empty());
  Deliver(8, std::string(1, '\0'));
  EXPECT_EQ(frame_->GetPlayer(0)->status, 2);
  EXPECT_EQ(frame_->lines.back().text, "玩家 one 准备开始");
  calls_.clear();
  Deliver(9, std::string(1, '\7'));
  EXPECT_EQ(frame_->IsGameOn(), 1);
  EXPECT_EQ(calls_.size(), 3u);
  Deliver(10, std::string(1, '\0'));
  EXPECT_EQ(frame_->IsGameOn(), 0);
  // The first byte would switch the game on if it were read, so the unchanged 0 shows that the
  // size is checked first.
  Deliver(10, std::string(2, '\1'));
  EXPECT_EQ(frame_->IsGameOn(), 0);
  Deliver(13, Le32(2));
  EXPECT_EQ(frame_->score_columns(), 2);
  Deliver(13, Le16(1));
  EXPECT_EQ(frame_->score_columns(), 2);
  calls_.clear();
  Deliver(2, std::string(1, '\0') + Le32(15) + Le32(0));
  EXPECT_EQ(calls_, (std::vector<std::string>{"wait 1 15"}));
  Deliver(4, std::string(220, '\x5A'));
  // The last byte shows that all 220 were copied; after the short message, the first byte shows
  // that not even a part was taken.
  EXPECT_EQ(frame_->table_record()[219], 0x5A);
  Deliver(4, std::string(219, '\x11'));
  EXPECT_EQ(frame_->table_record()[0], 0x5A);
  // One byte short: the whole record is refused, and seat 1 stays empty.
  Deliver(3, PlayerImage(Player(kPlayerEnters, 1, "two")).substr(1));
  EXPECT_STREQ(frame_->GetPlayer(1)->name, "");
  // The length is given because the payload contains a zero byte, at which a plain C string would
  // end.
  Deliver(1, std::string("\2\0", 2));
  EXPECT_EQ(frame_->game_view()->GetOwnSeat(), 2);
  EXPECT_STREQ(frame_->GetPlayer(0)->name, "");  // the frame is set up again
}

// Kind, name, an empty second text, a two-byte length and the text, then the flag. A negative flag
// leaves that byte out, for testing a payload that ends with the text.
std::string ChatPayload(uint8_t kind, const std::string& name, const std::string& text, int flag) {
  std::string p = std::string(1, static_cast<char>(kind)) + ShortText(name) + ShortText("") +
                  Le16(static_cast<uint16_t>(text.size())) + text;
  if (flag >= 0) p += std::string(1, static_cast<char>(flag));
  return p;
}

// Kind 2 puts the name in front, and its flag 1 changes the colour; a missing flag counts as 0.
// Kinds 1 and 7 show the bare text with a line break added.
TEST_F(FrameMessageTest, ChatKinds) {
  struct Case {
    std::string payload;
    std::string line;
    uint32_t colour;
  } cases[] = {
      {ChatPayload(1, "sys", "公告", 0), "公告\n", 0xFF966400},
      {ChatPayload(2, "甲", "你好", 0), "甲说道:你好", 0xFF433D32},
      {ChatPayload(2, "甲", "你好", 1), "甲说道:你好", 0xFFFF0000},
      {ChatPayload(2, "甲", "你好", -1), "甲说道:你好", 0xFF433D32},
      {ChatPayload(7, "x", "other", 0), "other\n", 0xFF433D32},
  };
  for (const Case& c : cases) {
    frame_->lines.clear();
    Deliver(11, c.payload);
    ASSERT_EQ(frame_->lines.size(), 1u) << c.line;
    EXPECT_EQ(frame_->lines[0].text, c.line);
    EXPECT_EQ(frame_->lines[0].colour, c.colour) << c.line;
  }
  // Lengths beyond a field or the payload: dropped.
  frame_->lines.clear();
  Deliver(11, ChatPayload(2, std::string(51, 'n'), "t", 0));
  Deliver(11, ChatPayload(2, "n", std::string(1024, 't'), 0));
  std::string short_text = ChatPayload(2, "n", "text", 0);
  // Cuts off the flag and the last two bytes of the text: the length still says 4, but only "te"
  // is there.
  Deliver(11, short_text.substr(0, short_text.size() - 3));
  EXPECT_TRUE(frame_->lines.empty());
}

// Position 1 runs on timer 101. Each tick reports one less, and at 0 the countdown stays and
// repeats 0. Setting it to 0 removes it and returns 1; with nothing left to remove, the result is
// 0.
TEST_F(FrameMessageTest, ACountdownOfThreeSeconds) {
  EXPECT_EQ(frame_->SetCountdown(1, 3), 1);
  for (int i = 0; i < 4; ++i) frame_->OnTimer(101);
  EXPECT_EQ(calls_, (std::vector<std::string>{"count 1 2", "count 1 1", "count 1 0", "count 1 0"}));
  EXPECT_EQ(frame_->countdowns().count(101), 1u);
  EXPECT_EQ(frame_->SetCountdown(1, 0), 1);
  EXPECT_EQ(frame_->SetCountdown(1, 0), 0);
  calls_.clear();
  frame_->OnTimer(101);
  EXPECT_TRUE(calls_.empty());
}

// The peer reads every frame in turn, so a call that must send nothing, such as the empty chat
// text, would show as a wrong frame at the next read.
TEST_F(FrameTest, OutgoingFrameMessages) {
  TestPeer peer;
  ConnectTo(peer);
  uint16_t id = 0;
  std::string body;
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  frame_->game_view()->SetOwnName("玩家甲");
  frame_->game_view()->SetOwnSeat(1);
  EXPECT_EQ(frame_->SendChat(""), 0);
  ASSERT_EQ(frame_->SendChat("你好"), 1);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 11201);
  EXPECT_EQ(body, TestPeer::Inner(11, ChatPayload(2, "玩家甲", "你好", 0)));
  // A text beyond the record's 1023 bytes is cut before a character.
  ASSERT_EQ(frame_->SendChat((std::string(1022, 'a') + "字").c_str()), 1);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(body, TestPeer::Inner(11, ChatPayload(2, "玩家甲", std::string(1022, 'a'), 0)));
  ASSERT_EQ(frame_->SendReady(), 1);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(body, TestPeer::Inner(8, std::string(1, '\1')));
  const std::string big(2041, 'g');
  // 2040 bytes is the largest payload accepted; one more is refused whole, not shortened.
  EXPECT_EQ(frame_->SendGameMessage(20, big.data(), 2041), 0);
  ASSERT_EQ(frame_->SendGameMessage(20, big.data(), 2040), 1);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(body, TestPeer::Inner(20, big.substr(1)));
  StandInView::confirmQuit = 0;
  EXPECT_EQ(frame_->OnCloseRequest(), 0);
  StandInView::confirmQuit = 1;
  EXPECT_EQ(frame_->OnCloseRequest(), 1);
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 11101);
  EXPECT_TRUE(body.empty());
  frame_->Quit();  // no main window here: only the leave message
  // Quit sends its own leave message, even though the agreed close request has already sent one.
  ASSERT_TRUE(NextFrame(peer, &id, &body));
  EXPECT_EQ(id, 11101);
  EXPECT_EQ(peer.pending(), 0u);
}

// Counts 0 and 4 are refused and the 3 stays. After a change to 2, seat 2 no longer has a record
// and GetPlayer gives null.
TEST_F(FrameTest, SeatCountsAndServices) {
  EXPECT_EQ(engine::GetFrameServices(), static_cast<engine::FrameServices*>(frame_.get()));
  frame_->SetSeatCount(0);
  EXPECT_EQ(frame_->GetSeatCount(), 3);
  frame_->SetSeatCount(4);
  EXPECT_EQ(frame_->GetSeatCount(), 3);
  frame_->SetSeatCount(2);
  EXPECT_EQ(frame_->GetSeatCount(), 2);
  EXPECT_EQ(frame_->GetPlayer(2), nullptr);
  frame_->game_view()->FrameRequest(1);
  EXPECT_EQ(frame_->IsMaximized(), 1);
}

}  // namespace
}  // namespace doudizhu::test
