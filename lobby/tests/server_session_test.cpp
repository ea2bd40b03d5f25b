// The binding session end to end: ServerSession over the Network library
// against the lobby-server peer on 127.0.0.1, with a machine the test sets.
#include "lobby/ServerSession.h"

#include "identity/MachineIdentity.h"
#include "identity/testing/FakeMachine.h"
#include "lobby/LobbyServices.h"
#include "lobby_stand_ins.h"
#include "peers/lobby_server.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"
#include "protocol/v10/ids.h"
#include "test_support.h"
#include "transport_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

namespace {

using identity_testing::ScopedFakeMachine;
using identity_testing::TableMachine;
using lobby_test::SentCommand;
using lobby_test::TakeSentCommands;

constexpr uint32_t kPackedVersion = 4195428;  // 1.2.3.4
const std::string kMachineId = "*************ABC00000001000000ff0000000000-1a-2b-3c-4d-5e";

LoginRecord MakeRecord(int32_t flags) {
  LoginRecord r;
  r.areaId = 12;
  r.numberId = 4711;
  r.accountFlags = flags;
  r.SetAccountName("Server.Name");
  r.SetPassword("0123456789abcdefghijklmnopqrstuv");  // 32 characters
  for (int i = 0; i < 16; ++i) r.sessionId[i] = static_cast<uint8_t>(0x30 + i);
  return r;
}

class ServerSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(transport_.loaded());
    TakeSentCommands();
    UseWorkFolder(true);
  }
  void TearDown() override {
    platform::clock::UseRealClock();
    SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", nullptr);
  }

  void UseWorkFolder(bool with_versions) {
    if (with_versions) {
      std::ofstream(work_ / "versions.dat") << "[VERSIONS]\r\nLobby=1.2.3.4\r\n[CHECKSUM]\r\nLobby=00\r\n";
    } else {
      std::remove((work_ / "versions.dat").c_str());
    }
    SetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", platform::ToSystemPath(work_.path()).c_str());
  }

  // A lobby server answering as told; its handshake answers `version`.
  std::unique_ptr<peers::PeerServer> StartPeer(peers::BindMachineAnswer answer, uint32_t version = 1) {
    state_ = std::make_shared<peers::LobbyServerState>();
    state_->answer = answer;
    peers::PeerOptions options;
    options.session.version = version;
    auto state = state_;
    options.make_role = [state] { return std::make_unique<peers::LobbyServerRole>(state); };
    auto server = std::make_unique<peers::PeerServer>(options);
    std::string error;
    EXPECT_TRUE(server->Start(&error)) << error;
    return server;
  }

  // Runs one session until it answered or failed (both clear the start time).
  void Run(ServerSession& session, peers::PeerServer& server, const LoginRecord& record) {
    session.SetLoginRecord(record);
    session.Start(server.port(), "127.0.0.1");
    ASSERT_NE(session.start_time(), 0u);
    EXPECT_TRUE(outside_test::PumpUntil([&] {
      return (session.state() == ServerSession::kAnswered || session.state() == ServerSession::kFailed) &&
             session.start_time() == 0;
    }));
  }

  protocol::LogHook Hook() {
    return [this](int, const std::string& line) {
      std::lock_guard<std::mutex> guard(log_lock_);
      log_.push_back(line);
    };
  }
  bool Logged(const std::string& text) {
    std::lock_guard<std::mutex> guard(log_lock_);
    for (const auto& line : log_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  outside_test::Transport transport_;
  outside_test::TempFolder work_;
  ScopedFakeMachine machine_{TableMachine()};
  std::shared_ptr<peers::LobbyServerState> state_;
  std::mutex log_lock_;
  std::vector<std::string> log_;
};

TEST_F(ServerSessionTest, BindRequestCarriesEveryFieldTheServerChecks) {
  auto server = StartPeer({peers::BindMachineAnswer::kAnswer, 0, 7, 0x10});
  const LoginRecord record = MakeRecord(0);
  state_->expect.account = "Server.Name";
  state_->expect.password = LoginRecord::Text(record.password);
  state_->expect.lobby_version = kPackedVersion;
  state_->expect.kind = 1;
  // A frozen clock: the elapsed time is what the test lets pass.
  platform::clock::SetTestClock(50000, 0);
  ServerSession session(transport_.factory, Hook());
  session.SetLoginRecord(record);
  session.Start(server->port(), "127.0.0.1");
  EXPECT_EQ(session.start_time(), 50000u);
  platform::clock::Advance(37);
  ASSERT_TRUE(outside_test::PumpUntil([&] { return session.state() == ServerSession::kAnswered; }));

  ASSERT_EQ(state_->Checks().size(), 1u);
  const peers::BindMachineCheck check = state_->Checks()[0];
  EXPECT_TRUE(check.mismatches.empty()) << check.mismatches.front();
  EXPECT_TRUE(check.signature_ok);
  EXPECT_EQ(check.kind, 1);
  EXPECT_EQ(check.area_id, 12u);
  EXPECT_EQ(check.number_id, 4711u);
  EXPECT_EQ(check.machine_hex.size(), 114u);
  EXPECT_EQ(check.machine_text, kMachineId);
  EXPECT_EQ(check.password, "0123456789abcdefghijklmnopqrst");  // the first 30
  for (int i = 0; i < 16; ++i) EXPECT_EQ(check.session_id[i], 0x30 + i);
  EXPECT_EQ(check.screen_width, static_cast<uint32_t>(GetSystemMetrics(SM_CXSCREEN)));
  EXPECT_EQ(check.screen_height, static_cast<uint32_t>(GetSystemMetrics(SM_CYSCREEN)));
  EXPECT_EQ(check.adapter, "00-1a-2b-3c-4d-5e");
  EXPECT_EQ(check.system, 100u);
  EXPECT_EQ(check.lobby_version, kPackedVersion);

  const std::vector<SentCommand> sent = TakeSentCommands();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].code, 2051u);
  EXPECT_EQ(sent[0].a, 0x10u);
  EXPECT_EQ(sent[0].b, 0u);
  EXPECT_FALSE(session.socket()->IsConnected());
  EXPECT_EQ(session.elapsed_time(), 37u);
  EXPECT_EQ(session.start_time(), 0u);
  EXPECT_TRUE(Logged("TestServerQuality => 加密版本正确,请求密钥..."));
  EXPECT_TRUE(Logged("TestServerQuality => 密钥获取完成..."));
  EXPECT_FALSE(Logged("0123456789abcdefghijklmnopqrst")) << "the password is never logged";
}

