// Received messages: pooled packet buffers, the pending queue and the
// growing receive buffer of a link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace protocol {
inline constexpr size_t kFrameHeaderSize = 4;
inline constexpr size_t kMaxBodySize = 16384;
}  // namespace protocol

// One received message. `length` is the announced body length, `received`
// the bytes filled so far (equal to length once the message is complete).
struct PacketBuffer {
  uint16_t id;
  uint8_t body[protocol::kMaxBodySize];
  uint16_t length;
  uint16_t received;
  PacketBuffer* next;  // list link of the pool or the queue
};

// Pool of free buffers and queue of filled ones, each under its own
// recursive lock; the queue lock is always taken before the pool lock.
// Handlers run under the queue lock, so handlers of one queue never run
// concurrently; a handler may call Clear, PushPacket or the dispatchers.
class PacketQueue {
 public:
  PacketQueue() = default;
  PacketQueue(const PacketQueue&) = delete;
  PacketQueue& operator=(const PacketQueue&) = delete;
  virtual ~PacketQueue();

  // Identifier, the body (deciphered in place by the override as needed), its length.
  virtual void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) = 0;

  // First free buffer, or a new one; null only when memory runs out.
  PacketBuffer* AcquireBuffer();
  void ReleaseBuffer(PacketBuffer* buffer);
  void PushPacket(PacketBuffer* buffer);
  // Handles the first pending message, if any. True when one was handled.
  bool DispatchOne();
  // Handles pending messages until the queue is empty (a handler's Clear ends it).
  size_t DispatchAll();
  // Moves every pending buffer back to the pool.
  void Clear();

  size_t PendingCount() const;
  size_t FreeCount() const;
  // Buffers allocated over the queue's life.
  size_t AllocatedCount() const;

  // Failure injection for tests: the next `count` acquisitions that would allocate fail.
  void FailNextAllocations(int count) { fail_allocations_ = count; }

 protected:
  // A handler let an exception out; the message is dropped and dispatching goes on.
  virtual void OnHandlerException(uint16_t id, const uint8_t* body, uint16_t length, const char* what);

 private:
  struct List {
    PacketBuffer* head = nullptr;
    PacketBuffer* tail = nullptr;
    size_t count = 0;
    void Append(PacketBuffer* b);
    PacketBuffer* PopFront();
  };
  void HandleGuarded(PacketBuffer* buffer);

  mutable std::recursive_mutex queue_lock_;
  mutable std::recursive_mutex pool_lock_;
  List queue_;
  List pool_;
  size_t allocated_ = 0;
  int fail_allocations_ = 0;
};

// Byte store of a link that grows in steps of 1024 bytes. Consumed bytes are
// dropped from the front lazily, so cutting many frames moves the rest once.
class ReceiveBuffer {
 public:
  ReceiveBuffer() = default;
  ReceiveBuffer(const ReceiveBuffer&) = delete;
  ReceiveBuffer& operator=(const ReceiveBuffer&) = delete;
  ~ReceiveBuffer();

  // False when the buffer cannot grow (or would pass `limit`); nothing is appended then.
  bool Append(const void* bytes, size_t n);
  const uint8_t* data() const { return data_ + start_; }
  size_t size() const { return count_ - start_; }
  size_t capacity() const { return capacity_; }
  void Consume(size_t n);
  void Clear();
  // Upper bound of the capacity (default 1 MiB: a few whole frames).
  void SetLimit(size_t limit) { limit_ = limit; }

 private:
  uint8_t* data_ = nullptr;
  size_t capacity_ = 0;
  size_t count_ = 0;
  size_t start_ = 0;
  size_t limit_ = 1u << 20;
};
