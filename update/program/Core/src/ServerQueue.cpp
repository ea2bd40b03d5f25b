#include "update/core/ServerQueue.h"

#include "platform/kernel/clock.h"
#include "platform/kernel/crt.h"
#include "update/regex/Regex.h"

#include <cstdlib>

namespace update {
namespace {

constexpr const char* kIpv4Pattern =
    "((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)(\\.((25[0-5])|(2[0-4]\\d)|(1\\d\\d)|([1-9]\\d)|\\d)){3}";

// Whether a comes before b: the faster one when the pings differ by more
// than 20 ms, else at random.
bool ComesBefore(const DownloadServer& a, const DownloadServer& b) {
  if (std::abs(int64_t(a.ping) - int64_t(b.ping)) > 20) return a.ping < b.ping;
  return (platform::rand() & 1) != 0;
}

}  // namespace

bool HasNoIpAddress(const std::string& address) {
  static const Regex ipv4(kIpv4Pattern, 0);
  return !ipv4.Search(address.c_str(), -1, nullptr).IsMatched();
}

ServerQueue::ServerQueue(const std::vector<DownloadServer>& servers, int32_t server_type) {
  if (servers.empty()) {
    queue_.push_back(current_);
    return;
  }
  std::vector<DownloadServer> sorted = servers;
  platform::srand(GetTickCount());
  SortWithAnyComparison(sorted, ComesBefore);
  platform::srand(GetTickCount());
  std::vector<const DownloadServer*> groups[3];
  for (const DownloadServer& server : sorted) {
    const int group = HasNoIpAddress(server.url) ? 0 : server.type == server_type ? 1 : 2;
    groups[group].push_back(&server);
  }
  current_ = sorted.front().url;
  for (const auto& group : groups) {
    if (group.empty()) continue;
    if (current_.empty()) {
      current_ = group[size_t(platform::rand()) % group.size()]->url;
      order_.push_back(current_);
    }
    for (const DownloadServer* server : group) {
      if (server->url != current_) order_.push_back(server->url);
    }
  }
  queue_.push_back(current_);
  for (const std::string& url : order_) {
    if (url != current_) queue_.push_back(url);
  }
}

std::string ServerQueue::NextServer() {
  if (queue_.empty()) return std::string();
  current_ = queue_.front();
  queue_.pop_front();
  return current_;
}

}  // namespace update
