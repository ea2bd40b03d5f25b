// Path translation: every file function of the layer runs it.
#include "platform/kernel/codepage.h"
#include "platform/kernel/path.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Times path translation against a real folder tree in the temporary directory, which the first
// benchmark to ask for it builds and both path benchmarks share.
struct Tree {
  Tree() {
    // The process id keeps the trees of runs going on at the same time apart.
    root = fs::temp_directory_path() / ("path_bench_" + std::to_string(getpid()));
    fs::create_directories(root / "Skins" / "Default" / "Resource");
    // Each temporary stream closes at once and leaves an empty file; with Game.xml the folder
    // holds 201 entries.
    for (int i = 0; i < 200; ++i) std::ofstream(root / "Skins" / "Default" / "Resource" / ("File" + std::to_string(i)));
    std::ofstream(root / "Skins" / "Default" / "Resource" / "Game.xml");
    system_root = platform::ToSystemPath(root.string());
  }
  ~Tree() { fs::remove_all(root); }
  fs::path root;
  std::string system_root;
};

Tree& TheTree() {
  // Built on the first call, which both callers make before their timed loop, and removed from
  // disk at normal exit.
  static Tree tree;
  return tree;
}

void BM_ExactSpelling(benchmark::State& state) {
  std::string path = TheTree().system_root + "\\Skins\\Default\\Resource\\Game.xml";
  for (auto _ : state) benchmark::DoNotOptimize(platform::ToLinuxPath(path));
}
BENCHMARK(BM_ExactSpelling);

void BM_OtherCaseInALargeFolder(benchmark::State& state) {
  // All four names differ from the disk only in case, so none matches byte for byte.
  std::string path = TheTree().system_root + "\\skins\\default\\resource\\GAME.XML";
  for (auto _ : state) benchmark::DoNotOptimize(platform::ToLinuxPath(path));
}
BENCHMARK(BM_OtherCaseInALargeFolder);

void BM_GbkToUtf8(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 16; ++i) text += "游戏大厅\\Resource\\";
  for (auto _ : state) benchmark::DoNotOptimize(platform::GbkToUtf8(text));
}
BENCHMARK(BM_GbkToUtf8);

}  // namespace
