// LumioMain -p <window>: writes its start record, listens on 127.0.0.1 on a
// free port, tells the window that port (WM_COPYDATA 291, decimal text) and
// relays each connection byte for byte to the contacts server of the work
// tree's Settings.ini ([Contacts] Server=127.0.0.1:<port>); without that
// setting each connection is closed at once. It ends when the window is gone.
#include "outside/start_record.h"

#include "common/settings.h"
#include "platform/kernel/env.h"
#include "platform/kernel/path.h"
#include "platform/user/winuser.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr ULONG_PTR kPortData = 291;

// The server to relay to: its port on 127.0.0.1, or 0 without a setting.
uint16_t RelayPort() {
  // The work tree its starter names (a system path), else the one around the program.
  char work[MAX_PATH] = {};
  // On success the count leaves out the terminating zero; when the value does not fit it is the
  // size needed. So n is usable only between 1 and MAX_PATH - 1, and an unset or overlong value
  // gives an empty path.
  const DWORD n = ::GetEnvironmentVariableA("ZK_ENVAR_DIR_WORK", work, sizeof work);
  std::string path = n > 0 && n < sizeof work ? platform::ToLinuxPath(std::string(work, n) + "\\Settings.ini") : "";
  if (path.empty() || ::access(path.c_str(), R_OK) != 0) path = common::SettingsFilePath();
  if (path.empty()) return 0;
  CSimpleIniA ini;
  if (ini.LoadFile(path.c_str()) < 0) return 0;
  const std::string server = ini.GetValue("Contacts", "Server", "");
  const size_t colon = server.rfind(':');
  if (colon == std::string::npos || server.substr(0, colon) != "127.0.0.1") return 0;
  const long port = std::strtol(server.c_str() + colon + 1, nullptr, 10);
  // The range is checked before the cast, since 70000 would otherwise wrap to 4464. Text without
  // leading digits parses as 0 and counts as no setting.
  return port > 0 && port < 65536 ? static_cast<uint16_t>(port) : 0;
}

// Binds with port 0, so the system picks a free one, which getsockname then reads back. On failure
// it returns -1 and leaves *port untouched; on success the caller owns the descriptor.
int Listen(uint16_t* port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  *port = ntohs(at.sin_port);
  return fd;
}

int ConnectTo(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = htons(port);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

bool WriteAll(int fd, const char* bytes, ssize_t n) {
  while (n > 0) {
    // One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
    // into an error return; a SIGPIPE would end the whole program.
    const ssize_t done = ::send(fd, bytes, static_cast<size_t>(n), MSG_NOSIGNAL);
    if (done <= 0) return false;
    bytes += done;
    n -= done;
  }
  return true;
}

// Plain descriptors without a destructor: main closes both when either side ends, and those left
// over on exit.
struct Relay {
  int client;
  int server;
};

}  // namespace

int main(int argc, char** argv) {
  outside::WriteStartRecord(argc, argv);
  HWND window = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-p") == 0) window = static_cast<HWND>(std::strtoul(argv[i + 1], nullptr, 10));
  }
  if (!window || !::IsWindow(window)) return 2;
  uint16_t port = 0;
  const int listener = Listen(&port);
  if (listener < 0) return 1;
  const uint16_t relay_port = RelayPort();
  const std::string text = std::to_string(port);
  // The size counts the digits only, without a terminating zero. SendMessageA returns after the
  // window has handled the message, so pointing into the local text is enough.
  COPYDATASTRUCT data{kPortData, static_cast<DWORD>(text.size()), const_cast<char*>(text.data())};
  ::SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));

  std::vector<Relay> relays;
  while (::IsWindow(window)) {
    // Slot 0 is the listener; relay i has its client at 1 + 2i and its server at 2 + 2i, so the
    // server of relay 1 is fds[4]. The 200 ms time-out makes an idle loop look at the window
    // again.
    std::vector<pollfd> fds{{listener, POLLIN, 0}};
    for (const Relay& r : relays) fds.push_back({r.client, POLLIN, 0}), fds.push_back({r.server, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), 200) <= 0) continue;
    std::vector<Relay> kept;
    for (size_t i = 0; i < relays.size(); ++i) {
      const Relay& r = relays[i];
      bool open = true;
      for (int side = 0; side < 2 && open; ++side) {
        const pollfd& p = fds[1 + 2 * i + side];
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char bytes[4096];
        const ssize_t n = ::recv(p.fd, bytes, sizeof bytes, 0);
        // An end of stream (0), a receive error or a failed write ends the relay in both
        // directions.
        open = n > 0 && WriteAll(side == 0 ? r.server : r.client, bytes, n);
      }
      if (open) {
        kept.push_back(r);
      } else {
        ::close(r.client);
        ::close(r.server);
      }
    }
    relays.swap(kept);
    // Accepting comes after the relay pass because a relay added earlier would have no slots in
    // this round's fds.
    if (fds[0].revents & POLLIN) {
      const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      const int server = client >= 0 && relay_port ? ConnectTo(relay_port) : -1;
      if (server >= 0) {
        relays.push_back({client, server});
      } else if (client >= 0) {
        ::close(client);
      }
    }
  }
  for (const Relay& r : relays) ::close(r.client), ::close(r.server);
  ::close(listener);
  return 0;
}
