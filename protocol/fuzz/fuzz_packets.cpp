// libFuzzer target: arbitrary bytes through the frame cutter (in runs whose
// sizes the input picks) into a queue whose handler reads every body with
// the layout of its identifier and through the room dispatcher; and the
// input as a body of every identifier of the list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fuzz/fuzz.h"

#include "protocol/frame.h"
#include "protocol/packet_queue.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"
#include "protocol/v10/room_dispatcher.h"

namespace {

class FuzzQueue : public PacketQueue, public protocol::FrameCutterListener {
 public:
  FuzzQueue() : dispatcher_([](int, const std::string&) {}) {}
  void HandlePacket(uint16_t id, uint8_t* body, uint16_t length) override {
    try {
      Protocol::V10::ReadBodyOf(id, body, length);
    } catch (const biosexception&) {
    } catch (const agproexception&) {
    }
    dispatcher_.Dispatch(id, body, length);
  }
  void OnBodyTooLong(uint16_t, size_t) override {}
  void OnNoBuffer(uint16_t, uint16_t) override {}

 private:
  Protocol::V10::RoomDispatcher dispatcher_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the run size of the cutter's input.
  size_t run = 1 + data[0] * 7u;
  const uint8_t* stream = data + 1;
  size_t left = size - 1;
  {
    FuzzQueue queue;
    protocol::FrameCutter cutter(queue, &queue);
    while (left > 0) {
      size_t n = left < run ? left : run;
      cutter.Feed(stream, n);
      queue.DispatchAll();
      stream += n;
      left -= n;
    }
  }
  size_t count = 0;
  const Protocol::V10::MessageEntry* table = Protocol::V10::MessageTable(&count);
  for (size_t i = 0; i < count; ++i) {
    try {
      Protocol::V10::ReadBodyOf(table[i].id, data + 1, size - 1);
    } catch (const biosexception&) {
    } catch (const agproexception&) {
    }
  }
  return 0;
}

// A frame of every identifier with an empty, a short and a longer body,
// each alone (whole) and all short ones in one stream cut in small runs.
std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds;
  std::string stream(1, '\x02');
  size_t count = 0;
  const Protocol::V10::MessageEntry* table = Protocol::V10::MessageTable(&count);
  static uint8_t frame[protocol::kMaxFrameSize];
  for (size_t i = 0; i < count; ++i) {
    for (size_t length : {size_t{0}, size_t{24}, size_t{300}}) {
      const std::string body(length, '\x01');
      const size_t n = protocol::BuildFrame(frame, length, table[i].id, nullptr, body.data(), body.size());
      const std::string bytes(reinterpret_cast<const char*>(frame), n);
      seeds.push_back(std::string(1, '\xFF') + bytes);
      if (length == 24) stream += bytes;
    }
  }
  seeds.push_back(stream);
  return seeds;
}
