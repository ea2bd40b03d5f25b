// Field visitors: one description of a body's fields serves both its
// reader and its writer. A body type declares
//   template <class F, class S> static void Fields(F& f, S& s);
// where S is the body (const for the writer) and F one of the visitors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <type_traits>
#include <vector>

#include "protocol/packet_stream.h"

namespace Protocol::V10 {

class FieldReader {
 public:
  explicit FieldReader(PacketStream& s) : s_(s) {}
  static constexpr bool kReading = true;

  template <class T>
  void num(T& v) {
    static_assert(std::is_integral_v<T>);
    if constexpr (sizeof(T) == 1) {
      v = static_cast<T>(s_.ReadU8());
    } else if constexpr (sizeof(T) == 2) {
      v = static_cast<T>(s_.ReadU16());
    } else if constexpr (sizeof(T) == 4) {
      v = static_cast<T>(s_.ReadU32());
    } else {
      v = static_cast<T>(s_.ReadU64());
    }
  }
  // text(N) of at most `limit` bytes into a zero-filled field of N bytes.
  template <size_t N>
  void text(char (&field)[N], size_t limit) { s_.ReadString(field, N, limit); }
  void bytes(void* p, size_t n) { s_.ReadBytes(p, n); }
  void shortString(ShortString& v) { s_.ReadShortString(&v); }
  // A u8 (u16, u32) count on the wire, stored in any integer; above the capacity: agproexception 2.
  template <class T>
  void count8(T& count, size_t capacity) { count = static_cast<T>(Checked(s_.ReadU8(), capacity)); }
  template <class T>
  void count16(T& count, size_t capacity) { count = static_cast<T>(Checked(s_.ReadU16(), capacity)); }
  template <class T>
  void count32(T& count, size_t capacity) { count = static_cast<T>(Checked(s_.ReadU32(), capacity)); }
  template <class R>
  void record(R& r) { std::remove_const_t<R>::Fields(*this, r); }
  // Trailing fields marked "if more" are read only while bytes remain.
  bool more() const { return s_.Remaining() > 0; }

 private:
  static size_t Checked(size_t v, size_t capacity) {
    if (v > capacity) throw agproexception(2);
    return v;
  }
  PacketStream& s_;
};

class FieldWriter {
 public:
  explicit FieldWriter(PacketStream& s) : s_(s) {}
  static constexpr bool kReading = false;

  template <class T>
  void num(const T& v) {
    static_assert(std::is_integral_v<T>);
    if constexpr (sizeof(T) == 1) {
      s_.WriteU8(static_cast<uint8_t>(v));
    } else if constexpr (sizeof(T) == 2) {
      s_.WriteU16(static_cast<uint16_t>(v));
    } else if constexpr (sizeof(T) == 4) {
      s_.WriteU32(static_cast<uint32_t>(v));
    } else {
      s_.WriteU64(static_cast<uint64_t>(v));
    }
  }
  // Refuses a text above the limit (agproexception 2), as the reader would.
  template <size_t N>
  void text(const char (&field)[N], size_t limit) {
    size_t n = strnlen(field, N);
    if (n > limit || n >= N) throw agproexception(2);
    s_.WriteString(field, n);
  }
  void bytes(const void* p, size_t n) { s_.WriteRaw(p, n); }
  void shortString(const ShortString& v) { s_.WriteShortString(v.bytes, v.length); }
  template <class T>
  void count8(const T& count, size_t capacity) { s_.WriteU8(static_cast<uint8_t>(Checked(count, capacity))); }
  template <class T>
  void count16(const T& count, size_t capacity) { s_.WriteU16(static_cast<uint16_t>(Checked(count, capacity))); }
  template <class T>
  void count32(const T& count, size_t capacity) { s_.WriteU32(static_cast<uint32_t>(Checked(count, capacity))); }
  template <class R>
  void record(const R& r) { std::remove_const_t<R>::Fields(*this, r); }
  // The writer always writes the full form.
  bool more() const { return true; }

 private:
  template <class T>
  static size_t Checked(const T& v, size_t capacity) {
    if (static_cast<uint64_t>(v) > capacity) throw agproexception(2);
    return static_cast<size_t>(v);
  }
  PacketStream& s_;
};

// Reads a body into a zeroed record. Throws the stream's exceptions.
template <class Body>
void ReadBody(const uint8_t* body, size_t length, Body* out) {
  static_assert(std::is_trivially_copyable_v<Body>);
  std::memset(static_cast<void*>(out), 0, sizeof(Body));
  PacketStream in = PacketStream::Reader(body, length);
  FieldReader r(in);
  Body::Fields(r, *out);
}

// Writes a body's fields into the stream.
template <class Body>
void WriteBody(PacketStream& out, const Body& body) {
  FieldWriter w(out);
  Body::Fields(w, body);
}

// Decodes a body of exactly Body::kSize bytes into a zeroed record; false
// (the record zeroed) for a null body, another size, a count past its room
// or, for a body with a Valid() test, a record that fails it.
template <class Body>
bool DecodeExactBody(const uint8_t* body, size_t size, Body* out) {
  static_assert(std::is_trivially_copyable_v<Body>);
  std::memset(static_cast<void*>(out), 0, sizeof(Body));
  if (body == nullptr || size != Body::kSize) return false;
  try {
    ReadBody(body, size, out);
  } catch (const std::exception&) {
    std::memset(static_cast<void*>(out), 0, sizeof(Body));
    return false;
  }
  if constexpr (requires(const Body& b) { b.Valid(); }) {
    if (!out->Valid()) {
      std::memset(static_cast<void*>(out), 0, sizeof(Body));
      return false;
    }
  }
  return true;
}

// The body's Body::kSize bytes; empty when a count is past its room.
template <class Body>
std::vector<uint8_t> EncodeExactBody(const Body& body) {
  std::vector<uint8_t> bytes(Body::kSize);
  try {
    PacketStream out = PacketStream::Writer(bytes.data(), bytes.size());
    WriteBody(out, body);
    if (out.Position() != Body::kSize) return {};
  } catch (const std::exception&) {
    return {};
  }
  return bytes;
}

}  // namespace Protocol::V10
