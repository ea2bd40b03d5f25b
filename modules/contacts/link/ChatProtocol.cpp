/*
 * Turns messages into byte frames and a received byte stream back into messages. A frame is an id
 * byte, a three-byte payload length with the high byte first, then the payload. FrameReader
 * gathers bytes until a frame is complete, copies it into a pool buffer and queues it for Next;
 * whoever takes it should give the buffer back to the pool. The text helpers put a field limit on
 * strings in both directions, cutting on writing and throwing on reading.
 */
#include "contacts/link/ChatProtocol.h"

#include "contacts/link/ContactsText.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace contacts::wire {

std::unique_ptr<MessageBuffer> BufferPool::Take() {
  // A reused buffer still holds its last message, so the taker must set id, length and data.
  if (free_.empty()) return std::make_unique<MessageBuffer>();
  std::unique_ptr<MessageBuffer> buffer = std::move(free_.back());
  free_.pop_back();
  return buffer;
}

void BufferPool::Give(std::unique_ptr<MessageBuffer> buffer) {
  if (buffer) free_.push_back(std::move(buffer));
}

std::vector<uint8_t> MakeFrame(uint8_t id, const uint8_t* payload, size_t length) {
  // An empty result means too long; a real frame has at least its header.
  if (kHeaderSize + length > kMaxSentFrame) return {};
  std::vector<uint8_t> frame(kHeaderSize + length);
  frame[0] = id;
  // A length of 300 (0x00012C) becomes the bytes 00, 01, 2C.
  frame[1] = static_cast<uint8_t>(length >> 16);
  frame[2] = static_cast<uint8_t>(length >> 8);
  frame[3] = static_cast<uint8_t>(length);
  if (length) std::memcpy(frame.data() + kHeaderSize, payload, length);
  return frame;
}

void WriteRawText(PacketStream& out, std::string_view utf8, size_t field) {
  const std::string_view cut = CutUtf8(utf8, field);
  out.WriteString(cut.data(), cut.size());
}

void WriteText(PacketStream& out, std::string_view ansi, size_t field) {
  // Converted before the cut, because the limit counts UTF-8 bytes.
  WriteRawText(out, AnsiToUtf8String(ansi), field);
}

std::string ReadRawText(PacketStream& in, size_t field) {
  size_t length = in.ReadU8();
  // Lengths up to 254 fit the first byte. For 300 that byte is 0xFF and a 16-bit 300 follows; a
  // 16-bit value of 0xFFFE or 0xFFFF announces a 32-bit length.
  if (length == 0xFF) {
    length = in.ReadU16();
    if (length >= 0xFFFE) length = in.ReadU32();
  }
  // Checked before the string is allocated, so a huge length costs no memory.
  if (length > field) throw agproexception(2);
  std::string text(length, '\0');
  if (length) in.ReadBytes(text.data(), length);
  return text;
}

std::string ReadText(PacketStream& in, size_t field) { return Utf8ToAnsiString(ReadRawText(in, field)); }

bool FrameReader::Grow(size_t needed) {
  if (needed <= capacity_) return true;
  const size_t missing = needed - capacity_;
  // Grows in 4096-byte steps: from 0, a need of 100 gives 4096 and a need of 4096 gives 8192.
  const size_t capacity = capacity_ + (missing / 4096 + 1) * 4096;
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[capacity]);
  if (!bytes) return false;
  if (used_) std::memcpy(bytes.get(), bytes_.get(), used_);
  bytes_ = std::move(bytes);
  capacity_ = capacity;
  return true;
}

bool FrameReader::Append(const uint8_t* bytes, size_t length) {
  if (length && Grow(used_ + length)) {
    std::memcpy(bytes_.get() + used_, bytes, length);
    used_ += length;
  }
  // Cut from a moving start; the rest moves to the front once.
  size_t start = 0;
  bool broken = false;
  while (used_ - start >= kHeaderSize) {
    const uint8_t* head = bytes_.get() + start;
    const size_t payload = (size_t{head[1]} << 16) | (size_t{head[2]} << 8) | head[3];
    // The bad header stays in the buffer, so later calls fail too until Reset; messages cut before
    // it remain queued.
    if (kHeaderSize + payload > kMaxTakenFrame) {
      broken = true;
      break;
    }
    if (used_ - start < kHeaderSize + payload) break;
    std::unique_ptr<MessageBuffer> message = pool_.Take();
    message->id = head[0];
    message->length = static_cast<uint16_t>(payload);
    if (payload) std::memcpy(message->data, head + kHeaderSize, payload);
    inbound_.push_back(std::move(message));
    start += kHeaderSize + payload;
  }
  if (start) {
    used_ -= start;
    // The ranges can overlap, hence memmove.
    if (used_) std::memmove(bytes_.get(), bytes_.get() + start, used_);
  }
  return !broken;
}

std::unique_ptr<MessageBuffer> FrameReader::Next() {
  if (inbound_.empty()) return nullptr;
  std::unique_ptr<MessageBuffer> message = std::move(inbound_.front());
  inbound_.pop_front();
  return message;
}

void FrameReader::Reset() {
  while (!inbound_.empty()) pool_.Give(Next());
  bytes_.reset();
  capacity_ = 0;
  used_ = 0;
}

}  // namespace contacts::wire
