// The new requests behind the bus's guards: frames that are not ours drop
// the link, and another user's connection is refused before any request.
#include "probe_process.h"

#include "platform/kernel/slowdown.h"
#include "platform/kernel/unique_fd.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <cstring>
#include <string>

namespace automation_test {
namespace {

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

// A frame: length, type, 3 zero bytes, id, payload.
std::string Frame(uint32_t length, uint8_t type, const std::string& payload) {
  std::string out;
  Put32(out, length);
  out.push_back(static_cast<char>(type));
  out.append(3, '\0');
  out.append("\x01\0\0\0\0\0\0\0", 8);
  return out + payload;
}

// A describe request (op 9) for the window.
std::string DescribeRequest(HWND hwnd) {
  std::string payload;
  Put32(payload, 9);
  Put32(payload, hwnd);
  return Frame(12 + static_cast<uint32_t>(payload.size()), 1, payload);
}

std::string SocketOf(HWND hwnd) { return TestDesktop() + "/u" + std::to_string(hwnd >> 23) + ".sock"; }

platform::UniqueFd Connect(const std::string& path) {
  platform::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  if (connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) fd.reset();
  return fd;
}

// Sends the bytes and reads until the other side closes or 20 s (times the
// slow-down) pass: what came back, "closed" appended when the link was
// dropped.
std::string Exchange(int fd, const std::string& bytes) {
  timeval limit{platform::testing::Scaled(20), 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) return "closed";
  std::string got;
  char buf[4096];
  for (;;) {
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      got.append(buf, static_cast<size_t>(n));
      if (got.size() >= 4) {
        uint32_t len = 0;
        std::memcpy(&len, got.data(), 4);
        if (got.size() >= 4 + static_cast<size_t>(len)) return got;  // one whole reply
      }
      continue;
    }
    return got + (n == 0 || errno == ECONNRESET ? "closed" : "timeout");
  }
}

TEST(BusGuards, FramesThatAreNotOursDropTheLink) {
  ProbeProcess probe;
  ASSERT_NE(probe.main(), 0u);
  struct Row {
    const char* what;
    std::string bytes;
  };
  const Row rows[] = {
      {"a length past 16 MiB", Frame(0xFFFFFFF0u, 1, "")},
      {"a length shorter than the header", Frame(4, 1, "")},
      {"a reply on a link it did not make", Frame(12 + 16, 2, std::string(16, '\0'))},
      {"an unknown frame type", Frame(12, 9, "")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    platform::UniqueFd fd = Connect(SocketOf(probe.main()));
    ASSERT_TRUE(fd);
    EXPECT_EQ(Exchange(fd.get(), row.bytes), "closed");
    EXPECT_TRUE(automation::GetWindow(probe.main())) << "the process still serves others";
  }
  // A well-formed request on a raw link is answered.
  platform::UniqueFd fd = Connect(SocketOf(probe.main()));
  ASSERT_TRUE(fd);
  const std::string reply = Exchange(fd.get(), DescribeRequest(probe.main()));
  EXPECT_NE(reply.find("AutomationProbe"), std::string::npos) << reply.size();
}

TEST(BusGuards, AnotherUsersRequestsAreRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ProbeProcess probe;
  ASSERT_NE(probe.main(), 0u);
  // Let the other user reach the socket at all, so that only the peer check
  // is left: a link to it in a folder open to everyone (the desktop folder
  // itself is kept private by every process of the desktop).
  static char open_folder[] = "/tmp/automation-other-XXXXXX";
  ASSERT_NE(mkdtemp(open_folder), nullptr);
  const std::string socket_path = std::string(open_folder) + "/link.sock";
  ASSERT_EQ(chmod(open_folder, 0755), 0);
  ASSERT_EQ(link(SocketOf(probe.main()).c_str(), socket_path.c_str()), 0) << strerror(errno);
  ASSERT_EQ(chmod(socket_path.c_str(), 0666), 0);
  const std::string request = DescribeRequest(probe.main());
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    platform::UniqueFd fd = Connect(socket_path);
    if (!fd) _exit(2);
    _exit(Exchange(fd.get(), request) == "closed" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(socket_path.c_str(), 0600);
  unlink(socket_path.c_str());
  rmdir(open_folder);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: could not connect, 3: could not change user";
  EXPECT_TRUE(automation::Describe(probe.main())) << "this user is still served";
}

}  // namespace
}  // namespace automation_test
