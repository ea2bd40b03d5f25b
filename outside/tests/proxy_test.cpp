// Sockets of the proxy kind through SOCKS5 and HTTP CONNECT proxies started
// by the test, with and without credentials, the password from the
// protected store, and proxies that misbehave.
#include <sys/socket.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "peers/loopback.h"
#include "peers/peer_server.h"
#include "platform/kernel/protect.h"
#include "platform/kernel/thread.h"
#include "test_support.h"
#include "transport_support.h"

namespace {

using namespace outside_test;
using namespace peers;

// Echoes whatever arrives.
void Echo(int fd) {
  char buffer[4096];
  // Ends when the peer closes or recv fails; a failed write ends it too.
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
    if (!WriteAll(fd, std::string(buffer, static_cast<size_t>(n)))) return;
  }
}

// Owns the transport and the sockets made from it, so a test may stop at a failed ASSERT without
// cleaning up itself.
class ProxyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(transport_.loaded()); }
  // Runs after a failed ASSERT too. The sockets go before transport_ is destroyed, since their
  // code comes from it, and a password left in the store would change what later tests send.
  void TearDown() override {
    for (auto* s : sockets_) s->Release();
    platform::protect::DeleteCredential(kProxyCredentialName);
  }
  TransportSocket* NewSocket(DWORD kind = kTransportProxySocket) {
    TransportSocket* s = transport_.Socket(kind);
    // Noted at once, so that TearDown releases it however the test ends.
    sockets_.push_back(s);
    return s;
  }
  // Sends "ping" and waits for the echo; true when it came back whole.
  static bool PingThrough(TransportSocket* socket, RecordingSink& sink) {
    socket->Send("ping", 4);
    // Waits for four bytes, then compares everything received so far, so the sink must not hold
    // earlier data.
    return PumpUntil([&] { return sink.received.size() >= 4; }) && sink.received == "ping";
  }
  Transport transport_;
  std::vector<TransportSocket*> sockets_;
};

