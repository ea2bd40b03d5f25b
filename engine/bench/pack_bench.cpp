// Pack lookups in a pack of 2000 entries: the first lookup (a full scan that
// fills the name index), a repeated lookup (a seek through the index) and a
// missing name (always a full scan), beside minizip's own unzLocateFile.
#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/crypto/aes_cfb_codec.h"
#include "engine/pack/pack_memory.h"
#include "engine/pack/resource_packs.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <openssl/evp.h>
#include <unistd.h>

#include "paired_times.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 2000;

const std::string& PackPath() {
  static const std::string path = [] {
    std::string p = "/tmp/engine-bench-" + std::to_string(getpid()) + ".skin";
    engine::IPack* pack = engine::CreatePackMemory();
    pack->OpenFile(p.c_str(), "", 1);
    for (int i = 0; i < kEntries; ++i) {
      std::string name = "Res/Entry" + std::to_string(i) + ".bin";
      pack->AddData(name.c_str(), name.data(), static_cast<DWORD>(name.size()));
    }
    pack->Close();
    pack->Release();
    engine::EngineGlobals::Initialize(0);
    return p;
  }();
  return path;
}

const char* kLast = "res\\entry1999.bin";

void FirstLookup(benchmark::State& state) {
  const std::string& path = PackPath();
  for (auto _ : state) {
    state.PauseTiming();
    engine::AttachPack(path.c_str(), nullptr, FALSE);
    state.ResumeTiming();
    DWORD size = 0;
    void* data = engine::LoadPackedFile(kLast, &size, nullptr);
    benchmark::DoNotOptimize(data);
    engine::SafeFree(data);
    state.PauseTiming();
    engine::DetachAllPacks();
    state.ResumeTiming();
  }
}
BENCHMARK(FirstLookup);

void RepeatedLookup(benchmark::State& state) {
  engine::AttachPack(PackPath().c_str(), nullptr, FALSE);
  DWORD size = 0;
  engine::SafeFree(engine::LoadPackedFile(kLast, &size, nullptr));
  for (auto _ : state) {
    void* data = engine::LoadPackedFile(kLast, &size, nullptr);
    benchmark::DoNotOptimize(data);
    engine::SafeFree(data);
  }
  engine::DetachAllPacks();
}
BENCHMARK(RepeatedLookup);

void MissingName(benchmark::State& state) {
  engine::AttachPack(PackPath().c_str(), nullptr, FALSE);
  for (auto _ : state) {
    DWORD size = 0;
    benchmark::DoNotOptimize(engine::LoadPackedFile("missing.bin", &size, nullptr));
  }
  engine::DetachAllPacks();
}
BENCHMARK(MissingName);

void MinizipLocateAndRead(benchmark::State& state) {
  unzFile zip = unzOpen(PackPath().c_str());
  std::vector<char> buffer(64);
  for (auto _ : state) {
    unzLocateFile(zip, "Res/Entry1999.bin", 2);
    unzOpenCurrentFile(zip);
    benchmark::DoNotOptimize(unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size())));
    unzCloseCurrentFile(zip);
  }
  unzClose(zip);
}
BENCHMARK(MinizipLocateAndRead);

// The first lookup beside minizip's locate and read of the same entry,
// taking turns in one loop ("over_minizip": medians).
void FirstLookupVsMinizip(benchmark::State& state) {
  const std::string& path = PackPath();
  unzFile zip = unzOpen(path.c_str());
  std::vector<char> buffer(64);
  bench::PairedTimes times;
  for (auto _ : state) {
    engine::AttachPack(path.c_str(), nullptr, FALSE);
    times.Time(
        [&] {
          DWORD size = 0;
          void* data = engine::LoadPackedFile(kLast, &size, nullptr);
          benchmark::DoNotOptimize(data);
          engine::SafeFree(data);
        },
        [&] {
          unzLocateFile(zip, "Res/Entry1999.bin", 2);
          unzOpenCurrentFile(zip);
          benchmark::DoNotOptimize(unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size())));
          unzCloseCurrentFile(zip);
        });
    engine::DetachAllPacks();
  }
  unzClose(zip);
  times.Report(state, "engine", "minizip", "over_minizip");
}
BENCHMARK(FirstLookupVsMinizip);

// AesCfbCodec::Encrypt beside EVP AES-CFB128 with its key schedule kept
// across calls, both in the same iteration taking turns ("over_evp_kept":
// the codec's median time over EVP's). A sample is 64 calls, so that the
// clock does not outweigh a 16-byte body.
void CodecEncrypt(benchmark::State& state) {
  constexpr int kCalls = 64;
  AesCfbCodec codec;
  std::vector<uint8_t> body(static_cast<size_t>(state.range(0)), 0x5A), other(body);
  const uint8_t key[32] = {1, 2, 3};
  const uint8_t iv[16] = {};
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_256_cfb128(), nullptr, key, iv);
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time(
        [&] {
          for (int i = 0; i < kCalls; ++i) {
            codec.Encrypt(body.data(), body.data(), body.size(), iv, 0);
            benchmark::DoNotOptimize(body.data());
          }
        },
        [&] {
          for (int i = 0; i < kCalls; ++i) {
            EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);  // new vector, same schedule
            int n = 0;
            EVP_EncryptUpdate(ctx, other.data(), &n, other.data(), static_cast<int>(other.size()));
            benchmark::DoNotOptimize(other.data());
          }
        });
  EVP_CIPHER_CTX_free(ctx);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0) * 2 * kCalls);
  times.Report(state, "codec", "evp", "over_evp_kept", kCalls);
}
BENCHMARK(CodecEncrypt)->Arg(16)->RangeMultiplier(2)->Range(64, 1024);

}  // namespace
