// Benchmarks of the packet cipher, the frame cutter and bursts of room
// records. Run by hand: build/bench/protocol_bench.
#include <benchmark/benchmark.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "common/aes_cfb_codec.h"
#include "protocol/frame.h"
#include "protocol/packet_queue.h"
#include "protocol/v10/bodies.h"
#include "protocol/v10/ids.h"

// The replacement allocator pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Heap allocations, counted through operator new and OpenSSL's allocator.
static std::atomic<uint64_t> g_allocations{0};

void* operator new(size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

void* CountedMalloc(size_t n, const char*, int) {
  ++g_allocations;
  return std::malloc(n);
}
void* CountedRealloc(void* p, size_t n, const char*, int) {
  ++g_allocations;
  return std::realloc(p, n);
}
void CountedFree(void* p, const char*, int) { std::free(p); }
const bool g_counting_openssl = CRYPTO_set_mem_functions(CountedMalloc, CountedRealloc, CountedFree);

const uint8_t kKey[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
const uint8_t kIv[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

using Clock = std::chrono::steady_clock;

// ---- Codec -----------------------------------------------------------------

void CodecEncrypt(benchmark::State& state) {
  AesCfbCodec codec;
  codec.SetKey(kKey, 32);
  std::vector<uint8_t> body(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) {
    codec.Encrypt(body.data(), body.data(), body.size(), kIv);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void CodecDecrypt(benchmark::State& state) {
  AesCfbCodec codec;
  codec.SetKey(kKey, 32);
  std::vector<uint8_t> body(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) {
    codec.Decrypt(body.data(), body.data(), body.size(), kIv);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

const EVP_CIPHER* CfbOfKeyLength(int length) {
  return length == 16 ? EVP_aes_128_cfb128() : length == 24 ? EVP_aes_192_cfb128() : EVP_aes_256_cfb128();
}

// Direct EVP calls: the schedule kept across calls, or rebuilt on every call
// (what the connections' codec did before it kept its schedule).
void EvpRun(EVP_CIPHER_CTX* ctx, bool rebuild, std::vector<uint8_t>& body, int key_length = 32,
            const uint8_t* iv = kIv) {
  if (rebuild) {
    EVP_CIPHER_CTX_reset(ctx);
    EVP_EncryptInit_ex(ctx, CfbOfKeyLength(key_length), nullptr, kKey, iv);
  } else {
    EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);
  }
  int n = 0;
  EVP_EncryptUpdate(ctx, body.data(), &n, body.data(), static_cast<int>(body.size()));
}

void EvpDirect(benchmark::State& state) {
  bool rebuild = state.range(1) != 0;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_256_cfb128(), nullptr, kKey, kIv);
  std::vector<uint8_t> body(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) {
    EvpRun(ctx, rebuild, body);
    benchmark::DoNotOptimize(body.data());
  }
  EVP_CIPHER_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
  state.SetLabel(rebuild ? "schedule rebuilt per call" : "schedule kept");
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The codec's body call and the direct call on the same buffers in one run,
// as a ratio; range(1) is the key length (AES-128 or AES-256). The sides
// alternate in order, and the ratio is that of the median iteration times,
// so a preempted iteration on a loaded machine does not decide it.
void CodecOverEvp(benchmark::State& state) {
  const int key_length = static_cast<int>(state.range(1));
  AesCfbCodec codec;
  codec.SetKey(kKey, static_cast<uint16_t>(key_length));
  const uint8_t* iv = AesCfbCodec::ProtocolVector();
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, CfbOfKeyLength(key_length), nullptr, kKey, iv);
  std::vector<uint8_t> body(static_cast<size_t>(state.range(0)), 0x5A);
  // Short bodies run in batches, so the clock reads do not weigh on the ratio.
  const int batch = body.size() <= 64 ? 64 : 1;
  std::vector<double> codec_times, evp_times, rebuild_times;
  auto timed = [&](std::vector<double>* times, auto&& call) {
    auto t0 = Clock::now();
    for (int i = 0; i < batch; ++i) call();
    times->push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  };
  auto codec_side = [&] { codec.EncryptBody(body.data(), body.size()); };
  auto evp_side = [&] { EvpRun(ctx, false, body, key_length, iv); };
  bool codec_first = true;
  for (auto _ : state) {
    if (codec_first) {
      timed(&codec_times, codec_side);
      timed(&evp_times, evp_side);
    } else {
      timed(&evp_times, evp_side);
      timed(&codec_times, codec_side);
    }
    codec_first = !codec_first;
    timed(&rebuild_times, [&] { EvpRun(ctx, true, body, key_length, iv); });
  }
  EVP_CIPHER_CTX_free(ctx);
  state.SetLabel(key_length == 16 ? "AES-128" : "AES-256");
  const double codec_median = Median(codec_times);
  state.counters["codec_over_evp_kept"] = codec_median / Median(evp_times);
  state.counters["codec_over_evp_rebuilt"] = codec_median / Median(rebuild_times);
}

// ---- Cutting ---------------------------------------------------------------

class CountingQueue : public PacketQueue {
 public:
  explicit CountingQueue(AesCfbCodec& codec) : codec_(codec) {}
  void HandlePacket(uint16_t, uint8_t* body, uint16_t length) override {
    codec_.DecryptBody(body, length);
    ++handled;
    benchmark::DoNotOptimize(body[0]);
  }
  uint64_t handled = 0;

 private:
  AesCfbCodec& codec_;
};

std::vector<uint8_t> Stream(size_t body, size_t frames, AesCfbCodec& codec) {
  std::vector<uint8_t> stream;
  std::vector<uint8_t> frame(protocol::kMaxFrameSize);
  std::vector<uint8_t> plain(body, 0x33);
  for (size_t i = 0; i < frames; ++i) {
    size_t n = protocol::BuildFrame(frame.data(), body, 300, &codec, plain.data(), plain.size());
    stream.insert(stream.end(), frame.begin(), frame.begin() + n);
  }
  return stream;
}

// range(0): body size; range(1): 0 each frame in one read, 1 reads of 1024
// bytes, 2 random splits of 1 to 2048 bytes.
void Cutting(benchmark::State& state) {
  size_t body = static_cast<size_t>(state.range(0));
  int delivery = static_cast<int>(state.range(1));
  AesCfbCodec codec;
  size_t frames = std::max<size_t>(1, 262144 / (body + 4));
  std::vector<uint8_t> stream = Stream(body, frames, codec);
  std::vector<size_t> runs;
  std::mt19937 rng(7);
  for (size_t at = 0; at < stream.size();) {
    size_t n = delivery == 0 ? body + 4 : delivery == 1 ? 1024 : 1 + rng() % 2048;
    n = std::min(n, stream.size() - at);
    runs.push_back(n);
    at += n;
  }
  CountingQueue queue(codec);
  protocol::FrameCutter cutter(queue, nullptr);
  Clock::duration decipher_alone{}, cutting{};
  std::vector<uint8_t> copy(body);
  for (auto _ : state) {
    auto c0 = Clock::now();
    size_t at = 0;
    for (size_t n : runs) {
      cutter.Feed(stream.data() + at, n);
      queue.DispatchAll();
      at += n;
    }
    cutting += Clock::now() - c0;
    state.PauseTiming();
    auto t0 = Clock::now();
    for (size_t i = 0; i < frames; ++i) codec.DecryptBody(copy.data(), copy.size());
    decipher_alone += Clock::now() - t0;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * frames));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.counters["over_decipher_alone"] =
      decipher_alone.count() ? static_cast<double>(cutting.count()) / static_cast<double>(decipher_alone.count()) : 0;
  state.SetLabel(delivery == 0 ? "frames whole" : delivery == 1 ? "1024-byte reads" : "random splits");
}

// ---- Bursts of room records -------------------------------------------------

template <class Record>
std::vector<uint8_t> Encoded(const Record& r) {
  std::vector<uint8_t> b(protocol::kMaxBodySize);
  PacketStream out = PacketStream::Writer(b.data(), b.size());
  Protocol::V10::WriteBody(out, r);
  b.resize(out.Position());
  return b;
}

template <class Record>
class DecodingQueue : public PacketQueue {
 public:
  explicit DecodingQueue(AesCfbCodec& codec) : codec_(codec), record_(std::make_unique<Record>()) {}
  void HandlePacket(uint16_t, uint8_t* body, uint16_t length) override {
    codec_.DecryptBody(body, length);
    Protocol::V10::ReadBody(body, length, record_.get());
    ++handled;
  }
  uint64_t handled = 0;

 private:
  AesCfbCodec& codec_;
  std::unique_ptr<Record> record_;
};

template <class Record>
void Burst(benchmark::State& state, size_t count, const std::vector<uint8_t>& body) {
  AesCfbCodec codec;
  std::vector<uint8_t> stream;
  std::vector<uint8_t> frame(protocol::kMaxFrameSize);
  for (size_t i = 0; i < count; ++i) {
    size_t n = protocol::BuildFrame(frame.data(), body.size(), 11014, &codec, body.data(), body.size());
    stream.insert(stream.end(), frame.begin(), frame.begin() + n);
  }
  DecodingQueue<Record> queue(codec);
  protocol::FrameCutter cutter(queue, nullptr);
  auto run = [&] {
    for (size_t at = 0; at < stream.size(); at += 1024) {
      cutter.Feed(stream.data() + at, std::min<size_t>(1024, stream.size() - at));
      queue.DispatchAll();
    }
  };
  run();  // warm-up: the pool and the cipher context are in place afterwards
  uint64_t before = g_allocations.load();
  uint64_t handled_before = queue.handled;
  for (auto _ : state) run();
  uint64_t messages = queue.handled - handled_before;
  state.counters["allocations_per_message"] =
      messages ? static_cast<double>(g_allocations.load() - before) / static_cast<double>(messages) : 0;
  state.SetItemsProcessed(static_cast<int64_t>(messages));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

void TableBurst(benchmark::State& state) {
  auto t = std::make_unique<Protocol::V10::TableRecord>();
  std::memset(static_cast<void*>(t.get()), 0, sizeof *t);
  for (auto& text : t->texts) std::memset(text, 'x', 2000);
  t->flag = 1;
  Burst<Protocol::V10::TableRecord>(state, 500, Encoded(*t));
}

void PlayerBurst(benchmark::State& state) {
  auto p = std::make_unique<Protocol::V10::PlayerInfoRecord>();
  std::memset(static_cast<void*>(p.get()), 0, sizeof *p);
  std::memset(p->account, 'a', 50);
  std::memset(p->nickname, 'n', 20);
  Burst<Protocol::V10::PlayerInfoRecord>(state, 2000, Encoded(*p));
}

}  // namespace

BENCHMARK(CodecEncrypt)->Arg(16)->Arg(1024)->Arg(16384);
BENCHMARK(CodecDecrypt)->Arg(16)->Arg(1024)->Arg(16384);
BENCHMARK(EvpDirect)->ArgsProduct({{16, 1024, 16384}, {0, 1}});
BENCHMARK(CodecOverEvp)->ArgsProduct({{16, 1024, 16384}, {16, 32}});
BENCHMARK(Cutting)->ArgsProduct({{0, 1, 17, 1024, 16384}, {0, 1, 2}});
BENCHMARK(TableBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(PlayerBurst)->Unit(benchmark::kMillisecond);
