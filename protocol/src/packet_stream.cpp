/*
 * Reads and writes packet fields in a caller-owned memory block through a cursor that moves
 * between begin_ and end_. Each raw access checks the room first and throws before the cursor
 * moves. Numbers are laid out little-endian whatever the host, and swap_ reverses the bytes to
 * big-endian. The block must outlive the stream. Call InitRead or InitWrite first and SetBuffer
 * after it, since both clear the pointers.
 */
#include "protocol/packet_stream.h"

#include <cstring>

const char* biosexception::what() const noexcept {
  switch (code_) {
    case 1: return "biosexception 1: read past the end of the body or seek outside it";
    case 2: return "biosexception 2: number read or write past the end";
    case 3: return "biosexception 3: short string longer than 32 bytes";
    default: return "biosexception";
  }
}

const char* agproexception::what() const noexcept {
  return code_ == 2 ? "agproexception 2: field does not fit its limit" : "agproexception";
}

PacketStream PacketStream::Reader(const void* data, size_t size, uint8_t swap) {
  PacketStream s;
  s.InitRead(swap);
  s.SetBuffer(data, size);
  return s;
}

PacketStream PacketStream::Writer(void* data, size_t capacity, uint8_t swap) {
  PacketStream s;
  s.InitWrite(swap);
  s.SetBuffer(data, capacity);
  return s;
}

void PacketStream::InitWrite(uint8_t swap) {
  begin_ = cursor_ = end_ = nullptr;
  mode_ = kWriting;
  swap_ = swap;
}

void PacketStream::InitRead(uint8_t swap) {
  begin_ = cursor_ = end_ = nullptr;
  mode_ = kReading;
  swap_ = swap;
}

void PacketStream::SetBuffer(const void* start, size_t capacity) {
  // The stream never writes through a reading stream; one pointer type serves both.
  begin_ = cursor_ = static_cast<uint8_t*>(const_cast<void*>(start));
  // A null start gives zero room whatever the capacity, so the next non-empty access throws.
  end_ = begin_ ? begin_ + capacity : nullptr;
}

void PacketStream::NeedRoom(size_t n) const {
  if (static_cast<size_t>(end_ - cursor_) < n) throw biosexception(2);
}

void PacketStream::WriteRaw(const void* bytes, size_t n) {
  NeedRoom(n);
  // The guard matters for empty strings, whose pointer may be null.
  if (n) std::memcpy(cursor_, bytes, n);
  cursor_ += n;
}

void PacketStream::WriteSwapped(const void* bytes, size_t n) {
  NeedRoom(n);
  const uint8_t* src = static_cast<const uint8_t*>(bytes);
  // The little-endian image of 0x1234 comes in as 0x34 0x12 and goes out as 0x12 0x34.
  for (size_t i = 0; i < n; ++i) cursor_[i] = src[n - 1 - i];
  cursor_ += n;
}

