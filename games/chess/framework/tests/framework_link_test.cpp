// The link of this generation against the game peer on 127.0.0.1, through
// the game clients' transport library, and the start data before it.
#include "chess/framework/framework_link.h"
#include "chess/framework/launch_data.h"
#include "framework_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/launch_data.h"
#include "peers/game_role.h"
#include "peers/peer_server.h"
#include "platform/kernel/process.h"
#include "protocol/v10/ids.h"
#include "transport_support.h"

namespace chess::framework {
namespace {

namespace Seat = Protocol::V10::Game::GameSeat;
using peers::Bytes;

struct Payload {
  uint16_t id;
  Bytes body;
};

// Keeps what the link reports, in order of arrival. Payload bodies are copied so that they can be
// compared after the callback has returned; of stream messages only the id is kept.
class RecordingHandler : public LinkHandler {
 public:
  void OnLinkEvent(int event) override { events.push_back(event); }
  void OnLoginResult(uint8_t result) override { logins.push_back(result); }
  // The link sends this number to the peer, where the routing test finds it in the third message.
  uint32_t GetClientVersion() override { return 100000601; }
  void OnGamePayload(uint16_t id, const uint8_t* body, uint16_t size) override {
    payloads.push_back({id, Bytes(body, body + size)});
  }
  void OnPlayerLeaveNotice() override { ++leaves; }
  void OnErrorText(const char* text) override { errors.push_back(text); }
  void OnStreamMessage(uint16_t id, const uint8_t*, uint16_t) override { streams.push_back(id); }

  std::vector<int> events, logins;
  std::vector<Payload> payloads;
  std::vector<std::string> errors;
  std::vector<uint16_t> streams;
  int leaves = 0;
};


// Connects a FrameworkLink to a peer started by the test. link_ is declared last, so it is also
// destroyed before the handler and the transport it was built on.
class FrameworkLinkTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The client side closes before the peer stops. A test that failed before StartPeer has no
    // server.
    link_.reset();
    if (server_) server_->Stop();
  }
  void StartPeer(const peers::GamePeerConfig& config) { server_ = test::StartGamePeer(config); }
  void Connect() {
    link_ = std::make_unique<FrameworkLink>(transport_.factory, handler_);
    protocol::LaunchBlock block;
    block.room_id = 12, block.area_id = 3, block.number_id = 1001;
    std::strcpy(block.session, "0123456789abcdef0123456789abcdef");
    // The block is set by hand, with no shared store; it must be in place before Connect, because
    // the login takes its ids from it.
    link_->SetLaunchBlock(block);
    ASSERT_EQ(link_->CreateSocket(), 1);
    ASSERT_EQ(link_->Connect(server_->port(), "127.0.0.1"), 1);
  }
  std::vector<peers::Message> Received() const { return server_->recorder().Snapshot(); }

  outside_test::Transport transport_{"Games/Billiards/PacketKit.so"};
  std::unique_ptr<peers::PeerServer> server_;
  RecordingHandler handler_;
  std::unique_ptr<FrameworkLink> link_;
};

TEST_F(FrameworkLinkTest, RoutesThisGenerationsMessages) {
  ASSERT_TRUE(transport_.loaded());
  peers::GamePeerConfig config;
  // Ids 256, 0, 5 and 1025 are expected in OnGamePayload alike, in this order.
  config.to_client = {test::InnerMessage(256, {1, 2}), test::InnerMessage(0, {'m', 0}), test::InnerMessage(5, {9}), test::InnerMessage(1025, {7, 7, 7})};
  namespace Stream = Protocol::V10::Game::Game_Room_Stream;
  // Of these five, two reach OnStreamMessage, 11257 and 11263 are dropped, and the last becomes
  // the leave notice.
  config.outer = {{Stream::CMDT_GAME_RESPSENDTWITTERMSG, Bytes(4, 0)},
                  {11257, Bytes(4, 0)},
                  {11263, Bytes(4, 0)},
                  {Stream::CMDT_GAME_EXTRA_DATA, Bytes(2, 0)},
                  {Seat::PlayerLeaveEx_ToClient, Bytes(3, 0)}};
  StartPeer(config);
  Connect();
  // The leave notice ends the list, so by the time it is counted the messages before it have been
  // handled too.
  ASSERT_TRUE(outside_test::PumpUntil([&] { return handler_.leaves == 1; }));
  EXPECT_EQ(link_->state(), frame::GameServerLink::kAccepted);
  ASSERT_EQ(handler_.payloads.size(), 4u);
  EXPECT_EQ(handler_.payloads[0].id, 256);
  EXPECT_EQ(handler_.payloads[0].body, (Bytes{1, 2}));
  EXPECT_EQ(handler_.payloads[1].id, 0);
  EXPECT_EQ(handler_.payloads[2].id, 5);
  EXPECT_EQ(handler_.payloads[3].body, (Bytes{7, 7, 7}));
  // The client's own request ids and their neighbours are ignored.
  EXPECT_EQ(handler_.streams, (std::vector<uint16_t>{Stream::CMDT_GAME_RESPSENDTWITTERMSG, Stream::CMDT_GAME_EXTRA_DATA}));

  const auto sent = Received();
  ASSERT_GE(sent.size(), 4u);
  Protocol::V10::U32Body version;
  Protocol::V10::ReadBody(sent[2].body.data(), sent[2].body.size(), &version);
  EXPECT_EQ(version.value, 100000601u);
  Protocol::V10::GamePlayerConnectBody connect;
  Protocol::V10::ReadBody(sent[3].body.data(), sent[3].body.size(), &connect);
  EXPECT_EQ(connect.number_id, 1001u);
  EXPECT_EQ(connect.area_id, 3u);
  EXPECT_EQ(connect.room_id, 12u);
}

