// The link against the game peer on 127.0.0.1, through the game clients'
// transport library; socket events come through this thread's messages.
#include "frame/core/game_server_link.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "peers/game_role.h"
#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "platform/kernel/clock.h"
#include "protocol/frame.h"
#include "protocol/log.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"
#include "transport_support.h"

namespace frame {
namespace {

namespace V10 = Protocol::V10;
namespace Seat = Protocol::V10::Game::GameSeat;
using peers::Bytes;

struct Payload {
  uint16_t id;
  Bytes data;
};

// Records every callback of the link.
class RecordingLink : public GameServerLink {
 public:
  explicit RecordingLink(QTPInterfaceFn transport) : GameServerLink(transport) {}

  std::vector<int> events;
  std::vector<int> login_results;
  std::vector<std::string> printed;
  std::vector<Payload> payloads;
  uint32_t client_version = 100000123;
  PlayerConnectInfo info;

 protected:
  void OnConnectionState(int event) override { events.push_back(event); }
  void GetClientVersion(uint32_t* version) override { *version = client_version; }
  void GetPlayerConnectInfo(PlayerConnectInfo* out) override { *out = info; }
  void OnLoginResult(uint8_t result) override { login_results.push_back(result); }
  void OnPrintErrorInfo(const char* format, ...) override {
    va_list args;
    va_start(args, format);
    printed.push_back(protocol::FormatTextV(format, args));
    va_end(args);
  }
  void OnGamePayload(uint16_t id, const uint8_t* data, uint16_t size) override {
    payloads.push_back({id, Bytes(data, data + size)});
  }
  void OnPlayerPropsData(const uint8_t*, uint16_t) override {}
  void OnUsePropsResult(const uint8_t*, uint16_t) override {}
  void OnPropsAttributeUpdate(const uint8_t*, uint16_t) override {}
  void OnOtherTimeProps(const uint8_t*, uint16_t) override {}
  void OnHintUseProps(const uint8_t*, uint16_t) override {}
  void OnPlayerFaceFrame(const uint8_t*, uint16_t) override {}
};

Bytes Inner(uint16_t id, uint16_t size, uint8_t fill) {
  Bytes b = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(size),
             static_cast<uint8_t>(size >> 8)};
  b.resize(4 + size, fill);
  return b;
}

// An enciphered frame of the session's link.
Bytes Frame(peers::Session& s, uint16_t id, const Bytes& body) {
  Bytes frame(protocol::kMaxFrameSize);
  size_t n = protocol::BuildFrame(frame.data(), protocol::kMaxBodySize, id, &s.codec(), body.data(), body.size());
  frame.resize(n);
  return frame;
}

// A game peer whose answer to 11100 can be replaced.
class LinkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    protocol::SetLogHook([this](int, const std::string& line) { log_.push_back(line); });
    ASSERT_TRUE(transport_.loaded());
  }
  void TearDown() override {
    link_.reset();
    if (server_) server_->Stop();
    protocol::SetLogHook(nullptr);
  }

  // Starts the peer; `after_connect` runs on the session thread after 11103.
  void StartPeer(peers::GamePeerConfig config, peers::SessionSettings settings = {},
                 std::function<void(peers::Session&)> after_connect = nullptr) {
    peers::PeerOptions o;
    o.session = settings;
    cues_ = std::make_shared<peers::RoomCues>();
    o.make_role = [config, after_connect, cues = cues_]() -> std::unique_ptr<peers::PeerRole> {
      auto role = std::make_unique<peers::GameRole>(config, cues);
      if (after_connect) {
        role->On(Seat::CMDT_REQ_PLAYERCONNECT, [config, after_connect](peers::Session& s, const peers::Message&) {
          peers::AnswerGameConnect(s, config);
          after_connect(s);
        });
      }
      return role;
    };
    server_ = std::make_unique<peers::PeerServer>(o);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }

  void ConnectLink(uint16_t port) {
    link_ = std::make_unique<RecordingLink>(transport_.factory);
    link_->info.room_id = 12, link_->info.id_high = 3, link_->info.id_low = 1001;
    std::memcpy(link_->info.session, "0123456789abcdef0123456789abcdef", 32);
    ASSERT_EQ(link_->CreateSocket(), 1);
    ASSERT_EQ(link_->Connect(port, "127.0.0.1"), 1);
  }

  bool WaitState(int state, int ms = 5000) {
    return outside_test::PumpUntil([&] { return link_->state() == state; }, ms);
  }
  std::vector<peers::Message> Received() const { return server_->recorder().Snapshot(); }

  outside_test::Transport transport_{"Games/Billiards/PacketKit.so"};
  std::unique_ptr<peers::PeerServer> server_;
  std::shared_ptr<peers::RoomCues> cues_;
  std::unique_ptr<RecordingLink> link_;
  std::vector<std::string> log_;
};

