// The list check of a 500-file installed tree: Parser::IsOutdated over every
// entry (size, then FileMd5 through the layer's file functions) against
// reading the same bytes with one plain read loop. Each iteration runs both;
// "ratio" is the list check's time over the plain read's. The read loop
// also hashes what it read in memory, so "beyond_hash_us" is the list
// check's cost per file beyond reading and hashing (the opens, the size,
// the layer's path look-ups).
#include "platform/kernel/path.h"
#include "update/core/UpdateTask.h"
#include "common/md5_stream.h"
#include "update/qrlib/Md5.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Tree {
  std::string root;
  std::vector<std::string> files;  // Linux paths
  std::vector<update::FileEntry> entries;
  std::shared_ptr<update::UpdateTask> task;

  Tree() {
    char folder[] = "/tmp/update-list-bench-XXXXXX";
    root = mkdtemp(folder);
    std::mt19937 random(7);
    for (int i = 0; i < 500; ++i) {
      update::FileEntry entry;
      entry.directory = "d" + std::to_string(i % 20) + "\\";
      entry.name = "f" + std::to_string(i) + ".dat";
      std::string bytes(2048 + random() % 16384, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      const std::string path = root + "/prog/Games/B/d" + std::to_string(i % 20) + "/" + entry.name;
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << bytes;
      entry.size = static_cast<int32_t>(bytes.size());
      entry.md5 = common::Md5OfText(bytes);
      entries.push_back(entry);
      files.push_back(path);
    }
    update::TaskSettings settings{"B", "b", 0, "B.xml", "Update/B/", "Games\\B\\", "Update\\B\\", 3};
    task = std::make_shared<update::UpdateTask>(1, settings, platform::ToSystemPath(root + "/prog") + "\\",
                                                std::vector<update::DownloadServer>{},
                                                std::make_shared<update::NotifyLink>());
  }
  ~Tree() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

void BM_ListCheckAgainstPlainRead(benchmark::State& state) {
  Tree tree;
  std::vector<char> buffer(64 * 1024);
  Clock::duration ours{}, theirs{}, hashing{};
  int outdated = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (const update::FileEntry& entry : tree.entries) outdated += tree.task->parser().IsOutdated(entry);
    auto t1 = Clock::now();
    size_t bytes = 0;
    std::vector<std::string> contents;
    contents.reserve(tree.files.size());
    for (const std::string& path : tree.files) {
      const int fd = open(path.c_str(), O_RDONLY);
      std::string& content = contents.emplace_back();
      for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) {
        bytes += static_cast<size_t>(n);
        content.append(buffer.data(), static_cast<size_t>(n));
      }
      close(fd);
    }
    auto t2 = Clock::now();
    for (const std::string& content : contents) benchmark::DoNotOptimize(common::Md5OfText(content));
    auto t3 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
    hashing += t3 - t2;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
  const double beyond = std::chrono::duration<double, std::micro>(ours - theirs - hashing).count();
  state.counters["beyond_hash_us"] = beyond / static_cast<double>(state.iterations()) / 500.0;
  if (outdated) state.SkipWithError("an unchanged file counted as outdated");
}
BENCHMARK(BM_ListCheckAgainstPlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
