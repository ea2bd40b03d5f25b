// The static file server: the folder served exactly, the answer rules, the
// root that nothing escapes, and the http-peer program with its record.
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <json/json.h>

#include "peers/http_responder.h"
#include "peers/loopback.h"
#include "program_support.h"

namespace {

using namespace peers;
using peers_test::Spawn;
using peers_test::TempDir;
using peers_test::WaitExit;
using peers_test::WaitForPortFile;

std::string Fetch(uint16_t port, const std::string& request) {
  const platform::UniqueFd fd(ConnectLoopback(port));
  if (!fd || !WriteAll(fd.get(), request)) return "";
  return ReadToEnd(fd.get(), 3000);
}

std::string Get(uint16_t port, const std::string& target, const std::string& method = "GET") {
  return Fetch(port, method + " " + target + " HTTP/1.1\r\nHost: x\r\n\r\n");
}

std::string Body(const std::string& answer) {
  const size_t at = answer.find("\r\n\r\n");
  return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

std::string Binary(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  return bytes;
}

class HttpPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = TempDir("http-peer-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_ / "root" / "Update" / "Games");
    Write("root/Update/Games/list.xml", "<list/>");
    Write("root/blob.bin", Binary(70000));
    Write("secret.txt", "outside the root");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::filesystem::path dir_;
};

TEST_F(HttpPeerTest, ServesBytesExactlyAndHeadWithLength) {
  // A request's bytes are recorded once its connection has closed, which
  // may come after the client has read the whole answer.
  std::mutex lock;
  std::condition_variable answered_cv;
  size_t answered = 0;
  HttpResponder server;
  server.ServeFolder((dir_ / "root").string());
  server.SetAnsweredObserver([&](const peers::HttpRequest&) {
    std::lock_guard<std::mutex> g(lock);
    ++answered;
    answered_cv.notify_all();
  });
  const std::string answer = Get(server.port(), "/blob.bin?x=1");
  EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u);
  EXPECT_NE(answer.find("Content-Length: 70000\r\n"), std::string::npos);
  EXPECT_EQ(Body(answer), Binary(70000));
  const std::string head = Get(server.port(), "/Update/Games/list.xml", "HEAD");
  EXPECT_NE(head.find("Content-Length: 7\r\n"), std::string::npos);
  EXPECT_EQ(Body(head), "");
  EXPECT_EQ(Body(Get(server.port(), "/Update//Games/./list.xml")), "<list/>");
  EXPECT_EQ(Get(server.port(), "/Update", "GET").rfind("HTTP/1.1 404 ", 0), 0u);
  {
    std::unique_lock<std::mutex> g(lock);
    ASSERT_TRUE(answered_cv.wait_for(g, std::chrono::seconds(10), [&] { return answered == 4; })) << answered;
  }
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].query, "x=1");
  EXPECT_EQ(requests[0].bytes_sent, 70000);
  EXPECT_EQ(server.Hits().at("/blob.bin"), 1);
}

TEST_F(HttpPeerTest, NothingOutsideTheRootIsServed) {
  std::filesystem::create_symlink(dir_ / "secret.txt", dir_ / "root" / "link.txt");
  HttpResponder server;
  server.ServeFolder((dir_ / "root").string());
  for (const char* target : {"/../secret.txt", "/Update/../../secret.txt", "/%2e%2e/secret.txt",
                             "/Update/%2E%2E/%2E%2E/secret.txt", "/..%5Csecret.txt", "/link.txt", "/%zz"}) {
    const std::string answer = Get(server.port(), target);
    EXPECT_EQ(answer.rfind("HTTP/1.1 404 ", 0), 0u) << target;
    EXPECT_EQ(answer.find("outside the root"), std::string::npos) << target;
  }
}

