// Ajax against the loopback HTTP peer, with the test thread pumping its
// messages as a window thread does.
#include "update/qrlib/Ajax.h"

#include "peers/http_responder.h"
#include "platform/kernel/thread.h"
#include "platform/user/winuser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace update::qrlib {
namespace {

// One delivery as the sink saw it. The thread id is kept so that a test can tell on which thread
// the callback ran.
struct Answer {
  std::string text;
  DWORD thread = 0;
};

class RecordingSink : public AjaxSink {
 public:
  // Appends without checking for repeats, so a second delivery shows up as a larger count.
  void OnResponse(const std::string& text) override { answers.push_back({text, GetCurrentThreadId()}); }
  std::vector<Answer> answers;
};

// Dispatches this thread's messages for `ms` of real time.
void PumpFor(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    MSG msg{};
    // Empties the queue on every round; the short sleep after it keeps the outer loop from
    // spinning while nothing is waiting.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Pumps until the sink holds `count` answers (or 5 s pass), then a little
// longer to catch a second delivery.
void PumpUntil(const RecordingSink& sink, size_t count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sink.answers.size() < count && std::chrono::steady_clock::now() < until) PumpFor(10);
  // Runs even when the answer came at once. Without it a duplicate that arrives later would go
  // unseen by the checks for exactly one answer.
  PumpFor(150);
}

class AjaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answers are registered by path alone; the first test asks for "/ok?k=1" and still gets this
    // body.
    server_.Answer("/ok", {200, "text/xml", "<version>7</version>"});
    server_.Answer("/slow", {200, "text/plain", "late", {}, -1});
    server_.Answer("/redirect", {302, "text/plain", "", {"Location: /ok"}});
    // One byte above the limit here and exactly the limit below, so the two paths pin both sides
    // of the boundary.
    server_.Answer("/huge", {200, "text/plain", std::string(Ajax::kMaxAnswerBytes + 1, 'h')});
    server_.Answer("/limit", {200, "text/plain", std::string(Ajax::kMaxAnswerBytes, 'l')});
  }
  peers::HttpResponder server_;
  RecordingSink sink_;
};

TEST_F(AjaxTest, OkGivesTheBodyOnceOnTheCreatingThread) {
  Ajax ajax;
  ASSERT_TRUE(ajax.Init(&sink_));
  ASSERT_TRUE(ajax.Get(server_.Url("/ok?k=1")));
  PumpUntil(sink_, 1);
  // Has to be an ASSERT, since the next lines index answers[0].
  ASSERT_EQ(sink_.answers.size(), 1u);
  EXPECT_EQ(sink_.answers[0].text, "<version>7</version>");
  EXPECT_EQ(sink_.answers[0].thread, GetCurrentThreadId());
  const auto requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].headers.at("content-type"), "text/xml");
  EXPECT_EQ(requests[0].headers.at("cache-control"), "no-cache");
  EXPECT_EQ(requests[0].headers.at("if-modified-since"), "0");
}

// A failed request still calls the sink, with an empty text, so the caller is not left waiting.
// "/missing" has no registered answer, and "/redirect" points to "/ok": had it been followed, the
// text would be the version body instead of "".
TEST_F(AjaxTest, FailuresGiveAnEmptyTextOnce) {
  for (const char* path : {"/missing", "/redirect", "/huge"}) {
    // A fresh sink and Ajax for each path keep a late answer of one round out of the count of the
    // next.
    RecordingSink sink;
    Ajax ajax;
    ASSERT_TRUE(ajax.Init(&sink));
    ASSERT_TRUE(ajax.Get(server_.Url(path)));
    PumpUntil(sink, 1);
    ASSERT_EQ(sink.answers.size(), 1u) << path;
    EXPECT_EQ(sink.answers[0].text, "") << path;
  }
  RecordingSink sink;
  Ajax ajax;
  ASSERT_TRUE(ajax.Init(&sink));
  ASSERT_TRUE(ajax.Get(server_.Url("/limit")));
  PumpUntil(sink, 1);
  ASSERT_EQ(sink.answers.size(), 1u);
  // The limit is inclusive: a body of exactly kMaxAnswerBytes arrives whole.
  EXPECT_EQ(sink.answers[0].text.size(), Ajax::kMaxAnswerBytes);
}

TEST_F(AjaxTest, OnlyHttpAddressesStart) {
  Ajax ajax;
  EXPECT_FALSE(ajax.Get(server_.Url("/ok")));  // not initialised
  ASSERT_TRUE(ajax.Init(&sink_));
  // Refused addresses make Get return false and do not reach the sink either, which the pumping
  // below confirms.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "http:/"}) EXPECT_FALSE(ajax.Get(url)) << url;
  PumpFor(100);
  EXPECT_TRUE(sink_.answers.empty());
}

TEST_F(AjaxTest, NewGetAbandonsTheStalledRequest) {
  Ajax ajax;
  ASSERT_TRUE(ajax.Init(&sink_));
  ASSERT_TRUE(ajax.Get(server_.Url("/slow")));
  // Waits until the server has seen the first request, so the second Get really replaces one in
  // progress and not one that has yet to start.
  ASSERT_TRUE(server_.WaitForRequests(1, std::chrono::seconds(5)));
  ASSERT_TRUE(ajax.Get(server_.Url("/ok")));
  PumpUntil(sink_, 1);
  ASSERT_EQ(sink_.answers.size(), 1u);
  EXPECT_EQ(sink_.answers[0].text, "<version>7</version>");
}

TEST_F(AjaxTest, CloseDuringARequestDeliversNothing) {
  server_.Answer("/soon", {200, "text/plain", "soon", {}, 200});
  Ajax ajax;
  ASSERT_TRUE(ajax.Init(&sink_));
  ASSERT_TRUE(ajax.Get(server_.Url("/soon")));
  ASSERT_TRUE(server_.WaitForRequests(1, std::chrono::seconds(5)));
  // The request has reached the server but no messages were pumped since, so nothing can have been
  // delivered before Close.
  ajax.Close();
  PumpFor(500);
  EXPECT_TRUE(sink_.answers.empty());
  // Usable again after a new Init.
  ASSERT_TRUE(ajax.Init(&sink_));
  ASSERT_TRUE(ajax.Get(server_.Url("/ok")));
  PumpUntil(sink_, 1);
  EXPECT_EQ(sink_.answers.size(), 1u);
}

}  // namespace
}  // namespace update::qrlib
