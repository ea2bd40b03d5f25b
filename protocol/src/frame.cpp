/*
 * Cuts a byte stream into frames, whatever pieces the bytes arrive in. ReceiveOnce reads from the
 * socket into FrameCutter::Feed, which gathers a header, takes a buffer from the queue, fills it
 * with the body and pushes it when complete. header_have_ stays full until the frame ends, so it
 * tells whether header or body bytes come next.
 */
#include "protocol/frame.h"

#include <algorithm>
#include <cstring>

namespace protocol {

size_t BuildFrame(uint8_t* buffer, size_t body_capacity, uint16_t id, AesCfbCodec* codec, const void* body,
                  size_t length) {
  return BuildFrame(buffer, body_capacity, id, codec, [&](PacketStream& out) { out.WriteRaw(body, length); });
}

size_t FrameCutter::Wanted() const {
  if (broken_) return 1;
  if (header_have_ < kFrameHeaderSize) return kFrameHeaderSize - header_have_;
  if (skip_) return skip_;
  if (pending_) return pending_->length - pending_->received;
  return kFrameHeaderSize;
}

void FrameCutter::Reset() {
  if (pending_) queue_.ReleaseBuffer(pending_);
  pending_ = nullptr;
  header_have_ = 0;
  skip_ = 0;
  broken_ = false;
  // Lets Feed notice that its listener has called Reset during a callback.
  ++resets_;
}

size_t FrameCutter::Feed(const uint8_t* data, size_t n) {
  size_t pushed = 0;
  while (n > 0 && !broken_) {
    if (header_have_ < kFrameHeaderSize) {
      size_t take = std::min(n, kFrameHeaderSize - header_have_);
      std::memcpy(header_ + header_have_, data, take);
      header_have_ += take;
      data += take;
      n -= take;
      if (header_have_ < kFrameHeaderSize) break;
      // Header numbers are little-endian and the length counts the body alone: 0x10 0x00 0x05 0x00
      // means 16 body bytes for identifier 5.
      size_t length = header_[0] | header_[1] << 8;
      uint16_t id = static_cast<uint16_t>(header_[2] | header_[3] << 8);
      if (length > kMaxBodySize) {
        // The packet buffer holds 16384 bytes: refuse before any copy.
        broken_ = true;
        header_have_ = 0;
        if (listener_) listener_->OnBodyTooLong(id, length);
        break;
      }
      pending_ = queue_.AcquireBuffer();
      if (!pending_) {
        skip_ = length;
        // An empty body has nothing to skip, so the next header starts at once; a full header with
        // neither skip_ nor pending_ set would loop forever.
        if (skip_ == 0) header_have_ = 0;
        unsigned resets = resets_;
        if (listener_) listener_->OnNoBuffer(id, static_cast<uint16_t>(length));
        if (resets != resets_) break;
        continue;
      }
      pending_->id = id;
      pending_->length = static_cast<uint16_t>(length);
      pending_->received = 0;
      pending_->next = nullptr;
    } else if (skip_) {
      size_t take = std::min(n, skip_);
      skip_ -= take;
      data += take;
      n -= take;
      if (skip_ == 0) header_have_ = 0;
      continue;
    }
    // Runs right after a header even when n is 0, so a zero-length body is pushed along with its
    // header.
    if (pending_) {
      size_t take = std::min(n, static_cast<size_t>(pending_->length - pending_->received));
      std::memcpy(pending_->body + pending_->received, data, take);
      pending_->received = static_cast<uint16_t>(pending_->received + take);
      data += take;
      n -= take;
      if (pending_->received == pending_->length) {
        queue_.PushPacket(pending_);
        pending_ = nullptr;
        header_have_ = 0;
        ++pushed;
      }
    }
  }
  return pushed;
}

}  // namespace protocol

#include "outside/transport.h"

namespace protocol {

// scratch must hold chunk bytes, or kMaxBodySize bytes when chunk is 0.
int ReceiveOnce(TransportSocket* socket, FrameCutter& cutter, size_t chunk, uint8_t* scratch) {
  size_t want = chunk ? chunk : std::min(cutter.Wanted(), kMaxBodySize);
  int n = socket->Recv(scratch, static_cast<int>(want), 0);
  if (n > 0) cutter.Feed(scratch, static_cast<size_t>(std::min<size_t>(static_cast<size_t>(n), want)));
  return n;
}

}  // namespace protocol
