// The server box of the dialog, the automatic server choice with real
// probes against peers on 127.0.0.1, and the game server test that hands
// finished servers to the catalogue object.
#include <gtest/gtest.h>

#include "platform/testing/case_names.h"

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "catalog/CatalogObjectFactory.h"
#include "dialog_fixture.h"
#include "engine/shell/update_timer.h"
#include "engine_log_lines.h"
#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "platform/kernel/clock.h"
#include "protocol/v10/ids.h"

namespace signin_test {
// The delay is how long the peer holds back its answer, and the tests bound the measured times by
// it. The caller owns the peer and must keep it until the probes and the login are done with it.
std::unique_ptr<peers::PeerServer> StartHandshakePeer(uint32_t delay_ms, uint32_t version = 1);
}

namespace {

using signin::ServerLineTest;
using signin_test::BoxItems;
using signin_test::PumpReal;

constexpr const char* kAuto = "自动检测服务器";

// The default area 3 is the one AppConfig gives the application, so a server is listed unless a
// case passes another area. Names go into the XML unescaped and must not contain quotes or markup.
std::string Server(int id, const std::string& name, int port, int area = 3) {
  return "<Server id=\"" + std::to_string(id) + "\" name=\"" + name + "\" ip=\"127.0.0.1\" port=\"" +
         std::to_string(port) + "\" areaid=\"" + std::to_string(area) + "\"/>";
}

std::string AppConfig(const std::vector<std::string>& servers) {
  std::string xml = "<App area=\"3\" areatypeid=\"0\"><LobbyServer>";
  for (const std::string& s : servers) xml += s;
  return xml + "</LobbyServer></App>";
}

// ---- the box -------------------------------------------------------------------

struct BoxCase {
  const char* name;
  std::vector<std::string> servers;
  const char* panel;  // [SIGNINPANEL] lines
  int lastServerId;
  std::vector<std::string> items;
  // Index into items, counting the automatic entry. The test also uses it with at(), so a case
  // cannot expect "nothing selected" by -1.
  int selected;
};
// Shown by the test output as the case it is.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class ServerBoxTable : public signin_test::DialogTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ServerBoxTable, ItemsAndSelection) {
  const BoxCase& c = GetParam();
  // All three files have to be written before OpenDialog, as the box is filled from them when the
  // dialog opens.
  WriteAppConfig(AppConfig(c.servers));
  WritePanelSettings(c.panel);
  WriteLoginSettings("LastServerID=" + std::to_string(c.lastServerId) + "\r\n");
  OpenDialog();
  ASSERT_NE(dialog_->serverBox(), nullptr);
  EXPECT_EQ(BoxItems(dialog_->serverBox()), c.items);
  EXPECT_EQ(dialog_->serverBox()->GetCurSel(), c.selected);
  EXPECT_EQ(dialog_->GetServerText(), c.items.at(c.selected));
}

// Index 5 lies beyond the lists used here, so the automatic entry goes to the end; index 0 puts it
// before the servers.
const char* const kAutoOn = "AutoTestServerEnable=1\r\nAutoTestServerIndex=5\r\n";
const char* const kAutoFirst = "AutoTestServerEnable=1\r\nAutoTestServerIndex=0\r\n";

// Two selections are easy to misread. With the automatic entry first, server 1 was used last but
// stands at index 1, since the entry moves the servers down by one. In the last case LastServerID
// 2 belongs to "alpha", but the entry is searched by its label without regard to case, so "ALPHA"
// at index 0 is found first. A single server gets no automatic entry even when the setting is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerBoxTable,
    ::testing::Values(
        BoxCase{"one server, no automatic entry", {Server(1, "a", 1)}, kAutoOn, 1, {"a"}, 0},
        BoxCase{"two servers, index 5 appends", {Server(1, "a", 1), Server(2, "b", 2)}, kAutoOn, 2, {"a", "b", kAuto}, 1},
        BoxCase{"index 0 comes first", {Server(1, "a", 1), Server(2, "b", 2)}, kAutoFirst, 1, {kAuto, "a", "b"}, 1},
        BoxCase{"automatic entry off", {Server(1, "a", 1), Server(2, "b", 2)}, "AutoTestServerEnable=0\r\n", 1, {"a", "b"}, 0},
        BoxCase{"servers of another area are not listed", {Server(1, "a", 1), Server(2, "b", 2, 4), Server(3, "c", 3)},
                kAutoOn, 3, {"a", "c", kAuto}, 1},
        BoxCase{"an empty list shows the placeholder", {}, kAutoOn, 0, {"2.0大厅登录"}, 0},
        BoxCase{"LastServerID not in the list selects the first", {Server(1, "a", 1), Server(2, "b", 2)}, "", 9,
                {"a", "b"}, 0},
        BoxCase{"the box's search ignores case", {Server(1, "ALPHA", 1), Server(2, "alpha", 2)}, "", 2,
                {"ALPHA", "alpha"}, 0}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return platform::testing::CaseName(info.param.name); });

