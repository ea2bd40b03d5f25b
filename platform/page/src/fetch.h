// Loading what a page address names: files inside the page folders, and
// http(s) through libcurl with the cookie jar. Runs on any thread.
#pragma once

#include "address.h"
#include "platform/com/objbase.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::com {

// The bytes the loads of one page may still bring, shared by them.
class ByteBudget {
 public:
  explicit ByteBudget(uint64_t bytes) : left_(bytes) {}
  // Takes `n` bytes; false, taking nothing, when fewer are left.
  bool Take(uint64_t n) {
    uint64_t left = left_.load();
    do {
      if (left < n) return false;
    } while (!left_.compare_exchange_weak(left, left - n));
    return true;
  }
  uint64_t left() const { return left_.load(); }

 private:
  std::atomic<uint64_t> left_;
};

struct FetchRequest {
  Address address;
  std::string headers;  // "Name: value\r\n" lines from the host
  std::string post_data;
  bool post = false;
  std::string referer;
  // When set, the body counts against it; a load past it fails with
  // INET_E_DOWNLOAD_FAILURE.
  std::shared_ptr<ByteBudget> budget;
};

struct FetchResult {
  // S_OK, or the INET_E_* error of a failed load.
  HRESULT error = S_OK;
  // The HTTP status; for failures without one, the error as a number.
  LONG status = 0;
  std::string content_type;
  std::string body;
  std::string final_url;
};

// Largest body taken from a file or a server.
constexpr size_t kMaxFetchBytes = 32u << 20;

// Starts the transfer library once. Called on the thread that starts loads
// before any load thread runs: a load thread starting it while the process
// ends ran into the TLS library's finished state.
void PrepareFetching();

// A request cancelled before it starts gives E_ABORT without touching the
// network.
FetchResult Fetch(const FetchRequest& request, const std::atomic<bool>& cancel);

// Runs `load` on one of a few threads the process keeps for loads, in the
// order given.
void RunOnLoadThread(std::function<void()> load);

// The content type a file name stands for.
std::string ContentTypeOfFile(const std::string& path);

}  // namespace platform::com
