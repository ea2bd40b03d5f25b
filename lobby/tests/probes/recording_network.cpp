// A transport library for the lobby's start-up tests: each call of its
// three exports is appended as one line to the file named by
// LOBBY_TEST_NETWORK_LOG.
#include <cstdio>
#include <cstdlib>

namespace {

void Record(const char* call) {
  const char* path = std::getenv("LOBBY_TEST_NETWORK_LOG");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "ab")) {
    std::fprintf(file, "%s\n", call);
    std::fclose(file);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void QTPStartup() { Record("QTPStartup"); }
extern "C" __attribute__((visibility("default"))) void QTPCleanup() { Record("QTPCleanup"); }
extern "C" __attribute__((visibility("default"))) void* QTPInterface(unsigned, unsigned) {
  Record("QTPInterface");
  return nullptr;
}
