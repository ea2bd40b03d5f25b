#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/frame.h"
#include "protocol/packet_queue.h"
#include "protocol/testing/golden.h"
#include "protocol/testing/memory_transport.h"

using protocol::testing::Bytes;
using protocol::testing::Frame;
using protocol::testing::MemorySocket;

namespace {

struct Received {
  uint16_t id;
  Bytes body;
  bool operator==(const Received& o) const { return id == o.id && body == o.body; }
};

class RecordingQueue : public PacketQueue {
 public:
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override {
    got.push_back({id, Bytes(body, body + length)});
    if (on_handle) on_handle(id);
  }
  std::vector<Received> got;
  std::function<void(uint16_t)> on_handle;
};

// A receiver over the in-memory socket: one Recv per notification, either
// 1024 bytes with DispatchAll (the room's way) or exactly what is missing
// with DispatchOne (the lobby's way).
class Receiver : public SocketSink, public protocol::FrameCutterListener {
 public:
  explicit Receiver(size_t chunk) : chunk_(chunk), cutter_(queue, this) {}
  void OnReceive(TransportSocket* s, int error) override {
    if (error) return;
    protocol::ReceiveOnce(s, cutter_, chunk_, scratch_);
    if (chunk_) {
      queue.DispatchAll();
    } else {
      queue.DispatchOne();
    }
  }
  void OnBodyTooLong(uint16_t id, size_t announced) override { too_long.push_back({id, announced}); }
  void OnNoBuffer(uint16_t id, uint16_t length) override { no_buffer.push_back({id, length}); }

  RecordingQueue queue;
  std::vector<std::pair<uint16_t, size_t>> too_long, no_buffer;

 private:
  size_t chunk_;
  protocol::FrameCutter cutter_;
  uint8_t scratch_[protocol::kMaxBodySize];
};

Bytes Body(size_t n, uint8_t seed) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 31);
  return b;
}

// Splits the stream into runs by the delivery kind.
using Runs = std::vector<Bytes>;
Runs Cut(const Bytes& stream, const std::vector<size_t>& sizes) {
  Runs runs;
  size_t at = 0;
  for (size_t s : sizes) {
    if (at >= stream.size()) break;
    size_t n = std::min(s, stream.size() - at);
    runs.emplace_back(stream.begin() + at, stream.begin() + at + n);
    at += n;
  }
  if (at < stream.size()) runs.emplace_back(stream.begin() + at, stream.end());
  return runs;
}

}  // namespace

TEST(FrameCutter, DeliveriesOverBodySizes) {
  struct Delivery {
    const char* name;
    // Runs of the stream of two frames; `mid_zero` puts a Recv of 0 into the body.
    std::function<Runs(const Bytes& stream, size_t body)> runs;
    bool mid_zero = false;
  };
  std::vector<Delivery> deliveries = {
      {"whole", [](const Bytes& s, size_t) { return Runs{s}; }},
      {"1-byte runs", [](const Bytes& s, size_t) { return Cut(s, std::vector<size_t>(s.size(), 1)); }},
      {"header 1+1+2", [](const Bytes& s, size_t) { return Cut(s, {1, 1, 2}); }},
      {"zero in the body", [](const Bytes& s, size_t body) { return Cut(s, {4 + body / 2}); }, true},
  };
  for (size_t body_size : {size_t(0), size_t(1), size_t(17), size_t(16384)}) {
    for (size_t chunk : {size_t(1024), size_t(0)}) {
      for (const Delivery& d : deliveries) {
        if (d.runs == nullptr) continue;
        Receiver r(chunk);
        MemorySocket sock(kTransportPlainSocket);
        sock.SetSink(&r);
        std::vector<Received> expected = {{300, Body(body_size, 1)}, {301, Body(body_size, 2)}};
        Bytes stream = Frame(300, expected[0].body);
        Bytes second = Frame(301, expected[1].body);
        stream.insert(stream.end(), second.begin(), second.end());
        size_t allocated_after_first = 0;
        for (int pass = 0; pass < 2; ++pass) {
          Runs runs = d.runs(stream, body_size);
          for (size_t i = 0; i < runs.size(); ++i) {
            sock.QueueBytes(runs[i]);
            if (d.mid_zero && i == 0) sock.QueueRecvResult(0);
            sock.Pump();
          }
          if (pass == 0) allocated_after_first = r.queue.AllocatedCount();
        }
        std::vector<Received> both = expected;
        both.insert(both.end(), expected.begin(), expected.end());
        EXPECT_EQ(r.queue.got, both) << d.name << " body " << body_size << " chunk " << chunk;
        EXPECT_EQ(r.queue.AllocatedCount(), allocated_after_first)
            << d.name << " body " << body_size << ": the pool serves later messages";
        EXPECT_LE(r.queue.AllocatedCount(), 2u);
      }
    }
  }
}

