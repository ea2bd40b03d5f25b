// The link controller and its connection over the transport of the work
// tree, against a loopback server that reads and writes the frames by hand:
// the login request's bytes, every notice into its sink event, frames split
// and joined, login results, the send queue, the keep-alive and the
// receive limit.
#include "link_support.h"

#include "peers/contacts_peer.h"
#include "platform/kernel/clock.h"

#include <memory>
#include <thread>

namespace {

using namespace link_test;
using contacts::FriendControler;

constexpr uint32_t kUserNumber = 4242;

class ContactsControlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(transport_.loaded());
    controler_ = std::make_unique<FriendControler>();
    controler_->SetSinkPointer(&sink_);
  }
  void TearDown() override {
    controler_.reset();
    platform::clock::UseRealClock();
  }

  // A companion login up to the server's reading of the login request.
  ReadFrame LoginViaCompanion(OneConnectionServer& server, const FriendControler::LoginBlock& block = {1, 2, 3, 4},
                              const char* user = "tester") {
    controler_->SetLoginViaCompanion("127.0.0.1", 2000, kUserNumber, 7, user, block);
    EXPECT_EQ(controler_->Socket(), nullptr);  // nothing before the companion's port
    controler_->ConnectToCompanion("127.0.0.1", server.port());
    EXPECT_TRUE(server.Accepted());
    EXPECT_TRUE(PumpUntil([&] { return controler_->GetLinkState() == FriendControler::kConnected; }));
    return server.Read();
  }
  bool LinesReach(size_t n) {
    return PumpUntil([&] { return sink_.lines.size() >= n; });
  }

  Transport transport_;
  EventRecorder sink_;
  std::unique_ptr<FriendControler> controler_;
};

std::string LoginPayload(const std::string& user_utf8, const FriendControler::LoginBlock& block) {
  std::string p = U32(kUserNumber) + U8(0) + Str(user_utf8) + U16(16);
  for (uint32_t v : block) p += U32(v);
  return p;
}

TEST_F(ContactsControlerTest, LoginRequestInEitherMode) {
  const FriendControler::LoginBlock block{0x11, 0x2233, 0x445566, 0xDEADBEEF};
  {
    OneConnectionServer server;
    const ReadFrame login = LoginViaCompanion(server, block, "小明");
    EXPECT_EQ(login.id, 51);
    EXPECT_EQ(login.payload, LoginPayload("\xE5\xB0\x8F\xE6\x98\x8E", block));
    EXPECT_EQ(controler_->GetMode(), FriendControler::kCompanion);
  }
  // Direct mode connects at once and sends zeros for the block.
  controler_->Close();
  OneConnectionServer server;
  controler_->Login("127.0.0.1", server.port(), kUserNumber, 7, "tester", "unused");
  ASSERT_TRUE(server.Accepted());
  ASSERT_TRUE(PumpUntil([&] { return server.Readable(); }));  // the connect result comes through the queue
  const ReadFrame login = server.Read();
  EXPECT_EQ(login.id, 51);
  EXPECT_EQ(login.payload, LoginPayload("tester", {0, 0, 0, 0}));
  EXPECT_EQ(controler_->GetMode(), FriendControler::kDirect);
}

TEST_F(ContactsControlerTest, LongTextsAreCutToTheirFieldOnWholeCharacters) {
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "好";  // 300 bytes of UTF-8
  std::string cut_chinese;
  for (int i = 0; i < 85; ++i) cut_chinese += "\xE5\xA5\xBD";  // 255 bytes: the 86th would split
  struct Case {
    std::string user, sent;
  } cases[] = {{std::string(300, 'a'), std::string(256, 'a')}, {chinese, cut_chinese}};
  for (const Case& c : cases) {
    controler_ = std::make_unique<FriendControler>();
    controler_->SetSinkPointer(&sink_);
    OneConnectionServer server;
    const ReadFrame login = LoginViaCompanion(server, {0, 0, 0, 0}, c.user.c_str());
    EXPECT_EQ(login.payload, LoginPayload(c.sent, {0, 0, 0, 0}));
  }
}

