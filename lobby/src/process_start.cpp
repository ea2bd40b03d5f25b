#include "process_start.h"

#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"

namespace lobby {

int StartChildProcess(std::string commandLine, std::string environment) {
  STARTUPINFOA startup{};
  startup.cb = 68;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, environment.data(), nullptr, &startup,
                      &started)) {
    return 0;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return 1;
}

}  // namespace lobby
