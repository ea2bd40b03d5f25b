#include "peer_process.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace network {

namespace {

bool Loopback(const sockaddr_in& a) { return a.sin_family == AF_INET && (ntohl(a.sin_addr.s_addr) >> 24) == 127; }

// The table's form of an address: the raw 32-bit word and the port, in hex.
std::string TableAddress(const sockaddr_in& a) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X:%04X", static_cast<unsigned>(a.sin_addr.s_addr), ntohs(a.sin_port));
  return text;
}

// The inode of the socket whose local end is `local` and remote end `remote`.
unsigned long FindInode(const std::string& local, const std::string& remote) {
  std::ifstream table("/proc/net/tcp");
  std::string line;
  std::getline(table, line);  // heading
  while (std::getline(table, line)) {
    char l[64] = {}, r[64] = {};
    unsigned long inode = 0;
    // sl local rem st tx:rx tr:when retrnsmt uid timeout inode
    if (std::sscanf(line.c_str(), " %*s %63s %63s %*s %*s %*s %*s %*s %*s %lu", l, r, &inode) != 3) continue;
    if (local == l && remote == r && inode != 0) return inode;
  }
  return 0;
}

}  // namespace

DWORD LoopbackPeerProcess(int fd) {
  if (fd < 0) return 0;
  sockaddr_in own{}, peer{};
  socklen_t n = sizeof own;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&own), &n) != 0) return 0;
  n = sizeof peer;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &n) != 0) return 0;
  if (!Loopback(own) || !Loopback(peer)) return 0;
  // The other end's socket has the peer address as its local end.
  const unsigned long inode = FindInode(TableAddress(peer), TableAddress(own));
  if (inode == 0) return 0;
  const std::string wanted = "socket:[" + std::to_string(inode) + "]";
  DWORD found = 0;
  DIR* processes = opendir("/proc");
  if (!processes) return 0;
  while (dirent* p = readdir(processes)) {
    char* end = nullptr;
    const long pid = std::strtol(p->d_name, &end, 10);
    if (pid <= 0 || *end) continue;
    const std::string folder = std::string("/proc/") + p->d_name + "/fd";
    DIR* fds = opendir(folder.c_str());
    if (!fds) continue;  // another user's process
    bool holds = false;
    while (dirent* f = readdir(fds)) {
      if (f->d_name[0] == '.') continue;
      char target[64] = {};
      const ssize_t len = readlink((folder + "/" + f->d_name).c_str(), target, sizeof target - 1);
      if (len > 0 && wanted == target) {
        holds = true;
        break;
      }
    }
    closedir(fds);
    if (!holds) continue;
    if (found != 0 && found != static_cast<DWORD>(pid)) {
      found = 0;  // several holders: none can be named
      break;
    }
    found = static_cast<DWORD>(pid);
  }
  closedir(processes);
  return found;
}

}  // namespace network