TEST_F(ContactsControlerTest, EveryNoticeReachesItsEvent) {
  OneConnectionServer server;
  LoginViaCompanion(server);
  const std::string raw = "\xE4\xBD\xA0\xE5\xA5\xBD";  // 你好 in UTF-8, handed on as it is
  struct Case {
    const char* name;
    std::string frame;
    const char* line;  // null: no event
  } cases[] = {
      {"53 groups", Frame(53, U16(2) + Str(Utf8("同事")) + Str("b")), "Group|同事"},
      {"53 second name", "", "Group|b"},
      {"54 entry", Frame(54, Str("7.1") + Str(Utf8("我的好友")) + Str(Utf8("小明")) + Str("r")),
       "Contact|7.1|我的好友|小明|r"},
      {"56 presence", Frame(56, Str("7.1") + U8(4)), "Presence|7.1|4"},
      {"58 information", Frame(58, U32(9) + Str("7.1") + Str("desc=hi;roomid=3")), "ContactInfo|9|7.1|desc=hi;roomid=3"},
      {"60 chat", Frame(60, Str("7.1") + U16(3) + Str(raw)), "Chat|7.1|3|你好"},
      {"62 of another number", Frame(62, U32(1) + Str("a") + Str("b")), nullptr},
      {"62 of the own number", Frame(62, U32(kUserNumber) + Str("a") + Str("b")), "62|4242|a|b"},
      {"64 group operation", Frame(64, U8(2) + Str("old") + Str("new")), "GroupOp|2|old|new"},
      {"66 moved", Frame(66, Str("7.1") + Str(Utf8("黑名单"))), "Moved|7.1|黑名单"},
      {"68", Frame(68, Str("c") + Str("a") + Str("b")), "68|c|a|b"},
      {"69 of exactly 4 bytes", Frame(69, U32(77)), "Notice|77||0"},
      {"69 whole", Frame(69, U32(78) + Str(raw) + U8(2)), nullptr},
      {"72 removed", Frame(72, Str("7.1")), "Removed|7.1"},
      {"74", Frame(74, U32(5)), "74|5"},
      {"75 dialog", Frame(75, U8(1) + U8(2) + Str(Utf8("提示")) + U32(3) + Str(Utf8("已添加")) + U8(4) + U8(5)),
       "Message|已添加|提示"},
      {"77 of kind 2", Frame(77, U32(2) + Str("x")), nullptr},
      {"77 of kind 1", Frame(77, U32(1) + Str(raw)), nullptr},
      {"79 dropped", Frame(79, Str("x") + U32(1)), nullptr},
      {"82 system message", Frame(82, U32(6) + Str(raw) + Str("<b>x</b>") + Str("http://a/")), nullptr},
      {"83 platform", Frame(83, Str("pt.1x") + Str(raw)), nullptr},
      {"87 side text", Frame(87, Str(raw) + Str(raw)), nullptr},
      {"unknown id", Frame(99, U32(1)), nullptr},
      {"54 cut short", Frame(54, Str("7.1") + Str("g")), nullptr},
      {"53 with 51 names", Frame(53, U16(51)), nullptr},
      {"60 text over 128 bytes", Frame(60, Str("7.1") + U16(1) + Str(std::string(129, 'x'))), nullptr},
      {"56 count past the payload", Frame(56, U8(20) + "7.1"), nullptr},
      {"the end", Frame(74, U32(999)), "74|999"},
  };
  // Raw texts keep their UTF-8; the table's GBK literals cannot say so.
  const std::vector<std::pair<const char*, std::string>> raw_lines = {
      {"69 whole", "Notice|78|" + raw + "|2"},
      {"77 of kind 1", "Follow|" + raw},
      {"82 system message", "System|6|" + raw + "|<b>x</b>|http://a/"},
      {"83 platform", "Platform|pt.1x|" + raw},
      {"87 side text", "Side|" + raw + "|你好"},
  };
  std::string bytes;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    bytes += c.frame;
    if (c.line) expected.push_back(c.line);
    for (const auto& [name, line] : raw_lines) {
      if (std::string(name) == c.name) expected.push_back(line);
    }
  }
  ASSERT_TRUE(server.Write(bytes));
  ASSERT_TRUE(PumpUntil([&] { return !sink_.lines.empty() && sink_.lines.back() == "74|999"; }));
  EXPECT_EQ(sink_.lines, expected);
}

