// The frames and fields of the contacts link. A frame is a u8 message id, a
// 24-bit big-endian payload length and the payload; scalars in payloads are
// little-endian, texts are str(N): a byte count (u8 up to 254, else 0xFF and
// a u16, else also 0xFFFF and a u32) and at most N bytes of UTF-8.
#pragma once

#include "protocol/packet_stream.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace contacts::wire {

constexpr size_t kHeaderSize = 4;
// Longest frame sent, and longest frame taken (its payload fills a buffer).
constexpr size_t kMaxSentFrame = 4092;
constexpr size_t kMaxTakenFrame = 4096;
constexpr size_t kBufferData = 4092;
// Bytes read per receive event.
constexpr size_t kReadSize = 1024;
// Payloads are encoded into an area of this size.
constexpr size_t kEncodeArea = 4096;

enum RequestId : uint8_t {
  kKeepAliveRequest = 2,
  kLoginRequest = 51,
  kPresenceRequest = 55,
  kSelfInfoRequest = 57,
  kOpenChatRequest = 59,
  kGroupRequest = 63,
  kMoveFriendRequest = 65,
  kAddFriendRequest = 67,
  kOpenConversationRequest = 70,
  kDeleteFriendRequest = 71,
  kFriendInfoReply = 73,
  kSkinRequest = 76,
  kRemarkRequest = 78,
  kSystemMessageRequest = 81,
};

enum NoticeId : uint8_t {
  kLoginResult = 52,
  kGroupListNotice = 53,
  kFriendEntryNotice = 54,
  kPresenceNotice = 56,
  kFriendInfoNotice = 58,
  kChatNotice = 60,
  kMessage62 = 62,
  kGroupNotice = 64,
  kFriendMovedNotice = 66,
  kMessage68 = 68,
  kConversationNotice = 69,
  kFriendRemovedNotice = 72,
  kMessage74 = 74,
  kDialogNotice = 75,
  kRoomNotice = 77,
  kMessage79 = 79,
  kSystemMessageNotice = 82,
  kPlatformNotice = 83,
  kFriendTextNotice = 87,
};

// One buffer type for both directions: a received message (payload length,
// id, payload) or a frame waiting to be sent (frame length, id 0, frame).
struct MessageBuffer {
  uint16_t length = 0;
  uint16_t id = 0;
  uint8_t data[kBufferData];
};

// Message buffers are reused rather than freed.
class BufferPool {
 public:
  std::unique_ptr<MessageBuffer> Take();
  void Give(std::unique_ptr<MessageBuffer> buffer);
  size_t FreeCount() const { return free_.size(); }

 private:
  std::vector<std::unique_ptr<MessageBuffer>> free_;
};

// The frame of a payload; empty when the frame would be longer than
// kMaxSentFrame.
std::vector<uint8_t> MakeFrame(uint8_t id, const uint8_t* payload, size_t length);

// A text field: GBK converted to UTF-8 and cut to `field` bytes on a whole
// character; the raw form writes the bytes as they are (cut the same way).
void WriteText(PacketStream& out, std::string_view ansi, size_t field);
void WriteRawText(PacketStream& out, std::string_view utf8, size_t field);
// Reads a text field of at most `field` bytes (agproexception 2 for more):
// the raw bytes, or converted to GBK.
std::string ReadRawText(PacketStream& in, size_t field);
std::string ReadText(PacketStream& in, size_t field);

// The receive buffer: bytes in, whole frames out as message buffers. It
// never holds more than one largest frame and one read.
class FrameReader {
 public:
  explicit FrameReader(BufferPool& pool) : pool_(pool) {}
  // Appends the bytes and cuts every whole frame into the inbound queue.
  // False when a frame announces more than kMaxTakenFrame bytes: nothing
  // more is cut and the caller ends the link (Reset frees the buffer).
  bool Append(const uint8_t* bytes, size_t length);
  // The oldest cut message, or null.
  std::unique_ptr<MessageBuffer> Next();
  // Drops every buffered byte and queued message and frees the buffer.
  void Reset();

  size_t Buffered() const { return used_; }
  size_t Capacity() const { return capacity_; }
  size_t Queued() const { return inbound_.size(); }

 private:
  bool Grow(size_t needed);

  BufferPool& pool_;
  std::unique_ptr<uint8_t[]> bytes_;
  size_t capacity_ = 0;
  size_t used_ = 0;
  std::deque<std::unique_ptr<MessageBuffer>> inbound_;
};

}  // namespace contacts::wire
