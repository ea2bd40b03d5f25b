#include "protocol/testing/memory_transport.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace protocol::testing {

void MemorySocket::QueueBytes(const std::vector<uint8_t>& run) {
  if (run.empty()) return;
  Item item;
  item.bytes = run;
  script_.push_back(std::move(item));
}

void MemorySocket::QueueRecvResult(int result) {
  Item item;
  item.result = result;
  script_.push_back(std::move(item));
}

int MemorySocket::Pump(int limit) {
  int calls = 0;
  while (!script_.empty() && sink_ && calls < limit) {
    int before = recv_calls_;
    sink_->OnReceive(this, 0);
    ++calls;
    if (recv_calls_ == before) break;  // the sink read nothing
  }
  return calls;
}

int MemorySocket::Deliver(const std::vector<uint8_t>& run) {
  QueueBytes(run);
  return Pump();
}

void MemorySocket::DeliverConnect(int error) {
  connected_ = error == 0;
  failed_ = error != 0;
  error_ = error;
  if (sink_) sink_->OnConnect(this, error);
}

void MemorySocket::DeliverClose(int error) {
  connected_ = false;
  open_ = false;
  failed_ = error != 0;
  error_ = error;
  if (sink_) sink_->OnClose(this, error);
}

void MemorySocket::DeliverReceiveError(int error) {
  error_ = error;
  if (sink_) sink_->OnReceive(this, error);
}

std::vector<uint8_t> MemorySocket::SentBytes() const {
  std::vector<uint8_t> all;
  for (const auto& s : sent_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

BOOL MemorySocket::Connect(uint16_t port, const char* host) {
  ++connect_calls_;
  connect_port_ = port;
  connect_host_ = host ? host : "";
  open_ = true;
  return TRUE;
}

void MemorySocket::Close() {
  ++close_calls_;
  connected_ = false;
  open_ = false;
}

int MemorySocket::Send(const void* data, int length, int) {
  if (length < 0) return -1;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  sent_.emplace_back(p, p + length);
  return length;
}

int MemorySocket::Recv(void* buffer, int length, int) {
  ++recv_calls_;
  if (script_.empty() || length <= 0) return -1;
  Item& front = script_.front();
  if (front.bytes.empty()) {
    int r = front.result;
    script_.pop_front();
    return r;
  }
  size_t n = std::min(static_cast<size_t>(length), front.bytes.size() - front.taken);
  std::memcpy(buffer, front.bytes.data() + front.taken, n);
  front.taken += n;
  if (front.taken == front.bytes.size()) script_.pop_front();
  return static_cast<int>(n);
}

namespace {

struct Registry {
  std::mutex lock;
  std::vector<std::unique_ptr<MemorySocket>> sockets;
  int fail = 0;
};

Registry& R() {
  static Registry r;
  return r;
}

void* Create(DWORD kind, DWORD) {
  Registry& r = R();
  std::lock_guard<std::mutex> lock(r.lock);
  if (r.fail > 0) {
    --r.fail;
    return nullptr;
  }
  if (kind != kTransportPlainSocket && kind != kTransportProxySocket) return nullptr;
  r.sockets.push_back(std::make_unique<MemorySocket>(kind));
  return static_cast<TransportSocket*>(r.sockets.back().get());
}

}  // namespace

QTPInterfaceFn MemoryTransport::Interface() { return &Create; }

void MemoryTransport::FailNextCreate(int count) {
  std::lock_guard<std::mutex> lock(R().lock);
  R().fail = count;
}

MemorySocket* MemoryTransport::Last() {
  std::lock_guard<std::mutex> lock(R().lock);
  return R().sockets.empty() ? nullptr : R().sockets.back().get();
}

size_t MemoryTransport::Count() {
  std::lock_guard<std::mutex> lock(R().lock);
  return R().sockets.size();
}

void MemoryTransport::Reset() {
  std::lock_guard<std::mutex> lock(R().lock);
  R().sockets.clear();
  R().fail = 0;
}

}  // namespace protocol::testing