class ServerBoxTest : public signin_test::DialogTest {
 protected:
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so a test may freeze the clock without restoring
    // it. The real clock is back before the base class closes down.
    platform::clock::UseRealClock();
    DialogTest::TearDown();
  }
  void OpenWith(const std::vector<std::string>& servers, const std::string& panel = "AutoTestServerEnable=1\r\n") {
    WriteAppConfig(AppConfig(servers));
    WritePanelSettings(panel);
    OpenDialog();
  }
  // Frames of the dialog until the lobby test ended.
  bool RunLobbyTest(int ms = 5000) {
    return PumpReal(
        [&] {
          // The dialog notices finished probes in OnUpdate, so a frame runs before each look at
          // the state. The result is false if the test is still running after ms.
          dialog_->OnUpdate(0);
          return !dialog_->lobbyTestRunning();
        },
        ms);
  }
};

TEST_F(ServerBoxTest, LabelsAndEntries) {
  OpenWith({Server(1, "电信", 1), Server(2, "网通", 2), Server(3, "电信", 3, 4)});
  EXPECT_TRUE(dialog_->IsAutoServerLabel(kAuto));
  // The label is compared exactly: one trailing space makes it an ordinary name.
  EXPECT_FALSE(dialog_->IsAutoServerLabel("自动检测服务器 "));
  signin::ServerEntry entry;
  // The same name stands in areas 3 and 4, and the area decides between ids 1 and 3. The lookup
  // also finds servers of an area that the box does not list.
  ASSERT_EQ(dialog_->FindServerEntry(4, "电信", &entry), 1);
  EXPECT_EQ(entry.id, 3);
  ASSERT_EQ(dialog_->FindServerEntry(3, "电信", &entry), 1);
  EXPECT_EQ(entry.id, 1);
  EXPECT_EQ(dialog_->FindServerEntry(3, "网通 ", &entry), 0);
}

TEST_F(ServerBoxTest, StatusTextIsLoggedAsItStands) {
  OpenWith({});
  // The text itself contains format signs. It must reach the status and the log unchanged, so it
  // may be formatted once as an argument but not used as a format afterwards.
  EXPECT_EQ(dialog_->SetStatusText("%s", "100%s %d"), 1);
  EXPECT_EQ(dialog_->statusText(), "100%s %d");
  EXPECT_EQ(Logged("100%s %d"), 1);
}

TEST_F(ServerBoxTest, FasterPeerIsChosenAndConnected) {
  auto slow = signin_test::StartHandshakePeer(400);
  auto fast = signin_test::StartHandshakePeer(25);
  OpenWith({Server(1, "slow", slow->port()), Server(2, "fast", fast->port())});
  dialog_->StartLobbyServerTest();
  ASSERT_EQ(dialog_->lobbyProbes().size(), 2u);
  ASSERT_TRUE(RunLobbyTest());
  // The measured time as it was shown: the connect that follows at once
  // shows its own lines.
  const std::string log = signin_test::LoggedText().substr(logStart_);
  // Cut at logStart_, so a line logged before this test cannot match.
  std::smatch shown;
  ASSERT_TRUE(std::regex_search(log, shown, std::regex("\\] <([0-9]+)> (\\S+)"))) << log;
  EXPECT_EQ(shown[2].str(), "127.0.0.1");
  const unsigned long measured = std::stoul(shown[1].str());
  // The fast peer waits 25 ms and the slow one 400, so a time between the two can only be the fast
  // peer's.
  EXPECT_GE(measured, 25u);
  EXPECT_LT(measured, 400u);
  EXPECT_EQ(dialog_->selectedServer().id, 2);
  // The choice is also entered as the last used server, not only selected for this login.
  EXPECT_EQ(dialog_->loginSettings().lastServerId, 2);
  EXPECT_EQ(Logged("测试服务器完成！"), 1);
  EXPECT_EQ(Logged("SIGNINPANEL => Connect: 127.0.0.1 " + std::to_string(fast->port())), 1);
  // The login socket reaches the fast peer: its second session.
  ASSERT_TRUE(fast->recorder().WaitFor(Protocol::V10::EncryptVer, std::chrono::milliseconds(3000)).has_value());
  // The probe was the first session and the login is the second. The slow peer saw its probe and
  // nothing more.
  EXPECT_TRUE(PumpReal([&] { return fast->sessions_started() == 2; }));
  EXPECT_EQ(slow->sessions_started(), 1);
}

