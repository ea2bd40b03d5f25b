/*
 * Turns the ball-state, shot and outcome records into fixed-size byte arrays and back, and bytes
 * into hex text and back. Encode pushes the fields through a Writer and Decode pulls them through
 * a Reader. Both helpers just advance a cursor, so the order of the calls is the whole layout, and
 * an Encode and its Decode must change together. The cursors do no bounds check: they rely on the
 * array's size and on the size test that opens Decode.
 */
#include "billiards/physics/records.h"

#include <cstring>

namespace billiards {
namespace {

class Writer {
 public:
  explicit Writer(std::uint8_t* out) : out_(out) {}
  void U8(std::uint8_t value) { out_[at_++] = value; }
  // Low byte first, whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
  void U32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>(value >> shift));
  }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value) {
    std::uint32_t bits = 0;
    // Copies the bit pattern instead of converting the number: 100.0f is 0x42C80000 and goes out
    // as 00 00 C8 42.
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
  }
  std::size_t Written() const { return at_; }

 private:
  std::uint8_t* out_;
  std::size_t at_ = 0;
};

class Reader {
 public:
  explicit Reader(const std::uint8_t* data) : data_(data) {}
  std::uint8_t U8() { return data_[at_++]; }
  std::uint32_t U32() {
    std::uint32_t value = 0;
    // The cast comes before the shift because a uint8_t promotes to int, where a byte of 0x80 or
    // more shifted by 24 would reach the sign bit.
    for (int shift = 0; shift < 32; shift += 8) value |= static_cast<std::uint32_t>(U8()) << shift;
    return value;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() {
    const std::uint32_t bits = U32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::size_t Read() const { return at_; }

 private:
  const std::uint8_t* data_;
  std::size_t at_ = 0;
};

}  // namespace

BallStateBytes Encode(const BallStateRecord& record) {
  BallStateBytes bytes{};
  Writer out(bytes.data());
  for (const BallStateEntry& ball : record.balls) {
    out.I32(ball.x);
    out.I32(ball.y);
    out.U8(ball.onTable);
  }
  return bytes;
}

ShotParamsBytes Encode(const ShotParams& params) {
  ShotParamsBytes bytes{};
  Writer out(bytes.data());
  out.I32(params.aimX);
  out.I32(params.aimY);
  out.I32(params.hitX);
  out.I32(params.hitY);
  out.F32(params.power);
  out.I32(params.angle);
  return bytes;
}

ShotOutcomeBytes Encode(const ShotOutcome& outcome) {
  ShotOutcomeBytes bytes{};
  Writer out(bytes.data());
  out.U8(outcome.firstHit);
  // The whole array is written, whatever pocketedCount says, so the fields behind it keep fixed
  // offsets.
  for (std::uint8_t ball : outcome.pocketed) out.U8(ball);
  out.U8(outcome.pocketedCount);
  out.U8(outcome.cushionBalls);
  out.U8(outcome.cueCushion);
  return bytes;
}

bool Decode(const std::uint8_t* data, std::size_t size, BallStateRecord* out) {
  // Only the exact size passes, and the check precedes the first store, so refused input leaves
  // *out as it was.
  if (data == nullptr || size != BallStateRecord::kSize) return false;
  Reader in(data);
  for (BallStateEntry& ball : out->balls) {
    ball.x = in.I32();
    ball.y = in.I32();
    ball.onTable = in.U8();
  }
  return true;
}

bool Decode(const std::uint8_t* data, std::size_t size, ShotParams* out) {
  if (data == nullptr || size != ShotParams::kSize) return false;
  Reader in(data);
  out->aimX = in.I32();
  out->aimY = in.I32();
  out->hitX = in.I32();
  out->hitY = in.I32();
  out->power = in.F32();
  out->angle = in.I32();
  return true;
}

bool Decode(const std::uint8_t* data, std::size_t size, ShotOutcome* out) {
  if (data == nullptr || size != ShotOutcome::kSize) return false;
  Reader in(data);
  out->firstHit = in.U8();
  for (std::uint8_t& ball : out->pocketed) ball = in.U8();
  out->pocketedCount = in.U8();
  out->cushionBalls = in.U8();
  out->cueCushion = in.U8();
  return true;
}

std::string ToHex(const std::uint8_t* data, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += kDigits[data[i] >> 4];
    text += kDigits[data[i] & 15];
  }
  return text;
}

// An odd length returns before out is cleared, but a bad digit returns after, so out then holds
// the bytes before it: "0a1g" leaves the single byte 0x0a. Empty text succeeds with an empty
// vector.
bool FromHex(std::string_view text, std::vector<std::uint8_t>* out) {
  if (text.size() % 2 != 0) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out->clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = nibble(text[i]);
    const int low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return false;
    out->push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

}  // namespace billiards
