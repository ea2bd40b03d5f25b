// Runs a fuzz entry point without libFuzzer: the given files, or the seeds
// and a fixed number of deterministic mutations of them.
#include "platform/fuzz/fuzz.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace {

void Run(const std::string& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

std::string Mutate(std::string input, std::mt19937& random) {
  int steps = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < steps; ++i) {
    switch (random() % 5) {
      case 0:  // flip a bit
        if (!input.empty()) input[random() % input.size()] ^= static_cast<char>(1 << (random() % 8));
        break;
      case 1:  // cut
        if (!input.empty()) input.resize(random() % input.size());
        break;
      case 2:  // insert a byte
        input.insert(input.begin() + static_cast<long>(input.empty() ? 0 : random() % input.size()),
                     static_cast<char>(random()));
        break;
      case 3:  // set a byte to an edge value
        if (!input.empty()) input[random() % input.size()] = static_cast<char>((random() & 1) ? 0xFF : 0x00);
        break;
      default:  // duplicate a slice
        if (input.size() > 4) {
          size_t at = random() % input.size(), n = 1 + random() % (input.size() - at);
          input.insert(random() % input.size(), input.substr(at, n));
        }
        break;
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    for (int i = 1; i < argc; ++i) {
      std::ifstream in(argv[i], std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      Run(bytes.str());
    }
    return 0;
  }
  std::vector<std::string> seeds = FuzzSeeds();
  Run("");
  for (const auto& seed : seeds) Run(seed);
  // FUZZ_SEED picks another run of mutations, FUZZ_SECONDS a longer run
  // (a search by hand; the tests keep the defaults).
  std::mt19937 random(std::getenv("FUZZ_SEED") ? static_cast<unsigned>(std::atoll(std::getenv("FUZZ_SEED"))) : 12345u);
  const int iterations = std::getenv("FUZZ_ITERATIONS") ? std::atoi(std::getenv("FUZZ_ITERATIONS")) : 20000;
  const int seconds = std::getenv("FUZZ_SECONDS") ? std::atoi(std::getenv("FUZZ_SECONDS")) : 20;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int i = 0;
  for (; i < iterations && std::chrono::steady_clock::now() < deadline; ++i)
    Run(Mutate(seeds[static_cast<size_t>(i) % seeds.size()], random));
  std::printf("%d inputs without a finding\n", i + 1 + static_cast<int>(seeds.size()));
  return 0;
}
