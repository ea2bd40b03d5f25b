// The media window's bottom-up to top-down frame copy under the user-map
// lock, for 320 x 240 and 640 x 480 frames, against a plain memcpy of the
// same bytes in the same run: counters "copy_MBps", "memcpy_MBps", the
// ratio "copy_over_memcpy" (memcpy time / copy time) and "lock_hold_us",
// the time the lock is held per frame.
//   build/bench/frame_video_copy
#include "frame/framework/media_window.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

namespace frame {
namespace {

using Clock = std::chrono::steady_clock;

void BM_VideoCopy(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  std::vector<uint8_t> source(bytes, 0x5A);
  std::vector<uint32_t> texture(static_cast<size_t>(width) * height);
  std::vector<uint8_t> plain(bytes);
  std::mutex lock;
  double copy_s = 0, memcpy_s = 0;
  for (auto _ : state) {
    const auto a = Clock::now();
    {
      std::lock_guard<std::mutex> hold(lock);
      CopyBottomUpFrame32(texture.data(), width, width, height, source.data(), bytes);
    }
    const auto b = Clock::now();
    std::memcpy(plain.data(), source.data(), bytes);
    const auto c = Clock::now();
    benchmark::DoNotOptimize(texture.data());
    benchmark::DoNotOptimize(plain.data());
    benchmark::ClobberMemory();
    copy_s += std::chrono::duration<double>(b - a).count();
    memcpy_s += std::chrono::duration<double>(c - b).count();
  }
  const double frames = static_cast<double>(state.iterations());
  const double mb = bytes * frames / 1e6;
  state.counters["copy_MBps"] = copy_s > 0 ? mb / copy_s : 0;
  state.counters["memcpy_MBps"] = memcpy_s > 0 ? mb / memcpy_s : 0;
  state.counters["copy_over_memcpy"] = copy_s > 0 ? memcpy_s / copy_s : 0;
  state.counters["lock_hold_us"] = frames > 0 ? copy_s * 1e6 / frames : 0;
}
BENCHMARK(BM_VideoCopy)->Args({320, 240})->Args({640, 480});

}  // namespace
}  // namespace frame