TEST_F(ServerSessionTest, OutcomesByRecordFlagsAndAnswer) {
  const struct {
    int32_t record_flags;
    uint8_t result;
    uint32_t flags;
    uint8_t kind;
    uint32_t code, value;
  } cases[] = {
      {0, 0, 0x10, 1, 2051, 0x10},  // bound
      {0, 3, 0, 1, 2052, 3},        // binding failed
      {0x10, 0, 0, 2, 2053, 0},     // released
      {0x10, 3, 0x10, 2, 2054, 3},  // release failed
  };
  ServerSession session(transport_.factory, Hook());  // one socket for every start
  for (const auto& c : cases) {
    auto server = StartPeer({peers::BindMachineAnswer::kAnswer, c.result, 0, c.flags});
    Run(session, *server, MakeRecord(c.record_flags));
    EXPECT_EQ(session.state(), ServerSession::kAnswered);
    ASSERT_EQ(state_->Checks().size(), 1u);
    EXPECT_EQ(state_->Checks()[0].kind, c.kind);
    const auto sent = TakeSentCommands();
    ASSERT_EQ(sent.size(), 1u) << c.code;
    EXPECT_EQ(sent[0].code, c.code);
    EXPECT_EQ(sent[0].a, c.value);
  }
}

TEST_F(ServerSessionTest, VersionTwoEndsWithoutAKeyRequest) {
  auto server = StartPeer({}, 2);
  ServerSession session(transport_.factory, Hook());
  Run(session, *server, MakeRecord(0));
  EXPECT_EQ(session.state(), ServerSession::kFailed);
  EXPECT_TRUE(Logged("TestServerQuality => 加密版本错误!原因:客户端版本(1)与服务器版本(2)不符,需要升级."));
  outside_test::PumpFor(50);
  for (const auto& m : server->recorder().Snapshot()) EXPECT_NE(m.id, Protocol::V10::Encrypt::ReqKey);
  EXPECT_TRUE(TakeSentCommands().empty());
  EXPECT_EQ(session.start_time(), 0u);
  EXPECT_EQ(session.elapsed_time(), 0u);
}

