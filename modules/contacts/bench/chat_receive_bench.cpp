// The link's receive path: a burst of 1000 small frames arriving in
// 1024-byte reads, cut into messages and handed back to the pool, against
// one plain copy of the same bytes.
#include "contacts/link/ChatProtocol.h"

#include <benchmark/benchmark.h>

#include "paired_times.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Frame i is a four-byte header, the last three bytes being the payload length from high to low,
// then 4 fixed bytes and 8 + i % 40 letters. Frame 0 has a payload of 12 and so takes 16 bytes;
// the whole burst is 35,500 bytes.
std::string Burst() {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) {
    // The literal is split because "\x037" would be read as one longer hex escape. The count 4
    // covers the byte 3 and "7.1".
    const std::string payload = std::string("\x03" "7.1", 4) + std::string(size_t(8 + i % 40), char('a' + i % 26));
    const size_t n = payload.size();
    bytes += std::string{char(60), char(n >> 16), char(n >> 8), char(n)} + payload;
  }
  return bytes;
}

void ReceiveBurst(benchmark::State& state) {
  const std::string bytes = Burst();
  contacts::wire::BufferPool pool;
  // The reader lives across iterations. That works because a burst ends on a frame boundary and
  // leaves no partial frame for the next one.
  contacts::wire::FrameReader reader(pool);
  size_t messages = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < bytes.size(); at += contacts::wire::kReadSize) {
      // The last read is shorter: after 34 reads of 1024 bytes, 684 remain.
      const size_t n = std::min(contacts::wire::kReadSize, bytes.size() - at);
      reader.Append(reinterpret_cast<const uint8_t*>(bytes.data()) + at, n);
      // One read can complete several frames or none, so the reader is emptied before the next
      // Append.
      while (auto message = reader.Next()) {
        ++messages;
        pool.Give(std::move(message));
      }
    }
  }
  benchmark::DoNotOptimize(messages);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(ReceiveBurst);

void PlainCopy(benchmark::State& state) {
  const std::string bytes = Burst();
  std::vector<char> into(bytes.size());
  for (auto _ : state) {
    std::memcpy(into.data(), bytes.data(), bytes.size());
    // Makes the compiler treat the copied bytes as used; without it the memcpy could be dropped.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(PlainCopy);

// The burst cut beside the plain copy, taking turns in one loop
// ("over_copy": medians).
void ReceiveOverCopy(benchmark::State& state) {
  const std::string bytes = Burst();
  std::vector<char> into(bytes.size());
  contacts::wire::BufferPool pool;
  contacts::wire::FrameReader reader(pool);
  size_t messages = 0;
  bench::PairedTimes times;
  // Both sides handle the same bytes in each iteration, so a change in machine speed touches them
  // alike.
  for (auto _ : state)
    times.Time(
        [&] {
          for (size_t at = 0; at < bytes.size(); at += contacts::wire::kReadSize) {
            const size_t n = std::min(contacts::wire::kReadSize, bytes.size() - at);
            reader.Append(reinterpret_cast<const uint8_t*>(bytes.data()) + at, n);
            while (auto message = reader.Next()) {
              ++messages;
              pool.Give(std::move(message));
            }
          }
        },
        [&] { std::memcpy(into.data(), bytes.data(), bytes.size()); });
  benchmark::DoNotOptimize(messages);
  times.Report(state, "receive", "copy", "over_copy");
}
BENCHMARK(ReceiveOverCopy);

}  // namespace
