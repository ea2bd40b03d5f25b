// The login connection against the login server peer on 127.0.0.1: a whole
// sign-in, and the failures a server or the link can cause.
#include "platform/kernel/clock.h"
#include "signin/LoginConnection.h"

#include <gtest/gtest.h>

#include <cstring>

#include "peers/login_role.h"
#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "transport_support.h"

namespace {

namespace V10 = Protocol::V10;
namespace Lobby2 = Protocol::V10::Lobby2;
using signin::LoginConnection;

const char kMachine[] = "****************00000001000000ff0000000000-1a-2b-3c-4d-5e";

struct Notice {
  uint32_t code;
  int32_t a, b;
  bool operator==(const Notice&) const = default;
};

// Records what the connection reports and plays the dialog's part of the
// file phase (every listed file asked for, then the props attributes).
struct Events : signin::LoginEvents {
  LoginConnection* link = nullptr;
  std::vector<std::string> status;
  std::vector<Notice> notices;
  std::vector<std::string> centres;
  int inputsEnabled = 0, refusedCode = -1, lost = 0, timedOut = 0;
  bool signedIn = false, propsReady = false, busy = false;
  std::vector<uint16_t> pending;
  size_t chunkBytes = 0;

  void LoginStatus(const std::string& text) override { status.push_back(text); }
  void LoginNotify(uint32_t code, int32_t a, int32_t b) override { notices.push_back({code, a, b}); }
  void LoginLook(bool b) override { busy = b; }
  void LoginInputsEnabled() override { ++inputsEnabled; }
  void DownloadCenters(const V10::RespPatchAgentListBody& list) override {
    for (uint32_t i = 0; i < list.count; ++i) centres.push_back(list.entries[i].address);
  }
  bool VersionRefused(uint32_t) override { return false; }
  void SignedIn(LoginRecord&) override { signedIn = true; }
  void SignInRefused(int code, const std::string&) override { refusedCode = code; }
  void FileVersions(const V10::RespFileVerBody& versions) override {
    for (uint32_t i = 0; i < versions.count; ++i) pending.push_back(versions.entries[i].file_id);
    Next();
  }
  void FileChunk(const V10::RespFileBody& chunk) override {
    chunkBytes += chunk.kept();
    if (chunk.chunk_index + 1 == chunk.chunk_count) Next();
  }
  void Next() {
    if (pending.empty()) {
      link->LoginStep(8);
      return;
    }
    const uint16_t id = pending.front();
    pending.erase(pending.begin());
    link->LoginStep(7, id);
  }
  void PropsReady(LoginRecord&) override { propsReady = true; }
  void LoginLinkLost(const protocol::LinkEvent&) override { ++lost; }
  void LoginTimedOut() override { ++timedOut; }
};

class LoginConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(transport_.loaded());
    config_.agents = {{1, "http://127.0.0.1/one/"}, {2, "http://127.0.0.1/two/"}};
    config_.player.number_id = 4242;
    config_.player.account = "Name";
    config_.player.nickname = "nick";
    config_.player.result_word = "NewPlayer";
    config_.player.area_type_id = 4;
    config_.props[0] = 11, config_.props[1] = 12, config_.props[2] = 13;
    config_.expect.account = "name";
    config_.expect.password = "secret";
    config_.expect.machine_text = kMachine;
    config_.expect.login_type = 1, config_.expect.area_id = 3, config_.expect.area_type_id = 4;
    config_.expect.system = 100, config_.expect.screen_width = 1024, config_.expect.screen_height = 768;
    config_.expect.ad = 5;
    config_.expect.lobby_version = 9;
    request_.areaId = 3, request_.areaTypeId = 4, request_.loginType = 1, request_.lobbyVersion = 9;
    request_.account = "name", request_.password = "secret";
    request_.ad = 5, request_.screenWidth = 1024, request_.screenHeight = 768;
    request_.machineText = kMachine, request_.systemCode = 100;
  }

  uint16_t StartPeer(uint32_t version = 1) {
    peers::PeerOptions options;
    options.session.version = version;
    auto config = config_;
    auto state = state_;
    options.make_role = [config, state] { return std::make_unique<peers::LoginServerRole>(config, state); };
    server_ = std::make_unique<peers::PeerServer>(options);
    std::string error;
    EXPECT_TRUE(server_->Start(&error)) << error;
    return server_->port();
  }

  // Runs a login until the connection is idle again (or 5 s); with
  // `settle` only for that long.
  void Run(uint16_t port, int settle = 0) {
    protocol::ClientConnection::Options options;
    options.socket_kind = kTransportProxySocket;
    options.trace_level = 1;
    options.log = [this](int, const std::string& line) { lines_.push_back(line); };
    link_ = std::make_unique<LoginConnection>(transport_.factory, events_, record_, options);
    events_.link = link_.get();
    ASSERT_TRUE(link_->Start(request_, port, "127.0.0.1"));
    if (settle) return outside_test::PumpFor(settle);
    bool started = false;
    EXPECT_TRUE(outside_test::PumpUntil([&] {
      started = started || link_->loginState() != 0;
      return started && link_->loginState() == 0;
    })) << "state " << link_->loginState();
    outside_test::PumpFor(50);
  }

  std::vector<uint16_t> Requests() const {
    std::vector<uint16_t> ids;
    for (const auto& m : server_->recorder().Snapshot()) ids.push_back(m.id);
    return ids;
  }

  outside_test::Transport transport_;
  peers::LoginPeerConfig config_;
  std::shared_ptr<peers::LoginServerState> state_ = std::make_shared<peers::LoginServerState>();
  std::unique_ptr<peers::PeerServer> server_;
  signin::LoginRequest request_;
  Events events_;
  LoginRecord record_;
  std::unique_ptr<LoginConnection> link_;
  std::vector<std::string> lines_;
};

