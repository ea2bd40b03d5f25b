// The process at the other end of a loopback TCP connection, found through
// the kernel's connection table and the processes' descriptors.
#pragma once

#include "platform/wintypes.h"

namespace network {

// The pid of the one process of this user that holds the other end of the
// connected socket `fd`, when both ends are on 127.0.0.0/8; 0 otherwise
// (another host, no holder visible to us, several holders).
DWORD LoopbackPeerProcess(int fd);

}  // namespace network
