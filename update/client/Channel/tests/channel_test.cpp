/*
 * Tests the message layout and the channel over real named pipes inside one process, where a
 * server channel meets either a client channel or a raw pipe end that sends hand-built bytes.
 * Recorder gathers the callbacks under a mutex while the test thread waits for a number of them.
 * Wire and HelloWire build frames without ChannelMessage, so a mistake in its encoding cannot
 * cancel itself out. The pipe tests take fresh names from NewName, which keeps them out of each
 * other's way.
 */
#include "update/channel/Channel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/file.h"
#include "platform/kernel/owned.h"
#include "platform/kernel/pipe.h"
#include "platform/kernel/process.h"
#include "platform/kernel/slowdown.h"

namespace {

using update::Channel;
using update::ChannelMessage;

// The library serves the whole test program.
class ChannelLibrary : public ::testing::Environment {
 public:
  // Only the first start in a process returns 1, and a repeated one gives 0, so this belongs in a
  // global environment and not in a per-test fixture.
  void SetUp() override { ASSERT_EQ(update::InitChannelLibrary("channel_tests"), 1); }
  void TearDown() override { update::ShutdownChannelLibrary(); }
};
// Registered during static initialization, before the tests run; GoogleTest takes ownership of the
// object.
const auto* const g_library = ::testing::AddGlobalTestEnvironment(new ChannelLibrary);

struct Event {
  char kind;  // 'd' data, 'c' connected, 'e' error
  std::string data;
  uint32_t value = 0;
};

// WaitFor blocks the test thread, so the callbacks it waits for have to come from another thread,
// and the mutex guards the list between them. The tests declare the recorder before their
// channels, so it is destroyed after them.
class Recorder : public update::ChannelListener {
 public:
  void OnData(Channel*, const void* data, uint32_t size) override {
    // Built with an explicit size, so zero bytes and empty payloads are recorded as they came.
    Add({'d', std::string(static_cast<const char*>(data), size)});
  }
  void OnConnected(Channel*, uint32_t processId) override { Add({'c', "", processId}); }
  void OnError(Channel*, uint32_t error) override { Add({'e', "", error}); }

  // Waits until `count` events arrived; the events so far.
  std::vector<Event> WaitFor(size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A timeout is not reported here: the list comes back shorter than asked, which is why the
    // tests assert its size before indexing into it.
    arrived_.wait_for(lock, platform::testing::Scaled(std::chrono::milliseconds(10000)),
                      [&] { return events_.size() >= count; });
    return events_;
  }
  // A snapshot without waiting, for checking that nothing further was reported.
  std::vector<Event> Now() {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }

