// The server message frame: u16 body length, u16 identifier (both
// little-endian, never enciphered), then the body enciphered by the link's
// codec. Bodies hold 0 to 16384 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/aes_cfb_codec.h"
#include "protocol/packet_queue.h"
#include "protocol/packet_stream.h"

namespace protocol {

// Largest frame on the wire.
inline constexpr size_t kMaxFrameSize = kFrameHeaderSize + kMaxBodySize;

// The send steps: a u16 placeholder and the identifier, the body written by
// `write_body(PacketStream&)` into at most `body_capacity` bytes (a larger
// body throws biosexception 2 before anything is sent), the length put into
// the placeholder, the body enciphered in place with the protocol vector
// (skipped when codec is null). `buffer` holds 4 + body_capacity bytes.
// Returns the frame size.
template <class BodyWriter>
size_t BuildFrame(uint8_t* buffer, size_t body_capacity, uint16_t id, AesCfbCodec* codec, BodyWriter&& write_body) {
  if (body_capacity > kMaxBodySize) body_capacity = kMaxBodySize;
  PacketStream out = PacketStream::Writer(buffer, kFrameHeaderSize + body_capacity);
  out.WriteU16(0);
  out.WriteU16(id);
  write_body(out);
  size_t frame = out.Position();
  uint16_t body_length = static_cast<uint16_t>(frame - kFrameHeaderSize);
  PacketStream head = PacketStream::Writer(buffer, 2);
  head.WriteU16(body_length);
  if (codec) codec->EncryptBody(buffer + kFrameHeaderSize, body_length);
  return frame;
}

// A frame around ready body bytes (copied, then enciphered).
size_t BuildFrame(uint8_t* buffer, size_t body_capacity, uint16_t id, AesCfbCodec* codec, const void* body,
                  size_t length);

// Receives reports of frames that cannot be queued.
class FrameCutterListener {
 public:
  virtual ~FrameCutterListener() = default;
  // The header announced more than 16384 bytes: the stream cannot be
  // resynchronised; the cutter stops until Reset.
  virtual void OnBodyTooLong(uint16_t id, size_t announced) = 0;
  // No packet buffer could be had: the frame's body is skipped unhandled.
  virtual void OnNoBuffer(uint16_t id, uint16_t length) = 0;
};

// Rebuilds frames from byte runs of any size. Partial header, identifier and
// body bytes are kept across runs; complete frames (empty bodies included)
// are copied into pooled buffers of the queue, still enciphered, and pushed.
class FrameCutter {
 public:
  FrameCutter(PacketQueue& queue, FrameCutterListener* listener) : queue_(queue), listener_(listener) {}
  FrameCutter(const FrameCutter&) = delete;
  FrameCutter& operator=(const FrameCutter&) = delete;
  ~FrameCutter() { Reset(); }

  // Consumes the run; returns the number of frames pushed.
  size_t Feed(const uint8_t* data, size_t n);
  // Bytes still missing to finish the current header or body (at least 1).
  size_t Wanted() const;
  // After a header announcing too long a body; further bytes are ignored.
  bool Broken() const { return broken_; }
  // Forgets any partial frame (its buffer goes back to the pool) and the
  // broken state. A listener may call it; the run being fed is then dropped.
  void Reset();
  // True while a frame is partly received.
  bool InFrame() const { return header_have_ > 0; }

 private:
  PacketQueue& queue_;
  FrameCutterListener* listener_;
  uint8_t header_[kFrameHeaderSize] = {};
  size_t header_have_ = 0;
  PacketBuffer* pending_ = nullptr;
  size_t skip_ = 0;  // body bytes of a frame without buffer still to skip
  bool broken_ = false;
  unsigned resets_ = 0;
};

}  // namespace protocol

class TransportSocket;

namespace protocol {

// One receive notification: a single Recv of up to `chunk` bytes, or, with
// chunk 0, of exactly what the current header or body still lacks; a result
// of 1 or more goes to the cutter, anything else means nothing yet.
// `scratch` holds max(chunk, 16384) bytes. Returns the Recv result.
int ReceiveOnce(TransportSocket* socket, FrameCutter& cutter, size_t chunk, uint8_t* scratch);

}  // namespace protocol