TEST(FrameCutter, EverySplitPointOfSmallBodies) {
  for (size_t body_size : {size_t(0), size_t(1), size_t(17)}) {
    Bytes stream = Frame(7, Body(body_size, 3));
    Bytes next = Frame(8, Body(body_size, 4));
    stream.insert(stream.end(), next.begin(), next.end());
    for (size_t split = 1; split < stream.size(); ++split) {
      Receiver r(1024);
      MemorySocket sock(kTransportPlainSocket);
      sock.SetSink(&r);
      sock.Deliver(Bytes(stream.begin(), stream.begin() + split));
      sock.Deliver(Bytes(stream.begin() + split, stream.end()));
      std::vector<Received> expected = {{7, Body(body_size, 3)}, {8, Body(body_size, 4)}};
      EXPECT_EQ(r.queue.got, expected) << "body " << body_size << " split " << split;
    }
  }
}

TEST(FrameCutter, SeveralFramesInOneRun) {
  Receiver r(1024);
  MemorySocket sock(kTransportPlainSocket);
  sock.SetSink(&r);
  Bytes stream;
  std::vector<Received> expected;
  for (uint16_t i = 0; i < 20; ++i) {
    expected.push_back({static_cast<uint16_t>(100 + i), Body(i * 3, static_cast<uint8_t>(i))});
    Bytes f = Frame(expected.back().id, expected.back().body);
    stream.insert(stream.end(), f.begin(), f.end());
  }
  sock.Deliver(stream);
  EXPECT_EQ(r.queue.got, expected);
}

TEST(FrameCutter, TooLongBodyStopsBeforeAnyCopy) {
  Receiver r(1024);
  MemorySocket sock(kTransportPlainSocket);
  sock.SetSink(&r);
  Bytes stream = protocol::testing::Header(16385, 55);
  stream.resize(stream.size() + 100, 0xAA);
  Bytes good = Frame(9, Body(3, 1));
  stream.insert(stream.end(), good.begin(), good.end());
  sock.Deliver(stream);
  ASSERT_EQ(r.too_long.size(), 1u);
  EXPECT_EQ(r.too_long[0], std::make_pair(uint16_t(55), size_t(16385)));
  EXPECT_TRUE(r.queue.got.empty()) << "nothing after a broken header is read as a frame";
  EXPECT_EQ(r.queue.AllocatedCount(), 0u);
}

TEST(FrameCutter, NoBufferSkipsTheFrameAndKeepsTheStream) {
  Receiver r(1024);
  MemorySocket sock(kTransportPlainSocket);
  sock.SetSink(&r);
  r.queue.FailNextAllocations(1);
  Bytes stream = Frame(20, Body(30, 1));
  Bytes next = Frame(21, Body(5, 2));
  stream.insert(stream.end(), next.begin(), next.end());
  sock.Deliver(stream);
  ASSERT_EQ(r.no_buffer.size(), 1u);
  EXPECT_EQ(r.no_buffer[0], std::make_pair(uint16_t(20), size_t(30)));
  std::vector<Received> expected = {{21, Body(5, 2)}};
  EXPECT_EQ(r.queue.got, expected);
}

TEST(PacketQueue, ClearInsideDispatchAllEndsTheLoop) {
  RecordingQueue q;
  for (uint16_t id = 1; id <= 4; ++id) {
    PacketBuffer* b = q.AcquireBuffer();
    b->id = id;
    b->length = b->received = 0;
    q.PushPacket(b);
  }
  q.on_handle = [&](uint16_t id) {
    if (id == 2) q.Clear();
  };
  EXPECT_EQ(q.DispatchAll(), 2u);
  ASSERT_EQ(q.got.size(), 2u);
  EXPECT_EQ(q.got[1].id, 2);
  EXPECT_EQ(q.PendingCount(), 0u);
  EXPECT_EQ(q.FreeCount(), 4u);
}

