// LoadFileData of every entry of a pack of 100, 500 and 1000 entries (each
// lookup walks the pack from its first entry) against minizip's own locate
// and read of the same names in the same loop, taking turns (ratio of the
// medians).
#include "doudizhu/engine/pack/file_data.h"
#include "engine/pack/pack_memory.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <unistd.h>

#include "paired_times.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The writer and both readers build names here, so each lookup asks for a name that was put into
// the pack.
std::string EntryName(int i) { return "cards/entry" + std::to_string(i) + ".bin"; }

// The process id and the entry count in the path keep parallel runs and the three sizes apart.
// Each entry's content is its own name, so entry 7 holds the 16 bytes of "cards/entry7.bin".
std::string MakePack(int entries) {
  std::string path = "/tmp/older-pack-bench-" + std::to_string(getpid()) + "-" + std::to_string(entries) + ".dat";
  engine::IPack* pack = engine::CreatePackMemory();
  pack->OpenFile(path.c_str(), "", 1);
  for (int i = 0; i < entries; ++i) {
    std::string name = EntryName(i);
    pack->AddData(name.c_str(), name.data(), static_cast<DWORD>(name.size()));
  }
  pack->Close();
  pack->Release();
  return path;
}

void BM_EveryEntry(benchmark::State& state) {
  int entries = static_cast<int>(state.range(0));
  std::string path = MakePack(entries);
  // Both sides open the same file once, before the loop, so opening is not part of the times.
  doudizhu::engine::AttachResourcePack(path.c_str(), nullptr);
  unzFile zip = unzOpen64(path.c_str());
  std::vector<char> buffer(256);
  bench::PairedTimes times;
  for (auto _ : state)
    times.Time(
        [&] {
          // With a walk from the first entry, entry i passes i + 1 names. A pass over n entries
          // therefore takes n(n+1)/2 steps: 5050 for 100 entries, 500500 for 1000.
          for (int i = 0; i < entries; ++i) {
            DWORD size = 0;
            uint8_t* data = doudizhu::engine::LoadFileData(EntryName(i).c_str(), &size);
            benchmark::DoNotOptimize(data);
            // Each load is paired with its release inside the timed part; minizip's side reuses
            // one buffer, for which 256 bytes suffice, as the longest name has 18.
            doudizhu::engine::FreeFileData(data);
          }
        },
        [&] {
          for (int i = 0; i < entries; ++i) {
            // The 2 asks minizip for a comparison that ignores case.
            if (unzLocateFile(zip, EntryName(i).c_str(), 2) != UNZ_OK) continue;
            unzOpenCurrentFile(zip);
            benchmark::DoNotOptimize(unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size())));
            unzCloseCurrentFile(zip);
          }
        });
  // Both readers let go of the file before it is deleted.
  unzClose(zip);
  doudizhu::engine::DetachAllResourcePacks();
  std::remove(path.c_str());
  state.counters["ms_per_pass"] = times.Ours() * 1000;
  state.counters["minizip_ms_per_pass"] = times.Theirs() * 1000;
  state.counters["ratio"] = times.Ratio();
}
BENCHMARK(BM_EveryEntry)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
