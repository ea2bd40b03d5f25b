/*
 * Turns a server's byte stream into frames and hands each deciphered body to a window, with a
 * separate queue of inner messages beside it. Connect creates the socket and makes the link its
 * sink, and the socket's callbacks drive the rest: connect and close results are posted to the
 * window, while received bytes collect in receive_buffer_ until a frame is complete. An overlong
 * frame marks the link broken, and it reads nothing more until the next Connect. The inner queue
 * does not depend on the socket; it is guarded by lock_ and reuses its blocks through
 * free_blocks_.
 */
#include "doudizhu/engine/frame/frame_server_link.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "doudizhu/engine/core/engine_core.h"
#include "doudizhu/engine/log/engine_log.h"
#include "platform/user/winuser.h"
#include "protocol/frame.h"

namespace doudizhu::engine {
namespace {

// Holds the lock for a scope.
class LockScope {
 public:
  explicit LockScope(CRITICAL_SECTION& lock) : lock_(lock) { EnterCriticalSection(&lock_); }
  ~LockScope() { LeaveCriticalSection(&lock_); }
  LockScope(const LockScope&) = delete;
  LockScope& operator=(const LockScope&) = delete;

 private:
  CRITICAL_SECTION& lock_;
};

uint16_t ReadU16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

FrameServerLink::FrameServerLink() { InitializeCriticalSection(&lock_); }

FrameServerLink::~FrameServerLink() {
  DeleteCriticalSection(&lock_);
  if (socket_ != nullptr) {
    // The sink is cleared before Destroy so that the socket cannot call back into a link that is
    // going away.
    socket_->SetSink(nullptr);
    socket_->Destroy();
    socket_ = nullptr;
  }
}

int FrameServerLink::Connect(const char* host, const char* port_text) {
  return Connect(host, port_text, GetMainWindow());
}

int FrameServerLink::Connect(const char* host, const char* port_text, HWND target) {
  // The new socket first: destroying the last one would end the hidden
  // window and with it the program.
  NetSocket* fresh = NetSocket::Create();
  if (socket_ != nullptr) {
    socket_->SetSink(nullptr);
    socket_->Destroy();
    socket_ = nullptr;
  }
  // The old socket is already gone here, so a failed creation leaves the link without one and
  // SendToSocket returns 0.
  if (fresh == nullptr) {
    LogMessage(0, "Can't create socket!");
    return 0;
  }
  socket_ = fresh;
  socket_->SetSink(this);
  window_ = target;
  // Bytes of an unfinished frame from the last connection must not end up in front of the new
  // stream.
  received_ = 0;
  broken_ = false;
  // This only starts the connect, so the 1 returned below does not mean success; the outcome
  // arrives in OnConnectFinished.
  socket_->Connect(static_cast<uint16_t>(std::atoi(port_text != nullptr ? port_text : "")), host);
  return 1;
}

int FrameServerLink::StartHandshake() {
  if (socket_ != nullptr) SendEncryptVer(1);
  return 0;
}

bool FrameServerLink::SendEncryptVer(int32_t value) { return SendEncryptVersion(*this, value) == 1; }

int FrameServerLink::SendToSocket(const void* data, int size, int flags) {
  if (socket_ == nullptr) return 0;
  return socket_->Send(data, size, flags);
}

void FrameServerLink::OnConnectFinished(NetSocket*, int32_t error) {
  if (error == 0) {
    PostMessageA(window_, kLinkConnectMessage, 1, 0);
    // PostMessageA only queues the message, so when the window belongs to this thread the default
    // key is in place before its handler runs.
    codec_.UseDefaultKey();
  } else {
    PostMessageA(window_, kLinkConnectMessage, 0, 0);
  }
}

void FrameServerLink::OnConnectionClosed(NetSocket*, int32_t error) {
  PostMessageA(window_, kLinkClosedMessage, error == 0 ? 1 : 0, 0);
}

void FrameServerLink::OnReceiveReady(NetSocket* socket, int32_t) {
  if (broken_ || socket == nullptr) return;
  // The room left is above zero: the loop below leaves at most an incomplete frame behind, and a
  // frame that could not fit the buffer breaks the link instead.
  const int32_t got = socket->Receive(receive_buffer_ + received_, static_cast<int32_t>(kLinkReceiveSize - received_), 0);
  if (got <= 0) return;
  received_ += static_cast<size_t>(got);
  size_t start = 0;
  // One receive may bring several frames or part of one. With 10 bytes held, a four-byte header
  // and a body length of 3, the first frame moves start to 7; the 3 bytes left are too few for a
  // header and move to the front of the buffer.
  while (received_ - start >= protocol::kFrameHeaderSize) {
    const uint16_t length = ReadU16At(receive_buffer_ + start);
    const uint16_t id = ReadU16At(receive_buffer_ + start + 2);
    // This test has to come before the one for completeness: a frame larger than the buffer would
    // never become complete, and the link would wait for it forever.
    if (protocol::kFrameHeaderSize + length > kLinkReceiveSize) {
      FailOverlongFrame(id, length);
      return;
    }
    if (start + protocol::kFrameHeaderSize + length > received_) break;
    DeliverFrame(id, receive_buffer_ + start + protocol::kFrameHeaderSize, length);
    // The handler may have reconnected or ended the link.
    if (broken_ || socket_ != socket) return;
    start += protocol::kFrameHeaderSize + length;
  }
  if (start > 0) {
    std::memmove(receive_buffer_, receive_buffer_ + start, received_ - start);
    received_ -= start;
  }
}

void FrameServerLink::DeliverFrame(uint16_t id, uint8_t* body, uint16_t length) {
  codec_.DecryptBody(body, length);
  // The byte behind the body may be the first of the next frame, so it is saved, zeroed as a
  // terminator for the handler and put back afterwards.
  const uint8_t saved = body[length];
  body[length] = 0;
  // SendMessageA returns only after the handler is done, and the body is valid just for that time.
  // The length is in the high word and the id in the low one: length 3 and id 10 give 0x0003000A.
  SendMessageA(window_, kLinkPacketMessage, static_cast<WPARAM>(static_cast<uint32_t>(length) << 16 | id),
               reinterpret_cast<LPARAM>(body));
  body[length] = saved;
}

void FrameServerLink::FailOverlongFrame(uint16_t id, size_t length) {
  LogMessage(0, "FrameServerLink: message %u announces %zu bytes, more than the receive buffer holds",
             static_cast<unsigned>(id), length);
  broken_ = true;
  received_ = 0;
  if (socket_ != nullptr) socket_->Close();
  PostMessageA(window_, kLinkClosedMessage, 0, 0);
}

// The data is copied into a block, so the caller keeps its buffer. Empty, null or too large data
// and a failed allocation leave the queue as it was.
void FrameServerLink::QueueInnerMessage(uint16_t id, const void* data, size_t length) {
  if (length == 0 || data == nullptr) return;
  if (length > kInnerBlockSize) {
    LogMessage(0, "FrameServerLink: inner message %u of %zu bytes dropped", static_cast<unsigned>(id), length);
    return;
  }
  LockScope hold(lock_);
  std::unique_ptr<Block> block;
  if (!free_blocks_.empty()) {
    block = std::move(free_blocks_.front());
    free_blocks_.pop_front();
    *block = Block{};
  } else {
    block.reset(new (std::nothrow) Block);
    if (!block) return;
  }
  block->id = id;
  block->length = static_cast<uint16_t>(length);
  std::memcpy(block->data, data, length);
  queue_.push_back(std::move(block));
}

// The message stays in the queue and the pointer leads into its block. It holds until
// DropInnerMessage, after which the next QueueInnerMessage may reuse the block, so the order is
// peek, use, drop.
const uint8_t* FrameServerLink::PeekInnerMessage(uint16_t* id, uint16_t* length) {
  LockScope hold(lock_);
  if (queue_.empty()) return nullptr;
  const Block& block = *queue_.front();
  if (id != nullptr) *id = block.id;
  if (length != nullptr) *length = block.length;
  return block.data;
}

void FrameServerLink::DropInnerMessage() {
  LockScope hold(lock_);
  if (queue_.empty()) return;
  free_blocks_.push_back(std::move(queue_.front()));
  queue_.pop_front();
}

size_t FrameServerLink::QueuedCount() {
  LockScope hold(lock_);
  return queue_.size();
}

}  // namespace doudizhu::engine
