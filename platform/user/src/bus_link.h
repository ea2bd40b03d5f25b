// Links of the desktop bus: this process's slot, the connections to and from
// other processes, and the one service thread that moves their bytes.
// Layout of the desktop folder (0700):
//   u<N>.lock   held (flock) by the process owning slot N; holds the next serial
//   u<N>.sock   that process's socket
//   user.state  shared values: foreground window, z-order counter, cursor
#pragma once

#include "bus_wire.h"

#include "platform/kernel/unique_fd.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::user::detail::link {

// A link is read by the threads of the process that wait meanwhile
// (WaitReadingLinks), one at a time, and by the service thread while no such
// thread watches it.
struct Connection {
  UniqueFd fd;
  std::atomic<int> poll_fd{-1};  // fd's number to poll; -1 once closed
  int slot = -1;  // outbound: the slot it leads to; -1 inbound
  DWORD peer_pid = 0;
  std::mutex read_mu;   // guards fd's reads and `in`; taken before write_mu
  std::mutex write_mu;  // guards fd's writes and `out`
  std::string out;
  wire::FrameInput in;
  std::atomic<bool> dead{false};
  std::atomic<int> watchers{0};       // waiting threads polling it now
  std::atomic<bool> skipped{false};  // left out of the service thread's poll
};

// A request waiting for its reply.
struct Pending {
  uint64_t id = 0;
  std::shared_ptr<Connection> conn;
  // Guarded by the layer lock:
  bool done = false;
  bool ok = false;
  DWORD error = 0;
  LRESULT result = 0;
  std::string data;
  ThreadQueue* waiter = nullptr;
};

// Sent by the caller; false when the link is gone (or the bus stopped).
bool WriteFrame(const std::shared_ptr<Connection>& c, const std::string& frame);
// The link to a slot, made on first use; null when nobody serves it.
std::shared_ptr<Connection> ConnectTo(int slot);
// Registers a request; the reply completes it (or a broken link fails it).
void AddPending(const std::shared_ptr<Pending>& p);
void RemovePending(uint64_t id);
// The pending request of that id, taken off the list; null when abandoned.
std::shared_ptr<Pending> TakePending(uint64_t id);
uint64_t NextRequestId();

// The desktop folder as claimed (or as it would be); "" without one.
std::string FolderNow();
// The slot claimed by this process (kicks off the claim on first use).
int OwnSlot();
int ClaimedSlot();
// The lock file of the slot (serial numbers); -1 without one.
int SlotLockFd();

// The serving side's answers to requests (bus_serve.cpp), called on the
// service thread with a frame of that connection.
void HandleRequest(const std::shared_ptr<Connection>& c, uint64_t id, wire::Reader& r);
void Reply(const std::shared_ptr<Connection>& c, uint64_t id, bool ok, LRESULT result, DWORD error,
           const std::string& data = {});

}  // namespace platform::user::detail::link