// The store of the work tree's Bin folder with a record under a key of
// this process.
class LaunchDataTest : public ::testing::Test {
 protected:
  // Publishes a complete record under key_, which the rows expected to end in normal mode read.
  void SetUp() override {
    ASSERT_TRUE(frame::LoadSharedStore(writer_, Bin()));
    protocol::LaunchBlock block;
    std::strcpy(block.host, "127.0.0.1");
    std::strcpy(block.port, "5001");
    block.area_id = 3, block.number_id = 1001;
    writer_.SetLaunchBlock(block);
    ASSERT_EQ(writer_.PublishLaunchBlock(key_.c_str()), 1);
  }
  void TearDown() override {
    // Both tests use the same key, so the entries are removed here. The two suffixed ones are
    // created only by the first test.
    for (const std::string& key : {key_, key_ + "-659", key_ + "-word"})
      writer_.store()->Delete(writer_.store()->Find(key.c_str()));
  }
  static std::string Bin() { return std::string(CHESS_FRAMEWORK_WORK_DIR) + "/Bin"; }

  protocol::SharedStoreClient writer_;
  // The process id keeps runs at the same time from sharing entries in the store.
  const std::string key_ = "chess-launch-" + std::to_string(GetCurrentProcessId());
};

TEST_F(LaunchDataTest, CommandLineAndRecordRules) {
  // An entry of 659 bytes, and one of 660 whose first word is not 660.
  const int small = writer_.store()->Create((key_ + "-659").c_str(), 659, 0);
  ASSERT_GE(small, 0);
  const int wrong = writer_.store()->Create((key_ + "-word").c_str(), 660, 0);
  ASSERT_GE(wrong, 0);
  // Right size but a first word of 0, so this entry fails on the word and the other on its length.
  std::memset(writer_.store()->GetData(wrong), 0, 660);

  struct Case {
    std::string line;
    LaunchMode mode;
    std::string failure;
  };
  // The word after the key selects replay only when it is exactly REPLAYMODE; other words are
  // ignored. Replay succeeds even with an unknown key. A failed lookup quotes the key in its text.
  const Case cases[] = {
      {"RiverBoard.exe " + key_, LaunchMode::kNormal, ""},
      {"RiverBoard.exe " + key_ + " REPLAYMODE", LaunchMode::kReplay, ""},
      {"RiverBoard.exe nosuchkey REPLAYMODE", LaunchMode::kReplay, ""},  // no record is read
      {"RiverBoard.exe " + key_ + " replaymode", LaunchMode::kNormal, ""},
      {"RiverBoard.exe " + key_ + " other more", LaunchMode::kNormal, ""},
      {"RiverBoard.exe", LaunchMode::kFailed, "错误 : 命令行数据不完整!"},
      {"RiverBoard.exe nosuchkey", LaunchMode::kFailed, "错误 : 获取动态数据 nosuchkey 失败!"},
      {"RiverBoard.exe " + key_ + "-659", LaunchMode::kFailed, "错误 : 获取动态数据 " + key_ + "-659 失败!"},
      {"RiverBoard.exe " + key_ + "-word", LaunchMode::kFailed, "错误 : 获取动态数据 " + key_ + "-word 失败!"},
  };
  outside_test::Transport transport("Games/Billiards/PacketKit.so");
  ASSERT_TRUE(transport.loaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Built anew for each row, so an id loaded by one row cannot satisfy the next.
    RecordingHandler handler;
    FrameworkLink link(transport.factory, handler);
    protocol::SharedStoreClient store;
    std::string failure;
    EXPECT_EQ(LoadLaunchData(link, store, Bin(), c.line.c_str(), &failure), c.mode);
    EXPECT_EQ(failure, c.failure);
    // True even for an incomplete command line: the store is loaded before the arguments are
    // judged.
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(link.launch_block().number_id, c.mode == LaunchMode::kNormal ? 1001u : 0u);
  }
}

TEST_F(LaunchDataTest, NoSocketOrNoStore) {
  RecordingHandler handler;
  // This factory gives null, so no socket can be made. Key and store folder are good, which leaves
  // the socket step as the only source of the failure.
  FrameworkLink without_transport([](DWORD, DWORD) -> void* { return nullptr; }, handler);
  protocol::SharedStoreClient store;
  std::string failure;
  const std::string line = "RiverBoard.exe " + key_;
  EXPECT_EQ(LoadLaunchData(without_transport, store, Bin(), line.c_str(), &failure), LaunchMode::kFailed);
  EXPECT_EQ(failure, "错误 : 初始化通讯库失败!");

  outside_test::Transport transport("Games/Billiards/PacketKit.so");
  FrameworkLink link(transport.factory, handler);
  // Here the transport works and the folder does not exist, so the store step fails although the
  // command line is complete.
  EXPECT_EQ(LoadLaunchData(link, store, "/nonexistent/a/b", line.c_str(), &failure), LaunchMode::kFailed);
  EXPECT_EQ(failure, "错误 : 初始化动态数据失败!");
}

}  // namespace
}  // namespace chess::framework
