// Web requests against a loopback HTTP server: answers and statuses, the
// time-out, refused addresses, replacing and releasing a request in flight.
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "peers/http_responder.h"
#include "peers/peer_server.h"
#include "platform/kernel/thread.h"
#include "test_support.h"
#include "transport_support.h"

namespace {

using namespace outside_test;
using namespace peers;

// One call into a sink, stored by value so that a test can check it after the callback has
// returned; `thread` is the thread the callback ran on.
struct Answer {
  WebRequest* request;
  int status;
  std::string text;
  DWORD extra;
  DWORD thread;
};

class AnswerSink : public WebRequestSink {
 public:
  // A null text is kept as "(null)", so it fails a comparison with "" instead of passing for an
  // empty answer.
  void OnResponse(WebRequest* request, int status, const char* text, DWORD extra) override {
    answers.push_back({request, status, text ? text : "(null)", extra, GetCurrentThreadId()});
  }
  std::vector<Answer> answers;
};

// A sink that takes the answer as bytes.
class BytesSink : public AnswerSink {
 public:
  // Building the string from pointer and length keeps zero bytes, which the text form in the base
  // class would stop at.
  void OnResponseData(WebRequest* request, int status, const char* data, size_t length, DWORD extra) override {
    answers.push_back({request, status, std::string(data, length), extra, GetCurrentThreadId()});
  }
};

// 3,000,000 bytes of every value, zero bytes among them.
std::string BinaryBody() {
  std::string body(3000000, '\0');
  // The values repeat every 251 bytes and start with 0, so zero bytes sit at 0, 251, 502 and so
  // on.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 7) % 251);
  return body;
}

// Answers GET requests by path: /counts, /away (to a file), /big, others
// missing; /slow never answers.
class HttpServer {
 public:
  HttpServer() {
    server_.Answer("/counts", {200, "text/plain", "OK1001:25:1002:7", {}});
    server_.Answer("/away", {302, "text/plain", "", {"Location: file:///etc/passwd"}});
    server_.Answer("/binary", {200, "application/octet-stream", BinaryBody(), {}});
    // One byte more than the bound, the smallest body that has to be refused.
    server_.Answer("/big", {200, "text/plain", std::string(kWebAnswerBound + 1, 'b'), {}});
    server_.Answer("/slow", {200, "text/plain", "", {}, -1});
  }
  std::string Url(const std::string& path) const { return server_.Url(path); }
  int requests() const { return static_cast<int>(server_.RequestCount()); }

 private:
  HttpResponder server_;
};

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(transport_.loaded()); }
  // Hands out a request that reports to `sink_` and is released by TearDown, so a test must not
  // release it itself. Null is passed on and not stored.
  WebRequest* NewRequest() {
    WebRequest* r = transport_.Request();
    if (r) {
      r->SetSink(&sink_);
      requests_.push_back(r);
    }
    return r;
  }
  // Runs before the fixture's members are destroyed, so the requests are let go while their sink
  // and transport still exist.
  void TearDown() override {
    for (auto* r : requests_) r->Release();
  }
  // Returns as soon as `n` answers are there; it does not notice further ones, which is why tests
  // pump a little longer before they count.
  bool WaitAnswers(size_t n, int ms = 5000) {
    return PumpUntil([&] { return sink_.answers.size() >= n; }, ms);
  }
  Transport transport_;
  AnswerSink sink_;
  std::vector<WebRequest*> requests_;
  HttpServer server_;
};

TEST_F(WebRequestTest, AnswersComeOnceOnTheCreatingThread) {
  const uint16_t refused = peers::RefusedPort();
  // `status` is the transport's result and `extra` the HTTP status: a good page gives 0 and 200, a
  // refused connection -7 and 0 because no HTTP answer came.
  struct Case {
    const char* what;
    std::string url;
    int status;
    std::string text;
    DWORD extra;
  } cases[] = {
      {"page", server_.Url("/counts"), 0, "OK1001:25:1002:7", 200},
      {"missing page", server_.Url("/missing"), 404, "", 404},
      {"answer past the bound", server_.Url("/big"), -23, "", 200},
      {"redirect to another scheme", server_.Url("/away"), -1, "", 302},
      {"refused port", "http://127.0.0.1:" + std::to_string(refused) + "/", -7, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink_.answers.clear();
    WebRequest* request = NewRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_TRUE(request->Get(c.url.c_str()));
    ASSERT_TRUE(WaitAnswers(1));
    // Gives a second answer time to arrive; without it the count of exactly one would be checked
    // too early to catch a repeat.
    PumpFor(20);
    ASSERT_EQ(sink_.answers.size(), 1u);
    const Answer& a = sink_.answers[0];
    EXPECT_EQ(a.request, request);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.text, c.text);
    EXPECT_EQ(a.extra, c.extra);
    EXPECT_EQ(a.thread, GetCurrentThreadId());
  }
}

