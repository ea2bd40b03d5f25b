// A listening socket on 127.0.0.1, one a process, for the programs that
// connect a link to an end of their own and take that end with accept.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>

namespace doudizhu::engine::test {

// The listener's descriptor and its port; aborts when none can be made.
inline int LoopbackListener(uint16_t* port) {
  static uint16_t bound = 0;
  static const int fd = [] {
    const int made = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (made < 0 || bind(made, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(made, 4) != 0 ||
        getsockname(made, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    bound = ntohs(address.sin_port);
    return made;
  }();
  *port = bound;
  return fd;
}

}  // namespace doudizhu::engine::test
