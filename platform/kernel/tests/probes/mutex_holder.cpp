// Takes the named mutex argv[1] (created owned), writes the last error of
// the create to the file argv[2], then holds the mutex until it is killed.
#include "platform/kernel/error.h"
#include "platform/kernel/sync.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  HANDLE mutex = CreateMutexA(nullptr, TRUE, argv[1]);
  DWORD error = GetLastError();
  if (!mutex) return 3;
  std::string tmp = std::string(argv[2]) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f) return 4;
  std::fprintf(f, "%u\n", error);
  std::fclose(f);
  std::rename(tmp.c_str(), argv[2]);
  while (true) pause();
}