TEST_F(ServerBoxTest, AProbeThatFailsAtOnceDoesNotEndTheTest) {
  // The 400 ms delay keeps this probe open while the other one fails, which leaves time to look at
  // the dialog in between.
  auto measured = signin_test::StartHandshakePeer(400);
  OpenWith({Server(1, "refused", peers::RefusedPort()), Server(2, "answers", measured->port())});
  dialog_->StartLobbyServerTest();
  const ServerLineTest& refused = *dialog_->lobbyProbes()[0].probe;
  ASSERT_TRUE(PumpReal([&] {
    dialog_->OnUpdate(0);
    return refused.finished();
  }));
  EXPECT_EQ(refused.state(), ServerLineTest::kFailed);
  // One more frame after the failure, so the dialog has surely seen the failed probe before the
  // test is expected to be still running.
  dialog_->OnUpdate(0);
  EXPECT_TRUE(dialog_->lobbyTestRunning());
  ASSERT_TRUE(RunLobbyTest());
  EXPECT_EQ(dialog_->selectedServer().id, 2);
  // The measured time was shown (the login that follows soon shows its own
  // lines).
  const std::string log = signin_test::LoggedText().substr(logStart_);
  EXPECT_TRUE(std::regex_search(log, std::regex("\\] <[0-9]+> 127\\.0\\.0\\.1"))) << log;
}

TEST_F(ServerBoxTest, EveryProbeFailing) {
  // No probe gives a time, so the test ends without a choice: the selected server keeps id 0 and
  // the user is asked to pick one.
  OpenWith({Server(1, "a", peers::RefusedPort()), Server(2, "b", peers::RefusedPort())});
  dialog_->StartLobbyServerTest();
  ASSERT_TRUE(RunLobbyTest());
  EXPECT_EQ(dialog_->statusText(), "检测失败，请选择服务器！");
  EXPECT_EQ(dialog_->selectedServer().id, 0);
  EXPECT_EQ(Logged("检测失败，请选择服务器！"), 1);
}

TEST_F(ServerBoxTest, TimeLimitOnTheTestClockAndTheStatusOfEveryFrame) {
  peers::LoopbackServer silent([](int fd) { peers::ReadToEnd(fd, 20000); });
  OpenWith({Server(1, "silent", silent.port())}, "AutoTestServerTimeOut=5\r\n");
  engine::UpdateTimer::Instance().Stop();
  // Set before the start, so that the start time is taken from the test clock. The wait for the
  // peer below does not move it.
  platform::clock::SetTestClock(1000000, 0);
  dialog_->StartLobbyServerTest();
  ASSERT_TRUE(PumpReal([&] { return silent.accepted() == 1; }));
  // The same text may have been logged by the start and while waiting, so the checks count from
  // here.
  const int before = Logged("正在测试服务器线路....");
  // The limit of 5 is compared in whole seconds: 5999 ms still counts as 5 and the test goes on,
  // and the one millisecond added below makes it 6.
  platform::clock::Advance(5999);
  for (int i = 0; i < 3; ++i) dialog_->OnUpdate(0);
  EXPECT_TRUE(dialog_->lobbyTestRunning());
  EXPECT_EQ(dialog_->statusText(), "正在测试服务器线路....");
  EXPECT_EQ(Logged("正在测试服务器线路....") - before, 3);
  platform::clock::Advance(1);
  dialog_->OnUpdate(0);
  EXPECT_FALSE(dialog_->lobbyTestRunning());
  // The frame that ends the test logs the running text once more before it finds the limit passed,
  // which makes four.
  EXPECT_EQ(Logged("正在测试服务器线路....") - before, 4);
  EXPECT_EQ(Logged("检测超时，请选择服务器！"), 1);
  // The timeout text was logged, but the failure text is set after it and is the one that remains.
  EXPECT_EQ(dialog_->statusText(), "检测失败，请选择服务器！");
  // The probes stay until the next start or stop.
  EXPECT_EQ(dialog_->lobbyProbes().size(), 1u);
  dialog_->StopLobbyServerTest();
  EXPECT_TRUE(dialog_->lobbyProbes().empty());
}

// ---- game servers ----------------------------------------------------------------

class GameTest : public ServerBoxTest {
 protected:
  void SetUp() override {
    ServerBoxTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // One old entry in each list, so a test can tell whether publishing replaces the lists or adds
    // to them.
    catalog_->AddTestedServer(GameServerEntry{77, 0, 0, 0, 0, "stale", "", ""});
    catalog_->AddServer(GameServerEntry{78, 0, 0, 0, 0, "stale", "", ""});
  }
  std::vector<int> Ids(const std::list<GameServerEntry>& list) const {
    std::vector<int> out;
    for (const GameServerEntry& e : list) out.push_back(e.id);
    return out;
  }
  // The dialog is given only the plain pointer. As a member the object outlives TearDown, and so
  // the dialog's use of it.
  std::unique_ptr<GameCatalogObject> catalog_ = catalog::CreateCatalogObject();
};