 private:
  void Add(Event event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
    arrived_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Event> events_;
};

// Channels are given back through Release, not delete. Held in a unique_ptr, they are released
// even when a failed ASSERT leaves the test early.
struct ChannelDeleter {
  void operator()(Channel* channel) const { channel->Release(); }
};
using ChannelPtr = std::unique_ptr<Channel, ChannelDeleter>;

int g_names = 0;
std::string NewName() { return "channel.test." + std::to_string(++g_names); }

// Header and payload of a message, written out field by field here.
std::string Wire(uint16_t mark, const std::string& payload, uint32_t announced) {
  // The announced length is separate from the payload's real size, so a test can claim more bytes
  // than it sends.
  std::string wire(16, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    // Lowest byte first: 20 becomes 14 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) wire[at + i] = static_cast<char>(v >> (8 * i));
  };
  put32(0, announced);
  put32(4, 0xFFFFFFFEu);
  wire[8] = static_cast<char>(mark & 0xFF);
  wire[9] = static_cast<char>(mark >> 8);
  wire[10] = 2;
  // Every hand-built frame carries the same sequence number, and tests sending several of them
  // still expect each one to be delivered.
  put32(12, 7);
  return wire + payload;
}
std::string Wire(uint16_t mark, const std::string& payload) {
  return Wire(mark, payload, static_cast<uint32_t>(payload.size()));
}
std::string HelloWire(uint32_t processId) {
  // A hello's payload is just the process id in 4 bytes, so the whole frame is 20 bytes long.
  std::string id(4, '\0');
  for (int i = 0; i < 4; ++i) id[i] = static_cast<char>(processId >> (8 * i));
  return Wire(0xFFFF, id);
}

// A raw client end: blocking reads and writes of exact bytes.
struct RawClient {
  explicit RawClient(const std::string& name)
      : pipe(platform::OpenPipeClient("\\\\.\\pipe\\quorra." + name, GENERIC_READ | GENERIC_WRITE, false)) {}
  bool Write(const std::string& bytes) {
    DWORD done = 0;
    return WriteFile(pipe.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
           done == bytes.size();
  }
  std::string Read(size_t size) {
    std::string bytes;
    char buffer[4096];
    // One pipe read may return fewer bytes than asked for, so reading goes on until the size is
    // reached. A failed or empty read ends it early with a shorter string, which callers notice by
    // the length.
    while (bytes.size() < size) {
      DWORD done = 0;
      const DWORD want = static_cast<DWORD>(std::min(sizeof buffer, size - bytes.size()));
      if (!ReadFile(pipe.get(), buffer, want, &done, nullptr) || done == 0) break;
      bytes.append(buffer, done);
    }
    return bytes;
  }
  platform::OwnedHandle pipe;
};

TEST(ChannelMessageTest, FieldsAreFourAlignedAndThePaddingIsNotCounted) {
  ChannelMessage message(ChannelMessage::kDataMark);
  EXPECT_EQ(message.payloadLength(), 0u);
  EXPECT_EQ(message.wireSize(), 16u);
  EXPECT_EQ(message.capacity(), 64u);
  ASSERT_TRUE(message.Append("abcde", 5));
  EXPECT_EQ(message.payloadLength(), 5u);
  ASSERT_TRUE(message.AppendU32(0x11223344));
  // The 5 bytes are padded to 8 before the number follows, giving 8 + 4 = 12.
  EXPECT_EQ(message.payloadLength(), 12u);
  const uint8_t* payload = message.payload();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(payload), 8), std::string("abcde\0\0\0", 8));
  EXPECT_EQ(payload[8], 0x44);
  EXPECT_EQ(payload[11], 0x11);
  const uint8_t* wire = message.wire();
  EXPECT_EQ(wire[0], 12);
  // The eight bytes after the length, low byte first: kind 0xFFFFFFFE, mark 0xF001, version 2.
  EXPECT_EQ(std::memcmp(wire + 4, "\xfe\xff\xff\xff\x01\xf0\x02\x00", 8), 0);

