// The server-line probe over the Network library against local servers on
// 127.0.0.1: a refused port, delayed key replies, a server that closes
// after the version answer, a refused version and an oversized header.
#include "signin/ServerLineTest.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "protocol/testing/golden.h"
#include "protocol/v10/ids.h"
#include "transport_support.h"

namespace signin_test {

// Log lines of probes, captured through their hook.
class ProbeLog {
 public:
  protocol::LogHook Hook() {
    return [this](int, const std::string& line) {
      std::lock_guard<std::mutex> guard(lock_);
      lines_.push_back(line);
    };
  }
  bool Has(const std::string& text) const {
    std::lock_guard<std::mutex> guard(lock_);
    for (const std::string& line : lines_)
      if (line == text) return true;
    return false;
  }
  std::vector<std::string> Lines() const {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
  }

 private:
  mutable std::mutex lock_;
  std::vector<std::string> lines_;
};

// A peer answering the handshake; the key reply waits `delay_ms`.
std::unique_ptr<peers::PeerServer> StartHandshakePeer(uint32_t delay_ms, uint32_t version = 1) {
  peers::PeerOptions options;
  options.session.key_reply_delay_ms = delay_ms;
  options.session.version = version;
  auto server = std::make_unique<peers::PeerServer>(options);
  std::string error;
  EXPECT_TRUE(server->Start(&error)) << error;
  return server;
}

}  // namespace signin_test

namespace {

using signin::ServerLineTest;
using signin_test::ProbeLog;
namespace V10 = Protocol::V10;

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(transport_.loaded()); }

  // Starts the probe and pumps until it finished; the states it went through.
  std::vector<int> Run(ServerLineTest& probe, uint16_t port) {
    std::vector<int> states;
    probe.Start(port, "127.0.0.1");
    EXPECT_TRUE(outside_test::PumpUntil([&] {
      if (states.empty() || states.back() != probe.state()) states.push_back(probe.state());
      return probe.finished();
    }));
    if (states.empty() || states.back() != probe.state()) states.push_back(probe.state());
    if (!states.empty() && states.front() == ServerLineTest::kIdle) states.erase(states.begin());  // before the connect
    return states;
  }

  outside_test::Transport transport_;
  ProbeLog log_;
};

TEST_F(ProbeTest, RefusedPortFailsWithoutTime) {
  ServerLineTest probe(transport_.factory, log_.Hook());
  Run(probe, peers::RefusedPort());
  EXPECT_EQ(probe.state(), ServerLineTest::kFailed);
  EXPECT_EQ(probe.elapsed_time(), 0u);
  EXPECT_EQ(probe.start_time(), 0u);
  const std::vector<std::string> lines = log_.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("TestServerQuality => 与服务器链接失败!代码(", 0), 0u) << lines.back();
}

TEST_F(ProbeTest, DelayedKeyReplyIsMeasured) {
  auto server = signin_test::StartHandshakePeer(180);
  ServerLineTest probe(transport_.factory, log_.Hook());
  const std::vector<int> states = Run(probe, server->port());
  EXPECT_EQ(states, (std::vector<int>{1, 2, 3}));
  EXPECT_GE(probe.elapsed_time(), 180u);
  EXPECT_LT(probe.elapsed_time(), 5000u);
  EXPECT_EQ(probe.start_time(), 0u);
  ASSERT_NE(probe.socket(), nullptr);
  EXPECT_FALSE(probe.socket()->IsConnected());
  EXPECT_TRUE(log_.Has("TestServerQuality => 加密版本正确,请求密钥..."));
  EXPECT_TRUE(log_.Has("TestServerQuality => 密钥获取完成..."));
  // The server saw the version and the key request, and then the end.
  const auto messages = server->recorder().Snapshot();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].id, V10::EncryptVer);
  EXPECT_EQ(messages[1].id, V10::Encrypt::ReqKey);
  EXPECT_TRUE(outside_test::PumpUntil([&] { return server->sessions_ended() == 1; }));
  // Nothing afterwards turns the measured probe into a failed one.
  outside_test::PumpFor(100);
  EXPECT_EQ(probe.state(), ServerLineTest::kMeasured);
}

TEST_F(ProbeTest, RefusedVersionFails) {
  auto server = signin_test::StartHandshakePeer(0, 2);
  ServerLineTest probe(transport_.factory, log_.Hook());
  Run(probe, server->port());
  EXPECT_EQ(probe.state(), ServerLineTest::kFailed);
  EXPECT_EQ(probe.elapsed_time(), 0u);
  EXPECT_TRUE(log_.Has("TestServerQuality => 加密版本错误!原因:客户端版本(1)与服务器版本(2)不符,需要升级."));
  EXPECT_FALSE(log_.Has("TestServerQuality => 加密版本正确,请求密钥..."));
}

// A server that reads the version request, writes `reply` and closes.
std::unique_ptr<peers::LoopbackServer> StartReplyAndClose(std::string reply) {
  return std::make_unique<peers::LoopbackServer>([reply](int fd) {
    std::string request;
    if (!peers::ReadExact(fd, 8, &request)) return;  // header and the u32 body
    peers::WriteAll(fd, reply);
    ::shutdown(fd, SHUT_RDWR);
  });
}

std::string VersionAnswer() {
  AesCfbCodec codec;
  codec.UseDefaultKey();
  const protocol::testing::Bytes frame =
      protocol::testing::Frame(V10::EncryptVer, protocol::testing::Golden().u32(1), &codec);
  return std::string(frame.begin(), frame.end());
}

TEST_F(ProbeTest, CloseAfterTheVersionAnswerFailsAfterTheKeyRequest) {
  auto server = StartReplyAndClose(VersionAnswer());
  ServerLineTest probe(transport_.factory, log_.Hook());
  const std::vector<int> states = Run(probe, server->port());
  EXPECT_EQ(probe.state(), ServerLineTest::kFailed);
  EXPECT_EQ(probe.elapsed_time(), 0u);
  EXPECT_TRUE(log_.Has("TestServerQuality => 加密版本正确,请求密钥..."));
  ASSERT_FALSE(log_.Lines().empty());
  EXPECT_EQ(log_.Lines().back().rfind("TestServerQuality => 与服务器链接关闭!代码(", 0), 0u) << log_.Lines().back();
  EXPECT_FALSE(log_.Has("TestServerQuality => 密钥获取完成..."));
}

TEST_F(ProbeTest, OversizedHeaderFails) {
  const protocol::testing::Bytes header = protocol::testing::Header(20000, V10::EncryptVer);
  auto server = StartReplyAndClose(std::string(header.begin(), header.end()) + std::string(64, 'x'));
  ServerLineTest probe(transport_.factory, log_.Hook());
  Run(probe, server->port());
  EXPECT_EQ(probe.state(), ServerLineTest::kFailed);
  EXPECT_TRUE(log_.Has("TestServerQuality => Error: PACK_HEAD_LEN = 20000."));
}

TEST_F(ProbeTest, StateTableAndUnknownStates) {
  ServerLineTest probe(transport_.factory, log_.Hook());
  EXPECT_EQ(probe.state(), ServerLineTest::kIdle);
  EXPECT_EQ(probe.SetState(7), 0);
  EXPECT_EQ(probe.state(), ServerLineTest::kIdle);
  for (int state : {0, 1, 2, 3, 4}) EXPECT_EQ(probe.SetState(state), 1) << state;
  EXPECT_EQ(probe.state(), ServerLineTest::kFailed);
}

}  // namespace
