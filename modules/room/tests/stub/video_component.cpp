// A video component for the loaders' test: its registration entry appends
// its own path and the current directory to the file ROOM_TEST_REGISTER_LOG
// names.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) long DllRegisterServer() {
  const char* log = std::getenv("ROOM_TEST_REGISTER_LOG");
  if (log == nullptr) return 1;
  Dl_info info{};
  dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info);
  char cwd[4096] = {};
  if (getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = '\0';
  if (FILE* f = std::fopen(log, "a")) {
    std::fprintf(f, "%s %s\n", info.dli_fname ? info.dli_fname : "?", cwd);
    std::fclose(f);
  }
  return 0;
}
