// The timed connection's stepping over the in-memory transport: the
// handshake to a kind's own step and on to its end, a failure, and a state
// no step knows.
#include "protocol/timed_connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/testing/memory_peer.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"

namespace {

using protocol::ServerHandshake;
using protocol::TimedConnection;
using protocol::testing::MemoryPeer;
using protocol::testing::MemorySocket;
using protocol::testing::MemoryTransport;
namespace V10 = Protocol::V10;

constexpr uint16_t kOwnRequest = 600;

// A kind with one step of its own between the key reply and the end.
class ProbeWithRequest : public TimedConnection {
 public:
  enum : int { kRequestSent = 3, kAnswered = 4, kFailed = 5 };
  ProbeWithRequest()
      : TimedConnection(MemoryTransport::Interface(), Steps{kRequestSent, kAnswered, kFailed},
                        [this](int, const std::string& line) { lines.push_back(line); }) {}

  std::vector<std::string> lines;

 protected:
  bool RunOwnStep(int state) override {
    if (state != kRequestSent) return false;
    SendRequest(kOwnRequest, [](PacketStream&) {});
    return true;
  }
};

class TimedConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemoryTransport::Reset();
    probe = std::make_unique<ProbeWithRequest>();
    probe->Start(4000, "127.0.0.1");
    socket = MemoryTransport::Last();
    ASSERT_NE(socket, nullptr);
  }
  void TearDown() override {
    peer.reset();
    probe.reset();
    MemoryTransport::Reset();
  }
  std::vector<uint16_t> PeerReceived() const {
    std::vector<uint16_t> ids;
    for (const auto& m : peer->received()) ids.push_back(m.id);
    return ids;
  }

  std::unique_ptr<ProbeWithRequest> probe;
  MemorySocket* socket = nullptr;
  std::unique_ptr<MemoryPeer> peer;
};

TEST_F(TimedConnectionTest, TheKeyReplyLeadsToTheKindsOwnStepThenToTheEnd) {
  peer = std::make_unique<MemoryPeer>(*socket, ServerHandshake::Config{1u, std::vector<uint8_t>(16, 3)});
  socket->DeliverConnect(0);
  peer->Exchange();
  EXPECT_EQ(probe->state(), ProbeWithRequest::kRequestSent);
  EXPECT_EQ(PeerReceived(), (std::vector<uint16_t>{V10::EncryptVer, V10::Encrypt::ReqKey, kOwnRequest}));
  EXPECT_EQ(probe->lines, (std::vector<std::string>{"TestServerQuality => 加密版本正确,请求密钥...",
                                                    "TestServerQuality => 密钥获取完成..."}));
  EXPECT_NE(probe->start_time(), 0u);

  EXPECT_EQ(probe->SetState(ProbeWithRequest::kAnswered), 1);
  EXPECT_EQ(probe->state(), ProbeWithRequest::kAnswered);
  EXPECT_EQ(probe->start_time(), 0u);
  EXPECT_GE(socket->close_calls(), 1);
}

TEST_F(TimedConnectionTest, AFailureStepsToTheFailedEnd) {
  socket->DeliverConnect(111);
  EXPECT_EQ(probe->state(), ProbeWithRequest::kFailed);
  EXPECT_EQ(probe->start_time(), 0u);
  EXPECT_EQ(probe->elapsed_time(), 0u);
  EXPECT_EQ(probe->lines, (std::vector<std::string>{"TestServerQuality => 与服务器链接失败!代码(111)"}));
}

TEST_F(TimedConnectionTest, AStateWithoutAStepClosesAndIsNotStored) {
  const int closes = socket->close_calls();
  EXPECT_EQ(probe->SetState(6), 0);
  EXPECT_EQ(probe->state(), 0);
  EXPECT_EQ(socket->close_calls(), closes + 1);
  EXPECT_EQ(probe->SetState(0), 1);
}

}  // namespace
