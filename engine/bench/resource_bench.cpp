// Start-up of a skin: LoadResourceIndex plus BuildResources over 50 and 500
// textures of 1024 x 1024 (PNG and QMX), copies of one file, which the
// process decodes once and shares, and over 100 different PNG pictures of
// 512 x 512 ("distinct"), each decoded; beside decoding the same files with
// the decoders alone (counter "vs_decoders" = catalogue time over decoder
// time); and GetResource of one name (the one-entry cache) against two
// alternating names (map lookups).
// The skin folders are made under the temporary directory and removed at
// exit. Running all four start-up cases keeps about 2 GiB of textures.
//   build/bench/engine_resource_bench --benchmark_filter='Lookup|StartUp/50/'

#include "engine/base/engine_globals.h"
#include "engine/base/utility.h"
#include "engine/file/paths.h"
#include "engine/image/image_codecs.h"
#include "engine/pack/resource_packs.h"
#include "engine/pool/object_pools.h"
#include "resource/resource_internal.h"
#include "engine/resource/resource_manager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of `count` images and its index: copies of one 1024 x 1024
// image, or (distinct) different 512 x 512 ones.
struct Skin {
  std::string folder;  // system form
  std::string index;
};

std::string SystemForm(const fs::path& path) {
  std::string text = path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

std::vector<fs::path>& MadeFolders() {
  static std::vector<fs::path> folders;
  return folders;
}

void RemoveFolders() {
  std::error_code ignored;
  for (const fs::path& folder : MadeFolders()) fs::remove_all(folder, ignored);
}

std::string PictureName(int i, bool png) { return "t" + std::to_string(i) + (png ? ".png" : ".qmx"); }

void WritePicture(const fs::path& path, int32_t side, uint32_t seed, bool png) {
  engine::Bitmap image(side, side, 0);
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x)
      image.Row(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 7 + y * 13 + seed * 101);
  if (png) {
    FILE* file = std::fopen(path.string().c_str(), "wb");
    engine::WritePngFile(file, image.GetPixels(), image.GetStride(), side, side, true);
    std::fclose(file);
  } else {
    image.SaveQmx(SystemForm(path).c_str(), true);
  }
}

Skin MakeSkin(int count, bool png, bool distinct) {
  fs::path folder = fs::temp_directory_path() / ("engine-resource-bench-" + std::to_string(getpid()) + "-" +
                                                 std::to_string(count) + (png ? "png" : "qmx") +
                                                 (distinct ? "-distinct" : ""));
  Skin skin{SystemForm(folder), ""};
  if (fs::exists(folder / "Index.xml")) return skin;
  fs::create_directories(folder);
  if (MadeFolders().empty()) std::atexit(RemoveFolders);
  MadeFolders().push_back(folder);
  std::string index = "<resources>";
  for (int i = 0; i < count; ++i) {
    if (distinct) WritePicture(folder / PictureName(i, png), 512, static_cast<uint32_t>(i), png);
    else if (i == 0) WritePicture(folder / PictureName(0, png), 1024, 0, png);
    else fs::copy_file(folder / PictureName(0, png), folder / PictureName(i, png));
    index += "<texture filename=\"" + PictureName(i, png) + "\" resname=\"t" + std::to_string(i) + "\"/>";
  }
  index += "</resources>";
  FILE* file = std::fopen((folder / "Index.xml").c_str(), "wb");
  std::fwrite(index.data(), 1, index.size(), file);
  std::fclose(file);
  return skin;
}

void Prepare() {
  static bool ready = [] {
    engine::EngineGlobals::Initialize(0);
    return engine::InitObjectPools() != 0;
  }();
  (void)ready;
}

double DecodeAll(const Skin& skin, int count, bool png) {
  auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    DWORD size = 0;
    void* data = engine::LoadDiskFile((skin.folder + "\\" + PictureName(i, png)).c_str(), &size, TRUE);
    delete engine::DecodeImage(data, size);
    engine::SafeFree(data);
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_StartUp(benchmark::State& state) {
  Prepare();
  int count = static_cast<int>(state.range(0));
  bool png = state.range(1) != 0;
  Skin skin = MakeSkin(count, png, state.range(2) != 0);
  engine::SetBaseDirectory(skin.folder.c_str());
  double catalogue = 0, decoders = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    engine::resource_detail::AllowNewManager();
    engine::LoadResourceIndex("Index.xml", 0, nullptr, 0);
    benchmark::DoNotOptimize(engine::BuildResources(0, 0));
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    catalogue += seconds;
    engine::ReleaseResourceManager();  // the textures go back to the pool
    state.PauseTiming();
    decoders += DecodeAll(skin, count, png);
    state.ResumeTiming();
  }
  state.counters["vs_decoders"] = decoders > 0 ? catalogue / decoders : 0;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartUp)
    ->Args({50, 1, 0})->Args({50, 0, 0})->Args({500, 1, 0})->Args({500, 0, 0})->Args({100, 1, 1})
    ->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State& state) {
  Prepare();
  engine::resource_detail::AllowNewManager();
  engine::LoadResource(engine::kResourceRaw, "Skin.first", "1", 1);
  engine::LoadResource(engine::kResourceRaw, "Skin.second", "2", 1);
  const char* names[] = {"Skin.first", state.range(0) != 0 ? "Skin.second" : "Skin.first"};
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(engine::GetResource(engine::kResourceRaw, names[i++ & 1]));
  engine::ReleaseResourceManager();
}
BENCHMARK(BM_Lookup)->Arg(0)->Arg(1)->ArgName("alternating");

}  // namespace

BENCHMARK_MAIN();
