#include "process_start.h"

#include "platform/kernel/owned.h"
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
  // The child runs on its own: its handles are closed on return.
  const platform::OwnedProcess child(started);
  return 1;
}

}  // namespace lobby
