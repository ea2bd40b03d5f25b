// Framing of the desktop bus. Frames on a connection: u32 length, u8 type,
// 3 bytes 0, u64 id, payload; every number little-endian. The length counts
// the 12 header bytes after it and the payload. Everything received is
// checked before use; foreign addresses are never followed.
#pragma once

#include "bus.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::user::detail::wire {

constexpr uint32_t kMaxFrame = 16u << 20;
constexpr uint32_t kFrameHeader = 12;  // type, 3 zero bytes, id
constexpr uint32_t kMaxCopyData = kMaxFrame - 256;
constexpr uint32_t kMaxText = 1u << 20;
constexpr uint32_t kMaxClassName = 256;

enum FrameType : uint8_t { kRequest = 1, kReply = 2, kCancel = 3 };
enum Op : uint32_t {
  kQuery = 1,
  kList = 2,
  kSend = 3,
  kPost = 4,
  kCall = 5,
  kNotify = 6,
  kChildren = 7,
  kInput = 8,
  kDescribe = 9,
};

struct Writer {
  std::string buf;
  void U8(uint8_t v) { buf.push_back(static_cast<char>(v)); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) buf.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) buf.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bytes(const void* p, size_t n) {
    U32(static_cast<uint32_t>(n));
    buf.append(static_cast<const char*>(p), n);
  }
  void Str(const std::string& s) { Bytes(s.data(), s.size()); }
  void Rect(const RECT& r) {
    I32(r.left);
    I32(r.top);
    I32(r.right);
    I32(r.bottom);
  }
};

// Reads numbers off a buffer; once anything is missing, `ok` stays false
// and every later read gives 0.
struct Reader {
  const char* p;
  size_t n;
  bool ok = true;
  Reader(const char* data, size_t size) : p(data), n(size) {}
  bool Need(size_t k) {
    if (!ok || n < k) ok = false;
    return ok;
  }
  uint8_t U8() {
    if (!Need(1)) return 0;
    uint8_t v = static_cast<uint8_t>(*p);
    ++p;
    --n;
    return v;
  }
  uint32_t U32() {
    if (!Need(4)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    p += 4;
    n -= 4;
    return v;
  }
  uint64_t U64() {
    if (!Need(8)) return 0;
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
    p += 8;
    n -= 8;
    return v;
  }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  std::string Bytes(uint32_t limit) {
    uint32_t len = U32();
    if (!ok || len > limit || !Need(len)) {
      ok = false;
      return {};
    }
    std::string s(p, len);
    p += len;
    n -= len;
    return s;
  }
  RECT Rect() {
    RECT r;
    r.left = I32();
    r.top = I32();
    r.right = I32();
    r.bottom = I32();
    return r;
  }
};

void WriteInfo(Writer& w, const bus::WindowInfo& info);
bus::WindowInfo ReadInfo(Reader& r);

// Input actions; a bad kind or button, or a text too long, leaves the
// reader not ok.
void WriteInput(Writer& w, const InputAction& action);
InputAction ReadInput(Reader& r);

// A whole frame ready to be written.
std::string Frame(uint8_t type, uint64_t id, const std::string& payload);

// Frames arriving on one connection. The length is read and checked first;
// only then is the body allocated and read, exactly as long as announced.
class FrameInput {
 public:
  enum class Status { Open, Closed, Bad };
  using Handler = std::function<bool(uint8_t type, uint64_t id, Reader& payload)>;
  // Reads what the (non-blocking) descriptor has (up to a read that comes
  // short: poll tells of the rest) and hands each whole frame
  // to `on_frame`; Bad for a length out of bounds or a frame the handler
  // refused, Closed when the peer closed or the link failed.
  Status ReadFrom(int fd, const Handler& on_frame);

 private:
  static constexpr size_t kKeptBody = 65536;  // a body buffer up to this size stays for the next frame
  // Frames from `n` bytes read; Bad as for ReadFrom.
  Status Take(const char* bytes, size_t n, const Handler& on_frame);
  // Hands the whole body to `on_frame` and makes ready for the next frame.
  bool Deliver(const Handler& on_frame);

  unsigned char head_[4] = {};
  size_t head_have_ = 0;
  std::string body_;
  size_t body_have_ = 0;
};

}  // namespace platform::user::detail::wire
