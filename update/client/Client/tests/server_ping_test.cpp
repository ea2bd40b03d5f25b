#include "update/client/ServerPing.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/kernel/debug.h"
#include "platform/kernel/sync.h"
#include "platform/kernel/owned.h"
#include "test_files.h"
#include "utility/LogRecord.h"

namespace {

using namespace update;

// The trace goes to the debugger output, which the tests read.
class TraceToDebugger : public ::testing::Environment {
 public:
  void SetUp() override {
    utility::ConfigureLogFile(nullptr, utility::LogToDebugger, utility::LockInProcess, utility::KeepOldLogFile);
  }
};
const auto* const g_trace = ::testing::AddGlobalTestEnvironment(new TraceToDebugger);

// Answers each echo by the destination's table of round trips (-1: no answer).
class TableTransport : public platform::icmp::EchoTransport {
 public:
  explicit TableTransport(std::function<platform::icmp::EchoReply(const platform::icmp::EchoRequest&)> answer)
      : answer_(std::move(answer)) {}
  platform::icmp::EchoReply Echo(const platform::icmp::EchoRequest& request) override { return answer_(request); }

 private:
  std::function<platform::icmp::EchoReply(const platform::icmp::EchoRequest&)> answer_;
};

class ServerPingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::icmp::SetTransportFactory([this] {
      return std::make_unique<TableTransport>([this](const platform::icmp::EchoRequest& request) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++echoes_[request.destination];
        platform::icmp::EchoReply reply;
        auto& times = answers_[request.destination];
        const int index = echoes_[request.destination] - 1;
        const int time = index < static_cast<int>(times.size()) ? times[index] : -1;
        if (time >= 0) {
          reply.status = IP_SUCCESS;
          reply.from = request.destination;
          reply.round_trip_ms = static_cast<ULONG>(time);
          reply.ttl = 64;
        }
        return reply;
      });
    });
    stop_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  }
  void TearDown() override { platform::icmp::SetTransportFactory(nullptr); }

  static IPAddr Network(const char* dotted) { return platform::icmp::InetAddr(dotted); }

  std::mutex mutex_;
  std::map<IPAddr, std::vector<int>> answers_;
  std::map<IPAddr, int> echoes_;
  platform::OwnedHandle stop_;
};

TEST_F(ServerPingTest, FourEchoesGiveTheMeanAndZeroMillisecondsGiveTheMarker) {
  answers_[Network("10.0.0.1")] = {0, 0, 0, 0};
  answers_[Network("10.0.0.2")] = {-1, -1, -1, 40};
  answers_[Network("10.0.0.3")] = {};
  ServerList list;
  list.servers = {{"", "http://10.0.0.1/a/", 1, 0},
                  {"", "http://10.0.0.2/", 1, 0},
                  {"", "http://10.0.0.1/a/", 2, 0},
                  {"", "http://10.0.0.3:8080/x", 1, 7}};
  ASSERT_TRUE(MeasureServers(list, stop_.get()));
  EXPECT_EQ(list.servers[0].ping, 262144);
  EXPECT_EQ(list.servers[1].ping, 49162);
  EXPECT_EQ(list.servers[2].ping, 262144);
  EXPECT_EQ(list.servers[3].ping, 65536);
  EXPECT_EQ(echoes_[Network("10.0.0.1")], 4);  // one address, pinged once
}

TEST_F(ServerPingTest, AStopBeforeTheEchoesKeepsTheOldPings) {
  SetEvent(stop_.get());
  ServerList list;
  list.servers = {{"", "http://10.0.0.1/", 1, 5}};
  EXPECT_TRUE(MeasureServers(list, stop_.get()));
  EXPECT_EQ(list.servers[0].ping, 5);
  EXPECT_TRUE(echoes_.empty());
}

TEST_F(ServerPingTest, WithoutIcmpNothingChanges) {
  platform::icmp::SetTransportFactory([] { return std::unique_ptr<platform::icmp::EchoTransport>(); });
  platform::CaptureDebugOutput(true);
  ServerList list;
  list.servers = {{"", "http://10.0.0.1/", 1, 5}};
  EXPECT_FALSE(MeasureServers(list, stop_.get()));
  EXPECT_EQ(list.servers[0].ping, 5);
  EXPECT_NE(platform::TakeDebugOutput().find("初始化Ping模块出错"), std::string::npos);
  platform::CaptureDebugOutput(false);
}

TEST(GetIpTest, NumbersMustBeDottedAndNamesAreResolved) {
  EXPECT_EQ(GetIP("http://1.2.3.4/x"), 0x01020304u);
  EXPECT_EQ(GetIP("http://1.2.3/x"), 0u);  // no look-up
  EXPECT_EQ(GetIP("http://localhost:81/"), 0x7F000001u);
  EXPECT_EQ(GetIP("http://nowhere.invalid/"), 0u);
  platform::CaptureDebugOutput(true);
  EXPECT_EQ(GetIP("not an address"), 0u);
  EXPECT_NE(platform::TakeDebugOutput().find("解析URL出错 URL:not an address"), std::string::npos);
  platform::CaptureDebugOutput(false);
}

TEST(ScheduleTest, TheFileHoldsTheServersInListOrderWithTheTime) {
  update_test::TempRoot root;
  const std::string path = root.System("Config\\serverschedule.xml");
  ASSERT_TRUE(SaveSchedule(path, {{"", "b", 1, 30}, {"", "a", 1, 65536}}, 1700000000));
  EXPECT_EQ(update_test::ReadFile(root.Linux("Config/serverschedule.xml")),
            "<?xml version=\"1.0\" encoding=\"gb2312\" ?>\n"
            "<serverpings version=\"1.0.0.0\" updatetime=\"1700000000\">\n"
            "    <server url=\"b\" ping=\"30\" />\n"
            "    <server url=\"a\" ping=\"65536\" />\n"
            "</serverpings>\n");
  std::map<std::string, int32_t> stored = {{"b", 1}};
  uint64_t time = 0;
  ASSERT_TRUE(LoadSchedule(path, &stored, &time));
  EXPECT_EQ(time, 1700000000u);
  EXPECT_EQ(stored, (std::map<std::string, int32_t>{{"a", 65536}, {"b", 1}}));  // a stored address keeps its ping
  EXPECT_FALSE(LoadSchedule(root.System("none.xml"), &stored, &time));

  ServerList list;
  list.servers = {{"", "a", 1, 0}, {"", "c", 1, 0}};
  ApplyStoredPings(list, stored);
  EXPECT_EQ(list.servers[0].ping, 65536);
  EXPECT_EQ(list.servers[1].ping, 65536);
  EXPECT_TRUE(ScheduleFresh(1000, 1000 + 3 * 3600, 3));
  EXPECT_FALSE(ScheduleFresh(1000, 1000 + 4 * 3600, 3));
  EXPECT_TRUE(ScheduleFresh(1000, 1000 + 86400 + 3600, 3));  // whole days do not count
}

}  // namespace
