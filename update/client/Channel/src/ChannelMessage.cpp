/*
 * Builds and reads framed messages in one flat buffer: a 16-byte little-endian header holding
 * payload length, kind, mark, version and sequence number, then the payload. The length is kept
 * only in that header, so Append and ReadU32 both take it from the buffer. An owning message grows
 * as fields are appended, while a view borrows bytes that must outlive it.
 */
#include "update/channel/Channel.h"
#include "update/channel/LittleEndian.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <utility>

namespace update {

namespace {

constexpr uint32_t kInitialCapacity = 64;
std::atomic<uint32_t> g_sequence{1000};

uint32_t RoundUp(uint32_t value, uint32_t unit) { return (value + unit - 1) / unit * unit; }

}  // namespace

ChannelMessage::ChannelMessage(uint16_t mark) {
  buffer_ = new (std::nothrow) uint8_t[kInitialCapacity]();
  if (buffer_ == nullptr) return;
  capacity_ = kInitialCapacity;
  owned_ = true;
  le::Put32(buffer_, 0);
  le::Put32(buffer_ + 4, static_cast<uint32_t>(kKind));
  le::Put16(buffer_ + 8, mark);
  le::Put16(buffer_ + 10, kVersion);
  le::Put32(buffer_ + 12, g_sequence.fetch_add(1) + 1);
}

// The const_cast serves reading only: Append refuses a buffer the message does not own.
ChannelMessage ChannelMessage::View(const uint8_t* wire, size_t size) {
  ChannelMessage view;
  view.buffer_ = const_cast<uint8_t*>(wire);
  view.capacity_ = static_cast<uint32_t>(size);
  return view;
}

ChannelMessage::~ChannelMessage() {
  if (owned_) delete[] buffer_;
}

ChannelMessage::ChannelMessage(ChannelMessage&& other) noexcept
    : buffer_(std::exchange(other.buffer_, nullptr)),
      capacity_(std::exchange(other.capacity_, 0)),
      cursor_(other.cursor_),
      owned_(std::exchange(other.owned_, false)) {}

uint32_t ChannelMessage::payloadLength() const { return buffer_ != nullptr ? le::Get32(buffer_) : 0; }
uint16_t ChannelMessage::mark() const { return buffer_ != nullptr ? le::Get16(buffer_ + 8) : 0; }
uint32_t ChannelMessage::sequence() const { return buffer_ != nullptr ? le::Get32(buffer_ + 12) : 0; }

// Each field starts at a multiple of 4. With 5 payload bytes present, a 4-byte field goes to
// offset 8 and the length becomes 12.
bool ChannelMessage::Append(const void* data, uint32_t size) {
  if (!owned_ || buffer_ == nullptr) return false;
  const uint32_t offset = RoundUp(payloadLength(), 4);
  const uint64_t padded = uint64_t{kHeaderSize} + offset + RoundUp(size, 4);
  if (padded > 0x7FFFFFFF) return false;
  const uint32_t needed = static_cast<uint32_t>(padded);
  if (needed > capacity_) {
    // Doubling keeps reallocations rare; a larger need wins. From 128, a need of 416 beats 256 and
    // rounds up to 448.
    const uint32_t grown = RoundUp(std::max(capacity_ * 2, needed), 64);
    auto* bigger = new (std::nothrow) uint8_t[grown]();
    if (bigger == nullptr) return false;
    std::memcpy(bigger, buffer_, capacity_);
    delete[] buffer_;
    buffer_ = bigger;
    capacity_ = grown;
  }
  uint8_t* field = buffer_ + kHeaderSize + offset;
  if (size != 0) std::memcpy(field, data, size);
  std::memset(field + size, 0, RoundUp(size, 4) - size);
  // The length leaves out the trailing padding, so the next Append rounds it up again.
  le::Put32(buffer_, offset + size);
  return true;
}

bool ChannelMessage::AppendU32(uint32_t value) {
  uint8_t bytes[4];
  le::Put32(bytes, value);
  return Append(bytes, 4);
}

bool ChannelMessage::ReadU32(uint32_t* value) {
  // The cursor is compared first because the unsigned subtraction would wrap if it lay past the
  // end.
  if (buffer_ == nullptr || payloadLength() < cursor_ || payloadLength() - cursor_ < 4) return false;
  *value = le::Get32(payload() + cursor_);
  cursor_ += 4;
  return true;
}

}  // namespace update