TEST_F(LinkFixture, HandshakeReachesAcceptanceAndKeepsAlive) {
  platform::clock::SetTestClock(100000, 1.0);
  StartPeer({});
  ConnectLink(server_->port());
  ASSERT_TRUE(WaitState(GameServerLink::kAccepted));
  EXPECT_EQ(link_->events, std::vector<int>{GameServerLink::kEventConnected});
  EXPECT_EQ(link_->login_results, std::vector<int>{0});
  link_->KeepAlive();
  link_->KeepAlive();  // once per minute only
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(5)));
  ASSERT_TRUE(outside_test::PumpUntil([&] { return Received().size() == 5; }));
  const size_t first = Received().size();
  platform::clock::Advance(61000);
  link_->KeepAlive();
  ASSERT_TRUE(server_->recorder().WaitFor(V10::CheckAct, std::chrono::seconds(5), first));
  link_->Leave();
  EXPECT_EQ(link_->state(), GameServerLink::kLeaving);
  ASSERT_TRUE(server_->recorder().WaitFor(Seat::CMDT_REQ_PLAYERLEAVE, std::chrono::seconds(5)));
  platform::clock::UseRealClock();

  std::vector<uint16_t> ids;
  for (const peers::Message& m : Received()) ids.push_back(m.id);
  EXPECT_EQ(ids, (std::vector<uint16_t>{V10::EncryptVer, V10::Encrypt::ReqKey, V10::ReqCheckClientVer,
                                        Seat::CMDT_REQ_PLAYERCONNECT, V10::CheckAct, V10::CheckAct,
                                        Seat::CMDT_REQ_PLAYERLEAVE}));
  const auto messages = Received();
  EXPECT_EQ(messages[0].body, (Bytes{1, 0, 0, 0}));
  EXPECT_TRUE(messages[1].body.empty());
  V10::U32Body version;
  V10::ReadBody(messages[2].body.data(), messages[2].body.size(), &version);
  EXPECT_EQ(version.value, 100000123u);
  V10::GamePlayerConnectBody connect;
  ASSERT_EQ(messages[3].body.size(), 44u);
  V10::ReadBody(messages[3].body.data(), messages[3].body.size(), &connect);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(connect.session), 32), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(connect.area_id, 3u);
  EXPECT_EQ(connect.number_id, 1001u);
  EXPECT_EQ(connect.room_id, 12u);
  EXPECT_EQ(messages[4].body, (Bytes{0, 0}));  // whole minutes
  EXPECT_EQ(messages[5].body, (Bytes{1, 0}));
  EXPECT_TRUE(messages[6].body.empty());
}

TEST_F(LinkFixture, FramesInOneReadAndSplitOverTwo) {
  std::atomic<bool> second_half{false};
  StartPeer({}, {}, [&](peers::Session& s) {
    Bytes a = Frame(s, Seat::CMDT_GAME_TOCLIENT, Inner(1024, 3, 0xA1));
    Bytes b = Frame(s, Seat::CMDT_GAME_TOCLIENT, Inner(1025, 5, 0xB2));
    Bytes c = Frame(s, Seat::CMDT_GAME_TOCLIENT, Inner(1026, 700, 0xC3));
    Bytes run = a;
    run.insert(run.end(), b.begin(), b.end());
    run.insert(run.end(), c.begin(), c.begin() + 300);
    s.SendRaw(run);
    while (!second_half) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    s.SendRaw(Bytes(c.begin() + 300, c.end()));
  });
  ConnectLink(server_->port());
  ASSERT_TRUE(outside_test::PumpUntil([&] { return link_->payloads.size() >= 2; }));
  outside_test::PumpFor(100);
  ASSERT_EQ(link_->payloads.size(), 2u);  // the third waits for its rest
  EXPECT_EQ(link_->payloads[0].id, 1024);
  EXPECT_EQ(link_->payloads[0].data, Bytes(3, 0xA1));
  EXPECT_EQ(link_->payloads[1].id, 1025);
  second_half = true;
  ASSERT_TRUE(outside_test::PumpUntil([&] { return link_->payloads.size() == 3; }));
  EXPECT_EQ(link_->payloads[2].data, Bytes(700, 0xC3));
}