TEST_F(ContactsControlerTest, FramesSplitOverReadsOrJoinedInOne) {
  OneConnectionServer server;
  LoginViaCompanion(server);
  const std::string frame = Frame(74, U32(1));
  for (size_t i = 0; i + 1 < frame.size(); ++i) {
    ASSERT_TRUE(server.Write(frame.substr(i, 1)));
    ASSERT_TRUE(PumpUntil([&] { return controler_->Socket()->Reader().Buffered() == i + 1; }));
    EXPECT_TRUE(sink_.lines.empty());
  }
  ASSERT_TRUE(server.Write(frame.substr(frame.size() - 1)));
  ASSERT_TRUE(LinesReach(1));
  ASSERT_TRUE(server.Write(Frame(74, U32(2)) + Frame(72, Str("7.1"))));
  ASSERT_TRUE(LinesReach(3));
  EXPECT_EQ(sink_.lines, (std::vector<std::string>{"74|1", "74|2", "Removed|7.1"}));
  EXPECT_EQ(controler_->Socket()->Reader().Buffered(), 0u);
}

TEST_F(ContactsControlerTest, LoginResults) {
  const std::string profile = U8(0) + Str("7.4242") + Str("second") + U8(3) + U32(5151) + Str(Utf8("小明")) + U8(0) +
                              U8(0) + U32(0) + Str("");
  struct Case {
    const char* name;
    bool with_sink;
    std::string frame;
    std::vector<std::string> lines;
    int state, logged_in;
    std::vector<int> sent;  // ids the server reads after the login request
  } cases[] = {
      {"accepted", true, Frame(52, profile),
       {"Progress|0|", "SelfProfile|0|7.4242|second|3|5151|小明", "LastSystemMessage"}, 1, 1, {81, 76}},
      {"accepted without a sink", false, Frame(52, profile), {}, 1, 0, {76}},
      {"accepted but cut short", true, Frame(52, U8(0) + Str("7.4242")), {}, 1, 0, {}},
      {"refused, only the result byte read", true, Frame(52, U8(1) + "rest"), {"Progress|1|登录失败!"}, 2, 0, {}},
      {"another result", true, Frame(52, U8(2)), {}, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink_.lines.clear();
    sink_.last_system_message = 33;
    controler_ = std::make_unique<FriendControler>();
    controler_->SetSinkPointer(&sink_);
    OneConnectionServer server;
    LoginViaCompanion(server);
    if (!c.with_sink) controler_->SetSinkPointer(nullptr);
    ASSERT_TRUE(server.Write(c.frame + Frame(74, U32(1))));
    if (c.with_sink) {
      ASSERT_TRUE(PumpUntil([&] { return !sink_.lines.empty() && sink_.lines.back() == "74|1"; }));
      sink_.lines.pop_back();
    } else {
      // Without a sink nothing shows the end: the skin request does.
      ASSERT_TRUE(PumpUntil([&] { return server.Readable(); }));
      EXPECT_EQ(server.Read().id, 76);
    }
    EXPECT_EQ(sink_.lines, c.lines);
    EXPECT_EQ(controler_->GetLinkState(), c.state);
    EXPECT_EQ(controler_->GetLoginState(), c.logged_in);
    if (c.with_sink) {
      for (int id : c.sent) {
        const ReadFrame f = server.Read();
        EXPECT_EQ(f.id, id);
        if (id == 81) {
          EXPECT_EQ(f.payload, U32(5151) + U32(33));
        } else {
          EXPECT_EQ(f.payload, U32(0) + U32(1));
        }
      }
    }
  }
  // A logout clears the login state.
  controler_->Logout();
  EXPECT_EQ(controler_->GetLoginState(), 0);
  EXPECT_EQ(controler_->GetLinkState(), FriendControler::kDisconnected);
  EXPECT_EQ(controler_->Socket(), nullptr);
}

TEST_F(ContactsControlerTest, ConnectFailureShowsItAndStillQueuesTheSkinRequest) {
  uint16_t port;
  {
    OneConnectionServer gone;
    port = gone.port();
  }
  controler_->SetSkin(2);  // no socket yet: only stored
  controler_->SetLoginViaCompanion("127.0.0.1", 2000, kUserNumber, 7, "tester", {});
  controler_->ConnectToCompanion("127.0.0.1", port);
  ASSERT_TRUE(LinesReach(1));
  EXPECT_EQ(sink_.lines[0], "Progress|1|服务器连接失败!");
  EXPECT_EQ(controler_->GetLinkState(), FriendControler::kDisconnected);
  ASSERT_NE(controler_->Socket(), nullptr);
  EXPECT_EQ(controler_->Socket()->QueuedFrames(), 1u);
  EXPECT_EQ(controler_->GetSkinSet(), 2);
}

TEST_F(ContactsControlerTest, ASecondPortReportOnlyUpdatesTheTarget) {
  OneConnectionServer server;
  LoginViaCompanion(server);
  contacts::ChatSocket* socket = controler_->Socket();
  OneConnectionServer other;
  controler_->ConnectToCompanion("127.0.0.1", other.port());
  EXPECT_EQ(controler_->Socket(), socket);
  EXPECT_EQ(other.accepted(), 0);
}

TEST_F(ContactsControlerTest, AddFriendWithOrWithoutATarget) {
  OneConnectionServer server;
  LoginViaCompanion(server);
  struct Case {
    int number;
    const char* name;
    int flag;
    std::string who, number_text;
    uint8_t mode;
  } cases[] = {{0, "小明", 0, "tester", "", 0},
               {12345, "", 0, "tester", "", 0},
               {12345, "小明", 0, "\xE5\xB0\x8F\xE6\x98\x8E", "12345", 1},
               {12345, "小明", 1, "\xE5\xB0\x8F\xE6\x98\x8E", "12345", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    controler_->AddFriend(9, c.number, c.name, c.flag);
    const ReadFrame f = server.Read();
    EXPECT_EQ(f.id, 67);
    EXPECT_EQ(f.payload, Str(c.who) + U32(9) + Str(c.number_text) + U8(c.mode) + U32(0) + U32(0) +
                             Str(Utf8("请输入对方数字ID")) + Str("isnumid=1;numid=%s"));
  }
}

TEST_F(ContactsControlerTest, FramesWaitInOrderWhileThePeerStopsReading) {
  OneConnectionServer server;
  LoginViaCompanion(server);
  contacts::ChatSocket* socket = controler_->Socket();
  std::string payload(4088, 'x');
  uint32_t sent = 0;
  while (socket->QueuedFrames() < 3 && sent < 20000) {
    payload.replace(0, 4, U32(sent++));
    socket->SendPayload(70, reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
  }
  ASSERT_GE(socket->QueuedFrames(), 3u);
  // The server reads again: every frame arrives once, in order.
  std::atomic<uint32_t> read{0};
  std::atomic<bool> in_order{true};
  std::thread reader([&] {
    for (uint32_t i = 0; i < sent; ++i) {
      const ReadFrame f = server.Read();
      if (f.id != 70 || f.payload.substr(0, 4) != U32(i)) in_order = false;
      read = i + 1;
    }
  });
  const bool all = PumpUntil([&] { return read.load() == sent; }, 20000);
  reader.join();
  EXPECT_TRUE(all);
  EXPECT_TRUE(in_order.load());
  EXPECT_EQ(socket->QueuedFrames(), 0u);
}

TEST_F(ContactsControlerTest, AFrameOverTheLimitIsNeitherSentNorQueued) {
  OneConnectionServer server;
  LoginViaCompanion(server);
  contacts::ChatSocket* socket = controler_->Socket();
  const std::string too_long(4089, 'a'), longest(4088, 'b');
  socket->SendPayload(70, reinterpret_cast<const uint8_t*>(too_long.data()), too_long.size());
  EXPECT_EQ(socket->QueuedFrames(), 0u);
  socket->SendPayload(70, reinterpret_cast<const uint8_t*>(longest.data()), longest.size());
  const ReadFrame f = server.Read();
  EXPECT_EQ(f.payload, longest);
}

TEST_F(ContactsControlerTest, KeepAliveAtMostOnceAMinute) {
  platform::clock::SetTestClock(3'600'000, 0.0);  // an hour after the start
  OneConnectionServer server;
  LoginViaCompanion(server);
  controler_->Tick();
  controler_->Tick();
  platform::clock::Advance(59'000);
  controler_->Tick();
  controler_->SetPresence(5);  // marks the end of the first minute
  platform::clock::Advance(2'000);
  controler_->Tick();
  const std::vector<std::pair<int, std::string>> expected = {{2, U16(60)}, {55, U8(5)}, {2, U16(61)}};
  for (const auto& [id, payload] : expected) {
    const ReadFrame f = server.Read();
    EXPECT_EQ(f.id, id);
    EXPECT_EQ(f.payload, payload);
  }
}

TEST_F(ContactsControlerTest, AFrameAnnouncingTooMuchEndsTheLink) {
  OneConnectionServer server;
  LoginViaCompanion(server);
  // 4092 bytes of payload is the longest taken; 4093 breaks the link.
  ASSERT_TRUE(server.Write(Frame(74, U32(7) + std::string(4088, 'z'))));
  ASSERT_TRUE(LinesReach(1));
  EXPECT_EQ(sink_.lines[0], "74|7");
  ASSERT_TRUE(server.Write(Frame(74, U32(8)) + U8(74) + U8(0) + U8(0x0F) + U8(0xFD) + std::string(100, 'q')));
  ASSERT_TRUE(LinesReach(3));
  EXPECT_EQ(sink_.lines[1], "74|8");
  EXPECT_EQ(sink_.lines[2], "Progress|1|与服务器连接断开");
  EXPECT_EQ(controler_->GetLinkState(), FriendControler::kDisconnected);
  EXPECT_FALSE(controler_->Socket()->HasTransport());
  EXPECT_EQ(controler_->Socket()->Reader().Capacity(), 0u);
}

TEST_F(ContactsControlerTest, RequestsWithoutASocketAreDropped) {
  controler_->SetPresence(5);
  controler_->AddGroup("g");
  controler_->AddFriend(1, 2, "x", 0);
  controler_->Tick();
  EXPECT_EQ(controler_->Socket(), nullptr);
  EXPECT_TRUE(sink_.lines.empty());
}

// The scripted contacts server records the requests by its own reading of
// the fields; its notices come split over writes and joined in one.
TEST_F(ContactsControlerTest, AgainstTheScriptedContactsServer) {
  std::string error;
  std::vector<peers::contacts::Step> steps = peers::contacts::ParseScript(R"({"steps": [
      {"expect": 51},
      {"pieces": 5},
      {"send": 52, "fields": [{"u8": 0}, {"str": "7.4242"}, {"str": "s"}, {"u8": 0}, {"u32": 5151},
                              {"str": "\u6211"}, {"u8": 0}, {"u8": 0}, {"u32": 0}, {"str": ""}]},
      {"together": 2},
      {"send": 53, "fields": [{"u16": 1}, {"str": "\u540c\u4e8b"}]},
      {"send": 74, "fields": [{"u32": 3}]},
      {"expect": 81}, {"expect": 76}]})", &error);
  ASSERT_FALSE(steps.empty()) << error;
  peers::contacts::ContactsPeer peer(std::move(steps));
  controler_->SetLoginViaCompanion("127.0.0.1", 2000, kUserNumber, 7, "小明", {1, 2, 3, 4});
  controler_->ConnectToCompanion("127.0.0.1", peer.port());
  ASSERT_TRUE(PumpUntil([&] { return peer.Records().size() == 3 && sink_.lines.size() == 5; }));
  EXPECT_TRUE(peer.Failures().empty());
  EXPECT_EQ(peer.Records(), (std::vector<std::string>{
                                "51 Login user_number=4242 zero=0 user=\xE5\xB0\x8F\xE6\x98\x8E block=1,2,3,4",
                                "81 SystemMessage user_number=5151 last_id=0", "76 Skin zero=0 set=1"}));
  EXPECT_EQ(sink_.lines, (std::vector<std::string>{"Progress|0|", "SelfProfile|0|7.4242|s|0|5151|我",
                                                   "LastSystemMessage", "Group|同事", "74|3"}));
}

}  // namespace
