// Installs the crash handler with report name argv[1] and reporter argv[2]
// (its command line argv[3]; argv[4], when given, the exit code after the
// report), then crashes by writing through a null pointer.
#include "platform/kernel/crash.h"

#include <cstdlib>

// A real fault, also in sanitizer builds (which would stop at the null store).
// The pointer comes from a volatile, so the compiler cannot drop the store.
int* volatile null_target = nullptr;

__attribute__((noinline, no_sanitize("undefined"))) void WriteThroughNull() {
  int* target = null_target;
  *target = 1;
}

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  platform::CrashHandlerOptions options;
  options.report_name = argv[1];
  options.reporter = argv[2];
  options.reporter_command_line = argv[3];
  if (argc > 4) options.exit_code = std::atoi(argv[4]);
  if (!platform::InstallCrashHandler(options)) return 3;
  // A second install is ignored.
  platform::CrashHandlerOptions other;
  other.report_name = "other.txt";
  if (platform::InstallCrashHandler(other)) return 4;
  WriteThroughNull();
  return 0;
}
