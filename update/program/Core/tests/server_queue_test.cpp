#include "update/core/ServerQueue.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/crt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace update {
namespace {

std::vector<std::string> Drain(ServerQueue queue) {
  std::vector<std::string> out;
  for (std::string url = queue.NextServer(); !url.empty(); url = queue.NextServer()) out.push_back(url);
  return out;
}

class ServerQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::clock::SetTestClock(1000, 0); }
  void TearDown() override { platform::clock::UseRealClock(); }
  // Orders at many tick counts; the set of orders seen.
  std::set<std::vector<std::string>> OrdersOverTicks(const std::vector<DownloadServer>& servers, int type) {
    std::set<std::vector<std::string>> seen;
    for (int i = 0; i < 64; ++i) {
      platform::clock::Advance(1);
      seen.insert(Drain(ServerQueue(servers, type)));
    }
    return seen;
  }
};

TEST_F(ServerQueueTest, DistinctPingsKeepTheirOrder) {
  const std::vector<DownloadServer> servers = {
      {"", "http://c.example/", 0, 200}, {"", "http://a.example/", 0, 10}, {"", "http://b.example/", 0, 50}};
  const auto seen = OrdersOverTicks(servers, 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(*seen.begin(), (std::vector<std::string>{"http://a.example/", "http://b.example/", "http://c.example/"}));
}

TEST_F(ServerQueueTest, TiesDependOnTheTickCount) {
  const std::vector<DownloadServer> servers = {{"", "http://a.example/", 0, 10}, {"", "http://b.example/", 0, 25}};
  EXPECT_EQ(OrdersOverTicks(servers, 0).size(), 2u);
  // The same tick gives the same order.
  const auto first = Drain(ServerQueue(servers, 0));
  EXPECT_EQ(Drain(ServerQueue(servers, 0)), first);
}

TEST_F(ServerQueueTest, FastestFirstThenGroups) {
  const std::vector<DownloadServer> fast_address = {{"", "http://host.example/", 1, 80},
                                                    {"", "http://10.0.0.1/", 1, 20}};
  EXPECT_EQ(Drain(ServerQueue(fast_address, 1)), (std::vector<std::string>{"http://10.0.0.1/", "http://host.example/"}));
  const std::vector<DownloadServer> mixed = {{"", "http://10.0.0.9/", 2, 100},
                                             {"", "http://10.0.0.2/", 2, 10},
                                             {"", "http://10.0.0.5/", 1, 200},
                                             {"", "http://10.0.0.6/", 1, 300}};
  EXPECT_EQ(Drain(ServerQueue(mixed, 1)), (std::vector<std::string>{"http://10.0.0.2/", "http://10.0.0.5/",
                                                                     "http://10.0.0.6/", "http://10.0.0.9/"}));
}

TEST_F(ServerQueueTest, EmptyOneAndDuplicates) {
  ServerQueue empty({}, 0);
  EXPECT_EQ(empty.NextServer(), "");
  EXPECT_EQ(empty.CurrentServer(), "");
  ServerQueue one({{"", "http://only/", 0, 5}}, 0);
  EXPECT_EQ(one.NextServer(), "http://only/");
  EXPECT_EQ(one.NextServer(), "");
  const std::vector<DownloadServer> duplicates = {{"", "http://same/", 0, 1},
                                                  {"", "http://same/", 0, 100},
                                                  {"", "http://other/", 0, 200},
                                                  {"", "http://other/", 0, 300}};
  EXPECT_EQ(Drain(ServerQueue(duplicates, 0)),
            (std::vector<std::string>{"http://same/", "http://other/", "http://other/"}));
}

TEST_F(ServerQueueTest, EmptyFirstUrlTakesAMemberOfTheNextGroup) {
  const std::vector<DownloadServer> servers = {{"", "", 0, 1}, {"", "http://10.0.0.2/", 0, 100}};
  ServerQueue queue(servers, 0);
  EXPECT_EQ(queue.CurrentServer(), "http://10.0.0.2/");
  EXPECT_EQ(Drain(queue), (std::vector<std::string>{"http://10.0.0.2/"}));
}

TEST_F(ServerQueueTest, EqualPingsAlwaysEndWithEveryServerOnce) {
  std::vector<DownloadServer> servers;
  for (int i = 0; i < 50; ++i) servers.push_back({"", "http://s" + std::to_string(i) + ".example/", 0, 40});
  for (unsigned seed = 0; seed < 200; ++seed) {
    platform::clock::Advance(seed * 7 + 1);
    std::vector<std::string> order = Drain(ServerQueue(servers, 0));
    std::sort(order.begin(), order.end());
    std::vector<std::string> expected;
    for (const auto& s : servers) expected.push_back(s.url);
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(order, expected) << "seed " << seed;
  }
}

TEST(HasNoIpAddress, Table) {
  const std::pair<const char*, bool> cases[] = {
      {"http://10.0.0.1/", false}, {"host 192.168.1.20 x", false}, {"download-server", true},
      {"http://v1.2.example/", true}, {"999.999.999.999", true}, {"a9.99.99.9b", false}, {"", true},
  };
  for (const auto& [address, expected] : cases) EXPECT_EQ(HasNoIpAddress(address), expected) << address;
}

}  // namespace
}  // namespace update
