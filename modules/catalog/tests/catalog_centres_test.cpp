// Download and online centres, and the server lists the login module fills.
#include "catalog_fixture.h"

#include "panel/GameServerEntry.h"
#include "platform/kernel/clock.h"

#include <cstring>
#include <set>

namespace catalog_test {
namespace {

// Fixes the tick at 5000 for each test, because the picks depend on it, and returns to the real
// clock afterwards.
class CatalogCentres : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    platform::clock::SetTestClock(5000, 0);
  }
  void TearDown() override {
    platform::clock::UseRealClock();
    CatalogTest::TearDown();
  }
  // The addresses picked for `type` over 64 successive ticks.
  std::set<std::string> Picks(int32_t type) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
      char buffer[64] = {};
      // The size passed leaves the last byte of the zeroed buffer alone, so strlen below stays
      // within it.
      int32_t length = catalog_->PickDownloadCenter(type, buffer, sizeof buffer - 1);
      EXPECT_EQ(length, static_cast<int32_t>(std::strlen(buffer)));
      seen.insert(buffer);
      std::string url;
      int32_t url_length = catalog_->PickOnlineCenter(url, type);
      EXPECT_EQ(url_length, static_cast<int32_t>(url.size()));
      // The prefix keeps both sorts of pick apart in the one set.
      seen.insert("online " + url);
      // Without this step all 64 rounds would see the same tick and pick the same address.
      platform::clock::Advance(1);
    }
    return seen;
  }
};

TEST_F(CatalogCentres, PicksFollowTheNetworkTypeAndTheTick) {
  catalog_->AddDownloadCenter("http://a1/", 1);
  catalog_->AddDownloadCenter("http://b1/", 1);
  catalog_->AddDownloadCenter("http://c3/", 3);
  ASSERT_EQ(catalog_->GetDownloadCenters().size(), 3u);
  const DownloadCenter& added = catalog_->GetDownloadCenters()[2];
  EXPECT_EQ(added.id, 0);
  EXPECT_EQ(added.networkType, 3);
  EXPECT_EQ(added.keyword, "");
  EXPECT_EQ(added.address, "http://c3/");
  catalog_->GetOnlineCenters().push_back({1, 1, "http://o1/"});
  catalog_->GetOnlineCenters().push_back({2, 3, "http://o3/"});

  // Types 1 and 3 have centres of their own and get only those. No centre has type 2, so it draws
  // from the whole list, just as type 0 does.
  struct Case {
    int32_t type;
    std::set<std::string> picks;
  } cases[] = {
      {0, {"http://a1/", "http://b1/", "http://c3/", "online http://o1/", "online http://o3/"}},
      {1, {"http://a1/", "http://b1/", "online http://o1/"}},
      {3, {"http://c3/", "online http://o3/"}},
      {2, {"http://a1/", "http://b1/", "http://c3/", "online http://o1/", "online http://o3/"}},
  };
  // The sets must be equal, so each candidate has to turn up within 64 ticks and no other address
  // may. The clock runs on between cases: the first covers ticks 5000 to 5063, the second starts
  // at 5064.
  for (const Case& c : cases) EXPECT_EQ(Picks(c.type), c.picks) << c.type;

  // One tick, one seed, one centre; a null buffer still gives the length.
  char first[64] = {}, second[64] = {};
  // The clock stands still from here on, so repeated picks must agree.
  catalog_->PickDownloadCenter(0, first, sizeof first);
  catalog_->PickDownloadCenter(0, second, sizeof second);
  EXPECT_STREQ(first, second);
  EXPECT_EQ(catalog_->PickDownloadCenter(0, nullptr, 0), static_cast<int32_t>(std::strlen(first)));
  std::string a, b;
  catalog_->PickOnlineCenter(a, 0);
  catalog_->PickOnlineCenter(b, 0);
  EXPECT_EQ(a, b);

  catalog_->ClearDownloadCenters();
  // Filled beforehand, so the empty string expected below proves that the call writes a terminator
  // even when the list is empty.
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(catalog_->PickDownloadCenter(0, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  catalog_->GetOnlineCenters().clear();
  std::string url = "stale";
  EXPECT_EQ(catalog_->PickOnlineCenter(url, 1), 0);
  EXPECT_EQ(url, "");
}

TEST_F(CatalogCentres, ServerListsKeepCopiesInOrderAndSurviveClear) {
  GameServerEntry server;
  for (int id = 1; id <= 3; ++id) {
    server.id = id;
    server.host = "10.0.0." + std::to_string(id);
    server.name = "服务器" + std::to_string(id);
    catalog_->AddTestedServer(server);
    catalog_->AddServer(server);
  }
  server.host = "changed";
  catalog_->Clear();
  std::vector<int32_t> ids;
  for (const GameServerEntry& s : catalog_->GetTestedServers()) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(catalog_->GetServerList().back().host, "10.0.0.3");
  EXPECT_EQ(catalog_->GetServerList().size(), 3u);
  // The two lists are separate: emptying the tested servers leaves the three in the server list.
  catalog_->ClearTestedServers();
  EXPECT_TRUE(catalog_->GetTestedServers().empty());
  EXPECT_EQ(catalog_->GetServerList().size(), 3u);
  catalog_->ClearServerList();
  EXPECT_TRUE(catalog_->GetServerList().empty());
}

}  // namespace
}  // namespace catalog_test
