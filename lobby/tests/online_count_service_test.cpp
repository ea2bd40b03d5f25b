// The online-count service over the Network library against the HTTP
// responder of peers/ on 127.0.0.1: addresses, answers, the request pool
// and the thread the handler runs on.
#include "lobby/OnlineCountService.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "panel/GameCatalogObject.h"
#include "peers/http_responder.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/thread.h"
#include "test_support.h"
#include "transport_support.h"

namespace {

using outside_test::PumpFor;
using outside_test::PumpUntil;

// A receiver: only its id is read.
class Node : public CatalogNode {
 public:
  explicit Node(int32_t node_id) { id = node_id; }
  void SumPlayerCounts(int32_t) override {}
  int32_t HasChildren() override { return 0; }
  HTREEITEM InsertChildren(CTreeCtrl*, HTREEITEM, int32_t, int32_t) override { return 0; }
  void CloneChildrenInto(CatalogNode*) override {}
  void RemoveChild(CatalogNode*) override {}
};

struct Delivery {
  OnlineCountMap counts;
  CatalogNode* receiver;
  DWORD thread;
};

class RecordingHandler : public OnlineCountHandler {
 public:
  void OnOnlineCounts(OnlineCountMap& counts, CatalogNode* receiver) override {
    deliveries.push_back({counts, receiver, GetCurrentThreadId()});
  }
  std::vector<Delivery> deliveries;
};

class OnlineCountServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(transport_.loaded());
    service_.SetHandler(&handler_);
  }
  void TearDown() override {
    service_.CancelAll();
    service_.ReleaseAll();
  }
  void Answer(const std::string& text, int status = 200) { http_.Answer("/online", {status, "text/plain", text, {}}); }
  // Waits for the answers of `n` requests to have been handled.
  bool WaitDone(size_t requests) {
    return http_.WaitForRequests(requests, std::chrono::seconds(5)) &&
           PumpUntil([&] { return service_.PendingCount() == 0; }, 3000);
  }

  outside_test::Transport transport_;
  peers::HttpResponder http_;
  RecordingHandler handler_;
  OnlineCountService service_{transport_.factory};
  Node area_{0}, game_{40};
};