TEST_F(WebRequestTest, OtherAddressesThanPlainHttpAreAnsweredSchemeRefused) {
  WebRequest* request = NewRequest();
  // A null address fails in the call itself, while the addresses below are accepted by Get and
  // refused through the sink.
  EXPECT_FALSE(request->Get(nullptr));
  for (const char* url : {"", "https://127.0.0.1/", "ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1/counts"}) {
    SCOPED_TRACE(url);
    sink_.answers.clear();
    ASSERT_TRUE(request->Get(url));
    ASSERT_TRUE(WaitAnswers(1));
    PumpFor(10);
    ASSERT_EQ(sink_.answers.size(), 1u);
    EXPECT_EQ(sink_.answers[0].status, -1);
    EXPECT_EQ(sink_.answers[0].text, "");
    EXPECT_EQ(sink_.answers[0].extra, 0u);
  }
  // No request reached the server, so the refusals were made before any HTTP request was sent to
  // it.
  EXPECT_EQ(server_.requests(), 0);
}

TEST_F(WebRequestTest, ABinaryBodyArrivesWholeAsBytesAndUpToItsFirstZeroAsText) {
  BytesSink bytes;
  WebRequest* as_bytes = NewRequest();
  // Replaces the fixture's sink, so the two requests for the same body report to different places.
  as_bytes->SetSink(&bytes);
  WebRequest* as_text = NewRequest();
  ASSERT_TRUE(as_bytes->Get(server_.Url("/binary").c_str()));
  ASSERT_TRUE(as_text->Get(server_.Url("/binary").c_str()));
  ASSERT_TRUE(PumpUntil([&] { return bytes.answers.size() == 1 && sink_.answers.size() == 1; }, 10000));
  const std::string body = BinaryBody();
  EXPECT_EQ(bytes.answers[0].status, 0);
  EXPECT_EQ(bytes.answers[0].text.size(), body.size());
  // Compared inside EXPECT_TRUE, so a mismatch does not print two bodies of 3,000,000 bytes.
  EXPECT_TRUE(bytes.answers[0].text == body);
  EXPECT_EQ(sink_.answers[0].status, 0);
  // Cut at the first zero byte as a C string is. The body's byte 0 is already zero, so the
  // expected text is empty.
  EXPECT_EQ(sink_.answers[0].text, std::string(body.c_str()));
}

TEST_F(WebRequestTest, ATimeOutReportsFailure) {
  WebRequest* request = NewRequest();
  {
    // The scope covers Get alone and ends before the wait, so the 300 ms can count only if they
    // are read by the time Get returns.
    SettingsFileScope settings("[Network]\r\nWebTimeoutMs=300\r\n");
    ASSERT_TRUE(request->Get(server_.Url("/slow").c_str()));
  }
  ASSERT_TRUE(WaitAnswers(1));
  EXPECT_EQ(sink_.answers[0].status, -28);
  EXPECT_EQ(sink_.answers[0].text, "");
}

TEST_F(WebRequestTest, ANewGetReplacesTheOneInFlight) {
  WebRequest* request = NewRequest();
  ASSERT_TRUE(request->Get(server_.Url("/slow").c_str()));
  // Waits until the server has seen the first request; otherwise the second Get might replace one
  // that had not gone out yet.
  ASSERT_TRUE(PumpUntil([&] { return server_.requests() == 1; }));
  ASSERT_TRUE(request->Get(server_.Url("/counts").c_str()));
  ASSERT_TRUE(WaitAnswers(1));
  PumpFor(50);
  ASSERT_EQ(sink_.answers.size(), 1u);
  EXPECT_EQ(sink_.answers[0].text, "OK1001:25:1002:7");
}

TEST_F(WebRequestTest, AReleasedRequestNeverAnswers) {
  // Taken from the transport directly and not through NewRequest, since TearDown would otherwise
  // release it a second time.
  WebRequest* request = transport_.Request();
  request->SetSink(&sink_);
  ASSERT_TRUE(request->Get(server_.Url("/slow").c_str()));
  ASSERT_TRUE(PumpUntil([&] { return server_.requests() == 1; }));
  request->Release();
  // A later request that does complete shows that answers are still delivered, so the silence of
  // the released one means something.
  WebRequest* other = NewRequest();
  ASSERT_TRUE(other->Get(server_.Url("/counts").c_str()));
  ASSERT_TRUE(WaitAnswers(1));
  PumpFor(20);
  ASSERT_EQ(sink_.answers.size(), 1u);
  EXPECT_EQ(sink_.answers[0].request, other);
}

}  // namespace
