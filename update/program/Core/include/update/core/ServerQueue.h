// Download servers and the order in which one task's downloader tries them:
// the fastest first (pings within 20 ms tie and are ordered at random), then
// the servers named by host, then the address servers of the task's type,
// then the other address servers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace update {

struct DownloadServer {
  std::string name;  // display only
  std::string url;   // base address of the server's update area
  int32_t type = 0;
  int32_t ping = 0;  // milliseconds, smaller is better
};

// True when the address holds no dotted IPv4 address (the pattern is
// compiled once per process).
bool HasNoIpAddress(const std::string& address);

class ServerQueue {
 public:
  ServerQueue(const std::vector<DownloadServer>& servers, int32_t server_type);

  // The front address, which becomes current; empty when none is left.
  std::string NextServer();
  const std::string& CurrentServer() const { return current_; }
  // The addresses not tried yet, front first.
  const std::deque<std::string>& queue() const { return queue_; }

 private:
  std::deque<std::string> queue_;
  std::vector<std::string> order_;
  std::string current_;
};

// Sorts with a comparison that need not be a consistent ordering: only
// calls `before(a, b)` on elements of the range and always ends.
template <typename T, typename Before>
void SortWithAnyComparison(std::vector<T>& items, Before before) {
  for (size_t i = 1; i < items.size(); ++i) {
    for (size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
  }
}

}  // namespace update
