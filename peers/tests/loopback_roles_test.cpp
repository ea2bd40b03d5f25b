// The HTTP responder and the proxies, in the test process and as roles of
// the peer-server program: answers by path with status, headers and delay,
// the record of requests, relaying through both proxy kinds.
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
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
using peers_test::ReadJsonLines;
using peers_test::WaitExit;

// One request over a fresh connection; the whole answer as it came.
std::string Fetch(uint16_t port, const std::string& request) {
  // An empty string covers a refused connection, a failed write and a peer that closes without a
  // byte, so a caller that expects an answer looks for its text and not just for success.
  const platform::UniqueFd fd(ConnectLoopback(port));
  if (!fd || !WriteAll(fd.get(), request)) return "";
  return ReadToEnd(fd.get(), 3000);
}

TEST(HttpResponder, AnswersByPathAndRecordsEveryRequest) {
  HttpResponder server;
  // The values stand in the order status, content type, body, extra header lines and delay. The
  // delay is in milliseconds and may be left out, as in the first two answers.
  server.Answer("/counts", {200, "text/plain", "OK5:10", {"X-Extra: 1"}});
  server.Answer("/moved", {302, "text/plain", "", {"Location: /counts"}});
  server.Answer("/later", {200, "text/plain", "late", {}, 150});
  struct Case {
    const char* request;
    const char* starts;
    const char* contains;
  } cases[] = {
      {"GET /counts?areaid=3 HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK\r\n", "X-Extra: 1\r\n"},
      {"GET /moved HTTP/1.1\r\n\r\n", "HTTP/1.1 302 ", "Location: /counts\r\n"},
      {"GET /nowhere HTTP/1.1\r\n\r\n", "HTTP/1.1 404 ", "\r\n\r\nmissing"},
      {"POST /counts HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody", "HTTP/1.1 200 ", "\r\n\r\nOK5:10"},
  };
  // The order of the table matters: each row makes one request, and the record is indexed by that
  // order further down, so requests[3] is the POST.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const std::string answer = Fetch(server.port(), c.request);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(answer.rfind(c.starts, 0), 0u) << answer;
    EXPECT_NE(answer.find(c.contains), std::string::npos) << answer;
  }
  const auto started = std::chrono::steady_clock::now();
  EXPECT_NE(Fetch(server.port(), "GET /later HTTP/1.1\r\n\r\n").find("late"), std::string::npos);
  // Only the lower bound is checked, since a loaded machine may answer later than 150 ms but must
  // not answer sooner.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));

  const auto requests = server.Requests();
  // Four requests from the table and one for /later. The one answered with 404 counts too, so a
  // path without an answer is still recorded.
  ASSERT_EQ(requests.size(), 5u);
  // The target keeps the query while the path drops it, which is why "/counts?areaid=3" found the
  // answer set for "/counts".
  EXPECT_EQ(requests[0].target, "/counts?areaid=3");
  EXPECT_EQ(requests[0].path, "/counts");
  // Header names are kept in lower case: the request sent "Host".
  EXPECT_EQ(requests[0].headers.at("host"), "x");
  EXPECT_EQ(requests[3].method, "POST");
  EXPECT_EQ(requests[3].body, "body");
}

TEST(HttpResponder, MalformedRequestsAndTablesAreRefused) {
  HttpResponder server;
  // A request that cannot be parsed gets no status line at all, just the end of the connection,
  // and leaves no trace in the record.
  EXPECT_EQ(Fetch(server.port(), "GARBAGE\r\n\r\n"), "");
  EXPECT_EQ(Fetch(server.port(), "POST /a HTTP/1.1\r\nContent-Length: x\r\n\r\n"), "");
  EXPECT_EQ(server.RequestCount(), 0u);
  std::string error;
  // The tables fail for different reasons: not an object, a path without a leading slash, a status
  // that is not a number, and a header line holding a line break, which would otherwise start a
  // second header in the answer.
  for (const char* table : {"[]", "{\"nopath\": {}}", "{\"/a\": {\"status\": \"x\"}}",
                            "{\"/a\": {\"headers\": [\"Bad\\r\\nInjected: 1\"]}}"}) {
    EXPECT_FALSE(server.LoadAnswers(table, &error)) << table;
    EXPECT_FALSE(error.empty());
  }
}

TEST(HttpResponder, StopEndsAnAnswerThatNeverComes) {
  HttpResponder server;
  // A delay of -1 holds the answer back without end, so the connection stays open until the server
  // is stopped.
  server.Answer("/never", {200, "text/plain", "", {}, -1});
  const platform::UniqueFd fd(ConnectLoopback(server.port()));
  ASSERT_TRUE(WriteAll(fd.get(), "GET /never HTTP/1.1\r\n\r\n"));
  // Stop must come after the request has been taken in. Without this wait it could run before the
  // server had read anything, and no held answer would be pending.
  ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(3)));
  server.Stop();
  EXPECT_EQ(ReadToEnd(fd.get(), 3000), "");
}