TEST_F(LinkFixture, HandshakeAnswersThatStopTheLink) {
  struct Case {
    const char* name;
    uint32_t encrypt_version;
    size_t key_length;
    uint8_t version_result;
    uint8_t connect_result;
    int state;                 // where the link stays
    std::vector<int> events;   // connection-state callbacks
    std::vector<std::string> printed;
    std::vector<int> login_results;
  };
  const std::vector<Case> cases = {
      {"key longer than 32 bytes", 1, 33, 0, 0, GameServerLink::kKeyRequested, {0}, {}, {}},
      {"encryption version 3", 3, 16, 0, 0, GameServerLink::kClosed, {0}, {}, {}},
      {"version result 2", 1, 16, 2, 0, GameServerLink::kVersionSent, {0},
       {"OnPacketRespCheckClientVer(): SHOW_MESSAGE_MUSTUPDATE"}, {}},
      {"version result 3", 1, 16, 3, 0, GameServerLink::kVersionSent, {0},
       {"OnPacketRespCheckClientVer(): SHOW_MESSAGE_OLDSVR"}, {}},
      {"version result 4", 1, 16, 4, 0, GameServerLink::kVersionSent, {0}, {}, {}},
      {"version result 255", 1, 16, 255, 0, GameServerLink::kVersionSent, {0}, {}, {}},
      {"version result 1", 1, 16, 1, 0, GameServerLink::kAccepted, {0}, {}, {0}},
      {"connect refused", 1, 16, 0, 5, GameServerLink::kConnectSent, {0}, {}, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peers::GamePeerConfig config;
    config.version_result = c.version_result;
    config.connect_result = c.connect_result;
    peers::SessionSettings settings;
    settings.version = c.encrypt_version;
    settings.key.assign(c.key_length, 0x5A);
    StartPeer(config, settings);
    ConnectLink(server_->port());
    ASSERT_TRUE(outside_test::PumpUntil([&] { return !link_->events.empty(); }));
    outside_test::PumpFor(300);  // the answers have had their time
    EXPECT_EQ(link_->state(), c.state);
    EXPECT_EQ(link_->events, c.events);
    EXPECT_EQ(link_->printed, c.printed);
    EXPECT_EQ(link_->login_results, c.login_results);
    if (c.state == GameServerLink::kClosed) {
      // The socket was closed: the peer sees its session end.
      EXPECT_TRUE(outside_test::PumpUntil([&] { return server_->sessions_ended() == 1; }));
    }
    link_.reset();
    server_->Stop();
  }
}

TEST_F(LinkFixture, ClosingRefusingAndBrokenFrames) {
  // The peer closes on cue: state callback 2 after the accept.
  StartPeer({});
  ConnectLink(server_->port());
  ASSERT_TRUE(WaitState(GameServerLink::kAccepted));
  cues_->Push(peers::kCueClose, {});
  ASSERT_TRUE(outside_test::PumpUntil([&] { return link_->events.size() == 2; }));
  EXPECT_EQ(link_->events, (std::vector<int>{0, 2}));
  EXPECT_EQ(link_->state(), GameServerLink::kClosed);
  server_->Stop();

  // Nobody listens: state callback 1.
  ConnectLink(peers::RefusedPort());
  ASSERT_TRUE(outside_test::PumpUntil([&] { return !link_->events.empty(); }));
  EXPECT_EQ(link_->events, std::vector<int>{1});
  EXPECT_EQ(link_->state(), GameServerLink::kClosed);

  // A header announcing more than a packet holds ends the link as a close does.
  StartPeer({}, {}, [](peers::Session& s) { s.SendRaw(Bytes{0x01, 0x40, 0xB0, 0x2B}); });
  ConnectLink(server_->port());
  ASSERT_TRUE(outside_test::PumpUntil([&] { return link_->events.size() == 2; }));
  EXPECT_EQ(link_->events, (std::vector<int>{0, 2}));
}

TEST_F(LinkFixture, BadGamePayloadsAreDroppedAndTheLinkStays) {
  StartPeer({}, {}, [](peers::Session& s) {
    s.Send(Seat::CMDT_GAME_TOCLIENT, Inner(1030, 3073, 1));   // above 3072
    s.Send(Seat::CMDT_GAME_TOCLIENT, Bytes{0x07, 0x04, 0x10});  // too short for its header
    Bytes short_payload = Inner(1031, 10, 2);
    short_payload.resize(9);
    s.Send(Seat::CMDT_GAME_TOCLIENT, short_payload);          // shorter than it says
    s.Send(Seat::CMDT_GAME_TOCLIENT, Inner(1032, 3072, 3));   // the largest
  });
  ConnectLink(server_->port());
  ASSERT_TRUE(outside_test::PumpUntil([&] { return !link_->payloads.empty(); }));
  ASSERT_EQ(link_->payloads.size(), 1u);
  EXPECT_EQ(link_->payloads[0].id, 1032);
  EXPECT_EQ(link_->payloads[0].data.size(), 3072u);
  EXPECT_EQ(link_->state(), GameServerLink::kAccepted);
  // Sending: a payload above 3072 bytes is refused, the largest goes out.
  const Bytes big(3073, 1);
  EXPECT_EQ(link_->SendGameMessage(1100, big.data(), 3073), -1);
  EXPECT_EQ(link_->SendGameMessage(1100, big.data(), 3072), 3080);
  auto sent = server_->recorder().WaitFor(Seat::CMDT_GAME_TOSERVER, std::chrono::seconds(5));
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->body.size(), 3076u);
}

}  // namespace
}  // namespace frame
