/*
 * Wraps the global PacketStream and settles which error codes callers see. A buffer is attached as
 * writer or reader first; the reads, writes and seeks then run through Guarded, which maps codes 1
 * and 2 by the stream's mode. A prefixed text longer than the caller's buffer is reported
 * separately, as an agproexception.
 */
#include "doudizhu/engine/frame/frame_stream.h"

namespace doudizhu::engine {

template <class Step>
auto PacketStream::Guarded(Step&& step) -> decltype(step()) {
  try {
    return step();
  } catch (const biosexception& error) {
    // Other codes pass through unchanged. Codes 1 and 2 become 1 on a reader and 2 otherwise, so a
    // code 2 raised while reading reaches the caller as 1.
    if (error.code() != 1 && error.code() != 2) throw;
    throw biosexception(stream_.mode() == ::PacketStream::kReading ? 1 : 2);
  }
}

void PacketStream::AttachWriter(void* buffer, size_t capacity) { stream_ = ::PacketStream::Writer(buffer, capacity); }
void PacketStream::AttachReader(const void* buffer, size_t length) { stream_ = ::PacketStream::Reader(buffer, length); }

void PacketStream::WriteU8(uint8_t value) { Guarded([&] { stream_.WriteU8(value); }); }
void PacketStream::WriteU16(uint16_t value) { Guarded([&] { stream_.WriteU16(value); }); }
void PacketStream::WriteU32(uint32_t value) { Guarded([&] { stream_.WriteU32(value); }); }
void PacketStream::WriteBytes(const void* data, size_t length) { Guarded([&] { stream_.WriteRaw(data, length); }); }

uint8_t PacketStream::ReadU8() { return Guarded([&] { return stream_.ReadU8(); }); }
uint16_t PacketStream::ReadU16() { return Guarded([&] { return stream_.ReadU16(); }); }
uint32_t PacketStream::ReadU32() { return Guarded([&] { return stream_.ReadU32(); }); }
void PacketStream::ReadBytes(void* out, size_t length) { Guarded([&] { stream_.ReadBytes(out, length); }); }

size_t PacketStream::ReadPrefixedLength() { return Guarded([&] { return stream_.ReadStringLength(); }); }

size_t PacketStream::ReadPrefixedBytes(void* out, size_t capacity) {
  size_t length = ReadPrefixedLength();
  // The check comes before the copy, so out is untouched when the text is too long, though the
  // length prefix has been consumed by then.
  if (length > capacity) throw agproexception(2);
  ReadBytes(out, length);
  return length;
}

void PacketStream::Seek(ptrdiff_t offset, int origin) { Guarded([&] { stream_.Seek(offset, origin); }); }

}  // namespace doudizhu::engine
