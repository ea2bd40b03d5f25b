// Linked into the libFuzzer programs (add_fuzz_target): before fuzzing
// starts, the target's seeds (FuzzSeeds) are written into the corpus folder
// libFuzzer was given (its first argument that is not an option), so a run
// starts from valid inputs instead of from nothing.
#include "platform/fuzz/fuzz.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  const char* corpus = nullptr;
  for (int i = 1; i < *argc && corpus == nullptr; ++i) {
    if ((*argv)[i][0] != '-') corpus = (*argv)[i];
  }
  struct stat info {};
  if (corpus == nullptr || stat(corpus, &info) != 0 || !S_ISDIR(info.st_mode)) return 0;
  int n = 0;
  for (const std::string& seed : FuzzSeeds()) {
    std::ofstream(std::string(corpus) + "/seed-" + std::to_string(n++), std::ios::binary) << seed;
  }
  return 0;
}
