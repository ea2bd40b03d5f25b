// The web request of the transport: an HTTP GET on a libcurl worker thread,
// its answer delivered once to the sink on the thread that created the
// request. A new Get replaces the one in flight, whose answer never comes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "owner_thread.h"
#include "outside/transport.h"

namespace network {

class HttpRequest final : public WebRequest, public Endpoint, public std::enable_shared_from_this<HttpRequest> {
 public:
  static HttpRequest* Create();

  explicit HttpRequest(std::shared_ptr<OwnerThread> owner) : owner_(std::move(owner)) {}

  void Release() override;
  void SetSink(WebRequestSink* sink) override;
  // FALSE for a null address. Only http:// addresses are fetched; others
  // are answered -1 (scheme refused).
  BOOL Get(const char* address) override;

  void RunPending() override;

  // From the worker: the outcome of the transfer `generation`.
  void Complete(uint64_t generation, int status, std::string answer, DWORD http_code);
  uint64_t generation() const { return generation_.load(); }

 private:
  const std::shared_ptr<OwnerThread> owner_;
  uint32_t id_ = 0;
  std::atomic<uint64_t> generation_{0};

  std::mutex lock_;
  WebRequestSink* sink_ = nullptr;
  bool answered_ = false;
  int status_ = 0;
  std::string answer_;
  DWORD http_code_ = 0;
};

}  // namespace network