TEST_F(GameTest, FinishedProbesReachTheCatalogue) {
  auto answers = signin_test::StartHandshakePeer(25);
  OpenWith({}, "AutoTestServerTimeOut=5\r\n");
  // Must come before PublishGameServers, which writes to the catalogue at once.
  dialog_->SetGameCatalog(catalog_.get());
  signin::ServerLists& lists = dialog_->serverLists();
  lists.testServers = {GameServerEntry{1, 0, 0, 0, answers->port(), "127.0.0.1", "answers", ""},
                       GameServerEntry{2, 0, 0, 0, peers::RefusedPort(), "127.0.0.1", "refused", ""}};
  lists.gameServers = {GameServerEntry{5, 0, 0, 0, 9, "g5", "", ""}, GameServerEntry{6, 0, 0, 0, 9, "g6", "", ""}};
  dialog_->PublishGameServers();
  // The game servers are there immediately and in order, and the old entry 78 is gone. The tested
  // list has lost 77 and stays empty until probes finish.
  EXPECT_EQ(Ids(catalog_->GetServerList()), (std::vector<int>{5, 6}));
  EXPECT_TRUE(catalog_->GetTestedServers().empty());
  ASSERT_TRUE(dialog_->gameTestRunning());
  ASSERT_TRUE(PumpReal([&] {
    dialog_->OnUpdate(0);
    return !dialog_->gameTestRunning();
  }));
  std::vector<int> tested = Ids(catalog_->GetTestedServers());
  // Servers are handed over as their probes finish, and the refused one may well come first, so
  // the ids are sorted before comparing.
  std::sort(tested.begin(), tested.end());
  EXPECT_EQ(tested, (std::vector<int>{1, 2})) << "measured and failed alike";
  // A probe that has been handed over leaves the dialog's list, unlike one cut off by the limit,
  // as the next test shows.
  EXPECT_TRUE(dialog_->gameProbes().empty());
  EXPECT_EQ(Logged("测试游戏服务器完成！"), 1);
}

TEST_F(GameTest, PastTheLimitUnfinishedProbesStay) {
  peers::LoopbackServer silent([](int fd) { peers::ReadToEnd(fd, 20000); });
  OpenWith({}, "AutoTestServerTimeOut=5\r\n");
  dialog_->SetGameCatalog(catalog_.get());
  dialog_->serverLists().testServers = {GameServerEntry{1, 0, 0, 0, silent.port(), "127.0.0.1", "silent", ""}};
  engine::UpdateTimer::Instance().Stop();
  platform::clock::SetTestClock(1000000, 0);
  dialog_->PublishGameServers();
  ASSERT_TRUE(PumpReal([&] { return silent.accepted() == 1; }));
  // The same whole-second rule as in the lobby test: 5999 ms is within a limit of 5, 6000 ms is
  // past it.
  platform::clock::Advance(5999);
  dialog_->OnUpdate(0);
  EXPECT_TRUE(dialog_->gameTestRunning());
  platform::clock::Advance(1);
  dialog_->OnUpdate(0);
  EXPECT_FALSE(dialog_->gameTestRunning());
  EXPECT_EQ(Logged("测试游戏服务器超时！"), 1);
  // The silent server's probe did not finish, so it stays with the dialog and the server is not
  // handed to the catalogue. That list is empty because publishing removed the old entry 77.
  EXPECT_EQ(dialog_->gameProbes().size(), 1u);
  EXPECT_TRUE(catalog_->GetTestedServers().empty());
}

TEST_F(GameTest, NoTestServersClearsTheCatalogueListsOnly) {
  OpenWith({});
  dialog_->SetGameCatalog(catalog_.get());
  dialog_->serverLists().testServers.clear();
  dialog_->serverLists().gameServers = {GameServerEntry{5, 0, 0, 0, 9, "g5", "", ""}};
  dialog_->PublishGameServers();
  EXPECT_TRUE(catalog_->GetTestedServers().empty());
  // Game server 5 is in the dialog's lists, yet it is not published: without servers to test,
  // publishing empties both catalogue lists and starts no probes.
  EXPECT_TRUE(catalog_->GetServerList().empty());
  EXPECT_FALSE(dialog_->gameTestRunning());
  EXPECT_TRUE(dialog_->gameProbes().empty());
}

}  // namespace