  ChannelMessage view = ChannelMessage::View(message.wire(), message.wireSize());
  uint32_t value = 0;
  // Twelve payload bytes make three reads: "abcd", then "e" with its padding, then the number. The
  // fourth read finds 0 bytes left and fails.
  ASSERT_TRUE(view.ReadU32(&value));
  ASSERT_TRUE(view.ReadU32(&value));
  ASSERT_TRUE(view.ReadU32(&value));
  EXPECT_EQ(value, 0x11223344u);
  EXPECT_FALSE(view.ReadU32(&value));
}

TEST(ChannelMessageTest, SequenceNumbersRiseAndTheBufferGrowsInSixtyFours) {
  ChannelMessage first(ChannelMessage::kHelloMark);
  ChannelMessage second(ChannelMessage::kHelloMark);
  EXPECT_GT(first.sequence(), 1000u);
  // Holds because no other message is created between these two; the counter is shared by the
  // whole process.
  EXPECT_EQ(second.sequence(), first.sequence() + 1);
  ASSERT_TRUE(first.Append(std::string(100, 'x').data(), 100));
  EXPECT_EQ(first.capacity(), 128u);  // twice 64 covers 16 + 100
  ASSERT_TRUE(first.Append(std::string(300, 'y').data(), 300));
  // The sum of 416 is more than twice the old 128, so the need decides the new size and not the
  // doubling.
  EXPECT_EQ(first.capacity(), 448u);  // 16 + 100 + 300 rounded up to 64
}

TEST(ChannelLibraryTest, StartsOncePerProcess) { EXPECT_EQ(update::InitChannelLibrary("again"), 0); }

TEST(ChannelTest, BothHellosCarryTheProcessIdAndEarlyDataFollowsTheHello) {
  Recorder serverEvents;
  Recorder clientEvents;
  const std::string name = NewName();
  ChannelPtr server(update::CreateChannel(name.c_str(), &serverEvents, FALSE));
  EXPECT_EQ(server->IsServer(), 1);
  ASSERT_EQ(server->Open(), 1);
  // Sent before any client exists: the data waits in the queue and must still arrive behind the
  // hello.
  EXPECT_EQ(server->Send("early", 5), 1);
  // An empty payload is a message of its own and must produce a data event.
  EXPECT_EQ(server->Send("", 0), 1);
  ChannelPtr client(update::CreateChannel(name.c_str(), &clientEvents, TRUE));
  EXPECT_EQ(client->IsServer(), 0);
  ASSERT_EQ(client->Open(), 1);
  EXPECT_EQ(client->Send("up", 2), 1);

  const auto fromServer = clientEvents.WaitFor(3);
  ASSERT_EQ(fromServer.size(), 3u);
  EXPECT_EQ(fromServer[0].kind, 'c');
  // Both ends live in this process, so each side is told the same id.
  EXPECT_EQ(fromServer[0].value, GetCurrentProcessId());
  EXPECT_EQ(fromServer[1].data, "early");
  EXPECT_EQ(fromServer[2].kind, 'd');
  EXPECT_EQ(fromServer[2].data, "");
  const auto fromClient = serverEvents.WaitFor(2);
  ASSERT_EQ(fromClient.size(), 2u);
  EXPECT_EQ(fromClient[0].kind, 'c');
  EXPECT_EQ(fromClient[0].value, GetCurrentProcessId());
  EXPECT_EQ(fromClient[1].data, "up");
  EXPECT_EQ(server->IsConnected(), 1);
  EXPECT_EQ(client->IsConnected(), 1);

  // Closing one end reaches the other as an error event, after the two events it already has.
  client->Close();
  const auto broken = serverEvents.WaitFor(3);
  ASSERT_EQ(broken.size(), 3u);
  EXPECT_EQ(broken[2].kind, 'e');
  EXPECT_EQ(client->IsConnected(), 0);
}

TEST(ChannelTest, PiecesAreJoinedAndSeveralMessagesOfOneWriteComeInOrder) {
  Recorder events;
  const std::string name = NewName();
  ChannelPtr server(update::CreateChannel(name.c_str(), &events, FALSE));
  ASSERT_EQ(server->Open(), 1);
  RawClient peer(name);
  ASSERT_TRUE(peer.pipe);
  // The server's hello comes first.
  const std::string hello = peer.Read(20);
  // Bytes 12 to 15 hold the server's own sequence number, which the test cannot foresee, so they
  // are copied from the received hello; the other 16 bytes must match.
  EXPECT_EQ(hello, HelloWire(GetCurrentProcessId()).substr(0, 12) + hello.substr(12, 4) +
                       HelloWire(GetCurrentProcessId()).substr(16));

  const std::string slow = HelloWire(GetCurrentProcessId()) + Wire(0xF001, "one byte at a time");
  // Single-byte writes can split the header and the payload at any position, so the receiver has
  // to keep an unfinished frame between reads.
  for (char c : slow) ASSERT_TRUE(peer.Write(std::string(1, c)));
  const auto first = events.WaitFor(2);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].kind, 'c');
  EXPECT_EQ(first[1].data, "one byte at a time");

  // Three frames in one write must come apart again, including the empty one in the middle, which
  // is a bare header.
  ASSERT_TRUE(peer.Write(Wire(0xF001, "a") + Wire(0xF001, "") + Wire(0xF001, "ccc")));
  const auto all = events.WaitFor(5);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[2].data, "a");
  EXPECT_EQ(all[3].data, "");
  EXPECT_EQ(all[4].data, "ccc");
}

TEST(ChannelTest, AForgedHelloFailsTheLinkWithoutAConnection) {
  Recorder events;
  const std::string name = NewName();
  ChannelPtr server(update::CreateChannel(name.c_str(), &events, FALSE));
  ASSERT_EQ(server->Open(), 1);
  RawClient peer(name);
  // The id is one higher than that of the process really holding the client end, which is this
  // one.
  ASSERT_TRUE(peer.Write(HelloWire(GetCurrentProcessId() + 1)));
  const auto seen = events.WaitFor(1);
  ASSERT_EQ(seen.size(), 1u);
  // The error is the first event, so no connection was reported before it.
  EXPECT_EQ(seen[0].kind, 'e');
  EXPECT_EQ(seen[0].value, ERROR_ACCESS_DENIED);
  EXPECT_EQ(server->IsConnected(), 0);
}

