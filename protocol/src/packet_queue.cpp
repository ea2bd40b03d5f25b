/*
 * Keeps received packets in arrival order and recycles their buffers. A buffer goes from
 * AcquireBuffer to its filler, through PushPacket into queue_, through a dispatch call to
 * HandlePacket and back to pool_ by ReleaseBuffer. Dispatching holds queue_lock_ while handlers
 * run and then takes pool_lock_, so code must not take them in the opposite order. ReceiveBuffer
 * is separate: a growing byte buffer whose unread bytes lie between start_ and count_.
 */
#include "protocol/packet_queue.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "protocol/log.h"

void PacketQueue::List::Append(PacketBuffer* b) {
  b->next = nullptr;
  if (tail) {
    tail->next = b;
  } else {
    head = b;
  }
  tail = b;
  ++count;
}

PacketBuffer* PacketQueue::List::PopFront() {
  PacketBuffer* b = head;
  if (!b) return nullptr;
  head = b->next;
  if (!head) tail = nullptr;
  b->next = nullptr;
  --count;
  return b;
}

PacketQueue::~PacketQueue() {
  while (PacketBuffer* b = queue_.PopFront()) delete b;
  while (PacketBuffer* b = pool_.PopFront()) delete b;
}

PacketBuffer* PacketQueue::AcquireBuffer() {
  std::lock_guard<std::recursive_mutex> lock(pool_lock_);
  // A recycled buffer keeps its old contents, so the caller must set id, length and received.
  if (PacketBuffer* b = pool_.PopFront()) return b;
  if (fail_allocations_ > 0) {
    --fail_allocations_;
    return nullptr;
  }
  PacketBuffer* b = new (std::nothrow) PacketBuffer;
  if (b) {
    b->next = nullptr;
    ++allocated_;
  }
  return b;
}

void PacketQueue::ReleaseBuffer(PacketBuffer* buffer) {
  if (!buffer) return;
  std::lock_guard<std::recursive_mutex> lock(pool_lock_);
  pool_.Append(buffer);
}

void PacketQueue::PushPacket(PacketBuffer* buffer) {
  if (!buffer) return;
  std::lock_guard<std::recursive_mutex> lock(queue_lock_);
  queue_.Append(buffer);
}

// The buffer is released only after the exception hook, which may still read the body. Handlers
// must not keep the body pointer, since a later AcquireBuffer may hand the buffer out again.
void PacketQueue::HandleGuarded(PacketBuffer* buffer) {
  try {
    HandlePacket(buffer->id, buffer->body, buffer->length);
  } catch (const std::exception& e) {
    OnHandlerException(buffer->id, buffer->body, buffer->length, e.what());
  } catch (...) {
    OnHandlerException(buffer->id, buffer->body, buffer->length, "unknown exception");
  }
  ReleaseBuffer(buffer);
}

bool PacketQueue::DispatchOne() {
  std::lock_guard<std::recursive_mutex> lock(queue_lock_);
  PacketBuffer* b = queue_.PopFront();
  if (!b) return false;
  HandleGuarded(b);
  return true;
}

// The lock is recursive, so a handler may push or dispatch on the same thread; packets it pushes
// are handled in this loop too. Other threads wait in PushPacket meanwhile.
size_t PacketQueue::DispatchAll() {
  std::lock_guard<std::recursive_mutex> lock(queue_lock_);
  size_t handled = 0;
  while (PacketBuffer* b = queue_.PopFront()) {
    HandleGuarded(b);
    ++handled;
  }
  return handled;
}

void PacketQueue::Clear() {
  std::lock_guard<std::recursive_mutex> lock(queue_lock_);
  while (PacketBuffer* b = queue_.PopFront()) ReleaseBuffer(b);
}

size_t PacketQueue::PendingCount() const {
  std::lock_guard<std::recursive_mutex> lock(queue_lock_);
  return queue_.count;
}

size_t PacketQueue::FreeCount() const {
  std::lock_guard<std::recursive_mutex> lock(pool_lock_);
  return pool_.count;
}

size_t PacketQueue::AllocatedCount() const {
  std::lock_guard<std::recursive_mutex> lock(pool_lock_);
  return allocated_;
}

void PacketQueue::OnHandlerException(uint16_t id, const uint8_t*, uint16_t length, const char* what) {
  protocol::LogFormat(protocol::LogHook(), 0, "PacketQueue => handler of %d (size %d) failed: %s", id, length,
                      what);
}

ReceiveBuffer::~ReceiveBuffer() { std::free(data_); }

bool ReceiveBuffer::Append(const void* bytes, size_t n) {
  if (n == 0) return true;
  if (capacity_ - count_ < n && start_ > 0) {
    // Drop the consumed front before growing.
    std::memmove(data_, data_ + start_, count_ - start_);
    count_ -= start_;
    start_ = 0;
  }
  size_t free = capacity_ - count_;
  if (free < n) {
    // Grows in 1024 byte steps: 1 byte short adds 1024, 1024 short adds 2048. The limit applies to
    // the rounded capacity, and a refusal leaves the unread bytes intact.
    size_t grow = ((n - free) / 1024 + 1) * 1024;
    if (capacity_ + grow > limit_) return false;
    uint8_t* bigger = static_cast<uint8_t*>(std::realloc(data_, capacity_ + grow));
    if (!bigger) return false;
    data_ = bigger;
    capacity_ += grow;
  }
  std::memcpy(data_ + count_, bytes, n);
  count_ += n;
  return true;
}

void ReceiveBuffer::Consume(size_t n) {
  // A count at or past the end empties the buffer and keeps its memory for reuse.
  if (n >= size()) {
    start_ = count_ = 0;
    return;
  }
  start_ += n;
}

void ReceiveBuffer::Clear() { start_ = count_ = 0; }
