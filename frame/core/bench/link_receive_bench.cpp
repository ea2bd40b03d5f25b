// The game server link's receive path: 2000 outer 11200 frames of 1 KB,
// delivered in 1024-byte reads through OnReceive (split, queue, decipher,
// dispatch to an empty payload handler), against deciphering the same
// bodies alone. Time and allocations per frame after a warm-up run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "count_allocations.h"
#include "frame/core/game_server_link.h"
#include "protocol/frame.h"
#include "protocol/testing/memory_transport.h"
#include "protocol/v10/ids.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kFrames = 2000;
constexpr size_t kPayload = 1020;  // 1 KB inner message bodies

class QuietLink : public frame::GameServerLink {
 public:
  using GameServerLink::GameServerLink;
  size_t payloads = 0;
  void Accept() { SetState(kAccepted); }

 protected:
  void OnGamePayload(uint16_t, const uint8_t*, uint16_t) override { ++payloads; }
  void OnPlayerPropsData(const uint8_t*, uint16_t) override {}
  void OnUsePropsResult(const uint8_t*, uint16_t) override {}
  void OnPropsAttributeUpdate(const uint8_t*, uint16_t) override {}
  void OnOtherTimeProps(const uint8_t*, uint16_t) override {}
  void OnHintUseProps(const uint8_t*, uint16_t) override {}
  void OnPlayerFaceFrame(const uint8_t*, uint16_t) override {}
};

std::vector<uint8_t> Stream(AesCfbCodec& codec) {
  std::vector<uint8_t> body(4 + kPayload, 0x5A);
  body[0] = 0x01, body[1] = 0x04;  // inner id 1025
  body[2] = static_cast<uint8_t>(kPayload), body[3] = static_cast<uint8_t>(kPayload >> 8);
  std::vector<uint8_t> stream;
  std::vector<uint8_t> frame(protocol::kMaxFrameSize);
  for (size_t i = 0; i < kFrames; ++i) {
    size_t n = protocol::BuildFrame(frame.data(), protocol::kMaxBodySize, Protocol::V10::Game::GameSeat::CMDT_GAME_TOCLIENT,
                                    &codec, body.data(), body.size());
    stream.insert(stream.end(), frame.begin(), frame.begin() + n);
  }
  return stream;
}

void LinkReceive(benchmark::State& state) {
  AesCfbCodec sender;
  const std::vector<uint8_t> stream = Stream(sender);
  QuietLink link(protocol::testing::MemoryTransport::Interface());
  link.CreateSocket();
  link.Connect(1, "127.0.0.1");
  link.Accept();
  auto* socket = protocol::testing::MemoryTransport::Last();
  socket->QueueBytes(stream);
  socket->Pump();  // warm-up: the pool grows once; the link reads 1024 bytes per report
  AesCfbCodec alone;
  std::vector<uint8_t> copy(4 + kPayload, 0x5A);
  std::vector<double> link_times, alone_times;
  uint64_t allocations = 0, runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    socket->QueueBytes(stream);  // the stand-in's own copy, outside the count
    state.ResumeTiming();
    const uint64_t before = bench_support::AllocationCount();
    auto t0 = Clock::now();
    socket->Pump();
    link_times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    allocations += bench_support::AllocationCount() - before;
    ++runs;
    state.PauseTiming();
    t0 = Clock::now();
    for (size_t i = 0; i < kFrames; ++i) alone.DecryptBody(copy.data(), copy.size());
    alone_times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    benchmark::DoNotOptimize(copy.data());
    state.ResumeTiming();
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["link_over_decipher"] = median(link_times) / std::max(median(alone_times), 1e-12);
  state.counters["us_per_frame"] = median(link_times) * 1e6 / kFrames;
  state.counters["allocations_per_frame"] =
      runs ? static_cast<double>(allocations) / static_cast<double>(runs * kFrames) : 0;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFrames));
}

}  // namespace

BENCHMARK(LinkReceive)->Unit(benchmark::kMillisecond);
