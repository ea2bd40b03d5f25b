// Starting a lobby child program with a command line and an environment of
// its own (the layer's CreateProcessA, no inherited handles, the lobby's
// current folder); the handles are closed at once.
#pragma once

#include <string>

namespace lobby {

// 1 when the process started. `environment` is a NUL-separated block ending
// in a second NUL.
int StartChildProcess(std::string commandLine, std::string environment);

}  // namespace lobby
