// Installs the lobby's crash handler with "_crash" and no error boxes, checks
// that a second install changes nothing, sets a last error value and
// crashes by writing through a null pointer.
#include "utility/CrashHandler.h"
#include "platform/kernel/error.h"

#include <cstdlib>

int* volatile null_target = nullptr;

__attribute__((noinline, no_sanitize("undefined"))) void WriteThroughNull() {
  int* target = null_target;
  *target = 1;
}

int main(int argc, char** argv) {
  const char* name = argc > 1 ? argv[1] : "_crash";
  if (!InstallCrashHandler(name, false)) return 3;
  if (InstallCrashHandler("other name", true)) return 4;
  SetLastError(argc > 2 ? static_cast<DWORD>(std::atoi(argv[2])) : 0);
  WriteThroughNull();
  return 0;
}
