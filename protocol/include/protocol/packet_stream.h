// Field writer and reader of message bodies over a caller-owned buffer.
// Numbers are little-endian unless the swap flag is set (then big-endian);
// strings carry a length prefix (u8 below 255, else 0xFF + u16, else also
// 0xFFFF + u32). Every overrun throws before a byte is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>

// Stream overruns. Codes: 1 byte-wise read past the end or seek outside the
// buffer; 2 number read past the end or any write past the end; 3 short
// string announcing more than 32 bytes.
class biosexception : public std::exception {
 public:
  explicit biosexception(uint32_t code) : code_(code) {}
  uint32_t code() const { return code_; }
  const char* what() const noexcept override;

 private:
  uint32_t code_;
};

// Field errors of message readers. Code 2: a string or a count does not fit
// the field or the limit it is read into.
class agproexception : public std::exception {
 public:
  explicit agproexception(uint32_t code) : code_(code) {}
  uint32_t code() const { return code_; }
  const char* what() const noexcept override;

 private:
  uint32_t code_;
};

// The record of a short string: a length byte and at most 32 bytes.
struct ShortString {
  uint8_t length;
  uint8_t bytes[32];
};
static_assert(sizeof(ShortString) == 33);

class PacketStream {
 public:
  enum Mode : uint32_t { kNone = 0, kReading = 1, kWriting = 2 };
  enum Origin { kFromBegin = 0, kFromCursor = 1, kFromEnd = 2 };

  PacketStream() = default;
  // Convenience: a reading or writing stream over [data, data + size).
  static PacketStream Reader(const void* data, size_t size, uint8_t swap = 0);
  static PacketStream Writer(void* data, size_t capacity, uint8_t swap = 0);

  void InitWrite(uint8_t swap);
  void InitRead(uint8_t swap);
  // Points begin and cursor at `start` and end at start + capacity.
  void SetBuffer(const void* start, size_t capacity);

  uint8_t* begin() const { return begin_; }
  uint8_t* cursor() const { return cursor_; }
  uint8_t* end() const { return end_; }
  size_t Position() const { return static_cast<size_t>(cursor_ - begin_); }
  size_t Remaining() const { return static_cast<size_t>(end_ - cursor_); }
  uint32_t mode() const { return mode_; }
  uint8_t swap() const { return swap_; }

  // Writing.
  void WriteRaw(const void* bytes, size_t n);
  void WriteSwapped(const void* bytes, size_t n);
  void WriteU8(uint8_t v);
  void WriteU16(uint16_t v);
  void WriteU32(uint32_t v);
  void WriteU64(uint64_t v);
  void WriteI16(int16_t v) { WriteU16(static_cast<uint16_t>(v)); }
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
  void WriteI64(int64_t v) { WriteU64(static_cast<uint64_t>(v)); }
  // The C string's bytes (terminator excluded) with their length prefix.
  void WriteString(const char* text);
  void WriteString(const void* bytes, size_t length);
  // u8 length (at most 32, else biosexception 3) and the bytes.
  void WriteShortString(const void* bytes, size_t length);
  // Size of the prefix WriteString puts before `length` bytes.
  static size_t StringPrefixSize(size_t length);

  // Reading.
  void ReadBytes(void* out, size_t n);           // byte-wise: code 1
  void ReadRaw(void* out, size_t n);             // numbers: code 2
  void ReadSwapped(void* out, size_t n);         // numbers, reversed: code 2
  void ReadOrdered(void* out, size_t n);         // ReadRaw or ReadSwapped by the swap flag
  uint8_t ReadU8();
  uint16_t ReadU16();
  uint32_t ReadU32();
  uint64_t ReadU64();
  int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  int64_t ReadI64() { return static_cast<int64_t>(ReadU64()); }
  // Zeroes the record, then reads the length byte and the bytes.
  void ReadShortString(ShortString* out);
  // Reads a string into a zero-filled text field of `field_size` bytes whose
  // text may hold at most `limit` bytes (default field_size - 1). Field size
  // 0, or a length above the limit, throws agproexception 2 before anything
  // is copied. With a limit below 255 the length byte itself is compared, so
  // a long-form prefix is refused. Returns the length read.
  size_t ReadString(char* field, size_t field_size);
  size_t ReadString(char* field, size_t field_size, size_t limit);
  // Reads only the length prefix (the cursor moves past it).
  size_t ReadStringLength();

  void Seek(ptrdiff_t offset, int origin);

 private:
  void NeedRoom(size_t n) const;

  uint8_t* begin_ = nullptr;
  uint8_t* cursor_ = nullptr;
  uint8_t* end_ = nullptr;
  uint32_t mode_ = kNone;
  uint8_t swap_ = 0;
};
