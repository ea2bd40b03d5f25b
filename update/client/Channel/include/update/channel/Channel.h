// The named-pipe channel between the lobby and the update program: messages
// of a 16-byte header and a payload of 4-aligned fields over the layer's
// pipes "\\.\pipe\quorra.<name>", served by one completion port and one
// worker thread per process.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace update {

// One message: header and payload in one buffer (little-endian on the wire).
// A built message owns its buffer; a received one is a view of the bytes it
// was read from.
class ChannelMessage {
 public:
  static constexpr uint32_t kHeaderSize = 16;
  static constexpr int32_t kKind = -2;
  static constexpr uint16_t kHelloMark = 0xFFFF;
  static constexpr uint16_t kDataMark = 0xF001;
  static constexpr uint16_t kVersion = 2;

  // A new message with the next sequence number of the process.
  explicit ChannelMessage(uint16_t mark);
  // A view of received bytes (at least the header); never freed here.
  static ChannelMessage View(const uint8_t* wire, size_t size);
  ~ChannelMessage();
  ChannelMessage(ChannelMessage&& other) noexcept;
  ChannelMessage& operator=(ChannelMessage&&) = delete;
  ChannelMessage(const ChannelMessage&) = delete;
  ChannelMessage& operator=(const ChannelMessage&) = delete;

  // Appends a field at the next multiple of 4 of the payload; false (and the
  // message unchanged) when the buffer cannot grow.
  bool Append(const void* data, uint32_t size);
  bool AppendU32(uint32_t value);
  // Reads the next 4 payload bytes; false (cursor kept) when fewer remain.
  bool ReadU32(uint32_t* value);

  uint32_t payloadLength() const;
  uint16_t mark() const;
  uint32_t sequence() const;
  const uint8_t* payload() const { return buffer_ + kHeaderSize; }
  // Header and payload as they go on the pipe.
  const uint8_t* wire() const { return buffer_; }
  uint32_t wireSize() const { return kHeaderSize + payloadLength(); }
  uint32_t capacity() const { return capacity_; }

 private:
  ChannelMessage() = default;

  uint8_t* buffer_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t cursor_ = 0;  // payload offset of the next read
  bool owned_ = false;
};

class Channel;

// Called on the channel's worker thread.
class ChannelListener {
 public:
  // One data message; `data` is valid only during the call.
  virtual void OnData(Channel* channel, const void* data, uint32_t size) = 0;
  // The peer's hello with its process id.
  virtual void OnConnected(Channel* channel, uint32_t processId) = 0;
  // A read or write failed or the peer closed (0: nothing was transferred).
  virtual void OnError(Channel* channel, uint32_t error) = 0;

 protected:
  ~ChannelListener() = default;
};

class Channel {
 public:
  // Starts the channel's I/O; 0 when the pipe could not be made.
  virtual int Open() = 0;
  virtual int IsServer() = 0;
  // Stops the I/O, discards the queued messages; the object stays.
  virtual void Close() = 0;
  virtual void SetListener(ChannelListener* listener) = 0;
  // The peer's hello has arrived and the channel is not closed.
  virtual int IsConnected() = 0;
  // Queues one data message with the bytes as its only field.
  virtual int Send(const void* data, uint32_t size) = 0;
  virtual void Release() = 0;
  virtual ~Channel() = default;
  // Takes the message and queues it; 0 when starting its write failed.
  virtual int Post(std::unique_ptr<ChannelMessage> message) = 0;
  // Waits up to `ms` (layer clock) until every queued message was written;
  // false when some are left (before a Close that would discard them).
  virtual bool Drain(DWORD ms) = 0;
};

// The largest payload a peer may announce: the largest update message.
constexpr uint32_t kLargestChannelPayload = 4128;

// Once per process: the completion port, the worker and its stop event. 0
// when a port was made before (also after ShutdownChannelLibrary).
int InitChannelLibrary(const char* name);
// Empties the registrations, wakes the worker and waits for its end.
void ShutdownChannelLibrary();
// A channel on "\\.\pipe\quorra.<name>": the server end creates the pipe,
// the client end opens it. A pipe that cannot be made gives a channel whose
// Open answers 0.
Channel* CreateChannel(const char* name, ChannelListener* listener, BOOL client);

}  // namespace update