// Each case starts its own proxy, connects through it and compares what the proxy was asked for
// with what the client was given, for refused logins as well as accepted ones.
TEST_F(ProxyTest, ConnectsThroughEitherProxyWithAndWithoutCredentials) {
  LoopbackServer target(Echo);
  struct Case {
    const char* what;
    uint16_t type;
    const char* proxy_user;
    const char* proxy_password;
    const char* user;
    const char* password;     // null: from the protected store
    const char* stored;       // the store's password, when set
    const char* target_host;
    int error;
    int refusal_status = 407;  // the HTTP proxy's answer to wrong credentials
  } cases[] = {
      {"SOCKS5 without credentials", kProxySocks5, "", "", nullptr, nullptr, nullptr, "127.0.0.1", 0},
      {"SOCKS5 with credentials", kProxySocks5, "alice", "s3cret", "alice", "s3cret", nullptr, "127.0.0.1", 0},
      {"SOCKS5 by target name", kProxySocks5, "", "", nullptr, nullptr, nullptr, "localhost", 0},
      {"SOCKS5 wrong password", kProxySocks5, "alice", "s3cret", "alice", "guess", nullptr, "127.0.0.1",
       kNetAccessDenied},
      {"SOCKS5 wants credentials", kProxySocks5, "alice", "s3cret", nullptr, nullptr, nullptr, "127.0.0.1",
       kNetAccessDenied},
      {"SOCKS5 password from the store", kProxySocks5, "alice", "从存储", "alice", nullptr, "从存储", "127.0.0.1", 0},
      {"HTTP without credentials", kProxyHttpConnect, "", "", nullptr, nullptr, nullptr, "127.0.0.1", 0},
      {"HTTP with credentials", kProxyHttpConnect, "bob", "pa:ss word", "bob", "pa:ss word", nullptr, "localhost", 0},
      {"HTTP wrong password", kProxyHttpConnect, "bob", "right", "bob", "wrong", nullptr, "127.0.0.1",
       kNetAccessDenied},
      {"HTTP wrong password answered 401", kProxyHttpConnect, "bob", "right", "bob", "wrong", nullptr, "127.0.0.1",
       kNetAccessDenied, 401},
      {"HTTP password from the store", kProxyHttpConnect, "bob", "stored", "bob", "", "stored", "127.0.0.1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh proxy for each case makes the request count below exactly one.
    LoopbackProxy proxy(c.type, c.proxy_user, c.proxy_password, c.refusal_status);
    if (c.stored) {
      ASSERT_TRUE(platform::protect::SetCredential(kProxyCredentialName, c.stored));
    }
    TransportSocket* socket = NewSocket();
    RecordingSink sink;
    // Both a null and an empty password send the client to the store: "alice" with null and "bob"
    // with "" each log in with the stored one.
    socket->SetProxy(c.type, proxy.port(), "127.0.0.1", c.user, c.password);
    ASSERT_EQ(ConnectAndWait(socket, sink, target.port(), c.target_host), c.error);
    ASSERT_EQ(proxy.requests().size(), 1u);
    const ProxyRequest request = proxy.requests()[0];
    if (c.error == 0) {
      // The name goes to the proxy as it was given: "localhost" must arrive as "localhost", not as
      // an address the client looked up.
      EXPECT_EQ(request.host, c.target_host);
      EXPECT_EQ(request.port, target.port());
      // An echo shows that the tunnel really reaches the target and not just the proxy.
      EXPECT_TRUE(PingThrough(socket, sink));
      EXPECT_FALSE(socket->IsFailed());
    } else {
      EXPECT_TRUE(socket->IsFailed());
      EXPECT_EQ(socket->GetErrorCode(), c.error);
      EXPECT_FALSE(socket->IsOpen());
    }
    if (c.user) {
      EXPECT_EQ(request.user, c.user);
      // The stored password is expected first, then the given one. In the "guess" case nothing is
      // stored, so the proxy must have seen "guess" before it refused.
      EXPECT_EQ(request.password, c.stored ? c.stored : c.password ? c.password : "");
    }
    // Callbacks have to arrive on the thread that pumps, which is this one.
    EXPECT_TRUE(sink.AllOnThread(GetCurrentThreadId()));
    // Otherwise the password would still be there for the next case.
    platform::protect::DeleteCredential(kProxyCredentialName);
  }
}

TEST_F(ProxyTest, DirectUnlessTheProxyKindHasAProxySet) {
  LoopbackServer target(Echo);
  // Nothing listens on this port, so a connect that succeeds cannot have gone through the proxy.
  const uint16_t nowhere = peers::RefusedPort();
  struct Case {
    const char* what;
    DWORD kind;
    uint16_t type;
    uint16_t proxy_port;
    const char* proxy_host;
    int error;
  } cases[] = {
      {"plain kind ignores the proxy", kTransportPlainSocket, kProxySocks5, nowhere, "127.0.0.1", 0},
      {"all zero means direct", kTransportProxySocket, kProxyDirect, 0, nullptr, 0},
      {"proxy that does not listen", kTransportProxySocket, kProxyHttpConnect, nowhere, "127.0.0.1",
       kNetConnectionRefused},
      {"unknown proxy type", kTransportProxySocket, 3, nowhere, "127.0.0.1", kNetInvalidArgument},
      {"proxy without a host", kTransportProxySocket, kProxySocks5, nowhere, "", kNetAddressNotAvailable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransportSocket* socket = NewSocket(c.kind);
    RecordingSink sink;
    socket->SetProxy(c.type, c.proxy_port, c.proxy_host, nullptr, nullptr);
    // The dead port tells the cases apart. A valid proxy setting ends in "refused", while an
    // unknown type or an empty host has its own error, so it was turned down for what it is.
    ASSERT_EQ(ConnectAndWait(socket, sink, target.port()), c.error);
    if (c.error == 0) {
      // The echo comes from the target itself, reached without a proxy.
      EXPECT_TRUE(PingThrough(socket, sink));
    }
  }
}

TEST_F(ProxyTest, HostsThatWouldBreakTheRequestAreNotSent) {
  LoopbackProxy http(kProxyHttpConnect);
  LoopbackProxy socks(kProxySocks5);
  // Each value would change the meaning of the request. A line break would begin another header
  // line, and a blank would split the request line. Basic credentials end the user at the first
  // colon, so "a:b" with "pw" would read as user "a" and password "b:pw". SOCKS5 gives a name's
  // length in one byte, so 255 is the longest.
  struct Case {
    const char* what;
    uint16_t type;
    uint16_t proxy_port;
    std::string host;
    const char* user;
  } cases[] = {
      {"line break in the host", kProxyHttpConnect, http.port(), "a\r\nX-Evil: 1", nullptr},
      {"blank in the host", kProxyHttpConnect, http.port(), "a b", nullptr},
      {"colon in a basic user", kProxyHttpConnect, http.port(), "127.0.0.1", "a:b"},
      {"SOCKS5 name of 256 bytes", kProxySocks5, socks.port(), std::string(256, 'h'), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TransportSocket* socket = NewSocket();
    RecordingSink sink;
    socket->SetProxy(c.type, c.proxy_port, "127.0.0.1", c.user, "pw");
    EXPECT_EQ(ConnectAndWait(socket, sink, 80, c.host.c_str()), kNetInvalidArgument);
  }
  // Both proxies are working ones, so empty lists mean that the client refused before it sent a
  // request.
  EXPECT_TRUE(http.requests().empty());
  EXPECT_TRUE(socks.requests().empty());
}

// A proxy that reads what the client sends and answers with script lines.
struct Misbehaving {
  const char* what;
  uint16_t type;
  // An empty answer stands for hanging up at that point, without reading another message.
  std::vector<std::string> answers;  // one answer per client message
  int error;
};

TEST_F(ProxyTest, AProxyThatBreaksItsProtocolFailsTheConnect) {
  // The length is given because the second byte is zero and would otherwise end the string.
  const std::string ok_method("\x05\x00", 2);
  // The second SOCKS5 byte decides in both steps. In the method answer 0xff means none is
  // acceptable, which gives access denied; in the reply 5 is a refused target and 4 an unreachable
  // host. Answers that do not follow the protocol at all end as an aborted connection.
  const std::vector<Misbehaving> cases = {
      {"SOCKS version 4 answer", kProxySocks5, {std::string("\x04\x00", 2)}, kNetConnectionAborted},
      {"SOCKS unknown method", kProxySocks5, {std::string("\x05\x07", 2)}, kNetConnectionAborted},
      {"SOCKS no acceptable method", kProxySocks5, {std::string("\x05\xff", 2)}, kNetAccessDenied},
      {"SOCKS target refused", kProxySocks5, {ok_method, std::string("\x05\x05\x00\x01\0\0\0\0\0\0", 10)},
       kNetConnectionRefused},
      {"SOCKS host unreachable", kProxySocks5, {ok_method, std::string("\x05\x04\x00\x01\0\0\0\0\0\0", 10)},
       kNetHostUnreachable},
      {"SOCKS unknown address type", kProxySocks5, {ok_method, std::string("\x05\x00\x00\x09\0\0\0\0\0\0", 10)},
       kNetConnectionAborted},
      {"SOCKS hangs up mid-way", kProxySocks5, {ok_method, std::string("\x05\x00", 2), ""}, kNetConnectionAborted},
      {"HTTP forbidden", kProxyHttpConnect, {"HTTP/1.1 403 Forbidden\r\n\r\n"}, kNetConnectionRefused},
      {"HTTP not HTTP", kProxyHttpConnect, {"SSH-2.0-x\r\n\r\n"}, kNetConnectionAborted},
      {"HTTP endless header", kProxyHttpConnect, {"HTTP/1.1 200 OK\r\nX: " + std::string(9000, 'x')},
       kNetConnectionAborted},
      {"HTTP hangs up", kProxyHttpConnect, {"HTTP/1.1 2", ""}, kNetConnectionAborted},
  };
  for (const Misbehaving& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer proxy([&](int fd) {
      std::string got;
      for (const std::string& answer : c.answers) {
        if (answer.empty()) {
          // Closes both directions, so the client sees the end of the stream in the middle of the
          // handshake.
          shutdown(fd, SHUT_RDWR);
          return;
        }
        // got is empty just before the greeting, which is how the two message sizes are told
        // apart. The request has 4 leading bytes, 4 of address and 2 of port.
        if (c.type == kProxySocks5) {
          // Greeting of 3 bytes, then the 10-byte request for an IPv4 target.
          if (!ReadExact(fd, got.empty() ? 3 : 10, &got)) return;
        } else if (!ReadHeader(fd, &got)) {
          return;
        }
        WriteAll(fd, answer);
      }
      // The connection is held open after the last answer, so the client must fail because of the
      // answer and not because of a hang-up.
      ReadToEnd(fd);
    });
    TransportSocket* socket = NewSocket();
    RecordingSink sink;
    socket->SetProxy(c.type, proxy.port(), "127.0.0.1", nullptr, nullptr);
    // Port 4321 is merely passed to the scripted proxy, which never connects to it.
    EXPECT_EQ(ConnectAndWait(socket, sink, 4321), c.error);
    EXPECT_TRUE(socket->IsFailed());
  }
}

TEST_F(ProxyTest, AProxyThatSaysNothingTimesOut) {
  // Takes the connection, reads what comes and never answers.
  LoopbackServer silent([](int fd) { ReadToEnd(fd, 3000); });
  for (uint16_t type : {kProxySocks5, kProxyHttpConnect}) {
    SCOPED_TRACE(type);
    TransportSocket* socket = NewSocket();
    RecordingSink sink;
    socket->SetProxy(type, silent.port(), "127.0.0.1", "alice", "s3cret");
    // In force before the connect begins and taken back at the end of the round. The 200 ms are
    // far below the 3000 the silent peer keeps reading, so the client gives up first.
    SettingsFileScope settings("[Network]\r\nProxyTimeoutMs=200\r\n");
    EXPECT_EQ(ConnectAndWait(socket, sink, 4321), kNetTimedOut);
    EXPECT_TRUE(socket->IsFailed());
    EXPECT_FALSE(socket->IsOpen());
    // Leaves time for a late second event; the failed connect must be the single call the sink
    // gets.
    PumpFor(20);
    EXPECT_EQ(sink.calls.size(), 1u);
  }
}

TEST_F(ProxyTest, TheTimeOutEndsWithTheHandshake) {
  LoopbackServer target(Echo);
  LoopbackProxy proxy(kProxySocks5);
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  socket->SetProxy(kProxySocks5, proxy.port(), "127.0.0.1", nullptr, nullptr);
  SettingsFileScope settings("[Network]\r\nProxyTimeoutMs=200\r\n");
  ASSERT_EQ(ConnectAndWait(socket, sink, target.port()), 0);
  // Twice the time-out, so a timer still running after the handshake would have ended the
  // connection by now.
  PumpFor(400);
  EXPECT_TRUE(socket->IsConnected());
  EXPECT_TRUE(PingThrough(socket, sink));
  // The sink must not have heard of a close either, even though the socket still answers.
  EXPECT_EQ(sink.Count(Event::kClose), 0);
}

TEST_F(ProxyTest, BytesAfterTheProxyAnswerBelongToTheStream) {
  LoopbackServer proxy([](int fd) {
    std::string header;
    // The answer and the first data go out in one write, so the client can receive them together
    // and has to split them at the blank line.
    if (ReadHeader(fd, &header)) WriteAll(fd, "HTTP/1.0 200 Connection established\r\n\r\nfirst bytes");
    ReadToEnd(fd);
  });
  TransportSocket* socket = NewSocket();
  RecordingSink sink;
  socket->SetProxy(kProxyHttpConnect, proxy.port(), "127.0.0.1", nullptr, nullptr);
  ASSERT_EQ(ConnectAndWait(socket, sink, 4321), 0);
  // "first bytes" is 11 characters long; waiting for fewer could compare a partial text.
  ASSERT_TRUE(PumpUntil([&] { return sink.received.size() >= 11; }));
  EXPECT_EQ(sink.received, "first bytes");
  // Data that came along with the proxy's answer must still be reported after the connect.
  EXPECT_EQ(sink.calls.front().event, Event::kConnect);
}

}  // namespace