TEST_F(LoginConnectionTest, FullLogin) {
  peers::LoginFile file{7, "Config\\GameList.dat", peers::Bytes(6500, 0x5A), peers::Bytes(16, 1), 6500, 9000};
  config_.files = {file};
  Run(StartPeer());
  EXPECT_EQ(Requests(), (std::vector<uint16_t>{1, 11, 10113, 10115, 10101, 10117, 10119, 10107}));
  const auto checks = state_->Checks();
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_TRUE(checks[0].mismatches.empty()) << checks[0].mismatches.front();
  EXPECT_TRUE(checks[0].signature_ok);
  EXPECT_EQ(events_.centres, (std::vector<std::string>{"http://127.0.0.1/one/", "http://127.0.0.1/two/"}));
  EXPECT_TRUE(events_.signedIn);
  EXPECT_TRUE(events_.propsReady);
  EXPECT_EQ(events_.chunkBytes, 6500u);
  EXPECT_EQ(events_.notices, (std::vector<Notice>{{signin::kNotifyPropsReady, 0, 0}}));
  EXPECT_EQ(record_.numberId, 4242);
  EXPECT_EQ(record_.areaId, 3);
  EXPECT_EQ(record_.areaTypeId, 4);
  EXPECT_EQ(record_.loginType, 1);
  EXPECT_EQ(LoginRecord::Text(record_.accountName), "Name");
  EXPECT_EQ(LoginRecord::Text(record_.typedAccount), "name");
  EXPECT_EQ(LoginRecord::Text(record_.password), "secret");
  EXPECT_EQ(record_.newPlayer, 1);
  EXPECT_EQ(record_.propsAttributes[1], 12);
  // Sends carry names and counts, never bodies.
  bool sawSend = false;
  for (const auto& line : lines_) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    if (line.rfind("Send => Protocol::V10::Lobby2::PlayerConnect: ", 0) == 0) sawSend = true;
  }
  EXPECT_TRUE(sawSend);
}

TEST_F(LoginConnectionTest, GuestSendsLoginType3AndNoPassword) {
  request_.guest = true;
  request_.guestAccount = "guest01";
  config_.expect.account = "guest01";
  config_.expect.password = "";
  config_.expect.login_type = 3;
  Run(StartPeer());
  const auto checks = state_->Checks();
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_TRUE(checks[0].mismatches.empty()) << checks[0].mismatches.front();
}

