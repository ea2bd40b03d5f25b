// FileMd5 of a 64 MiB file against OpenSSL's MD5 of the same bytes, and
// UnzipArchive of a 64 MiB archive of small files against minizip reading
// the same entries into memory. Each iteration runs both; the counter
// "ratio" is our time over the reference's.
#include "update/qrlib/Md5.h"

#include "platform/kernel/path.h"
#include "utility/ZipFileReader.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <openssl/evp.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The folder is made at the first call and shared by both benchmarks. The string is static so that
// the captureless exit handler can name it, and it is built before the handler is registered, so
// it still exists when the handler runs.
std::string Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/qrlib-bench-XXXXXX";
    static std::string made = mkdtemp(name);
    std::atexit([] { std::filesystem::remove_all(made); });
    return made;
  }();
  return folder;
}

// A linear congruential generator: the same seed gives the same bytes in every run. The top byte
// is taken because the low bits of such a generator repeat after short periods. Seed 7 gives x =
// 3429651764 and so a first byte of 0xCC.
std::string Bytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  uint32_t x = seed;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

// Works on the sums over all iterations, not on a mean of ratios: 3 s against 2 s gives 1.5, and a
// value below 1 means our code was faster.
void ReportRatio(benchmark::State& state, Clock::duration ours, Clock::duration reference) {
  state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(reference).count();
}

void BM_FileMd5AgainstOpenSsl(benchmark::State& state) {
  const std::string path = Folder() + "/big.bin";
  const std::string bytes = Bytes(64u << 20, 7);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // anything reads it.
  std::ofstream(path, std::ios::binary) << bytes;
  const std::string system = platform::ToSystemPath(path);
  Clock::duration ours{}, reference{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(update::qrlib::FileMd5(system));
    auto t1 = Clock::now();
    std::ifstream in(path, std::ios::binary);
    // The last short read fails but still has a byte count, which is why the loop tests gcount
    // too; without that the tail of a file would be left out of the digest.
    std::vector<char> block(64 * 1024);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    while (in.read(block.data(), block.size()) || in.gcount() > 0) EVP_DigestUpdate(context, block.data(), in.gcount());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    EVP_MD_CTX_free(context);
    auto t2 = Clock::now();
    ours += t1 - t0;
    reference += t2 - t1;
  }
  ReportRatio(state, ours, reference);
}
// The time the library prints covers both halves of an iteration, so the ratio is the figure that
// compares them.
BENCHMARK(BM_FileMd5AgainstOpenSsl)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnzipArchiveAgainstMinizipInMemory(benchmark::State& state) {
  const std::string archive = Folder() + "/many.zip";
  zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
  constexpr int kFiles = 4096;
  // 4096 files of 16 KiB make the 64 MiB; they spread over 32 folders of 128 files, file 33 being
  // d1/f33.bin.
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "d" + std::to_string(i % 32) + "/f" + std::to_string(i) + ".bin";
    const std::string bytes = Bytes(16 * 1024, i);
    zip_fileinfo info{};
    // Without compression the run measures entry handling and copying rather than inflating.
    zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0);  // stored
    zipWriteInFileInZip(zip, bytes.data(), bytes.size());
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  const std::string system_archive = platform::ToSystemPath(archive);
  const std::string system_out = platform::ToSystemPath(Folder() + "/out");
  Clock::duration ours{}, reference{};
  for (auto _ : state) {
    // Done before the clock starts, so each iteration unpacks into a folder that is not there yet
    // and the removal is not timed.
    std::filesystem::remove_all(Folder() + "/out");
    auto t0 = Clock::now();
    if (!utility::UnzipArchive(system_archive.c_str(), system_out.c_str(), false)) state.SkipWithError("unzip failed");
    auto t1 = Clock::now();
    unzFile reader = unzOpen64(archive.c_str());
    std::vector<char> block(64 * 1024);
    size_t total = 0;
    for (int status = unzGoToFirstFile(reader); status == UNZ_OK; status = unzGoToNextFile(reader)) {
      unzOpenCurrentFile(reader);
      // A new string for each entry puts its growth into the reference time; the reference writes
      // no files, while our side's time includes writing them.
      std::string content;
      int n;
      while ((n = unzReadCurrentFile(reader, block.data(), block.size())) > 0) content.append(block.data(), n);
      unzCloseCurrentFile(reader);
      total += content.size();
    }
    unzClose(reader);
    benchmark::DoNotOptimize(total);
    auto t2 = Clock::now();
    ours += t1 - t0;
    reference += t2 - t1;
  }
  ReportRatio(state, ours, reference);
}
BENCHMARK(BM_UnzipArchiveAgainstMinizipInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