namespace {

// Little-endian image of a number, independent of the host order.
template <class T>
void ToLittle(T v, uint8_t* out) {
  for (size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
}

template <class T>
T FromLittle(const uint8_t* in) {
  uint64_t v = 0;
  // Each byte is widened before the shift; as an int it could not be shifted by 32 or more.
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(in[i]) << (8 * i);
  return static_cast<T>(v);
}

}  // namespace

void PacketStream::WriteU8(uint8_t v) { WriteRaw(&v, 1); }

void PacketStream::WriteU16(uint16_t v) {
  uint8_t b[2];
  ToLittle(v, b);
  swap_ ? WriteSwapped(b, 2) : WriteRaw(b, 2);
}

void PacketStream::WriteU32(uint32_t v) {
  uint8_t b[4];
  ToLittle(v, b);
  swap_ ? WriteSwapped(b, 4) : WriteRaw(b, 4);
}

void PacketStream::WriteU64(uint64_t v) {
  uint8_t b[8];
  ToLittle(v, b);
  swap_ ? WriteSwapped(b, 8) : WriteRaw(b, 8);
}

// The one place of the prefix thresholds: a length byte below 255, else 0xFF
// and a u16 up to 65533, else 0xFF, 0xFFFF and a u32.
size_t PacketStream::StringPrefixSize(size_t length) {
  if (length < 255) return 1;
  // 0xFFFE and 0xFFFF are left out because ReadStringLength takes both as a sign that a u32
  // follows.
  if (length <= 65533) return 3;
  return 7;
}

void PacketStream::WriteString(const char* text) {
  // A null text is written as an empty string, a single zero length byte.
  WriteString(text, text ? std::strlen(text) : 0);
}

void PacketStream::WriteString(const void* bytes, size_t length) {
  if (length > UINT32_MAX) throw biosexception(2);
  // Prefix and bytes are checked together, so a refused string leaves no prefix behind.
  const size_t prefix = StringPrefixSize(length);
  NeedRoom(prefix);
  NeedRoom(prefix + length);
  // Length 300 becomes 0xFF, then 0x2C 0x01 when swap_ is 0, then the 300 bytes.
  if (prefix == 1) {
    WriteU8(static_cast<uint8_t>(length));
  } else if (prefix == 3) {
    WriteU8(0xFF);
    WriteU16(static_cast<uint16_t>(length));
  } else {
    WriteU8(0xFF);
    WriteU16(0xFFFF);
    WriteU32(static_cast<uint32_t>(length));
  }
  WriteRaw(bytes, length);
}

void PacketStream::WriteShortString(const void* bytes, size_t length) {
  if (length > 32) throw biosexception(3);
  // Takes 1 + length bytes, with no padding up to 32.
  NeedRoom(1 + length);
  WriteU8(static_cast<uint8_t>(length));
  WriteRaw(bytes, length);
}

void PacketStream::ReadBytes(void* out, size_t n) {
  if (static_cast<size_t>(end_ - cursor_) < n) throw biosexception(1);
  if (n) std::memcpy(out, cursor_, n);
  cursor_ += n;
}

// Differs from ReadBytes in the exception code alone: 2 for the wider numbers here, 1 for string
// bytes and ReadU8.
void PacketStream::ReadRaw(void* out, size_t n) {
  if (static_cast<size_t>(end_ - cursor_) < n) throw biosexception(2);
  if (n) std::memcpy(out, cursor_, n);
  cursor_ += n;
}

void PacketStream::ReadSwapped(void* out, size_t n) {
  if (static_cast<size_t>(end_ - cursor_) < n) throw biosexception(2);
  uint8_t* dst = static_cast<uint8_t*>(out);
  for (size_t i = 0; i < n; ++i) dst[i] = cursor_[n - 1 - i];
  cursor_ += n;
}

void PacketStream::ReadOrdered(void* out, size_t n) { swap_ ? ReadSwapped(out, n) : ReadRaw(out, n); }

uint8_t PacketStream::ReadU8() {
  uint8_t v;
  ReadBytes(&v, 1);
  return v;
}

uint16_t PacketStream::ReadU16() {
  uint8_t b[2];
  ReadOrdered(b, 2);
  return FromLittle<uint16_t>(b);
}

uint32_t PacketStream::ReadU32() {
  uint8_t b[4];
  ReadOrdered(b, 4);
  return FromLittle<uint32_t>(b);
}

uint64_t PacketStream::ReadU64() {
  uint8_t b[8];
  ReadOrdered(b, 8);
  return FromLittle<uint64_t>(b);
}

void PacketStream::ReadShortString(ShortString* out) {
  // Zeroing first leaves no stale bytes after a short value, and a zero length if the read throws.
  std::memset(out, 0, sizeof(*out));
  uint8_t length = ReadU8();
  if (length > 32) throw biosexception(3);
  ReadBytes(out->bytes, length);
  out->length = length;
}

size_t PacketStream::ReadStringLength() {
  size_t length = ReadU8();
  if (length == 0xFF) {
    length = ReadU16();
    if (length >= 0xFFFE) length = ReadU32();
  }
  return length;
}

size_t PacketStream::ReadString(char* field, size_t field_size) {
  return ReadString(field, field_size, field_size ? field_size - 1 : 0);
}

size_t PacketStream::ReadString(char* field, size_t field_size, size_t limit) {
  if (field_size == 0) throw agproexception(2);
  if (limit > field_size - 1) limit = field_size - 1;
  // Set before reading, so the field stays terminated even when a later check throws.
  field[field_size - 1] = 0;
  size_t length;
  // The limit picks the prefix form: by default a 255 byte field has limit 254 and reads one
  // length byte, while a 256 byte field has limit 255 and understands the long form.
  if (limit < 255) {
    length = ReadU8();
    if (length > limit) throw agproexception(2);  // also refuses the 0xFF long-form mark
  } else {
    length = ReadStringLength();
    if (length > limit) throw agproexception(2);
  }
  ReadBytes(field, length);
  field[length] = 0;
  return length;
}

// The check works on offsets, so no pointer outside the buffer is formed, and a refused seek
// leaves the cursor alone. In a 10 byte buffer, -2 from the end lands on 8; landing on 10, the end
// itself, is allowed.
void PacketStream::Seek(ptrdiff_t offset, int origin) {
  uint8_t* base;
  switch (origin) {
    case kFromBegin: base = begin_; break;
    case kFromCursor: base = cursor_; break;
    case kFromEnd: base = end_; break;
    default: throw biosexception(1);
  }
  ptrdiff_t target = (base - begin_) + offset;
  if (target < 0 || target > end_ - begin_) throw biosexception(1);
  cursor_ = begin_ + target;
}