TEST_F(ServerSessionTest, UnknownMessageOrCloseFailsWithoutACommand) {
  for (auto mode : {peers::BindMachineAnswer::kUnknownMessage, peers::BindMachineAnswer::kClose}) {
    auto server = StartPeer({mode});
    ServerSession session(transport_.factory, Hook());
    Run(session, *server, MakeRecord(0));
    EXPECT_EQ(session.state(), ServerSession::kFailed);
    EXPECT_TRUE(TakeSentCommands().empty());
  }
  EXPECT_TRUE(Logged("OnPacketDefaultHandler(xyid = 4444"));
  EXPECT_TRUE(Logged("TestServerQuality => 与服务器链接关闭!代码(0)"));
}

TEST_F(ServerSessionTest, RefusedConnectFails) {
  ServerSession session(transport_.factory, Hook());
  session.SetLoginRecord(MakeRecord(0));
  session.Start(peers::RefusedPort(), "127.0.0.1");
  ASSERT_TRUE(outside_test::PumpUntil([&] { return session.state() == ServerSession::kFailed; }));
  EXPECT_TRUE(Logged("TestServerQuality => 与服务器链接失败!代码("));
  EXPECT_TRUE(TakeSentCommands().empty());
}

TEST_F(ServerSessionTest, WithoutVersionsFileTheVersionIsZero) {
  UseWorkFolder(false);
  EXPECT_EQ(lobby::GetLobbyVersion(), 0u);
  auto server = StartPeer({peers::BindMachineAnswer::kAnswer, 0, 0, 0x10});
  ServerSession session(transport_.factory, Hook());
  Run(session, *server, MakeRecord(0));
  ASSERT_EQ(state_->Checks().size(), 1u);
  EXPECT_EQ(state_->Checks()[0].lobby_version, 0u);
  UseWorkFolder(true);
  EXPECT_EQ(lobby::GetLobbyVersion(), kPackedVersion);
}

void* NoSocket(DWORD, DWORD) { return nullptr; }

TEST_F(ServerSessionTest, WithoutASocketStartOnlyLogs) {
  ServerSession session(NoSocket, Hook());
  session.SetLoginRecord(MakeRecord(0));
  session.Start(1234, "127.0.0.1");
  EXPECT_TRUE(Logged("TestServerQuality => Can't create socket."));
  EXPECT_EQ(session.state(), ServerSession::kIdle);
  EXPECT_EQ(session.start_time(), 0u);
  EXPECT_EQ(session.socket(), nullptr);
}

TEST_F(ServerSessionTest, UnknownStateIsNotStored) {
  ServerSession session(NoSocket, Hook());
  EXPECT_EQ(session.SetState(6), 0);
  EXPECT_EQ(session.state(), ServerSession::kIdle);
  EXPECT_EQ(session.SetState(ServerSession::kFailed), 1);
  EXPECT_EQ(session.state(), ServerSession::kFailed);
}

}  // namespace