TEST_F(HttpPeerTest, RulesShapeTheAnswer) {
  HttpResponder server;
  server.ServeFolder((dir_ / "root").string());
  HttpRule cut;
  cut.cut = 1000;
  server.Rule("/blob.bin", cut);
  const std::string answer = Get(server.port(), "/blob.bin");
  EXPECT_NE(answer.find("Content-Length: 70000\r\n"), std::string::npos);
  EXPECT_EQ(Body(answer), Binary(1000));

  HttpRule status;
  status.status = 503;
  server.Rule("/Update/Games/list.xml", status);
  EXPECT_EQ(Get(server.port(), "/Update/Games/list.xml").rfind("HTTP/1.1 503 ", 0), 0u);

  HttpRule corrupt;
  corrupt.corrupt_offset = 3;
  server.Rule("/blob.bin", corrupt);
  std::string expected = Binary(70000);
  expected[3] ^= static_cast<char>(0xFF);
  EXPECT_EQ(Body(Get(server.port(), "/blob.bin")), expected);

  HttpRule refuse;
  refuse.refuse = true;
  server.Rule("/blob.bin", refuse);
  EXPECT_EQ(Get(server.port(), "/blob.bin"), "");

  HttpRule slow;
  slow.bytes_per_second = 100000;
  slow.delay_ms = 50;
  server.Rule("/blob.bin", slow);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Body(Get(server.port(), "/blob.bin")), Binary(70000));
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));

  HttpRule stall;
  stall.stall = 10;
  server.Rule("/blob.bin", stall);
  const platform::UniqueFd fd(ConnectLoopback(server.port()));
  ASSERT_TRUE(WriteAll(fd.get(), "GET /blob.bin HTTP/1.1\r\n\r\n"));
  // The first 10 bytes come, then the link stays open: each read ends at
  // its time, not at the link's end (a loaded machine may take several).
  std::string partial;
  for (int read = 0; read < 40 && Body(partial).size() < 10; ++read) partial += ReadToEnd(fd.get(), 300);
  EXPECT_EQ(Body(partial), Binary(10));
  server.Stop();
  EXPECT_EQ(server.Hits().at("/blob.bin"), 5);
}

TEST_F(HttpPeerTest, RulesFromJson) {
  HttpResponder server;
  std::string error;
  EXPECT_FALSE(server.LoadRules("[1]", &error));
  EXPECT_FALSE(server.LoadRules("{\"nopath\": {}}", &error));
  ASSERT_TRUE(server.LoadRules("{\"/blob.bin\": {\"cut\": 5}}", &error)) << error;
  server.ServeFolder((dir_ / "root").string());
  EXPECT_EQ(Body(Get(server.port(), "/blob.bin")), Binary(5));
}

TEST_F(HttpPeerTest, ProgramServesAndRecords) {
  EXPECT_EQ(WaitExit(Spawn({HTTP_PEER_PATH, "--root", (dir_ / "root").string(), "--port-file",
                            (dir_ / "port").string(), "--record", (dir_ / "r.jsonl").string(), "--bind",
                            "0.0.0.0"})),
            2);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "port"));
  Write("rules.json", "{\"/blob.bin\": {\"cut\": 100}}");
  const pid_t pid = Spawn({HTTP_PEER_PATH, "--root", (dir_ / "root").string(), "--rules", (dir_ / "rules.json").string(),
                           "--port-file", (dir_ / "port").string(), "--record", (dir_ / "r.jsonl").string()});
  const uint16_t port = WaitForPortFile(dir_ / "port");
  ASSERT_NE(port, 0);
  EXPECT_EQ(Body(Get(port, "/Update/Games/list.xml?v=7&k=Game")), "<list/>");
  const std::string cut = Get(port, "/blob.bin");
  EXPECT_NE(cut.find("Content-Length: 70000\r\n"), std::string::npos);
  EXPECT_EQ(Body(cut).size(), 100u);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitExit(pid), 0);
  std::vector<Json::Value> records = peers_test::ReadJsonLines(dir_ / "r.jsonl");
  ASSERT_EQ(records.size(), 2u);
  // A request is recorded once its answer is sent, so two quick requests
  // may be recorded in either order.
  if (records[0]["path"].asString() != "/Update/Games/list.xml") std::swap(records[0], records[1]);
  EXPECT_EQ(records[0]["query"].asString(), "v=7&k=Game");
  EXPECT_EQ(records[0]["path"].asString(), "/Update/Games/list.xml");
  EXPECT_EQ(records[0]["headers"]["host"].asString(), "x");
  EXPECT_EQ(records[1]["path"].asString(), "/blob.bin");
  EXPECT_EQ(records[1]["bytes_sent"].asInt(), 100);
}

}  // namespace