TEST(ChannelTest, AHeaderAnnouncingTooMuchFailsAtOnce) {
  Recorder events;
  const std::string name = NewName();
  ChannelPtr server(update::CreateChannel(name.c_str(), &events, FALSE));
  ASSERT_EQ(server->Open(), 1);
  RawClient peer(name);
  // A valid hello has to come first; its connection event is seen[0], so the data is at index 1.
  ASSERT_TRUE(peer.Write(HelloWire(GetCurrentProcessId())));
  // The largest legal payload passes; one byte more fails with only its header read.
  ASSERT_TRUE(peer.Write(Wire(0xF001, std::string(update::kLargestChannelPayload, 'z'))));
  // Announces one byte too many but sends no payload, so the error can only come from the header;
  // a receiver waiting for the body would run into the timeout.
  ASSERT_TRUE(peer.Write(Wire(0xF001, "", update::kLargestChannelPayload + 1)));
  const auto seen = events.WaitFor(3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].data.size(), update::kLargestChannelPayload);
  EXPECT_EQ(seen[2].kind, 'e');
  EXPECT_EQ(seen[2].value, ERROR_INVALID_DATA);
}

TEST(ChannelTest, AGonePeerGivesOneError) {
  Recorder events;
  const std::string name = NewName();
  ChannelPtr server(update::CreateChannel(name.c_str(), &events, FALSE));
  ASSERT_EQ(server->Open(), 1);
  {
    // The inner scope closes the raw pipe end at its brace, which is how the peer disappears.
    RawClient peer(name);
    ASSERT_TRUE(peer.Write(HelloWire(GetCurrentProcessId())));
    ASSERT_EQ(events.WaitFor(1).size(), 1u);
  }
  // Writes after the peer went fail too, without a second report.
  server->Send("late", 4);
  const auto seen = events.WaitFor(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].kind, 'e');
  server->Send("later", 5);
  server->Close();
  // Still the connection and one error: neither the later send nor the server's own Close adds an
  // event.
  EXPECT_EQ(events.Now().size(), 2u);
}

TEST(ChannelTest, ClosingDiscardsTheQueueAndAClosedChannelHearsNothing) {
  Recorder events;
  const std::string name = NewName();
  ChannelPtr server(update::CreateChannel(name.c_str(), &events, FALSE));
  ASSERT_EQ(server->Open(), 1);
  server->Send("queued", 6);
  server->Close();
  EXPECT_EQ(server->IsConnected(), 0);
  RawClient peer(name);
  EXPECT_FALSE(peer.pipe);  // the name is free again
  // Closing one's own end reports no error to its listener.
  EXPECT_TRUE(events.Now().empty());

  // A new server end of the same name serves a new client.
  ChannelPtr again(update::CreateChannel(name.c_str(), &events, FALSE));
  ASSERT_EQ(again->Open(), 1);
  RawClient next(name);
  ASSERT_TRUE(next.pipe);
  // Exactly the new server's hello, 16 + 4 bytes; nothing of the discarded "queued" is expected
  // before it.
  EXPECT_EQ(next.Read(20).size(), 20u);
}

TEST(ChannelTest, DrainWaitsUntilTheQueueIsWritten) {
  Recorder events;
  const std::string name = NewName();
  ChannelPtr server(update::CreateChannel(name.c_str(), &events, FALSE));
  ASSERT_EQ(server->Open(), 1);
  server->Send("x", 1);
  EXPECT_FALSE(server->Drain(0));  // no client: the hello and the data wait
  RawClient peer(name);
  ASSERT_TRUE(peer.Write(HelloWire(GetCurrentProcessId())));
  // The peer has read nothing yet, so Drain waits for the writes to finish and not for the other
  // side to consume them.
  EXPECT_TRUE(server->Drain(platform::testing::Scaled(5000u)));
  // The hello of 20 bytes, then a 16-byte header with the single byte "x".
  EXPECT_EQ(peer.Read(20 + 17).size(), 37u);
}

TEST(ChannelTest, ASecondServerOfOneNameCannotOpen) {
  Recorder events;
  const std::string name = NewName();
  ChannelPtr first(update::CreateChannel(name.c_str(), &events, FALSE));
  ChannelPtr second(update::CreateChannel(name.c_str(), &events, FALSE));
  EXPECT_EQ(first->Open(), 1);
  // Creating two servers of one name works; the clash shows only when the second one opens.
  EXPECT_EQ(second->Open(), 0);
  ChannelPtr orphan(update::CreateChannel(NewName().c_str(), &events, TRUE));
  // A client cannot open while no server holds the name.
  EXPECT_EQ(orphan->Open(), 0);
  EXPECT_EQ(orphan->Send("x", 1), 1);  // queued, never written
}

}  // namespace