TEST(PacketQueue, DispatchOneHandlesOneFramePerCall) {
  RecordingQueue q;
  for (uint16_t id = 1; id <= 3; ++id) {
    PacketBuffer* b = q.AcquireBuffer();
    b->id = id;
    b->length = b->received = 0;
    q.PushPacket(b);
  }
  EXPECT_TRUE(q.DispatchOne());
  EXPECT_EQ(q.got.size(), 1u);
  EXPECT_EQ(q.PendingCount(), 2u);
  EXPECT_TRUE(q.DispatchOne());
  EXPECT_TRUE(q.DispatchOne());
  EXPECT_FALSE(q.DispatchOne());
  EXPECT_EQ(q.got.size(), 3u);
  EXPECT_EQ(q.got[2].id, 3);
}

TEST(PacketQueue, ThrowingHandlerReleasesItsBufferAndTheNextIsHandled) {
  RecordingQueue q;
  for (uint16_t id = 1; id <= 2; ++id) {
    PacketBuffer* b = q.AcquireBuffer();
    b->id = id;
    b->length = b->received = 0;
    q.PushPacket(b);
  }
  q.on_handle = [](uint16_t id) {
    if (id == 1) throw std::runtime_error("handler failed");
  };
  EXPECT_EQ(q.DispatchAll(), 2u);
  EXPECT_EQ(q.got.size(), 2u);
  EXPECT_EQ(q.FreeCount(), 2u);
}

TEST(ReceiveBuffer, GrowsInStepsOf1024AndRefusesPastItsLimit) {
  ReceiveBuffer buf;
  Bytes data(1500, 7);
  ASSERT_TRUE(buf.Append(data.data(), 100));
  EXPECT_EQ(buf.capacity(), 1024u);
  ASSERT_TRUE(buf.Append(data.data(), 1500));  // 1600 held: grows by ((1500-924)/1024+1)*1024
  EXPECT_EQ(buf.capacity(), 2048u);
  buf.Consume(1000);
  EXPECT_EQ(buf.size(), 600u);
  ASSERT_TRUE(buf.Append(data.data(), 1400));  // fits after the consumed front is dropped
  EXPECT_EQ(buf.capacity(), 2048u);
  EXPECT_EQ(buf.size(), 2000u);
  buf.SetLimit(2048);
  EXPECT_FALSE(buf.Append(data.data(), 100));
  EXPECT_EQ(buf.size(), 2000u) << "nothing appended when the buffer cannot grow";
}

TEST(FrameCutter, ListenerThatResetsStartsAFreshStream) {
  // A connection that ends on a failure resets the cutter from inside the
  // report; the next connection's bytes must be read from a clean state.
  struct Resetting : protocol::FrameCutterListener {
    protocol::FrameCutter* cutter = nullptr;
    int reports = 0;
    void OnBodyTooLong(uint16_t, size_t) override { ++reports, cutter->Reset(); }
    void OnNoBuffer(uint16_t, uint16_t) override { ++reports, cutter->Reset(); }
  } listener;
  RecordingQueue queue;
  protocol::FrameCutter cutter(queue, &listener);
  listener.cutter = &cutter;
  std::vector<Received> expected = {{31, Body(6, 9)}};

  queue.FailNextAllocations(1);
  Bytes old_link = Frame(30, Body(40, 1));
  cutter.Feed(old_link.data(), old_link.size());
  Bytes new_link = Frame(31, Body(6, 9));
  cutter.Feed(new_link.data(), new_link.size());
  queue.DispatchAll();
  EXPECT_EQ(listener.reports, 1);
  EXPECT_EQ(queue.got, expected);

  queue.got.clear();
  Bytes hostile = protocol::testing::Header(20000, 5);
  hostile.resize(hostile.size() + 10, 0xEE);
  cutter.Feed(hostile.data(), hostile.size());
  cutter.Feed(new_link.data(), new_link.size());
  queue.DispatchAll();
  EXPECT_EQ(listener.reports, 2);
  EXPECT_EQ(queue.got, expected);
}