TEST(LoopbackRolesProgram, HttpResponderRecordsRequests) {
  auto dir = TempDir("peer-http");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program starts and reads it.
  std::ofstream(dir / "answers.json") << R"({"/online": {"body": "OK5:10:6:3", "delay_ms": 10}})";
  const auto port_file = dir / "port", record = dir / "record.jsonl";
  const pid_t pid = Spawn({PEER_SERVER_PATH, "--http", (dir / "answers.json").string(), "--port-file",
                           port_file.string(), "--record", record.string()});
  ASSERT_GT(pid, 0);
  // The program picks its own port and reports it through the file; 0 means that none was
  // reported.
  const uint16_t port = peers_test::WaitForPortFile(port_file);
  ASSERT_NE(port, 0);
  const std::string answer = Fetch(port, "GET /online?areaid=1 HTTP/1.1\r\n\r\n");
  EXPECT_NE(answer.find("\r\n\r\nOK5:10:6:3"), std::string::npos) << answer;
  // Exit status 0 shows that the program handles SIGTERM and shuts down in order. Waiting for the
  // exit before reading the record also makes sure that its last line has been written.
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(WaitExit(pid), 0);
  const auto lines = ReadJsonLines(record);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["method"].asString(), "GET");
  EXPECT_EQ(lines[0]["target"].asString(), "/online?areaid=1");
  std::filesystem::remove_all(dir);
}

TEST(LoopbackRolesProgram, ProxiesRelayToLoopbackTargets) {
  // The target runs in the test process while each proxy is a child process, so the bytes really
  // cross two sockets.
  HttpResponder target;
  target.Answer("/t", {200, "text/plain", "through", {}});
  struct Case {
    const char* role;
    std::string greeting;  // what the client sends before the relayed bytes
  } cases[] = {
      {"--connect-proxy",
       "CONNECT 127.0.0.1:" + std::to_string(target.port()) +
           " HTTP/1.1\r\nProxy-Authorization: Basic dTE6cDE=\r\n\r\n"},
      {"--socks5-proxy", ""},
  };
  // The first half of the loop speaks the proxy's own protocol; after that both kinds must act as
  // a plain pipe to the target and leave the same sort of record.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    // Adding 2 skips the leading dashes of the option, so each role gets a folder named after it.
    auto dir = TempDir(std::string("peer-proxy") + (c.role + 2));
    const auto port_file = dir / "port", record = dir / "record.jsonl";
    const pid_t pid = Spawn({PEER_SERVER_PATH, c.role, "--proxy-user", "u1", "--proxy-password", "p1", "--port-file",
                             port_file.string(), "--record", record.string()});
    ASSERT_GT(pid, 0);
    const uint16_t port = peers_test::WaitForPortFile(port_file);
    ASSERT_NE(port, 0);
    const platform::UniqueFd fd(ConnectLoopback(port));
    ASSERT_TRUE(fd);
    std::string got;
    // The SOCKS5 row has no greeting text because its opening is an exchange of binary messages,
    // each of which has to be answered before the next is sent.
    if (c.greeting.empty()) {
      // SOCKS version 5 offering one method, number 2, which is user name and password.
      ASSERT_TRUE(WriteAll(fd.get(), std::string("\x05\x01\x02", 3)));
      ASSERT_TRUE(ReadExact(fd.get(), 2, &got));
      // Sub-negotiation version 1, then each text after its length: 2 and "u1", 2 and "p1". The
      // escape \x02 ends there only because "u" and "p" are not hexadecimal digits; a name
      // starting with "a" would be drawn into it.
      ASSERT_TRUE(WriteAll(fd.get(), std::string("\x01\x02u1\x02p1", 7)));
      ASSERT_TRUE(ReadExact(fd.get(), 2, &got));
      EXPECT_EQ(got, std::string("\x01\x00", 2));
      // Version 5, command connect, a reserved zero, address type IPv4 and 127.0.0.1. The explicit
      // length is needed, as the text would otherwise end at its first zero byte.
      std::string connect("\x05\x01\x00\x01\x7f\x00\x00\x01", 8);
      // The port goes high byte first: 8080, or 0x1F90, would be sent as 1F 90.
      connect += static_cast<char>(target.port() >> 8);
      connect += static_cast<char>(target.port() & 0xFF);
      ASSERT_TRUE(WriteAll(fd.get(), connect));
      // The reply for an IPv4 address is 4 bytes, the address and a 2-byte port. All ten must be
      // taken off the socket, or they would stand in front of the relayed answer.
      ASSERT_TRUE(ReadExact(fd.get(), 10, &got));
    } else {
      ASSERT_TRUE(WriteAll(fd.get(), c.greeting));
      ASSERT_TRUE(ReadHeader(fd.get(), &got));
      EXPECT_EQ(got.rfind("HTTP/1.1 200", 0), 0u) << got;
    }
    ASSERT_TRUE(WriteAll(fd.get(), "GET /t HTTP/1.1\r\n\r\n"));
    EXPECT_NE(ReadToEnd(fd.get(), 3000).find("through"), std::string::npos);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitExit(pid), 0);
    const auto lines = ReadJsonLines(record);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["host"].asString(), "127.0.0.1");
    EXPECT_EQ(lines[0]["port"].asInt(), target.port());
    EXPECT_EQ(lines[0]["user"].asString(), "u1");
    // The record tells who used the proxy but must not hold the password that was given.
    EXPECT_FALSE(lines[0].isMember("password"));
    std::filesystem::remove_all(dir);
  }
}

TEST(LoopbackRolesProgram, BadArguments) {
  // Status 2 stands for arguments that cannot be used: an answers file that cannot be read, two
  // roles at once, or a proxy role combined with a script.
  EXPECT_EQ(WaitExit(Spawn({PEER_SERVER_PATH, "--http", "/nonexistent/answers.json"})), 2);
  EXPECT_EQ(WaitExit(Spawn({PEER_SERVER_PATH, "--http", "a.json", "--socks5-proxy"})), 2);
  EXPECT_EQ(WaitExit(Spawn({PEER_SERVER_PATH, "--connect-proxy", "--script", "x.json"})), 2);
}

}  // namespace
