// This generation's PacketStream: little-endian fields over a caller's
// buffer, reading or writing. It is the protocol's stream with this
// generation's error codes: any read past the end (numbers too) and a
// reader's seek outside the buffer throw biosexception 1, any write past
// the end and a writer's seek outside it biosexception 2. The exceptions are
// the protocol's classes.
#pragma once

#include "protocol/packet_stream.h"

#include <cstddef>
#include <cstdint>

namespace doudizhu::engine {

class PacketStream {
 public:
  enum Mode : uint32_t { kReading = ::PacketStream::kReading, kWriting = ::PacketStream::kWriting };

  void AttachWriter(void* buffer, size_t capacity);
  void AttachReader(const void* buffer, size_t length);

  void WriteU8(uint8_t value);
  void WriteU16(uint16_t value);
  void WriteU32(uint32_t value);
  void WriteBytes(const void* data, size_t length);

  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  void ReadBytes(void* out, size_t length);
  // The length prefix of a byte string: a u8 below 255; at 255 a u16
  // follows, and when that is above 65533 a u32.
  size_t ReadPrefixedLength();
  // A prefixed byte string into `out` of `capacity` bytes: a length above
  // the capacity throws agproexception 2, one above what remains
  // biosexception 1, both before anything is copied. Returns the length.
  size_t ReadPrefixedBytes(void* out, size_t capacity);

  // origin 0 from the beginning, 1 from the cursor, 2 from the end.
  void Seek(ptrdiff_t offset, int origin);
  size_t Size() const { return stream_.Position(); }
  size_t Remaining() const { return stream_.Remaining(); }
  uint32_t mode() const { return stream_.mode(); }

 private:
  // Runs a step of the protocol's stream and rethrows its overruns with
  // this generation's code for the mode.
  template <class Step>
  auto Guarded(Step&& step) -> decltype(step());

  ::PacketStream stream_;
};

}  // namespace doudizhu::engine