TEST_F(LoginConnectionTest, Failures) {
  const struct {
    const char* what;
    uint32_t encryptVersion;
    std::function<void(peers::LoginPeerConfig&)> change;
    std::vector<Notice> notices;
    const char* status;  // the last status text
    int refusedCode;
    std::vector<uint16_t> requests;
  } cases[] = {
      {"encryption version 2", 2, [](auto&) {}, {{0x5007, 0, 2311}}, "您的大厅版本太低，需要升级....", -1, {1}},
      {"version refused", 1, [](auto& c) { c.version_result = 1; }, {{0x5004, 3, 4}}, "准备验证游戏大厅版本....", -1,
       {1, 11, 10113, 10115}},
      {"version check of another lobby version", 1, [](auto& c) { c.expect.lobby_version = 8; }, {{0x5004, 3, 4}},
       "准备验证游戏大厅版本....", -1, {1, 11, 10113, 10115}},
      {"version check of another area type", 1, [](auto& c) { c.expect.area_type_id = 5; }, {{0x5004, 3, 4}},
       "准备验证游戏大厅版本....", -1, {1, 11, 10113, 10115}},
      {"wrong password", 1, [](auto& c) { c.player.result = 3; }, {},
       "您所输入的帐号错误或者密码不正确!(3)", 3, {1, 11, 10113, 10115, 10101}},
      {"first code of the wrong account range", 1, [](auto& c) { c.player.result = 40; }, {},
       "你输入的账号或密码有误，请重新输入!(40)", 40, {1, 11, 10113, 10115, 10101}},
      {"last code of the wrong account range", 1, [](auto& c) { c.player.result = 48; }, {},
       "你输入的账号或密码有误，请重新输入!(48)", 48, {1, 11, 10113, 10115, 10101}},
      {"unlisted code", 1, [](auto& c) { c.player.result = 200; }, {},
       "登录失败, 请尝试更换其它的帐号或服务器!(200)", 200, {1, 11, 10113, 10115, 10101}},
      {"code with result word", 1, [](auto& c) { c.player.result = 11, c.player.result_word = "busy"; }, {},
       "busy(11)", 11, {1, 11, 10113, 10115, 10101}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto config = config_;
    c.change(config_);
    state_ = std::make_shared<peers::LoginServerState>();
    events_ = Events{};
    Run(StartPeer(c.encryptVersion));
    EXPECT_EQ(events_.notices, c.notices);
    ASSERT_FALSE(events_.status.empty());
    EXPECT_EQ(events_.status.back(), c.status);
    EXPECT_EQ(events_.refusedCode, c.refusedCode);
    EXPECT_EQ(events_.inputsEnabled > 0, c.notices.empty() || c.notices[0].code == 0x5007);
    EXPECT_EQ(Requests(), c.requests);
    EXPECT_FALSE(events_.busy);
    server_->Stop();
    config_ = config;
  }
}

TEST_F(LoginConnectionTest, RefusedPort) {
  protocol::ClientConnection::Options options;
  options.socket_kind = kTransportProxySocket;
  options.log = [this](int, const std::string& line) { lines_.push_back(line); };
  link_ = std::make_unique<LoginConnection>(transport_.factory, events_, record_, options);
  ASSERT_TRUE(link_->Start(request_, peers::RefusedPort(), "127.0.0.1"));
  EXPECT_TRUE(outside_test::PumpUntil([&] { return !events_.notices.empty(); }));
  EXPECT_EQ(events_.notices, (std::vector<Notice>{{0x5007, 0, 2312}}));
  ASSERT_FALSE(events_.status.empty());
  EXPECT_EQ(events_.status.back().rfind("连接服务器失败! 代码(", 0), 0u) << events_.status.back();
  EXPECT_EQ(events_.inputsEnabled, 1);
}

TEST_F(LoginConnectionTest, ARefusedListEndsTheLogin) {
  config_.agent_count = 16;
  Run(StartPeer());
  // The list is refused whole and logged; the login cannot go on.
  EXPECT_TRUE(events_.centres.empty());
  EXPECT_EQ(Requests(), (std::vector<uint16_t>{1, 11, 10113}));
  EXPECT_EQ(link_->loginState(), 0);
  EXPECT_EQ(events_.lost, 1);
  EXPECT_EQ(events_.inputsEnabled, 1);
  EXPECT_FALSE(events_.busy);
  EXPECT_FALSE(link_->waiting());
  bool logged = false;
  for (const auto& line : lines_) logged = logged || line.rfind("OnPacketException(xyid = 10114", 0) == 0;
  EXPECT_TRUE(logged);
}

// The answer's time-out is counted from the last request or answer.
TEST_F(LoginConnectionTest, ALoginWithoutAnAnswerEndsAfterItsTimeOut) {
  config_.unanswered = {10101};
  Run(StartPeer(), 1);
  ASSERT_TRUE(outside_test::PumpUntil([&] { return link_->loginState() == 5; }));
  ASSERT_TRUE(link_->waiting());
  const uint32_t now = GetTickCount();
  EXPECT_FALSE(link_->CheckAnswerTime(now + signin::kLoginAnswerTimeoutMs - 1000));
  EXPECT_EQ(events_.timedOut, 0);
  EXPECT_TRUE(link_->CheckAnswerTime(now + signin::kLoginAnswerTimeoutMs + 10));
  EXPECT_EQ(events_.timedOut, 1);
  EXPECT_EQ(events_.inputsEnabled, 1);
  EXPECT_EQ(link_->loginState(), 0);
  EXPECT_FALSE(link_->waiting());
  EXPECT_FALSE(link_->CheckAnswerTime(now + 2 * signin::kLoginAnswerTimeoutMs)) << "once";
}

TEST(LoginTexts, ResultAndCentreTexts) {
  EXPECT_EQ(signin::BuiltInResultText(45), "你输入的账号或密码有误，请重新输入!");
  EXPECT_EQ(signin::BuiltInResultText(153), "登录失败, 请尝试更换其它的帐号或服务器!");
  EXPECT_EQ(signin::BuiltInResultText(1), "");
  const struct {
    const char* path;
    const char* address;
    const char* expected;
  } cases[] = {
      {"", "", "http://c/"},
      {"a/{AREAID}/{AREATYPEID}/{AREAID}", "", "http://c/a/3/4/3"},
      {"a/{AREAID}", "http://fixed/", "http://fixed/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(signin::DownloadCenterAddress("http://c/", c.path, c.address, 3, 4), c.expected) << c.path;
  }
}

}  // namespace