TEST_F(OnlineCountServiceTest, AnswersBecomeCountsForTheReceiver) {
  service_.AddServer(http_.Url("/online").c_str(), 1);
  struct Case {
    const char* what;
    std::string text;
    bool delivered;
    OnlineCountMap counts;
  } cases[] = {
      {"an identifier twice keeps its first count", "OK5:10:5:20", true, {{5, {5, 10}}}},
      {"an empty piece counts 0", "OK5::6:3", true, {{5, {5, 0}}, {6, {6, 3}}}},
      {"three pieces", "OK5:10:6", false, {}},
      {"two characters only", "OK", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handler_.deliveries.clear();
    service_.CancelAll();
    Answer(c.text);
    const size_t before = http_.RequestCount();
    ASSERT_EQ(service_.QueryOnlineCount(&area_, 3, 2), 1);
    ASSERT_TRUE(http_.WaitForRequests(before + 1, std::chrono::seconds(5)));
    PumpUntil([&] { return !handler_.deliveries.empty(); }, c.delivered ? 5000 : 300);
    if (!c.delivered) {
      EXPECT_TRUE(handler_.deliveries.empty());
      EXPECT_EQ(service_.PendingCount(), 1u);  // the request stays pending
      continue;
    }
    ASSERT_EQ(handler_.deliveries.size(), 1u);
    const Delivery& d = handler_.deliveries[0];
    EXPECT_EQ(d.receiver, &area_);
    EXPECT_EQ(d.thread, GetCurrentThreadId());
    ASSERT_EQ(d.counts.size(), c.counts.size());
    for (const auto& [id, count] : c.counts) {
      ASSERT_TRUE(d.counts.count(id)) << id;
      EXPECT_EQ(d.counts.at(id).id, count.id);
      EXPECT_EQ(d.counts.at(id).count, count.count);
    }
    EXPECT_EQ(service_.PendingCount(), 0u);
    EXPECT_EQ(service_.IdleCount(), 1u);
  }
}

TEST_F(OnlineCountServiceTest, AFailedAnswerDeliversNothing) {
  service_.AddServer(http_.Url("/online").c_str(), 1);
  Answer("OK5:10", 500);
  ASSERT_EQ(service_.QueryOnlineCount(&area_, 3, 2), 1);
  ASSERT_TRUE(http_.WaitForRequests(1, std::chrono::seconds(5)));
  PumpFor(300);
  EXPECT_TRUE(handler_.deliveries.empty());
  EXPECT_EQ(service_.PendingCount(), 1u);
}

TEST_F(OnlineCountServiceTest, AddressesCarryTheQueryPart) {
  service_.AddServer(http_.Url("/online").c_str(), 1);
  service_.AddServer(http_.Url("/online").c_str(), 2);
  Answer("OK40:7");
  platform::CaptureDebugOutput(true);
  ASSERT_EQ(service_.QueryOnlineCountEx(&game_, 3, 2), 1);
  ASSERT_EQ(service_.QueryOnlineCount(&area_, 1056, 1), 1);
  ASSERT_TRUE(WaitDone(2));
  const std::string log = platform::TakeDebugOutput();
  platform::CaptureDebugOutput(false);
  std::set<std::string> targets;  // the two requests run at once
  for (const peers::HttpRequest& r : http_.Requests()) targets.insert(r.target);
  EXPECT_EQ(targets, (std::set<std::string>{"/online?areaid=3&areatypeid=2&nodeid=40", "/online?areaid=1056&areatypeid=1"}));
  EXPECT_EQ(service_.CurrentAddress(), http_.Url("/online"));
  EXPECT_NE(log.find("QueryOnlineCountEx(3, 2): " + http_.Url("/online?areaid=3&areatypeid=2&nodeid=40")),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("QueryOnlineCount(1056, 1): "), std::string::npos) << log;
  EXPECT_EQ(handler_.deliveries.size(), 2u);
}

TEST_F(OnlineCountServiceTest, RequestsAreReusedInTheOrderTheirAnswersCame) {
  service_.AddServer(http_.Url("/online").c_str(), 1);
  http_.Answer("/online", {200, "text/plain", "OK1:1", {}, 400});
  std::vector<WebRequest*> made;
  // A factory that records the requests the transport gives.
  static QTPInterfaceFn real;
  static std::vector<WebRequest*>* record;
  real = transport_.factory;
  record = &made;
  OnlineCountService service([](DWORD kind, DWORD reserved) -> void* {
    void* request = real(kind, reserved);
    record->push_back(static_cast<WebRequest*>(request));
    return request;
  });
  service.SetHandler(&handler_);
  service.AddServer(http_.Url("/online").c_str(), 1);
  ASSERT_EQ(service.QueryOnlineCount(&area_, 1, 1), 1);  // answered after 400 ms
  ASSERT_TRUE(http_.WaitForRequests(1, std::chrono::seconds(5)));
  http_.Answer("/online", {200, "text/plain", "OK2:2", {}});
  ASSERT_EQ(service.QueryOnlineCount(&game_, 1, 1), 1);  // answered at once
  ASSERT_EQ(made.size(), 2u);
  ASSERT_TRUE(PumpUntil([&] { return service.PendingCount() == 0; }, 5000));
  ASSERT_EQ(handler_.deliveries.size(), 2u);
  EXPECT_EQ(handler_.deliveries[0].receiver, &game_);  // the second answer came first
  EXPECT_EQ(handler_.deliveries[1].receiver, &area_);
  EXPECT_EQ(service.IdleCount(), 2u);
  // The next two queries take the idle requests, second first; none is made.
  ASSERT_EQ(service.QueryOnlineCount(&area_, 1, 1), 1);
  ASSERT_EQ(service.QueryOnlineCount(&area_, 1, 1), 1);
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(service.IdleCount(), 0u);
  EXPECT_EQ(service.PendingCount(), 2u);
  // CancelAll releases the pending ones; their answers never come.
  service.CancelAll();
  EXPECT_EQ(service.PendingCount(), 0u);
  PumpFor(200);
  EXPECT_EQ(handler_.deliveries.size(), 2u);
  EXPECT_EQ(service.ReleaseAll(), 1);
}

TEST_F(OnlineCountServiceTest, WithoutAServerOrARequest) {
  // No centre: the address is the query part alone (the transport refuses it).
  ASSERT_EQ(service_.QueryOnlineCount(&area_, 3, 2), 1);
  EXPECT_EQ(service_.CurrentAddress(), "");
  EXPECT_EQ(service_.PendingCount(), 1u);
  EXPECT_EQ(service_.QueryOnlineCount(nullptr, 3, 2), 0);
  // A factory without requests: 0, nothing logged.
  OnlineCountService none([](DWORD, DWORD) -> void* { return nullptr; });
  none.SetHandler(&handler_);
  none.AddServer(http_.Url("/online").c_str(), 1);
  platform::CaptureDebugOutput(true);
  EXPECT_EQ(none.QueryOnlineCount(&area_, 3, 2), 0);
  EXPECT_EQ(none.QueryOnlineCountEx(&game_, 3, 2), 0);
  EXPECT_EQ(platform::TakeDebugOutput(), "");
  platform::CaptureDebugOutput(false);
  EXPECT_EQ(none.PendingCount(), 0u);
}

}  // namespace
